// The engine's rule services answering a rule editor's window: exact code and data
// sequences, the rule files of the data folder, and nothing before initialisation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engines/common/ruledef/crc32.h"
#include "engines/common/ruledef/rule_notify.h"
#include "engines/common/ruledef/scramble.h"
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/ostrel/data_folder.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/words/rule_object.h"
#include "platform/messages.h"

namespace {

using namespace ruledef;

// One message as the window received it. The defaulted comparison covers code and data, so
// comparing vectors of these checks order, count and every byte.
struct Answer {
  std::uint32_t code;
  std::string data;
  bool operator==(const Answer&) const = default;
};

// Copies the record's raw memory, so it suits only plain records without pointers or owning
// members.
template <class T>
std::string Bytes(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Text messages carry their terminating zero in the data: "POST_END" arrives as 9 bytes, not 8.
Answer Text(std::uint32_t code, const std::string& text) { return {code, text + '\0'}; }
Answer Msg(std::uint32_t code, int number) { return Text(code, LoadRuleText(number)); }

// Returns a copy by value, because the record obtained here must not outlive the local mem.
CPostXltRule Post(const std::string& source, const std::string& replacement) {
  CPostXltRuleMem mem;
  mem.Source = source;
  mem.Replacement = replacement;
  return *mem.GetPostXltRule(0);
}

CTekiyakuRule Teki(const char* key, const std::string& text, std::uint32_t identity) {
  CTekiyakuRule r;
  // Copies exactly 8 bytes, so the key must be 7 characters plus its zero, as in "N;0007;". A
  // shorter literal would be read past its end.
  std::memcpy(r.Key, key, 8);
  std::snprintf(r.Identity, sizeof r.Identity, "%08x", identity);
  SetFieldText(r.RuleText, sizeof r.RuleText, text);
  return r;
}

class RuleServices : public ::testing::Test {
 protected:
  // Prepares the folder and window but leaves K2J_Initialize to each test, because one test needs
  // an engine that has not been initialised.
  void SetUp() override {
    k2j::test::WriteDictionary(dir.path(), {});
    CGetFileNames::SetDataFolder(dir.path());
    window = plat::CreateWindow(
        [this](plat::HWND, std::uint32_t msg, plat::WPARAM wp, plat::LPARAM lp) -> plat::LRESULT {
          if (msg != plat::WM_COPYDATA) return 0;
          EXPECT_EQ(wp, 0u);
          const auto* cds = reinterpret_cast<const plat::COPYDATASTRUCT*>(lp);
          // Copies by length because record data may contain zero bytes, and copies at once
          // because WM_COPYDATA data is valid only while the message is being handled.
          answers.push_back({static_cast<std::uint32_t>(cds->dwData),
                             std::string(static_cast<const char*>(cds->lpData), cds->cbData)});
          return 1;
        });
  }
  void TearDown() override {
    // The engine ends first, while the window and data folder it uses still exist. One test has
    // already terminated it by then, so a repeated call must be harmless.
    engine.K2J_Terminate();
    plat::DestroyWindow(window);
    CGetFileNames::ClearDataFolder();
  }
  // Empties the list as it hands it over, so the next comparison sees only later messages.
  std::vector<Answer> Take() { return std::exchange(answers, {}); }

  k2j::test::TempDir dir;
  CK2J_Engine engine;
  plat::HWND window = 0;
  std::vector<Answer> answers;
};

TEST_F(RuleServices, NothingIsAnsweredBeforeInitialisation) {
  CPostXltRule post = Post("a", "b");
  CTekiyakuRule teki = Teki("N;0001;", "S0==\"x\"", 0);
  engine.GetPostXltRules(window);
  engine.SavePostXltRule(window, &post);
  engine.GetTekiyakuRules(window);
  engine.SaveTekiyakuRule(window, &teki);
  EXPECT_EQ(engine.MakeRuleItems("S0==\"x\""), nullptr);
  EXPECT_TRUE(answers.empty());
}

TEST_F(RuleServices, PostTranslationRulesAreKeptAndServed) {
  ASSERT_NE(engine.K2J_Initialize(), 0);
  CPostXltRule ab = Post("a", "b");
  CPostXltRule cd = Post("c", "d");
  engine.SavePostXltRule(window, &ab);
  engine.SavePostXltRule(window, &cd);
  EXPECT_EQ(Take(), (std::vector<Answer>{Msg(POST_SAVE_MSG, kTextAdded), Text(POST_END, "POST_END"),
                                         Msg(POST_SAVE_MSG, kTextAdded), Text(POST_END, "POST_END")}));
  engine.FindPostXltRule(window, "c");
  EXPECT_EQ(Take(), (std::vector<Answer>{{POST_DATA, Bytes(Post("c", "d"))},
                                         Text(POST_END, "POST_END")}));
  // A delete packs the file at once.
  engine.DeletePostXltRule(window, "a");
  // Two end messages and no text: unlike the applicability rules, a delete here sends no message
  // of its own before the end.
  EXPECT_EQ(Take(), (std::vector<Answer>{Text(POST_END, "POST_END"), Text(POST_END, "POST_END")}));
  // The rules live in the data folder: a new engine serves them.
  engine.K2J_Terminate();
  CK2J_Engine next;
  ASSERT_NE(next.K2J_Initialize(), 0);
  next.GetPostXltRules(window);
  next.K2J_Terminate();
  EXPECT_EQ(Take(), (std::vector<Answer>{{POST_DATA, Bytes(Post("c", "d"))},
                                         Text(POST_END, "POST_END")}));
}

TEST_F(RuleServices, ApplicabilityRulesAreKeptAndServed) {
  ASSERT_NE(engine.K2J_Initialize(), 0);
  const std::string text = "S0==\"x\";P1==\"KJ10\"";
  // The rule is saved with identity 0 and found again with this checksum of its text, so saving
  // must fill the identity in.
  const std::uint32_t id = CCrc32::Compute(text);
  CTekiyakuRule rule = Teki("N;0007;", text, 0);
  engine.SaveTekiyakuRule(window, &rule);
  engine.FindTekiyakuRule(window, "N;0007;");
  EXPECT_EQ(Take(), (std::vector<Answer>{Msg(TEKI_SAVE_MSG, kTextAdded),
                                         Text(TEKI_END, "TEKI_END"),
                                         {TEKI_DATA, Bytes(Teki("N;0007;", text, id))},
                                         Text(TEKI_END, "TEKI_END")}));
  auto made = engine.MakeRuleItems(text);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetIdentity(), id);
  // Eight hex digits plus the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", id);
  engine.DeleteTekiyakuRule(window, hex);
  engine.PackTekiyakuRule(window);
  engine.GetTekiyakuRules(window);
  // Delete, pack and get each close with TEKI_END. The last one stands alone because no rule is
  // left to send.
  EXPECT_EQ(Take(), (std::vector<Answer>{Msg(TEKI_DELETE_MSG, kTextDeleted),
                                         Text(TEKI_END, "TEKI_END"),
                                         Msg(TEKI_PACK_MSG, kTextPacked),
                                         Text(TEKI_END, "TEKI_END"), Text(TEKI_END, "TEKI_END")}));
  EXPECT_EQ(dir.Read("tekikj.dat"), "");
  // The backup still holds one whole record, so a delete leaves the record in the file until the
  // pack removes it.
  EXPECT_EQ(dir.Read("tekikj.dat.BAK").size(), sizeof(CTekiyakuRule));
}

// The rule text of a dictionary record, as the worker keeps it in "rulekj.dat": slot n of
// 1024 bytes at 4 + (n - 1) * 1024, its text complemented, zero bytes after it.
std::string RuleSlot(const std::string& file, int n) {
  std::string text;
  // Slots count from 1: slot 1 starts at byte 4, slot 2 at byte 1028. A file that ends before the
  // slot gives an empty text.
  for (std::size_t i = 4 + static_cast<std::size_t>(n - 1) * 1024; i < file.size(); ++i) {
    if (file[i] == '\0') break;
    // The complement is its own inverse: 'S' is 0x53, is stored as 0xAC and comes back as 0x53.
    text += static_cast<char>(~file[i]);
  }
  return text;
}

TEST_F(RuleServices, RuleTextsOfRecordsRoundTripThroughTheRuleFile) {
  // Replaces the empty dictionary from SetUp, and must do so before the engine initialises.
  k2j::test::WriteDictionary(dir.path(), {{k2j::test::Ks("사과"), k2j::test::Sj("りんご"),
                                          "KA10", "", "", "", 0}});
  ASSERT_NE(engine.K2J_Initialize(), 0);
  // The first text has 18 characters and the second 14. Both go into the same slot, so a leftover
  // tail of the first would show in the second comparison.
  const std::string texts[] = {"S0==\"x\";P1==\"KJ10\"", "S-1=={\"a\"|\"b\"}"};
  for (const std::string& text : texts) {
    CRecInfoEx rec(k2j::test::Ks("사과"), k2j::test::Sj("りんご"), "KA10", "", "", "", text, 1,
                   0, 0);
    engine.SaveRecData(window, reinterpret_cast<const std::uint8_t*>(&rec));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The save is answered later, so messages are pumped here until one arrives. After ten seconds
    // the loop gives up and the assertion below fails on the empty list.
    while (answers.empty() && std::chrono::steady_clock::now() < end) {
      plat::WaitMessage(50);
      plat::PumpMessages();
    }
    ASSERT_EQ(Take(), (std::vector<Answer>{Text(k2j::REC_END, "SAVE_END")}));
    // The record keeps its one slot; the text comes back whole and parses.
    const std::string file = dir.Read("rulekj.dat");
    ASSERT_GE(file.size(), 4u + 1024u);
    // The explicit length 4 keeps the zero bytes, which a plain C string would lose. The value
    // stays 1 after the second save, because the slot is reused.
    EXPECT_EQ(file.substr(0, 4), std::string("\1\0\0\0", 4));
    EXPECT_EQ(RuleSlot(file, 1), text);
    EXPECT_NE(engine.MakeRuleItems(RuleSlot(file, 1)), nullptr);
  }
}

TEST_F(RuleServices, TopicTableIsLoadedWhenTheFlagWasSetFirst) {
  // The second line has a condition without a value and yields no item, so the table holds one
  // item, with the two conditions of the first line.
  dir.Write("topickj.dat", "S0==\"a\";P1==\"KJ10\"\r\nS0==\n");
  engine.SetCheckTopic(1);
  ASSERT_NE(engine.K2J_Initialize(), 0);
  ASSERT_NE(engine.GetRuleObject(), nullptr);
  ASSERT_NE(engine.GetRuleObject()->GetTopicTable(), nullptr);
  EXPECT_EQ(engine.GetRuleObject()->GetTopicTable()->GetItemCount(), 1);
  EXPECT_EQ(engine.GetRuleObject()->GetTopicTable()->GetItem(0)->GetItemCount(), 2);
}

}  // namespace
