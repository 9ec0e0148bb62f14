// The list of the most frequent Korean words of more than one sense (polysemous_words.tsv):
// every sense it names is in the built lexicon with the rules it names, and counted again over
// the sentence lists and the Korean spelling dictionary, the list still holds the words that
// rank highest. For the first 200 of them, every sense is tied to a sentence of word_senses.tsv
// where it is meant, or said not to be a sense of everyday text (everyday_senses.tsv), and the
// words whose every everyday sense translates as expected are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engines/common/loanword_model.h"

namespace {

std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream cut(line);
  for (std::string f; std::getline(cut, f, separator);) fields.push_back(f);
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

// One entry of the built lexicon: its Japanese, part of speech and rule number.
struct Sense {
  std::string d, p;
  int rule = 0;
};

// The senses of the built lexicon by word, in the lexicon's order. Endings and the patterns
// of the modality cache (Japanese that starts with an output-code letter) are grammar, not
// senses of a word.
class Lexicon {
 public:
  Lexicon() {
    const std::string folder = K2J_SOURCE_FOLDER;
    Read(folder + "/jiskj.src.txt", 0, 6);
    Read(folder + "/yongunkj.src.txt", 1, 7);
  }

  // The distinct Japanese of a word, in order.
  std::vector<std::string> Japanese(const std::string& word) const {
    std::vector<std::string> out;
    auto it = senses_.find(word);
    if (it == senses_.end()) return out;
    for (const Sense& s : it->second)
      if (std::find(out.begin(), out.end(), s.d) == out.end()) out.push_back(s.d);
    return out;
  }

  // The rule numbers tied to one Japanese of a word.
  std::set<int> Rules(const std::string& word, const std::string& d) const {
    std::set<int> rules;
    auto it = senses_.find(word);
    if (it == senses_.end()) return rules;
    for (const Sense& s : it->second)
      if (s.d == d && s.rule != 0) rules.insert(s.rule);
    return rules;
  }

  // More than one Japanese, one of them not a particle's.
  bool Polysemous(const std::string& word) const {
    auto it = senses_.find(word);
    if (it == senses_.end() || Japanese(word).size() < 2) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const Sense& s) { return s.p.compare(0, 2, "KJ") != 0; });
  }

  bool HasPredicateSense(const std::string& word) const {
    auto it = senses_.find(word);
    return it != senses_.end() &&
           std::any_of(it->second.begin(), it->second.end(), [](const Sense& s) {
             return s.p.compare(0, 2, "KD") == 0 || s.p.compare(0, 2, "KF") == 0;
           });
  }

  bool IsParticle(const std::string& text) const {
    auto it = senses_.find(text);
    return it != senses_.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [](const Sense& s) { return s.p.compare(0, 2, "KJ") == 0; });
  }

  const std::map<std::string, std::vector<Sense>>& All() const { return senses_; }

 private:
  void Read(const std::string& path, std::size_t first, std::size_t ruleColumn) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = Fields(line, '\t');
      if (f.size() <= ruleColumn) continue;
      const std::string& d = f[first + 1];
      const std::string& p = f[first + 2];
      if (p.compare(0, 2, "KN") == 0 || d.empty() ||
          (static_cast<unsigned char>(d[0]) < 0x80 && std::isalpha(static_cast<unsigned char>(d[0]))))
        continue;
      senses_[f[first]].push_back({d, p, f[ruleColumn].empty() ? 0 : std::stoi(f[ruleColumn])});
    }
  }

  std::map<std::string, std::vector<Sense>> senses_;
};

const Lexicon& Built() {
  static const Lexicon lexicon;
  return lexicon;
}

// The data lines of a tab-separated list (neither empty nor a '#' comment), each with its
// fields.
std::vector<std::pair<std::string, std::vector<std::string>>> DataLines(const std::string& path) {
  std::vector<std::pair<std::string, std::vector<std::string>>> lines;
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.emplace_back(line, Fields(line, '\t'));
  return lines;
}

// The runs of Hangul syllables in the Korean column of a sentence list.
void AddHangulRuns(const std::string& path, std::vector<std::string>* runs) {
  for (const auto& [line, f] : DataLines(path)) {
    if (f.size() < 2) continue;
    std::u32string text, run;
    if (!loan::DecodeUtf8(f[1], &text)) continue;
    text.push_back(U' ');
    for (char32_t c : text) {
      if (c >= 0xAC00 && c <= 0xD7A3) {
        run.push_back(c);
      } else if (!run.empty()) {
        runs->push_back(loan::EncodeUtf8(run));
        run.clear();
      }
    }
  }
}

// The words of the Korean spelling dictionary, composed into syllables, sorted.
std::vector<std::string> SpellingWords() {
  std::vector<std::string> words;
  std::ifstream in(KOREAN_WORDS);
  EXPECT_TRUE(in) << "cannot read " << KOREAN_WORDS;
  std::string line;
  std::getline(in, line);  // the count of entries
  while (std::getline(in, line)) {
    std::u32string jamo, syllables;
    if (loan::DecodeUtf8(line.substr(0, line.find('/')), &jamo) &&
        loan::ComposeJamo(jamo, &syllables))
      words.push_back(loan::EncodeUtf8(syllables));
  }
  std::sort(words.begin(), words.end());
  return words;
}

