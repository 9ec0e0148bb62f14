// The katakana-to-Korean transcription model: katakana parsed into morae, then a search over
// the Korean syllables each mora may become, every less usual choice adding to a penalty.
#include "engines/common/loanword_model.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engines/common/utf8_codec.h"

namespace loan {
namespace {

// ---- Katakana as morae --------------------------------------------------------------------

enum class Cons { kNone, kK, kG, kS, kSh, kZ, kJ, kT, kCh, kTs, kD, kN, kH, kF, kB, kP, kM,
                  kR, kV };
enum class Glide { kNone, kY, kW };
enum class Vowel { kA, kI, kU, kE, kO };
enum class MoraKind { kSyllable, kNasal /* ン */, kGeminate /* ッ */, kLong /* ー */ };

struct Mora {
  MoraKind kind = MoraKind::kSyllable;
  Cons cons = Cons::kNone;
  Glide glide = Glide::kNone;
  Vowel vowel = Vowel::kA;
  bool spelt = false;  // the vowel is written by a small kana (トゥ, ドゥ): a real one
};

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

// Jamo indices of composed syllables.
enum Initial { kG = 0, kN = 2, kD = 3, kR = 5, kM = 6, kB = 7, kS = 9, kNg = 11, kJ = 12,
               kCh = 14, kK = 15, kT = 16, kP = 17, kH = 18 };
enum Medial { kA = 0, kAe = 1, kYa = 2, kEo = 4, kE = 5, kYeo = 6, kYe = 7, kO = 8, kWa = 9, kYo = 12,
              kU = 13, kWo = 14, kWe = 15, kWi = 16, kYu = 17, kEu = 18, kI = 20 };
enum Final { kNoFinal = 0, kFinalG = 1, kFinalN = 4, kFinalL = 8, kFinalM = 16, kFinalB = 17,
             kFinalS = 19, kFinalNg = 21 };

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

struct Option {
  int value;
  int penalty;
};

// Where a mora stands: before ー (its vowel is long, so not one Japanese adds), before a ー
// that ends the word, at the end, before ン, first, after ッ, before a syllable of the ラ row.
struct Context {
  bool beforeLong = false, beforeFinalLong = false, last = false, beforeNasal = false;
  bool first = false, afterGeminate = false, beforeR = false, beforeGeminate = false;
  bool nasalNotLast = false, beforeVowel = false, beforeStopCoda = false;
  bool beforeFinalRu = false;  // before a ル that ends the word
  bool comPrefix = false;  // コ first, before a labial nasal: "com-" (커밋, 컴퓨터)
  // Spellings of equal regularity ordered by what the orthography prefers (below, "by the
  // orthography"); without it only regularity counts.
  bool ortho = false;
  const Mora* prev = nullptr;  // the mora before, or null
};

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

struct Syllable {
  int initial = kNg, medial = kA, final = kNoFinal;
  bool nasal = false;  // the final came from ン
};

char32_t Compose(const Syllable& s) {
  return static_cast<char32_t>(0xAC00 + (s.initial * 21 + s.medial) * 28 + s.final);
}


// An "l" after the syllable doubles as readily as not after a consonant Japanese gave a vowel;
// by the orthography only after ス (s and r never meet in English: 슬라이드), after another such
// consonant it is mostly an "r" (프린터, 그룹).
bool DoublesL(const Syllable& open, bool ortho) {
  return open.medial == kEu && (!ortho || open.initial == kS);
}

// ---- The search ---------------------------------------------------------------------------

class Search {
 public:
  Search(const std::vector<Mora>& morae, int maxPenalty, const std::set<std::string>* words,
         const std::unordered_set<std::u32string>* prefixes, bool ortho)
      : morae_(morae), max_(maxPenalty), words_(words), prefixes_(prefixes), ortho_(ortho) {}

  std::map<std::string, int> Run() {
    Walk(0, U"", nullptr, 0);
    return found_;
  }

