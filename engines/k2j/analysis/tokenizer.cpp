// The chunk splitter: one walk over the KS X 1001 text that cuts it into typed chunks.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engines/common/stop_request.h"
#include "engines/k2j/analysis/tokenizer.h"
#include "platform/codepage.h"

namespace k2j {
namespace {

bool InRange(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

bool OneOf(unsigned char b, std::initializer_list<unsigned> set) {
  for (unsigned v : set)
    if (b == v) return true;
  return false;
}

// What the code page answered for each double-byte pair: 0 not asked yet, 1 a character, 2 none.
std::atomic<std::uint8_t> g_known[0x10000];

// Asks the code page whether (lead, trail) is a character, and remembers the answer.
[[gnu::noinline]] bool AskCodePage(unsigned char lead, unsigned char trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::size_t unmapped = 0;
  const std::u16string wide = plat::ToUtf16(std::string_view(pair, 2), plat::kCpKorean, &unmapped);
  const std::uint8_t answer = unmapped == 0 && wide.size() == 1 ? 1 : 2;
  g_known[lead << 8 | trail].store(answer, std::memory_order_relaxed);
  return answer == 1;
}

// True when (lead, trail) is one of the 2,350 syllables of the Hangul block, rows B0-C8 and
// columns A1-FE. Code page 949 assigns every place of it, so a pair there needs no question.
inline bool InHangulBlock(unsigned char lead, unsigned char trail) {
  return InRange(lead, 0xB0, 0xC8) && InRange(trail, 0xA1, 0xFE);
}

// True when (lead, trail) is a character of code page 949. Each pair outside the Hangul block
// is asked of the code page once and remembered.
inline bool IsCharacter(unsigned char lead, unsigned char trail) {
  if (InHangulBlock(lead, trail)) return true;
  if (lead < 0x81 || lead == 0xFF || trail < 0x41 || trail == 0xFF) return false;
  const std::uint8_t answer = g_known[lead << 8 | trail].load(std::memory_order_relaxed);
  if (answer != 0) return answer == 1;
  return AskCodePage(lead, trail);
}

// Type of the double-byte character (lead, trail). A jamo 0xA4 0xFD is rewritten in place.
int ClassifyDouble(unsigned char lead, unsigned char& trail, unsigned char& leadOut) {
  if (InHangulBlock(lead, trail)) return kChunkHangul;
  if (InRange(lead, 0xCA, 0xFD) && InRange(trail, 0xA1, 0xFE)) return kChunkHanja;
  if (lead == 0xAA && InRange(trail, 0xA1, 0xFE)) return kChunkHiragana;
  if (lead == 0xAB && InRange(trail, 0xA1, 0xFE)) return kChunkKatakana;
  if (lead == 0xA3 && InRange(trail, 0xB0, 0xB9)) return kChunkWideDigits;
  if (lead == 0xA3 && OneOf(trail, {0xA1, 0xAC, 0xAE, 0xBF})) return kChunkWideMark;
  if ((lead == 0xA1 &&
       OneOf(trail, {0xA8, 0xAF, 0xB1, 0xB3, 0xB5, 0xB7, 0xB9, 0xBB, 0xBD, 0xC7, 0xC8})) ||
      (lead == 0xA2 && OneOf(trail, {0xA5, 0xA9})) ||
      (lead == 0xA3 && OneOf(trail, {0xA2, 0xE0, 0xA7, 0xA9, 0xDD, 0xFD, 0xA5})) ||
      (lead == 0xA7 && OneOf(trail, {0xAE, 0xAF, 0xB0, 0xB1, 0xB8, 0xA6})))
    return kChunkClosing;
  if ((lead == 0xA1 && OneOf(trail, {0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC})) ||
      (lead == 0xA3 && OneOf(trail, {0xA8, 0xDB, 0xFB})))
    return kChunkOpening;
  if (lead == 0xA7 && InRange(trail, 0xA1, 0xEF)) return kChunkUnit;
  if (lead == 0xA4 && InRange(trail, 0xA1, 0xFE)) {
    if (trail != 0xFD) return kChunkJamo;
    leadOut = 0xA1;  // shown as the middle dot
    trail = 0xA4;
    return kChunkOtherDouble;
  }
  return trail != 0 ? kChunkOtherDouble : kChunkLoneLead;
}

// The ASCII mark a full-width "！" "，" "．" "？" stands for.
char WideMarkAscii(unsigned char trail) {
  switch (trail) {
    case 0xA1: return '!';
    case 0xAC: return ',';
    case 0xAE: return '.';
    default: return '?';
  }
}

// One of the ASCII marks that may stand next to a Korean word: ! , . ? " ' ] } ) > %
bool IsMarkByte(unsigned char c) {
  switch (c) {
    case '!': case ',': case '.': case '?': case '"': case '\'': case ']': case '}': case ')':
    case '>': case '%':
      return true;
    default:
      return false;
  }
}

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool StartsWithMarker(std::string_view t, std::size_t i) {
  if (i + 4 > t.size()) return false;
  return t[i] == '&' && t[i + 1] == '#' && (t[i + 2] | 0x20) == 'c' && (t[i + 3] | 0x20) == 's';
}

// A walk asks whether the translation was stopped once in this many steps: a stop ends a long
// text's walk soon enough, and a short text pays the question once.
constexpr unsigned kStepsBetweenStopChecks = 256;

// The walk keeps the chunk it is still growing as the last of its chunks (open_): a
// character of the same type is appended to it in place, and a chunk is never moved once made.
// The text is read where the caller keeps it; a chunk is made in its place among the chunks.
class Splitter {
 public:
  Splitter(std::string_view text, std::vector<TChunk> storage)
      : t_(text.substr(0, text.find('\0'))), chunks_(std::move(storage)) {
    // The text ends at its first NUL, as the caller's C string does.
    chunks_.clear();
  }

  std::vector<TChunk> Run() {
    chunks_.reserve(t_.size() / 4 + 2);
    std::size_t i = 0;
    bool done = false;
    // A stop of the translation ends the walk: the chunk still growing is dropped. It is asked
    // for at the start and then every few hundred steps, each step being a few bytes.
    for (unsigned step = 0; !done; ++step) {
      if (step % kStepsBetweenStopChecks == 0 && tav::StopRequested()) {
        if (open_) chunks_.pop_back();
        open_ = false;
        break;
      }
      unsigned char c = At(i);
      if (c >= 0x80) {
        done = DoubleByte(i);
      } else if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
        AsciiRun(i);
      } else {
        done = SingleByte(i);
      }
    }
    Add(kChunkEnd, "", 0, 0);
    return std::move(chunks_);
  }

 private:
  unsigned char At(std::size_t i) const {
    return i < t_.size() ? static_cast<unsigned char>(t_[i]) : 0;
  }

  // The chunk still growing, when there is one and it is of `type`.
  TChunk* OpenOf(int type) {
    return open_ && chunks_.back().type == type ? &chunks_.back() : nullptr;
  }

  void Flush(bool loneCrToCrLf = false) {
    if (!open_) return;
    std::string& text = chunks_.back().text;
    if (loneCrToCrLf && text.size() == 1 && text[0] == '\r') text = "\r\n";
    open_ = false;
  }

  // Adds a chunk of `n` bytes from `at`, standing for `source` bytes.
  TChunk& Add(int type, const char* at, std::size_t n, int source) {
    TChunk& c = chunks_.emplace_back();
    c.type = type;
    c.text.append(at, n);  // into the empty text: no copy of a text made for it
    c.sourceLength = source;
    return c;
  }

  // Opens a chunk of `n` bytes of the text from `at`, standing for `source` bytes.
  TChunk& Start(int type, const char* at, std::size_t n, int source) {
    TChunk& c = Add(type, at, n, source);
    open_ = true;
    return c;
  }

  // Appends the Hangul syllables from i on to the open Hangul chunk `run`, as far as it may
  // grow: a word is taken in one go.
  void GrowHangul(TChunk& run, std::size_t& i) {
    std::size_t size = run.text.size();
    std::size_t end = i;
    while (size < kMaxDoubleByteRun && end + 1 < t_.size() && InHangulBlock(At(end), At(end + 1))) {
      size += 2;
      end += 2;
    }
    run.text.append(t_.data() + i, end - i);
    run.sourceLength += static_cast<int>(end - i);
    i = end;
  }

  // Returns true when the walk ends.
  bool DoubleByte(std::size_t& i) {
    unsigned char lead = At(i);
    unsigned char trail = At(i + 1);
    if (trail != 0 && !IsCharacter(lead, trail)) {
      // A byte that begins no character stands alone (the output shows a mark for it); the
      // byte after it is read on its own.
      Flush();
      Add(kChunkOtherDouble, t_.data() + i, 1, 1);
      lastType_ = kChunkOtherDouble;
      i += 1;
      return false;
    }
    unsigned char shownLead = lead;
    int type = ClassifyDouble(lead, trail, shownLead);
    // The character as the chunk shows it: the text's own bytes, or those it is rewritten to.
    const char shown[2] = {static_cast<char>(shownLead), static_cast<char>(trail)};
    const char* const bytes = shownLead != lead ? shown : t_.data() + i;
    lastType_ = type;
    if (TChunk* run = OpenOf(type)) {
      if (run->text.size() < kMaxDoubleByteRun) {
        if (type == kChunkWideMark)
          run->text += WideMarkAscii(trail);
        else
          run->text.append(bytes, 2);
        run->sourceLength += 2;
        i += 2;
        if (type == kChunkHangul) GrowHangul(*run, i);
        return false;
      }
      // The run is full: a blank takes the place of the byte before this character, so the
      // full chunk is closed, a blank chunk (standing for no source byte) follows, and this
      // character starts a new chunk.
      Flush();
      Add(kChunkBlank, " ", 1, 0);
      lastType_ = kChunkBlank;
      // fall through: the character starts a new chunk
    }
    Flush();
    if (type == kChunkLoneLead) return true;
    if (type == kChunkWideMark) {
      const char mark = WideMarkAscii(trail);
      Start(type, &mark, 1, 2);
      i += 2;
    } else if (type == kChunkHangul) {
      // The word is taken whole into its new chunk, as far as the chunk may grow.
      std::size_t end = i + 2;
      while (end - i < kMaxDoubleByteRun && end + 1 < t_.size() && InHangulBlock(At(end), At(end + 1)))
        end += 2;
      Start(type, t_.data() + i, end - i, static_cast<int>(end - i));
      i = end;
    } else {
      Start(type, bytes, 2, 2);
      i += 2;
    }
    return false;
  }

  void AsciiRun(std::size_t& i) {
    bool letters = IsAsciiLetter(At(i));
    std::size_t end = i;
    while (end < t_.size() && (letters ? IsAsciiLetter(At(end)) : IsAsciiDigit(At(end)))) ++end;
    Flush();
    int type = letters ? kChunkLetters : kChunkDigits;
    // A very long run continues in further chunks of the same type.
    for (std::size_t p = i; p < end; p += kMaxAsciiRun) {
      std::size_t n = std::min(kMaxAsciiRun, end - p);
      Add(type, t_.data() + p, n, static_cast<int>(n));
    }
    lastType_ = type;
    i = end;
  }

  // Returns true when the walk ends.
  bool SingleByte(std::size_t& i) {
    unsigned char c = At(i);
    int type;
    // Blanks and line ends, the most of these bytes, are none of the marks.
    if (c == 0) {
      type = kChunkEnd;
    } else if (c == '\t' || c == ' ') {
      type = kChunkBlank;
    } else if (c == '\r' || c == '\n') {
      type = kChunkLineBreak;
    } else if (IsMarkByte(c) && IsMarkNextToKorean(i)) {
      type = kChunkMark;
    } else if (StartsWithMarker(t_, i)) {
      if (TChunk* blank = OpenOf(kChunkBlank)) {
        blank->text.append(t_.data() + i, 4);
        blank->sourceLength += 4;
      } else {
        Flush();
        Start(kChunkBlank, t_.data() + i, 4, 4);
      }
      lastType_ = kChunkBlank;
      i += 4;
      return false;
    } else {
      type = kChunkOtherByte;
    }
    lastType_ = type;
    const std::size_t pending = open_ ? chunks_.back().text.size() : 0;
    if (pending < kMaxSingleByteRun || type == kChunkEnd) {
      if (TChunk* run = OpenOf(type)) {
        run->text += static_cast<char>(c);
        ++run->sourceLength;
        ++i;
        return false;
      }
      Flush(/*loneCrToCrLf=*/true);
      if (type == kChunkEnd) return true;
    } else {
      Flush();
    }
    const char byte = static_cast<char>(c);
    Start(type, &byte, 1, 1);
    ++i;
    return false;
  }

  bool IsMarkNextToKorean(std::size_t i) {
    if (At(i + 1) >= 0x80) return true;
    if (At(i + 1) == ' ' && At(i + 2) >= 0x80) return true;
    if (i >= 3 && At(i - 1) == ' ' && At(i - 3) >= 0x80) return true;
    return lastType_ == kChunkHangul || OpenOf(kChunkHangul) != nullptr;
  }

  std::string_view t_;
  std::vector<TChunk> chunks_;
  bool open_ = false;  // the last chunk is still growing
  int lastType_ = -1;
};

}  // namespace

std::vector<TChunk> SplitChunks(std::string_view text, std::vector<TChunk> storage) {
  return Splitter(text, std::move(storage)).Run();
}

namespace {

bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }
bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// Whether the two bytes at `at` are a Hangul syllable.
bool HangulAt(std::string_view t, std::size_t at) {
  return at + 1 < t.size() && InHangulBlock(static_cast<unsigned char>(t[at]),
                                            static_cast<unsigned char>(t[at + 1]));
}

// Where the piece from `begin` ends inside its line, at most `most` bytes on: after the last
// blank run that separates words (the piece ending before it, and the next beginning after
// it, when Korean words stand on both sides), else at the last character boundary. `next`
// gets where the next piece begins.
std::size_t CutInsideLine(std::string_view t, std::size_t begin, std::size_t most,
                          std::size_t* next) {
  const std::size_t limit = begin + most;
  std::size_t blank = limit;
  while (blank > begin + 1 && !IsBlankByte(t[blank - 1])) --blank;
  if (blank > begin + 1) {
    std::size_t first = blank - 1;  // the blank run is [first, after)
    while (first > begin && IsBlankByte(t[first - 1])) --first;
    std::size_t after = blank;
    while (after < t.size() && IsBlankByte(t[after])) ++after;
    if (first > begin) {
      *next = after;
      const bool betweenWords = first >= begin + 2 && HangulAt(t, first - 2) && HangulAt(t, after);
      return betweenWords ? first : after;
    }
  }
  // No blank: the last character that fits (at least one), read as the splitter reads them.
  std::size_t at = begin;
  for (;;) {
    const auto lead = static_cast<unsigned char>(t[at]);
    const std::size_t size =
        lead >= 0x80 && at + 1 < t.size() && IsCharacter(lead, static_cast<unsigned char>(t[at + 1]))
            ? 2
            : 1;
    if (at + size > limit && at > begin) break;
    at += size;
  }
  *next = at;
  return at;
}

}  // namespace

