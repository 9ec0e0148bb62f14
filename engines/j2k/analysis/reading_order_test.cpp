// The inflected forms that may follow a verb reading: every form of a class's row is found after
// the stem, the longest of those that begin the text wins, and texts that only share a first
// byte with a form find nothing.
#include "engines/j2k/analysis/reading_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/verb_inflection.h"

namespace j2k {
namespace {

// The row's forms straight from the table, as the analysis may meet them.
std::vector<std::string> Forms(int conjClass) {
  std::vector<std::string> forms;
  for (int c = 0; c < kVerbForms; ++c) {
    const std::string& form = VerbInflection(conjClass + kFirstClassRow, c);
    if (!form.empty() && form != "(-X8|)") forms.push_back(form);
  }
  return forms;
}

// The longest form of the row that begins text, by a scan of the whole row.
std::size_t LongestByScan(int conjClass, const std::string& text) {
  std::size_t longest = 0;
  for (const std::string& form : Forms(conjClass)) {
    if (text.compare(0, form.size(), form) == 0) longest = std::max(longest, form.size());
  }
  return longest;
}

TEST(LongestInflection, AgreesWithAScanOfTheRowForEveryFormAndTail) {
  const std::string tails[] = {"", Sjis("。"), Sjis("ます"), "x"};
  for (int k = 0; k < kConjugationClasses; ++k) {
    for (const std::string& form : Forms(k)) {
      for (const std::string& tail : tails) {
        const std::string text = form + tail;
        EXPECT_EQ(LongestInflection(k, text), LongestByScan(k, text)) << "class " << k << " text " << text;
        EXPECT_TRUE(InflectionFollows(k, text)) << "class " << k << " text " << text;
        EXPECT_GE(LongestInflection(k, text), form.size()) << "class " << k;
      }
      // The form's first byte alone begins no form of two bytes or more.
      const std::string first = form.substr(0, 1);
      EXPECT_EQ(LongestInflection(k, first), LongestByScan(k, first)) << "class " << k;
    }
  }
}

TEST(LongestInflection, NothingBeginsAnEmptyOrForeignText) {
  for (int k = 0; k < kConjugationClasses; ++k) {
    EXPECT_EQ(LongestInflection(k, ""), 0u);
    EXPECT_EQ(LongestInflection(k, "abc"), 0u);
  }
  EXPECT_EQ(LongestInflection(-1, Sjis("ます")), 0u);
  EXPECT_EQ(LongestInflection(kConjugationClasses, Sjis("ます")), 0u);
  EXPECT_FALSE(InflectionFollows(kConjugationClasses, Sjis("ます")));
}

}  // namespace
}  // namespace j2k
