// The most frequent Japanese words with more than one Korean sense (polysemous_words.tsv) and
// what the assembled lexicon gives them: the list keeps its ranking, every word the lexicon
// gives several senses keeps them with the rules that choose them, and the figures of the
// whole lexicon (words with more than one reading, selection rules reached) are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/j2k/tests/tab_lines.h"

namespace {

// One row of the list: RANK WORD COUNT COST SENSES [LEXICON [NOTE]].
struct Row {
  int rank = 0;
  std::string word;
  int count = 0;  // occurrences in our sentence lists, as MeCab's base form
  int cost = 0;   // IPAdic's word cost of the dictionary form
  std::vector<std::string> senses;
  std::string lexicon;  // "SURFACE:RULE RULE, SURFACE ..." the lexicon entries of the senses
  std::string note;
};

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::stringstream cut(text);
  for (std::string s; std::getline(cut, s, at);) {
    const auto b = s.find_first_not_of(' ');
    if (b != std::string::npos) parts.push_back(s.substr(b, s.find_last_not_of(' ') - b + 1));
  }
  return parts;
}

std::vector<Row> ReadList() {
  std::vector<Row> rows;
  for (const std::vector<std::string>& f : j2k::test::ReadTabLines(J2K_POLYSEMOUS_WORDS)) {
    EXPECT_GE(f.size(), 5u) << (f.empty() ? "" : f[0]);
    if (f.size() < 5) continue;
    Row r{std::stoi(f[0]), f[1], std::stoi(f[2]), std::stoi(f[3]), Split(f[4], ';')};
    if (f.size() > 5) r.lexicon = f[5];
    if (f.size() > 6) r.note = f[6];
    rows.push_back(r);
  }
  return rows;
}

// The assembled lexicon: for each surface and class digit, its Korean readings and the rules
// its records name.
struct Readings {
  std::set<std::string> korean;
  std::set<int> rules;
};
using Lexicon = std::map<std::pair<std::string, char>, Readings>;

Lexicon ReadLexicon() {
  Lexicon lexicon;
  std::string path = J2K_SOURCE_FOLDER;
  path.append("/jisjk.src.txt");
  for (const std::vector<std::string>& f : j2k::test::ReadTabLines(path)) {
    if (f.size() < 3 || f[2].size() < 2) continue;
    Readings& r = lexicon[{f[0], f[2][1]}];
    r.korean.insert(f[1]);
    // The source text writes a rule as its number minus one.
    if (f.size() > 6 && !f[6].empty()) r.rules.insert(std::stoi(f[6]) + 1);
  }
  return lexicon;
}

bool ContentClass(char digit) { return digit == '0' || digit == '1' || digit == '3' || digit == '4' || digit == '7' || digit == '8'; }

TEST(PolysemousWords, TheListIsRankedAndEachWordHasSeveralSenses) {
  const std::vector<Row> rows = ReadList();
  ASSERT_EQ(rows.size(), 300u);
  std::set<std::string> words;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(r.rank, static_cast<int>(i) + 1) << r.word;
    EXPECT_TRUE(words.insert(r.word).second) << r.word << " listed twice";
    EXPECT_GE(r.senses.size(), 2u) << r.word;
    if (i == 0) continue;
    // More frequent in our lists first; among equals the cheaper (more common) word first.
    const Row& p = rows[i - 1];
    EXPECT_TRUE(p.count > r.count || (p.count == r.count && p.cost <= r.cost)) << p.word << " before " << r.word;
  }
}

TEST(PolysemousWords, TheLexiconKeepsTheSensesAndTheirRules) {
  const std::vector<Row> rows = ReadList();
  const Lexicon lexicon = ReadLexicon();
  ASSERT_FALSE(lexicon.empty());
  int given = 0, withRule = 0, withoutRule = 0;
  for (const Row& r : rows) {
    if (r.lexicon.empty()) {
      EXPECT_FALSE(r.note.empty()) << r.word << ": neither lexicon entries nor a note";
      continue;
    }
    ++given;
    bool anyRule = false;
    for (const std::string& entry : Split(r.lexicon, ',')) {
      const std::vector<std::string> parts = Split(entry, ':');
      ASSERT_FALSE(parts.empty()) << r.word;
      const std::string& surface = parts[0];
      std::set<int> rules;
      std::size_t most = 0;
      for (const auto& [key, readings] : lexicon) {
        if (key.first != surface || !ContentClass(key.second)) continue;
        most = std::max(most, readings.korean.size());
        rules.insert(readings.rules.begin(), readings.rules.end());
      }
      // A set phrase is there; a surface with rules has more than one reading in one class.
      EXPECT_GE(most, parts.size() < 2 ? 1u : 2u) << r.word << ": " << surface;
      if (parts.size() < 2) continue;
      for (const std::string& n : Split(parts[1], ' ')) {
        EXPECT_EQ(rules.count(std::stoi(n)), 1u) << r.word << ": " << surface << " lost rule " << n;
        anyRule = true;
      }
    }
    (anyRule ? withRule : withoutRule)++;
  }
  std::cout << "polysemous words of the list with their senses in the lexicon: " << given << " of "
            << rows.size() << " (" << withRule << " tied to selection rules, " << withoutRule
            << " set phrases or the usual reading only)\n";
  EXPECT_GE(given, 12);
}

TEST(PolysemousWords, WordsWithMoreThanOneReadingAndRulesReached) {
  const Lexicon lexicon = ReadLexicon();
  std::set<std::string> surfaces, several;
  std::set<int> rules;
  for (const auto& [key, readings] : lexicon) {
    if (!ContentClass(key.second)) continue;
    surfaces.insert(key.first);
    if (readings.korean.size() > 1) several.insert(key.first);
    rules.insert(readings.rules.begin(), readings.rules.end());
  }
  std::cout << "content words with more than one Korean reading in one class: " << several.size()
            << " of " << surfaces.size() << "; selection rules named by content words: "
            << rules.size() << "\n";
  EXPECT_GE(several.size(), 70u);
}

}  // namespace
