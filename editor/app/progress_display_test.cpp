// The progress display: range and position kept only when sound, the tiles and rectangles
// one paint draws, its place on the status bar, and when a run shows it.
#include "editor/app/progress_display.h"

#include <gtest/gtest.h>

namespace tav::app {
namespace {

TEST(ProgressRange, OnlyASoundRangeOrAPositionWithinItIsKept) {
  ProgressRange r;
  EXPECT_EQ(r.Lower(), 0);
  EXPECT_EQ(r.Upper(), 100);
  EXPECT_TRUE(r.SetRange(3, 9));
  EXPECT_FALSE(r.SetRange(9, 3));
  EXPECT_EQ(r.Lower(), 3);
  EXPECT_EQ(r.Upper(), 9);
  EXPECT_TRUE(r.SetPos(5));
  EXPECT_FALSE(r.SetPos(2));
  EXPECT_FALSE(r.SetPos(10));
  EXPECT_EQ(r.Pos(), 5);
  EXPECT_TRUE(r.SetPos(9));
  EXPECT_DOUBLE_EQ(r.Fraction(), 1.0);
  EXPECT_TRUE(r.SetRange(4, 4));  // a run of one sentence
  EXPECT_DOUBLE_EQ(r.Fraction(), 0.0);
}

TEST(ProgressPaint, TheDoneAndRestRectanglesAndTheTiles) {
  struct Case {
    const char* name;
    int width, height, tileW, tileH, lower, upper, pos;
    PixelRect done, rest;
    int columns, rows;
  };
  const Case cases[] = {
      // At the upper bound all but the margin shows tiles; nothing shows the background.
      {"full", 200, 18, 16, 8, 1, 50, 50, {1, 1, 199, 17}, {201, 1, 201, 17}, 13, 3},
      // At the lower bound the whole inner area is background.
      {"empty", 200, 18, 16, 8, 1, 50, 1, {1, 1, 1, 17}, {1, 1, 199, 17}, 13, 3},
      // Half way: the boundary at 100 keeps a pixel on each side.
      {"half", 200, 18, 16, 8, 0, 10, 5, {1, 1, 99, 17}, {101, 1, 199, 17}, 13, 3},
      // The fraction's share of the width is truncated: 100 * 1/3 = 33.
      {"third", 100, 10, 7, 7, 0, 3, 1, {1, 1, 32, 9}, {34, 1, 99, 9}, 15, 2},
      // A control smaller than one tile: one partial tile.
      {"small", 12, 6, 16, 8, 0, 2, 1, {1, 1, 5, 5}, {7, 1, 11, 5}, 1, 1},
  };
  for (const Case& c : cases) {
    ProgressRange r;
    ASSERT_TRUE(r.SetRange(c.lower, c.upper));
    ASSERT_TRUE(r.SetPos(c.pos));
    const ProgressPaint p = PlanProgressPaint(c.width, c.height, c.tileW, c.tileH, r);
    EXPECT_EQ(p.done, c.done) << c.name;
    EXPECT_EQ(p.rest, c.rest) << c.name;
    EXPECT_EQ(p.columns, c.columns) << c.name;
    EXPECT_EQ(p.rows, c.rows) << c.name;
    // The tiles cover the whole control.
    EXPECT_GE(p.columns * c.tileW, c.width) << c.name;
    EXPECT_GE(p.rows * c.tileH, c.height) << c.name;
  }
}

TEST(ProgressPlacement, ItCoversTheEndOfTheMessagePaneAndMostOfTheFirstIndicator) {
  EXPECT_EQ(ProgressPlacement({600, 2, 660, 22}), (PixelRect{350, 2, 637, 22}));
}

TEST(ProgressPlacement, ARunShowsItOverSeveralSentencesInAWideEnoughView) {
  EXPECT_TRUE(RunShowsProgress(701, 300, 1, 2));
  EXPECT_FALSE(RunShowsProgress(700, 300, 1, 2)) << "exactly twice the width plus 100";
  EXPECT_FALSE(RunShowsProgress(2000, 300, 7, 7)) << "one sentence";
}

}  // namespace
}  // namespace tav::app
