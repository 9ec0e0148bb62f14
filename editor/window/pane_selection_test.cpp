// Selection states, the mouse state machine (a press released or cancelled) and lock cycling of
// the parallel pane.
#include <gtest/gtest.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// The state joins one bit for each kind covered with 0x10 when the ends differ in sentence or
// kind. From kind 0 to kind 12 it is 0x1 + 0x2 + 0x4000 + 0x10 = 0x4013, which includes the kind
// in between. An end in sentence 0 gives no selection.
TEST(SelectionState, DerivedFromTheTwoEnds) {
  struct Case {
    int s1, k1, s2, k2;
    int state;
  } cases[] = {
      {0, 0, 0, 0, kSelNone},        {1, 0, 1, 0, 0x1},        {1, 1, 1, 1, 0x2},
      {1, 12, 1, 12, 0x4000},        {1, 0, 3, 0, 0x11},       {1, 1, 3, 1, 0x12},
      {2, 12, 5, 12, 0x4010},        {1, 0, 1, 1, 0x13},       {1, 0, 4, 12, 0x4013},
      {2, 1, 2, 12, 0x4012},         {3, 12, 4, 1, 0x4012},    {0, 0, 3, 0, kSelNone},
  };
  for (const Case& c : cases) {
    // The offsets are 0 and 5, so even the cases with the same sentence and kind at both ends
    // describe a real stretch of text.
    Selection s{0, c.s1, 0, c.k1, c.s2, 5, c.k2, 0, 0};
    EXPECT_EQ(CParallelPane::ComputeSelectionState(s), c.state)
        << c.s1 << "/" << c.k1 << " " << c.s2 << "/" << c.k2;
  }
}

// SetSelection takes its ends in either order and stores the earlier one as s1, o1, k1.
TEST(SelectionState, StartIsTheEarlierEnd) {
  WindowFixture f;
  f.Load({{"abcdef", "ghij", "klmn"}, {"opq", "rst", "uvw"}});
  CParallelPane& pane = f.Pane();
  pane.SetSelection(TextPos{1, 4, 0, 0}, TextPos{1, 1, 0, 0}, false);
  EXPECT_EQ(pane.GetSelection().o1, 1);
  EXPECT_EQ(pane.GetSelection().o2, 4);
  // Between kinds 1 and 12 of one sentence the second position starts.
  pane.SetSelection(TextPos{1, 2, 0, 1}, TextPos{1, 1, 0, 12}, false);
  EXPECT_EQ(pane.GetSelection().k1, 12);
  EXPECT_EQ(pane.GetSelection().state, 0x4012);
  pane.SetSelection(TextPos{2, 0, 0, 12}, TextPos{1, 3, 0, 0}, false);
  // The sentence number decides first: sentence 1 starts although it was passed second.
  EXPECT_EQ(pane.GetSelection().s1, 1);
  EXPECT_EQ(pane.GetSelection().state, 0x4013);
  pane.SetSelection(TextPos{1, 2, 0, 0}, TextPos{1, 2, 0, 0}, false);
  EXPECT_EQ(pane.GetSelection().state, kSelNone) << "equal ends clear the selection";
}

// Loads six sentences of one line each, so that y alone tells which sentence a point lies in.
// Y(2), for instance, is 27 + 32 + 4 = 63, four pixels into the row.
class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::vector<std::string>> doc;
    for (int i = 1; i <= 6; ++i) doc.push_back({"japanese" + std::to_string(i), "korean", "back"});
    f.Load(doc);
  }
  // y of the first row of sentence s (each sentence takes two rows from y = 27).
  static int Y(int s) { return 27 + (s - 1) * 32 + 4; }
  WindowFixture f;
};

TEST_F(MouseTest, ClickPlacesTheCaretAndDragSelects) {
  // The first column's text begins at x = 56 and a cell is 8 pixels wide, so x = 74 lies two
  // pixels into the third cell and gives offset 2.
  f.editor->OnLButtonDown(56 + 8 * 2 + 2, Y(1), false);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 2, 0, 0}));
  // The mouse is captured from press to release, so a drag is still followed outside the window.
  EXPECT_TRUE(f.host.capture);
  f.editor->OnMouseMove(56 + 8 * 6 + 2, Y(1), true);
  EXPECT_EQ(f.editor->GetSelectionState(), 0x1);
  f.editor->OnLButtonUp(56 + 8 * 6 + 2, Y(1));
  TextPos a, b;
  f.editor->GetSelection(&a, &b);
  EXPECT_EQ(a.offset, 2);
  EXPECT_EQ(b.offset, 6);
  EXPECT_FALSE(f.host.capture);
  std::string text;
  EXPECT_EQ(f.editor->GetSelectedText(&text, 0, nullptr, nullptr), 1);
  // Offsets 2 to 6 of "japanese1" are "pane"; the character at the end offset is not included.
  EXPECT_EQ(text, "pane");
}

