// A program linked against libostrel.so using the exported classes as an outside dictionary or
// rule editor would: records written and read through the dictionary class, a rule object
// made and run, and the engine's editing services changing what the next translation gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/common/ruledef/rule_notify.h"
#include "engines/k2j/ostrel/ostrel_classes.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/test_texts.h"

namespace {

namespace fs = std::filesystem;

using plat::test::Ks;
using plat::test::Sj;

// A data folder of its own (ending with a separator), removed at the end.
class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/ostrel_classes_XXXXXX";
    path_ = std::string(mkdtemp(pattern)) + "/";
  }
  ~Folder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Word {
  const char* s;
  const char* d;
  const char* p;
};

// A main dictionary of the words, an empty rule-text file and an empty analysis cache, written
// through the exported dictionary class.
void WriteDictionary(const std::string& folder, const std::vector<Word>& words) {
  trie_record_jis dic;
  dic.set_data_folder(folder);
  ASSERT_TRUE(dic.SetRecordFile(folder + "jiskj.inf", true));
  for (const Word& w : words) ASSERT_NE(dic.InsertRecord(Ks(w.s), Sj(w.d), w.p, "", "", "", "0"), 0);
  dic.saveDatabase(folder + "jiskj.da");
  FILE* rules = std::fopen((folder + "rulekj.dat").c_str(), "wb");
  ASSERT_NE(rules, nullptr);
  std::fwrite("\0\0\0\0", 1, 4, rules);
  std::fclose(rules);
  FILE* cache = std::fopen((folder + "YongUnKJ.dat").c_str(), "wb");
  ASSERT_NE(cache, nullptr);
  std::fwrite(k2j::kCacheSignature.data(), 1, 44, cache);
  std::fwrite("\0\0\0\0", 1, 4, cache);
  std::fclose(cache);
}

TEST(OstrelClasses, DictionaryRecordsWrittenAndReadThroughTheDictionaryClass) {
  Folder dir;
  WriteDictionary(dir.path(), {{"사과", "りんご", "KA10"}, {"사과", "謝罪", "KA10"}, {"배", "船", "KA10"}});
  trie_record_jis dic(dir.path() + "jiskj.da");
  std::string key = Ks("사과");
  CRecList hits = dic.RetrieveRecords(key);
  ASSERT_NE(hits, nullptr);
  ASSERT_EQ(hits->Count(), 2);
  EXPECT_EQ(hits->D, Sj("りんご"));
  EXPECT_EQ(hits->next->D, Sj("謝罪"));
  EXPECT_EQ(hits->P, "KA10");
  // The record read back by its number is the one the hit came from.
  CRecInfo rec;
  ASSERT_TRUE(dic.ReadRecInfo(hits->recNum, &rec));
  EXPECT_STREQ(rec.D, Sj("りんご").c_str());
  std::string missing = Ks("사");
  EXPECT_EQ(dic.RetrieveRecords(missing), nullptr);
}

// A post-translation rule saved into a rule object is kept in its file and applied to a text.
TEST(OstrelClasses, RuleObjectMadeAndRun) {
  Folder dir;
  {
    CRule rule(0, dir.path());
    ASSERT_EQ(rule.IsReady(), 1);
    plat::HWND window = plat::CreateWindow(
        [](plat::HWND, std::uint32_t, plat::WPARAM, plat::LPARAM) -> plat::LRESULT { return 1; });
    CPostXltRuleMem mem;
    mem.Source = Sj("林檎");
    mem.Replacement = Sj("りんご");
    std::unique_ptr<CPostXltRule> record = mem.GetPostXltRule(0);
    rule.SavePostXltRule(window, record.get());
    plat::DestroyWindow(window);
    std::string text = Sj("林檎を食べる");
    rule.PostXltReplace(text);
    EXPECT_EQ(text, Sj("りんごを食べる"));
  }
  // A new rule object reads the rule back from its file.
  CRule again(0, dir.path());
  std::string text = Sj("林檎");
  again.PostXltReplace(text);
  EXPECT_EQ(text, Sj("りんご"));
}

struct ClassAnswer {
  std::uint32_t code;
  std::string text;
};

