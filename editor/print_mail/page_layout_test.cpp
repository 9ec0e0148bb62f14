/*
 * Checks how sentences become printed pages: where a line breaks, how rows are shared out over
 * pages, and which texts and rules a page draws. The tests fill an in-memory source, call Prepare
 * with a drawing area and settings, and then read the outcome through FitLine, Pages and
 * RenderPage. Prepare has to come first, because the later calls work on the page it set up.
 * Expected numbers follow from the fixed-cell measurer: 10 units a byte, 20 a text row, 10 a
 * header line.
 */
#include "editor/print_mail/page_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "editor/print_mail/print_mail_test_support.h"
#include "platform/codepage.h"

namespace tav::print {
namespace {

// Japanese and Korean texts are written here in UTF-8 and held as the document holds them.
std::string Ja(std::string_view utf8) { return plat::Utf8ToSjis(utf8); }
std::string Ko(std::string_view utf8) { return plat::Utf8ToKs(utf8); }

// Keeps sentences in memory. A sentence that was not added reads as empty text, so a test adds
// just the ones it needs.
class FakeSource : public PrintTextSource {
 public:
  void Add(int sentence, std::string k0, std::string k1, std::string k12) {
    texts_[sentence] = {std::move(k0), std::move(k1), std::move(k12)};
  }
  // The three texts lie in the order 0, 1, 12 and SlotOfKind turns a kind into that position, so
  // Add has to fill the array in the same order.
  std::string SentenceText(int sentence, int kind) override {
    auto it = texts_.find(sentence);
    return it == texts_.end() ? std::string() : it->second[static_cast<std::size_t>(SlotOfKind(kind))];
  }

