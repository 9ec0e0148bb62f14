// Particle alternation: the shape of a particle or copula after its word.
#include "engines/j2k/generation/particle_resolver.h"

#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engines/j2k/generation/generation_texts.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/output_words.h"

namespace j2k {
namespace {

// Replaces notations such as "(이)가" in KS-encoded text with the shape that fits the sound before
// them. Resolve walks the text from left to right, finds a row of ParticlePatterns, and picks the
// stretch whose end decides: the preceding text or the part of the text already passed.
// FindLastReadable then finds the deciding character there. A double-byte character is judged by
// its final consonant, and Latin letters and digits by EndsInConsonantSound. The result selects
// the column of the row. The text is changed in place, so a later notation sees the earlier ones
// already resolved.
enum PatternColumn { kPattern = 0, kAfterConsonant = 1, kAfterVowel = 2 };
// The "(으)로" row: after ㄹ it takes its vowel shape.
constexpr int kRoRow = 1;

bool IsLetterOrPercent(unsigned char c) { return std::isalpha(c) || c == '%'; }

// kClosingMarks is read as two-byte characters up to a zero byte; both bytes must match at i.
bool IsClosingMark(std::string_view s, std::size_t i) {
  for (std::size_t k = 0; kClosingMarks[k] && kClosingMarks[k + 1]; k += 2) {
    if (s[i] == kClosingMarks[k] && i + 1 < s.size() && s[i + 1] == kClosingMarks[k + 1]) return true;
  }
  return false;
}

// The cast matters: toupper and isalpha are undefined for a negative char, which the bytes of a
// Korean character can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool Vowel(char c) { return IsVowelLetter(c) == kVowelLetter; }
bool Consonant(char c) { return IsVowelLetter(c) == kConsonantLetter; }
// strchr also finds the terminating zero, so without the test of c a '\0' that stands for "no
// character" would belong to every set.
bool In(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }
// The list is read in steps of two: "CKNG" holds CK and NG, but not KN.
bool Pair(char middle, char last, const char* pairs) {
  for (const char* p = pairs; p[0] && p[1]; p += 2) {
    if (p[0] == middle && p[1] == last) return true;
  }
  return false;
}

}  // namespace

// Goes forward from the start, because in the double-byte code a second byte looks like a first
// one and only whole steps keep them apart. A zero byte ends the stretch.
ReadableChar FindLastReadable(std::string_view s) {
  ReadableChar r;
  std::size_t readableEnd = std::string_view::npos;  // where the last readable character ends
  for (std::size_t i = 0; i < s.size() && s[i] != 0;) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x80) {
      const std::size_t width = i + 1 < s.size() && s[i + 1] != 0 ? 2 : 1;
      const bool closesStretch = i + 2 >= s.size() || s[i + 2] == 0;
      // A closing mark that ends the stretch right after a readable character leaves it.
      if (!(closesStretch && readableEnd == i && IsClosingMark(s, i))) {
        r.kind = kReadableDoubleByte;
        r.bytes[0] = s[i];
        r.bytes[1] = width == 2 ? s[i + 1] : 0;
        r.count = 0;
        r.index = static_cast<int>(i);
        readableEnd = i + width;
      }
      i += width;
    } else if (IsLetterOrPercent(b)) {
      r.kind = kReadableLetter;
      r.bytes[0] = s[i];
      r.bytes[1] = 0;
      r.count = 0;
      r.index = static_cast<int>(i);
      readableEnd = i + 1;
      ++i;
    } else {
      // Digits, spaces and ASCII punctuation are only counted; Resolve looks at the digits itself.
      ++r.count;
      ++i;
    }
  }
  return r;
}

LetterSound IsVowelLetter(char c) {
  if (!IsLetter(c)) return kNotALetter;
  return In(c, "AEIOU") ? kVowelLetter : kConsonantLetter;
}

