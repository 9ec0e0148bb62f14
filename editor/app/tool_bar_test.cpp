// The main tool bar: the bar an empty profile gives, the layouts of the display styles, the
// customisation dialog's lists, the refusal of more rows than the order list holds, and the
// choice kept in the profile across a restart.
#include "editor/app/tool_bar.h"

#include <gtest/gtest.h>

#include "editor/app/app_settings.h"
#include "editor/app/menu_table.h"

namespace tav::app {
namespace {

class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppSettings::DeleteUserValue("DISPLAY", "BARDISP");
    for (int i = 0; i < kBarButtonCount; ++i)
      AppSettings::DeleteUserValue("DISPLAY", "BARBUTTON" + std::to_string(i));
    for (int i = 0; i < kBarOrderSize; ++i)
      AppSettings::DeleteUserValue("DISPLAY", "BARBUTTONL" + std::to_string(i));
  }
  static std::vector<std::string> Labels(const std::vector<BarEntry>& entries) {
    std::vector<std::string> labels;
    for (const BarEntry& e : entries)
      labels.push_back(e.separator ? "|" : ToolBarButtons()[e.number].barLabel);
    return labels;
  }
};

TEST_F(ToolBarTest, AnEmptyProfileGivesTheDefaultBarWithLargeLabelledIcons) {
  const BarSettings s = BarSettings::Load();
  EXPECT_EQ(s, BarSettings::Defaults());
  const std::vector<BarEntry> entries = BarEntries(s);
  EXPECT_EQ(Labels(entries), (std::vector<std::string>{"新規", "開く", "翻訳", "中止", "登録",
                                                      "メール", "韓日", " 日韓日 ", "設定"}));
  EXPECT_EQ(entries[2].command, kMenuTranslateToEnd);
  EXPECT_EQ(entries[8].command, kMenuSettings);
  for (const BarEntry& e : entries) EXPECT_TRUE(e.labelled);
  EXPECT_EQ(MetricsOfStyle(s.style).imageSize, 24);
}

TEST_F(ToolBarTest, EachButtonsCommandAndPictureAreThoseOfItsMenuItem) {
  for (int n = 1; n <= kBarButtonCount; ++n) {
    const ToolButton& b = ToolBarButtons()[n];
    const MenuNode* item = FindMenuItem(b.command);
    ASSERT_NE(item, nullptr) << n;
    EXPECT_EQ(item->icon, b.icon) << n;
  }
}

TEST_F(ToolBarTest, StylesSeparatorsAndTheEndOfTheOrderList) {
  struct Case {
    int style;
    std::vector<int> order;
    std::vector<std::string> labels;
    std::vector<int> images;  // image index per entry, -1 for a separator
    bool labelled;
    BarMetrics metrics;
  };
  const Case cases[] = {
      {0, {8, 0, 9}, {"翻訳", "|", "中止"}, {0, -1, 1}, false, {16, 23, 22}},
      {1, {0, 0, 13}, {"|", "|", "ﾊﾞｰｼﾞｮﾝ"}, {-1, -1, 0}, false, {24, 31, 30}},
      {2, {3, 99, 4}, {"保存", "切り取り"}, {0, 1}, true, {16, 23, 38}},
      {3, {}, {}, {}, true, {24, 31, 46}},  // the first entry is -1: an empty bar
  };
  for (const Case& c : cases) {
    BarSettings s = BarSettings::Defaults();
    s.style = c.style;
    s.order.fill(-1);
    std::copy(c.order.begin(), c.order.end(), s.order.begin());
    const std::vector<BarEntry> entries = BarEntries(s);
    EXPECT_EQ(Labels(entries), c.labels) << c.style;
    for (std::size_t i = 0; i < entries.size() && i < c.images.size(); ++i) {
      EXPECT_EQ(entries[i].imageIndex, c.images[i]) << c.style << " entry " << i;
      if (!entries[i].separator) {
        EXPECT_EQ(entries[i].labelled, c.labelled) << c.style;
      }
    }
    const BarMetrics m = MetricsOfStyle(c.style);
    EXPECT_EQ(m.imageSize, c.metrics.imageSize);
    EXPECT_EQ(m.buttonWidth, c.metrics.buttonWidth);
    EXPECT_EQ(m.buttonHeight, c.metrics.buttonHeight);
  }
  // All twenty entries are taken, none past them.
  BarSettings full = BarSettings::Defaults();
  full.order.fill(0);
  EXPECT_EQ(BarEntries(full).size(), static_cast<std::size_t>(kBarOrderSize));
}

