// Predicate words, contractions and phrase particles: the per-word passes that read a Korean
// word as a predicate (with contracted vowels, elided ㅡ, the negation prefixes 안 and 못, an
// omitted copula) or as a noun followed by a predicate, and the particle after a phrase hit.
#include "engines/k2j/analysis/predicate_words.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/analysis/phrase_hit.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/analysis/stem_analysis.h"
#include "engines/k2j/analysis/word_analysis.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

using k2j::Ks;

namespace {

struct PredicateTexts {
  std::string contractedVowels = Ks("ㅕㅘㅝㅙ"), plainVowels = Ks("ㅣㅗㅜㅚ");
  k2j::JamoPlaces contractedPlaces{contractedVowels, 2};
  std::string elided = Ks("썼써떴떠텄터컸커껐꺼뻤뻐빴빠랐라렀러갔가겄거팠파펐퍼왔와웠워");
  std::string restored = Ks("쓰쓰뜨뜨트트크크끄끄쁘쁘쁘쁘르르르르그그그그프프프프우우우우");
  std::string mot = Ks("못"), an = Ks("안"), motha = Ks("못하");
  std::string haContracted = Ks("치케토키코"), haPlain = Ks("지게도기고");
  std::string predContracted = Ks("했해히돼됐였여"), predStem = Ks("하하하되되이이");
  std::string anD = k2j::Sjis("iない"), motHaD = k2j::Sjis("できない"),
              motD = k2j::Sjis("eない");
  // ExpandContractions
  std::string graet = Ks("그랬"), gureohaet = Ks("그러했"), syeodo = Ks("셔도"),
              sieodo = Ks("시어도"), syeoseo = Ks("셔서"), sieoseo = Ks("시어서"),
              nwat = Ks("놨"), noaat = Ks("놓았"), eottaet = Ks("어땠"),
              eotteohaet = Ks("어떠했"), eojjaet = Ks("어쨌"), eojjihaet = Ks("어찌했"),
              seureon = Ks("스런"), seureoun = Ks("스러운"), seyo = Ks("세요"),
              sieoyo = Ks("시어요");
  std::string seyoWords[6] = {Ks("주세요"), Ks("하세요"), Ks("계세요"),
                              Ks("오세요"), Ks("가세요"), Ks("드세요")};
  // RestoreCopula
  std::string itEop = Ks("있없"), tenikka = Ks("테니까"), teoinikka = Ks("터이니까"),
              i = Ks("이"), t1a = Ks("이있없였었"), t23a = Ks("였다에요예요어요여요"),
              t1b = Ks("이있없입습십"), t23b = Ks("니까라기");
  std::string ieot = Ks("이었"), yeot = Ks("였");
  std::string geoya = Ks("거야"), geoiya = Ks("거이야");
  std::string ha = Ks("하");
  // The contracted syllables that a stem candidate reads as their plain ones (AnalyzeStem).
  std::string contractedSecond = Ks("펐퍼했해");
  // The syllables that ExpandContractions looks for inside a word, and at its end.
  std::string expandInside = Ks("랬놨땠쨌"), expandLast = Ks("도서런요");
  // The first bytes of the syllables of expandInside, as bits: a syllable that begins with
  // none of them is none of them, told without reading the list.
  std::array<std::uint64_t, 4> expandLeads = [this] {
    std::array<std::uint64_t, 4> leads{};
    for (std::size_t i = 0; i + 2 <= expandInside.size(); i += 2) {
      const auto b = static_cast<unsigned char>(expandInside[i]);
      leads[b >> 6] |= std::uint64_t{1} << (b & 63);
    }
    return leads;
  }();
};

// Asked for by every stem candidate: inline, where a call cost more than the test that the
// texts are made.
[[gnu::always_inline]] inline const PredicateTexts& PredicateLit() {
  static const PredicateTexts t;
  return t;
}

// The place of each syllable of `elided` in that list (as SyllableIndex gives it), by its two
// bytes: every word that may hold a contracted vowel asks it of its first two syllables, and
// the list is long. The places are byte offsets under 128.
class ElidedPlaces {
 public:
  explicit ElidedPlaces(std::string_view list) {
    place_.fill(-1);
    // Backwards, so that a syllable listed twice keeps its first place.
    for (std::size_t i = list.size() & ~std::size_t{1}; i >= 2; i -= 2)
      place_[Slot(list[i - 2], list[i - 1])] = static_cast<std::int8_t>(i - 2);
  }
  // The place of the syllable, or -1 (also for a text that is not one whole syllable).
  int Of(std::string_view syllable) const {
    if (syllable.size() != 2) return -1;
    return place_[Slot(syllable[0], syllable[1])];
  }

