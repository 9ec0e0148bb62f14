// Conjugation analysis of predicate stems: decides on the jamo of the stem's last syllable
// whether a written form is the stem conjugated, and gives the ending in its normalised form
// (어서, 었다, ㄴ다, ㅂ니다 ...). One routine per conjugation class (the fourth character of
// the stem's tag), after a pre-check that rejects impossible forms.
// It offers no function of its own: only members of the exported TYongunWord (declared in
// words/yongun_word.h), defined here because they read the analysis's Korean text helpers,
// which the word model may not call.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/common/per_thread.h"
#include "engines/k2j/words/yongun_word.h"

using k2j::Ks;

namespace {

struct ConjugationTexts {
  std::string ieung = Ks("ㅇ"), eo = Ks("ㅓ"), a = Ks("ㅏ"), ae = Ks("ㅐ"), i = Ks("ㅣ"),
              yae = Ks("ㅒ"), ya = Ks("ㅑ"), ssang = Ks("ㅆ"), rieul = Ks("ㄹ");
  std::string n = Ks("ㄴ"), r = Ks("ㄹ"), m = Ks("ㅁ"), b = Ks("ㅂ");
  std::string syl_eo = Ks("어"), syl_eu = Ks("으"), syl_u = Ks("우"), syl_o = Ks("오"),
              syl_seu = Ks("스"), syl_ha = Ks("하"), syl_yeo = Ks("여"), syl_yeot = Ks("였"),
              syl_reo = Ks("러"), syl_ri = Ks("리"), syl_ryeo = Ks("려");
  std::string contractVowels = Ks("ㅣㅗㅜㅚㅡ"), contractedVowels = Ks("ㅕㅘㅝㅙㅝ");
  std::string absorbRests = Ks("도서요야라");
  std::string harmony = Ks("아어았었");
  std::string eumSet = Ks("은을음읍습");
  std::string finalsNMB = Ks("산삼삽");
  std::string euLast = Ks("쓰트뜨크");
  std::string aeVowels = Ks("ㅐㅔㅞ");
  std::string ohOp = Ks("오옵");
  std::string haContracted = Ks("치케토키코"), haPlain = Ks("지게도기고");
  std::string boep = Ks("뵈"), boeo = Ks("뵈오"), boepneu = Ks("뵙느"), boepseu = Ks("뵙스");
  std::string yeojju = Ks("여쭈"), yeojjuo = Ks("여쭈오"), yeojjupneu = Ks("여쭙느"),
              yeojjupseu = Ks("여쭙스");
  std::string eopIt = Ks("없있");
  std::string siSyo = Ks("시쇼"), seu = Ks("스"), ji = Ks("지"), ge = Ks("게");
  std::string initialsNRMS = Ks("ㄴㄹㅁㅅ"), initialsRM = Ks("ㄹㅁ"), initialsNS = Ks("ㄴㅅ");
  std::string listN = Ks("즉들단다당가데대지듯성척체편것모바겁건거게채걸후적뒤김답");
  std::string listR = Ks("까진것망뿐수지게께래런세테텐지듯만법성터뻔따순모는거꺼때걸건리려랴판줄데땐");
  std::string listB = Ks("니디시쇼");
  // The pre-check.
  std::string class1Stem = Ks("이오우외으에애"), class1Form = Ks("여와워왜워에애");
  std::string formsG = Ks("치케토키"), vowelsAO = Ks("오아");
  // The jamo the pre-check accepts per class, as masks of their codes.
  std::uint32_t finals7 = k2j::JamoMask(Ks("알아안암압"), 3),
                vowels9 = k2j::JamoMask(Ks("으아어"), 2), finalsA = k2j::JamoMask(Ks("앗아"), 3),
                finalsB = k2j::JamoMask(Ks("묻물"), 3),
                finalsC = k2j::JamoMask(Ks("안압아없"), 3),
                vowelsD = k2j::JamoMask(Ks("르러라"), 2), vowelsE = k2j::JamoMask(Ks("푸퍼"), 2),
                vowelsG = k2j::JamoMask(Ks("하해히"), 2),
                finalsAll = k2j::JamoMask(Ks("아안알았암압"), 3);
  // The vowels a stem's last syllable is asked for, placed once.
  k2j::JamoPlaces contractPlaces{contractVowels, 2}, class1Places{class1Stem, 2};
  // The finals that AttachFinalEnding sets (ㄴ ㄹ ㅁ ㅂ), as SetJamo makes them.
  int fusedFinals[4] = {FinalOf(n), FinalOf(r), FinalOf(m), FinalOf(b)};

