// Parsing of a verbal ending into the ending word: the passive or causative suffix after the
// stem, the pre-final endings (past, future or conjecture, honorific, retrospective), and the
// form code of the final ending; the connective test for auxiliary predicates; tense names.
// Besides GetXXXMark (xxx_mark.h), it offers only members of the exported TEomiWord (declared
// in words/eomi_word.h), defined here because they read the dictionaries and the analysis's
// Korean text helpers, which the word model may not call.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/analysis/xxx_mark.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/predicate_kind.h"

#include "engines/k2j/words/yongun_word.h"

using k2j::Ks;

namespace {

struct EndingTexts {
  std::string hi = Ks("히"), gi = Ks("기"), ri = Ks("리"), gigi = Ks("기기"), ut = Ks("웃");
  // The finals of the stems that take the voice suffix 히, 기 or 리, as masks of their codes.
  std::uint32_t finals[3] = {k2j::JamoMask(Ks("악않압앍앉"), 3), k2j::JamoMask(Ks("안앗앙앝"), 3),
                             k2j::JamoMask(Ks("알앓"), 3)};
  std::string iyeo = Ks("이여");
  // -(으)려 endings of intention: after a ㄹ stem their 려 is not the voice 리 + 어 (열려면).
  std::string intention[5] = {Ks("려면"), Ks("려고"), Ks("려는"), Ks("려던"), Ks("려다")};
  std::string eu = Ks("으"), gyet = Ks("겠"), da = Ks("다"), it = Ks("있"), n = Ks("ㄴ"),
              raet = Ks("랬"), si = Ks("시"), syeot = Ks("셨"), op = Ks("옵"), saop = Ks("사옵"),
              deo = Ks("더"), deon = Ks("던");
  std::string pastMarks = Ks("ㅆ았었였웠왔렸랐졌쳤겼봤췄쐈");
  std::string siFinal = Ks("심십신실"), siJamo = Ks("ㅁㅂㄴㄹ");
  // ClassifyFinalEnding
  std::string daga = Ks("다가"), eoyo = Ks("어요"), yeyo = Ks("예요"), eyo = Ks("에요"),
              yeoyo = Ks("여요"), dani = Ks("다니"), daneun = Ks("다는"), seyo = Ks("세요"),
              neunda = Ks("는다"), myeo = Ks("며"), myeonseo = Ks("면서"), r = Ks("ㄹ"),
              go = Ks("고"), nayo = Ks("나요"), na = Ks("나"), damyeon = Ks("다면"),
              doe = Ks("되"), dago = Ks("다고"), dang = Ks("당"), ga = Ks("가"),
              neundang = Ks("는당"), neun = Ks("는"), eop = Ks("없"), gun = Ks("군"),
              guna = Ks("구나"), gunyo = Ks("군요"), meuro = Ks("므로"), neyo = Ks("네요"),
              ya = Ks("야"), seoneun = Ks("서는"), a = Ks("아"), eo = Ks("어"), m = Ks("ㅁ"),
              eum = Ks("음"), bsida = Ks("ㅂ시다"), eupsida = Ks("읍시다"), bsio = Ks("ㅂ시오"),
              sipsio = Ks("십시오"), bsyo = Ks("ㅂ쇼"), b = Ks("ㅂ"), seup = Ks("습"),
              eup = Ks("읍"), sip = Ks("십"), nikka = Ks("니까"), raeyo = Ks("ㄹ래요"),
              rae = Ks("ㄹ래");
  // TakesAuxiliary
  std::string auxFirst = Ks("도야놓두주서보있내버가나오하지드주지");
  std::string noAux = Ks("누;개;내");
  std::string nounAfter = Ks("체척것바셈터듯모가편겁거건게주");
  std::string conn1 = Ks("지질진게곤기고나도잖소"), conn2 = Ks("면려라"),
              conn5 = Ks("을다으나는잖"), conn18 = Ks("에세");
  // names
  std::string chucheuk = Ks("추측"), gwageo = Ks("과거"), mirae = Ks("미래"), hoesang = Ks("회상");
};

const EndingTexts& EndingLit() {
  static const EndingTexts t;
  return t;
}

// Predicate kinds (TWord::GetPredicateKind), short.
constexpr int kVerb = kVerbPredicate;
constexpr int kAdjective = kAdjectivePredicate;
constexpr int kCopula = kCopulaPredicate;

// The ending word's tense and mood bits and its voice.
constexpr int kPastFlag = 1, kFutureFlag = 2, kRetrospectiveFlag = 4;
constexpr int kNoVoice = 0, kPassiveVoice = 1;

// The sentence-position tag of a word directly followed by "?".
const char* const kQuestionTag = "KAJ3";

// The ending is matched against dozens of short literals in turn: the first byte turns most
// of them away without a call into the library.
inline bool Begins(std::string_view s, std::string_view h) {
  return s.size() >= h.size() &&
         (h.empty() || (s[0] == h[0] && std::memcmp(s.data(), h.data(), h.size()) == 0));
}
inline bool Same(std::string_view s, std::string_view h) {
  return s.size() == h.size() && Begins(s, h);
}
// The syllable at `pos` is the given one (read in place).
inline bool SyllableIs(std::string_view s, std::size_t pos, std::string_view syllable) {
  return s.size() >= pos + 2 && Same(s.substr(pos, 2), syllable);
}
std::string Drop(const std::string& s, int bytes = 2) { return k2j::Tail(s, bytes); }
// The ";"-separated list holds the text as one of its items.
bool InItemList(const std::string& list, const std::string& text) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (list.compare(start, end - start, text) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

int GetXXXMark(const std::string& text) { return text.find("XXX") != std::string::npos ? 3 : 0; }

int TEomiWord::ParseEnding(TWord* p, const std::string& text) {
  const EndingTexts& t = EndingLit();
  Related = p;
  S = text;
  if (p != nullptr) {
    const std::string& ps = p->GetS();
    const int k = static_cast<int>(ps.size()) - 2;
    const std::string* suffix[3] = {&t.hi, &t.gi, &t.ri};
    for (int w = 0; w < 3; ++w) {
      bool applies = k >= 0 && k2j::JamoInMask(ps, k, t.finals[w], 3);
      if (w == 1 && p->GetPredicateKind() == kAdjective) applies = false;
      // A stem that drops its ㅅ before a vowel (낫다, 짓다) takes no voice 기: 낫기 is 낫 + 기.
      if (w == 1 && p->GetConjugationClass() == 'A') applies = false;
      if (w == 2 && p->GetConjugationClass() == 'D') applies = true;
      if (!applies) continue;
      const bool skip = ps == t.ut && Begins(S, t.gi) && !Begins(S, t.gigi);
      if (!skip && Begins(S, *suffix[w])) {
        Voice = kPassiveVoice;
        S = Drop(S);
        break;
      }
      const bool intention = w == 2 && std::any_of(std::begin(t.intention), std::end(t.intention),
                                                   [&](const std::string& i) { return Begins(S, i); });
      if (!intention && k2j::SameJamo(S, 0, *suffix[w], 0, 1) && k2j::JamoIn(S, 0, t.iyeo, 2) &&
          TYongunWord::MatchVowelStem(S, *suffix[w])) {
        Voice = kPassiveVoice;
        break;
      }
    }
  }
  if (Voice > kNoVoice) {
    const std::string pp = p != nullptr ? p->GetP() : std::string();
    const char second = pp.size() > 1 ? pp[1] : '\0';
    const char third = pp.size() > 2 ? pp[2] : '\0';
    if (second != 'D' && (second != 'F' || third == '1' || third == '2')) return 0;
  }
  StripPreFinalEndings();
  return ClassifyFinalEnding();
}

void TEomiWord::StripPreFinalEndings() {
  const EndingTexts& t = EndingLit();
  TWord* p = Related;
  for (int guard = 0; guard < 64 && !S.empty(); ++guard) {
    // Read in place: each step below reads it before it changes S, and a step that drops
    // syllables drops them in place.
    const std::string_view first =
        S.size() >= 2 ? std::string_view(S).substr(0, 2) : std::string_view();
    if (!IsPast() && first == t.eu) {
      S.erase(0, 2);
      continue;
    }
    if (k2j::SyllableIn(t.pastMarks, first)) {
      Flags |= kPastFlag;
      S.erase(0, 2);
      continue;
    }
    if (first == t.gyet) {
      const bool adjective = p != nullptr && p->GetPredicateKind() == kAdjective;
      if (adjective || IsPast()) {
        if ((p == nullptr || p->GetS() != t.it) && Drop(S) == t.da) Flags |= kFutureFlag;
        S.erase(0, 2);
      } else if (k2j::SyllableAt(S, 2) == t.da) {
        S = t.n + Drop(S);
      } else {
        S.erase(0, 2);
      }
      continue;
    }
    if (first == t.raet) {
      Flags |= kPastFlag;
      S.erase(0, 2);
      QuotedCommand = 1;
      continue;
    }
    if (k2j::HasJamo(S, 0, t.si, 1) && k2j::HasJamo(S, 0, t.si, 2)) {
      // 시어요 is 세요 written out (가세요 comes here as 가시어요): it is classified as 세요.
      if (first == t.si && Drop(S) == t.eoyo) {
        S = t.seyo;
        break;
      }
      if (first == t.si) {
        S.erase(0, 2);
        continue;
      }
      const int i = k2j::SyllableIndex(t.siFinal, first);
      if (i >= 0) {
        S = t.siJamo.substr(static_cast<std::size_t>(i), 2) + Drop(S);
        continue;
      }
      break;
    }
    if (first == t.syeot) {
      Flags |= kPastFlag;
      S.erase(0, 2);
      continue;
    }
    if (first == t.op) {
      S.erase(0, 2);
      continue;
    }
    if (Begins(S, t.saop)) {
      S.erase(0, 4);
      continue;
    }
    break;
  }
  if (Begins(S, t.deo) || Begins(S, t.deon)) Flags |= kRetrospectiveFlag;
}

int TEomiWord::ClassifyFinalEnding() {
  const EndingTexts& t = EndingLit();
  TWord* p = Related;
  const int kind = p != nullptr ? p->GetPredicateKind() : kNotPredicate;
  // S after its first syllable, read in place: S changes only just before a return.
  const std::string_view rest = S.size() > 2 ? std::string_view(S).substr(2) : std::string_view();
  auto code = [this](int c) {
    FormCode = c;
    return 1;
  };
  auto clear = [this](int c) {
    Flags = 0;
    FormCode = c;
    return 1;
  };
  if (IsPast()) return code(k2j::kFormPast);
  if (Begins(S, t.daga) || Begins(S, t.eoyo) || Begins(S, t.yeyo) || Begins(S, t.eyo) ||
      Begins(S, t.yeoyo) || Same(S, t.dani) || Same(S, t.daneun))
    return clear(k2j::kFormFinal);
  if (Same(S, t.seyo)) {
    // Before a question mark 세요 asks (어디 가세요? 行きます?) instead of requesting: the
    // polite 어요 that remains after the honorific 시.
    if (k2j::PreferredTagPattern() == kQuestionTag) {
      S = t.eoyo;
      return clear(k2j::kFormFinal);
    }
    return clear(k2j::kFormPoliteRequest);
  }
  if (Same(S, t.da) || Same(S, t.neunda)) {
    S.clear();
    return code(k2j::kFormDeclarative);
  }
  if ((p != nullptr && Same(S, t.myeo)) || Same(S, t.myeonseo)) return code(k2j::kFormConnective);
  // Before a question mark ㄹ래(요) asks what the listener will have (뭐 마실래요? 何を飲みますか),
  // as the present does, where a statement tells the speaker's wish (갈래요 行きたいです).
  if ((Same(S, t.raeyo) || Same(S, t.rae)) && k2j::PreferredTagPattern() == kQuestionTag) {
    if (Same(S, t.rae)) {
      S = t.eo;
      return code(k2j::kFormAOFinal);
    }
    S = t.eoyo;
    return clear(k2j::kFormFinal);
  }
  if (Begins(S, t.r)) return code(k2j::kFormProspective);
  if (Begins(S, t.go) || Begins(S, t.nayo) || Begins(S, t.na)) return code(k2j::kFormFinal);
  if (Begins(S, t.n)) {
    if (p == nullptr || (kind != kVerb && kind != kCopula)) {
      if (p != nullptr && Same(rest, t.damyeon)) return code(k2j::kFormReportedAdnominal);
      if (p != nullptr && k2j::EndsWith(p->GetS(), t.doe) && SyllableIs(S, 2, t.da))
        return code(k2j::kFormVerbReported);
      return code(k2j::kFormAdnominal);
    }
    if (Same(S, t.n)) {
      Flags |= kPastFlag;
      return code(k2j::kFormPastAdnominal);
    }
    if (kind != kCopula && Same(rest, t.dago)) return code(k2j::kFormQuotative);
    if (kind != kCopula && Same(rest, t.daneun)) return code(k2j::kFormVerbReported);
    if (Same(rest, t.damyeon)) return code(k2j::kFormVerbReported);
    if (SyllableIs(S, 2, t.da)) return code(k2j::kFormVerbReported);
    if (kind != kCopula && Same(rest, t.dang)) return code(k2j::kFormReportedAdnominal);
    if (kind == kCopula && Same(rest, t.ga)) return code(k2j::kFormAdnominal);
    Flags |= kPastFlag;
    return code(k2j::kFormPastAdnominal);
  }
  if (p != nullptr) {
    if (Same(S, t.damyeon)) return code(kind == kAdjective ? k2j::kFormFinal : k2j::kFormPast);
    if (k2j::EndsWith(S, t.damyeon))
      return code(kind == kAdjective ? k2j::kFormNominal : k2j::kFormReportedCondition);
  }
  if (p != nullptr && (kind == kAdjective || p->GetS() == t.it) && Begins(S, t.da))
    return code(k2j::kFormReportedAdnominal);
  const char cls = p != nullptr ? p->GetConjugationClass() : '\0';
  const bool consonantVerb =
      p != nullptr && kind == kVerb && (cls == '5' || cls == 'A' || cls == 'B' || cls == 'C');
  if ((Begins(S, t.neunda) || Begins(S, t.da)) && consonantVerb)
    return clear(k2j::kFormVerbReported);
  if (Begins(S, t.neundang) && consonantVerb) return clear(k2j::kFormReportedAdnominal);
  if (Begins(S, t.neun) && p != nullptr &&
      (kind == kVerb ||
       ((k2j::EndsWith(p->GetS(), t.eop) || k2j::EndsWith(p->GetS(), t.it)) && kind != kCopula)))
    return code(k2j::kFormAdnominal);
  if (p != nullptr) {
    if (Same(S, t.gun) || Same(S, t.guna) || Same(S, t.gunyo))
      return code(kind == kAdjective ? k2j::kFormFinal : k2j::kFormExclamative);
    if (Same(S, t.meuro)) return code(k2j::kFormConnective);
    if (Same(S, t.neyo)) return code(k2j::kFormFinal);
  }
  if (Same(S, t.ya) || Same(S, t.seoneun)) return code(k2j::kFormInfinitive);
  // A vowel stem took the 아/어 into itself before more after 야 (가야겠어요, 서야지): the
  // ending as it stands after any other stem (먹어야겠어요).
  if (p != nullptr && (cls == '0' || cls == '2') && Begins(S, t.ya)) {
    S = t.a + S;
    return code(k2j::kFormAOFinal);
  }
  if (Begins(S, t.a) || Begins(S, t.eo)) return code(k2j::kFormAOFinal);
  if ((Begins(S, t.m) || Begins(S, t.eum)) && !SyllableIs(S, 2, t.gi))
    return code(k2j::kFormNominal);
  if (Begins(S, t.bsida) || Begins(S, t.eupsida)) return code(k2j::kFormPropositive);
  if (Begins(S, t.bsio) || Begins(S, t.sipsio) || Same(S, t.bsyo)) return code(k2j::kFormImperative);
  if (Begins(S, t.b) || Begins(S, t.seup) || Begins(S, t.eup) || Begins(S, t.sip))
    return code(k2j::kFormFormal);
  if (Same(S, t.nikka)) return code(k2j::kFormConnective);
  return code(k2j::kFormUnknown);
}

int TEomiWord::TakesAuxiliary() {
  const EndingTexts& t = EndingLit();
  const int f = FormCode;
  if (f == k2j::kFormPast) return 1;
  const std::string first = k2j::SyllableAt(S, 0);
  const std::string second = k2j::SyllableAt(S, 2);
  const char cls = Related != nullptr ? Related->GetConjugationClass() : '\0';
  if (Related != nullptr && (cls == '0' || cls == '2') && k2j::SyllableIn(t.auxFirst, first)) {
    if (InItemList(t.noAux, Related->GetS())) return 0;
    FormCode = k2j::kFormInfinitive;
    S = t.a + S;
    return 1;
  }
  if (f == k2j::kFormInfinitive || f == k2j::kFormQuotative || f == k2j::kFormAOFinal) {
    FormCode = k2j::kFormInfinitive;
    return 1;
  }
  if (S.size() > 3 && k2j::SyllableIn(t.nounAfter, second)) {
    FormCode = k2j::kFormAdnominal;
    S = Drop(S);
    return 1;
  }
  if (S.size() > 1 && k2j::SyllableIn(t.conn1, first)) {
    FormCode = k2j::kFormFinal;
    return 1;
  }
  if (S.size() > 1 && k2j::SyllableIn(t.conn2, first)) {
    FormCode = k2j::kFormConnective;
    return 1;
  }
  if (S.size() > 3 && k2j::SyllableIn(t.conn5, first)) {
    FormCode = k2j::kFormPast;
    return 1;
  }
  if (S.size() > 3 && k2j::SyllableIn(t.conn18, second)) {
    FormCode = k2j::kFormNominalParticle;
    S = Drop(S);
    return 1;
  }
  return 0;
}

std::string TEomiWord::GetTenseName() const {
  const EndingTexts& t = EndingLit();
  if (IsPast() && IsFuture()) return t.chucheuk;
  if (IsPast()) return t.gwageo;
  if (IsFuture() && Related != nullptr) {
    const std::string p = Related->GetP();
    if (p.size() > 1 && p[1] == 'D') return t.mirae;
    if (p.size() > 2 && p[1] == 'F' && p[2] != '2') return t.chucheuk;
  }
  if (IsRetrospective()) return t.hoesang;
  return std::string();
}

void TEomiWord::CopyFrom(const TEomiWord& other) {
  TWord* prev = PrevW;
  TWord* next = NextW;
  TSegment* parent = Parent;
  *this = other;
  PrevW = prev;
  NextW = next;
  Parent = parent;
}