bool StartsWith(const std::string& s, const std::string& head) {
  return s.compare(0, head.size(), head) == 0;
}

// A word's count in the sentence lists: runs that are the word alone, the word and a
// particle, or, for a verb or adjective stem, the stem and anything after it.
int ListCount(const std::string& word, const std::vector<std::string>& runs) {
  const bool predicate = Built().HasPredicateSense(word);
  int n = 0;
  for (const std::string& r : runs) {
    if (!StartsWith(r, word)) continue;
    const std::string rest = r.substr(word.size());
    if (rest.empty() || Built().IsParticle(rest) || predicate) ++n;
  }
  return n;
}

int SpellingCount(const std::string& word, const std::vector<std::string>& words) {
  int n = 0;
  for (auto it = std::lower_bound(words.begin(), words.end(), word);
       it != words.end() && StartsWith(*it, word); ++it)
    ++n;
  return n;
}

// One row of the list: rank, word, the two counts, senses ("Japanese rules; ...").
struct Row {
  int rank = 0;
  std::string word;
  std::vector<std::pair<std::string, std::set<int>>> senses;
};

std::vector<Row> ListedWords() {
  std::vector<Row> rows;
  for (const auto& [line, f] : DataLines(K2J_TESTS_DIR "/polysemous_words.tsv")) {
    EXPECT_EQ(f.size(), 5u) << line;
    if (f.size() != 5) continue;
    Row row{std::stoi(f[0]), f[1], {}};
    for (std::string sense : Fields(f[4], ';')) {
      sense.erase(0, sense.find_first_not_of(' '));
      const std::size_t blank = sense.rfind(' ');
      EXPECT_NE(blank, std::string::npos) << line;
      if (blank == std::string::npos) continue;
      std::set<int> rules;
      const std::string numbers = sense.substr(blank + 1);
      if (numbers != "-")
        for (const std::string& n : Fields(numbers, ',')) rules.insert(std::stoi(n));
      row.senses.push_back({sense.substr(0, blank), rules});
    }
    rows.push_back(row);
  }
  return rows;
}

// Every listed word has more than one sense in the built lexicon, and every sense the list
// names is there with exactly the rules it names ("-": none). Senses the lexicon has gained
// since the list was made are reported, not failed.
TEST(SenseList, EverySenseItNamesIsInTheLexiconWithItsRules) {
  const std::vector<Row> rows = ListedWords();
  ASSERT_EQ(rows.size(), 300u);
  int tied = 0;
  std::set<int> rules;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(row.rank, static_cast<int>(i + 1)) << row.word;
    EXPECT_TRUE(Built().Polysemous(row.word)) << row.word << " has one sense in the lexicon";
    const std::vector<std::string> japanese = Built().Japanese(row.word);
    bool anyRule = false;
    for (const auto& [d, named] : row.senses) {
      EXPECT_NE(std::find(japanese.begin(), japanese.end(), d), japanese.end())
          << row.word << " " << d << " is not in the lexicon";
      EXPECT_EQ(Built().Rules(row.word, d), named) << row.word << " " << d;
      anyRule = anyRule || !named.empty();
      rules.insert(named.begin(), named.end());
    }
    tied += anyRule;
    for (const std::string& d : japanese)
      if (std::none_of(row.senses.begin(), row.senses.end(),
                       [&](const auto& s) { return s.first == d; }))
        std::cout << "not yet listed: " << row.word << " " << d << "\n";
  }
  std::cout << "listed words with a sense a rule chooses: " << tied << " of " << rows.size()
            << " (" << rules.size() << " rules)\n";
}

// Counted again, the words that rank highest among the lexicon's words of more than one sense
// are listed: the list may lag behind the sentence lists a little, not more.
TEST(SenseList, TheListHoldsTheWordsThatRankHighest) {
  std::vector<std::string> runs;
  for (const char* list : {"/sentences.tsv", "/program_sentences.tsv", "/endings.tsv"})
    AddHangulRuns(std::string(K2J_TESTS_DIR) + list, &runs);
  ASSERT_FALSE(runs.empty());
  const std::vector<std::string> spelling = SpellingWords();
  ASSERT_FALSE(spelling.empty());
  struct Ranked {
    int list, spelling;
    std::string word;
  };
  std::vector<Ranked> ranked;
  for (const auto& [word, senses] : Built().All())
    if (Built().Polysemous(word))
      ranked.push_back({ListCount(word, runs), SpellingCount(word, spelling), word});
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.list != b.list) return a.list > b.list;
    if (a.spelling != b.spelling) return a.spelling > b.spelling;
    return a.word < b.word;
  });
  std::cout << "words of more than one sense in the lexicon: " << ranked.size() << "\n";
  ASSERT_GE(ranked.size(), 300u);
  std::set<std::string> listed;
  for (const Row& row : ListedWords()) listed.insert(row.word);
  int missing = 0;
  for (std::size_t i = 0; i < 300; ++i)
    if (listed.count(ranked[i].word) == 0) {
      ++missing;
      std::cout << "ranks " << i + 1 << " but not listed: " << ranked[i].word << " ("
                << ranked[i].list << ", " << ranked[i].spelling << ")\n";
    }
  EXPECT_LE(missing, 30);
}