 private:
  // Walks from mora `i`; `done` holds the closed syllables, `open` the syllable still open
  // to a final consonant (null before the first).
  void Walk(std::size_t i, const std::u32string& done, const Syllable* open, int penalty) {
    if (penalty > max_) return;
    if (i == morae_.size()) {
      if (!open) return;
      std::u32string word = done + Compose(*open);
      std::string utf8 = EncodeUtf8(word);
      if (words_ && !words_->count(utf8)) return;
      auto [it, fresh] = found_.emplace(utf8, penalty);
      if (!fresh) it->second = std::min(it->second, penalty);
      return;
    }
    const Mora& m = morae_[i];
    const Mora* next = i + 1 < morae_.size() ? &morae_[i + 1] : nullptr;
    bool last = next == nullptr;
    switch (m.kind) {
      case MoraKind::kNasal:
        return Nasal(i, done, open, penalty, next);
      case MoraKind::kGeminate:
        return Geminate(i, done, open, penalty, next);
      case MoraKind::kLong:
        return Long(i, done, open, penalty);
      case MoraKind::kSyllable:
        break;
    }
    // As the final consonant of the open syllable.
    Option coda{kNoFinal, 0};
    // After a long vowel only ル and ム close the syllable (툴, 게임; not 왁스 for ワークス).
    bool afterLong = i > 0 && morae_[i - 1].kind == MoraKind::kLong;
    if (open && open->final == kNoFinal && CodaOf(m, last, &coda) &&
        (!afterLong || coda.value == kFinalL || coda.value == kFinalM)) {
      if (coda.value == kFinalG && m.vowel == Vowel::kI && next->cons == Cons::kS)
        coda.penalty = 1;
      if (ortho_ && m.vowel == Vowel::kU && BeforeSibilantOrT(next)) coda.penalty = 0;
      Syllable s = *open;
      s.final = coda.value;
      Walk(i + 1, done, &s, penalty + coda.penalty);
    }
    // ング: the グ of "-ng" is silent after the final ㅇ (링, 쇼핑, 쇼핑몰), but for "-ngl"
    // (정글, 앵글).
    const bool ng = open && open->nasal && open->final == kFinalNg && Is(m, Cons::kG, Vowel::kU);
    const bool ngl = ortho_ && ng && next && next->kind == MoraKind::kSyllable &&
                     next->cons == Cons::kR;
    if (ng) Walk(i + 1, done, open, penalty + (ngl ? 1 : 0));
    // As a syllable of its own; before an "l" the open syllable may take ㄹ (클릭, 캘린더).
    std::u32string closed = done;
    if (open) {
      closed += Compose(*open);
      if (!Viable(closed)) return;
    }
    Context at;
    at.ortho = ortho_;
    at.last = last;
    at.beforeLong = next && next->kind == MoraKind::kLong;
    at.beforeFinalLong = at.beforeLong && i + 2 == morae_.size();
    at.beforeNasal = next && next->kind == MoraKind::kNasal;
    at.first = i == 0;
    at.prev = i > 0 ? &morae_[i - 1] : nullptr;
    at.beforeGeminate = next && next->kind == MoraKind::kGeminate;
    at.nasalNotLast = at.beforeNasal && i + 2 < morae_.size();
    at.beforeFinalRu = next && i + 2 == morae_.size() && Is(*next, Cons::kR, Vowel::kU);
    const Mora* after = i + 2 < morae_.size() ? &morae_[i + 2] : nullptr;
    at.beforeStopCoda = next && next->kind == MoraKind::kSyllable && next->glide == Glide::kNone &&
                        next->vowel == Vowel::kU &&
                        (next->cons == Cons::kK || next->cons == Cons::kP) &&
                        BeforeSibilantOrT(after);
    at.comPrefix = i == 0 && Is(m, Cons::kK, Vowel::kO) && next &&
                   ((next->kind == MoraKind::kSyllable && next->cons == Cons::kM &&
                     next->vowel != Vowel::kE && next->vowel != Vowel::kO) ||
                    (next->kind == MoraKind::kNasal && after && after->cons == Cons::kP));
    at.beforeVowel = next && next->kind == MoraKind::kSyllable && next->cons == Cons::kNone &&
                     next->glide == Glide::kNone;
    at.afterGeminate = i > 0 && morae_[i - 1].kind == MoraKind::kGeminate;
    at.beforeR = next && next->kind == MoraKind::kSyllable && next->cons == Cons::kR;
    // A final ル or ム after an open syllable is its final consonant (파일, 게임), seldom a
    // syllable of its own.
    const bool liquidCoda = open && open->final == kNoFinal &&
                            (coda.value == kFinalL || coda.value == kFinalM);
    // ... and before a consonant mostly its final too (골프, 알파, 햄스터).
    const bool beforeConsonant = next && next->kind == MoraKind::kSyllable &&
                                 next->cons != Cons::kNone;
    // ク and プ before "s", "t" and "ch" close the syllable before them (액션, 셉트).
    const bool stopCoda = open && open->final == kNoFinal &&
                          (coda.value == kFinalG || coda.value == kFinalB) &&
                          m.vowel == Vowel::kU && BeforeSibilantOrT(next);
    int ownSyllable = liquidCoda && last                                      ? 2
                      : ortho_ && ((liquidCoda && beforeConsonant) || stopCoda) ? 1
                                                                                : 0;
    // After ス an "l" (s and r never meet in English): 슬라이드, 슬롯.
    const bool afterS = ortho_ && open && open->initial == kS && open->medial == kEu &&
                        open->final == kNoFinal && m.cons == Cons::kR;
    // グ after the ㅇ of ン as a syllable of its own, but for "-ngl": 쇼핑그.
    const int ngSyllable = ortho_ && ng && !ngl ? 2 : 0;
    for (const Option& medial : Medials(m, at)) {
      Syllable s;
      s.initial = InitialOf(m.cons);
      s.medial = medial.value;
      Walk(i + 1, closed, &s,
           penalty + medial.penalty + ownSyllable + (afterS ? 1 : 0) + ngSyllable);
      if (m.cons == Cons::kR && open && open->final == kNoFinal) {
        Syllable withL = *open;
        withL.final = kFinalL;
        std::u32string closedL = done + Compose(withL);
        if (Viable(closedL))
          Walk(i + 1, closedL, &s,
               penalty + medial.penalty + ownSyllable + (DoublesL(*open, ortho_) ? 0 : 1));
      }
    }
  }

