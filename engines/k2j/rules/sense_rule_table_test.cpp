// The engine's generated tables as the build makes them from the rule sources.
#include <gtest/gtest.h>

#include "engines/k2j/words/rule_tables.h"

namespace {

TEST(SenseRuleTable, HasEveryEntryAndEntryZeroIsNoSenseRule) {
  ASSERT_EQ(sizeof(SenseRuleTable) / sizeof(SenseRuleTable[0]), 9461u);
  ASSERT_EQ(sizeof(SenseRuleWindow) / sizeof(SenseRuleWindow[0]), 9461u);
  EXPECT_EQ(SenseRuleTable[0], &NoSenseRule);
  EXPECT_EQ(SenseRuleWindow[0].left, 0);
  EXPECT_EQ(SenseRuleWindow[0].right, 0);
  EXPECT_EQ(SenseRuleWindow[0].third, -1);
}

int calls = 0;
int CountingRule() {
  ++calls;
  return 7;
}

TEST(DispatchSenseRule, CallsInsideTheTableOnly) {
  SenseRuleFn saved0 = SenseRuleTable[0];
  SenseRuleFn saved9460 = SenseRuleTable[9460];
  EXPECT_EQ(DispatchSenseRule(0), 0);
  SenseRuleTable[0] = CountingRule;
  SenseRuleTable[9460] = CountingRule;
  calls = 0;
  EXPECT_EQ(DispatchSenseRule(0), 7);
  EXPECT_EQ(DispatchSenseRule(9460), 7);
  EXPECT_EQ(DispatchSenseRule(9461), 0);
  EXPECT_EQ(DispatchSenseRule(-1), 0);
  EXPECT_EQ(DispatchSenseRule(1 << 20), 0);
  EXPECT_EQ(calls, 2);
  SenseRuleTable[0] = saved0;
  SenseRuleTable[9460] = saved9460;
  EXPECT_EQ(&GetSenseRuleWindow(9461), &SenseRuleWindow[0]);
}

}  // namespace