namespace {
std::atomic<std::size_t> g_pieceBytes{kPieceBytes};
}  // namespace

std::size_t PieceBytes() { return g_pieceBytes.load(std::memory_order_relaxed); }

std::size_t ReplacePieceBytes(std::size_t bytes) {
  return g_pieceBytes.exchange(bytes != 0 ? bytes : kPieceBytes, std::memory_order_relaxed);
}

std::vector<TextPiece> CutIntoPieces(std::string_view text, std::size_t most) {
  if (most == 0) most = PieceBytes();
  const std::string_view t = text.substr(0, text.find('\0'));
  std::vector<TextPiece> pieces;
  std::size_t begin = 0;
  while (t.size() - begin > most) {
    // After the last line break that fits, with the line breaks that follow it.
    std::size_t end = begin + most;
    while (end > begin && !IsLineBreakByte(t[end - 1])) --end;
    if (end > begin) {
      while (end < t.size() && IsLineBreakByte(t[end])) ++end;
      pieces.push_back({begin, end, false});
      begin = end;
      continue;
    }
    std::size_t next = 0;
    end = CutInsideLine(t, begin, most, &next);
    pieces.push_back({begin, end, true});
    begin = next;
  }
  pieces.push_back({begin, t.size(), false});
  return pieces;
}

const char* ChunkTokenClass(int type) {
  switch (type) {
    case kChunkOtherByte: return "KAJ8";
    case kChunkDigits:
    case kChunkWideDigits: return "KACa";
    case kChunkLetters:
    case kChunkLettersAlt: return "KACb";
    case kChunkHanja: return "KACc";
    case kChunkHiragana: return "KACd";
    case kChunkKatakana: return "KACe";
    case kChunkUnit: return "KACf";
    case kChunkJamo: return "KACg";
    default: return "";
  }
}

}  // namespace k2j
