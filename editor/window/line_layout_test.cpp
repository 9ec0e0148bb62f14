// Wrapping of one text into a column, on 8-pixel cells.
#include "editor/window/line_layout.h"

#include <gtest/gtest.h>

#include "editor/document/text_attributes.h"
#include "editor/window/edit_painter.h"
#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// Wraps texts through a real CEditPainter over a CellMeasurer, so the expected line ends can be
// worked out by counting cells. Wrap gives the text plain attributes, calls WrapText and gathers
// entries 1 to LineCount; entry 0 is left out because it is no line's end. The members stand in
// the order they depend on each other: the painter takes the three before it, and the layout takes
// the painter.
class LineLayoutTest : public ::testing::Test {
 protected:
  std::vector<int> Wrap(const std::string& text, int width, int* result = nullptr, int kind = 0) {
    auto words = doc::PlainAttributes(text);
    const int r = layout.WrapText(width, text.c_str(), words.data(), kind);
    if (result) *result = r;
    std::vector<int> ends;
    for (int k = 1; k <= layout.LineCount(); ++k) ends.push_back(layout.GetLineEnd(k));
    return ends;
  }
  CellMeasurer measurer;
  RecordingEditorHost host;
  CEditColors colours;
  CEditPainter painter{measurer, host, colours};
  CLineLayout layout{painter};
};

// Ends are offsets from the start of the text, not line lengths. In the first case 48 pixels hold
// six of the seven characters, the last break that fits is after the space at byte 4, and the rest
// ends at 7.
TEST_F(LineLayoutTest, BreaksAtTheLastOpportunityThatFits) {
  const std::string ja = plat::Utf8ToSjis("あいう");
  struct Case {
    const char* what;
    std::string text;
    int width;
    std::vector<int> ends;
  } cases[] = {
      {"after the space, in six cells", "abc def", 48, {4, 7}},
      {"a character ending exactly at the width stays", "abcdef", 48, {6}},
      {"one pixel less moves it", "abcdef", 47, {5, 6}},
      {"no opportunity: before the overflowing character", "abcdefgh", 24, {3, 6, 8}},
      {"between any two double-byte characters", ja, 32, {4, 6}},
      {"where single-byte turns double-byte", "ab" + plat::Utf8ToSjis("あ"), 24, {2, 4}},
      {"after punctuation", "ab,cd", 32, {3, 5}},
      {"an empty text is one empty line", "", 48, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.ends) << c.what;
}

// The line-start and line-end rules: closing marks and small kana move to the next line with
// the character before them, an opening bracket moves with the character after it, and the
// blank at a break stays at the end of the line instead of beginning the next.
TEST_F(LineLayoutTest, LinesNeitherBeginWithClosingMarksNorEndWithOpeningOnes) {
  auto ja = [](const char* s) { return plat::Utf8ToSjis(s); };
  auto ko = [](const char* s) { return plat::Utf8ToKs(s); };
  struct Case {
    const char* what;
    std::string text;
    int width;
    int kind;
    std::vector<int> ends;
  } cases[] = {
      {"a full stop", ja("あいう。え"), 48, 0, {4, 10}},
      {"a comma after a closing bracket", ja("あいう」、え"), 48, 0, {4, 10, 12}},
      {"a small kana", ja("あいうっえ"), 48, 0, {4, 10}},
      {"an opening bracket", ja("あい「う」"), 48, 0, {4, 10}},
      {"an ASCII full stop", ja("あいう") + ". b", 48, 0, {4, 9}},
      {"a Korean full stop", ko("가나다."), 48, 1, {4, 7}},
      {"a Korean blank", ko("가나 다라"), 32, 1, {5, 9}},
      {"blanks after a word", "abc   def", 32, {0}, {6, 9}},
      {"a line of nothing but closing marks breaks where it must", ja("。。。。"), 32, 0, {4, 8}},
  };
  // For "abc   def" in 32 pixels the column holds four cells, yet the first line ends at 6: the
  // blanks that do not fit stay with it, and the next line begins at "def".
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width, nullptr, c.kind), c.ends) << c.what;
}

TEST_F(LineLayoutTest, MissingTextAndTooNarrowColumnShowNothing) {
  EXPECT_EQ(layout.WrapText(48, nullptr, nullptr, 0), 1);
  EXPECT_EQ(layout.LineCount(), 0);
  int result = 0;
  // One 8-pixel cell does not fit into 7 pixels, so no line is made although the call returns 1.
  EXPECT_TRUE(Wrap("abc", 7, &result).empty());
  EXPECT_EQ(result, 1);
  EXPECT_EQ(layout.GetLineEnd(3), 0);
}

TEST_F(LineLayoutTest, UndisplayedBytesTakeNoWidthButCountInOffsets) {
  const std::string text = "ab<x>cd";
  auto words = doc::PlainAttributes(text);
  // Bytes 2 to 4 are "<x>". The four characters left fill 32 pixels exactly, so one line holds
  // everything and ends at 7, hidden bytes included.
  for (int i = 2; i <= 4; ++i) words[i] &= ~doc::kAttrDisplayed;
  layout.WrapText(32, text.c_str(), words.data(), 0);
  ASSERT_EQ(layout.LineCount(), 1);
  EXPECT_EQ(layout.GetLineEnd(1), 7);
}

TEST_F(LineLayoutTest, WrapsKoreanInTheKoreanFont) {
  const std::string ko = plat::Utf8ToKs("한국어 문장");
  // Three syllables of two bytes and the blank fill seven cells, 56 pixels, so the first line ends
  // at 7; the other two syllables end at 11.
  EXPECT_EQ(Wrap(ko, 56, nullptr, 1), (std::vector<int>{7, 11}));
}

}  // namespace
}  // namespace tav::win
