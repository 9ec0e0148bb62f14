// The engine's rule object over a data folder: the topic table, the two collections read
// from their files, and the services answering a rule editor's window.
#include "engines/k2j/words/rule_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engines/common/ruledef/rule_notify.h"
#include "engines/common/ruledef/scramble.h"
#include "platform/messages.h"

namespace {

using namespace ruledef;

// One WM_COPYDATA message as the window received it: dwData as the code, the payload as bytes.
struct Answer {
  std::uint32_t code;
  std::string data;
  bool operator==(const Answer&) const = default;
};

// Gives each test its own data folder and a window that stands in for the rule editor and records
// the answers in order of arrival. The folder name joins the process id and the test name, so
// tests running in parallel processes do not share files.
class RuleObject : public ::testing::Test {
 protected:
  RuleObject()
      : dir(std::filesystem::temp_directory_path() /
            ("k2j_rule_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(dir);
    window = plat::CreateWindow(
        [this](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM lp) -> plat::LRESULT {
          if (msg != plat::WM_COPYDATA) return 0;
          const auto* cds = reinterpret_cast<const plat::COPYDATASTRUCT*>(lp);
          // The payload is copied by its length, since the sender's buffer is only good while the
          // message is handled and may hold NUL bytes.
          answers.push_back({static_cast<std::uint32_t>(cds->dwData),
                             std::string(static_cast<const char*>(cds->lpData), cds->cbData)});
          return 1;
        });
  }
  ~RuleObject() override {
    // The window goes first: its handler captures this fixture and writes to answers.
    plat::DestroyWindow(window);
    std::filesystem::remove_all(dir);
  }
  // The slash is needed because CRule appends the file names directly.
  std::string Folder() const { return dir.string() + "/"; }
  // Binary mode keeps the bytes as given, line ends included.
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::vector<std::uint32_t> Codes() const {
    std::vector<std::uint32_t> codes;
    for (const Answer& a : answers) codes.push_back(a.code);
    return codes;
  }

  std::filesystem::path dir;
  plat::HWND window = 0;
  std::vector<Answer> answers;
};

TEST_F(RuleObject, TopicTableIsReadOnlyWhenAsked) {
  Write(CRule::kTopicFile, "// topics\nS0==\"a\";P1==\"KJ10\"\nS0==\nS-1==\"b\"\r\n");
  // The file is there, so the null table comes from checkTopic being 0.
  CRule without(0, Folder());
  EXPECT_EQ(without.IsReady(), 1);
  EXPECT_EQ(without.GetTopicTable(), nullptr);
  CRule with(1, Folder());
  ASSERT_NE(with.GetTopicTable(), nullptr);
  // The record that does not parse is gone; the others keep their line numbers.
  ASSERT_EQ(with.GetTopicTable()->GetItemCount(), 2);
  EXPECT_EQ(with.GetTopicTable()->GetItem(0)->GetNumber(), 2);
  EXPECT_EQ(with.GetTopicTable()->GetItem(1)->GetNumber(), 4);
  // The record names places 0 and 1, and the extent expected for it is 2.
  EXPECT_EQ(with.GetTopicTable()->GetItem(0)->GetData()->GetRightExtent(), 2);
  // Its word array belongs to the rule object, which has no words: no record holds.
  ASSERT_NE(with.GetTopicValidator(), nullptr);
  EXPECT_EQ(with.GetTopicValidator()->FindFirstMatch(0, nullptr), -1);
}

// The folder exists but has no topic file: the table stays null while the validator is still made.
// With no folder at all the constructor must get through as well.
TEST_F(RuleObject, MissingTopicFileStillMakesAReadyObject) {
  CRule rule(1, Folder());
  EXPECT_EQ(rule.IsReady(), 1);
  EXPECT_EQ(rule.GetTopicTable(), nullptr);
  EXPECT_NE(rule.GetTopicValidator(), nullptr);
  CRule noFolder(1);
  EXPECT_EQ(noFolder.IsReady(), 1);
}

// The first object saves one rule of each kind and is destroyed at the end of the block. The
// second shares nothing with it but the folder, so what it holds must have come from the files.
TEST_F(RuleObject, CollectionsAreReadFromTheDataFolder) {
  {
    CRule first(0, Folder());
    CPostXltRuleMem post;
    post.Source = "a";
    post.Replacement = "b";
    first.SavePostXltRule(window, post.GetPostXltRule(0).get());
    CTekiyakuRule teki;
    // Eight bytes are the seven characters of the key and its terminating NUL.
    std::memcpy(teki.Key, "N;0001;", 8);
    SetFieldText(teki.RuleText, sizeof teki.RuleText, "S0==\"x\"");
    first.SaveTekiyakuRule(window, &teki);
  }
  CRule second(0, Folder());
  ASSERT_EQ(second.GetPostXlt()->GetRules().size(), 1u);
  ASSERT_EQ(second.GetTekiyaku()->GetCount(), 1);
  EXPECT_EQ(second.GetTekiyaku()->GetRule(0)->GetRuleText(), "S0==\"x\"");
  // Only the middle letter matches the loaded rule a to b, so "xax" becomes "xbx".
  std::string text = "xax";
  second.PostXltReplace(text);
  EXPECT_EQ(text, "xbx");
}

TEST_F(RuleObject, DeletingAPostTranslationRulePacksTheFile) {
  CRule rule(0, Folder());
  for (const char* s : {"a", "b"}) {
    CPostXltRuleMem post;
    post.Source = s;
    post.Replacement = "z";
    rule.SavePostXltRule(window, post.GetPostXltRule(0).get());
  }
  // Drops what the two saves sent, so that the codes below come from the delete alone.
  answers.clear();
  rule.DeletePostXltRule(window, "a");
  // One POST_END is for the delete and one for the pack that follows it.
  EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{POST_END, POST_END}));
  // Two records were saved and one deleted, so the packed file is exactly one record long.
  EXPECT_EQ(std::filesystem::file_size(dir / CRule::kPostXltFile), sizeof(CPostXltRule));
  answers.clear();
  rule.DeletePostXltRule(window, "a");
  // The rule is already gone, which adds POST_DELETE_MSG in front; the pack still runs and the two
  // POST_END codes still come.
  EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{POST_DELETE_MSG, POST_END, POST_END}));
}

TEST_F(RuleObject, MakeRuleItemsGivesParsedRulesOnly) {
  CRule rule(0, Folder());
  // The double semicolon parts two records, hence two items, whereas the single one in the topic
  // test joins conditions within one record.
  auto made = rule.MakeRuleItems("S0==\"x\";;P1!={\"KJ10\"|\"KJ20\"}");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuleTable()->GetItemCount(), 2);
  // An unclosed brace does not parse, and an empty text gives no rule either: both yield null, not
  // an empty rule.
  EXPECT_EQ(rule.MakeRuleItems("S0=={\"x\""), nullptr);
  EXPECT_EQ(rule.MakeRuleItems(""), nullptr);
  EXPECT_EQ(rule.GetTekiyaku()->GetCount(), 0);  // made rules are not listed
}

}  // namespace
