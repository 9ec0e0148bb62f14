// Typed pieces of a Korean input text and the splitter that makes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace k2j {

// Chunk types. The numbers are part of the driver's logic (and of what the rules see), so
// they are kept as they are.
enum ChunkType : int {
  kChunkOtherByte = 0,
  kChunkDigits = 1,
  kChunkLetters = 2,
  kChunkSentenceEnd = 3,  // accepted by the driver, never made by the splitter
  kChunkMark = 4,
  kChunkLineBreak = 6,
  kChunkBlank = 7,
  kChunkEnd = 9,
  kChunkHangul = 11,
  kChunkHanja = 12,
  kChunkHiragana = 13,
  kChunkKatakana = 14,
  kChunkWideDigits = 15,
  kChunkLettersAlt = 16,  // accepted by the driver, never made by the splitter
  kChunkWideMark = 17,
  kChunkClosing = 18,
  kChunkOpening = 19,
  kChunkUnit = 20,
  kChunkJamo = 21,
  kChunkOtherDouble = 22,
  kChunkLoneLead = 23,
  kChunkSkip = 77,  // accepted by the driver, never made by the splitter
};

struct TChunk {
  int type = kChunkEnd;
  std::string text;
  // Bytes of the original text this chunk stands for. It differs from the text's length where
  // the splitter rewrote it: a full-width mark held as one ASCII byte (2), the blank put in
  // when a long run is cut (0), a lone CR written as CR LF (1). A byte that begins no character
  // is a chunk of other double-byte type holding that byte alone.
  int sourceLength = 0;
};

// Longest double-byte run kept in one chunk before it is cut by a blank (31 bytes, so a
// Hangul run of 16 syllables).
inline constexpr std::size_t kMaxDoubleByteRun = 31;
// Longest single-byte run of one type before it is flushed.
inline constexpr std::size_t kMaxSingleByteRun = 1001;
// Longest ASCII letter or digit run in one chunk; longer runs continue in the next chunk.
inline constexpr std::size_t kMaxAsciiRun = 1023;

// Splits a KS X 1001 text (up to its first NUL) into typed chunks; the last chunk is always
// the end chunk (type 9, empty). The chunks are written into `storage` (emptied first), so
// that storage kept from an earlier text is used again.
std::vector<TChunk> SplitChunks(std::string_view text, std::vector<TChunk> storage = {});

// A text longer than kPieceBytes is split and walked a piece at a time, so that the chunks and
// the segments a translation holds at once stay within a few pieces' worth however long the
// text. A piece ends after a line break where its bytes allow one, which changes nothing of the
// translation (a line break ends a sentence, and nothing is read across one). A line longer
// than a piece is cut where a blank separates words (the blank left out where it stands between
// two Korean words, which drop it anyway), else at a character: each part is then translated
// as a sentence of its own.
inline constexpr std::size_t kPieceBytes = 16384;
struct TextPiece {
  std::size_t begin = 0;
  std::size_t end = 0;  // the bytes [begin, end) of the text
  bool cut = false;     // the piece ends inside a line
};
// The pieces of a KS X 1001 text (up to its first NUL), in order: one for a text of `most`
// bytes or fewer (PieceBytes() when 0). Bytes between two pieces are blanks that a cut left
// out.
std::vector<TextPiece> CutIntoPieces(std::string_view text, std::size_t most = 0);
// The size of the pieces a translation walks: kPieceBytes, unless a test has put another in its
// place (to have a text of a few lines walked in pieces). Returns the size it replaced; 0 puts
// kPieceBytes back.
std::size_t PieceBytes();
std::size_t ReplacePieceBytes(std::size_t bytes);

// The token-class code that the driver gives the word of a chunk segment of that type; empty
// for the types that have none.
const char* ChunkTokenClass(int type);

}  // namespace k2j