 private:
  std::map<int, std::array<std::string, 3>> texts_;
};

// The pages as "sentence:bytes0/bytes1/bytes12" per line, pages separated by " | ".
std::string Dump(const PageLayout& layout) {
  // In the expected strings a row that starts a sentence or paragraph carries its number, -1 marks
  // a row that continues one or is blank, and 0 fills the page after the end. "1:5/4/0 -1:3/0/0"
  // is sentence 1 with 5 + 3 source bytes beside 4 Korean bytes.
  std::ostringstream out;
  for (int p = 0; p < layout.PageCount(); ++p) {
    if (p > 0) out << " | ";
    const PrintPage& page = layout.Pages()[static_cast<std::size_t>(p)];
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
      const PrintLine& l = page.lines[i];
      out << (i ? " " : "") << l.sentence << ':' << l.bytes[0] << '/' << l.bytes[1] << '/'
          << l.bytes[2];
    }
  }
  return out.str();
}

// The text items of the body (below the header rule), as "x,y,font:text".
std::vector<std::string> BodyTexts(const std::vector<DrawItem>& items, int headerBottom) {
  // Callers pass the top of the text area. The first row is drawn 5 units above it (15 for a top
  // of 20, 35 for 40), so the limit is set 10 lower to keep that row.
  std::vector<std::string> out;
  for (const DrawItem& item : items)
    if (item.type == DrawItem::kText && item.font != DrawItem::kHeaderFont && item.y > headerBottom - 10)
      out.push_back(std::to_string(item.x) + "," + std::to_string(item.y) + "," +
                    std::to_string(item.font) + ":" + item.text);
  return out;
}

// A document and its layout on a page of the fixed-cell measurer.
class PrintLayoutTest : public ::testing::Test {
 protected:
  // Returns what Prepare returns, 0 on success. Sentences have to be added before this call, and
  // both ends of the range are printed.
  int Lay(int content, int first, int last, const Rect& drawing, const Rect& margins = {}) {
    PrintSettings settings;
    settings.content = content;
    settings.first = first;
    settings.last = last;
    settings.margins = margins;
    return layout.Prepare(drawing, settings, "T");
  }
  FakeSource source;
  CellMeasurer measurer;
  // The layout is bound to the measurer and the source, so it is declared after them: members are
  // built in this order and destroyed in reverse.
  PageLayout layout{measurer, source};
};

struct FitCase {
  const char* what;
  // Kinds 0 and 12 are given Shift_JIS text and kind 1 KS text; the kind decides how bytes pair
  // into characters.
  int kind;
  std::string text;
  int width;
  bool preview;
  // Counted in bytes, not characters, and including a line break or blank that ends the line.
  int expected;
};

// With 75 units seven bytes fit, so "abc defgh" would break inside the second word and goes back
// to 4 bytes, "abc ". For the line-start rule, 65 units hold three Japanese characters, but the
// full stop would then open the next line, so the third character moves down with it and 4 bytes
// remain.
TEST(PrintFitLine, BreaksOnCharactersAndWrapsWords) {
  const FitCase cases[] = {
      {"a word that fits the next line moves there", 0, "abc defgh", 75, false, 4},
      {"a word wider than a line splits at the edge", 0, "abcdefghij", 75, false, 7},
      {"a line break ends the line and keeps its last word", 0, "abc\ndefgh", 200, false, 4},
      {"a line break right at the edge keeps the word", 0, "abcde\r\nfg", 55, false, 7},
      {"CR LF counts both bytes", 0, "ab\r\ncd", 200, false, 4},
      {"a lone line break", 12, "\r\n", 200, false, 2},
      {"Japanese breaks between characters", 0, Ja("あいう"), 45, false, 4},
      {"a trail byte in the ASCII range is not a letter", 12, Ja("アアア"), 45, false, 4},
      {"half-width katakana are single bytes", 12, "\xB1\xB2\xB3", 25, false, 2},
      {"Korean breaks between characters", 1, Ko("가나다"), 45, false, 4},
      {"an extended Korean character with an ASCII trail byte", 1, "\x81\x41\x81\x41", 25, false, 2},
      {"preview keeps half a Korean character from the edge", 1, Ko("가나다"), 50, true, 2},
      {"print lets a Korean character reach close to the edge", 1, Ko("가나다"), 50, false, 4},
      {"preview does not narrow a Japanese text", 12, Ja("あいう"), 50, true, 4},
      {"a character wider than the column still takes a line", 0, Ja("あい"), 15, false, 2},
      {"a letter wider than the column still takes a line", 0, "ab", 5, false, 1},
      {"mixed text: the word before a Japanese character stays", 0, "ab" + Ja("あい"), 45, false, 4},
      {"an empty text", 0, "", 100, false, 0},
      // The line-start and line-end rules.
      {"a full stop does not begin the next line", 0, Ja("あいう。"), 65, false, 4},
      {"nor a small kana", 12, Ja("あいうっ"), 65, false, 4},
      {"an opening bracket does not end a line", 0, Ja("あい「う"), 65, false, 4},
      {"a Korean full stop", 1, Ko("가나다."), 65, false, 4},
      {"the blank at the break ends the line", 1, Ko("가나 다"), 45, false, 5},
  };
  FakeSource source;
  CellMeasurer measurer;
  for (const FitCase& c : cases) {
    PageLayout layout(measurer, source);
    PrintSettings settings;
    // FitLine has no preview argument; the setting reaches it through Prepare, which is why each
    // case prepares a layout of its own.
    settings.preview = c.preview;
    settings.last = 0;
    ASSERT_EQ(layout.Prepare({0, 0, 400, 400}, settings, ""), 0);
    EXPECT_EQ(layout.FitLine(c.kind, c.text, c.width), c.expected) << c.what;
  }
}

// Characters measured alone can add up to less than the line drawn at once (kerning, shaping):
// the line as drawn fits the column all the same.
TEST(PrintFitLine, TheLineAsDrawnFitsTheColumn) {
  // Up to two bytes measure 10 units each, longer strings 12 each, so the sum of single widths is
  // less than the width of the whole line.
  class WiderTogether : public CellMeasurer {
   public:
    int TextWidth(std::string_view bytes, int) override {
      return static_cast<int>(bytes.size()) * (bytes.size() > 2 ? 12 : 10);
    }
  };
  FakeSource source;
  WiderTogether measurer;
  PageLayout layout(measurer, source);
  PrintSettings settings;
  settings.last = 0;
  ASSERT_EQ(layout.Prepare({0, 0, 400, 400}, settings, ""), 0);
  // Measured one by one, seven letters take 70 units and seem to fit in 75, but drawn together
  // they take 84. Six take 72, so the line has to give one letter back.
  EXPECT_EQ(layout.FitLine(0, "abcdefghij", 75), 6);
  EXPECT_EQ(layout.FitLine(0, "ab", 5), 1) << "a line keeps one character";
}

// The width is a number of 10-unit cells plus 5: last number 1500 takes four digits and one more,
// 5 * 10 + 5 = 55, and 150 takes 4 * 10 + 5 = 45. The short ranges ending at 9 and 99 get five
// cells. Contents with a single text have no number column and give 0.
TEST(PrintLayout, NumberColumnHoldsTheLastNumberPlusOneDigitAtLeastFive) {
  const struct {
    int content, last, width;
  } cases[] = {
      {kPrintSourceKorean, 9, 55},  {kPrintSourceKorean, 99, 55}, {kPrintKoreanJapanese, 150, 45},
      {kPrintAll, 1500, 55},        {kPrintSource, 1500, 0},      {kPrintTranslation, 9, 0},
  };
  FakeSource source;
  CellMeasurer measurer;
  for (const auto& c : cases) {
    PageLayout layout(measurer, source);
    PrintSettings settings;
    settings.content = c.content;
    settings.last = c.last;
    ASSERT_EQ(layout.Prepare({0, 0, 600, 400}, settings, ""), 0);
    EXPECT_EQ(layout.NumberWidth(), c.width) << c.content << " " << c.last;
    // The text area starts after the number column and half a header height.
    EXPECT_EQ(layout.TextArea().left, c.width + 5);
  }
}

// Without a number column the text area loses 5 units on the left, 10 on the right and 20 each at
// top and bottom. A drawing 55 wide leaves exactly 40 and passes, 54 leaves 39 and fails; 80 high
// leaves 40, two rows of 20.
TEST(PrintLayout, NoRoomForTextIsAPrinterSetupError) {
  const struct {
    Rect drawing, margins;
    int expected;
  } cases[] = {
      {{0, 0, 200, 200}, {0, 0, 0, 0}, 0},
      {{0, 0, 200, 200}, {80, 0, 80, 0}, kMsgPrinterSetup},   // narrower than 40
      {{0, 0, 200, 200}, {0, 60, 0, 70}, kMsgPrinterSetup},   // lower than 40
      {{0, 0, 200, 79}, {0, 0, 0, 0}, kMsgPrinterSetup},      // 39 high
      {{0, 0, 200, 80}, {0, 0, 0, 0}, 0},                     // 40 high: two lines
      {{0, 0, 54, 200}, {0, 0, 0, 0}, kMsgPrinterSetup},      // 39 wide
      {{0, 0, 55, 200}, {0, 0, 0, 0}, 0},
  };
  FakeSource source;
  source.Add(1, "abc", "", "");
  CellMeasurer measurer;
  for (const auto& c : cases) {
    PageLayout layout(measurer, source);
    PrintSettings settings;
    settings.content = kPrintSource;
    settings.margins = c.margins;
    EXPECT_EQ(layout.Prepare(c.drawing, settings, ""), c.expected)
        << c.drawing.right << "x" << c.drawing.bottom << " margins " << c.margins.left << ","
        << c.margins.top << "," << c.margins.right << "," << c.margins.bottom;
  }
}

// Two columns, four lines a page: the source column holds 5 letters, the Korean column (12
// units narrower) 4 letters or 2 Korean characters.
class ParallelLayout : public ::testing::Test {
 protected:
  // The height of 120 less 40 for header and footer gives the four rows. Sentence 2 is empty to
  // show that it still takes a row, and the 21 letters of sentence 3 need five rows, which forces
  // a page break inside it.
  void SetUp() override {
    source_.Add(1, "abcdefgh", Ko("가나"), "");
    source_.Add(2, "", "", "");
    source_.Add(3, "abcdefghijklmnopqrstu", Ko("가"), "");
    settings_.content = kPrintSourceKorean;
    settings_.first = 1;
    settings_.last = 3;
    ASSERT_EQ(layout_.Prepare({0, 0, 180, 120}, settings_, "Title"), 0);
  }
  FakeSource source_;
  CellMeasurer measurer_;
  PrintSettings settings_;
  PageLayout layout_{measurer_, source_};
};

TEST_F(ParallelLayout, EverySentenceIsFollowedByAGapAndContinuesAtTheBreak) {
  EXPECT_EQ(layout_.LinesPerPage(), 4);
  // The last row of page 1 goes to sentence 2, and page 2 opens with sentence 3 rather than with a
  // blank row.
  EXPECT_EQ(Dump(layout_),
            "1:5/4/0 -1:3/0/0 -1:0/0/0 2:0/0/0 | "
            "3:5/2/0 -1:5/0/0 -1:5/0/0 -1:5/0/0 | "
            "-1:1/0/0 -1:0/0/0 -1:0/0/0 0:0/0/0");
  // nextSentence and offsets say where the following page resumes, with one byte offset for each
  // of the three texts. Zero offsets mean that it starts at the beginning of sentence 3.
  EXPECT_EQ(layout_.Pages()[0].nextSentence, 3);
  EXPECT_EQ(layout_.Pages()[0].offsets, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(layout_.Pages()[1].nextSentence, 3);
  // Four rows of 5 letters are used up, so page 3 resumes at byte 20 of the same sentence, its
  // last letter.
  EXPECT_EQ(layout_.Pages()[1].offsets, (std::array<int, 3>{20, 0, 0}));
}

// Rows lie at 15, 35, 55 and 75. The one at 55 is the gap and draws nothing, while the empty
// sentence 2 at 75 still draws its number, padded to four characters.
TEST_F(ParallelLayout, PagesDrawNumbersAndTextsInTheirColumns) {
  // Text area: left 55 + 5, right 170, width 110; the Korean column starts at 170 - 55 + 20.
  EXPECT_EQ(BodyTexts(layout_.RenderPage(1, ""), 20),
            (std::vector<std::string>{"0,15,1:   1", "60,15,1:abcde", "135,15,2:" + Ko("가나"),
                                      "60,35,1:fgh", "0,75,1:   2"}));
  EXPECT_EQ(BodyTexts(layout_.RenderPage(2, ""), 20),
            (std::vector<std::string>{"0,15,1:   3", "60,15,1:abcde", "135,15,2:" + Ko("가"),
                                      "60,35,1:fghij", "60,55,1:klmno", "60,75,1:pqrst"}));
  // The continuation page starts at the exact byte, with no number.
  EXPECT_EQ(BodyTexts(layout_.RenderPage(3, ""), 20), (std::vector<std::string>{"60,15,1:u"}));
  // Pages count from 1, so 4 is one past the end and gives no items, not even a frame.
  EXPECT_TRUE(layout_.RenderPage(4, "").empty());
}

TEST_F(ParallelLayout, FrameCarriesTitlePageNumberDateAndRules) {
  // The comparison covers order as well as position: title, page text, date, then the two
  // horizontal and two vertical rules. "D" is set flush right, at 180 - 10 = 170.
  const auto items = layout_.RenderPage(2, "D");
  std::vector<DrawItem> header;
  for (const DrawItem& item : items)
    if (item.type == DrawItem::kRule || item.font == DrawItem::kHeaderFont) header.push_back(item);
  auto text = [](int x, int y, std::string s) {
    DrawItem item;
    item.x = x, item.y = y, item.text = std::move(s);
    return item;
  };
  auto rule = [](int x, int y, int x2, int y2) {
    DrawItem item;
    item.type = DrawItem::kRule;
    item.x = x, item.y = y, item.x2 = x2, item.y2 = y2;
    return item;
  };
  EXPECT_EQ(header, (std::vector<DrawItem>{
                        text(0, 0, "Title"), text(0, 100, "Page: 2/3"), text(170, 100, "D"),
                        rule(0, 10, 178, 10), rule(0, 100, 178, 100),
                        rule(55, 10, 55, 100), rule(60 + 55, 10, 60 + 55, 100)}));
  // A date and time that do not fit beside the page text are left out; the page text stays.
  int dated = 0, paged = 0;
  // The string has 17 characters, 170 units, and would start at x = 10, while the page text
  // reaches from 0 to 90.
  for (const DrawItem& item : layout_.RenderPage(2, "2026/12/15  09:00"))
    dated += item.text == "2026/12/15  09:00", paged += item.text == "Page: 2/3";
  EXPECT_EQ(dated, 0);
  EXPECT_EQ(paged, 1);
}

TEST_F(PrintLayoutTest, MarginsMoveFrameAndText) {
  source.Add(1, "ab", "", "");
  // The margins are left, top, right and bottom. They add to the usual insets: left 30 + 5, top 20
  // + 20, right 200 - 10 - 10, bottom 200 - 5 - 20.
  ASSERT_EQ(Lay(kPrintSource, 1, 1, {0, 0, 200, 200}, {30, 20, 10, 5}), 0);
  EXPECT_EQ(layout.TextArea().left, 35);
  EXPECT_EQ(layout.TextArea().top, 40);
  EXPECT_EQ(layout.TextArea().right, 180);
  EXPECT_EQ(layout.TextArea().bottom, 175);
  const auto items = layout.RenderPage(1, "");
  // The first two items are the title, at the corner left by the margins, and the page text; these
  // checks rely on that order.
  EXPECT_EQ(items[0].x, 30);
  EXPECT_EQ(items[0].y, 20);
  EXPECT_EQ(items[1].y, 195 - 20);  // the page text above the bottom margin
  EXPECT_EQ(BodyTexts(items, 40), (std::vector<std::string>{"35,35,1:ab"}));
}

TEST_F(PrintLayoutTest, ParagraphsRunTogetherAndContinueOnTheNextPage) {
  // One text: a paragraph is the sentences up to one that ends with a line feed. Six letters
  // or three Japanese characters a line, four lines a page.
  source.Add(1, "abc", "", "");
  source.Add(2, "de\r\n", "", "");
  source.Add(3, Ja("あいうえおかきくけこさ\n"), "", "");
  source.Add(4, "xyz", "", "");
  // The text area runs from 5 to 70, so 65 units hold the six letters or three Japanese
  // characters.
  ASSERT_EQ(Lay(kPrintSource, 1, 4, {0, 0, 80, 120}), 0);
  // Sentences 1 and 2 share one row of 7 bytes: five letters and CR LF. Sentence 3 has 11
  // characters and a line feed, 23 bytes, split as 6 + 6 + 6 on page 1 and 4 + 1 on page 2. No
  // blank row separates the paragraphs.
  EXPECT_EQ(Dump(layout),
            "1:7/0/0 3:6/0/0 -1:6/0/0 -1:6/0/0 | "
            "-1:5/0/0 4:3/0/0 -1:0/0/0 -1:0/0/0");
  EXPECT_EQ(layout.Pages()[0].nextSentence, 3);
  EXPECT_EQ(layout.Pages()[0].offsets, (std::array<int, 3>{18, 0, 0}));
  // Line breaks are counted but not drawn.
  EXPECT_EQ(BodyTexts(layout.RenderPage(1, ""), 20),
            (std::vector<std::string>{"5,15,1:abcde", "5,35,1:" + Ja("あいう"),
                                      "5,55,1:" + Ja("えおか"), "5,75,1:" + Ja("きくけ")}));
  EXPECT_EQ(BodyTexts(layout.RenderPage(2, ""), 20),
            (std::vector<std::string>{"5,15,1:" + Ja("こさ"), "5,35,1:xyz"}));
}

TEST_F(PrintLayoutTest, TranslationGoesOnAfterTheKoreanTextHasEnded) {
  source.Add(1, "", Ko("가"), Ja("あいうえおかきくけこ"));
  // The ten translation characters go two to a row and need five rows, the Korean text just one.
  // Its column stays empty below that, and the translation resumes on page 2 at byte 16.
  ASSERT_EQ(Lay(kPrintKoreanJapanese, 1, 1, {0, 0, 180, 120}), 0);
  EXPECT_EQ(Dump(layout),
            "1:0/2/4 -1:0/0/4 -1:0/0/4 -1:0/0/4 | -1:0/0/4 -1:0/0/0 -1:0/0/0 0:0/0/0");
  EXPECT_EQ(layout.Pages()[0].offsets, (std::array<int, 3>{0, 0, 16}));
  EXPECT_EQ(BodyTexts(layout.RenderPage(2, ""), 20),
            (std::vector<std::string>{"135,15,1:" + Ja("けこ")}));
}

TEST_F(PrintLayoutTest, ThreeColumnsAndTheRangeOfSentences) {
  for (int s = 1; s <= 5; ++s) {
    const std::string n = std::to_string(s);
    source.Add(s, "j" + n, "k" + n, "t" + n);
  }
  // Sentences 1, 4 and 5 are in the source too, and must not appear for the range 2 to 3.
  ASSERT_EQ(Lay(kPrintAll, 2, 3, {0, 0, 240, 200}), 0);
  EXPECT_EQ(layout.PageCount(), 1);
  // Text area 60..230, width 170: columns at 60, 230 - 112 + 20 and 230 - 56 + 20.
  EXPECT_EQ(BodyTexts(layout.RenderPage(1, ""), 20),
            (std::vector<std::string>{"0,15,1:   2", "60,15,1:j2", "138,15,2:k2", "194,15,1:t2",
                                      "0,55,1:   3", "60,55,1:j3", "138,55,2:k3", "194,55,1:t3"}));
}

TEST_F(PrintLayoutTest, LongParallelTextIsCutAtACharacterBoundary) {
  // The single letter in front puts the character boundaries at odd byte counts, so a cut at an
  // even count would split a character.
  std::string longText = "a";
  for (int i = 0; i < 600; ++i) longText += Ja("あ");
  source.Add(1, longText, "", "");
  // The page is large enough to take the whole text, so adding up the rows of page 1 gives
  // everything that was kept of the 1201 bytes.
  ASSERT_EQ(Lay(kPrintSourceKorean, 1, 1, {0, 0, 2000, 20000}), 0);
  int total = 0;
  for (const PrintLine& line : layout.Pages()[0].lines) total += line.bytes[0];
  EXPECT_EQ(total, 1023);  // 1 + 511 whole characters
}

}  // namespace
}  // namespace tav::print