// The press is in the first column and the drag ends right of the last one, so the selection takes
// in the three kinds of sentences 2 to 4.
TEST_F(MouseTest, DragPastTheRightEdgeSelectsWholeTextsOfTheFarColumn) {
  f.editor->OnLButtonDown(60, Y(2), false);
  f.editor->OnMouseMove(700, Y(4), true);
  EXPECT_EQ(f.host.timerStarts, 1) << "outside the window the timer drives the drag";
  // The host only counts timer starts, so the test delivers the tick itself.
  f.editor->OnTimer();
  EXPECT_EQ(f.editor->GetSelectionState(), 0x4013);
  TextPos a, b;
  f.editor->GetSelection(&a, &b);
  EXPECT_EQ(a.sentence, 2);
  EXPECT_EQ(b.sentence, 4);
  // A point past the right edge counts as the last column, which shows kind 12 here.
  EXPECT_EQ(b.kind, 12);
  EXPECT_EQ(f.editor->GetSelectionSide(), 2);
}

// Replaces the six sentences with forty, so there is enough text below the pane to scroll into.
TEST_F(MouseTest, DragBelowThePaneScrollsALineEachTick) {
  std::vector<std::vector<std::string>> doc(40, {"a", "b", "c"});
  f.Load(doc);
  f.editor->OnLButtonDown(60, Y(1), false);
  f.editor->OnMouseMove(60, 450, true);
  f.editor->OnTimer();
  f.editor->OnTimer();
  EXPECT_EQ(f.Pane().Rows()[1].sentence, 2);
  EXPECT_EQ(f.Pane().Rows()[1].line, 1);
  f.editor->OnMouseMove(60, Y(3), true);
  EXPECT_GE(f.host.timerStops, 1) << "back inside, the timer stops";
}

TEST_F(MouseTest, NumberColumnPicksSentenceRanges) {
  // x = 20 falls in the number column, which follows the 12-pixel icon column and ends at x = 52.
  f.editor->OnLButtonDown(20, Y(2), false);
  EXPECT_EQ(f.editor->GetSelectionState(), kSelSentences);
  f.editor->OnMouseMove(20, Y(4), true);
  int first = 0, last = 0;
  f.editor->GetSelectedSentences(&first, &last, doc::kBySentence);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
  f.editor->OnMouseMove(120, Y(4), true);
  EXPECT_EQ(f.editor->GetSelectionState(), kSelNone) << "leaving the number column drops the range";
  // Coming back to the column restores a range that still starts at the pressed sentence: 2 to 3,
  // although the selection had been dropped meanwhile.
  f.editor->OnMouseMove(20, Y(3), true);
  f.editor->OnLButtonUp(20, Y(3));
  f.editor->GetSelectedSentences(&first, &last, doc::kBySentence);
  EXPECT_EQ(std::make_pair(first, last), std::make_pair(2, 3));
}

// A press can end without its release: another window takes the mouse, or the help takes over
// and cancels what was under way. The drag ends where it stood and nothing it started goes on.
TEST_F(MouseTest, ACancelledDragKeepsItsSelectionAndNothingOfItGoesOn) {
  f.editor->OnLButtonDown(56 + 8 * 2 + 2, Y(1), false);
  f.editor->OnMouseMove(56 + 8 * 6 + 2, Y(1), true);
  f.editor->OnMouseMove(56 + 8 * 6 + 2, 450, true);  // below the pane: the timer drives it
  ASSERT_EQ(f.host.timerStarts, 1);
  EXPECT_FALSE(f.host.caretVisible) << "the caret hides while the button is down";
  TextPos a, b;
  f.editor->GetSelection(&a, &b);
  // The end is noted just before the cancel, so the later comparison shows that neither the cancel
  // nor the events after it moved it.
  const TextPos dragged = b;

  f.editor->CancelMode();
  EXPECT_FALSE(f.host.capture);
  EXPECT_GE(f.host.timerStops, 1);
  EXPECT_TRUE(f.host.caretVisible) << "the caret shows again without a release";
  // A tick already queued, a move with the button still down and the late release change
  // nothing.
  f.editor->OnTimer();
  // The button flag is set and the point lies in sentence 2, so a drag still under way would
  // extend the selection to there.
  f.editor->OnMouseMove(56 + 8 * 8 + 2, Y(2), true);
  f.editor->OnLButtonUp(56 + 8 * 8 + 2, Y(2));
  TextPos a2, b2;
  f.editor->GetSelection(&a2, &b2);
  EXPECT_EQ(a2, (TextPos{1, 2, 0, 0}));
  EXPECT_EQ(b2, dragged);

  // The next drag that leaves the pane at once is driven by the timer again, whether the last
  // one was cancelled or released outside the pane.
  f.editor->OnLButtonDown(60, Y(2), false);
  f.editor->OnMouseMove(60, 450, true);
  // The starts go from 1 to 2 here and to 3 below, one for each drag that leaves the pane. Both
  // ways of ending a drag must therefore let the timer be started anew.
  EXPECT_EQ(f.host.timerStarts, 2);
  f.editor->OnLButtonUp(60, 450);
  f.editor->OnLButtonDown(60, Y(2), false);
  f.editor->OnMouseMove(60, 450, true);
  EXPECT_EQ(f.host.timerStarts, 3);
}

