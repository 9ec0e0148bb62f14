/*
 * Tests the message functions against a RecordingHost, which keeps the status texts and boxes it
 * is given and answers boxes with a preset value. The expected numbers and wordings come from the
 * code table and the string table, so a change to either must be carried over here. One test forks
 * child processes to race the first conversions in LoadMessage. The last ones cover the conversion
 * to UTF-8 and the offsets in the HTML clipboard text.
 */
#include "editor/document/messages.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "editor/document/code_conversion.h"
#include "editor/document/recording_host_test_support.h"
#include "editor/document/string_table.h"
#include "editor/document/text_file.h"
#include "platform/codepage.h"

namespace tav::doc {
namespace {

TEST(Messages, ErrorCodeTable) {
  RecordingHost host;
  struct Case { std::int16_t code; std::uint16_t message; std::int16_t severity; } cases[] = {
      {-101, 41000, 3}, {-102, 41001, 3}, {-103, 41002, 2}, {-106, 41005, 3}, {-1000, 41049, 2},
      {-1003, 41048, 2}, {-1011, 41061, 3}, {-1012, 41062, 2}, {-2000, 41070, 2},
      {-2017, 41087, 2}, {-3001, 41091, 0}, {-4996, 40816, 2}, {-4999, 40819, 2},
      {-5000, 49999, 0}, {-9999, 41191, 3}, {-10015, 40815, 2}, {-30011, 40861, 3},
      {-1234, 0, 2},
  };
  for (const Case& c : cases) {
    // A value no range uses, so a severity left unwritten shows up, also for the unknown code
    // -1234.
    std::int16_t severity = -7;
    EXPECT_EQ(EngineErrorMessageId(c.code, &severity, host), c.message) << c.code;
    EXPECT_EQ(severity, c.severity) << c.code;
  }
  int known = 0;
  for (int code = -1; code >= -32768; --code)
    if (EngineErrorMessageId(static_cast<std::int16_t>(code), nullptr, host) != 0) ++known;
  // The sum of the lengths of all ranges in the code table; adding or widening a range changes it.
  EXPECT_EQ(known, 135);
  host.mode = 1;
  EXPECT_EQ(EngineErrorMessageId(-1012, nullptr, host), 41140);
  // The mode goes back to 0 so that the pair alone has to bring about the other message.
  host.mode = 0;
  host.pair = 1;
  EXPECT_EQ(EngineErrorMessageId(-1012, nullptr, host), 41140);
}

TEST(Messages, ByNumberWithFallbacks) {
  RecordingHost host;
  ShowStatusById(host, 40008, 12L);
  EXPECT_EQ(host.status.back(), "12 文読み込みました。");
  // Number 0 has no text, so the text for missing messages appears, filled with the number.
  ShowStatusById(host, 0);
  EXPECT_EQ(host.status.back(), "指定されたメッセージの為の文字列IDが見つかりませんでした。ID = 0");
  MessageBoxBySeverity(host, 49999, 0);
  EXPECT_EQ(host.boxes.back().text, "最大処理行数を超えています");
  // The mask keeps the icon bits and drops the button bits.
  EXPECT_EQ(host.boxes.back().type & 0xF0, plat::MB_ICONINFORMATION);
  host.boxAnswer = plat::IDNO;
  EXPECT_EQ(QueryYesNoById(host, 40306), 0);
  host.boxAnswer = plat::IDYES;
  EXPECT_EQ(QueryYesNoById(host, 40306), 1);
}

TEST(Messages, FormattingIsBoundedOnCharacterBoundaries) {
  // 510 ASCII bytes, then double-byte characters: the cut falls inside one.
  const std::string arg = std::string(509, 'x') + plat::Utf8ToSjis("漢字漢字");
  const std::string s = FormatMessageById(40097, arg.c_str());
  EXPECT_LE(s.size(), 511u);
  std::size_t i = 0;
  while (i < s.size()) i += (static_cast<unsigned char>(s[i]) >= 0x81) ? 2 : 1;
  // A lone lead byte at the end would carry the walk one past the size. The walk takes every byte
  // from 0x81 up as a lead, so half-width kana, single bytes from 0xA1 to 0xDF, would upset it.
  EXPECT_EQ(i, s.size()) << "ends in half a character";
}

TEST(Messages, Utf8ConversionRefusesLongTexts) {
  RecordingHost host;
  std::string text(4097, 'a');
  // A refused text must stay as it was, and the user is told in a box; an accepted one is
  // converted in place.
  EXPECT_EQ(ConvertToUtf8(host, 932, &text), 0);
  EXPECT_EQ(text.size(), 4097u);
  EXPECT_TRUE(host.SawBox("文章が長すぎる"));
  std::string kana = plat::Utf8ToSjis("かな");
  EXPECT_EQ(ConvertToUtf8(host, 932, &kana), 1);
  EXPECT_EQ(kana, "かな");
}

// Threads that ask for messages at the same time, each number for the first time, each get
// the whole text of the number they asked for. A fresh process runs every round, so that the
// first conversions race again.
TEST(Messages, LoadMessageFromManyThreadsAtOnce) {
  std::vector<unsigned> numbers;
  for (unsigned n = 32000; n < 62000; ++n)
    if (!MessageTextUtf8(n).empty()) numbers.push_back(n);
  ASSERT_GT(numbers.size(), 30u);
  constexpr int kRounds = 25;
  constexpr int kThreads = 8;
  constexpr int kPatienceMs = 20000;
  auto round = [&numbers]() -> bool {
    std::latch start(kThreads);
    std::atomic<bool> whole{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // Holds the threads until all eight have arrived, so that their first lookups overlap.
        start.arrive_and_wait();
        // Each thread walks the numbers from a place of its own.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
          // Thread t starts at index t and steps by t + 1: thread 0 takes 0, 1, 2 and thread 1
          // takes 1, 3, 5, so they meet on some numbers and insert different ones elsewhere.
          const unsigned n = numbers[(i * (t + 1) + t) % numbers.size()];
          if (LoadMessage(n) != plat::Utf8ToSjis(MessageTextUtf8(n))) whole = false;
        }
      });
    }
    for (std::thread& th : threads) th.join();
    return whole;
  };
  for (int r = 0; r < kRounds; ++r) {
    // The child inherits the cache as the parent has it, so a round must not run in the parent,
    // where it would fill the cache for the rounds after it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status alone; _exit skips the exit handlers and static
    // destructors copied from the parent.
    if (child == 0) ::_exit(round() ? 0 : 1);
    // A cache broken by the race can also leave a thread looping for ever.
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; done == 0 && waited < kPatienceMs; waited += 10) {
      // With WNOHANG the result is 0 while the child still runs, so the loop polls every 10 ms for
      // up to 20 seconds.
      done = ::waitpid(child, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "round " << r << " did not end";
    }
    // A child ended by a signal has no exit status, hence the check for a normal exit first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << r << " status " << status;
  }
}

TEST(Messages, HtmlClipboardOffsets) {
  const std::string text = BuildHtmlClipboardText("");
  auto field = [&](const std::string& key) {
    // Reads the nine characters after the first occurrence of the key as a decimal byte offset.
    return std::stoul(text.substr(text.find(key) + key.size(), 9));
  };
  EXPECT_EQ(field("StartHTML:"), text.find("<!DOCTYPE"));
  EXPECT_EQ(field("EndHTML:"), text.size());
  // The fragment has to begin directly after a line break.
  EXPECT_EQ(text.compare(field("StartFragment:") - 2, 2, "\r\n"), 0);
  EXPECT_LT(field("EndFragment:"), text.size());
}

}  // namespace
}  // namespace tav::doc
