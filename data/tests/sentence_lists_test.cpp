// The sentence-list reader, the comparison with accepted translations and the pending run.
#include "data/tests/sentence_lists.h"
#include "data/tests/varied_text.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using sentence_lists::Accepts;
using sentence_lists::ReadSentences;
using sentence_lists::RunList;

// A list file of its own, removed at the end.
class SentenceListFile : public ::testing::Test {
 protected:
  // The process id keeps test processes running at once from sharing a file. Within one process a
  // second call overwrites the first text under the same name. Binary mode keeps "\r\n" exactly as
  // given, and the temporary stream is closed at the end of the statement, so the text is on disk
  // before a test reads it.
  void Write(const std::string& text) {
    path = (fs::temp_directory_path() / ("sentence_list_" + std::to_string(::getpid()) + ".tsv"))
               .string();
    std::ofstream(path, std::ios::binary) << text;
  }
  void TearDown() override {
    // With an error code, remove reports a failure there instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove(path, ec);
  }
  std::string path;
};

TEST_F(SentenceListFile, ReadsFieldsSkipsCommentsAndKeepsMalformedLines) {
  Write("# comment\n\nplain\t本だ。\t책이다.\r\npending-past\t見た。\t봤다. | 보았다.\n"
        "only one\tfield\nfour\tfields\there\tnow\n");
  const auto s = ReadSentences(path);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].category, "plain");
  EXPECT_EQ(s[0].source, "本だ。");
  EXPECT_EQ(s[0].expected, "책이다.");  // the carriage return of a CRLF line is not text
  EXPECT_FALSE(s[0].Pending());
  EXPECT_TRUE(s[1].Pending());
  EXPECT_EQ(s[1].expected, "봤다. | 보았다.");
  EXPECT_TRUE(s[2].category.empty());
  EXPECT_EQ(s[2].line, 5);
  EXPECT_TRUE(s[3].category.empty());
}

// Each alternative is compared whole, after the split at " | ". That is why the complete field
// "봤다. | 보았다." is refused as a translation although both of its halves are accepted.
TEST(SentenceListMatch, AcceptsAnyAlternativeWithMarksNormalised) {
  struct Case {
    const char* expected;
    const char* got;
    bool accepted;
  } cases[] = {
      {"책이다.", "책이다。", true},
      {"뭐예요?", "뭐예요？", true},
      {"뭐예요?", "뭐예요.", false},  // a question stays a question
      {"봤다. | 보았다.", "보았다.", true},
      {"봤다. | 보았다.", "봤다.", true},
      {"봤다. | 보았다.", "봤다. | 보았다.", false},
      {"책이다.", "책 이다.", false},  // spacing counts
      {"책이다.", "", false},
      {"", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Accepts(c.expected, c.got), c.accepted) << c.expected << " / " << c.got;
}

TEST_F(SentenceListFile, PendingLinesAreReportedNotAsserted) {
  Write("a\tgood\tGOOD\npending-b\tbad\tBAD\npending-c\tfixed\tFIXED\n");
  // The map stands in for an engine. Its at() throws for an unknown source, so a wrongly split
  // line could not pass unnoticed.
  const std::map<std::string, std::string> engine = {
      {"good", "GOOD"}, {"bad", "wrong"}, {"fixed", "FIXED"}};
  int inspected = 0;
  const auto run = RunList(
      path, [&](const std::string& s) { return engine.at(s); },
      [&](const sentence_lists::Sentence&, const std::string&) {
        ++inspected;
        return std::string();
      });
  // "good" is the one asserted line. "bad" and "fixed" are both pending, and only "fixed" matches
  // its expected text. The inspector still runs for all three.
  EXPECT_EQ(run.asserted, 1);
  EXPECT_EQ(run.passed, 1);
  EXPECT_EQ(run.pending, 2);
  EXPECT_EQ(run.pendingPassing, 1);
  EXPECT_EQ(inspected, 3);
  EXPECT_EQ(sentence_lists::Summary(path, run),
            fs::path(path).filename().string() +
                ": 1 of 1 asserted sentences pass; 2 pending (1 of them now pass)");
}

TEST_F(SentenceListFile, AWrongTranslationOrAMalformedLineFails) {
  Write("a\tgood\tGOOD\n");
  // The macro wants exactly one non-fatal failure containing the given text, so each list here
  // holds a single faulty line.
  EXPECT_NONFATAL_FAILURE(RunList(path, [](const std::string&) { return "BAD"; }), "line 1 (a)");
  EXPECT_NONFATAL_FAILURE(RunList(
                              path, [](const std::string&) { return "BAD"; },
                              [](const sentence_lists::Sentence&, const std::string& got) {
                                return "noted " + got;
                              }),
                          "[noted BAD]");
  Write("a\tgood\n");
  EXPECT_NONFATAL_FAILURE(RunList(path, [](const std::string&) { return ""; }), "malformed");
  // A file that cannot be opened gives an empty list, so the loop in RunList does not run and the
  // emptiness check is the only failure.
  EXPECT_NONFATAL_FAILURE(RunList("/nonexistent/list.tsv", [](const std::string&) { return ""; }),
                          "no sentences");
}

TEST_F(SentenceListFile, VariedLinesAreDistinctAndBeginWithTheListSentences) {
  Write("plain\t本だ。\t책이다.\nnumber\t3時に会う。\t3시에 만난다.\n"
        "pending-past\t本だ。\t책이었다.\nbad line\n");
  // The third sentence repeats the source of the first and the last line is malformed, so the list
  // offers just two different usable sources for the 40 lines asked for.
  const auto lines = sentence_lists::VariedLines({path}, sentence_lists::SourceLanguage::kJapanese,
                                                 40);
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], "本だ。");
  EXPECT_EQ(lines[1], "3時に会う。");
  // A set drops duplicates, so the sizes agree only when no line occurs twice.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
  for (std::size_t i = 2; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // The second sentence is looked for without its leading "3", so a line with another number in
    // that place is accepted too.
    const bool framed = lines[i].find("本だ。") != std::string::npos ||
                        lines[i].find("時に会う。") != std::string::npos;
    EXPECT_TRUE(framed);
  }
  EXPECT_TRUE(sentence_lists::VariedLines({path + ".missing"},
                                          sentence_lists::SourceLanguage::kKorean, 10)
                  .empty());
}

}  // namespace