// The engine object of the library, made by the host, with a window that keeps the answers.
class EngineServices : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDictionary(dir.path(), {{"사과", "謝罪", "KA10"}});
    ASSERT_NE(engine.K2J_InitializeEx(dir.path().c_str()), 0);
    window = plat::CreateWindow(
        [this](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM lp) -> plat::LRESULT {
          if (msg != plat::WM_COPYDATA) return 0;
          const auto* cds = reinterpret_cast<const plat::COPYDATASTRUCT*>(lp);
          const auto* data = static_cast<const char*>(cds->lpData);
          ClassAnswer a{static_cast<std::uint32_t>(cds->dwData), {}};
          if (cds->cbData == sizeof(CRecInfoEx)) {
            CRecInfoEx rec;
            std::memcpy(&rec, data, sizeof rec);
            a.text = std::string(rec.S) + "=" + rec.D;
          } else if (cds->cbData == sizeof(CPostXltRule)) {
            CPostXltRule rec;
            std::memcpy(&rec, data, sizeof rec);
            a.text = std::string(rec.Source) + "=" + rec.Replacement;
          } else {
            a.text = std::string(data, cds->cbData > 0 ? cds->cbData - 1 : 0);
          }
          answers.push_back(a);
          return 1;
        });
  }
  void TearDown() override {
    engine.K2J_Terminate();
    plat::DestroyWindow(window);
  }
  // Pumps the window's messages until an answer of the code arrives.
  bool WaitFor(std::uint32_t code) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      for (const ClassAnswer& a : answers)
        if (a.code == code) return true;
      plat::WaitMessage(50);
      plat::PumpMessages();
    }
    return false;
  }
  std::string Translate(const char* korean) {
    return engine.K2J_TranslateMM_NoThread(0, Ks(korean), 0);
  }

  Folder dir;
  CK2J_Engine engine;
  plat::HWND window = 0;
  std::vector<ClassAnswer> answers;
};

constexpr std::uint32_t kRecData = k2j::REC_DATA, kRecEnd = k2j::REC_END;
constexpr std::uint32_t kPostData = ruledef::POST_DATA, kPostEnd = ruledef::POST_END;

TEST_F(EngineServices, SavedRecordIsTranslatedNext) {
  ASSERT_EQ(Translate("사과"), Sj("謝罪"));
  // The word's one record, number 1, with a new translation.
  CRecInfoEx rec(Ks("사과"), Sj("おわび"), "KA10", "", "", "", "", 1, 0, 0);
  engine.SaveRecData(window, reinterpret_cast<const std::uint8_t*>(&rec));
  ASSERT_TRUE(WaitFor(kRecEnd));
  EXPECT_EQ(answers.back().text, "SAVE_END");
  EXPECT_EQ(Translate("사과"), Sj("おわび"));
  answers.clear();
  engine.GetRecData(window, Ks("사과"));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].code, kRecData);
  EXPECT_EQ(answers[0].text, Ks("사과") + "=" + Sj("おわび"));
}

TEST_F(EngineServices, RuleSavedFoundAndDeleted) {
  CPostXltRuleMem mem;
  mem.Source = Sj("謝罪");
  mem.Replacement = Sj("おわび");
  std::unique_ptr<CPostXltRule> record = mem.GetPostXltRule(0);
  engine.SavePostXltRule(window, record.get());
  answers.clear();
  engine.FindPostXltRule(window, Sj("謝罪"));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].code, kPostData);
  EXPECT_EQ(answers[0].text, Sj("謝罪") + "=" + Sj("おわび"));
  EXPECT_EQ(answers[1].code, kPostEnd);
  answers.clear();
  engine.DeletePostXltRule(window, Sj("謝罪"));
  answers.clear();
  engine.GetPostXltRules(window);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].code, kPostEnd);
  // A rule text made into its items by the engine's rule object.
  EXPECT_EQ(engine.MakeRuleItems(""), nullptr);
}

TEST_F(EngineServices, AnalysisReportAndNoOpServices) {
  Translate("사과");
  EXPECT_EQ(engine.GetMatchLineNo(), -1);
  EXPECT_EQ(engine.Get_Subj1() + engine.Get_KSusul() + engine.GetVerbUmiValue(), "");
  engine.GetValCheckerRules(window);
  engine.K2J_SetDeleteJapan(1);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(CK2J_Engine::SJIS2KS(Sj("あい")), Ks("あい"));
}

}  // namespace
