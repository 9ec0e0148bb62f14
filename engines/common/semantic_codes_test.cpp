// The semantic-code list and its hierarchy: every code in list order, every link resolvable.
#include "engines/common/semantic_codes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(SemanticCodes, ListAndHierarchyAgree) {
  // Fatal on failure, because substr below throws when its start lies past the end of a shorter
  // list.
  ASSERT_EQ(tav::kSemanticCodeList.size(), 528u);
  EXPECT_EQ(tav::kSemanticCodeList.substr(0, 12), "#QCT#QNP#QHP");
  for (int i = 0; i < tav::kSemanticCodeCount; ++i) {
    // Each code takes four characters with its '#', so the letters of code 2 start at 2 * 4 + 1 =
    // 9.
    EXPECT_EQ(tav::kSemanticCodeList.substr(static_cast<std::size_t>(i) * 4 + 1, 3),
              std::string_view(tav::kSemanticHierarchy[i].code, 3));
    for (const auto& p : tav::kSemanticHierarchy[i].parents) {
      if (p[0]) {
        EXPECT_GE(tav::FindSemanticNode(std::string_view(p, 3)), 0) << p;
      }
    }
    for (const auto& c : tav::kSemanticHierarchy[i].children) {
      if (c[0]) {
        EXPECT_GE(tav::FindSemanticNode(std::string_view(c, 3)), 0) << c;
      }
    }
  }
  // The last of the 132 codes has index 131.
  EXPECT_EQ(tav::FindSemanticNode("Wbg"), 131);
  EXPECT_EQ(tav::FindSemanticNode("UFl"), -1);
}

}  // namespace
