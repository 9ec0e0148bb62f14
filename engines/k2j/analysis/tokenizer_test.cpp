// Tests of the chunk splitter: the kinds and lengths of the chunks a Korean text is cut into.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engines/k2j/analysis/particle_pairs.h"
#include "engines/k2j/analysis/tokenizer.h"
#include "platform/codepage.h"
#include "platform/test_texts.h"

namespace k2j {
namespace {

struct Expected {
  int type;
  std::string text;
  int sourceLength;
};

using plat::test::Ks;

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

void ExpectChunks(const std::string& input, const std::vector<Expected>& want) {
  std::vector<TChunk> got = SplitChunks(input);
  ASSERT_EQ(got.size(), want.size() + 1) << "input bytes: " << input.size();
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << "chunk " << i;
    EXPECT_EQ(got[i].text, want[i].text) << "chunk " << i;
    EXPECT_EQ(got[i].sourceLength, want[i].sourceLength) << "chunk " << i;
  }
  EXPECT_EQ(got.back().type, kChunkEnd);
  EXPECT_EQ(got.back().text, "");
}

TEST(ChunkSplitter, EmptyTextIsOneEndChunk) { ExpectChunks("", {}); }

TEST(ChunkSplitter, Table) {
  const std::string seoul = Ks("서울");
  struct Case {
    const char* name;
    std::string input;
    std::vector<Expected> want;
  } cases[] = {
      {"digits then letters", "12abc", {{1, "12", 2}, {2, "abc", 3}}},
      {"Korean then period", seoul + ".", {{11, seoul, 4}, {4, ".", 1}}},
      {"period between digits", "3.5", {{1, "3", 1}, {0, ".", 1}, {1, "5", 1}}},
      {"lone CR before blank", "\r ", {{6, "\r\n", 1}, {7, " ", 1}}},
      {"lone CR at end", "\r", {{6, "\r\n", 1}}},
      {"lone CR before letter", "\rA", {{6, "\r", 1}, {2, "A", 1}}},
      {"CR LF", "\r\n", {{6, "\r\n", 2}}},
      {"full-width question mark", Ks("？"), {{17, "?", 2}}},
      {"jamo FD becomes middle dot", "\xA4\xFD", {{22, "\xA1\xA4", 2}}},
      {"jamo FD twice in one chunk", "\xA4\xFD\xA4\xFD", {{22, "\xA1\xA4\xA1\xA4", 4}}},
      {"jamo FD before Korean", "\xA4\xFD" + seoul, {{22, "\xA1\xA4", 2}, {11, seoul, 4}}},
      {"text ends at its first NUL", std::string("ab\0cd", 5), {{2, "ab", 2}}},
      {"lone lead byte at end", seoul + "\xB0", {{11, seoul, 4}}},
      {"marker joins blanks", seoul + " &#cs" + seoul,
       {{11, seoul, 4}, {7, " &#cs", 5}, {11, seoul, 4}}},
      {"hanja and kana", Ks("漢字ひら"), {{12, Ks("漢字"), 4}, {13, Ks("ひら"), 4}}},
      {"jamo", Ks("ㄱㄴ"), {{21, Ks("ㄱㄴ"), 4}}},
      {"opening bracket", Ks("「"), {{19, Ks("「"), 2}}},
      {"closing bracket", Ks("」"), {{18, Ks("」"), 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectChunks(c.input, c.want);
  }
}

// After a Korean word, each printable ASCII byte that is no letter or digit is a mark chunk when
// it is one of the marks that may end or close a Korean phrase, and a chunk of other bytes
// otherwise.
TEST(ChunkSplitter, OnlyTheMarkBytesBesideKoreanAreMarks) {
  const std::string seoul = Ks("서울");
  const std::string marks = "!,.?\"']})>%";
  for (int c = 0x21; c < 0x7F; ++c) {
    if (std::isalnum(c)) continue;
    const std::string byte(1, static_cast<char>(c));
    SCOPED_TRACE(byte);
    const bool mark = marks.find(byte) != std::string::npos;
    ExpectChunks(seoul + byte,
                 {{kChunkHangul, seoul, 4}, {mark ? kChunkMark : kChunkOtherByte, byte, 1}});
  }
}

// A byte that begins no character of code page 949 (no lead byte at all, an empty or private
// row, an unassigned code, a lead before a line end) stands alone for its one byte: the
// character after it is read whole.
// Storage kept from a longer text: its old chunks are gone, its room is used again.
TEST(ChunkSplitter, StorageOfAnEarlierTextIsEmptiedAndUsedAgain) {
  std::vector<TChunk> kept = SplitChunks(Repeat("abc 123 ", 200));
  kept.pop_back();  // an earlier text need not end as the splitter leaves it
  const std::size_t room = kept.capacity();
  const TChunk* const at = kept.data();
  std::vector<TChunk> got = SplitChunks(Ks("서울 x"), std::move(kept));
  std::vector<TChunk> fresh = SplitChunks(Ks("서울 x"));
  ASSERT_EQ(got.size(), fresh.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, fresh[i].type) << "chunk " << i;
    EXPECT_EQ(got[i].text, fresh[i].text) << "chunk " << i;
    EXPECT_EQ(got[i].sourceLength, fresh[i].sourceLength) << "chunk " << i;
  }
  EXPECT_EQ(got.data(), at);
  EXPECT_EQ(got.capacity(), room);
}

TEST(ChunkSplitter, AStrayByteTakesNothingAfterIt) {
  const std::string seoul = Ks("서울");
  for (const char* stray : {"\x80", "\xA5", "\xAD", "\xAF", "\xC9", "\xFE", "\xFF"}) {
    SCOPED_TRACE(static_cast<unsigned>(static_cast<unsigned char>(stray[0])));
    const std::string mark = stray;
    ExpectChunks(seoul + stray + seoul, {{kChunkHangul, seoul, 4},
                                         {kChunkOtherDouble, mark, 1},
                                         {kChunkHangul, seoul, 4}});
  }
  // Before a Latin letter, only where no extension syllable begins.
  for (const char* stray : {"\x80", "\xC9", "\xFE", "\xFF"})
    ExpectChunks(std::string(stray) + "ab", {{kChunkOtherDouble, stray, 1}, {kChunkLetters, "ab", 2}});
  ExpectChunks(seoul + "\xB0\n", {{kChunkHangul, seoul, 4},
                                   {kChunkOtherDouble, "\xB0", 1},
                                   {kChunkLineBreak, "\n", 1}});
  // Code page 949's extension syllables and the rewritten jamo stay characters.
  const std::string ttom = Ks("똠");
  ASSERT_EQ(ttom.size(), 2u);
  ASSERT_LT(static_cast<unsigned char>(ttom[1]), 0xA1);
  EXPECT_EQ(SplitChunks(ttom)[0].sourceLength, 2);
}

// The splitter takes every pair of the Hangul block (rows B0-C8, columns A1-FE) as a syllable
// without asking the code page; this holds only while the code page assigns all of them.
TEST(ChunkSplitter, EveryPairOfTheHangulBlockIsASyllableOfTheCodePage) {
  int asked = 0;
  for (unsigned lead = 0xB0; lead <= 0xC8; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      SCOPED_TRACE(testing::Message() << std::hex << lead << ' ' << trail);
      std::size_t unmapped = 0;
      const std::u16string wide = plat::ToUtf16(pair, plat::kCpKorean, &unmapped);
      EXPECT_EQ(unmapped, 0u);
      ASSERT_EQ(wide.size(), 1u);
      EXPECT_TRUE(wide[0] >= 0xAC00 && wide[0] <= 0xD7A3);
      // Between two other syllables it joins their word.
      ExpectChunks(Ks("가") + pair + Ks("힝"), {{kChunkHangul, Ks("가") + pair + Ks("힝"), 6}});
      ++asked;
    }
  }
  EXPECT_EQ(asked, 2350);
}

TEST(ChunkSplitter, LongHangulRunIsCutByABlankThatStandsForNoSource) {
  const std::string ga = Ks("가");
  ExpectChunks(Repeat(ga, 20),
               {{11, Repeat(ga, 16), 32}, {7, " ", 0}, {11, Repeat(ga, 4), 8}});
}

TEST(ChunkSplitter, SourceLengthsAddUpToTheInput) {
  const std::string text = Repeat(Ks("가나다라마바사아자차카타파하"), 10) + Ks("？！") +
                           " 12 " + std::string(3000, 'x') + "\r" + Repeat(Ks("ㄱ"), 40);
  int total = 0;
  for (const TChunk& c : SplitChunks(text)) total += c.sourceLength;
  EXPECT_EQ(total, static_cast<int>(text.size()));
}

TEST(ChunkSplitter, LongAsciiRunsContinueInFurtherChunks) {
  std::vector<TChunk> got = SplitChunks(std::string(2500, '7'));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].text.size(), kMaxAsciiRun);
  EXPECT_EQ(got[1].text.size(), kMaxAsciiRun);
  EXPECT_EQ(got[2].text.size(), 2500 - 2 * kMaxAsciiRun);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i].type, kChunkDigits);
}

