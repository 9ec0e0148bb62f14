// The validity rules: the compiled-in list, the checks the analyses make, the bracket items
// against a dictionary, and the resources that forward them.
#include "engines/j2k/analysis/validity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engines/common/literal.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/dict/test_support.h"

namespace j2k {
namespace {

TEST(ValidityRules, CountsByMarks) {
  const auto& rules = CompiledValidityRules();
  ASSERT_EQ(rules.size(), 790u);
  std::map<std::string, int> byMarks;
  for (const CValidityRule& r : rules) {
    ++byMarks[std::string{r.mark1, ' ', r.mark2}];
    EXPECT_EQ(r.type, 0);
    EXPECT_LE(r.word.size(), kRuleWordBytes);
    EXPECT_LE(r.condition.size(), kRuleConditionBytes);
  }
  const std::map<std::string, int> expected = {
      {"1 X", 301}, {"4 X", 107}, {"3 X", 91}, {"2 X", 80}, {"5 4", 74}, {"7 X", 31}, {"8 X", 18},
      {"5 7", 38},  {"0 X", 15},  {"5 8", 13}, {"9 X", 7},  {"5 X", 5},  {"6 8", 2},  {"X X", 2},
      {"7 4", 1},   {"5 1", 1},   {"1 5", 1},  {"5 2", 1},  {"4 3", 1},  {"5 3", 1}};
  EXPECT_EQ(byMarks, expected);
}

TEST(ValidityRules, EveryAuthoredConditionNamesAnOpenRule) {
  EXPECT_EQ(UnmatchedValidityConditions(), std::vector<std::string>{});
}

TEST(ValidityRules, OnlyOneWordStandsForAnyWord) {
  int any = 0;
  for (const CValidityRule& r : CompiledValidityRules()) any += r.word.rfind("XX", 0) == 0;
  EXPECT_EQ(any, 1);
}

struct CheckCase {
  const char* text;
  const char* word;
  char mark1, mark2;
  int verdict;
};

class ValidityCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ValidityCheck, Verdict) {
  const CheckCase& c = GetParam();
  CValidityChecker checker(nullptr);
  EXPECT_EQ(checker.Check(Sjis(c.text), Sjis(c.word), c.mark1, c.mark2), c.verdict)
      << c.word << " + " << c.text << " (" << c.mark1 << c.mark2 << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValidityCheck,
    ::testing::Values(
        CheckCase{"ったら", "でも", '2', 'X', kCutRefused},
        CheckCase{"と", "でも", '2', 'X', kCutAllowed},
        CheckCase{"めて", "でも", '2', 'X', kCutRefused},
        // the any-word rule of class 3
        CheckCase{"ですか", "どこ", '3', 'X', kCutRefused},
        CheckCase{"です", "", '3', 'X', kCutRefused},
        CheckCase{"ですか", "どこ", '1', 'X', kCutAllowed},
        // an empty text never meets a plain item
        CheckCase{"", "でも", '2', 'X', kCutAllowed},
        CheckCase{"", "い", '7', 'X', kCutAllowed},
        // the class-6 rules name に and だ only
        CheckCase{"もっと", "", '6', '8', kCutAllowed},
        CheckCase{"もっと", "に", '6', '8', kCutRefused},
        // the same word under other marks is another rule
        CheckCase{"もしれない", "のか", '5', '4', kCutRefused},
        CheckCase{"もしれない", "のか", '5', '7', kCutRefused},
        CheckCase{"もしれない", "のか", '5', '8', kCutAllowed},
        CheckCase{"しい", "ら", '5', '4', kCutRefused},
        CheckCase{"しい", "ら", '5', '7', kCutAllowed},
        CheckCase{"きた", "として", '3', 'X', kCutRefused},
        CheckCase{"なさい", "い", '7', 'X', kCutRefused},
        CheckCase{"対して", "に", '5', '4', kCutRefused},
        CheckCase{"なった", "そう", '8', 'X', kCutRefused},
        CheckCase{"だ", "そう", '8', 'X', kCutAllowed},
        // authored conditions: a noun that is a verb's continuative, not before ます
        CheckCase{"ます", "送り", '1', 'X', kCutRefused},
        CheckCase{"が", "送り", '1', 'X', kCutAllowed},
        CheckCase{"ったら", "なか", '1', 'X', kCutRefused},
        CheckCase{"と", "なか", '1', 'X', kCutAllowed},
        // one refusal and one acceptance for each group of marks
        CheckCase{"れた", "がく", '1', 'X', kCutRefused},         // が|くれた
        CheckCase{"を学ぶ", "がく", '1', 'X', kCutAllowed},
        CheckCase{"後の", "割前", '1', 'X', kCutRefused},         // 二割|前後
        CheckCase{"を払う", "割前", '1', 'X', kCutAllowed},
        CheckCase{"ぐ行く", "です", '2', 'X', kCutRefused},       // で|すぐ
        CheckCase{"か", "です", '2', 'X', kCutAllowed},
        CheckCase{"っている", "をも", '2', 'X', kCutRefused},     // を|持っている
        CheckCase{"含む", "をも", '2', 'X', kCutAllowed},
        CheckCase{"ないよ", "しかし", '3', 'X', kCutRefused},     // しか|しない
        CheckCase{"、", "しかし", '3', 'X', kCutAllowed},
        CheckCase{"日は", "今", '3', 'X', kCutRefused},           // 今日
        CheckCase{"行く", "今", '3', 'X', kCutAllowed},
        CheckCase{"ば", "言え", '4', 'X', kCutRefused},           // 言えば of 言う
        CheckCase{"ない", "言え", '4', 'X', kCutAllowed},
        CheckCase{"るよ", "出てい", '4', 'X', kCutRefused},       // 出て|いる
        CheckCase{"った", "出てい", '4', 'X', kCutAllowed},
        CheckCase{"の時間", "答え", '4', 'X', kCutRefused},       // the noun 答え
        CheckCase{"ます", "答え", '4', 'X', kCutAllowed},
        CheckCase{"いよ", "言ってい", '7', 'X', kCutRefused},     // 言って|いい
        CheckCase{"みを", "痛", '7', 'X', kCutRefused},           // the noun 痛み
        CheckCase{"かった", "痛", '7', 'X', kCutAllowed},
        CheckCase{"館に", "別", '8', 'X', kCutRefused},           // 別館
        CheckCase{"な", "別", '8', 'X', kCutAllowed},
        CheckCase{"ぼる", "少しの", '0', 'X', kCutRefused},       // 少し|のぼる
        CheckCase{"水", "少しの", '0', 'X', kCutAllowed},
        CheckCase{"本の", "ある日", '9', 'X', kCutRefused},       // ある|日本
        CheckCase{"その結果", "により", '9', 'X', kCutAllowed},
        CheckCase{"そって", "により", '9', 'X', kCutRefused},     // に|寄り添って
        CheckCase{"、", "ある日", '9', 'X', kCutAllowed},
        CheckCase{"っぽだ", "から", '5', '4', kCutRefused},      // 空っぽ
        CheckCase{"いい", "から", '5', '4', kCutAllowed},        // 行くから|いい
        CheckCase{"あわせ", "うち", '5', '4', kCutRefused},       // 打ち合わせ
        CheckCase{"わたしは", "とき", '5', '4', kCutAllowed},     // 行くとき|わたしは
        CheckCase{"どき", "とき", '5', '4', kCutRefused},
        CheckCase{"に", "うち", '5', '4', kCutAllowed},
        CheckCase{"ます", "い", '5', '7', kCutRefused},           // the い of います
        CheckCase{"です", "い", '5', '7', kCutAllowed},
        CheckCase{"む", "いね", '5', '7', kCutRefused},           // 居眠り, い|寝る
        CheckCase{"、", "いね", '5', '7', kCutAllowed},
        CheckCase{"うだ", "だったよ", '5', '8', kCutRefused},     // だった|ようだ
        CheckCase{"。", "だったよ", '5', '8', kCutAllowed},
        CheckCase{"ない", "たり", '5', 'X', kCutRefused},         // 足りない
        CheckCase{"する", "たり", '5', 'X', kCutAllowed},
        CheckCase{"めだ", "だ", '6', '8', kCutRefused},           // 駄目
        CheckCase{"よ", "だ", '6', '8', kCutAllowed},
        CheckCase{"けど", "だ", '6', '8', kCutAllowed},         // 静かだ|けど
        CheckCase{"けで", "だ", '6', '8', kCutRefused},         // だけで
        CheckCase{"す", "流れで", 'X', 'X', kCutRefused},         // 流れ|です
        CheckCase{"る", "流れで", 'X', 'X', kCutAllowed},
        CheckCase{"む", "はさ", '7', '4', kCutRefused},
        CheckCase{"い", "はさ", '7', '4', kCutAllowed}));

// A rule list of its own: separators, bracket items, rule types and the first refusal.
TEST(ValidityChecker, ItemsAndBrackets) {
  test::TempDir dir;
  test::WriteDictionary(dir.path(), {{Sjis("さくら"), Ks("벚꽃"), "A110", "", "", "GN", ""},
                                     {Sjis("さく"), Ks("피"), "A440", "", "", "GN", ""}});
  trie_record_jis dict(dir.File("JisJK.da"));
  const std::vector<CValidityRule> rules = {
      {1, Sjis("さ"), '1', 'X', Sjis("か")},           // type 1: never checked
      {0, Sjis("さ"), '1', 'X', Sjis(";;く ら;")},     // runs of separators, a blank
      {0, Sjis("は"), '1', 'X', Sjis("[1]")},         // bracket: a word of class code ?1? beginning with the text
      {0, Sjis("ま"), '1', 'X', Sjis("さ[4]")},       // bracket: class code ?4? beginning with さ + text
      {0, Sjis("や"), '1', 'X', Sjis("さ[5]")},       // class 5 brackets are ignored
  };
  CValidityChecker checker(&dict, rules);
  EXPECT_EQ(checker.Check(Sjis("か"), Sjis("さ"), '1', 'X'), kCutAllowed);
  EXPECT_EQ(checker.Check(Sjis("くだ"), Sjis("さ"), '1', 'X'), kCutRefused);
  EXPECT_EQ(checker.Check(Sjis("らん"), Sjis("さ"), '1', 'X'), kCutRefused);
  EXPECT_EQ(checker.Check(Sjis("さくらが"), Sjis("は"), '1', 'X'), kCutRefused);
  EXPECT_EQ(checker.Check(Sjis("さくが"), Sjis("は"), '1', 'X'), kCutAllowed);  // only さく, of class code 440
  EXPECT_EQ(checker.Check(Sjis("くよ"), Sjis("ま"), '1', 'X'), kCutRefused);
  EXPECT_EQ(checker.Check(Sjis("くよ"), Sjis("や"), '1', 'X'), kCutAllowed);
  CValidityChecker noDictionary(nullptr, rules);
  EXPECT_EQ(noDictionary.Check(Sjis("さくらが"), Sjis("は"), '1', 'X'), kCutAllowed);
}

// Many words, some a prefix or an extension of another: each word's rules refuse only its own
// context, and a word without rules is allowed everywhere.
TEST(ValidityChecker, EachWordFindsOnlyItsOwnRules) {
  std::vector<CValidityRule> rules;
  std::vector<std::string> words;
  for (int i = 0; i < 300; ++i) {
    words.push_back(std::string(static_cast<std::size_t>(1 + i % 5), static_cast<char>('a' + i % 7)) + std::to_string(i / 35));
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  ASSERT_GT(words.size(), 30u);
  for (std::size_t i = 0; i < words.size(); ++i) rules.push_back({0, words[i], '1', 'X', "c" + std::to_string(i)});
  CValidityChecker checker(nullptr, rules);
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(checker.Check("c" + std::to_string(i), words[i], '1', 'X'), kCutRefused) << words[i];
    EXPECT_EQ(checker.Check("c" + std::to_string(i + 1) + "z", words[i], '1', 'X'), kCutAllowed) << words[i];
    EXPECT_EQ(checker.Check("c" + std::to_string(i), words[i] + "q", '1', 'X'), kCutAllowed) << words[i];
  }
  EXPECT_EQ(checker.Check("c0", "", '1', 'X'), kCutAllowed);
}

// Every compiled rule with a plain context refuses that context after its own word.
TEST(ValidityChecker, EveryCompiledRuleIsReachedByItsWord) {
  CValidityChecker checker(nullptr);
  int checked = 0;
  for (const CValidityRule& r : CompiledValidityRules()) {
    const std::string_view condition = r.condition;
    const std::size_t start = condition.find_first_not_of("; ");
    if (start == std::string_view::npos) continue;
    const std::string_view item = condition.substr(start, condition.find_first_of("; ", start) - start);
    if (item.find('[') != std::string_view::npos) continue;
    EXPECT_EQ(checker.Check(item, r.word, r.mark1, r.mark2), kCutRefused) << r.word << " + " << item;
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

TEST(Resources, ForwardsChecksAndStartsWithBothOptionsOn) {
  CJ2K_Resources resources(nullptr);
  EXPECT_EQ(resources.HanjaToHangul, 1);
  EXPECT_EQ(resources.DeleteJapan, 1);
  EXPECT_FALSE(resources.Valid(Sjis("った"), Sjis("でも"), '2', 'X'));
  EXPECT_TRUE(resources.Valid(Sjis("と"), Sjis("でも"), '2', 'X'));
  EXPECT_EQ(resources.LookupVerbForm("&A1@"), nullptr);
}

}  // namespace
}  // namespace j2k