// The first rule that matches returns, so the order of the rules is part of the result. A word
// shorter than three characters passes '\0' for the rest, which is neither vowel nor consonant.
int EndsInConsonantSound(char last, char middle, char first) {
  // 2, 4, 5 and 9 are read 이, 사, 오, 구, with an open end; the other digits close with a consonant.
  if (last >= '0' && last <= '9') return In(last, "2459") ? 0 : 1;
  last = Upper(last);
  middle = Upper(middle);
  first = Upper(first);
  if (last == '%') return 0;
  // Endings after a vowel: "name" arrives as A, M, E and matches M before E, so it counts as
  // closed (네임).
  if (Vowel(first)) {
    if (In(middle, "LMN") && last == 'N') return 1;
    if (Pair(middle, last, "CKNGRLRMRNWLWNLLLMLNSMGNHMMBMN")) return 1;
    if (In(middle, "CGPS") && last == 'H') return 0;
    if (middle == 'R' && last == 'B') return 0;
    if (In(middle, "DLMNPRT") && last == 'E') return 1;
    if (In(middle, "EO") && last == 'K') return 1;
    if (middle == 'U' && In(last, "TP")) return 1;
  }
  if (first == 'T' && middle == 'H' && last == 'M') return 1;
  if (Consonant(first) && middle == 'C' && last == 'H') return 0;
  if ((first == 'G' && middle == 'H' && last == 'T') || (first == 'G' && middle == 'T' && last == 'H')) return 0;
  if (first == 'T' && middle == 'T' && last == 'E') return 1;
  if (first == 'D' && middle == 'G' && last == 'E') return 0;
  // Endings after a consonant: "cup" arrives as C, U, P and is closed (컵).
  if (Consonant(first)) {
    if (In(middle, "OE") && last == 'K') return 1;
    if (middle == 'A' && last == 'G') return 1;
    if (Vowel(middle) && last == 'L') return 1;
    if (In(middle, "IEUY") && last == 'M') return 1;
    if (In(middle, "OA") && last == 'N') return 1;
    if (In(middle, "AUIO") && last == 'B') return 1;
    if (In(middle, "AIE") && last == 'C') return 1;
    if (In(middle, "AIEOUY") && last == 'P') return 1;
    if (Vowel(middle) && Vowel(last)) return 0;
  }
  // A doubled L, M or N after a consonant closes the syllable (DLL 디엘엘, ALL 올).
  if (Consonant(middle) && middle == last && In(last, "LMN")) return 1;
  // Returns for any two different consonants, so past this point a consonant before a final
  // consonant is the same letter.
  if (Consonant(middle) && Consonant(last) && middle != last) {
    return Pair(middle, last, "SMHMHNGNRLMNMBWL") ? 1 : 0;
  }
  if (Vowel(middle) && In(last, "STGDFRXW")) return 0;
  if (Consonant(middle) && last == 'S') return 0;
  if (Vowel(first) && Vowel(middle) && last == 'K') return 0;
  if (Consonant(middle) && last == 'P') return 0;
  if (first == 'G' && middle == 'L' && last == 'E') return 1;
  return 0;
}

