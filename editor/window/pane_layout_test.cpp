// Geometry, the row cache, scrolling, hit testing and caret points of the parallel pane, on a
// 640 x 400 client area with 8-pixel cells and 16-pixel lines.
#include <gtest/gtest.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// 640 wide: icon 8 + 2*2 = 12, number 4*8 + 8 = 40, text columns (640 - 52) / 3 = 196.
// 400 high: (400 - 8 - 22) / 16 = 23 visible rows.
TEST(PaneGeometry, ColumnsShareTheWidthByMode) {
  struct Case {
    int mode;
    int textWidth, x2, x3;
    int wrap0, wrap12;
  } cases[] = {
      {0, 196, 248, 444, 188, 640 - 2 * (196 + 4) - 40 - 12},
      {1, 294, 346, 640, 286, 286},
      {2, 294, 346, 640, 286, 286},
  };
  for (const Case& c : cases) {
    WindowFixture f(c.mode);
    const PaneGeometry& g = f.Pane().Geometry();
    EXPECT_EQ(g.iconWidth, 12) << c.mode;
    EXPECT_EQ(g.numberWidth, 40) << c.mode;
    EXPECT_EQ(g.x1, 52) << c.mode;
    EXPECT_EQ(g.textWidth, c.textWidth) << c.mode;
    EXPECT_EQ(g.x2, c.x2) << c.mode;
    if (c.mode == 0) {
      EXPECT_EQ(g.x3, c.x3);
    }
    EXPECT_EQ(g.visibleRows, 23) << c.mode;
    EXPECT_EQ(f.Pane().WrapWidth(0), c.wrap0) << c.mode;
    if (c.mode != 2) {
      EXPECT_EQ(f.Pane().WrapWidth(12), c.wrap12) << c.mode;
    }
  }
}

// A change of mode lays the columns out again for the new mode's texts at once, without a
// change of the window's size.
TEST(PaneGeometry, ResettingThePanesAfterAModeChangeLaysTheColumnsOutAgain) {
  struct Case {
    int from, to;
    int textWidth, x2;
  } cases[] = {
      {0, 1, 294, 346},
      {1, 0, 196, 248},
      {2, 0, 196, 248},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    WindowFixture f(c.from);
    f.docHost.mode = c.to;
    f.Store().Clear(true, true);
    f.editor->ResetPanes();
    f.editor->RepaintAll(true);
    const PaneGeometry& g = f.Pane().Geometry();
    EXPECT_EQ(g.textWidth, c.textWidth);
    EXPECT_EQ(g.x2, c.x2);
    EXPECT_EQ(f.Pane().ColumnLeft(1), c.to == 0 ? 248 : 52) << "the Korean column";
  }
}

TEST(PaneRows, EmptyDocumentShowsOneEmptySentence) {
  WindowFixture f;
  f.Store().Clear(false, false);
  f.editor->RepaintAll(true);
  ASSERT_EQ(f.Store().GetSentenceCount(), 1);
  const auto& rows = f.Pane().Rows();
  EXPECT_EQ(rows[1].sentence, 1);
  EXPECT_EQ(rows[1].line, 1);
  EXPECT_EQ(rows[2].sentence, 1);
  EXPECT_EQ(rows[2].line, 2);
  EXPECT_TRUE(rows[3].Empty());
}

TEST(PaneRows, SentenceTakesItsLongestTextPlusABlankRow) {
  WindowFixture f;
  // Column text width 188 px = 23 cells: two words of nine bytes a line, so five words wrap
  // to three lines.
  std::string longText;
  for (int i = 0; i < 4; ++i) longText += "abcdefgh ";
  f.Load({{longText + "abcdefgh", "short"}, {"next", "x"}});
  EXPECT_EQ(f.Pane().LayoutSentence(1), 4);
  const auto& rows = f.Pane().Rows();
  // Rows: 1/1, 1/2, 1/3, 1/4 (blank), 2/1.
  EXPECT_EQ(rows[4].sentence, 1);
  EXPECT_EQ(rows[4].line, 4);
  EXPECT_EQ(rows[4].end, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(rows[3].end[0], 44);
  EXPECT_EQ(rows[5].sentence, 2);
  EXPECT_EQ(rows[2].end[1], 0) << "the Korean text has one line";
  EXPECT_EQ(rows[1].end[1], 5);
}

class PaneScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::vector<std::string>> doc;
    for (int i = 0; i < 100; ++i) doc.push_back({"s" + std::to_string(i + 1), "k"});
    f.Load(doc);
  }
  std::pair<int, int> Top() { return {f.Pane().Rows()[1].sentence, f.Pane().Rows()[1].line}; }
  WindowFixture f;
};

