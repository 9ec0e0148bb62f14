// The data folder built from the lexicon answers the look-ups of the Korean analysis:
// words, phrases, particles and endings from the main dictionary, stems, noun-attached stems
// and modality patterns from the cache file, authored words ahead of derived ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/rules/sense_rule_table.h"
#include "engines/k2j/words/word.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/test_texts.h"

namespace {

using plat::test::Ks;
using plat::test::Sj;

// The data folder of this build, loaded once for all tests.
CDicManager* Manager() {
  static CDicManager* manager = [] {
    auto* m = new CDicManager(K2J_DATA_FOLDER);
    if (m->Load(1) != 1) {
      delete m;
      return static_cast<CDicManager*>(nullptr);
    }
    return m;
  }();
  return manager;
}

class LexiconDataTest : public testing::Test {
 protected:
  void SetUp() override {
    manager_ = Manager();
    ASSERT_NE(manager_, nullptr) << "cannot load the data folder " << K2J_DATA_FOLDER;
  }
  const std::string folder_ = K2J_DATA_FOLDER;
  CDicManager* manager_ = nullptr;
};

struct Lookup {
  char mode;
  const char* key;
  const char* d;  // the first hit's Japanese
  const char* p;  // and tag
};

TEST_F(LexiconDataTest, MainDictionaryGivesTheFirstHitOfEachKind) {
  const Lookup cases[] = {
      {'A', "학교", "学校", "KA10"},          // authored noun
      {'A', "공부", "勉強", "KA10"},          // authored, the derived 工夫 left out
      {'A', "경제", "経済", "KA10"},          // derived, through the standard form of 經 and 濟
      {'A', "도서관", "図書館", "KA10"},
      {'A', "저", "あの", "KA50"},            // the determiner before the pronoun
      {'A', "이", "この", "KA50"},            // and before the numeral
      {'A', "우리", "私たち", "KA11"},
      {'A', "마리", "匹", "KA13"},            // counter
      {'A', "그리고", "そして", "KA30"},
      {'J', "을", "を", "KJ21"},
      {'J', "는", "は", "KJ62"},
      {'J', "에서", "で", "KJ30"},
      {'P', "안녕하세요", "こんにちは", "KP01"},
      {'P', "감사합니다만", "ありがとうございます", "KP01"},  // longest stored phrase
  };
  for (const Lookup& c : cases) {
    CRecList hits;
    ASSERT_GT(manager_->Search(c.mode, Ks(c.key), &hits), 0) << c.key;
    EXPECT_EQ(hits->D, Sj(c.d)) << c.key;
    EXPECT_EQ(hits->P, c.p) << c.key;
  }
}

TEST_F(LexiconDataTest, EndingsAreChosenByTheEndingClassOfThePredicate) {
  struct Ending {
    int cls, mode;
    const char* key;
    const char* d;
  } cases[] = {
      {0, 9, "니다", "kます"}, {1, 9, "니다", "aです"}, {2, 9, "니다", "lです"},
      {0, 5, "어요", "kました"}, {1, 5, "어요", "gです"}, {2, 5, "어요", "lでした"},
      {0, 1, "어요", "kます"}, {0, 6, "서", "h"}, {1, 6, "서", "hて"},
      {0, 10, "세요", "hください"}, {0, 7, "시다", "kましょう"},
  };
  for (const Ending& c : cases) {
    TWord w;
    ASSERT_EQ(manager_->LookupPreferred(c.cls, c.mode, Ks(c.key), &w), 1)
        << c.key << " " << c.cls << "/" << c.mode;
    EXPECT_EQ(w.GetD(), Sj(c.d)) << c.key << " " << c.cls << "/" << c.mode;
  }
}

TEST_F(LexiconDataTest, ParticleSplitRespectsTheFinalConsonant) {
  struct Split {
    const char* word;
    const char* particle;
  } cases[] = {{"책을", "을"}, {"사과를", "를"}, {"학교에서", "에서"}, {"선생님은", "은"},
               {"친구는", "는"}, {"칼로", "로"}, {"집으로", "으로"}};
  for (const Split& c : cases) {
    TWord w;
    ASSERT_EQ(manager_->FindJosaSplit(Ks(c.word), &w), 1) << c.word;
    EXPECT_EQ(w.GetS(), Ks(c.particle)) << c.word;
  }
}

// Looks for an entry with this S in a cache list.
template <typename Item>
bool Holds(Item* item, const std::string& s, const std::string& d, const std::string& p) {
  if (item == nullptr) return false;
  for (int i = 0; i < item->GetSize(); ++i) {
    auto e = item->GetAt(i);
    if (e.GetS() == s && e.GetD() == d && e.GetP() == p) return true;
  }
  return false;
}

TEST_F(LexiconDataTest, StemsLandInTheirCaches) {
  EXPECT_TRUE(Holds(manager_->ugan1()->Find(Ks("먹")), Ks("먹"), Sj("食べる"), "KD05"));
  EXPECT_TRUE(Holds(manager_->ugan1()->Find(Ks("춥")), Ks("춥"), Sj("寒い"), "KF1C"));
  EXPECT_TRUE(Holds(manager_->ugan2()->Find(Ks("마시")), Ks("마시"), Sj("飲む"), "KD01"));
  EXPECT_TRUE(
      Holds(manager_->ugan2()->Find(Ks("공부하")), Ks("공부하"), Sj("勉強する"), "KD0G"));
  // A derived 하 adjective.
  EXPECT_TRUE(
      Holds(manager_->ugan2()->Find(Ks("필요하")), Ks("필요하"), Sj("必要だ"), "KF1G"));
  // The copula among the stems that attach to nouns.
  ASSERT_EQ(manager_->pre_josa()->PreFind(Ks("이")), 1);
  int pos = 0;
  bool copula = false;
  TWord w;
  while (manager_->pre_josa()->Find(pos, w))
    if (w.GetS() == Ks("이") && w.GetP() == "KF21") copula = true;
  EXPECT_TRUE(copula);
  // ~고 있다 after a verb.
  EXPECT_TRUE(Holds(manager_->yang_sang()->Find(0, 1), Ks("고있"), Sj("hいる"), "KD05"));
}

TEST_F(LexiconDataTest, UserFilesStartEmpty) {
  EXPECT_EQ(plat::FileSize(folder_ + "userdict.kj").value_or(1), 0u);
  EXPECT_EQ(plat::FileSize(folder_ + "study.kj").value_or(1), 0u);
}

// The rule numbers of an assembled source text: the T column, the field at `column`.
std::vector<int> RuleNumbers(const std::string& path, std::size_t column) {
  std::vector<int> numbers;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream cut(line);
    for (std::string f; std::getline(cut, f, '\t');) fields.push_back(f);
    if (fields.size() > column && !fields[column].empty()) {
      numbers.push_back(std::stoi(fields[column]));
    }
  }
  return numbers;
}

// Every rule number the lexicon gives a sense names a rule of the table, and the shipped
// lexicon reaches a good share of the table (a lost T column would drop it to nothing).
TEST(LexiconSenseRules, EveryTiedRuleExistsAndTheLexiconReachesMany) {
  const std::string folder = K2J_SOURCE_FOLDER;
  std::vector<int> numbers = RuleNumbers(folder + "/jiskj.src.txt", 6);
  const std::vector<int> cached = RuleNumbers(folder + "/yongunkj.src.txt", 7);
  ASSERT_FALSE(numbers.empty()) << "no sense in " << folder << "/jiskj.src.txt names a rule";
  numbers.insert(numbers.end(), cached.begin(), cached.end());
  std::set<int> reached;
  for (int n : numbers) {
    if (n == 0) continue;
    ASSERT_GT(n, 0);
    ASSERT_LT(n, kSenseRuleCount);
    EXPECT_NE(SenseRuleTable[n], &NoSenseRule) << "rule " << n << " has no clause";
    reached.insert(n);
  }
  std::cout << "sense rules reached by the lexicon: " << reached.size() << " of "
            << kSenseRuleCount << "\n";
  EXPECT_GE(reached.size(), 250u);
}

}  // namespace