void CParticleResolver::Resolve(std::string& text, std::optional<std::string_view> prev) const {
  const bool havePrev = prev.has_value();
  // After a percent sign the text is cut through its first ')' and the call ends: "(이)다" after
  // "10%" becomes "다".
  if (havePrev && prev->find('%') != std::string_view::npos) {
    const std::size_t close = text.find(')');
    if (close != std::string::npos) {
      text.erase(0, close + 1);
      return;
    }
  }
  // The shortest notation, like "(이)가", is two brackets and two double-byte syllables: 6 bytes.
  constexpr std::size_t kShortest = 6;
  if (text.size() < kShortest) return;
  const bool opensWithQuote = text.compare(0, 2, kCloseQuoteKs) == 0;

  std::size_t pos = 0;
  // Moves by whole characters, so that the second byte of one is not taken for the start of a
  // pattern.
  auto advance = [&] {
    if (static_cast<unsigned char>(text[pos]) >= 0x80) {
      pos = pos + 1 < text.size() ? pos + 2 : text.size();
    } else {
      ++pos;
    }
  };
  // The patterns with their lengths, and the bytes they begin with: at any other byte no
  // pattern is looked for.
  static const struct Patterns {
    std::array<std::string_view, std::size(ParticlePatterns)> text;
    std::array<bool, 256> first{};
    Patterns() {
      for (std::size_t r = 0; r < text.size(); ++r) {
        text[r] = ParticlePatterns[r][kPattern];
        if (text[r].empty()) first.fill(true);  // an empty pattern is found anywhere
        else first[static_cast<unsigned char>(text[r][0])] = true;
      }
    }
  } kPatterns;
  while (pos < text.size() && text[pos] != 0) {
    int row = -1;
    if (kPatterns.first[static_cast<unsigned char>(text[pos])]) {
      const std::string_view rest = std::string_view(text).substr(pos);
      for (std::size_t r = 0; r < kPatterns.text.size(); ++r) {
        // The patterns share their "(" and mostly their "(이)": the two bytes after those tell
        // most of them apart before a comparison of the whole.
        const std::string_view pattern = kPatterns.text[r];
        // The size is tested first, which keeps rest[4] and rest[5] in range.
        if (pattern.size() >= 6 && (rest.size() < pattern.size() || rest[4] != pattern[4] || rest[5] != pattern[5]))
          continue;
        if (rest.starts_with(pattern)) {
          row = static_cast<int>(r);
          break;
        }
      }
    }
    if (row < 0) {
      advance();
      continue;
    }
    // The text whose last sound decides, read in place (the text changes only after it is read).
    std::string_view stretch;
    // A notation at the very start has nothing before it in text, so prev decides; so it does for
    // later ones when text opens with the closing quote, which itself has no sound.
    if (pos == 0 && havePrev) stretch = *prev;
    else if (opensWithQuote) stretch = havePrev ? std::string_view(*prev) : std::string_view();
    else stretch = std::string_view(text).substr(0, pos);

    const ReadableChar last = FindLastReadable(stretch);
    bool consonant = false;
    if (last.kind == kReadableDoubleByte) {
      std::string ch(last.bytes, 2);
      // Hanja begin at lead byte 0xCA in KS X 1001. The reading replaces the character, so 學 is
      // judged as 학; with an empty reading the character's own code is used.
      if (static_cast<unsigned char>(ch[0]) >= 0xCA) {
        const std::string reading = HanjaReadingKs(ch);
        if (!reading.empty()) ch = reading;
      }
      const FinalConsonantClass k = GetFinalConsonantClass(static_cast<std::uint16_t>(
          static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1])));
      // ㄹ counts as a consonant except in the (으)로 row: 길(을)를 gives 길을, but 길(으)로 gives 길로.
      consonant = k == kOtherFinalConsonant || (k == kFinalRieul && row != kRoRow);
    } else {
      std::size_t end = stretch.size();
      if (last.kind == kReadableLetter) {
        end = static_cast<std::size_t>(last.index) + 1;
        // Digits after the last letter are read last (v2.0.1을, UTF-8로, IPv4를).
        const std::size_t digit = stretch.find_last_of("0123456789");
        if (digit != std::string_view::npos && digit > static_cast<std::size_t>(last.index)) end = digit + 1;
      } else if (!((pos == 0 && havePrev) || (pos > 0 && !havePrev))) {
        advance();
        continue;
      }
      // Counts back from end and gives '\0' before the start of the stretch. For "UTF-8" end is 5,
      // so at(1) is '8' and at(2) is '-'.
      auto at = [&](std::size_t back) { return end >= back ? stretch[end - back] : '\0'; };
      consonant = EndsInConsonantSound(at(1), at(2), at(3)) == 1;
      // 1, 7 and 8 end in ㄹ (일, 칠, 팔), which takes the vowel's shape of (으)로 (8로).
      if (row == kRoRow && In(at(1), "178")) consonant = false;
    }
    const char* form = ParticlePatterns[row][consonant ? kAfterConsonant : kAfterVowel];
    // The length removed is the pattern's, not the form's: "(을)를" takes 6 bytes and leaves 2, and
    // pos then moves past what was put in.
    text.replace(pos, kPatterns.text[static_cast<std::size_t>(row)].size(), form);
    pos += std::strlen(form);
    if (pos >= text.size()) break;
    advance();
  }
}

}  // namespace j2k