 private:
  static int FinalOf(const std::string& jamo) {
    return k2j::GetJamoCode(k2j::WithJamo(Ks("가"), 0, jamo, 3), 0, 3);
  }
};

// Asked for by every stem candidate: inline, where a call cost more than the test that the
// texts are made.
[[gnu::always_inline]] inline const ConjugationTexts& ConjugationLit() {
  static const ConjugationTexts t;
  return t;
}

int Len(const std::string& s) { return static_cast<int>(s.size()); }

// The text from `pos` on with its first syllable's initial set to ㅇ (and its vowel, when
// given); used for the endings written after a contracted stem syllable. With a final, the
// syllable's own final goes first, so that every step passes through one of the 2,350
// syllables (됐 → 돼 → 더 → 어 → 었; 왰 and 덨 are not among them).
std::string EndingFrom(const std::string& text, int pos, const std::string* vowel,
                       const std::string* final = nullptr) {
  std::string e = k2j::Tail(text, pos);
  if (e.size() < 2) return e;
  const std::string& v = vowel != nullptr ? *vowel : k2j::SyllableAt(e, 0);
  if (final == nullptr)
    k2j::SetJamoParts(e, 0, {{1, ConjugationLit().ieung}, {2, v}});
  else
    k2j::SetJamoParts(e, 0, {{3, " "}, {2, v}, {1, ConjugationLit().ieung}, {3, *final}});
  return e;
}

// The stem with its last syllable's part replaced.
std::string StemWith(const std::string& s, std::string_view jamo, int part, bool* ok = nullptr) {
  return k2j::WithJamo(s, Len(s) - 2, jamo, part, ok);
}

bool VowelIsAO(const std::string& s, int pos) { return k2j::JamoIn(s, pos, ConjugationLit().vowelsAO, 2); }

// SyllableAt read in place.
std::string_view SyllableView(const std::string& text, int pos) {
  if (pos < 0 || static_cast<std::size_t>(pos) + 2 > text.size()) return {};
  return std::string_view(text).substr(static_cast<std::size_t>(pos), 2);
}

// False where `text` cannot begin with `w` changed in no more than the final of its syllable at
// `k` (as SetJamo changes it, or leaves it where it cannot): the text is shorter, begins
// otherwise, or its syllable there has another initial or vowel. The changed stem is made
// only where it may fit.
bool MayBeginWithFinalChanged(const std::string& text, const std::string& w, int k) {
  if (k < 0 || text.size() < w.size() || static_cast<std::size_t>(k) + 2 > w.size() ||
      text.compare(0, static_cast<std::size_t>(k), w, 0, static_cast<std::size_t>(k)) != 0)
    return false;
  const std::uint32_t x = k2j::JohabAt(text, k), y = k2j::JohabAt(w, k);
  return x == 0 || y == 0 || (x >> 5) == (y >> 5);
}

}  // namespace

int TYongunWord::SplitAfterStem(const std::string& text, const std::string& s,
                                std::string& ending) {
  if (s.size() < text.size() && k2j::StartsWith(text, s)) {
    ending = text.substr(s.size());
    return 1;
  }
  return 0;
}

int TYongunWord::AttachFinalEnding(const std::string& text, const std::string& s,
                                   std::string& ending) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2 || k2j::GetJamoCode(s, K, 3) != k2j::kFinalFill) return 0;
  const std::string* jamo[4] = {&t.n, &t.r, &t.m, &t.b};
  const std::string* lists[4] = {&t.listN, &t.listR, nullptr, &t.listB};
  if (Len(text) < L) return 0;
  // The text's syllable has the final the stem's takes, or no fused ending fits it.
  const int final = k2j::GetJamoCode(text, K, 3);
  for (int i = 0; i < 4; ++i) {
    if (final != t.fusedFinals[i]) continue;
    bool ok = false;
    std::string m = StemWith(s, *jamo[i], 3, &ok);
    if (!ok) continue;
    if (i == 0 && L >= 4 && k2j::SyllableIn(t.eopIt, k2j::SyllableAt(s, L - 4)))
      k2j::SetJamo(m, K, t.n, 1, 0);
    if (!k2j::StartsWith(text, m)) continue;
    const std::string_view next = SyllableView(text, L);
    if (i == 3 && k2j::SyllableIn(t.siSyo, next) && k2j::HasJamo(text, K, t.seu, 1) &&
        k2j::HasJamo(text, K, t.seu, 2))
      return 0;
    if (i == 1 && next == t.ji && text.size() > static_cast<std::size_t>(L + 2) &&
        text[static_cast<std::size_t>(L + 2)] == '.')
      return 0;
    ending.assign(*jamo[i]).append(text, static_cast<std::size_t>(L));
    if (lists[i] != nullptr && ending.size() > 3 &&
        !k2j::SyllableIn(*lists[i], SyllableView(ending, 2)))
      return 0;
    return 1;
  }
  return 0;
}