// The sentences of word_senses.tsv, each with whether it is pending (not yet translated as
// expected; every other line is asserted by k2j_sentences_test).
std::map<std::string, bool> WordSenseSentences() {
  std::map<std::string, bool> pending;
  for (const auto& [line, f] : DataLines(K2J_TESTS_DIR "/word_senses.tsv"))
    if (f.size() >= 3) pending[f[1]] = StartsWith(f[0], "pending-");
  return pending;
}

// The lines of everyday_senses.tsv: (word, Japanese) -> the sentence of word_senses.tsv where
// that sense is meant, or "-" (with why it is not an everyday sense).
std::map<std::pair<std::string, std::string>, std::string> EverydaySenses(
    const std::map<std::string, bool>& sentences) {
  std::map<std::pair<std::string, std::string>, std::string> tied;
  for (const auto& [line, f] : DataLines(K2J_TESTS_DIR "/everyday_senses.tsv")) {
    EXPECT_GE(f.size(), 4u) << line;
    if (f.size() < 4) continue;
    EXPECT_TRUE(f[3] != "-" || (f.size() == 5 && !f[4].empty())) << "no reason given: " << line;
    EXPECT_TRUE(f[3] == "-" || sentences.count(f[3]) == 1)
        << "not a sentence of word_senses.tsv: " << line;
    EXPECT_TRUE(tied.emplace(std::make_pair(f[1], f[2]), f[3]).second) << "twice: " << line;
  }
  return tied;
}

// How many of the first words of the list have every everyday sense right.
struct EverydayCount {
  int right = 0, withoutEveryday = 0, senses = 0, everyday = 0, pending = 0;
};

EverydayCount CountEveryday(const std::vector<Row>& rows, int words,
                            const std::map<std::pair<std::string, std::string>, std::string>& tied,
                            const std::map<std::string, bool>& sentences,
                            std::set<std::pair<std::string, std::string>>* listed) {
  EverydayCount c;
  for (const Row& row : rows) {
    if (row.rank > words) break;
    bool allRight = true, anyEveryday = false;
    for (const auto& sense : row.senses) {
      const auto key = std::make_pair(row.word, sense.first);
      listed->insert(key);
      ++c.senses;
      const auto it = tied.find(key);
      if (it == tied.end()) {
        ADD_FAILURE() << row.word << " " << sense.first << " has no line in everyday_senses.tsv";
        allRight = false;
        continue;
      }
      if (it->second == "-") continue;
      anyEveryday = true;
      ++c.everyday;
      const auto s = sentences.find(it->second);
      if (s == sentences.end() || s->second) {
        allRight = false;
        ++c.pending;
        if (row.rank > words - 100)  // each word once over the two counts
          std::cout << "wrong in everyday text: " << row.word << " " << sense.first << " ("
                    << it->second << ")\n";
      }
    }
    c.right += allRight && anyEveryday;
    c.withoutEveryday += !anyEveryday;
  }
  std::cout << "first " << words << " words: every everyday sense right in " << c.right << " of "
            << words - c.withoutEveryday << " (" << c.withoutEveryday
            << " with none); everyday senses " << c.everyday << " of " << c.senses << ", "
            << c.pending << " of them pending\n";
  return c;
}

// Every sense of the first 200 words of the list has a line in everyday_senses.tsv: the sentence
// of word_senses.tsv where it is meant, or "-" with why it is not an everyday sense. The words
// whose every everyday sense has a sentence that is not pending are counted, among the first
// 100 and among all 200; the counts may grow, and fall only when a sentence that passed turns
// pending.
TEST(SenseList, EveryEverydaySenseOfTheFirstTwoHundredWordsHasASentence) {
  const std::map<std::string, bool> sentences = WordSenseSentences();
  ASSERT_FALSE(sentences.empty());
  const auto tied = EverydaySenses(sentences);
  const std::vector<Row> rows = ListedWords();
  std::set<std::pair<std::string, std::string>> listed;
  const EverydayCount first100 = CountEveryday(rows, 100, tied, sentences, &listed);
  const EverydayCount first200 = CountEveryday(rows, 200, tied, sentences, &listed);
  for (const auto& [key, sentence] : tied)
    EXPECT_EQ(listed.count(key), 1u) << key.first << " " << key.second << " is not a listed sense";
  EXPECT_GE(first100.right, 94) << "a sentence of the first 100 that passed is pending again";
  EXPECT_GE(first200.right, 182) << "a sentence of the first 200 that passed is pending again";
}

}  // namespace
