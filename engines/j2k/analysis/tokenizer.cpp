// The tokenizer: one pass over the source, building each run in a bounded buffer and emitting
// it when the next character cannot join it.
#include "engines/j2k/analysis/tokenizer.h"

#include <algorithm>
#include <string_view>

#include "engines/common/per_thread.h"
#include "engines/j2k/analysis/japanese_chars.h"

namespace {

constexpr unsigned kIdeographicComma = 0x8141;  // 、
constexpr unsigned kFullStop = 0x8142;           // 。
constexpr unsigned kLongVowel = 0x815B;          // ー
constexpr unsigned kRightCornerBracket = 0x8176; // 」
constexpr int kKana = kKindKanji | kKindHiragana | kKindKatakana;
// Room for the run being collected: most runs are short, a longer one grows its string.
constexpr std::size_t kRunCapacity = 64;

bool In(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsAlnum(unsigned char b) { return IsDigit(b) || IsLetter(b); }
// Lead and second bytes of the double-byte characters of code page 932.
bool IsLead(unsigned b) { return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xFC); }
bool IsTrail(unsigned b) { return In(b, 0x40, 0x7E) || In(b, 0x80, 0xFC); }

std::string Wide(unsigned code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

class Tokenizer {
 public:
  Tokenizer(std::string& source, std::vector<TToken>& tokens, std::string& run)
      : source_(source), tokens_(tokens), run_(run) {
    run_.clear();
    run_.reserve(kRunCapacity);
  }

  void Run() {
    n_ = source_.size();
    std::size_t i = 0;
    while (i < n_) {
      const unsigned char b = Byte(i);
      if (runType_ == kTokenJapanese && JoinsJapaneseRun(i, b)) continue;
      if ((runType_ == kTokenLatin || runType_ == kTokenDigits) && JoinsAlphanumericRun(i, b)) continue;
      if (b < 0x80) {
        SingleByte(i);
        ++i;
      } else if (In(b, 0xA1, 0xDF) && !(b == 0xA1 && Byte(i + 1) == 0xA1)) {
        const unsigned voiced = VoicedHalfWidth(b, Byte(i + 1));
        if (!DoubleByte(i, true, voiced)) break;
        i += voiced != 0 ? 2 : 1;
      } else if (!IsLead(b) || (i + 1 < n_ && !IsTrail(Byte(i + 1)))) {
        // A byte that begins no character here stands alone: the byte after it stays its own.
        Begin(i, kTokenSymbol, std::string_view(At(i), 1));
        prevKind_ = kCharNone;
        ++i;
      } else {
        if (!DoubleByte(i, false)) break;
        i += 2;
      }
    }
    Emit();
    tokens_.push_back({kTokenEnd, static_cast<std::int32_t>(n_), {}});
  }

 private:
  // The bulk of most texts: a kanji, kana or half-width katakana that goes on a Japanese run,
  // added as DoubleByte would add it, with the walk moved past it. False for any other byte,
  // for the marks and for every character DoubleByte treats apart, which take the full walk.
  bool JoinsJapaneseRun(std::size_t& i, unsigned char b) {
    char bytes[2];
    int kind;
    std::size_t step = 2;
    if (b >= 0xA6 && b <= 0xDD) {  // half-width katakana, joined with a sound mark after it
      const unsigned voiced = VoicedHalfWidth(b, Byte(i + 1));
      const unsigned wide = voiced != 0 ? voiced : HalfWidthKanaCode(b);
      bytes[0] = static_cast<char>(wide >> 8);
      bytes[1] = static_cast<char>(wide & 0xFF);
      kind = JapaneseCharKind(bytes, kKindAll);
      step = voiced != 0 ? 2 : 1;
    } else {
      if (b < 0x82 || i + 1 >= n_) return false;  // ASCII, the 0x81 marks, a cut lead byte
      const unsigned char trail = Byte(i + 1);
      kind = KanaOrKanji(b, trail);
      bytes[0] = static_cast<char>(b);
      bytes[1] = static_cast<char>(trail);
    }
    if (kind == kCharNone) return false;
    if (prevKind_ == kCharHiragana && (kind == kCharKanji || kind == kCharKatakana)) boundaryNext_ = true;
    Add(i, kTokenJapanese, std::string_view(bytes, 2));
    prevKind_ = kind;
    i += step;
    return true;
  }
  // The kind JapaneseCharKind gives a double-byte character with a lead byte from 0x82 on:
  // hiragana, katakana or kanji; kCharNone for the rest.
  static int KanaOrKanji(unsigned lead, unsigned trail) {
    if (lead == 0x82) return In(trail, 0x9F, 0xF1) ? kCharHiragana : kCharNone;
    if (lead == 0x83) return In(trail, 0x40, 0x7E) || In(trail, 0x80, 0x96) ? kCharKatakana : kCharNone;
    if (lead == 0x88) return In(trail, 0x9F, 0xFC) ? kCharKanji : kCharNone;
    if (In(lead, 0x89, 0x9F) || In(lead, 0xE0, 0xEA)) return IsTrail(trail) ? kCharKanji : kCharNone;
    return kCharNone;
  }
  // An ASCII letter or digit that goes on a run of letters and digits, added as SingleByte
  // would add it; false for any other byte and inside markup.
  bool JoinsAlphanumericRun(std::size_t& i, unsigned char b) {
    if (markup_ || marker_) return false;
    const bool digit = IsDigit(b);
    if (!digit && !IsLetter(b)) return false;
    Add(i, digit && runType_ == kTokenDigits ? kTokenDigits : kTokenLatin, std::string_view(At(i), 1));
    prevKind_ = kCharNone;
    ++i;
    return true;
  }

  // Bytes past the end read as the terminating zero.
  unsigned char Byte(std::size_t i) const {
    return i < n_ ? static_cast<unsigned char>(source_[i]) : 0;
  }
  const char* At(std::size_t i) const { return source_.c_str() + i; }
  // Kind of the character at i among kinds; nothing past the end.
  int KindAt(std::size_t i, int kinds) const {
    return i < n_ ? JapaneseCharKind(At(i), kinds) : kCharNone;
  }
  bool JapaneseBefore(std::size_t i) const { return i >= 2 && KindAt(i - 2, kKindAll); }
  // A dot at i joins the run of type k before it: letters or digits follow it, and it follows
  // a letter, a digit or the wild card, slash, tilde or underscore of a path or pattern.
  bool DotInsideAToken(std::size_t i, int k) const {
    if (!IsAlnum(Byte(i + 1)) || i == 0) return false;
    if (k == kTokenLatin || k == kTokenDigits) return true;
    const unsigned char before = Byte(i - 1);
    return k == kTokenAsciiOther &&
           (IsAlnum(before) || before == '*' || before == '/' || before == '~' || before == '_');
  }
  // A Latin letter, half- or full-width, begins at i.
  bool LetterAt(std::size_t i) const {
    const unsigned char b = Byte(i), trail = Byte(i + 1);
    return IsLetter(b) || (b == 0x82 && (In(trail, 0x60, 0x79) || In(trail, 0x81, 0x9A)));
  }
  // A digit, half- or full-width, begins at i: a dash before it is a minus sign.
  bool DigitAt(std::size_t i) const {
    return IsDigit(Byte(i)) || (Byte(i) == 0x82 && In(Byte(i + 1), 0x4F, 0x58));
  }

  void Emit() {
    if (!run_.empty()) {
      // Made in place with a copy of the run, not made empty and then assigned.
      tokens_.emplace_back(runType_, static_cast<std::int32_t>(runStart_), run_);
    }
    run_.clear();
    runType_ = -1;
    boundaryNext_ = false;
    boundary_ = 0;
  }
  void Begin(std::size_t at, int type, std::string_view stored) {
    Emit();
    runStart_ = at;
    runType_ = type;
    run_.append(stored.data(), stored.size());  // Emit left the run empty
  }
  // Adds to the current run, which then has typeAfter. A full run is emitted first, up to the
  // last word boundary seen in it (a blank left out between two Japanese words, or where kana
  // give way to kanji or katakana), so that no word is cut in two where one can be told.
  void Add(std::size_t at, int typeAfter, std::string_view stored) {
    if (!boundaryNext_ && run_.size() < kTokenRunLimit) {  // the usual case: the run goes on
      run_.append(stored.data(), stored.size());
      runType_ = typeAfter;
      return;
    }
    AddAtMark(at, typeAfter, stored);
  }
  // Add past a word boundary or at the run's length limit.
  [[gnu::noinline]] void AddAtMark(std::size_t at, int typeAfter, std::string_view stored) {
    if (boundaryNext_) {
      boundary_ = run_.size();
      boundarySource_ = at;
      boundaryNext_ = false;
    }
    if (run_.size() >= kTokenRunLimit) {
      if (boundary_ > 0 && boundary_ < run_.size()) {
        std::string rest = run_.substr(boundary_);
        const int type = runType_;
        const std::size_t restStart = boundarySource_;
        run_.resize(boundary_);
        Emit();
        runStart_ = restStart;
        run_ = std::move(rest);
        runType_ = type;
      } else {
        Begin(at, typeAfter, stored);
        return;
      }
    }
    run_.append(stored);
    runType_ = typeAfter;
  }

  int ClassifySingle(std::size_t i) {
    const unsigned char c = Byte(i);
    if (c == '\r' || c == '\n') return kTokenLineBreak;
    if (markup_ || marker_) return kTokenMarkup;
    if (IsDigit(c)) return kTokenDigits;
    if (IsLetter(c)) return kTokenLatin;
    switch (c) {
      case '\'': case '(': case ')': return kTokenJapanese;
      case '.': case ',': case '?': case '!': case '\0': return kTokenAsciiStop;  // a zero byte too
      case '"': case ']': case '}': case '>': return kTokenAsciiClosing;
      case '[': case '{': case '<': return kTokenAsciiOpening;
      case ' ': case '\t': case '\v': return kTokenBlank;
      default: break;
    }
    if (c < 0x20) {
      source_[i] = ' ';
      return kTokenBlank;
    }
    return kTokenAsciiOther;
  }

  void SingleByte(std::size_t i) {
    const unsigned char c = Byte(i);
    if (c == '<' && (IsLetter(Byte(i + 1)) || Byte(i + 1) == '!' || Byte(i + 1) == '/'))
      markup_ = true;
    if (c == '&' && source_.compare(i, 4, "&#CS") == 0) marker_ = true;
    const int t = ClassifySingle(i);
    const std::string_view byte(At(i), 1);
    const int k = runType_;
    if (t == k) {
      Add(i, k, byte);
    } else if (k == kTokenDigits && (t == kTokenLatin || t == kTokenAsciiOther)) {
      Add(i, t, byte);
    } else if (k == kTokenLatin && (t == kTokenDigits || t == kTokenAsciiOther)) {
      Add(i, kTokenLatin, byte);
    } else if (k == kTokenAsciiOther && (t == kTokenDigits || t == kTokenLatin)) {
      Add(i, t == kTokenLatin ? kTokenLatin : kTokenAsciiOther, byte);
    } else if (k == kTokenJapanese && t == kTokenBlank && StartsWithJapanese(At(i + 1))) {
      // a blank between two Japanese runs is dropped
      boundaryNext_ = true;
    } else if (c == ',') {
      if (k == kTokenJapanese) {
        Add(i, k, Wide(kIdeographicComma));
      } else if (k == kTokenDigits && IsDigit(Byte(i + 1))) {
        Add(i, k, byte);
      } else {
        Begin(i, kTokenJapanese, Wide(kIdeographicComma));
      }
    } else if (c == '-') {
      // Before a letter, a digit or another hyphen it is a program's option, a range or a
      // minus sign, kept as written (形式は-fで 형식은 -f로); a hyphen between Japanese words
      // stands for their dash.
      if (!JapaneseBefore(i) || DigitAt(i + 1) || LetterAt(i + 1) || Byte(i + 1) == '-') {
        Begin(i, kTokenAsciiOther, byte);
      } else if (prevKind_ == kCharHiragana && !KindAt(i + 1, kKana)) {
        Begin(i, kTokenJapaneseStop, Wide(kLongVowel));
      } else {
        Add(i, kTokenJapanese, Wide(kLongVowel));
      }
    } else if (c == '.' && DotInsideAToken(i, k)) {
      // A dot between letters and digits is part of the token: a version (1.2.3, v2.0.1), a
      // standard's number (X.509), an address (192.168.0.1), a file name or pattern (*.txt).
      Add(i, k == kTokenDigits ? kTokenLatin : k, byte);
    } else if (c == '.' && IsLetter(Byte(i + 1)) && k != kTokenLatin && k != kTokenDigits &&
               (i == 0 || (!IsAlnum(Byte(i - 1)) && Byte(i - 1) != '.'))) {
      Begin(i, kTokenLatin, byte);  // a name that begins with its dot (.NET, .bashrc)
    } else if (c == '?' && k == kTokenLatin && IsAlnum(Byte(i + 1)) &&
               run_.find("://") != std::string::npos) {
      Add(i, k, byte);  // the query of an address (https://example.com/a?id=1)
    } else {
      Begin(i, t, byte);
    }
    if (markup_ && c == '>') {
      markup_ = false;
      Emit();
    } else if (marker_ && c == 'S') {
      marker_ = false;
      Emit();
    }
    prevKind_ = kCharNone;
  }

  int ClassifyHalfWidth(unsigned char b) const {
    return In(b, 0xA6, 0xDD) ? kTokenJapanese : kTokenSymbol;
  }

  // Sets classifiedKind_ when it reads the kind of the character unchanged.
  int ClassifyDouble(std::size_t i) {
    classifiedKind_ = kKindUnknown;
    const unsigned lead = Byte(i);
    const unsigned trail = Byte(i + 1);
    const unsigned code = lead << 8 | trail;
    if (code == 0x8145) {  // ・
      const bool afterDot = i >= 2 && Byte(i - 2) == 0x81 && Byte(i - 1) == 0x45;
      return i + 2 >= n_ || Byte(i + 2) == 0x81 || afterDot ? kTokenJapaneseStop
                                                            : kTokenJapanese;
    }
    if ((code == 0x8160 || code == kLongVowel) && prevKind_ == kCharHiragana &&
        !KindAt(i + 2, kKana))
      return kTokenJapaneseStop;
    if (i + 1 < n_) {
      classifiedKind_ = JapaneseCharKind(At(i), kKindAll);
      if (classifiedKind_ != kCharNone) return kTokenJapanese;
    }
    if (lead == 0x81) {
      switch (trail) {
        case 0x41: case 0x69: case 0x6A: case 0x75: case 0x76: case 0x77: case 0x78:
        case 0x81:
          return kTokenJapanese;
        case 0x49:
          return kTokenJapaneseStop;
        case 0x43:
          source_[i + 1] = static_cast<char>(kIdeographicComma & 0xFF);  // ， is stored as 、
          return kTokenJapanese;
        case 0x67: case 0x68: case 0x60: case 0x9B: case 0x96:
          return kTokenJapanese;
        default:
          break;
      }
    }
    if (lead == 0x82) {
      if (In(trail, 0x4F, 0x58)) return kTokenDigits;
      if (In(trail, 0x60, 0x79) || In(trail, 0x81, 0x95) || In(trail, 0x97, 0x9A))
        return kTokenLatin;
    }
    if (lead == 0x81) {
      if (trail == 0x42 || trail == 0x44 || trail == 0x48) return kTokenJapaneseStop;
      if (In(trail, 0x65, 0x7A) || trail == 0x83 || trail == 0x84) return kTokenBracket;
    }
    if (code == 0xA1A1) return kTokenWideBlank;
    if (lead == 0x81 && (trail == 0x5C || trail == 0x7C)) {
      if (!JapaneseBefore(i) || DigitAt(i + 2)) return kTokenSymbol;
      source_[i + 1] = static_cast<char>(kLongVowel & 0xFF);  // ― and － after Japanese are ー
      return kTokenJapanese;
    }
    if (lead == 0x81 && trail == 0x40) return kTokenWideBlank;
    return i + 1 >= n_ ? kTokenCutLeadByte : kTokenSymbol;
  }

  // The full-width code of a half-width kana joined with the sound mark after it (ﾊﾟ パ,
  // ｶﾞ ガ, ｳﾞ ヴ); 0 when the two do not join.
  static unsigned VoicedHalfWidth(unsigned char kana, unsigned char mark) {
    if (mark == 0xDE) {
      if (In(kana, 0xB6, 0xC4) || In(kana, 0xCA, 0xCE)) return HalfWidthKanaCode(kana) + 1;
      if (kana == 0xB3) return 0x8394;
    } else if (mark == 0xDF && In(kana, 0xCA, 0xCE)) {
      return HalfWidthKanaCode(kana) + 2;
    }
    return 0;
  }

  // Returns false when the walk ends here. `voiced` is the joined code of a half-width kana
  // and its sound mark.
  bool DoubleByte(std::size_t i, bool halfWidth, unsigned voiced = 0) {
    const unsigned char b = Byte(i);
    const int d = halfWidth ? ClassifyHalfWidth(b) : ClassifyDouble(i);
    char bytes[2] = {};
    std::string_view stored;
    if (halfWidth) {
      const unsigned wide = voiced != 0 ? voiced : HalfWidthKanaCode(b);
      bytes[0] = static_cast<char>(wide >> 8);
      bytes[1] = static_cast<char>(wide & 0xFF);
      stored = std::string_view(bytes, 2);
    } else if (d == kTokenDigits || d == kTokenLatin) {
      const unsigned char trail = Byte(i + 1);
      bytes[0] = static_cast<char>(trail < 0x80 ? trail - 0x1F : trail - 0x20);
      stored = std::string_view(bytes, 1);
    } else if (d != kTokenCutLeadByte) {
      bytes[0] = source_[i];
      bytes[1] = source_[i + 1];
      stored = std::string_view(bytes, 2);
    }
    const int k = runType_;
    const unsigned code = static_cast<unsigned char>(stored.size() == 2 ? stored[0] : 0) << 8 |
                          static_cast<unsigned char>(stored.size() == 2 ? stored[1] : 0);
    // The stored character's kind: what the classification read, when it found a Japanese
    // character whose bytes are stored as they stand.
    int kind = kCharNone;
    if (stored.size() == 2)
      kind = !halfWidth && classifiedKind_ > kCharNone ? classifiedKind_ : JapaneseCharKind(bytes, kKindAll);
    if (d == k) {
      if (code == kFullStop) {
        Begin(i, d, stored);  // every 。 begins a run of its own
      } else {
        if (k == kTokenJapanese && prevKind_ == kCharHiragana && stored.size() == 2) {
          if (kind == kCharKanji || kind == kCharKatakana) boundaryNext_ = true;
        }
        Add(i, k, stored);
      }
    } else if (k == kTokenDigits && d == kTokenLatin) {
      Add(i, kTokenLatin, stored);
    } else if (k == kTokenLatin && d == kTokenDigits) {
      Add(i, kTokenLatin, stored);
    } else if ((k == kTokenDigits || k == kTokenLatin) && d == kTokenJapanese) {
      Add(i, kTokenJapanese, stored);
    } else if (k == kTokenJapanese && d == kTokenWideBlank &&
               StartsWithJapanese(At(i + 2))) {
      // a full-width blank between two Japanese runs is dropped
      boundaryNext_ = true;
    } else if (k == kTokenJapanese && d == kTokenDigits) {
      Add(i, kTokenJapanese, stored);
    } else {
      Emit();
      if (d == kTokenCutLeadByte) return false;
      if (halfWidth && b == 0xA3) {
        Begin(i, kTokenJapanese, Wide(kRightCornerBracket));
      } else if (halfWidth && b == 0xA4) {
        Begin(i, kTokenJapanese, Wide(kIdeographicComma));
      } else {
        Begin(i, d, stored);
      }
    }
    prevKind_ = kind;
    return true;
  }

  std::string& source_;
  std::vector<TToken>& tokens_;
  std::size_t n_ = 0;
  std::string& run_;
  int runType_ = -1;
  std::size_t runStart_ = 0;
  bool markup_ = false;
  bool marker_ = false;
  int prevKind_ = kCharNone;
  static constexpr int kKindUnknown = -1;
  int classifiedKind_ = kKindUnknown;  // the kind ClassifyDouble read, or kKindUnknown
  // The last word boundary in the run: its offset in the run and in the source.
  bool boundaryNext_ = false;  // the next character added begins a word
  std::size_t boundary_ = 0;
  std::size_t boundarySource_ = 0;
};

}  // namespace

void Tokenize(std::string& source, std::vector<TToken>& tokens, bool trim) {
  if (source.empty()) return;
  if (trim && static_cast<unsigned char>(source.back()) < 0x80) CutTrailingBlanks(source);
  // Room for the usual count of runs at once, so that a short text grows its list only once.
  tokens.reserve(tokens.size() + std::min<std::size_t>(source.size() / 2 + 2, 256));
  // The run buffer is the thread's own, kept from one text to the next: most texts are a line
  // or two, for which a buffer of its own would cost more than the walk over it.
  Tokenizer(source, tokens, tav::PerThread<std::string, Tokenizer>()).Run();
}