TEST_F(PaneScrollTest, LinesPagesAndJumps) {
  // Every sentence takes two rows; 23 rows show.
  f.Pane().ScrollLines(-1);
  EXPECT_EQ(Top(), std::make_pair(1, 1)) << "nothing above the first line";
  f.Pane().ScrollLines(1);
  EXPECT_EQ(Top(), std::make_pair(1, 2));
  f.Pane().ScrollPage(1);
  EXPECT_EQ(Top(), std::make_pair(12, 2)) << "the bottom row becomes the top row";
  f.Pane().ScrollPage(-1);
  EXPECT_EQ(Top(), std::make_pair(1, 2)) << "22 lines back";
  f.editor->JumpTo(-1);
  EXPECT_EQ(Top(), std::make_pair(100, 1));
  f.Pane().ScrollLines(1);
  EXPECT_EQ(Top(), std::make_pair(100, 1)) << "never past the last text line";
  f.Pane().ScrollPage(1);
  EXPECT_EQ(Top(), std::make_pair(100, 1));
}

TEST_F(PaneScrollTest, FillingUpwardNeverLeavesRoomAboveTheFirstLine) {
  f.Pane().FillRowsEndingAt(3, 1);
  EXPECT_EQ(Top(), std::make_pair(1, 1));
  f.Pane().FillRowsEndingAt(50, 1);
  EXPECT_EQ(f.Pane().Rows()[23].sentence, 50);
  EXPECT_EQ(Top(), std::make_pair(39, 1));
}

TEST_F(PaneScrollTest, ScrollingToAHiddenCaretBringsItsLineIn) {
  EXPECT_EQ(f.Pane().ScrollToPosition(TextPos{60, 0, 0, 0}, false), 1);
  EXPECT_EQ(f.Pane().Rows()[23].sentence, 60) << "below the pane: it becomes the bottom row";
  EXPECT_EQ(f.Pane().ScrollToPosition(TextPos{10, 0, 0, 0}, false), 1);
  EXPECT_EQ(Top(), std::make_pair(10, 1)) << "above the pane: it becomes the top row";
  EXPECT_LE(f.Pane().ScrollToPosition(TextPos{12, 0, 0, 0}, false), 0) << "visible: no scroll";
  EXPECT_EQ(f.Pane().ScrollToPosition(TextPos{500, 0, 0, 0}, false), -10);
}