 private:
  static std::size_t Slot(char lead, char trail) {
    return static_cast<std::size_t>(static_cast<unsigned char>(lead)) << 8 |
           static_cast<unsigned char>(trail);
  }
  std::array<std::int8_t, 1 << 16> place_;
};

const ElidedPlaces& Elided() {
  static const ElidedPlaces places(PredicateLit().elided);
  return places;
}

// 1 when the two-syllable text is one of the pairs of the list (at a pair boundary).
bool PairIn(std::string_view list, std::string_view pair) {
  if (pair.size() != 4) return false;
  for (std::size_t i = 0; i + 4 <= list.size(); i += 4)
    if (list.compare(i, 4, pair) == 0) return true;
  return false;
}

// Whether ExpandContractions may rewrite `w` at all: a syllable of expandInside at a syllable
// boundary (그랬, 놨, 어땠, 어쨌), or one of expandLast closing a word of whole syllables (셔도,
// 셔서, 스런, 세요).
bool MayExpand(std::string_view w) {
  const PredicateTexts& t = PredicateLit();
  for (std::size_t i = 0; i + 2 <= w.size(); i += 2) {
    const auto b = static_cast<unsigned char>(w[i]);
    if ((t.expandLeads[b >> 6] >> (b & 63) & 1u) != 0 &&
        k2j::SyllableIn(t.expandInside, w.substr(i, 2)))
      return true;
  }
  return w.size() >= 2 && w.size() % 2 == 0 && k2j::SyllableIn(t.expandLast, w.substr(w.size() - 2));
}

void ReplaceFirst(std::string& w, const std::string& from, const std::string& to) {
  const int p = k2j::FindSyllables(w, from);
  if (p >= 0) w.replace(static_cast<std::size_t>(p), from.size(), to);
}

}  // namespace

namespace k2j {

// Decorates the first word of every new reading with a predicate word with the negation
// prefix, from the sentence's last segment down its alternatives.
void DecorateNegation(TAnalysisContext* ctx, const std::string& prefix, bool motHaRow) {
  const PredicateTexts& t = PredicateLit();
  if (ctx == nullptr) return;
  ctx->NeighbourLooks |= TAnalysisContext::kLooksAtMore;
  for (TSegment* s = ctx->Sentence.LastSegment; s != nullptr; s = s->Down) {
    if (s->PredicateWord == nullptr || s->FirstWord == nullptr) continue;
    TWord* w = s->FirstWord;
    const std::string oldS = w->GetS();
    w->SetS(prefix + oldS);
    if (prefix == t.an) {
      w->SetD(w->GetD() + t.anD);
    } else if (motHaRow && k2j::StartsWith(oldS, t.ha)) {
      w->SetD(t.motHaD);
    } else {
      w->SetD(w->GetD() + t.motD);
    }
  }
}

}  // namespace k2j

