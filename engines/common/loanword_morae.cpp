// Katakana parsed into morae, and the Korean initials, vowels and finals each mora may become.
#include <vector>

#include "engines/common/loanword_model_parts.h"

namespace loan::detail {
namespace {

// ---- Katakana as morae --------------------------------------------------------------------

struct Kana {
  char32_t ch;
  Cons cons;
  Glide glide;
  Vowel vowel;
};

constexpr Kana kKana[] = {
    {U'ア', Cons::kNone, Glide::kNone, Vowel::kA}, {U'イ', Cons::kNone, Glide::kNone, Vowel::kI},
    {U'ウ', Cons::kNone, Glide::kNone, Vowel::kU}, {U'エ', Cons::kNone, Glide::kNone, Vowel::kE},
    {U'オ', Cons::kNone, Glide::kNone, Vowel::kO}, {U'カ', Cons::kK, Glide::kNone, Vowel::kA},
    {U'キ', Cons::kK, Glide::kNone, Vowel::kI},    {U'ク', Cons::kK, Glide::kNone, Vowel::kU},
    {U'ケ', Cons::kK, Glide::kNone, Vowel::kE},    {U'コ', Cons::kK, Glide::kNone, Vowel::kO},
    {U'ヵ', Cons::kK, Glide::kNone, Vowel::kA},    {U'ヶ', Cons::kK, Glide::kNone, Vowel::kE},
    {U'ガ', Cons::kG, Glide::kNone, Vowel::kA},    {U'ギ', Cons::kG, Glide::kNone, Vowel::kI},
    {U'グ', Cons::kG, Glide::kNone, Vowel::kU},    {U'ゲ', Cons::kG, Glide::kNone, Vowel::kE},
    {U'ゴ', Cons::kG, Glide::kNone, Vowel::kO},    {U'サ', Cons::kS, Glide::kNone, Vowel::kA},
    {U'シ', Cons::kSh, Glide::kNone, Vowel::kI},   {U'ス', Cons::kS, Glide::kNone, Vowel::kU},
    {U'セ', Cons::kS, Glide::kNone, Vowel::kE},    {U'ソ', Cons::kS, Glide::kNone, Vowel::kO},
    {U'ザ', Cons::kZ, Glide::kNone, Vowel::kA},    {U'ジ', Cons::kJ, Glide::kNone, Vowel::kI},
    {U'ズ', Cons::kZ, Glide::kNone, Vowel::kU},    {U'ゼ', Cons::kZ, Glide::kNone, Vowel::kE},
    {U'ゾ', Cons::kZ, Glide::kNone, Vowel::kO},    {U'タ', Cons::kT, Glide::kNone, Vowel::kA},
    {U'チ', Cons::kCh, Glide::kNone, Vowel::kI},   {U'ツ', Cons::kTs, Glide::kNone, Vowel::kU},
    {U'テ', Cons::kT, Glide::kNone, Vowel::kE},    {U'ト', Cons::kT, Glide::kNone, Vowel::kO},
    {U'ダ', Cons::kD, Glide::kNone, Vowel::kA},    {U'ヂ', Cons::kJ, Glide::kNone, Vowel::kI},
    {U'ヅ', Cons::kZ, Glide::kNone, Vowel::kU},    {U'デ', Cons::kD, Glide::kNone, Vowel::kE},
    {U'ド', Cons::kD, Glide::kNone, Vowel::kO},    {U'ナ', Cons::kN, Glide::kNone, Vowel::kA},
    {U'ニ', Cons::kN, Glide::kNone, Vowel::kI},    {U'ヌ', Cons::kN, Glide::kNone, Vowel::kU},
    {U'ネ', Cons::kN, Glide::kNone, Vowel::kE},    {U'ノ', Cons::kN, Glide::kNone, Vowel::kO},
    {U'ハ', Cons::kH, Glide::kNone, Vowel::kA},    {U'ヒ', Cons::kH, Glide::kNone, Vowel::kI},
    {U'フ', Cons::kF, Glide::kNone, Vowel::kU},    {U'ヘ', Cons::kH, Glide::kNone, Vowel::kE},
    {U'ホ', Cons::kH, Glide::kNone, Vowel::kO},    {U'バ', Cons::kB, Glide::kNone, Vowel::kA},
    {U'ビ', Cons::kB, Glide::kNone, Vowel::kI},    {U'ブ', Cons::kB, Glide::kNone, Vowel::kU},
    {U'ベ', Cons::kB, Glide::kNone, Vowel::kE},    {U'ボ', Cons::kB, Glide::kNone, Vowel::kO},
    {U'パ', Cons::kP, Glide::kNone, Vowel::kA},    {U'ピ', Cons::kP, Glide::kNone, Vowel::kI},
    {U'プ', Cons::kP, Glide::kNone, Vowel::kU},    {U'ペ', Cons::kP, Glide::kNone, Vowel::kE},
    {U'ポ', Cons::kP, Glide::kNone, Vowel::kO},    {U'マ', Cons::kM, Glide::kNone, Vowel::kA},
    {U'ミ', Cons::kM, Glide::kNone, Vowel::kI},    {U'ム', Cons::kM, Glide::kNone, Vowel::kU},
    {U'メ', Cons::kM, Glide::kNone, Vowel::kE},    {U'モ', Cons::kM, Glide::kNone, Vowel::kO},
    {U'ヤ', Cons::kNone, Glide::kY, Vowel::kA},    {U'ユ', Cons::kNone, Glide::kY, Vowel::kU},
    {U'ヨ', Cons::kNone, Glide::kY, Vowel::kO},    {U'ラ', Cons::kR, Glide::kNone, Vowel::kA},
    {U'リ', Cons::kR, Glide::kNone, Vowel::kI},    {U'ル', Cons::kR, Glide::kNone, Vowel::kU},
    {U'レ', Cons::kR, Glide::kNone, Vowel::kE},    {U'ロ', Cons::kR, Glide::kNone, Vowel::kO},
    {U'ワ', Cons::kNone, Glide::kW, Vowel::kA},    {U'ヰ', Cons::kNone, Glide::kNone, Vowel::kI},
    {U'ヱ', Cons::kNone, Glide::kNone, Vowel::kE}, {U'ヲ', Cons::kNone, Glide::kNone, Vowel::kO},
    {U'ヴ', Cons::kV, Glide::kNone, Vowel::kU},
};

const Kana* FindKana(char32_t c) {
  for (const Kana& k : kKana)
    if (k.ch == c) return &k;
  return nullptr;
}

}  // namespace

bool SmallVowel(char32_t c, Vowel* v) {
  switch (c) {
    case U'ァ': *v = Vowel::kA; return true;
    case U'ィ': *v = Vowel::kI; return true;
    case U'ゥ': *v = Vowel::kU; return true;
    case U'ェ': *v = Vowel::kE; return true;
    case U'ォ': *v = Vowel::kO; return true;
    default: return false;
  }
}

namespace {

bool SmallGlide(char32_t c, Vowel* v) {
  switch (c) {
    case U'ャ': *v = Vowel::kA; return true;
    case U'ュ': *v = Vowel::kU; return true;
    case U'ョ': *v = Vowel::kO; return true;
    default: return false;
  }
}

// A small vowel joined to the kana before it: ウィ, ヴァ, ファ, ティ, ドゥ, シェ, クァ, ツァ, イェ.
bool JoinSmallVowel(Mora* m, Vowel v) {
  Cons c = m->cons;
  if (m->glide != Glide::kNone) return false;
  if (c == Cons::kNone && m->vowel == Vowel::kU) {
    m->glide = Glide::kW;
  } else if (c == Cons::kNone && m->vowel == Vowel::kI && v == Vowel::kE) {
    m->glide = Glide::kY;
  } else if (c == Cons::kV || c == Cons::kF || c == Cons::kTs) {
    // the consonant alone
  } else if ((c == Cons::kT || c == Cons::kD) &&
             ((m->vowel == Vowel::kE && v == Vowel::kI) || (m->vowel == Vowel::kO && v == Vowel::kU))) {
  } else if ((c == Cons::kSh || c == Cons::kCh || c == Cons::kJ) && v == Vowel::kE) {
  } else if ((c == Cons::kK || c == Cons::kG) && m->vowel == Vowel::kU) {
    m->glide = Glide::kW;
  } else {
    return false;
  }
  m->vowel = v;
  m->spelt = true;
  return true;
}

}  // namespace

// False when the text is not a katakana word.
bool ParseMorae(std::u32string_view s, std::vector<Mora>* out) {
  for (char32_t c : s) {
    Vowel v;
    Mora m;
    if (c == U'ン') {
      m.kind = MoraKind::kNasal;
    } else if (c == U'ッ') {
      m.kind = MoraKind::kGeminate;
    } else if (c == U'ー') {
      m.kind = MoraKind::kLong;
    } else if (SmallGlide(c, &v)) {
      if (out->empty() || out->back().kind != MoraKind::kSyllable ||
          out->back().vowel != Vowel::kI || out->back().glide != Glide::kNone)
        return false;
      out->back().glide = Glide::kY;
      out->back().vowel = v;
      continue;
    } else if (SmallVowel(c, &v)) {
      if (!out->empty() && out->back().kind == MoraKind::kSyllable &&
          JoinSmallVowel(&out->back(), v))
        continue;
      m.vowel = v;  // on its own: a vowel
    } else if (const Kana* k = FindKana(c)) {
      m.cons = k->cons;
      m.glide = k->glide;
      m.vowel = k->vowel;
    } else {
      return false;
    }
    out->push_back(m);
  }
  return !out->empty() && out->front().kind == MoraKind::kSyllable;
}

// ---- Hangul -------------------------------------------------------------------------------

int InitialOf(Cons c) {
  switch (c) {
    case Cons::kNone: return kNg;
    case Cons::kK: return kK;
    case Cons::kG: return kG;
    case Cons::kS: case Cons::kSh: return kS;
    case Cons::kZ: case Cons::kJ: return kJ;
    case Cons::kT: return kT;
    case Cons::kCh: case Cons::kTs: return kCh;
    case Cons::kD: return kD;
    case Cons::kN: return kN;
    case Cons::kH: return kH;
    case Cons::kF: case Cons::kP: return kP;
    case Cons::kB: case Cons::kV: return kB;
    case Cons::kM: return kM;
    case Cons::kR: return kR;
  }
  return kNg;
}

namespace {

// The mora before ends in a consonant: ッ, ン, ー after a closed vowel, or a syllable in ウ
// (its vowel mostly one Japanese adds).
bool AfterConsonant(const Context& at) {
  if (!at.prev) return false;
  if (at.prev->kind != MoraKind::kSyllable) return true;
  return at.prev->vowel == Vowel::kU && at.prev->glide == Glide::kNone &&
         at.prev->cons != Cons::kNone;
}

// A final short "-er" (프린터, 헤더, 레지스터, 서버): the word ends in タ, ダ, ザ or サ, or in any
// consonant's ア after ッ, ン or (for a stop or a fricative) ー.
bool FinalEr(Cons c, const Context& at) {
  if (!at.last || c == Cons::kNone) return false;
  if (c == Cons::kT || c == Cons::kD || c == Cons::kZ || c == Cons::kS) return true;
  if (!at.prev) return false;
  if (at.prev->kind == MoraKind::kGeminate || at.prev->kind == MoraKind::kNasal) return true;
  return at.prev->kind == MoraKind::kLong &&
         (c == Cons::kK || c == Cons::kB || c == Cons::kP);
}

// The vowels of a plain mora (no glide), the most regular first.
std::vector<Option> RegularMedials(const Mora& m, Context at, bool dental) {
  bool palatal = m.cons == Cons::kSh || m.cons == Cons::kCh || m.cons == Cons::kJ;
  switch (m.vowel) {
    case Vowel::kA:
      if (at.beforeLong) return {{kA, 0}, {kEo, 0}};
      return {{kA, 0}, {kEo, at.last ? 0 : 1}, {kAe, 1}};
    case Vowel::kI: return {{kI, 0}};
    case Vowel::kU:
      if (at.beforeLong || m.cons == Cons::kNone) return {{kU, 0}};
      if (m.cons == Cons::kN || m.cons == Cons::kH) return {{kU, 0}, {kEu, 1}};
      return {{kEu, 0}, {kU, 1}};
    case Vowel::kE:
      if (m.cons == Cons::kSh) return {{kYe, 0}, {kE, 1}};
      if (palatal) return {{kE, 0}};
      if (at.beforeLong) return {{kE, 0}, {kAe, 1}};
      return {{kE, 0}, {kAe, 1}, {kEo, 2}};
    case Vowel::kO:
      if (dental && at.beforeLong) return {{kO, 0}};
      if (dental && at.last) return {{kEu, 0}, {kO, 2}};
      if (dental) return {{kEu, 0}, {kO, 0}, {kEo, 2}};
      if (at.beforeLong) return {{kO, 0}};
      return {{kO, 0}, {kEo, at.beforeNasal ? 1 : 2}};
  }
  return {};
}

}  // namespace

// The Korean vowels of a mora, the regular one first. The less usual ones stand for English
// vowels that Japanese writes alike: ア for "a", "u" and "er" (버스, 서버, 데이터), エ for "a"
// (캘린더), オ for "o" in "con-" (컨트롤); the epenthetic ウ and ト's オ are ㅡ (스, 트).
std::vector<Option> Medials(const Mora& m, Context at) {
  if (m.glide == Glide::kW) {
    switch (m.vowel) {
      case Vowel::kA:
        if (at.ortho && at.beforeLong) return {{kWo, 0}, {kWa, 1}};  // 파워, 샤워, 워크
        return {{kWa, 0}, {kWo, 1}};
      case Vowel::kI: return {{kWi, 0}};
      case Vowel::kU: return {{kU, 0}};
      case Vowel::kE: return {{kWe, 0}};
      case Vowel::kO: return {{kWo, 0}, {kO, 1}};
    }
  }
  if (m.glide == Glide::kY) {
    if (m.cons == Cons::kCh || m.cons == Cons::kJ) {  // the convention writes 자, 주, 조
      switch (m.vowel) {
        case Vowel::kA: return {{kA, 0}, {kAe, 0}, {kEo, 1}};
        case Vowel::kU: return {{kU, 0}};
        case Vowel::kO:  // 조크, 버전
          if (!at.ortho || at.beforeNasal) return {{kO, 0}, {kEo, 0}};
          return {{kO, 0}, {kEo, 1}};
        default: return {{kE, 0}};
      }
    }
    switch (m.vowel) {
      case Vowel::kA:
        if (m.cons == Cons::kNone) return {{kYa, 0}};
        return {{kYa, 0}, {kAe, m.cons == Cons::kSh ? 1 : 0}};
      case Vowel::kU:
        // シュ after ッ is an "sh" alone: 대시, 캐시, 푸시.
        if (m.cons == Cons::kSh && at.ortho && !at.beforeLong && at.afterGeminate)
          return {{kI, 0}, {kYu, 1}};
        if (m.cons == Cons::kSh && !at.beforeLong) return {{kYu, 0}, {kI, 1}};  // 캐시
        return {{kYu, 0}};
      case Vowel::kO:
        if (m.cons == Cons::kSh && !at.ortho) return {{kYo, 0}, {kYeo, 0}};
        if (m.cons == Cons::kSh && at.beforeNasal) return {{kYeo, 0}, {kYo, 1}};  // 옵션
        if (m.cons == Cons::kSh) return {{kYo, 0}, {kYeo, 1}};                   // 쇼핑
        return {{kYo, 0}};
      default: return {{kYe, 0}, {kE, 1}};
    }
  }
  bool dental = m.cons == Cons::kT || m.cons == Cons::kD;
  if (!at.ortho) return RegularMedials(m, at, dental);
  // By the orthography:
  const bool consonant = m.cons != Cons::kNone;
  switch (m.vowel) {
    case Vowel::kA:
      // A word that ends in アー mostly ends in "-er" (서버, 프린터, 컨트롤러).
      if (at.beforeFinalLong && consonant) return {{kEo, 0}, {kA, 1}};
      // サー inside a word is "ser", "sur", "cir" (서버, 서비스, 서클).
      if (at.beforeLong && (m.cons == Cons::kS || m.cons == Cons::kZ)) return {{kEo, 0}, {kA, 1}};
      if (FinalEr(m.cons, at) || (consonant && at.beforeFinalRu))  // "-er", "-al" (디지털)
        return {{kEo, 0}, {kA, 1}, {kAe, 1}};
      // -ia, -ea and -oa at the end are mostly 이어, 에어, 오어 (엔지니어, 웨어, 스토어).
      if ((at.last || at.beforeFinalLong) && !consonant && at.prev &&
          at.prev->kind == MoraKind::kSyllable &&
          at.prev->vowel != Vowel::kA && at.prev->vowel != Vowel::kU)
        return {{kEo, 0}, {kA, 1}};
      // Before ン inside the word, mostly a short English "a" (밴드, 샘플, 스탠드).
      if (at.nasalNotLast && consonant) return {{kAe, 0}, {kEo, 1}, {kA, 1}};
      // Before ッ or a stop closing the syllable, a short English "a" (스낵, 패치, 액션).
      if ((at.beforeGeminate && consonant) || at.beforeStopCoda)
        return {{kAe, 0}, {kA, 1}, {kEo, 1}};
      break;
    case Vowel::kU:
      if (m.spelt) return {{kU, 0}};  // トゥ, ドゥ: 테툰
      // Closed by ッ, or first in the word and not the start of a cluster (no ス, no "l" or
      // "r" after it), the vowel is a real one (북, 루비, 쿠션, 푸딩).
      if (!at.beforeLong && consonant &&
          (at.beforeGeminate || (at.first && !at.last && !at.beforeR &&
                                 m.cons != Cons::kS && m.cons != Cons::kTs)))
        return {{kU, 0}, {kEu, 1}};
      break;
    case Vowel::kO:
      if (dental && !at.beforeLong && !at.last) {
        // ト and ド of "tr", "dr", after ッ, ン, ー or a consonant Japanese gave a vowel are a
        // consonant alone (트리, 드라이버, 네트워크, 카운트다운, 게이트볼, 소프트웨어); first or
        // after a vowel, or before a vowel or ン, a real "o" (토픽, 아톰, 스토어, 피스톤).
        if (!at.beforeVowel && !at.beforeNasal && (at.beforeR || AfterConsonant(at)))
          return {{kEu, 0}, {kO, 1}, {kEo, 2}};
        return {{kO, 0}, {kEu, 1}, {kEo, 2}};
      }
      if (at.comPrefix) return {{kEo, 0}, {kO, 1}};
      break;
    default:
      break;
  }
  return RegularMedials(m, at, dental);
}

bool Is(const Mora& m, Cons c, Vowel v) {
  return m.kind == MoraKind::kSyllable && m.cons == c && m.glide == Glide::kNone && m.vowel == v;
}

// A syllable of "s", "sh", "t", "ch" or "ts" follows.
bool BeforeSibilantOrT(const Mora* next) {
  if (!next || next->kind != MoraKind::kSyllable) return false;
  switch (next->cons) {
    case Cons::kS: case Cons::kSh: case Cons::kT: case Cons::kCh: case Cons::kTs: return true;
    default: return false;
  }
}

// The final consonant a mora can turn into, closing the syllable before it: ル 일, ム 임 freely;
// ク, プ (액세스, 콘셉트), キ (텍스트) and ト (아웃) less often, and never at the word's end
// except ト.
bool CodaOf(const Mora& m, bool last, Option* out) {
  if (Is(m, Cons::kR, Vowel::kU)) *out = {kFinalL, 0};
  else if (Is(m, Cons::kM, Vowel::kU)) *out = {kFinalM, 0};
  else if (Is(m, Cons::kK, Vowel::kU) && !last) *out = {kFinalG, 1};
  else if (Is(m, Cons::kP, Vowel::kU) && !last) *out = {kFinalB, 1};
  else if (Is(m, Cons::kK, Vowel::kI) && !last) *out = {kFinalG, 2};  // 텍스트: 1 before ス
  else if (Is(m, Cons::kT, Vowel::kO)) *out = {kFinalS, 2};
  else return false;
  return true;
}

// The final consonant of ッ before a stop whose vowel Japanese adds (북, 넷, 업, 백).
bool GeminateCoda(const Mora& next, int* coda) {
  if (Is(next, Cons::kK, Vowel::kU) || Is(next, Cons::kG, Vowel::kU)) *coda = kFinalG;
  else if (Is(next, Cons::kT, Vowel::kO)) *coda = kFinalS;
  else if (Is(next, Cons::kP, Vowel::kU)) *coda = kFinalB;
  else return false;
  return true;
}

// ッ before any other syllable: the final of a kept syllable (럭키).
int GeminateFinalBefore(const Mora& next) {
  switch (next.cons) {
    case Cons::kK: case Cons::kG: return kFinalG;
    case Cons::kP: case Cons::kB: return kFinalB;
    case Cons::kT: case Cons::kD: return kFinalS;
    default: return kNoFinal;
  }
}

char32_t Compose(const Syllable& s) {
  return static_cast<char32_t>(0xAC00 + (s.initial * 21 + s.medial) * 28 + s.final);
}


// An "l" after the syllable doubles as readily as not after a consonant Japanese gave a vowel;
// by the orthography only after ス (s and r never meet in English: 슬라이드), after another such
// consonant it is mostly an "r" (프린터, 그룹).
bool DoublesL(const Syllable& open, bool ortho) {
  return open.medial == kEu && (!ortho || open.initial == kS);
}

}  // namespace loan::detail
