// The engine's generated tables as the build makes them from the rule sources.
#include <gtest/gtest.h>

#include "engines/k2j/rules/sense_rule_table.h"

namespace {

TEST(SenseRuleTable, HasEveryEntryAndEntryZeroIsNoSenseRule) {
  ASSERT_EQ(sizeof(SenseRuleTable) / sizeof(SenseRuleTable[0]), 9461u);
  ASSERT_EQ(sizeof(SenseRuleWindow) / sizeof(SenseRuleWindow[0]), 9461u);
  EXPECT_EQ(SenseRuleTable[0], &NoSenseRule);
  EXPECT_EQ(SenseRuleWindow[0].left, 0);
  EXPECT_EQ(SenseRuleWindow[0].right, 0);
  EXPECT_EQ(SenseRuleWindow[0].third, -1);
}

}  // namespace