namespace {

// Vowel-contraction restoration of a text: 0 when nothing applies.
int RestoreVowels(TAnalysisContext* self, const std::string& text, int negated, int noAux) {
  const PredicateTexts& t = PredicateLit();
  // The first two syllables, read in place (empty where the text has none).
  const std::string_view view(text);
  const std::string_view s1 = view.size() >= 2 ? view.substr(0, 2) : std::string_view();
  const std::string_view s2 = view.size() >= 4 ? view.substr(2, 2) : std::string_view();
  const int v1 = s1.empty() ? 0 : t.contractedPlaces.Of(text, 0);
  const int v2 = s2.empty() ? 0 : t.contractedPlaces.Of(text, 2);
  const int e1 = Elided().Of(s1);
  const int e2 = Elided().Of(s2);
  if (v1 == 0 && v2 == 0 && e1 < 0 && e2 < 0) return 0;
  std::string candidate;
  int choice;
  if (v2 > 0) {
    candidate = text.substr(0, 4);
    k2j::SetJamoParts(candidate, 2,
                      {{3, " "}, {2, std::string_view(t.plainVowels).substr(static_cast<std::size_t>(v2 - 1), 2)}});
    choice = 0;
  } else if (v1 > 0) {
    candidate = s1;
    k2j::SetJamoParts(candidate, 0,
                      {{3, " "}, {2, std::string_view(t.plainVowels).substr(static_cast<std::size_t>(v1 - 1), 2)}});
    choice = 1;
  } else if (e1 >= 0) {
    candidate = t.restored.substr(static_cast<std::size_t>(e1), 2);
    choice = 1;
  } else {
    candidate.reserve(text.size());
    candidate.append(s1);
    candidate.append(t.restored, static_cast<std::size_t>(e2), 2);
    candidate.append(view.substr(4));
    choice = 0;
  }
  return k2j::AnalyzeStem(*self, choice, std::move(candidate), text, nullptr, std::string(),
                          negated, noAux);
}

}  // namespace

int k2j::ExpandContractions(TAnalysisContext& context, std::string& w) {
  const PredicateTexts& t = PredicateLit();
  // Every rewrite below needs one of a few syllables: 랬 놨 땠 쨌 at a syllable boundary, or
  // 도 서 런 요 closing a word of whole syllables. Most words hold none, and are read once.
  if (!MayExpand(w)) return 1;
  if (k2j::StartsWith(w, t.graet)) w = t.gureohaet + w.substr(4);
  if (k2j::EndsWith(w, t.syeodo) && w.size() % 2 == 0)
    w = w.substr(0, w.size() - 4) + t.sieodo;
  // 셔서 is the honorific 시 with 어서 (와 주셔서 来てくださって, 가셔서).
  if (k2j::EndsWith(w, t.syeoseo) && w.size() % 2 == 0 && w.size() > 4)
    w = w.substr(0, w.size() - 4) + t.sieoseo;
  if (k2j::FindSyllables(w, t.nwat) >= 0) {
    ReplaceFirst(w, t.nwat, t.noaat);
    return 1;
  }
  if (k2j::FindSyllables(w, t.eottaet) >= 0) {
    ReplaceFirst(w, t.eottaet, t.eotteohaet);
    return 1;
  }
  if (k2j::FindSyllables(w, t.eojjaet) >= 0) {
    ReplaceFirst(w, t.eojjaet, t.eojjihaet);
    return 1;
  }
  if (k2j::EndsWith(w, t.seureon) && w.size() % 2 == 0)
    w = w.substr(0, w.size() - 4) + t.seureoun;
  if (w.size() >= 6 && w.size() % 2 == 0 && k2j::EndsWith(w, t.seyo)) {
    const std::string last3 = w.substr(w.size() - 6);
    for (const std::string& s : t.seyoWords)
      if (last3 == s) {
        w = w.substr(0, w.size() - 4) + t.sieoyo;
        break;
      }
  }
  return 1;
}