// In mode 0 a click steps the lock through 1, 2 and back to 0; in modes 1 and 2 it only switches
// between 1 and 0. The last click in each list shows that the cycle starts over.
TEST(LockCycling, IconClickCyclesByMode) {
  struct Case {
    int mode;
    std::vector<int> locks;  // lock kind after each click
  } cases[] = {
      {0, {1, 2, 0, 1}},
      {1, {1, 0, 1}},
      {2, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    WindowFixture f(c.mode);
    f.Load({{"a", "b", "c"}, {"d", "e", "f"}});
    for (int expected : c.locks) {
      // x = 5 is in the icon column and y = 63 in the first row of sentence 2. The lock is read
      // after the release, since a press alone does not change it.
      f.editor->OnLButtonDown(5, 27 + 32 + 4, false);
      f.editor->OnLButtonUp(5, 27 + 32 + 4);
      EXPECT_EQ(f.Store().GetLockKind(2, doc::kBySentence), expected) << "mode " << c.mode;
      EXPECT_EQ(f.Store().GetLockKind(1, doc::kBySentence), 0);
      // The press selects the sentence for as long as the button is down, and the release takes
      // that selection away again.
      EXPECT_EQ(f.editor->GetSelectionState(), kSelNone);
    }
  }
}

// The release counts as a click only on the sentence that was pressed. Here the press is on
// sentence 1 and the release on sentence 2, and neither lock may change.
TEST(LockCycling, ReleaseElsewhereLeavesTheLock) {
  WindowFixture f;
  f.Load({{"a", "b", "c"}, {"d", "e", "f"}});
  f.editor->OnLButtonDown(5, 31, false);
  f.editor->OnMouseMove(5, 27 + 32 + 4, true);
  f.editor->OnLButtonUp(5, 27 + 32 + 4);
  EXPECT_EQ(f.Store().GetLockKind(1, doc::kBySentence), 0);
  EXPECT_EQ(f.Store().GetLockKind(2, doc::kBySentence), 0);
}

TEST(LockCycling, ACancelledIconPressLeavesTheLockAndItsSelection) {
  WindowFixture f;
  f.Load({{"a", "b", "c"}, {"d", "e", "f"}});
  f.editor->OnLButtonDown(5, 27 + 32 + 4, false);
  // Makes sure the press did select something, or the check for an empty selection after the
  // cancel would prove nothing.
  ASSERT_NE(f.editor->GetSelectionState(), kSelNone);
  f.editor->CancelMode();
  // The late release lands on the very icon that was pressed, so only the cancel can keep it from
  // changing the lock.
  f.editor->OnLButtonUp(5, 27 + 32 + 4);
  EXPECT_EQ(f.Store().GetLockKind(2, doc::kBySentence), 0);
  EXPECT_EQ(f.editor->GetSelectionState(), kSelNone);
  EXPECT_TRUE(f.host.caretVisible);
}

// A press and release on the mark in the header band reaches the host as a command. Mode 0 posts
// 33004, while modes 1 and 2 both post 33002.
TEST(ModeMark, ReleaseOnTheHeaderMarkPostsTheOtherMode) {
  struct Case {
    int mode, command;
  } cases[] = {{0, 33004}, {1, 33002}, {2, 33002}};
  for (const Case& c : cases) {
    WindowFixture f(c.mode);
    f.editor->OnLButtonDown(40, 10, false);
    f.editor->OnLButtonUp(40, 10);
    // Exactly one command is expected, so press and release must not both post one.
    ASSERT_EQ(f.host.commands.size(), 1u) << c.mode;
    EXPECT_EQ(f.host.commands[0], c.command);
  }
}

// The points lie in turn in the icon column, the number column, a text, the header, the mode mark
// and left of the window.
TEST(CursorShape, FollowsTheColumnUnderThePointer) {
  WindowFixture f;
  struct Case {
    int x, y;
    CursorShape shape;
  } cases[] = {
      {5, 100, CursorShape::kLock},      {30, 100, CursorShape::kTranslate},
      {300, 100, CursorShape::kIBeam},   {300, 10, CursorShape::kArrow},
      {40, 10, CursorShape::kTranslate}, {-5, 100, CursorShape::kArrow},
  };
  for (const Case& c : cases) {
    // OnSetCursor takes no position, so the shape depends on the last mouse move, which has to
    // come first.
    f.editor->OnMouseMove(c.x, c.y, false);
    f.editor->OnSetCursor();
    EXPECT_EQ(f.host.cursor, c.shape) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace tav::win