  // ン: ㅁ before a labial, ㅇ before a velar, else ㄴ (컴퓨터, 핑크, 라인).
  void Nasal(std::size_t i, const std::u32string& done, const Syllable* open, int penalty,
             const Mora* next) {
    if (!open || open->final != kNoFinal) return;
    int regular = kFinalN;
    if (next && next->kind == MoraKind::kSyllable) {
      if (next->cons == Cons::kP || next->cons == Cons::kB || next->cons == Cons::kM)
        regular = kFinalM;
      else if (next->cons == Cons::kK || next->cons == Cons::kG)
        regular = kFinalNg;
    }
    Syllable s = *open;
    s.nasal = true;
    s.final = regular;
    Walk(i + 1, done, &s, penalty);
    if (regular != kFinalN) {
      s.final = kFinalN;
      Walk(i + 1, done, &s, penalty + 1);
    }
  }

  // ッ: silent (베드, 키친), or the final of the syllable before it, the stop after it losing
  // its added vowel (북, 인터넷, 업데이트) or, less often, keeping it (럭키). A stop that ends
  // the word or comes before another stop or fricative is the final (스낵, 헬멧, 섹스); before
  // "l", "r", a nasal, a glide or a vowel it keeps its vowel (커플, 버클, 네트워크).
  void Geminate(std::size_t i, const std::u32string& done, const Syllable* open, int penalty,
                const Mora* next) {
    if (!open) return;
    Syllable s = *open;
    const bool stop = next && open->final == kNoFinal && GeminateCoda(*next, &s.final);
    bool closes = false;
    if (stop && ortho_) {
      const Mora* after = i + 2 < morae_.size() ? &morae_[i + 2] : nullptr;
      // ット after a single syllable keeps its vowel (세트, 비트, 포트).
      const bool shortTo = !after && i == 1 && Is(*next, Cons::kT, Vowel::kO);
      closes = !shortTo && (!after || (after->kind == MoraKind::kSyllable && after->glide != Glide::kW &&
                          after->cons != Cons::kNone && after->cons != Cons::kR &&
                          after->cons != Cons::kN && after->cons != Cons::kM));
    }
    Walk(i + 1, done, open, penalty + (closes ? 1 : 0));
    if (!next || open->final != kNoFinal) return;
    if (stop) Walk(i + 2, done, &s, penalty + (ortho_ && !closes ? 1 : 0));
    s.final = GeminateFinalBefore(*next);
    if (s.final != kNoFinal) Walk(i + 1, done, &s, penalty + 2);
  }