int k2j::RestoreCopula(TAnalysisContext& context, std::string& w) {
  const PredicateTexts& t = PredicateLit();
  if (w.size() % 2 != 0 || w.empty()) return 0;
  const int n = static_cast<int>(w.size());
  // The syllables tested are read in place (the word holds whole syllables here).
  const std::string_view view(w);
  const std::string_view four = view.substr(static_cast<std::size_t>(n >= 8 ? n - 8 : 0), 2);
  if (k2j::SyllableIn(t.itEop, four)) return 0;
  if (w == t.tenikka) {
    w = t.teoinikka;
    return 1;
  }
  // 거야 is 거 with the copula's plain 이야, its 이 dropped after the vowel (갈 거야 行くつもりだ,
  // 왜 우는 거야 なぜ泣くの): 거 with the particle 야 says nothing.
  if (w == t.geoya) {
    w = t.geoiya;
    return 1;
  }
  if (n < 4) return 0;
  const std::string_view t1 =
      n >= 6 ? view.substr(static_cast<std::size_t>(n - 6), 2) : std::string_view();
  const std::string_view t23 = view.substr(static_cast<std::size_t>(n - 4));
  // After a past tense syllable (었, 였, and contracted ones such as 됐, 했) the ending is the
  // predicate's own: 취소됐어요 is 취소되었어요, never a noun 취소됐 with 이어요.
  const bool past = !t1.empty() && k2j::GetJamoCode(t1, 0, 3) == k2j::kFinalSsangSiot;
  if (!past && !k2j::SyllableIn(t.t1a, t1) && PairIn(t.t23a, t23)) {
    w.insert(static_cast<std::size_t>(n - 4), t.i);
    return 1;
  }
  if (!k2j::SyllableIn(t.t1b, t1) && PairIn(t.t23b, t23)) {
    w.insert(static_cast<std::size_t>(n - 4), t.i);
    return 1;
  }
  return 0;
}

int k2j::SplitNounPredicate(TAnalysisContext& context, std::string& word) {
  const PredicateTexts& t = PredicateLit();
  CDicManager* dic = context.GetContextDicManager();
  if (dic == nullptr || dic->pre_josa() == nullptr) return 0;
  int result = 0;
  const int n = static_cast<int>(word.size());
  // A position may rewrite the word (공부치 as 공부하지, 였 as 이었); the next reads it as given.
  const std::string original = word;
  for (int i = FollowsSymbolChunk(context) ? 0 : 2; i + 2 <= n; i += 2) {
    const auto at = static_cast<std::size_t>(i);
    bool rewritten = false;
    // The noun before the position is made only where it is asked for (most positions have
    // neither a contracted 하 nor a particle-cache key); no rewrite changes it.
    std::string noun;
    bool nounMade = false;
    auto nounBefore = [&]() -> const std::string& {
      if (!nounMade) noun.assign(word, 0, at), nounMade = true;
      return noun;
    };
    std::string syl = k2j::SyllableAt(word, i);
    const int h = k2j::SyllableIndex(t.haContracted, syl);
    if (h >= 0 && i > 0 && dic->IsKnownNoun(nounBefore(), 0) &&
        !dic->IsKnownNoun(nounBefore() + syl, 0)) {
      word = nounBefore() + t.ha + t.haPlain.substr(static_cast<std::size_t>(h), 2) +
             word.substr(at + 2);
      rewritten = true;
      syl = k2j::SyllableAt(word, i);
    }
    const int c = k2j::SyllableIndex(t.predContracted, syl);
    const std::string_view m =
        c >= 0 ? std::string_view(t.predStem).substr(static_cast<std::size_t>(c), 2)
               : std::string_view(syl);
    // 였 is 이 + 었: the predicate text handed on begins with 이었.
    if (syl == t.yeot) {
      word = word.substr(0, at) + t.ieot + word.substr(at + 2);
      rewritten = true;
    }
    CPreJosaCache* cache = dic->pre_josa();
    if (cache->PreFind(m)) {
      const std::string stem(m);
      int pos = 0;
      TWord entry;
      // Whether the noun is a word of two syllables or more: asked of the dictionary only for
      // an entry other than 이 and 하, which most positions have none of.
      int longNoun = -1;
      auto isLongNoun = [&] {
        if (longNoun < 0) longNoun = i >= 4 && dic->IsKnownNoun(nounBefore(), 0) ? 1 : 0;
        return longNoun == 1;
      };
      for (int guard = 0; guard < CPreJosaCache::kCapacity && cache->Find(pos, entry); ++guard) {
        if (entry.GetS() == t.i || entry.GetS() == t.ha || isLongNoun()) {
          if (AnalyzeStem(context, 0, stem, word.substr(at), &entry, nounBefore(), 0, 0))
            result = 1;
        }
      }
    }
    if (rewritten) word = original;
  }
  return result;
}

