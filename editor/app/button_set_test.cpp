// The button-set tool bar: hiding and showing buttons by picture, separators that stay, and a
// table made once.
#include "editor/app/button_set.h"

#include <gtest/gtest.h>

namespace tav::app {
namespace {

// Checks the button set through the command numbers of its visible records, which Commands
// collects in table order with 0 for a separator. Each fixture test starts from a fresh set of
// four buttons and two separators. Hiding is then judged by what drops out of that list and where
// it returns.
std::vector<unsigned> Commands(const ButtonSet& set) {
  std::vector<unsigned> out;
  for (const ButtonRecord& b : set.VisibleButtons()) out.push_back(b.command);
  return out;
}

class ButtonSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(set.Load({{57600, 0, 0}, {57601, 0, 1}, {0, kSeparatorStyle, -1}, {57607, 0, 2},
                          {32773, 0, 3}, {0, kSeparatorStyle, -1}}));
  }
  ButtonSet set;
};

TEST_F(ButtonSetTest, AHiddenButtonLeavesItsPlaceAndComesBackToIt) {
  EXPECT_EQ(Commands(set), (std::vector<unsigned>{57600, 57601, 0, 57607, 32773, 0}));
  ASSERT_TRUE(set.SetButtonVisible(2, false));
  EXPECT_FALSE(set.IsButtonVisible(2));
  EXPECT_EQ(Commands(set), (std::vector<unsigned>{57600, 57601, 0, 32773, 0}));
  ASSERT_TRUE(set.SetButtonVisible(2, true));
  EXPECT_EQ(Commands(set), (std::vector<unsigned>{57600, 57601, 0, 57607, 32773, 0}));
}

TEST_F(ButtonSetTest, SeparatorsAndUnknownPicturesCannotBeHidden) {
  // Both separators have picture -1, but the lookup takes only records of style 0, so -1 finds
  // nothing.
  EXPECT_FALSE(set.SetButtonVisible(-1, false));
  EXPECT_FALSE(set.SetButtonVisible(9, false));
  EXPECT_FALSE(set.IsButtonVisible(9));
  EXPECT_EQ(set.VisibleButtons().size(), 6u);
}

TEST_F(ButtonSetTest, TheTableIsMadeOnceAndANewLoadKeepsIt) {
  // Hidden before the second load, so the test also shows that a reload does not make buttons
  // visible again.
  set.SetButtonVisible(0, false);
  EXPECT_TRUE(set.Load({{1, 0, 0}}));
  EXPECT_EQ(set.Table().size(), 6u);
  EXPECT_FALSE(set.IsButtonVisible(0));
  ButtonSet empty;
  EXPECT_FALSE(empty.Load({}));
  EXPECT_TRUE(empty.Table().empty());
}

}  // namespace
}  // namespace tav::app