  // ー: silent, except that a long エ is 에이 (테이블, 메일).
  void Long(std::size_t i, const std::u32string& done, const Syllable* open, int penalty) {
    if (!open) return;
    if ((open->medial == kE || open->medial == kAe) && open->final == kNoFinal) {
      std::u32string closed = done + Compose(*open);
      if (Viable(closed)) {
        Syllable yi;
        yi.initial = kNg;
        yi.medial = kI;
        Walk(i + 1, closed, &yi, penalty);
      }
      Walk(i + 1, done, open, penalty + 1);
      return;
    }
    Walk(i + 1, done, open, penalty);
  }

  bool Viable(const std::u32string& closed) const {
    return !prefixes_ || prefixes_->count(closed) > 0;
  }

  const std::vector<Mora>& morae_;
  int max_;
  const std::set<std::string>* words_;
  const std::unordered_set<std::u32string>* prefixes_;
  bool ortho_;
  std::map<std::string, int> found_;
};

}  // namespace

bool ComposeJamo(const std::u32string& in, std::u32string* out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xAC00 && c <= 0xD7A3) {
      out->push_back(c);
      continue;
    }
    if (c < 0x1100 || c > 0x1112 || i + 1 >= in.size() || in[i + 1] < 0x1161 ||
        in[i + 1] > 0x1175)
      return false;
    int l = static_cast<int>(c - 0x1100), v = static_cast<int>(in[++i] - 0x1161), t = 0;
    if (i + 1 < in.size() && in[i + 1] >= 0x11A8 && in[i + 1] <= 0x11C2)
      t = static_cast<int>(in[++i] - 0x11A7);
    out->push_back(static_cast<char32_t>(0xAC00 + (l * 21 + v) * 28 + t));
  }
  return !out->empty();
}

bool DecodeUtf8(std::string_view s, std::u32string* out) { return tav::utf8::Decode(s, out); }

std::string EncodeUtf8(std::u32string_view s) { return tav::utf8::Encode(s); }

bool LooksForeign(std::string_view s) {
  std::u32string cps;
  DecodeUtf8(s, &cps);
  for (char32_t c : cps) {
    Vowel v;
    if (c == U'ー' || c == U'ヴ' || SmallVowel(c, &v)) return true;
  }
  return false;
}

LoanwordModel::LoanwordModel(const std::set<std::string>* words, Ranking ranking)
    : words_(words), ranking_(ranking) {
  if (!words_) return;
  for (const std::string& w : *words_) {
    std::u32string cps;
    if (!DecodeUtf8(w, &cps)) continue;
    for (std::size_t n = 1; n <= cps.size(); ++n) prefixes_.insert(cps.substr(0, n));
  }
}

std::vector<Transcription> LoanwordModel::Transcribe(std::string_view katakana,
                                                     int maxPenalty) const {
  std::u32string cps;
  std::vector<Mora> morae;
  if (!DecodeUtf8(katakana, &cps) || !ParseMorae(cps, &morae)) return {};
  Search search(morae, maxPenalty, words_, words_ ? &prefixes_ : nullptr,
                ranking_ == Ranking::kOrthography);
  std::vector<Transcription> out;
  for (const auto& [hangul, penalty] : search.Run()) out.push_back({hangul, penalty});
  std::stable_sort(out.begin(), out.end(), [](const Transcription& a, const Transcription& b) {
    return a.penalty < b.penalty;
  });
  return out;
}

}  // namespace loan