TEST(ChunkSplitter, LongSingleByteRunsAreFlushed) {
  std::vector<TChunk> got = SplitChunks(std::string(2500, '-'));
  ASSERT_GE(got.size(), 3u);
  for (std::size_t i = 0; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i].type, kChunkOtherByte);
    EXPECT_LE(got[i].text.size(), kMaxSingleByteRun);
  }
}

TEST(ChunkSplitter, TextEndsAtItsFirstNul) {
  std::string text = Ks("가");
  text += '\0';
  text += Ks("나");
  ExpectChunks(text, {{11, Ks("가"), 2}});
}

TEST(ChunkSplitter, TokenClasses) {
  EXPECT_STREQ(ChunkTokenClass(kChunkOtherByte), "KAJ8");
  EXPECT_STREQ(ChunkTokenClass(kChunkDigits), "KACa");
  EXPECT_STREQ(ChunkTokenClass(kChunkWideDigits), "KACa");
  EXPECT_STREQ(ChunkTokenClass(kChunkLetters), "KACb");
  EXPECT_STREQ(ChunkTokenClass(kChunkJamo), "KACg");
  EXPECT_STREQ(ChunkTokenClass(kChunkHangul), "");
}

// Particle pairs folded into the one particle that fits: the chunks' texts joined by "|",
// and every source byte still counted once.
TEST(ParticlePairs, FoldIntoTheParticleThatFits) {
  struct Case {
    const char* input;
    const char* folded;
  } const cases[] = {
      {"파일을(를) 열", "파일을| |열"},
      {"사용자이(가) 없다", "사용자가| |없다"},
      {"사용자를(을)", "사용자를"},
      {"이름은(는) 필수", "이름은| |필수"},
      {"책과(와)", "책과"},
      {"폴더(으)로 이동", "폴더로| |이동"},
      {"파일(으)로", "파일로"},
      {"책(으)로", "책으로"},
      {"사과(이)나", "사과나"},
      {"%s을(를) 열", "%|s|을| |열"},
      {"%s(으)로", "%|s|로"},
      {"{0}(이)라는", "{|0|}|라는"},
      {"파일을(를).", "파일을|."},
      // Not pairs: left as written.
      {"사과(배)", "사과|(|배|)"},
      {"(를)", "(|를|)"},
  };
  for (const Case& c : cases) {
    const std::string input = Ks(c.input);
    std::vector<TChunk> chunks = SplitChunks(input);
    FoldParticlePairs(chunks);
    std::string joined;
    int source = 0;
    for (const TChunk& ch : chunks) {
      if (ch.type == kChunkEnd) continue;
      joined += (joined.empty() ? "" : "|") + plat::KsToUtf8(ch.text);
      source += ch.sourceLength;
    }
    EXPECT_EQ(joined, c.folded) << c.input;
    EXPECT_EQ(source, static_cast<int>(input.size())) << c.input;
  }
}

