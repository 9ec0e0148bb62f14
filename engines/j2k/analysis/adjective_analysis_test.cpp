// Adjectives and adjectival nouns: the stem's validity, excess, the synthetic endings before
// そう and らし, the dictionary endings with their class, "Sh" and punctuation tests.
#include "engines/j2k/analysis/adjective_analysis.h"

#include <gtest/gtest.h>

#include "engines/j2k/analysis/inflection_fixture.h"

namespace j2k {
namespace {

using test::AdjectiveAt;
using test::DescribeAdjective;
using test::TokensOf;

struct AdjectiveCase {
  const char* text;  // UTF-8; the word is read at its start
  char classDigit;   // '7' adjective, '8' adjectival noun
  const char* expected;
};

class AdjectiveReading : public ::testing::TestWithParam<AdjectiveCase> {};

TEST_P(AdjectiveReading, Endings) {
  const AdjectiveCase& c = GetParam();
  const std::string text = Sjis(c.text);
  const auto tokens = TokensOf(text);
  EXPECT_EQ(DescribeAdjective(AdjectiveAt(text, 0, tokens, c.classDigit).get()), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdjectiveReading,
    ::testing::Values(
        AdjectiveCase{"高い", '7', "covers=高い form=0 ending=い(1) enabled=0다"},
        AdjectiveCase{"高かった", '7', "covers=高かった form=0 ending=かった(1) enabled=6었다"},
        // excess: no ending; さ belongs to the word
        AdjectiveCase{"高すぎる", '7', "covers=高 form=x no endings"},
        AdjectiveCase{"高さすぎる", '7', "covers=高さ form=x no endings"},
        AdjectiveCase{"静か過ぎる", '8', "covers=静か form=X no endings"},
        // the synthetic ending: counted for the adjectival noun only
        AdjectiveCase{"高そうだ", '7', "covers=高 form=0 ending=(0) enabled=1"},
        AdjectiveCase{"静からしい", '8', "covers=静か form=0 ending=(1) enabled=1"},
        AdjectiveCase{"静かな", '8', "covers=静かな form=0 ending=な(1) enabled=0ㄴ"},
        // で carries "Sh": it ends the word only where no Japanese text follows
        AdjectiveCase{"静かで", '8', "covers=静かで form=0 ending=で(1) enabled=1고"},
        AdjectiveCase{"静かでいい", '8', "none"},
        // くて carries "J1": only before a comma; else the shorter く
        AdjectiveCase{"高くて,", '7', "covers=高くて form=0 ending=くて(1) enabled=1고"},
        AdjectiveCase{"高くて", '7', "covers=高く form=0 ending=く(1) enabled=1게"},
        // the stem い is refused before く by the validity rules
        AdjectiveCase{"いく", '7', "none"},
        // nothing in the dictionary after the stem
        AdjectiveCase{"高ま", '7', "none"}));

TEST(AdjectiveReading, TheSyntheticCandidate) {
  const std::string text = Sjis("高そうだ");
  auto node = AdjectiveAt(text, 0, TokensOf(text), '7');
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetEndingCandidateCount(), 1);
  EXPECT_EQ(node->GetEndingKorean(0), "1");
  EXPECT_EQ(node->GetEndingFeatures(0), "Nm");
  EXPECT_EQ(node->GetEndingClassCode(0), "500");
  EXPECT_FALSE(node->EndingEnabled(1));
}

// The ending groups a text finds in the dictionary are kept from one reading to the next: a rule
// that rewrites one word's ending leaves the next word of the same text as the dictionary has it.
TEST(AdjectiveReading, ARewrittenEndingStaysWithItsWord) {
  for (const auto& [utf8, classDigit] : {std::pair{"高かった", '7'}, std::pair{"静かな", '8'}}) {
    const std::string text = Sjis(utf8);
    const auto tokens = TokensOf(text);
    auto first = AdjectiveAt(text, 0, tokens, classDigit);
    ASSERT_NE(first, nullptr) << utf8;
    const std::string before = DescribeAdjective(first.get());
    const std::string korean = first->GetEndingKorean(0);
    first->SetEndingKorean(0, "X");
    auto second = AdjectiveAt(text, 0, tokens, classDigit);
    ASSERT_NE(second, nullptr) << utf8;
    EXPECT_EQ(first->GetEndingKorean(0), "X") << utf8;
    EXPECT_EQ(second->GetEndingKorean(0), korean) << utf8;
    EXPECT_EQ(DescribeAdjective(second.get()), before) << utf8;
  }
}

// The endings a look-up hands out, in order: (surface, Korean) pairs in UTF-8, class T500.
EndingLookup EndingsOf(std::vector<std::pair<const char*, const char*>> endings) {
  return [endings](std::string_view, int, CRecList* out) {
    CRecData* last = nullptr;
    for (const auto& [surface, korean] : endings) {
      auto r = std::make_unique<CRecData>();
      r->surface = Sjis(surface);
      r->korean = Ks(korean);
      r->class_code = "T500";
      CRecData* raw = r.get();
      (last ? last->next : *out) = std::move(r);
      last = raw;
    }
  };
}

// An ending of the empty text, which no dictionary file can hold: it ends the word after a stem
// with a kanji, never after one all in hiragana (い, いた), where the next group (the い of いい)
// is taken instead or the reading is refused.
TEST(AdjectiveReading, AnEmptyEndingAfterTheStemI) {
  struct Case {
    const char* text;
    std::vector<std::pair<const char*, const char*>> endings;
    const char* expected;
  };
  const Case cases[] = {
      {"高", {{"", "0다"}}, "covers=高 form=0 ending=(1) enabled=0다"},
      {"い", {{"", "0다"}}, "none"},
      {"いい", {{"", "0다"}, {"い", "0다"}}, "covers=いい form=0 ending=い(1) enabled=0다"},
      {"高い", {{"", "0다"}, {"い", "0다"}}, "covers=高 form=0 ending=(1) enabled=0다"},
  };
  for (const Case& c : cases) {
    const std::string text = Sjis(c.text);
    const EndingLookup endings = EndingsOf(c.endings);
    EXPECT_EQ(DescribeAdjective(AdjectiveAt(text, 0, TokensOf(text), '7', &endings).get()), c.expected) << c.text;
  }
}

TEST(AdjectiveReading, ANonAdjectiveObjectIsRefused) {
  TWordNode node;
  node.SetInfo(std::make_unique<TVerbWord>());
  EXPECT_EQ(AnalyzeAdjectiveEndings(node, *test::SharedDictionary().dict), 0);
  EXPECT_EQ(AnalyzeAdjectivalNounEndings(node, *test::SharedDictionary().dict), 0);
}

}  // namespace
}  // namespace j2k