int TYongunWord::MatchVowelStem(const std::string& text, const std::string& s) {
  std::string e;
  return MatchContraction(text, s, e) || AttachFinalEnding(text, s, e);
}

int TYongunWord::MatchAbsorbedVowel(const std::string& text, const std::string& s,
                                    std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2) return 0;
  if (text == s) {
    e = EndingFrom(text, K, &t.eo);
    return 1;
  }
  if (k2j::StartsWith(text, StemWith(s, t.ssang, 3))) {
    e = EndingFrom(text, K, &t.eo);
    return 1;
  }
  if (text.size() >= 3 && k2j::StartsWith(text, s) && k2j::RunIn(t.absorbRests, text.substr(s.size()))) {
    e = t.syl_eo + text.substr(s.size());
    return 1;
  }
  return 0;
}

int TYongunWord::MatchContraction(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2) return 0;
  const int j = t.contractPlaces.Of(s, K);
  bool worked = false;
  const std::string contracted =
      j > 0 ? StemWith(s, std::string_view(t.contractedVowels).substr(static_cast<std::size_t>(j - 1), 2), 2, &worked)
            : std::string();
  const std::string& w = worked ? contracted : s;
  if (worked && k2j::StartsWith(text, w)) {
    e = EndingFrom(text, K, &t.eo);
    return 1;
  }
  if (MayBeginWithFinalChanged(text, w, K) && k2j::StartsWith(text, StemWith(w, t.ssang, 3))) {
    e = EndingFrom(text, K, &t.eo, &t.ssang);
    return 1;
  }
  return 0;
}

int TYongunWord::MatchAeStem(const std::string& text, const std::string& s, std::string& e) {
  const int K = Len(s) - 2;
  if (k2j::JamoIn(text, K, ConjugationLit().aeVowels, 2)) {
    if (MatchAbsorbedVowel(text, s, e)) return 1;
  } else if (MatchContraction(text, s, e)) {
    return 1;
  }
  return MatchHarmonyEnding(text, s, e);
}

int TYongunWord::MatchHarmonyEnding(const std::string& text, const std::string& s,
                                    std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s);
  if (L < 2) return 0;
  const int first = VowelIsAO(s, L - 2) ? 0 : 2;
  // The stem and one syllable of the list begin the text, read in place.
  if (Len(text) < L + 2 || text.compare(0, s.size(), s) != 0) return 0;
  for (int k : {first, first + 4}) {
    if (text.compare(s.size(), 2, t.harmony, static_cast<std::size_t>(k), 2) == 0) {
      e = text.substr(static_cast<std::size_t>(L));
      return 1;
    }
  }
  return 0;
}

