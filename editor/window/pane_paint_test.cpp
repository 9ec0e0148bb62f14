// Row painting and the correspondence highlights of the parallel pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/document/text_attributes.h"
#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// The default fixture shows three text columns. Sentence 1 needs one line plus a blank row, so
// with 16-pixel lines sentence 2 starts 32 pixels below the first row at y = 27.
TEST(PanePaint, RowsShowNumbersLockMarksAndWrappedTexts) {
  WindowFixture f;
  const std::string ko = WindowFixture::K("한국어");
  f.Load({{"abc def", ko, "back"}, {"x", "y", "z"}});
  f.Store().SetLockKind(1, 1, 1, false);
  f.Store().SetLockKind(2, 2, 1, false);
  f.Store().CommitEdit(1);
  RecordingSurface surface;
  f.editor->OnPaint(surface);
  EXPECT_EQ(surface.Row(27, 0), "1abc def") << "the number, then the Japanese text";
  EXPECT_EQ(surface.Row(27, 1), ko);
  EXPECT_EQ(surface.Row(27, 12), "back");
  EXPECT_EQ(surface.Row(27 + 32, 0), "2x");
  EXPECT_EQ(surface.ellipses, 1) << "the lock of sentence 1";
  EXPECT_EQ(surface.polygons, 1) << "the half lock of sentence 2";
  // The back translation has its own colour in this mode.
  for (const auto& t : surface.texts) {
    // Kind 12 is the back translation. The other texts are passed over, because this colour
    // belongs to the back translation alone.
    if (t.kind == 12) {
      EXPECT_EQ(t.fg, kDefaultRightJapaneseColour);
    }
  }
}

// Three cases cross the display mode with whether a colour was set. The half lock follows the
// chosen colour in both modes, while the back translation follows it only in the three-column
// mode.
TEST(PanePaint, TheBackTranslationAndTheHalfLockTakeTheColourTheUserChose) {
  struct Case {
    int mode;
    bool chosen;
    Colour back, halfLock;
  } cases[] = {
      {doc::kModeJapaneseKoreanJapanese, true, 0x0000FF, 0x0000FF},
      {doc::kModeJapaneseKoreanJapanese, false, kDefaultRightJapaneseColour, kDefaultRightJapaneseColour},
      // The Korean-to-Japanese mode draws its translation as any text.
      {doc::kModeKoreanToJapanese, true, CEditColors().Text(1), 0x0000FF},
  };
  for (const Case& c : cases) {
    WindowFixture f(c.mode);
    f.Load({{"abc", "def", "back"}});
    // Lock kind 2 is the half lock, painted as a polygon. It gives the surface one polygon fill to
    // compare below.
    f.Store().SetLockKind(1, 2, 1, false);
    f.Store().CommitEdit(1);
    // Setting the colour after loading but before painting means the paint has to read it from the
    // colour set.
    if (c.chosen) f.editor->Colours().SetRightColour(0x0000FF);
    RecordingSurface surface;
    f.editor->OnPaint(surface);
    int backTexts = 0;
    for (const auto& t : surface.texts) {
      if (t.kind != 12) continue;
      EXPECT_EQ(t.fg, c.back) << c.mode << " " << c.chosen;
      ++backTexts;
    }
    // The four letters of "back" are recorded as four texts. The count also keeps the colour check
    // above from passing on an empty loop.
    EXPECT_EQ(backTexts, 4);
    // Comparing the whole vector checks the number of polygons as well as the colour: exactly one
    // fill is allowed.
    EXPECT_EQ(surface.polygonFills, std::vector<Colour>{c.halfLock}) << c.mode << " " << c.chosen;
  }
}

// A dark desktop for the colour set's system entries.
SystemColours DarkDesktop() {
  // Only these five entries differ from the defaults; the rest keep what SystemColours starts
  // with.
  SystemColours c;
  c.window = 0x202020;
  c.windowText = 0xE0E0E0;
  c.highlight = 0x804000;
  c.menu = 0x303030;
  c.menuText = 0xF0F0F0;
  return c;
}

