// The attribute sheet's model: pages, ticks, the count limit and the text handed back.
#include "userdict/word_attributes.h"

#include <gtest/gtest.h>

#include <set>

#include "userdict/soraby_strings.h"

namespace soraby {
namespace {

// Ticks the first `n` unticked boxes of the tangible-noun page; returns how many were taken.
int TickMany(CWordPropertyModel& model, int n) {
  int taken = 0;
  const int rows = static_cast<int>(AttributePages()[kPageTangibleNoun].codes.size());
  model.ShowPage(kPageTangibleNoun);
  for (int row = 0; row < rows && n > 0; ++row, --n) {
    if (model.SetTicked(kPageTangibleNoun, row, true) == CWordPropertyModel::Tick::kDone) ++taken;
  }
  return taken;
}

TEST(WordAttributesTest, TablesHoldEveryCodeOnceOnItsPage) {
  const auto& pages = AttributePages();
  EXPECT_EQ(pages[kPageProperNoun].codes.size(), 23u);
  EXPECT_EQ(pages[kPageTangibleNoun].codes.size(), 41u);
  EXPECT_EQ(pages[kPageIntangibleNoun].codes.size(), 24u);
  EXPECT_EQ(pages[kPageIntangibleNoun2].codes.size(), 22u);
  std::set<std::string> seen;
  const char first[] = {'Q', 'V', 'U', 'U'};
  for (int p = 0; p < kAttributePageCount; ++p) {
    for (const AttributeCode& code : pages[p].codes) {
      EXPECT_EQ(std::string(code.code).size(), 3u);
      EXPECT_EQ(code.code[0], first[p]) << code.code;
      EXPECT_TRUE(seen.insert(code.code).second) << code.code;
    }
  }
}

struct OpenCase {
  const char* text;
  int page;
  int count;
  const char* atOk;  // OK after showing only the first page opened
};

TEST(WordAttributesTest, OpeningPageAndTextAfterOkWithoutChanges) {
  const std::vector<OpenCase> cases = {
      {"VFnQCTURt", kPageProperNoun, 3, "QCTVFnURt"},
      {"UYpUXd", kPageIntangibleNoun2, 2, "UYpUXd"},
      {"ZZZ", kPageProperNoun, 1, ""},
      {"", kPageProperNoun, 0, ""},
      {"UZZVFn", kPageTangibleNoun, 2, "VFn"},  // a "U" code no table holds goes nowhere
  };
  for (const OpenCase& c : cases) {
    CWordPropertyModel model(c.text, 0);
    EXPECT_EQ(model.InitialPage(), c.page) << c.text;
    EXPECT_EQ(model.Count(), c.count) << c.text;
    model.ShowPage(model.InitialPage());
    EXPECT_EQ(model.GetAttributes(), c.atOk) << c.text;
  }
}

TEST(WordAttributesTest, ShownPagesDropCodesTheirTableLacksPagesNeverShownKeepThem) {
  CWordPropertyModel model("QZZVFn", 1);
  EXPECT_EQ(model.GetAttributes(), "QZZVFn");
  model.ShowPage(kPageProperNoun);
  EXPECT_EQ(model.GetAttributes(), "VFn");
  EXPECT_TRUE(!model.Ticked(kPageTangibleNoun, 0));  // not shown yet
  model.ShowPage(kPageTangibleNoun);
  EXPECT_TRUE(model.Ticked(kPageTangibleNoun, 0));
  EXPECT_EQ(model.SetTicked(kPageTangibleNoun, 0, false), CWordPropertyModel::Tick::kDone);
  model.SetTicked(kPageTangibleNoun, 2, true);
  model.SetTicked(kPageTangibleNoun, 1, true);
  EXPECT_EQ(model.GetAttributes(), "VBlVSn");  // table order, not ticking order
}

TEST(WordAttributesTest, TheLimitIsSevenOrTenCodes) {
  CWordPropertyModel jk("", 0);
  EXPECT_EQ(TickMany(jk, 8), 7);
  EXPECT_EQ(jk.RefusalMessage(), kStrMaxSevenAttributes);
  EXPECT_EQ(jk.GetAttributes().size(), 21u);
  // Unticking and ticking the same box at the limit leaves the count as it was.
  jk.SetTicked(kPageTangibleNoun, 0, false);
  EXPECT_EQ(jk.SetTicked(kPageTangibleNoun, 0, true), CWordPropertyModel::Tick::kDone);
  EXPECT_EQ(jk.Count(), 7);
  EXPECT_EQ(jk.SetTicked(kPageTangibleNoun, 20, true), CWordPropertyModel::Tick::kRefused);
  EXPECT_FALSE(jk.Ticked(kPageTangibleNoun, 20));

  CWordPropertyModel kj("", 1);
  EXPECT_EQ(TickMany(kj, 11), 10);
  EXPECT_EQ(kj.RefusalMessage(), kStrMaxTenAttributes);

  // A code nobody knows still counts: one tick fewer is allowed.
  CWordPropertyModel unknown("ZZZ", 0);
  EXPECT_EQ(TickMany(unknown, 8), 6);

  CWordPropertyModel unlimited("", -1);
  EXPECT_EQ(TickMany(unlimited, 20), 20);
}

}  // namespace
}  // namespace soraby