int TYongunWord::MatchConsonantStem(const std::string& text, const std::string& s,
                                    std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s);
  const std::string next = k2j::SyllableAt(text, L);
  const int p = k2j::SyllableIndex(t.eumSet, next);
  if (p >= 0) {
    std::string s2 = s + t.syl_eu;
    k2j::SetJamo(s2, L, t.eumSet, 1, p);
    if (AttachFinalEnding(text, s2, e)) return 1;
    if (SplitAfterStem(text, s, e)) return 1;
  }
  if (MatchHarmonyEnding(text, s, e)) return 1;
  const int after = L + 2;
  if (k2j::JamoIn(text, after, t.initialsNRMS, 1) ||
      (k2j::HasJamo(text, after, t.ieung, 1) && k2j::HasJamo(text, after, t.syl_o, 2)))
    return SplitAfterStem(text, s, e);
  if (k2j::JamoIn(text, L, t.initialsRM, 1) ||
      (k2j::HasJamo(text, L, t.ieung, 1) && k2j::HasJamo(text, L, t.syl_o, 2)))
    return 0;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchLStem(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2) return 0;
  const std::string w = StemWith(s, " ", 3);
  if (k2j::JamoIn(text, K, t.finalsNMB, 3) && AttachFinalEnding(text, w, e)) return 1;
  const std::string_view next = SyllableView(text, L);
  // 려 after a ㄹ stem begins the ending itself (열려면, 만들려고): the ㄹ is the stem's.
  if (k2j::GetJamoCode(text, K, 3) == k2j::kFinalRieul && next != t.ji && next != t.ge &&
      next != t.syl_ryeo && AttachFinalEnding(text, w, e))
    return 1;
  if (MatchHarmonyEnding(text, s, e)) return 1;
  const bool io = k2j::HasJamo(text, L, t.ieung, 1) && k2j::HasJamo(text, L, t.syl_o, 2);
  if (k2j::JamoIn(text, L, t.initialsNS, 1) || io) return SplitAfterStem(text, w, e);
  if (next == t.syl_eu) return 0;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchEuStem(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2) return 0;
  const std::string* v = &t.eo;
  if (L >= 4 && k2j::SyllableIn(t.euLast, k2j::SyllableAt(s, K))) {
    v = &t.eo;
  } else if (L >= 4 && VowelIsAO(s, K - 2)) {
    v = k2j::HasJamo(text, K, t.a, 2) ? &t.a : &t.eo;
  }
  const std::string w = StemWith(s, *v, 2);
  if (k2j::Head(text, L) == w || k2j::StartsWith(text, StemWith(w, t.ssang, 3))) {
    if (Len(text) >= L) {
      e = EndingFrom(text, K, nullptr);
      return 1;
    }
  }
  if (AttachFinalEnding(text, s, e)) return 1;
  if (k2j::SyllableIn(t.harmony, k2j::SyllableAt(text, L))) return 0;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchSIrregular(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s);
  if (L < 2) return 0;
  const std::string w = StemWith(s, " ", 3);
  if (AttachFinalEnding(text, w + t.syl_eu, e)) return 1;
  if (AttachFinalEnding(text, s + t.syl_seu, e)) return 1;
  if (k2j::SyllableAt(text, L) == t.syl_eu) return SplitAfterStem(text, w, e);
  if (MatchHarmonyEnding(text, w, e)) return 1;
  if (k2j::HasJamo(text, L, t.ieung, 1)) return 0;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchDIrregular(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s);
  if (L < 2) return 0;
  const std::string w = StemWith(s, t.rieul, 3);
  if (AttachFinalEnding(text, w + t.syl_eu, e)) return 1;
  if (AttachFinalEnding(text, s + t.syl_seu, e)) return 1;
  if (SplitAfterStem(text, w + t.syl_eu, e)) return 1;
  if (MatchHarmonyEnding(text, w, e)) return 1;
  if (k2j::HasJamo(text, L, t.ieung, 1)) return 0;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchBIrregular(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s);
  if (L < 2) return 0;
  const std::string w = StemWith(s, " ", 3);
  auto special = [&](const std::string& base, const std::string& neu, const std::string& seu) {
    return AttachFinalEnding(text, base, e) || AttachFinalEnding(text, neu, e) ||
           AttachFinalEnding(text, seu, e) || MatchAeStem(text, base, e);
  };
  if (w == t.boeo || w == t.boep) {
    if (special(t.boep, t.boepneu, t.boepseu)) return 1;
  } else if (w == t.yeojjuo || w == t.yeojju) {
    if (special(t.yeojju, t.yeojjupneu, t.yeojjupseu)) return 1;
  } else {
    if (AttachFinalEnding(text, w + t.syl_u, e)) return 1;
    if (AttachFinalEnding(text, s + t.syl_seu, e)) return 1;
    if (SplitAfterStem(text, w + t.syl_u, e)) return 1;
    if (MatchContraction(text, w + t.syl_u, e)) return 1;
    if (MatchContraction(text, w + t.syl_o, e)) return 1;
  }
  if (k2j::HasJamo(text, L, t.ieung, 1)) return 0;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchReuIrregular(const std::string& text, const std::string& s,
                                   std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 4) return 0;
  std::string w = StemWith(s, VowelIsAO(s, K - 2) ? t.a : t.eo, 2);
  k2j::SetJamo(w, K - 2, t.rieul, 3, 0);
  // The contracted syllable, or in the past that syllable with the final ㅆ (몰랐, 불렀).
  if ((k2j::Head(text, L) == w && Len(text) >= L) ||
      k2j::StartsWith(text, StemWith(w, t.ssang, 3))) {
    e = EndingFrom(text, K, nullptr);
    return 1;
  }
  if (MatchContraction(text, s, e)) return 1;
  const std::string wi = StemWith(w, t.i, 2);
  if (k2j::Head(text, L) == wi && Len(text) >= L) {
    e = k2j::Tail(text, K);
    return 1;
  }
  std::string sub;
  if (MatchContraction(text, wi, sub)) {
    e = t.syl_ri + sub;
    return 1;
  }
  if (AttachFinalEnding(text, s, e)) return 1;
  if (k2j::HasJamo(text, L, t.ieung, 1)) {
    if (k2j::SyllableIn(t.ohOp, k2j::SyllableAt(text, L))) return SplitAfterStem(text, s, e);
    return 0;
  }
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchUIrregular(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  if (Len(s) < 2) return 0;
  if (AttachFinalEnding(text, s, e)) return 1;
  if (SplitAfterStem(text, s, e)) return 1;
  const std::string w = StemWith(s, t.eo, 2);
  if (text == w) {
    e = t.syl_eo;
    return 1;
  }
  return MatchContraction(text, w, e);
}

