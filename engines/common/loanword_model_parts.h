// Shared between the loanword model's parts: katakana morae, the Korean syllable parts they
// may become, and the choices the search over them draws on.
#pragma once

#include <string_view>
#include <vector>

namespace loan::detail {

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

// Jamo indices of composed syllables.
enum Initial { kG = 0, kN = 2, kD = 3, kR = 5, kM = 6, kB = 7, kS = 9, kNg = 11, kJ = 12,
               kCh = 14, kK = 15, kT = 16, kP = 17, kH = 18 };
enum Medial { kA = 0, kAe = 1, kYa = 2, kEo = 4, kE = 5, kYeo = 6, kYe = 7, kO = 8, kWa = 9, kYo = 12,
              kU = 13, kWo = 14, kWe = 15, kWi = 16, kYu = 17, kEu = 18, kI = 20 };
enum Final { kNoFinal = 0, kFinalG = 1, kFinalN = 4, kFinalL = 8, kFinalM = 16, kFinalB = 17,
             kFinalS = 19, kFinalNg = 21 };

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

struct Syllable {
  int initial = kNg, medial = kA, final = kNoFinal;
  bool nasal = false;  // the final came from ン
};

// Katakana as morae (loanword_morae.cpp).
bool SmallVowel(char32_t c, Vowel* v);
bool ParseMorae(std::u32string_view s, std::vector<Mora>* out);

// The Korean syllable parts a mora may become (loanword_morae.cpp).
int InitialOf(Cons c);
std::vector<Option> Medials(const Mora& m, Context at);
bool Is(const Mora& m, Cons c, Vowel v);
bool BeforeSibilantOrT(const Mora* next);
bool CodaOf(const Mora& m, bool last, Option* out);
bool GeminateCoda(const Mora& next, int* coda);
int GeminateFinalBefore(const Mora& next);
char32_t Compose(const Syllable& s);
bool DoublesL(const Syllable& open, bool ortho);

}  // namespace loan::detail