// A long text is walked in pieces: after a line break (with the line breaks that follow it)
// where one fits; else a long line is cut at its last blank, which is left out between two
// Korean words; else at the last whole character. A short text is one piece.
TEST(TextPieces, Table) {
  const std::string ga = Ks("가"), hanja = Ks("韓");
  struct Case {
    const char* name;
    std::string text;
    std::size_t most;
    std::vector<TextPiece> want;
  } cases[] = {
      {"short", "abc\r\ndef", 16, {{0, 8, false}}},
      {"exactly a piece", std::string(16, 'a'), 16, {{0, 16, false}}},
      {"up to the NUL", std::string("abc\0", 4) + std::string(40, 'x'), 16, {{0, 3, false}}},
      {"after the last line break", "aaaa\nbbbb\ncccc\ndddd", 12, {{0, 10, false}, {10, 19, false}}},
      {"line breaks stay together", "aaaaaaaa\r\n\r\nbbbbbbbb", 9, {{0, 12, false}, {12, 20, false}}},
      {"a blank between Korean words is left out",
       ga + ga + " " + ga + ga + "  " + ga + ga, 12, {{0, 9, true}, {11, 15, false}}},
      {"a blank beside other letters stays", "abcd efgh ijkl", 12, {{0, 10, true}, {10, 14, false}}},
      {"without a blank, at a whole character", "x" + ga + ga + ga + hanja + ga, 6,
       {{0, 5, true}, {5, 11, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TextPiece> got = CutIntoPieces(c.text, c.most);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].begin, c.want[i].begin) << "piece " << i;
      EXPECT_EQ(got[i].end, c.want[i].end) << "piece " << i;
      EXPECT_EQ(got[i].cut, c.want[i].cut) << "piece " << i;
    }
  }
}

// The pieces of a text without a line break or a blank are whole characters however many
// cuts: split one at a time they make the chunks of the text.
TEST(TextPieces, CutsNeverSplitACharacter) {
  const std::string text = Repeat(Ks("한국어") + "a" + Ks("韓"), 3000);
  std::size_t covered = 0;
  for (const TextPiece& p : CutIntoPieces(text, 1000)) {
    EXPECT_EQ(p.begin, covered);
    EXPECT_LE(p.end - p.begin, 1000u);
    covered = p.end;
    for (const TChunk& c : SplitChunks(std::string_view(text).substr(p.begin, p.end - p.begin)))
      EXPECT_NE(c.type, kChunkOtherDouble) << p.begin;
  }
  EXPECT_EQ(covered, text.size());
}

}  // namespace
}  // namespace k2j
