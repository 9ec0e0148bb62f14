// A program linked against libpyrand.so using the exported classes: records written and read
// through the dictionary class, near words, and a table of rules parsed and run over word
// nodes through the rule-definition classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/j2k/pyrand/pyrand_classes.h"

namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/pyrand_classes_XXXXXX";
    path_ = std::string(mkdtemp(pattern)) + "/";
  }
  ~Folder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::vector<std::string> Surfaces(const j2k::CRecData* list) {
  std::vector<std::string> out;
  for (const j2k::CRecData* p = list; p != nullptr; p = p->next.get())
    out.push_back(p->surface + "=" + p->korean);
  return out;
}

TEST(PyrandClasses, DictionaryRecordsWrittenAndReadThroughTheDictionaryClass) {
  Folder dir;
  {
    j2k::trie_record_jis dic;
    ASSERT_TRUE(dic.SetRecordFile(dir.path() + "JisJK.inf", true));
    ASSERT_EQ(dic.InsertRecord("ab", "k1", "A110", "", "", "GN", ""), 1);
    ASSERT_EQ(dic.InsertRecord("abc", "k2", "A110", "", "", "GN", ""), 1);
    ASSERT_EQ(dic.InsertRecord("b", "k3", "A110", "", "", "GN", ""), 1);
    ASSERT_NE(dic.saveDatabase(dir.path() + "JisJK.da"), 0);
  }
  j2k::trie_record_jis dic(dir.path() + "JisJK.da");
  ASSERT_EQ(dic.loaded(), 1);
  j2k::CRecList hits = dic.RetrieveRecords("abc");
  EXPECT_EQ(Surfaces(hits.get()), std::vector<std::string>{"abc=k2"});
  std::unique_ptr<j2k::CRecInfo> rec = dic.GetRecInfoData(hits->rec_num);
  ASSERT_NE(rec, nullptr);
  EXPECT_STREQ(rec->korean, "k2");
  j2k::CRecList near;
  EXPECT_EQ(dic.GetNearWordInfo("a", &near), 2);
  EXPECT_EQ(Surfaces(near.get()), (std::vector<std::string>{"ab=k1", "abc=k2"}));
}

// Word nodes in a row, each with one text per field.
struct Node : IJ2KRuleWord {
  std::vector<Node>* row = nullptr;
  int index = 0;
  std::map<int, std::string> fields;
  IJ2KRuleWord* Step(int n) override {
    const int i = index + n;
    return i >= 0 && i < static_cast<int>(row->size()) ? &(*row)[i] : nullptr;
  }
  int EvalWord(int opCode, int field, IJ2KRuleWord* other) override {
    const bool same = fields[field] == static_cast<Node*>(other)->fields[field];
    return opCode == 3 ? !same : same;
  }
  int EvalText(int opCode, int field, const std::string& text) override {
    if (opCode == 4) {
      fields[field] = text;
      return 1;
    }
    const bool same = fields[field] == text;
    return opCode == 3 ? !same : same;
  }
};

TEST(PyrandClasses, RuleTableMadeAndRunOverWordNodes) {
  std::vector<Node> row(3);
  const char* surfaces[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    row[i].row = &row;
    row[i].index = i;
    row[i].fields[1] = surfaces[i];
  }
  CRuleTbl table;
  table.Init(ruledef::SemanticRecord, ruledef::DefField, ruledef::kJ2KDialect);
  ASSERT_EQ(table.LoadFromString("S0==\"z\";;S1==\"c\";;S-1==\"a\"&&D0=\"x\""), 3);
  CDefParser parser;
  parser.ParseTable(&table, std::make_unique<CRuleFldObjectFactory>());
  ASSERT_EQ(table.GetItemCount(), 3);
  CJ2KWIArray words;
  words.SetOperatorArray();
  CDefValidator validator;
  validator.SetWIArray(&words);
  validator.SetRuleTbl(&table);
  // At the second node: its next node is "c", its previous one "a".
  EXPECT_EQ(validator.FindFirstMatch(1, &row[1]), 1);
  EXPECT_EQ(validator.FindNextMatch(), 2);
  EXPECT_EQ(row[1].fields[2], "x");
  EXPECT_EQ(validator.FindNextMatch(), -1);
}

// The library's own word nodes are the words its rule classes step through: a node made here
// and linked to its neighbours is read and written by a rule run in the library.
TEST(PyrandClasses, RulesRunOverTheLibrarysWordNodes) {
  auto node = [](const char* surface, const char* korean) {
    auto hit = std::make_unique<j2k::CRecData>();
    hit->surface = surface;
    hit->korean = korean;
    hit->class_code = "N110";
    auto w = std::make_unique<j2k::TWordNode>();
    w->SetCandidates(std::make_unique<j2k::TCandidateSet>(std::move(hit), ' '));
    w->SetSource(surface, 0, 0);
    w->SetSelected(0);
    return w;
  };
  auto a = node("a", "k1"), b = node("b", "k2");
  a->SetLinks(nullptr, b.get());
  b->SetLinks(a.get(), nullptr);
  CRuleTbl table;
  table.Init(ruledef::SemanticRecord, ruledef::DefField, ruledef::kJ2KDialect);
  ASSERT_EQ(table.LoadFromString("S1==\"a\";;S-1==\"a\"&&D0=\"k3\""), 2);
  CDefParser parser;
  parser.ParseTable(&table, std::make_unique<CRuleFldObjectFactory>());
  ASSERT_EQ(table.GetItemCount(), 2);
  CJ2KWIArray words;
  words.SetOperatorArray();
  CDefValidator validator;
  validator.SetWIArray(&words);
  validator.SetRuleTbl(&table);
  EXPECT_EQ(validator.FindFirstMatch(0, b.get()), 1);
  EXPECT_EQ(b->GetKorean(0), "k3");
  EXPECT_EQ(validator.FindFirstMatch(0, a.get()), -1);
}

}  // namespace
