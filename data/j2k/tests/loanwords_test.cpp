// Katakana loanwords against samples reviewed by hand: the pairs the build derives for the
// lexicon's katakana nouns, and the spellings the engine makes at run time for katakana no
// dictionary holds, each compared with the spelling a Korean reader expects.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engines/j2k/generation/transliteration.h"
#include "data/j2k/tests/tab_lines.h"
#include "platform/codepage.h"

namespace {

using Pairs = std::map<std::string, std::string>;

// "KATAKANA TAB KOREAN ..." lines (UTF-8), "#" comments: the first two fields.
Pairs ReadPairs(const std::string& path) {
  Pairs pairs;
  for (const std::vector<std::string>& f : j2k::test::ReadTabLines(path)) {
    if (f.size() >= 2) pairs.emplace(f[0], f[1]);
  }
  return pairs;
}

const Pairs& Derived() {
  static const Pairs derived = ReadPairs(J2K_DERIVED_LOANWORDS);
  return derived;
}

// Two samples of 200 drawn apart; the run-time ordering was worked out on the first only.
const char* const kSamples[] = {J2K_LOANWORD_SAMPLE, J2K_LOANWORD_SAMPLE_2};

std::string RunTimeSpelling(const std::string& katakana) {
  return plat::KsToUtf8(j2k::LoanwordSpelling(plat::Utf8ToSjis(katakana)));
}

TEST(Loanwords, DerivedPairsAreRightOnTheReviewedSamples) {
  for (const char* path : kSamples) {
    const Pairs sample = ReadPairs(path);
    ASSERT_EQ(sample.size(), 200u) << path;
    int kept = 0, right = 0;
    std::string wrong;
    for (const auto& [katakana, expected] : sample) {
      const auto it = Derived().find(katakana);
      if (it == Derived().end()) continue;  // refused since the sample was drawn
      ++kept;
      if (it->second == expected) ++right;
      else wrong += katakana + " " + it->second + " (" + expected + ")\n";
    }
    // Most of the sample is still derived, and at least nine in ten of those pairs are right.
    EXPECT_GE(kept, 180) << path;
    EXPECT_GE(right * 10, kept * 9) << path << ": " << right << " of " << kept
                                    << " right; wrong:\n" << wrong;
    std::cout << path << ": derived pairs right " << right << " of " << kept << "\n";
  }
}

// Pairs of words that sound alike but mean different things, found in review: the build
// derives none of them, and the word, when it has no pair left, is not spelt as the false
// friend at run time either.
TEST(Loanwords, FalseFriendsAreNotPaired) {
  const struct {
    const char* katakana;
    const char* wrong;
  } cases[] = {
      {"スプール", "수풀"},   {"ストア", "스토아"},   {"ストアー", "스토아"}, {"スピーカ", "스피카"},
      {"プルト", "플루트"},   {"バックス", "박스"},   {"バーター", "버터"},   {"レイダー", "레이다"},
      {"プラグ", "플래그"},
  };
  for (const auto& c : cases) {
    const auto it = Derived().find(c.katakana);
    const std::string korean = it != Derived().end() ? it->second : RunTimeSpelling(c.katakana);
    EXPECT_NE(korean, c.wrong) << c.katakana;
    EXPECT_FALSE(korean.empty()) << c.katakana;
  }
  // Mended rather than dropped where the word list holds the right word.
  EXPECT_EQ(Derived().at("スピーカ"), "스피커");
  EXPECT_EQ(Derived().at("レイダー"), "레이더");
}

// The run-time spelling of each sample's katakana (as if no dictionary held them) against
// the expected Korean, and against the kana-by-kana transliteration it replaces.
TEST(Loanwords, RunTimeSpellingsOnTheReviewedSamples) {
  for (const char* path : kSamples) {
    const Pairs sample = ReadPairs(path);
    int model = 0, transliterated = 0;
    for (const auto& [katakana, expected] : sample) {
      if (RunTimeSpelling(katakana) == expected) ++model;
      const std::string kana = plat::Utf8ToSjis(katakana);
      if (plat::KsToUtf8(j2k::TransliterateKatakanaRun(kana)) == expected) ++transliterated;
    }
    std::cout << path << ": run-time spellings right " << model << " of " << sample.size()
              << "; kana by kana " << transliterated << "\n";
    EXPECT_GE(model, transliterated + 30) << path;
    EXPECT_GE(model * 10, static_cast<int>(sample.size()) * 6) << path << ": " << model;
  }
}

}  // namespace