// The panes are painted in the desktop's colours, and in its new ones once the colour set has
// loaded them again; the colours the user chose stay.
TEST(PanePaint, ThePanesTakeTheDesktopsColoursAndTheirChange) {
  // The colour source outlives a single test, so a destructor puts the default back even if the
  // test ends early. Being declared before the fixture, the guard is destroyed after it.
  struct LightAgain {
    ~LightAgain() { SetSystemColourSource(nullptr); }
  } light;
  // Paints once on a new surface, returns the fill colours and replaces textColours with those of
  // kinds 0 and 1. Kind 12 is left out because it takes the user's colour, not the desktop's.
  const auto painted = [](WindowFixture& f, std::vector<Colour>* textColours) {
    RecordingSurface surface;
    f.editor->OnPaint(surface);
    textColours->clear();
    for (const auto& t : surface.texts)
      if (t.kind == 0 || t.kind == 1) textColours->push_back(t.fg);
    return surface.fillColours;
  };
  const auto has = [](const std::vector<Colour>& v, Colour c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  // The source has to be in place before the fixture is built, since the colours are read when the
  // set is loaded and not at paint time.
  SetSystemColourSource(DarkDesktop);
  WindowFixture f(doc::kModeJapaneseKoreanJapanese);
  f.Load({{"abc", "def", "back"}});
  f.editor->Colours().SetRightColour(0x0000FF);
  std::vector<Colour> texts;
  std::vector<Colour> fills = painted(f, &texts);
  EXPECT_TRUE(has(fills, 0x202020));
  // Looking for the absence of white as well catches a pane painted partly in dark and partly in
  // default colours.
  EXPECT_FALSE(has(fills, 0xFFFFFF));
  EXPECT_TRUE(has(texts, 0xE0E0E0));
  EXPECT_FALSE(has(texts, 0x000000));
  // The separator lines follow the window text colour, so they stay visible on a dark ground.
  EXPECT_EQ(f.editor->Colours().SeparatorPen(), 0xE0E0E0u);

  // The desktop turns light: nothing changes until the colours are loaded again.
  SetSystemColourSource(nullptr);
  EXPECT_TRUE(has(painted(f, &texts), 0x202020));
  // This explicit reload is what brings in the new desktop colours; the paint just before it still
  // used the dark ones.
  f.editor->Colours().LoadDefaults();
  fills = painted(f, &texts);
  EXPECT_TRUE(has(fills, 0xFFFFFF));
  EXPECT_FALSE(has(fills, 0x202020));
  EXPECT_TRUE(has(texts, 0x000000));
  EXPECT_FALSE(has(texts, 0xE0E0E0));
  EXPECT_EQ(f.editor->Colours().Marker(7), SystemColours{}.menu);
  // The user's colour was set before the reload and must survive it, both as the right text colour
  // and as marker 5.
  EXPECT_EQ(f.editor->Colours().RightText(), 0x0000FFu);
  EXPECT_EQ(f.editor->Colours().Marker(5), 0x0000FFu);
}

// One surface serves both paints. It is still empty after the locked one, so the texts found at
// the end can only come from the paint after UnlockUpdate.
TEST(PanePaint, NothingIsDrawnWhileUpdatesAreLocked) {
  WindowFixture f;
  f.Load({{"abc", "def"}});
  f.editor->LockUpdate();
  RecordingSurface surface;
  f.editor->OnPaint(surface);
  EXPECT_TRUE(surface.texts.empty());
  f.editor->UnlockUpdate();
  f.editor->OnPaint(surface);
  EXPECT_FALSE(surface.texts.empty());
}

// A single sentence leaves most of the pane without rows, and the separators must still run
// through that empty part.
TEST(PanePaint, ColumnLinesReachTheWindowsBottom) {
  WindowFixture f;
  f.Load({{"abc", "def", "ghi"}});
  RecordingSurface surface;
  f.editor->OnPaint(surface);
  const auto& g = f.Pane().Geometry();
  for (int x : {g.iconWidth, g.x1, g.x2, g.x3}) {
    // Only the lowest end of the vertical lines at x is kept, so a separator drawn in several
    // pieces passes too. If no line is found the value stays 0 and the check fails.
    int lowest = 0;
    for (const PaintRect& l : surface.lines)
      if (l.left == x && l.right == x) lowest = std::max(lowest, l.bottom);
    EXPECT_GE(lowest, f.editor->Height()) << "the line at " << x;
  }
}

// A paint event draws the cells it was asked for, not the whole pane.
TEST(PanePaint, OnlyTheCellsThatMeetTheClipAreDrawn) {
  WindowFixture f;
  f.Load(std::vector<std::vector<std::string>>(20, {"abc", "def", "ghi"}));
  // With two rows to a sentence, slot 3 is the text line of sentence 2, well away from the pane's
  // edges.
  const int y = f.Pane().RowY(3);
  // The clip is one line high and as wide as the kind 1 column, so neighbouring columns and rows
  // touch it without overlapping.
  const PaintRect row{f.Pane().ColumnLeft(1), y, f.Pane().ColumnRight(1), y + kLine};
  RecordingSurface surface;
  f.editor->OnPaint(surface, row);
  ASSERT_FALSE(surface.texts.empty());
  for (const auto& t : surface.texts) {
    EXPECT_EQ(t.y, y);
    EXPECT_EQ(t.kind, 1) << t.bytes;
  }
  // A fill may reach beyond the clip, but it has to overlap it somewhere.
  for (const PaintRect& r : surface.fills) EXPECT_TRUE(row.Meets(r.left, r.top, r.right, r.bottom));
}

// A keystroke marks its sentence's rows (and, on the translation side, the lock marks' cells)
// for repainting, not the window; the caret's blink marks its own cell.
TEST(PanePaint, AKeystrokeRepaintsItsSentencesRowsAndTheIconCellsOnly) {
  WindowFixture f;
  f.Load(std::vector<std::vector<std::string>>(20, {"abc", "def", "ghi"}));
  // Kind 0 is the source side and kind 1 the translation side, where typing also touches the lock
  // marks.
  for (int kind : {0, 1}) {
    f.editor->SetCaretPos(TextPos{4, 1, 0, kind}, 1, false);
    f.Type("x");  // the first edit of a translation locks it: the whole pane shows that
    // Drops the requests made by the first edit, so that only those of the second keystroke are
    // measured.
    f.host.invalidated.clear();
    f.Type("y");
    ASSERT_FALSE(f.host.invalidated.empty());
    const auto& g = f.Pane().Geometry();
    // Sentence 4 begins at slot 7, after three sentences of two rows. The typed letters still fit
    // on one line, so the rows below do not move.
    int slot = 1;
    while (f.Pane().Rows()[slot].sentence != 4) ++slot;
    const int top = f.Pane().RowY(slot), bottom = f.Pane().RowY(slot + 2);  // a line and its blank row
    long area = 0;
    for (const PaintRect& r : f.host.invalidated) {
      const bool rows = r.top >= top && r.bottom <= bottom;
      const bool icons = r.right <= g.iconWidth;
      EXPECT_TRUE(rows || icons) << "kind " << kind << ": " << r.left << "," << r.top << " " << r.right
                                 << "," << r.bottom;
      // Overlapping rectangles are counted twice, so the sum can only overstate the area that is
      // repainted.
      area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    }
    EXPECT_LT(area, static_cast<long>(f.editor->TextWidth()) * f.editor->Height() / 5) << "kind " << kind;
  }
}

// Builds a table with the given counts in entry 0 and ten adjoining spans of equal length after
// it. A length of 2 gives {0,2}, {2,2} and so on up to {18,2}. The counts are stored unchecked, so
// a test can pass impossible ones.
SpanTable Spans(int first, int second, int length) {
  SpanTable t;
  t.e[0] = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
  for (int i = 1; i < kSpanEntries; ++i) t.e[i] = {static_cast<std::int16_t>((i - 1) * length),
                                                   static_cast<std::int16_t>(length)};
  return t;
}

TEST(Correspondence, SpanColoursStayInTheirField) {
  WindowFixture f;
  f.Load({{"abcdefghijklmnopqrst", "k"}});
  f.editor->SetCaretPos(TextPos{1, 0, 0, 0}, 1, false);
  // Ten spans of two characters cover the twenty letters exactly.
  f.Pane().SetCorrespondence(1, Spans(10, 0, 2), 0, nullptr, -1, 0);
  ASSERT_EQ(f.editor->GetSelectionState(), kSelCorrespondence);
  const auto words = f.Pane().BuildDisplayAttributes(1, 0);
  // Twenty letters give 21 words, one more than the text; the loop looks at the letters only.
  ASSERT_EQ(words.size(), 21u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(words[i] & doc::kAttrDisplayed) << i;
    EXPECT_EQ(words[i] & doc::kAttrClassMask, 0) << i;
    EXPECT_LE((words[i] >> 7) & 0xF, kMaxBackground) << i;
  }
  // The background field is four bits wide from bit 7. The second span has 8, so counting one up
  // per span would give the tenth 16, which does not fit and would spill into the next bits. It is
  // held at kMaxBackground instead.
  EXPECT_EQ((words[18] >> 7) & 0xF, kMaxBackground) << "the tenth span";
  EXPECT_EQ((words[2] >> 7) & 0xF, 8) << "the second span";
}

// Span() adds the first count to its index, so a count that is too large or negative would read
// outside the eleven entries. SetCorrespondence must therefore limit the counts before storing
// them.
TEST(Correspondence, SpanCountsAreClampedToTheTable) {
  WindowFixture f;
  f.Load({{"abcdefghijklmnopqrst", "k"}});
  SpanTable wild = Spans(9, 200, 1);
  f.Pane().SetCorrespondence(1, wild, 0, &wild, -1, 0);
  // Entry 0 holds the counts, which leaves ten entries for the spans of both lists together.
  EXPECT_EQ(f.Pane().CorrespondenceA().Count(0) + f.Pane().CorrespondenceA().Count(1), 10);
  SpanTable negative = Spans(-3, 4, 1);
  f.Pane().SetCorrespondence(1, negative, 1, nullptr, -1, 0);
  EXPECT_EQ(f.Pane().CorrespondenceA().Count(0), 0);
  // Building the attributes of the other text must still work when the first list has become
  // empty.
  EXPECT_FALSE(f.Pane().BuildDisplayAttributes(1, 1).empty());
}

}  // namespace
}  // namespace tav::win
