#include "engines/k2j/dict/dic_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engines/k2j/dict/data_folder.h"
#include "engines/k2j/dict/test_support.h"

namespace k2j::test {
namespace {

std::vector<std::string> Texts(const CRecData* list, std::string CRecData::*field) {
  std::vector<std::string> out;
  for (const CRecData* h = list; h; h = h->next.get()) out.push_back(h->*field);
  return out;
}

void WriteSpecialist(const std::string& folder, const char* stem, const std::vector<Entry>& entries) {
  trie_record_jis dic;
  dic.set_data_folder(folder);
  dic.SetRecordFile(folder + stem + ".inf", true);
  for (const Entry& e : entries) dic.InsertProDic(e.s, e.d, e.p, e.m, e.g, e.f, "0");
  dic.saveDatabase(folder + stem + ".kj");
}

class DicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDictionary(dir_.path(), {
        {Ks("한국"), "korea", "KA10", "", "", ""},
        {Ks("한"), "han", "KA10", "", "", ""},
        {"x", "1", "KA10", "", "", ""},
        {"x", "2", "KA10", "QAAXXX", "", ""},
        {"x", "3", "KB10", "", "", ""},
        {"x", "4", "KA10", "XXX", "", "SO"},
        {"end", "12", "KN12", "", "", ""},
        {"end", "13", "KN13", "", "", ""},
        {"end", "13b", "KN13", "", "KAJ2", ""},
        {Ks("학생"), "student", "KA10", "", "", "", 7},
        {Ks("골"), "main-goal", "KA10", "", "", ""},
        {Ks("을"), "wo", "KJ31", "", "", ""},
        {Ks("를"), "wo", "KJ32", "", "", ""},
        {Ks("에서"), "de", "KJ40", "", "", ""},
    });
    WriteSpecialist(dir_.path(), "sports", {{Ks("골"), "goal", "XX99", "", "", ""}});
    WriteSpecialist(dir_.path(), "finance", {{Ks("골"), "gold", "XX99", "", "", ""}});
    CUserRecord user;
    std::memset(&user, 0, sizeof(user));
    const std::string han = Ks("한");
    std::memcpy(user.source, han.data(), han.size());
    std::memcpy(user.translation, "user-han", 8);
    std::memcpy(user.pos, "KA10", 4);
    dir_.Write("userdict.kj", std::string(reinterpret_cast<const char*>(&user), sizeof(user)));
    manager_ = std::make_unique<CDicManager>(dir_.path());
    ASSERT_EQ(manager_->Load(1), 1);
  }
  void TearDown() override { k2j::PreferredTagPattern().clear(); }

  TempDir dir_;
  std::unique_ptr<CDicManager> manager_;
};

TEST_F(DicManagerTest, UserWordAnswersOnlyItsOwnKeyInExactLookups) {
  CRecList out;
  EXPECT_EQ(manager_->Search('A', Ks("한국"), &out), 1);
  EXPECT_EQ(out->D, "korea");
  EXPECT_EQ(manager_->Search('A', Ks("한"), &out), 1);
  EXPECT_EQ(out->D, "user-han");
  EXPECT_EQ(out->next, nullptr);
  // The run look-up keeps prefix matching: the user word begins the key.
  EXPECT_EQ(manager_->Search('P', Ks("한국"), &out), 1);
  EXPECT_EQ(out->D, "user-han");
  TWord word;
  EXPECT_EQ(manager_->IsKnownNoun(Ks("한국"), 1), 1);
  EXPECT_EQ(manager_->LookupExact(Ks("한국"), &word), 1);
  EXPECT_EQ(word.GetD(), "korea");
}

TEST_F(DicManagerTest, ClassLettersAndReordering) {
  CRecList out;
  // "XXX" records first, chain order kept among them and among the rest.
  EXPECT_EQ(manager_->Search('A', "x", &out), 3);
  EXPECT_EQ(Texts(out.get(), &CRecData::D), (std::vector<std::string>{"2", "4", "1"}));
  EXPECT_EQ(manager_->Search('B', "x", &out), 1);
  EXPECT_EQ(out->D, "3");
  EXPECT_EQ(manager_->Search('J', "x", &out), 0);
  EXPECT_EQ(out, nullptr);
  // Ending class numbers (0, 3): the first record tagged "KN13", and only that one.
  EXPECT_EQ(manager_->Search('N', "end", &out, 0, 3), 1);
  EXPECT_EQ(out->D, "13");
  TWord word;
  k2j::PreferredTagPattern() = "KAJ2";
  EXPECT_EQ(manager_->LookupPreferred(0, 3, "end", &word), 1);
  EXPECT_EQ(word.GetD(), "13");  // the mode gives one record only
  EXPECT_EQ(manager_->LookupPreferred(0, 5, "end", &word), 0);
}

