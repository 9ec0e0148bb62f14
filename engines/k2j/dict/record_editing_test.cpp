// Tests of editing dictionary records in place: deleting, rule slots, user records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/dict/trie_record_jis.h"

namespace k2j::test {
namespace {

// Lists the record numbers of a key in chain order; an unknown key gives an empty vector, since
// RetrieveRecords returns null for it.
std::vector<int> Chain(trie_record_jis& dic, const std::string& key) {
  std::vector<int> out;
  CRecList list = dic.RetrieveRecords(key);
  for (const CRecData* h = list.get(); h; h = h->next.get()) out.push_back(h->recNum);
  return out;
}

class RecordEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records are numbered in table order, so "key" has the chain 1, 2, 3 and "solo" has record 4.
    // Each second text repeats the record's number.
    WriteDictionary(dir_.path(), {{"key", "1", "KA10", "", "", ""},
                                  {"key", "2", "KA10", "", "", ""},
                                  {"key", "3", "KA10", "", "", ""},
                                  {"solo", "4", "KA10", "", "", ""}});
    dic_ = std::make_unique<trie_record_jis>(dir_.File("jiskj.da"));
    ASSERT_EQ(dic_->loaded(), 1);
  }
  // Opens the saved files anew, which shows what reached the disk and not just the state in
  // memory.
  std::unique_ptr<trie_record_jis> Reload() {
    return std::make_unique<trie_record_jis>(dir_.File("jiskj.da"));
  }
  TempDir dir_;
  std::unique_ptr<trie_record_jis> dic_;
};

TEST_F(RecordEditingTest, DeletingTheFirstRecordKeepsTheRestReachable) {
  EXPECT_EQ(dic_->DeleteRecordsWithSrcAndRecNum("key", 1), 1);
  EXPECT_EQ(Chain(*dic_, "key"), (std::vector<int>{2, 3}));
  auto reloaded = Reload();
  EXPECT_EQ(Chain(*reloaded, "key"), (std::vector<int>{2, 3}));
  // The deleted record is out of the chain but can still be read by its number.
  EXPECT_EQ(reloaded->GetRecInfo(1)->flag, 1);
}

TEST_F(RecordEditingTest, DeletingFromTheMiddleAndTheOnlyRecord) {
  // Record 2 has a predecessor, so this takes the path that relinks records; "solo" below takes
  // the one that removes the key.
  EXPECT_EQ(dic_->DeleteRecordsWithSrcAndRecNum("key", 2), 1);
  EXPECT_EQ(Chain(*dic_, "key"), (std::vector<int>{1, 3}));
  EXPECT_EQ(dic_->DeleteRecordsWithSrcAndRecNum("solo", 4), 1);
  EXPECT_TRUE(Chain(*dic_, "solo").empty());
  EXPECT_TRUE(Chain(*Reload(), "solo").empty());
  // A number that is not in the chain, and an unknown key.
  EXPECT_EQ(dic_->DeleteRecordsWithSrcAndRecNum("key", 4), 0);
  EXPECT_EQ(dic_->DeleteRecordsWithSrcAndRecNum("none", 1), 0);
  // Both refused deletions must leave the chain as it was.
  EXPECT_EQ(Chain(*dic_, "key"), (std::vector<int>{1, 3}));
}

TEST_F(RecordEditingTest, BundlesKeepTheirRuleSlot) {
  // Ten arguments select the constructor for an existing record: number 1, next 0, T 0. The next
  // of 0 differs from the stored 2 on purpose of the check below.
  CRecInfoEx ex("key", "one", "KA10", "", "", "", "rule text A", 1, 0, 0);
  ASSERT_EQ(dic_->SaveRecDataBundle(&ex), 1);
  auto rec = dic_->GetRecInfo(1);
  // The rule file starts with a count of 0, so the first appended text gets slot 1.
  ASSERT_EQ(rec->T, 1);
  EXPECT_EQ(rec->next, 2);  // the chain is not changed by a save
  EXPECT_EQ(dic_->ReadRule(1), "rule text A");
  CRecInfoEx again("key", "one", "KA10", "", "", "", "rule text B", 1, 0, 0);
  ASSERT_EQ(dic_->SaveRecDataBundle(&again), 1);
  // The second save finds T = 1 in the stored record and overwrites that slot.
  EXPECT_EQ(dic_->GetRecInfo(1)->T, 1);
  EXPECT_EQ(dic_->ReadRule(1), "rule text B");
  CRecInfoEx cleared("key", "one", "KA10", "", "", "", "", 1, 0, 0);
  ASSERT_EQ(dic_->SaveRecDataBundle(&cleared), 1);
  EXPECT_EQ(dic_->GetRecInfo(1)->T, 0);
  EXPECT_EQ(dic_->ReadRule(1), "rule text B");  // the slot stays
  // A new record: its T is the number at the start of the rule text; the trie is saved.
  CRecInfoEx fresh("new", "n", "KA10", "", "", "", "12 rest", 0, 0);
  ASSERT_EQ(dic_->SaveRecDataBundle(&fresh), 1);
  CRecList hit = Reload()->RetrieveRecords("new");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->T, 12);
}

