// The print selection's rules: the content kind each radio gives in each mode, the radios
// keeping one content choice, the sentence numbers kept within the document, the margins that
// leave too little paper, the font's height limit and its registry form.
#include "editor/app/print_selection.h"

#include <gtest/gtest.h>

#include "editor/app/app_settings.h"

namespace tav::app {
namespace {

class PrintSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* key : {"MARGIN_TOP", "MARGIN_BOTTOM", "MARGIN_LEFT", "MARGIN_RIGHT", "KFONT",
                            "JFONT", "KFONTNAME", "JFONTNAME"})
      AppSettings::DeleteUserValue("PRINT", key);
  }
  static PrintFont Default() {
    PrintFont f;
    f.height = -13;
    f.faceName = "Default Face";
    return f;
  }
};

TEST_F(PrintSelectionTest, EachChoiceGivesTheContentKindOfItsMode) {
  const struct {
    int mode;
    std::vector<int> clicks;
    int kind;
  } cases[] = {
      // As the dialog opens: side by side; in the three-way mode all three texts.
      {0, {}, 13},
      {1, {}, 15},
      {2, {}, 2},
      {1, {kPsSourceOnly}, 1},
      {1, {kPsTranslationOnly}, 12},
      {2, {kPsSourceOnly}, 0},
      {2, {kPsTranslationOnly}, 1},
      {0, {kPsSourceOnly}, 0},
      {0, {kPsTranslationOnly}, 1},
      {0, {kPsJapaneseOnly}, 12},
      {0, {kPsDirectionJk}, 2},
      {0, {kPsDirectionKj}, 15},
      {0, {kPsDirectionJkj}, 13},
      // A direction after a single text goes back to the texts side by side.
      {0, {kPsSourceOnly, kPsDirectionKj}, 15},
      // The side-by-side radio alone in the three-way mode takes all three texts.
      {0, {kPsDirectionJk, kPsTranslationOnly, kPsParallel}, 13},
      {1, {kPsSourceOnly, kPsParallel}, 15},
      // Hidden choices do nothing outside the three-way mode.
      {1, {kPsJapaneseOnly}, 15},
      {2, {kPsSourceOnly, kPsDirectionJk}, 0},
      {0, {kPsDirectionEdit}, 13},
  };
  for (const auto& c : cases) {
    PrintSelection s(c.mode, 10, 1, 10, Default());
    for (int click : c.clicks) s.Click(click);
    EXPECT_EQ(s.ContentKind(), c.kind) << "mode " << c.mode << " clicks " << c.clicks.size();
    // Exactly one content choice stays checked: a single text, or the side-by-side radio
    // (with one direction in the three-way mode).
    int single = 0;
    for (int r : {kPsSourceOnly, kPsTranslationOnly, kPsJapaneseOnly}) single += s.Checked(r);
    const bool parallel = s.Checked(kPsParallel);
    EXPECT_EQ(single + (parallel ? 1 : 0), 1);
    int directions = 0;
    for (int r : {kPsDirectionJk, kPsDirectionKj, kPsDirectionJkj, kPsDirectionEdit}) directions += s.Checked(r);
    EXPECT_EQ(directions, parallel && c.mode == 0 ? 1 : 0);
  }
}

TEST_F(PrintSelectionTest, TheThreeWayModeShowsItsOwnChoices) {
  PrintSelection threeWay(0, 5, 1, 5, Default());
  PrintSelection koreanToJapanese(1, 5, 1, 5, Default());
  for (int r : {kPsJapaneseOnly, kPsDirectionJk, kPsDirectionKj, kPsDirectionJkj}) {
    EXPECT_TRUE(threeWay.Shown(r));
    EXPECT_FALSE(koreanToJapanese.Shown(r));
  }
  EXPECT_FALSE(threeWay.Shown(kPsDirectionEdit));
  EXPECT_EQ(threeWay.TranslationOnlyText(), "韓訳文のみ(&D)");
  EXPECT_EQ(koreanToJapanese.TranslationOnlyText(), "訳文のみ(&D)");
}

TEST_F(PrintSelectionTest, SentenceNumbersStayWithinTheDocument) {
  // The dialog opens on the numbered range with the caller's numbers.
  PrintSelection s(1, 20, 3, 8, Default());
  EXPECT_EQ(s.RangeChoice(), 1);
  EXPECT_EQ(s.First(), 3u);
  EXPECT_EQ(s.Last(), 8u);
  const struct {
    bool first;
    unsigned typed, shown;
  } steps[] = {
      {true, 0, 1},     // 0 becomes 1
      {true, 9, 8},     // above the last: the last
      {true, 500, 8},   // above the count: the count, then the last
      {false, 50, 20},  // above the count: the count
      {false, 0, 8},    // 0 becomes 1, then below the first (8): the first
      {true, 4, 4},
      {false, 2, 4},    // below the first
      {false, 12, 12},
  };
  for (const auto& step : steps) {
    const unsigned shown = step.first ? s.LeaveFirst(step.typed) : s.LeaveLast(step.typed);
    EXPECT_EQ(shown, step.shown) << (step.first ? "first " : "last ") << step.typed;
  }
  EXPECT_EQ(s.First(), 4u);
  EXPECT_EQ(s.Last(), 12u);
}