int TYongunWord::MatchReoIrregular(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s);
  if (L < 2) return 0;
  if (AttachFinalEnding(text, s, e)) return 1;
  if (k2j::Head(text, L + 2) == s + t.syl_reo && Len(text) >= L + 2) {
    e = EndingFrom(text, L, nullptr);
    return 1;
  }
  if (MatchContraction(text, s + t.syl_reo, e)) return 1;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::MatchHaStem(const std::string& text0, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2) return 0;
  // A contracted 하 syllable (치, 케 ...) is read as 하 and its plain syllable; the text is
  // copied only then.
  std::string uncontracted;
  const int p = k2j::SyllableIndex(t.haContracted, SyllableView(text0, K));
  if (p >= 0)
    uncontracted = k2j::Head(text0, K) + t.syl_ha +
                   t.haPlain.substr(static_cast<std::size_t>(p), 2) + k2j::Tail(text0, L);
  const std::string& text = p >= 0 ? uncontracted : text0;
  // The stem and a syllable after it begin the text.
  auto stemThen = [&](const std::string& syllable) {
    return text.size() >= s.size() + syllable.size() && k2j::StartsWith(text, s) &&
           text.compare(s.size(), syllable.size(), syllable) == 0;
  };
  if (stemThen(t.syl_yeo) || stemThen(t.syl_yeot)) {
    e = k2j::Tail(text, L);
    k2j::SetJamo(e, 0, t.a, 2, 0);
    return 1;
  }
  // The stem's syllable with ㅐ (해, 했) changes no initial: another initial there is no such
  // form, and the forms are not made.
  const int initial = k2j::GetJamoCode(text, K, 1), stemInitial = k2j::GetJamoCode(s, K, 1);
  if (initial == 0 || stemInitial == 0 || initial == stemInitial) {
    const std::string w = StemWith(s, t.ae, 2);
    if (k2j::StartsWith(text, w) ||
        (MayBeginWithFinalChanged(text, w, K) && k2j::StartsWith(text, StemWith(w, t.ssang, 3)))) {
      e = EndingFrom(text, K, &t.a);
      return 1;
    }
  }
  if (AttachFinalEnding(text, s, e)) return 1;
  if (SplitAfterStem(text, s, e)) return 1;
  if (text.size() == s.size() && text == StemWith(s, t.i, 2)) return 1;
  return 0;
}