TEST_F(RecordEditingTest, RuleSlotsOutsideTheFileAreLeftAlone) {
  const std::string before = dir_.Read("rulekj.dat");
  // The count is 0, so slot 0 lies below the valid range and slot 1 above it.
  dic_->WriteRule("text", 0);
  dic_->WriteRule("text", 1);
  EXPECT_EQ(dir_.Read("rulekj.dat"), before);
  EXPECT_EQ(dic_->AppendRule(std::string(1024, 'r')), 0);  // does not fit a slot
  // 1,023 bytes plus the terminator fill a slot exactly. The result 1 also shows that the refused
  // text before it used up no slot.
  EXPECT_EQ(dic_->AppendRule(std::string(1023, 'r')), 1);
  EXPECT_EQ(dic_->ReadRule(1), std::string(1023, 'r'));
  EXPECT_EQ(dic_->ReadRule(2), "");
  MessageRecorder messages;
  std::filesystem::remove(dir_.File("rulekj.dat"));
  EXPECT_EQ(dic_->AppendRule("x"), 0);
  // The missing file is reported once, and the call returns 0.
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(RecordEditingTest, FieldsLongerThanTheirRecordFieldsAreRefused) {
  const int n = dic_->rec_count();
  struct Case {
    std::string s, d, p, m, g, f;
  };
  // Each case breaks one rule: five texts are one byte too long for their fields, "SOX" exceeds
  // the two-letter code, and the last two keys cannot be stored.
  const Case cases[] = {
      {std::string(51, 'k'), "d", "KA10", "", "", ""}, {"k", std::string(51, 'd'), "KA10", "", "", ""},
      {"k", "d", "KA100", "", "", ""},                 {"k", "d", "KA10", std::string(31, 'm'), "", ""},
      {"k", "d", "KA10", "", std::string(31, 'g'), ""}, {"k", "d", "KA10", "", "", "SOX"},
      {"", "d", "KA10", "", "", ""},                   {"k\x01", "d", "KA10", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dic_->InsertRecord(c.s, c.d, c.p, c.m, c.g, c.f, "0"), 0) << c.s.size() << c.p;
  }
  EXPECT_EQ(dic_->rec_count(), n);
  // The refused records with the key "k" must not have left it in the trie.
  EXPECT_EQ(dic_->P_DA_SEAR("k\x7F", tav::kTrieFind), 0);
  // The widest texts that fit are taken whole.
  EXPECT_EQ(dic_->InsertRecord(std::string(50, 'k'), std::string(50, 'd'), "KA10",
                               std::string(30, 'm'), std::string(30, 'g'), "SO", "0"),
            1);
  // The insertion takes the number after the old count.
  auto rec = dic_->GetRecInfo(n + 1);
  EXPECT_EQ(GetField(rec->D), std::string(50, 'd'));
  // Two letters fill F completely, with no terminator inside the field.
  EXPECT_EQ(GetField(rec->F), "SO");
}

TEST_F(RecordEditingTest, UserRecordSearchUpdateAndUnlink) {
  // All three records carry "KA10", so the first one in the chain is found.
  auto found = dic_->UserDicSearch("key", "KA");
  ASSERT_TRUE(found);
  EXPECT_EQ(GetField(found->D), "1");
  // Acts on the record that the search above remembered, and so does DeleteUserRecord below.
  EXPECT_EQ(dic_->UpdateARecord("key", "changed", "KA10", "", "", "", ""), 1);
  EXPECT_EQ(dic_->RetrieveRecords("key")->D, "changed");
  EXPECT_EQ(dic_->DeleteUserRecord("key"), 1);
  // Record 1 had no predecessor, so the trie now leads to record 2.
  EXPECT_EQ(Chain(*dic_, "key"), (std::vector<int>{2, 3}));
  EXPECT_EQ(dic_->UserDicSearch("key", "KB"), nullptr);
}

TEST_F(RecordEditingTest, PredicateRecordsWithMarkedOnesInFront) {
  ASSERT_EQ(dic_->InsertRecord("verb", "h", "KA10", "", "", "", "0"), 1);
  ASSERT_EQ(dic_->InsertRecord("verb", "d1", "KD10", "", "", "", "0"), 1);
  ASSERT_EQ(dic_->InsertRecord("verb", "x1", "KD10", "XXX", "", "", "0"), 1);
  ASSERT_EQ(dic_->InsertRecord("verb", "x2", "KF10", "XXX", "", "", "0"), 1);
  CRecList out;
  // "h" counts although its tag is "KA10", because the first record is not filtered.
  EXPECT_EQ(dic_->RetrieveRecordsUGan(0, "verb", &out), 4);
  std::vector<std::string> ds;
  for (const CRecData* h = out.get(); h; h = h->next.get()) ds.push_back(h->D);
  // x1 moves to the front first and x2 then goes before it; the unmarked records keep their order.
  EXPECT_EQ(ds, (std::vector<std::string>{"x2", "x1", "h", "d1"}));
}

}  // namespace
}  // namespace k2j::test