TEST_F(PrintSelectionTest, MarginsThatLeaveTooLittlePaperAreRefusedButKept) {
  const PrinterMetrics a4{300, 300, 210, 297};
  const struct {
    PrintMargins margins;
    int refused;
  } cases[] = {
      {{10, 10, 10, 10}, 0},
      {{10, 10, 100, 46}, 0},             // 146 < 147
      {{10, 10, 100, 47}, kPsLeftMargin},  // 147 >= 210 * 7 / 10
      {{100, 107, 10, 10}, kPsTopMargin},  // 207 >= 297 * 7 / 10 (207)
      {{100, 106, 10, 10}, 0},
      {{200, 200, 200, 200}, kPsLeftMargin},  // the left field is asked first
  };
  for (const auto& c : cases) {
    PrintSelection s(1, 3, 1, 3, Default());
    s.Margins() = c.margins;
    PrintChoices choices;
    choices.content = -1;
    EXPECT_EQ(s.Accept(a4, &choices), c.refused);
    EXPECT_EQ(choices.content, c.refused ? -1 : 15);
    // Written before the check, refused or not.
    EXPECT_EQ(LoadPrintMargins(), c.margins);
  }
  // Without a printer the fixed 190 mm width counts: 133 is seven tenths of it.
  EXPECT_EQ(RefusedMarginField({10, 10, 66, 66}, PrinterMetrics{}), 0);
  EXPECT_EQ(RefusedMarginField({10, 10, 67, 66}, PrinterMetrics{}), kPsLeftMargin);
}

TEST_F(PrintSelectionTest, AcceptedChoicesCarryTheMarginsInPrinterUnits) {
  PrintSelection s(2, 30, 2, 9, Default());
  s.Margins() = {10, 20, 25, 5};  // top, bottom, left, right
  s.Click(kPsTranslationOnly);
  PrintChoices choices;
  ASSERT_EQ(s.Accept(PrinterMetrics{600, 300, 210, 297}, &choices), 0);
  EXPECT_EQ(choices.content, 1);
  EXPECT_EQ(choices.rangeChoice, 1);
  EXPECT_EQ(choices.first, 2u);
  EXPECT_EQ(choices.last, 9u);
  // 25 mm at 600 dpi: 590.55 rounds to 591; 10 mm at 300 dpi: 118.1 to 118.
  EXPECT_EQ(choices.marginRect, (MarginRect{591, 118, 118, 236}));
}

TEST_F(PrintSelectionTest, TheFontIsLimitedKeptAndReadBack) {
  const struct {
    int chosen, kept;
  } heights[] = {{-200, -144}, {150, -144}, {-144, -144}, {144, 144}, {-12, -12}};
  for (const auto& h : heights) {
    PrintSelection s(1, 1, 1, 1, Default());
    PrintFont f = Default();
    f.height = h.chosen;
    s.FontChosen(f);
    EXPECT_EQ(s.Font().height, h.kept) << h.chosen;
  }
  // The registry holds no font: the default one.
  EXPECT_EQ(PrintSelection(1, 1, 1, 1, Default()).Font(), Default());
  PrintFont chosen;
  chosen.height = -20;
  chosen.weight = 700;
  chosen.charSet = 129;
  chosen.pitchAndFamily = 49;
  chosen.faceName = "Noto Sans CJK KR";
  SavePrintChoices(PrintMargins{}, chosen);
  EXPECT_EQ(AppSettings::GetUserString("PRINT", "JFONT", ""), "-20,0,0,0,700,129,0,0,0,49,Noto Sans CJK KR");
  EXPECT_EQ(AppSettings::GetUserString("PRINT", "KFONT", ""), "-20,0,0,0,700,129,0,0,0,49,Noto Sans CJK KR");
  EXPECT_EQ(AppSettings::GetUserString("PRINT", "KFONTNAME", ""), "Noto Sans CJK KR");
  EXPECT_EQ(PrintSelection(1, 1, 1, 1, Default()).Font(), chosen);
}

TEST_F(PrintSelectionTest, AnIncompleteRegistryFontGivesTheDefault) {
  const struct {
    const char* value;
    const char* name;
    bool read;
  } cases[] = {
      {"-20,0,0,0,700,129,0,0,0,49,Face", "Face", true},
      {"-20,0,0,0,700,129,0,0,0,49,", "Face", false},  // ten fields, no face name
      {"-20,0,0,0,700,129,0,0,0,49", "Face", false},
      {"-20,0,0,0,700,129,0,0,0,49,Face", "", false},   // no name value
      {"-20,x,0,0,700,129,0,0,0,49,Face", "Face", false},
      {"", "Face", false},
  };
  for (const auto& c : cases) {
    AppSettings::WriteUserString("PRINT", "JFONT", c.value);
    AppSettings::WriteUserString("PRINT", "JFONTNAME", c.name);
    const PrintFont font = PrintSelection(1, 1, 1, 1, Default()).Font();
    EXPECT_EQ(font == Default(), !c.read) << c.value << " / " << c.name;
  }
  // The face name comes from the name value, cut to a face name's 31 bytes.
  const std::string longName(40, 'F');
  const auto parsed = ParsePrintFont("-20,0,0,0,400,128,0,0,0,0,Other", longName);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->faceName, std::string(31, 'F'));
}

}  // namespace
}  // namespace tav::app