namespace {

// True when the two syllables `text` begin no stem as written but an ㄹ stem that lost its ㄹ
// before the ending's consonant (가는 of 가늘다: 느 + ㄴ where the stem has 늘).
bool OnlyStemThatLostL(CDicManager* dic, const std::string& text) {
  CCacheItem* item = dic != nullptr && dic->ugan2() != nullptr ? dic->ugan2()->Find(text) : nullptr;
  if (item == nullptr || text.size() != 4) return false;
  bool lostL = false;
  for (int i = 0; i < item->GetSize(); ++i) {
    const std::string& stem = item->At(i).GetS();
    if (stem == text) return false;
    lostL = lostL || (stem.size() == 4 && stem.compare(0, 2, text, 0, 2) == 0 &&
                      k2j::GetJamoCode(stem, 2, 3) == k2j::kFinalRieul &&
                      k2j::GetJamoCode(stem, 2, 1) == k2j::GetJamoCode(text, 2, 1) &&
                      k2j::GetJamoCode(stem, 2, 2) == k2j::GetJamoCode(text, 2, 2));
  }
  return lostL;
}

}  // namespace

int k2j::SplitContraction(TAnalysisContext& context, const std::string& word0) {
  const PredicateTexts& t = PredicateLit();
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr || word0.size() < 2) return 0;
  std::string w = word0;
  ExpandContractions(context, w);
  int r = AnalyzeStem(context, 0, w, w, nullptr, std::string(), 0, 0);
  if (r == 0) r = RestoreVowels(&context, w, 0, 0);
  // A two-syllable stem that only a lost ㄹ makes of the text (가는 of 가늘다) leaves the
  // one-syllable stem with its ending (가 + 는) a reading too; the reading choice prefers
  // the stem as written.
  // Asked only where a reading was found: most words have none, and the answer costs a look
  // at the stem groups.
  int lostLKnown = -1;
  auto lostL = [&] {
    if (lostLKnown < 0)
      lostLKnown =
          w.size() >= 4 && OnlyStemThatLostL(context.GetContextDicManager(), k2j::Head(w, 4));
    return lostLKnown == 1;
  };
  if (r != 0 && lostL()) AnalyzeStem(context, 1, k2j::Head(w, 2), w, nullptr, std::string(), 0, 0);
  const std::string first = k2j::SyllableAt(w, 0);
  if (r == 0 && (first == t.mot || first == t.an) && w.size() >= 4) {
    const std::string rest = w.substr(2);
    if (w.size() >= 4)
      r = AnalyzeStem(context, 0, k2j::Head(rest, 4), rest, nullptr, std::string(), 1, 0);
    if (r == 0) r = AnalyzeStem(context, 1, k2j::Head(rest, 2), rest, nullptr, std::string(), 1, 0);
    if (r == 0) r = RestoreVowels(&context, rest, 0, 0);
    if (r == 1) k2j::DecorateNegation(ctx, first, true);
  }
  if (r == 0) {
    // The first two syllables lead to the stem groups that the whole word led to above, where
    // they found nothing, unless the second is a contracted 하 or 푸 syllable (말해요: 말하);
    // a word of two syllables was &context very candidate.
    const bool sameGroups = !k2j::SyllableIn(t.contractedSecond, k2j::SyllableAt(w, 2));
    if (w.size() >= 6)
      r = AnalyzeStem(context, 0, k2j::Head(w, 4), w, nullptr, std::string(), 0, 0, sameGroups);
    if (r == 0 || lostL())
      r |= AnalyzeStem(context, 1, k2j::Head(w, 2), w, nullptr, std::string(), 0, 0);
  }
  if (r == 0 || FollowsSymbolChunk(context)) {
    RestoreCopula(context, w);
    r += SplitNounPredicate(context, w);
  }
  return r;
}

