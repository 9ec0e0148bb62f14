#include "engines/k2j/words/rule_object.h"

#include <gtest/gtest.h>

namespace {

TEST(CRule, IsReadyWithOrWithoutTopicCheckAndServicesAreSafe) {
  for (int flag : {0, 1}) {
    CRule rule(flag);
    EXPECT_EQ(rule.IsReady(), 1);
    EXPECT_EQ(rule.GetCheckTopic(), flag);
    rule.GetPostXltRules(0);
    rule.DeletePostXltRule(0, "x");
    rule.SaveTekiyakuRule(0, nullptr);
    EXPECT_EQ(rule.MakeRuleItems("x"), nullptr);
  }
}

}  // namespace