TEST_F(DicManagerTest, NextHitWalksTheHitsAndStartsAgain) {
  TWord word;
  std::vector<int> results;
  std::vector<std::string> ds;
  for (int i = 0; i < 5; ++i) {
    results.push_back(manager_->NextHit('A', '=', "x", &word));
    ds.push_back(word.GetD());
  }
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 0, 1}));
  EXPECT_EQ(ds, (std::vector<std::string>{"2", "4", "1", "1", "2"}));
  MessageRecorder messages;
  EXPECT_EQ(manager_->NextHit('A', '<', Ks("학생"), &word), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(DicManagerTest, HitGivesItsRuleNumberToTheWord) {
  TWord word;
  word.SetT("old rule text");
  ASSERT_EQ(manager_->LookupExact(Ks("학생"), &word), 1);
  EXPECT_EQ(word.GetRuleNumber(), 7);
  EXPECT_EQ(word.GetTText(), "");
  EXPECT_EQ(word.GetP(), "KA10");
}

TEST_F(DicManagerTest, KnownNouns) {
  EXPECT_EQ(manager_->IsKnownNoun(Ks("학생"), 1), 1);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("학생들"), 1), 0);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("학생들"), 0), 1);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("남학생"), 0), 1);  // the last two syllables
  EXPECT_EQ(manager_->IsKnownNoun(Ks("사과"), 0), 0);
}

TEST_F(DicManagerTest, ParticleSplitFollowsTheFinalConsonant) {
  TWord word;
  EXPECT_EQ(manager_->FindJosaSplit(Ks("학교에서"), &word), 1);
  EXPECT_EQ(word.GetS(), Ks("에서"));
  EXPECT_EQ(manager_->FindJosaSplit(Ks("책을"), &word), 1);
  EXPECT_EQ(word.GetS(), Ks("을"));
  EXPECT_EQ(manager_->FindJosaSplit(Ks("학교를"), &word), 1);
  EXPECT_EQ(manager_->FindJosaSplit(Ks("책를"), &word), 0);
  EXPECT_EQ(manager_->FindJosaSplit(Ks("학교을"), &word), 0);
}

TEST_F(DicManagerTest, SpecialistDictionariesComeFirst) {
  manager_->SetUserPriorDict("SOFI");
  EXPECT_EQ(manager_->dictionary()->pro_dic_count(), 2);
  CRecList out;
  EXPECT_EQ(manager_->Search('A', Ks("골"), &out), 2);
  EXPECT_EQ(Texts(out.get(), &CRecData::D), (std::vector<std::string>{"goal", "main-goal"}));
  EXPECT_EQ(out->P, "KA10");
  manager_->SetUserPriorDict("FI");
  EXPECT_EQ(manager_->Search('A', Ks("골"), &out), 2);
  EXPECT_EQ(out->D, "gold");
  EXPECT_EQ(out->F, "FI");  // a one-code list marks its hits
  // The main dictionary's own "SO" record is preferred while "SO" is the list.
  manager_->SetUserPriorDict("SO");
  EXPECT_EQ(manager_->Search('A', "x", &out), 3);
  EXPECT_EQ(out->D, "4");
  manager_->SetUserPriorDict("GN");
  EXPECT_EQ(manager_->GetUserPriorDict(), "");
  EXPECT_EQ(manager_->dictionary()->pro_dic_count(), 0);
  EXPECT_EQ(manager_->Search('A', Ks("골"), &out), 1);
}

TEST(DicManagerLoadTest, MissingCacheFileFailsTheLoad) {
  TempDir dir;
  WriteDictionary(dir.path(), {{"a", "b", "KA10", "", "", ""}});
  std::filesystem::remove(dir.File("YongUnKJ.dat"));
  CDicManager manager(dir.path());
  EXPECT_EQ(manager.Load(1), 0);
  dir.Write("YongUnKJ.dat", "not a cache file");
  MessageRecorder messages;
  EXPECT_EQ(manager.Load(1), 1);  // read but reported
  EXPECT_EQ(messages.texts.size(), 1u);
}

}  // namespace
}  // namespace k2j::test
