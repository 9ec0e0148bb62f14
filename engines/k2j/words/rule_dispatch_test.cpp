// Running rules by number from the table handed to the runtime, and without one.
#include <gtest/gtest.h>

#include "engines/k2j/words/rule_table.h"
#include "engines/k2j/words/rule_table_fixture.h"

namespace {

int dispatchCalls = 0;
int DispatchCountingRule() {
  ++dispatchCalls;
  return 7;
}

TEST(SenseRuleDispatch, CallsInsideTheHandedTableOnly) {
  k2j::test::TestSenseRuleTable table;
  table.rules[0] = DispatchCountingRule;
  table.rules[kSenseRuleCount - 1] = DispatchCountingRule;
  table.windows[0] = {1, 2, 1};
  table.windows[5] = {3, 0, -1};
  dispatchCalls = 0;
  for (int rule : {0, kSenseRuleCount - 1}) EXPECT_EQ(DispatchSenseRule(rule), 7) << rule;
  // Numbers outside the table, and an entry without a function, call nothing.
  for (int rule : {kSenseRuleCount, -1, 1 << 20, 1}) EXPECT_EQ(DispatchSenseRule(rule), 0) << rule;
  EXPECT_EQ(dispatchCalls, 2);

  EXPECT_EQ(&GetSenseRuleWindow(5), &table.windows[5]);
  for (int rule : {kSenseRuleCount, -1}) EXPECT_EQ(&GetSenseRuleWindow(rule), &table.windows[0]) << rule;
}

TEST(SenseRuleDispatch, WithoutATableNoRuleRunsAndEveryWindowIsEmpty) {
  {
    k2j::test::TestSenseRuleTable table;
    table.rules[3] = DispatchCountingRule;
    table.windows[3] = {2, 1, 1};
  }
  // The table is taken back: nothing of it is reached any more.
  dispatchCalls = 0;
  for (int rule : {0, 3, kSenseRuleCount - 1, -1}) {
    EXPECT_EQ(DispatchSenseRule(rule), 0) << rule;
    const SenseRuleWindowRec& w = GetSenseRuleWindow(rule);
    EXPECT_TRUE(w.left == 0 && w.right == 0 && w.third == -1) << rule;
  }
  EXPECT_EQ(dispatchCalls, 0);

  // A table half given is no table.
  SenseRuleFn rules[kSenseRuleCount] = {};
  rules[3] = DispatchCountingRule;
  SetSenseRuleTable(rules, nullptr);
  EXPECT_EQ(DispatchSenseRule(3), 0);
  EXPECT_EQ(dispatchCalls, 0);
}

}  // namespace