int TYongunWord::MatchHIrregular(const std::string& text, const std::string& s, std::string& e) {
  const ConjugationTexts& t = ConjugationLit();
  const int L = Len(s), K = L - 2;
  if (L < 2) return 0;
  std::string w = StemWith(s, " ", 3);
  if (AttachFinalEnding(text, w, e)) return 1;
  if (k2j::HasJamo(text, L, t.n, 1)) {
    if (SplitAfterStem(text, w, e)) return 1;
  }
  if (k2j::Head(text, K) == k2j::Head(s, K) && Len(text) >= K) {
    const bool ya = k2j::HasJamo(w, K, t.ya, 2);
    w = StemWith(w, ya ? t.yae : t.ae, 2);
    if (k2j::SameJamo(text, K, w, K, 1) && k2j::SameJamo(text, K, w, K, 2)) {
      // 파래서 gives 아서; the ending takes ㅏ after ㅒ, else the stem syllable's own vowel.
      e = k2j::Tail(text, K);
      const std::string vowel = ya ? t.a : k2j::SyllableAt(s, K);
      k2j::SetJamoParts(e, 0, {{1, t.ieung}, {2, vowel}});
      return 1;
    }
  }
  if (AttachFinalEnding(text, s + t.syl_seu, e)) return 1;
  return SplitAfterStem(text, s, e);
}

int TYongunWord::CheckStemClass(char cls, const std::string& text, const std::string& s, int k) {
  if (k < 0 || static_cast<int>(text.size()) < k + 2 || static_cast<int>(s.size()) < k + 2)
    return 0;
  const ConjugationTexts& t = ConjugationLit();
  // Every stem of a group is asked this, and most are turned away: the two syllables' codes
  // are read once and every test reads its part from them.
  const std::uint32_t x = k2j::JohabAt(text, k), y = k2j::JohabAt(s, k);
  const int initial = k2j::JamoPart(x, 1), medial = k2j::JamoPart(x, 2);
  const int final = k2j::JamoPart(x, 3);
  const bool sameMedial = medial != 0 && medial == k2j::JamoPart(y, 2);
  if (cls != 'G' && k >= 2 && !(initial != 0 && initial == k2j::JamoPart(y, 1))) return 0;
  switch (cls) {
    case '0': case '3': case '5': case '7': case 'A': case 'B': case 'C': case 'F':
      if (!sameMedial) return 0;
      break;
    default:
      break;
  }
  switch (cls) {
    case '1':
    case '2': {
      const int j = t.class1Places.OfCode(k2j::JamoPart(y, 2));
      if (j > 0) {
        const bool partner = medial == k2j::GetJamoCode(t.class1Form, j - 1, 2);
        if (!sameMedial && !partner) return 0;
      } else if (cls == '2' && !sameMedial) {
        return 0;
      }
      break;
    }
    case '5':
      if (final != k2j::JamoPart(y, 3)) return 0;
      break;
    case '7':
      if (!k2j::JamoCodeInMask(final, t.finals7)) return 0;
      break;
    case '9':
      if (!k2j::JamoCodeInMask(medial, t.vowels9)) return 0;
      break;
    case 'A':
      if (!k2j::JamoCodeInMask(final, t.finalsA)) return 0;
      break;
    case 'B':
      if (!k2j::JamoCodeInMask(final, t.finalsB)) return 0;
      break;
    case 'C':
      if (!k2j::JamoCodeInMask(final, t.finalsC)) return 0;
      break;
    case 'D':
      if (!k2j::JamoCodeInMask(medial, t.vowelsD)) return 0;
      break;
    case 'E':
      if (!k2j::JamoInMask(text, 0, t.vowelsE, 2)) return 0;
      break;
    case 'G':
      if (!k2j::JamoCodeInMask(medial, t.vowelsG) &&
          !k2j::SyllableIn(t.formsG, std::string_view(text).substr(static_cast<std::size_t>(k), 2)))
        return 0;
      break;
    default:
      break;
  }
  switch (cls) {
    case '0': case '1': case '9': case 'D': case 'E': case 'G':
      if (!k2j::JamoCodeInMask(final, t.finalsAll)) return 0;
      break;
    default:
      break;
  }
  return 1;
}