int k2j::RestoreVowelContraction(TAnalysisContext& context, const std::string& text) {
  const PredicateTexts& t = PredicateLit();
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr || text.size() < 2) return 0;
  if (text.size() >= 4 && AnalyzeStem(context, 0, text, text, nullptr, std::string(), 0, 1))
    return 1;
  const std::string first = k2j::SyllableAt(text, 0);
  if (first != t.mot && first != t.an) return 0;
  const std::string rest = text.substr(2);
  int r = 0;
  // The stem is measured after the prefix.
  const int joinedBefore = context.JoinedWordsBefore;
  if (context.JoinedWordsBefore > 0) context.JoinedWordsBefore -= 2;
  if (text.size() >= 4) {
    r = AnalyzeStem(context, 0, k2j::Head(rest, 4), rest, nullptr, std::string(), 1, 1);
    if (r == 0) r = AnalyzeStem(context, 1, k2j::Head(rest, 2), rest, nullptr, std::string(), 1, 1);
    if (r == 0) r = RestoreVowels(&context, rest, 1, 1);
  }
  context.JoinedWordsBefore = joinedBefore;
  if (r == 0) return 0;
  k2j::DecorateNegation(ctx, first, false);
  return 1;
}

bool k2j::MayRestoreVowelContraction(const TAnalysisContext& context, const std::string& text) {
  const PredicateTexts& t = PredicateLit();
  if (text.size() < 4) return false;
  const std::string_view first = std::string_view(text).substr(0, 2);
  return first == t.mot || first == t.an || AnyStemConjugates(context, text, text);
}

bool k2j::MayBeginVowelContraction(const TAnalysisContext& context, std::string_view start) {
  const PredicateTexts& t = PredicateLit();
  if (start.size() < 4) return true;
  const std::string_view first = start.substr(0, 2);
  return first == t.mot || first == t.an || AnyStemMayBegin(context, start);
}

int k2j::AddJosaReading(TAnalysisContext& context, const std::string& rest) {
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr) return 0;
  // Read in place: nothing below looks up a phrase.
  const TWord& h = k2j::LastPhraseHit();
  if (rest.empty()) {
    TSegment* seg = ctx->Sentence.NewSegment();
    auto word = NewWord<TSenseWord>();
    word->SetAll(h);
    const std::string p = h.GetP();
    int kind = kSegmentPhrase;
    if (p == "KP01") {
      word->SetP("KA10");
      kind = kSegmentWord;
    } else if (p == "KP02") {
      word->SetP("KH10");
      kind = kSegmentClassH;
    } else if (p == "KP03") {
      word->SetP("KC10");
      kind = kSegmentClassC;
    }
    seg->Kind = kind;
    seg->Output = h.GetD();
    seg->SetSingleWord(std::move(word));
    ctx->Sentence.SetSegmentText(seg, h.GetS());
    return 0;
  }
  std::string r = rest;
  TJosaWord particle;
  if (!particle.SplitJosa(context.GetContextDicManager(), r, 0) || !r.empty()) return 0;
  TSegment* seg = ctx->Sentence.NewSegment();
  auto noun = NewWord<TSenseWord>();
  noun->SetAll(h);
  noun->SetP("KA10");
  auto josa = std::make_unique<TJosaWord>(particle);
  seg->Kind = kSegmentNounParticle;
  seg->SetSingleWord(std::move(noun));
  seg->JosaWord = josa.get();
  seg->AppendWord(std::move(josa));
  ctx->Sentence.SetSegmentText(seg, h.GetS() + particle.GetS());
  return 1;
}
