// The command line: direction switches, the editor's switch and the word written as byte codes.
#include "userdict/command_line.h"

#include <gtest/gtest.h>

#include "userdict/services.h"

namespace soraby {
namespace {

struct CommandLineCase {
  std::vector<std::string> args;
  int tab;
  bool byEditor;
  std::string word;
};

TEST(CommandLineTest, SwitchesAndWordsAsTheEditorAndUsersWriteThem) {
  const std::vector<CommandLineCase> cases = {
      {{}, 0, false, ""},
      {{"/kj", "/me", "/176161"}, 1, true, "\xB0\xA1"},
      {{"/KJ", "/ME", "/190200"}, 1, true, "\xBE\xC8"},  // the editor's 안
      {{"/176161176162"}, 0, false, "\xB0\xA1\xB0\xA2"},
      {{"/1761611"}, 0, false, std::string("\xB0\xA1\x01", 3)},  // the last group is short
      {{"/17x"}, 0, false, std::string("\x11", 1)},  // digits up to the first other character
      {{"/ 65066"}, 0, false, "AB"},                 // atol skips leading blanks
      {{"/256321"}, 0, false, std::string("\x00\x41", 2)},  // only the low byte is kept
      {{"-KJ", "-jk"}, 0, false, ""},                // a later direction wins
      {{"/176161", "/065"}, 0, false, "A"},          // a later word replaces an earlier one
      {{"plain", "other"}, 0, false, "plain"},       // a bare word only when none is set yet
      {{"/065", "plain"}, 0, false, "A"},
      {{"/\"065066\""}, 0, false, "AB"},             // a quoted switch loses both quotes
      // A word typed on a desktop or in a shell comes in UTF-8: it is taken into the code page
      // of the direction's source words, whichever order the direction comes in.
      {{"/KJ", "사과"}, 1, false, "\xBB\xE7\xB0\xFA"},
      {{"りんご", "/JK"}, 0, false, "\x82\xE8\x82\xF1\x82\xB2"},
      {{"/KJ", "\xBB\xE7\xB0\xFA"}, 1, false, "\xBB\xE7\xB0\xFA"},  // code-page bytes stay
      {{"/KJ", "사과", "/187231"}, 1, false, "\xBB\xE7"},  // byte codes after it replace it
      {{"/JK", "사과"}, 0, false, "??"},  // not Japanese: what the word check will point at
  };
  for (const CommandLineCase& c : cases) {
    CSorabyCommandLineInfo info;
    info.Parse(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(TabOf(info.direction), c.tab) << joined;
    EXPECT_EQ(info.bStartedByEditor, c.byEditor) << joined;
    EXPECT_EQ(info.strWord, c.word) << joined;
  }
}

}  // namespace
}  // namespace soraby