namespace {

// The tests of MatchStem before its routine: false where no routine may fit.
bool StemMayFit(const std::string& text, const std::string& s, const std::string& p) {
  if (p.size() < 4 || s.size() < 2) return false;
  const char cls = p[3];
  // Every routine changes only the stem's last syllable, so the text begins with the stem's
  // syllables before it; the 르 routine (부르 → 불러) and the ㅂ routine (뵈옵 → 뵙, 여쭈옵 →
  // 여쭙) change the syllable before it too. Most stems of a group fail here, before any
  // routine and its strings.
  const std::size_t changed = cls == 'C' || cls == 'D' ? 4 : 2;
  const std::size_t kept = s.size() > changed ? s.size() - changed : 0;
  if (text.compare(0, kept, s, 0, kept) != 0) return false;
  if (!TYongunWord::CheckStemClass(cls, text, s, static_cast<int>(s.size()) - 2)) return false;
  return text.size() >= s.size();
}

// MatchStem after StemMayFit has held.
int MatchFittingStem(const std::string& text, const std::string& s, char cls,
                     std::string& ending) {
  using W = TYongunWord;
  int (*routine)(const std::string&, const std::string&, std::string&) = nullptr;
  switch (cls) {
    case '0': routine = W::MatchAbsorbedVowel; break;
    case '1': routine = W::MatchContraction; break;
    case '2': routine = W::MatchAeStem; break;
    case '3': routine = W::MatchHarmonyEnding; break;
    case '5': routine = W::MatchConsonantStem; break;
    case '7': routine = W::MatchLStem; break;
    case '9': routine = W::MatchEuStem; break;
    case 'A': routine = W::MatchSIrregular; break;
    case 'B': routine = W::MatchDIrregular; break;
    case 'C': routine = W::MatchBIrregular; break;
    case 'D': routine = W::MatchReuIrregular; break;
    case 'E': routine = W::MatchUIrregular; break;
    case 'F': routine = W::MatchReoIrregular; break;
    case 'G': routine = W::MatchHaStem; break;
    case 'H': routine = W::MatchHIrregular; break;
    default: return 0;
  }
  if (routine(text, s, ending)) return 1;
  if (cls >= '0' && cls <= '3')
    return W::AttachFinalEnding(text, s, ending) || W::SplitAfterStem(text, s, ending) ? 1 : 0;
  return 0;
}

}  // namespace

int TYongunWord::MatchStem(const std::string& text, const std::string& s, const std::string& p,
                           std::string& ending) {
  if (!StemMayFit(text, s, p)) return 0;
  return MatchFittingStem(text, s, p[3], ending);
}

namespace {
// The last question answered, per thread (a repeated question gives the same answer).
struct Memo {
  std::string text = "%%%", s = "%%%", p = "%%%", ending = "%%%";
};
}  // namespace

int TYongunWord::ConjugatedEnding(const std::string& text, const TWord& word,
                                  std::string& ending) {
  // Most stems a caller tries fail before any routine: they are turned away before the memo,
  // which holds only fits, is asked.
  if (!StemMayFit(text, word.GetS(), word.GetP())) {
    ending.clear();
    return 0;
  }
  // The thread's memo is reached once, and its texts are written in place, in the room they
  // already have.
  Memo& memo = tav::PerThread<Memo, Memo>();
  if (text == memo.text && word.GetS() == memo.s && word.GetP() == memo.p) {
    ending = memo.ending;
    return 1;
  }
  // A routine may write part of an ending before it fails, and some fits write none.
  ending.clear();
  if (!MatchFittingStem(text, word.GetS(), word.GetP()[3], ending)) return 0;
  memo.text = text;
  memo.s = word.GetS();
  memo.p = word.GetP();
  memo.ending = ending;
  return 1;
}

int TYongunWord::AnalyzeConjugation(const std::string& text, const TWord& word) {
  std::string ending;
  if (!ConjugatedEnding(text, word, ending)) return 0;
  SetAll(word);
  Extra = std::move(ending);
  return 1;
}

int TYongunWord::AnalyzeEndingForm(const std::string& text, char formCode,
                                   const std::string& endingText, const std::string& endingTail,
                                   const std::string& newSurface, TYongunWord* word) {
  if (word == nullptr) return 0;
  std::string ending;
  if (!MatchStem(text, word->GetS(), word->GetP(), ending)) return 0;
  Extra = endingText + "(" + formCode + ")";
  if (!newSurface.empty()) {
    Extra += "+" + endingTail;
    word->SetS(newSurface);
  } else {
    word->SetS(endingTail);
  }
  word->SetExtra(ending);
  static const std::string naru = k2j::Sjis("kなる");
  static const std::string endings[] = {k2j::Sjis("としている"), k2j::Sjis("とする"),
                                        k2j::Sjis("している"), k2j::Sjis("する")};
  static const std::string tonaru = k2j::Sjis("となる");
  if (GetPredicateKind() == 2 && word->GetD() == naru) {
    for (const std::string& end : endings) {
      if (k2j::EndsWith(D, end)) {
        D = D.substr(0, D.size() - end.size()) + tonaru;
        word->SetD("a");
        break;
      }
    }
  }
  return 1;
}