TEST_F(ToolBarTest, TheDialogsListsAddRemoveAndMoveRows) {
  ToolBarCustomizer c(BarSettings::Defaults());
  // Available: the separator, then the buttons off the bar by number.
  EXPECT_EQ(c.Available(), (std::vector<int>{0, 3, 4, 5, 6, 7, 11, 13}));
  EXPECT_EQ(c.Current(), (std::vector<int>{1, 2, 8, 9, 10, 12, 14, 15, 16}));
  // The separator twice: two rows, and it stays available.
  EXPECT_EQ(c.Add(0, 1), 1);
  EXPECT_EQ(c.Add(0, -1), 10);
  EXPECT_EQ(c.Available().front(), 0);
  // A button leaves the available list and comes back when removed.
  EXPECT_EQ(c.Add(1, 0), 0);  // 保存 first
  EXPECT_EQ(c.Available(), (std::vector<int>{0, 4, 5, 6, 7, 11, 13}));
  EXPECT_EQ(c.Current(), (std::vector<int>{3, 1, 0, 2, 8, 9, 10, 12, 14, 15, 16, 0}));
  c.Remove(0);
  EXPECT_EQ(c.Available(), (std::vector<int>{0, 3, 4, 5, 6, 7, 11, 13}));
  c.Move(0, 3);  // 新規 after 開く and 翻訳
  EXPECT_EQ(c.Current(), (std::vector<int>{0, 2, 8, 1, 9, 10, 12, 14, 15, 16, 0}));
  c.Remove(100);  // nothing
  EXPECT_EQ(c.Add(-1, 0), -1);
  EXPECT_EQ(c.Current().size(), 11u);
}

TEST_F(ToolBarTest, MoreRowsThanTheOrderListHoldsAreRefusedWithItsLimit) {
  ToolBarCustomizer c(BarSettings::Defaults());
  while (c.Current().size() < static_cast<std::size_t>(kBarOrderSize)) c.Add(0, -1);
  BarSettings out;
  std::string message;
  ASSERT_TRUE(c.Commit(&out, &message));
  EXPECT_EQ(out.order.back(), 0);
  c.Add(0, -1);  // the twenty-first row
  out = BarSettings::Defaults();
  EXPECT_FALSE(c.Commit(&out, &message));
  EXPECT_EQ(message, "ボタン数が多すぎます。20個以下にしてください");
  EXPECT_EQ(out, BarSettings::Defaults()) << "nothing is written on a refusal";
  c.Remove(20);
  EXPECT_TRUE(c.Commit(&out, &message));
}

TEST_F(ToolBarTest, TheChoiceIsKeptInTheProfileAcrossARestart) {
  // Every button removed: all twenty order entries are stored as -1.
  {
    ToolBarCustomizer c(BarSettings::Load());
    while (!c.Current().empty()) c.Remove(0);
    c.SetLabels(false);
    BarSettings out;
    ASSERT_TRUE(c.Commit(&out, nullptr));
    ASSERT_TRUE(out.Save());
  }
  BarSettings loaded = BarSettings::Load();
  EXPECT_EQ(loaded.style, 1);
  for (int v : loaded.order) EXPECT_EQ(v, -1);
  for (int v : loaded.flags) EXPECT_EQ(v, 0);
  EXPECT_TRUE(BarEntries(loaded).empty());
  EXPECT_EQ(AppSettings::GetUserInt("DISPLAY", "BARBUTTONL19", 5), -1);
  // A bar of separators and buttons in a chosen order, small icons.
  {
    ToolBarCustomizer c(loaded);
    c.Add(13, -1);  // ﾊﾞｰｼﾞｮﾝ (13)
    c.Add(0, 0);
    c.Add(1, 0);  // 新規 (1)
    c.SetLargeIcons(false);
    c.SetLabels(true);
    BarSettings out;
    ASSERT_TRUE(c.Commit(&out, nullptr));
    ASSERT_TRUE(out.Save());
  }
  loaded = BarSettings::Load();
  EXPECT_EQ(loaded.style, 2);
  EXPECT_EQ(Labels(BarEntries(loaded)), (std::vector<std::string>{"新規", "|", "ﾊﾞｰｼﾞｮﾝ"}));
  // Reset and OK store the default order without separators.
  {
    ToolBarCustomizer c(loaded);
    c.Reset();
    BarSettings out;
    ASSERT_TRUE(c.Commit(&out, nullptr));
    ASSERT_TRUE(out.Save());
  }
  EXPECT_EQ(BarSettings::Load(), BarSettings::Defaults());
}

}  // namespace
}  // namespace tav::app
