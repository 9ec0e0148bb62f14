/*
 * Checks the Japanese segmenter, the list head finder, the token scanner and the Korean splitter
 * through tables of a text and its expected result. Small helpers turn UTF-8 literals into the
 * code page under test, run the code, and turn the pieces back into UTF-8, so the tables stay
 * readable. Offsets and lengths are in bytes of the converted text, which is why pieces are cut
 * out before they are converted back.
 */
#include "editor/document/sentence_segmenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/document/japanese_scanner.h"
#include "platform/codepage.h"

namespace tav::doc {
namespace {

// The body records (flags without 0x80) of a Shift_JIS text, back in UTF-8.
std::vector<std::string> Bodies(const std::string& utf8) {
  const std::string text = plat::Utf8ToSjis(utf8);
  CJapaneseSegmenter segmenter;
  segmenter.Run(text.data(), static_cast<int>(text.size()));
  std::vector<std::string> out;
  for (const SentenceRecord& r : segmenter.Records())
    if (!(r.flags & 0x80)) out.push_back(plat::SjisToUtf8(text.substr(r.start, r.length)));
  return out;
}

using V = std::vector<std::string>;

// Some cases work as pairs. The closing parenthesis stays with the sentence before it, but the
// closing corner bracket begins the next body. The English line is one body when a newline ends
// it; without the newline it is cut after each full stop, even the one in "Mr.".
TEST(JapaneseSegmenter, Sentences) {
  struct Case { const char* text; V bodies; } cases[] = {
      {"今日は晴れです。明日は雨でしょう。", {"今日は晴れです。", "明日は雨でしょう。"}},
      {"彼は「はい。」と言った。", {"彼は「はい。", "」と言った。"}},
      {"彼は（はい。）と言った。", {"彼は（はい。）", "と言った。"}},
      {"終わりのない文", {"終わりのない文"}},
      {"Mr. Smith went. He saw it.\n", {"Mr. Smith went. He saw it."}},
      {"Mr. Smith went. He saw it.", {"Mr.", "Smith went.", "He saw it."}},
      {"値は3.14です。", {"値は3.14です。"}},
      {"図はFig. 1とNo. 5で、12:30に$1,000でした。", {"図はFig. 1とNo. 5で、12:30に$1,000でした。"}},
      {"例えばe.g. thisのように書く。", {"例えばe.g. thisのように書く。"}},
      {"前の文\\|後の文", {"前の文", "後の文"}},
      {"一つ目\n\n二つ目", {"一つ目", "二つ目"}},
      {"1. 見出しの文です。", {"1. ", "見出しの文です。"}},
      {"サイトはhttp://www.example.com/a.htmlです。", {"サイトはhttp://www.example.com/a.htmlです。"}},
      {"ファイルはC:\\Program Filesにあります。", {"ファイルはC:\\Program Filesにあります。"}},
      {"保存先はd:/data/a.txtです。", {"保存先はd:/data/a.txtです。"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Bodies(c.text), c.bodies) << c.text;
}

TEST(JapaneseSegmenter, BlanksBetweenSentencesAreRecordsOfTheirOwn) {
  const std::string text = plat::Utf8ToSjis("文です。  次です。");
  CJapaneseSegmenter segmenter;
  segmenter.Run(text.data(), static_cast<int>(text.size()));
  // Body, blanks, body: the two spaces form the middle record.
  ASSERT_EQ(segmenter.Records().size(), 3u);
  EXPECT_EQ(segmenter.Records()[1].flags, 0x80);
  EXPECT_EQ(segmenter.Records()[1].length, 2);
}

TEST(JapaneseSegmenter, ConditionStackOverflowEndsTheScanWithoutEndingTheProgram) {
  const std::string text = plat::Utf8ToSjis("一つ目の文。二つ目の文。");
  std::vector<std::string> messages;
  // A stack depth of 1, against the default of 100, makes the scan give up before any record
  // exists. Run still returns normally, with one message sent and Aborted() set.
  CJapaneseSegmenter segmenter(false, [&](const std::string& m) { messages.push_back(m); }, 1);
  segmenter.Run(text.data(), static_cast<int>(text.size()));
  EXPECT_TRUE(segmenter.Aborted());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(segmenter.Records().empty());
}

TEST(JapaneseSegmenter, JisInputEndsTheScan) {
  // ESC $ B is the sequence that switches ISO-2022-JP text to double-byte characters; Shift_JIS
  // text has no use for it.
  const std::string text = "abc\x1B$B";
  std::vector<std::string> messages;
  CJapaneseSegmenter segmenter(false, [&](const std::string& m) { messages.push_back(m); });
  segmenter.Run(text.data(), static_cast<int>(text.size()));
  ASSERT_EQ(messages.size(), 1u);
  // The message is delivered in Shift_JIS, so it is converted before the comparison.
  EXPECT_EQ(plat::SjisToUtf8(messages[0]), "入力ファイルはJISコードでエンコードされています。");
}

TEST(ListHead, Heads) {
  // Lengths count Shift_JIS bytes: the full-width "（１）" is three characters of two bytes, hence 6.
  // "1. " includes its space, while "a)" does not. A length of 0 means no list head.
  struct Case { const char* text; int length; } cases[] = {
      {"1. text", 3}, {"1.2 text", 4}, {"A. x", 3}, {"#1: x", 3}, {"(1) x", 3}, {"a) x", 2},
      {"- x", 1}, {"---- x", 0}, {"・項目", 2}, {"①項目", 2}, {"（１）項目", 6}, {"１．項目", 4},
      {"１．１項目", 0}, {"&amp; x", 0}, {"text", 0},
  };
  for (const Case& c : cases) {
    const std::string t = plat::Utf8ToSjis(c.text);
    EXPECT_EQ(FindListHead(t.data(), static_cast<int>(t.size())), c.length) << c.text;
  }
}

// The tokens of a text as "text:code" (the code in hexadecimal), back in UTF-8.
std::vector<std::string> Tokens(const std::string& utf8) {
  const std::string text = plat::Utf8ToSjis(utf8);
  JapaneseScanner scanner;
  scanner.Start(text.data(), static_cast<int>(text.size()), false);
  std::vector<std::string> out;
  // Code 0 ends the scan. Empty tokens are kept here, unlike in the segmenter, and show as a bare
  // code such as ":800".
  while (const int code = scanner.Next()) {
    char hex[16];
    std::snprintf(hex, sizeof hex, ":%X", code);
    out.push_back(plat::SjisToUtf8(text.substr(scanner.TokenStart(), scanner.TokenLength())) + hex);
  }
  return out;
}

// Quotes, brackets and escaped brackets take the longest match in their run or line, however
// many of them the run holds.
TEST(JapaneseScanner, QuotedAndBracketedRuns) {
  // A quoted run reaches to the last quote, which is then a token of its own: "a"b"c" gives "a"b"c
  // without its final quote, then that quote. Escaped brackets likewise extend to the last closing
  // one, and an opening one with no partner stands alone as code 8.
  struct Case { const char* text; V tokens; } cases[] = {
      {"日本語の\"a\"b\"c\"です",
       {"日本語の:80", "\"a\"b\"c:10", "\":8", "です:80", ":800"}},
      {"値は(x)(y)zです",
       {"値は:80", "(x)(y:10", "):800", "z:10", "です:80", ":800"}},
      {"値は'p'q'です",
       {"値は:80", "'p'q:10", "':8", "です:80", ":800"}},
      {"\\[1\\]\\[2\\]と\\{3\\}です",
       {"\\[1\\]\\[2\\]:8", "と:80", "\\{3\\}:8", "です:80", ":800"}},
      {"前の\\[1\\]後\\]と\\[2です",
       {"前の:80", "\\[1\\]後\\]:8", "と:80", "\\[:8", "2:10", "です:80", ":800"}},
      {"say \"a\" and (b) then 'c'.",
       {"say:10", " :4", "\"a:10", "\" :8", "and:10", " :4", "(b:10", "):8800", " :4", "then:10", " :4", "'c:10", "':8", ".:8800"}},
      {"say \"a\" and (b).\nです",
       {":801", "say \"a\" and (b).:8", "\n:8802", "です:80", ":800"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

std::vector<std::string> KoreanPieces(const std::string& utf8) {
  const std::string text = plat::Utf8ToKs(utf8);
  std::vector<std::string> out;
  SplitKoreanText(text.data(), static_cast<int>(text.size()), [&](int s, int n, bool, bool) {
    std::string piece = plat::KsToUtf8(text.substr(s, n));
    const auto b = piece.find_first_not_of(" \r\n\t");
    // Refusing blank pieces makes the splitter take its path for pieces that were not added.
    if (b == std::string::npos) return false;
    out.push_back(piece.substr(b, piece.find_last_not_of(" \r\n\t") - b + 1));
    return true;
  });
  return out;
}

TEST(KoreanSplitting, Pieces) {
  // The URL, drive and decimal cases must stay whole. In the case with two newlines, the second
  // one heads the last piece and is trimmed off by the helper.
  struct Case { const char* text; V pieces; } cases[] = {
      {"값은 3.14입니다. 다음 문장", {"값은 3.14입니다.", "다음 문장"}},
      {"주소는 http://a.kr 입니다", {"주소는 http://a.kr 입니다"}},
      {"한국\n\n국어", {"한국", "국어"}},
      {"정말? 그래!", {"정말?", "그래!"}},
      {"점... 끝", {"점...", "끝"}},
      {"파일은 C:\\Program Files 폴더에 있습니다", {"파일은 C:\\Program Files 폴더에 있습니다"}},
      {"경로는 d:/data/a.txt 입니다", {"경로는 d:/data/a.txt 입니다"}},
      {"참고: 다음 문장", {"참고:", "다음 문장"}},
      {"AB:/x", {"AB:", "/x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KoreanPieces(c.text), c.pieces) << c.text;
}

}  // namespace
}  // namespace tav::doc