// A translation run's changes made with the layout deferred end where the same changes made
// one by one end: the rows, the caret and where it stands, the scroll bar. Nothing is drawn
// while the layout waits, and a paint in between draws the text as it is.
TEST(PaneDeferredLayout, EndsWhereTheChangesMadeOneByOneEnd) {
  std::vector<std::vector<std::string>> doc;
  for (int i = 1; i <= 80; ++i) doc.push_back({"", "korean sentence " + std::to_string(i), ""});
  // One step of the run: the source's start brought into view, the sentence before it
  // repainted, a translation of one to four lines stored, the caret after it.
  auto step = [](WindowFixture& f, int n) {
    f.editor->ScrollIntoView(TextPos{n, 0, 0, 1}, false);
    f.editor->RepaintSentence(n > 1 ? n - 1 : n, doc::kBySentence, 0);
    std::string out;
    for (int w = 0; w <= n % 7 * 2; ++w) out += "translated" + std::to_string(n) + " ";
    f.Store().SetText(n, doc::kKindBack, out.c_str(), doc::kBySentence, true);
    f.Store().CommitEdit(1);
    f.editor->SetHighlight(n);
    f.editor->SetCaretPos(TextPos{n, f.Store().GetCharCount(n, doc::kKindBack, 1, false), 0,
                                  doc::kKindBack},
                          doc::kBySentence, false);
  };
  struct Case {
    const char* what;
    int jumpTo, first, last;
  } cases[] = {
      {"a few sentences on the page", 1, 1, 4},
      {"a run that scrolls down", 1, 1, 60},
      {"a run above the page", 70, 20, 30},
      {"to the document's end", 50, 40, 80},
  };
  for (const Case& c : cases) {
    WindowFixture plain(doc::kModeKoreanToJapanese), deferred(doc::kModeKoreanToJapanese);
    for (WindowFixture* f : {&plain, &deferred}) {
      f->Load(doc);
      f->editor->JumpTo(c.jumpTo);
    }
    for (int n = c.first; n <= c.last; ++n) step(plain, n);
    deferred.editor->BeginDeferredLayout();
    const int invalidations = deferred.host.invalidations;
    for (int n = c.first; n <= c.last; ++n) step(deferred, n);
    EXPECT_EQ(deferred.host.invalidations, invalidations) << c.what;
    EXPECT_FALSE(deferred.host.caretVisible) << c.what;
    deferred.editor->EndDeferredLayout();
    EXPECT_GT(deferred.host.invalidations, invalidations) << c.what;

    const auto& a = plain.Pane().Rows();
    const auto& b = deferred.Pane().Rows();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t slot = 0; slot < a.size(); ++slot) {
      EXPECT_EQ(b[slot].sentence, a[slot].sentence) << c.what << ", slot " << slot;
      EXPECT_EQ(b[slot].line, a[slot].line) << c.what << ", slot " << slot;
      EXPECT_EQ(b[slot].end, a[slot].end) << c.what << ", slot " << slot;
    }
    EXPECT_EQ(deferred.editor->GetCaretPos(), plain.editor->GetCaretPos()) << c.what;
    EXPECT_EQ(deferred.host.caretVisible, plain.host.caretVisible) << c.what;
    if (plain.host.caretVisible) {
      EXPECT_EQ(std::make_pair(deferred.host.caretX, deferred.host.caretY),
                std::make_pair(plain.host.caretX, plain.host.caretY))
          << c.what;
    }
    EXPECT_EQ(deferred.host.scrollPos, plain.host.scrollPos) << c.what;
    EXPECT_EQ(deferred.host.scrollMax, plain.host.scrollMax) << c.what;
  }
}

TEST(PaneDeferredLayout, APaintWhileTheLayoutWaitsLaysItOutFirst) {
  WindowFixture f(doc::kModeKoreanToJapanese);
  std::vector<std::vector<std::string>> doc(30, {"", "k", "j"});
  f.Load(doc);
  f.editor->BeginDeferredLayout();
  // Sentence 2 grows to three lines; the rows still hold its old, one-line layout.
  const std::string longer(3 * 35, 'x');  // 35 cells a line
  f.Store().SetText(2, doc::kKindBack, longer.c_str(), doc::kBySentence, true);
  f.Store().CommitEdit(1);
  // Two rows a sentence: sentence 3 starts at row 5 until sentence 2 is laid out again.
  ASSERT_EQ(f.Pane().Rows()[5].sentence, 3) << "not laid out yet";
  RecordingSurface surface;
  f.editor->OnPaint(surface);
  EXPECT_TRUE(f.editor->LayoutDeferred());
  EXPECT_EQ(f.Pane().Rows()[5].sentence, 2);
  EXPECT_EQ(f.Pane().Rows()[5].line, 3) << "its third line";
  EXPECT_EQ(surface.Row(f.Pane().RowY(5), doc::kKindBack), std::string(35, 'x'));
  f.editor->EndDeferredLayout();
  EXPECT_FALSE(f.editor->LayoutDeferred());
}

TEST(PaneScrollScale, LargeDocumentsScaleTheScrollBar) {
  RecordingEditorHost host;
  CellMeasurer measurer;
  CEditColors colours;
  CEditPainter painter(measurer, host, colours);
  painter.SetScrollRange(70000, 1000 * 3);
  EXPECT_EQ(painter.ScrollScale(), 3);
  EXPECT_EQ(host.scrollMax, 23333);
  EXPECT_EQ(host.scrollPos, 1000);
  painter.SetScrollRange(1, 1);
  EXPECT_EQ(host.scrollMax, 2) << "a one-sentence document";
  EXPECT_EQ(painter.ScrollScale(), 1);
}

TEST(PaneScrollScale, ThumbPositionJumpsByTheScale) {
  WindowFixture f;
  std::vector<std::vector<std::string>> doc(40, {"a", "b"});
  f.Load(doc);
  f.editor->OnVScroll(kScrollThumb, 30);
  EXPECT_EQ(f.Pane().Rows()[1].sentence, 30);
  f.editor->OnVScroll(kScrollBottom, 0);
  EXPECT_EQ(f.Pane().Rows()[1].sentence, 40);
  f.editor->OnVScroll(kScrollTop, 0);
  EXPECT_EQ(f.Pane().Rows()[1].sentence, 1);
}

// Rows start at y = 23 + 4 = 27; text of column 0 at x = 52 + 4 = 56.
TEST(PaneHitTest, PointsMapToPositionsAndBack) {
  WindowFixture f;
  f.Load({{"abcdef", "xy"}, {plat::Utf8ToSjis("あいう"), "z"}});
  struct Case {
    const char* what;
    int x, y;
    int result, sentence, offset, extra, area;
  } cases[] = {
      {"left half of 'c'", 56 + 16 + 3, 30, 1, 1, 2, 0, 0},
      {"right half of 'c' puts the caret after it", 56 + 16 + 5, 30, 1, 1, 2, 1, 0},
      {"past the end of the row", 180, 30, 0, 1, 5, 1, 0},
      {"right half of a double-byte character", 56 + 16 + 9, 27 + 32 + 2, 1, 2, 2, 2, 0},
      {"the Korean column", 248 + 4 + 1, 30, 1, 1, 0, 0, 1},
      {"lower half of the blank row: next sentence", 60, 27 + 16 + 12, 0, 2, 0, 0, 0},
      {"number column", 20, 30, kAreaNumber, 1, 0, 0, kAreaNumber},
      {"icon column", 3, 30, kAreaIcon, 1, 0, 0, kAreaIcon},
  };
  for (const Case& c : cases) {
    HitResult hit;
    EXPECT_EQ(f.Pane().HitTest(c.x, c.y, &hit), c.result) << c.what;
    EXPECT_EQ(hit.sentence, c.sentence) << c.what;
    if (c.result >= 0 && c.result <= 1) {
      EXPECT_EQ(hit.offset, c.offset) << c.what;
      EXPECT_EQ(hit.extra, c.extra) << c.what;
    }
    EXPECT_EQ(hit.area, c.area) << c.what;
  }
}

TEST(PaneHitTest, WrappedRowEndHasTwoCaretForms) {
  WindowFixture f(0, 640, 400);
  // 23 cells a line: "aaaa... " breaks after the space.
  const std::string text = std::string(20, 'a') + " " + std::string(10, 'b');
  f.Load({{text, "k"}});
  int x = 0, y = 0;
  // Start of the text and start of row 2 (offset 21, extra 0).
  EXPECT_EQ(f.Pane().PositionToPoint(TextPos{1, 0, 0, 0}, &x, &y), -1);
  EXPECT_EQ(x, 56);
  EXPECT_EQ(f.Pane().PositionToPoint(TextPos{1, 21, 0, 0}, &x, &y), -1);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(56, 27 + 16));
  // The same place shown at the end of row 1: after the space (offset 20, extra 1).
  EXPECT_EQ(f.Pane().PositionToPoint(TextPos{1, 20, 1, 0}, &x, &y), -2);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(56 + 21 * 8, 27));
  EXPECT_EQ(f.Pane().PositionToPoint(TextPos{1, 5, 0, 0}, &x, &y), 0);
  EXPECT_EQ(x, 56 + 40);
  // End of the text.
  EXPECT_EQ(f.Pane().PositionToPoint(TextPos{1, 31, 0, 0}, &x, &y), -2);
  EXPECT_EQ(f.Pane().PositionToPoint(TextPos{2, 0, 0, 0}, &x, &y), -10);
  // Hit testing the end of row 1 gives the upper form.
  HitResult hit;
  EXPECT_EQ(f.Pane().HitTest(56 + 21 * 8 + 10, 30, &hit), 0);
  EXPECT_EQ(hit.offset, 20);
  EXPECT_EQ(hit.extra, 1);
}

}  // namespace
}  // namespace tav::win
