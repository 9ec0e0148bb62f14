// The drivers of a translation job over a recording translator: the notification sequences,
// progress, sentence ends, the joining of runs across markers, stops and failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_notify.h"
#include "engines/common/notification_recorder.h"
#include "engines/j2k/dict/test_support.h"
#include "engines/j2k/pyrand/data_folder.h"
#include "engines/j2k/pyrand/engine.h"
#include "engines/j2k/pyrand/test_translator.h"
#include "engines/j2k/pyrand/trans_thread.h"
#include "platform/codepage.h"

namespace {

using namespace pyrand_test;
using tav::test::Recorder;

std::string Sjis(const char* utf8) { return plat::Utf8ToSjis(utf8); }

// A job on the test's stack, as a synchronous entry runs it.
struct StackJob {
  explicit StackJob(const std::string& text, FakeSettings settings = {})
      : job(std::make_unique<FakeTranslator>(&log, settings)) {
    job.SetWindow(recorder.hwnd());
    job.SetSource(text);
  }
  void Run(plat::WPARAM driver = CJ2K_TransThread::kDocumentDriver) { job.OnTranslate(driver); }

  TranslatorLog log;
  Recorder recorder;
  CJ2K_TransThread job;
};

// "w w ... w": count words and the blanks between them, then the end token.
std::string Words(int count) {
  std::string text = "w";
  for (int k = 1; k < count; ++k) text += " w";
  return text;
}

TEST(Drivers, DocumentRunSendsItsSequenceWithoutAHandle) {
  StackJob run(Sjis("あい。"));
  run.Run();
  using namespace tav;
  const std::vector<std::uint32_t> expected = {
      TRN_START,      TRN_SOURCE, TRN_TOKENS,     TRN_TOKEN_DONE, TRN_PROGRESS,
      TRN_TOKEN_DONE, TRN_PROGRESS, TRN_TOKEN_DONE, TRN_POSMAP};
  EXPECT_EQ(run.recorder.Codes(), expected);
  EXPECT_EQ(run.recorder.Text(TRN_SOURCE), Sjis("あい。"));
  EXPECT_EQ(run.recorder.Text(TRN_TOKENS), "3");
  EXPECT_EQ(run.recorder.Texts(TRN_TOKEN_DONE), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(run.recorder.Texts(TRN_PROGRESS), (std::vector<std::string>{"2:2", "3:2"}));
  EXPECT_EQ(run.recorder.Text(TRN_POSMAP), "0-1@0;2-2@7;");  // the second starts after "<あい>."
  EXPECT_EQ(run.job.GetResult(), "<" + Sjis("あい") + ">.");
  for (const tav::test::Note& n : run.recorder.notes) EXPECT_EQ(n.wParam, 0u) << n.code;
}

TEST(Drivers, SentenceRunReportsEachSentenceAndNoTokens) {
  StackJob run(Sjis("あ。い。"));
  run.Run(CJ2K_TransThread::kSentenceDriver);
  using namespace tav;
  EXPECT_EQ(run.recorder.Count(TRN_TOKENS), 0);
  EXPECT_EQ(run.recorder.Count(TRN_TOKEN_DONE), 0);
  EXPECT_EQ(run.recorder.Count(TRN_POSMAP), 0);
  EXPECT_EQ(run.recorder.Count(TRN_END), 0);  // a job without a thread never ends one
  // The end-of-text token ends the last, empty sentence.
  EXPECT_EQ(run.recorder.Texts(TRN_SENTENCE),
            (std::vector<std::string>{"<" + Sjis("あ") + ">.", "<" + Sjis("い") + ">.", ""}));
  EXPECT_EQ(run.recorder.notes.front().code, TRN_START);
  EXPECT_EQ(run.recorder.notes[1].code, TRN_SOURCE);
}

// Progress is sent when the whole percentage of tokens passed changes: token index + 1 and
// the token count - 1.
TEST(Drivers, ProgressFollowsTheWholePercentage) {
  struct Case {
    int words;
    int tokens;
    std::size_t notes;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{25, 50, 49, "2:49", "3:49"}, Case{500, 1000, 99, "11:999", "21:999"}}) {
    SCOPED_TRACE(c.tokens);
    StackJob run(Words(c.words));
    run.Run();
    ASSERT_EQ(run.recorder.Text(tav::TRN_TOKENS), std::to_string(c.tokens));
    const std::vector<std::string> progress = run.recorder.Texts(tav::TRN_PROGRESS);
    ASSERT_EQ(progress.size(), c.notes);
    EXPECT_EQ(progress[0], c.first);
    EXPECT_EQ(progress[1], c.second);
    EXPECT_EQ(run.recorder.Count(tav::TRN_TOKEN_DONE), c.tokens);
  }
}

TEST(Drivers, RunsJoinAcrossAnchorEndsAndProtectionMarkers) {
  struct Case {
    const char* text;
    std::vector<std::string> calls;
    std::vector<j2k::MarkerRecord> markers;
  };
  const Case cases[] = {
      {"あ</a>い", {"S:" + Sjis("あい")}, {{0, 2, j2k::kMarkerAnchorEnd}}},
      {"あ</a> い", {"S:" + Sjis("あ"), "S:" + Sjis("い")}, {{0, 2, j2k::kMarkerAnchorEnd}}},
      {"あ&#CS い", {"S:" + Sjis("あい")}, {{0, 2, j2k::kMarkerCs}}},
      {"あ&#CS　い", {"S:" + Sjis("あい")}, {{0, 2, j2k::kMarkerCs}}},
      {"あ<b>い", {"S:" + Sjis("あ"), "S:" + Sjis("い")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StackJob run(Sjis(c.text));
    run.Run();
    EXPECT_EQ(run.log.calls, c.calls);
    ASSERT_EQ(run.log.sentences, 1);
    const auto& got = run.log.markers[0];
    ASSERT_EQ(got.size(), c.markers.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].token, c.markers[k].token);
      EXPECT_EQ(got[k].offset, c.markers[k].offset);
      EXPECT_EQ(got[k].kind, c.markers[k].kind);
    }
  }
}

TEST(Drivers, TokensThatEndASentenceOrBecomeWords) {
  struct Case {
    const char* text;
    int sentences;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"あ<BR>い", 2, {"S:" + Sjis("あ"), "S:" + Sjis("い")}},
      {"あ<br>い", 2, {"S:" + Sjis("あ"), "S:" + Sjis("い")}},
      {"あ<li>い", 2, {"S:" + Sjis("あ"), "S:" + Sjis("い")}},
      {"あ<P>い", 1, {"S:" + Sjis("あ"), "S:" + Sjis("い")}},
      {"ab? cd", 2, {"S:ab", "W:?", "S:cd"}},
      {"ab. cd", 2, {"S:ab", "S:cd"}},
      {"5%", 1, {"W:5%"}},
      {"#1", 1, {}},
      {"<A>あ</A>", 1, {"W:" + Sjis("あ")}},
      {"<A>あい</A>", 1, {"S:" + Sjis("あい")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StackJob run(Sjis(c.text));
    run.Run();
    EXPECT_EQ(run.log.sentences, c.sentences);
    EXPECT_EQ(run.log.calls, c.calls);
  }
}

// A full-width blank after a word that takes "Wa" becomes a plain blank and is passed over:
// its index replaces its predecessor's in the token notifications, and no sentence ends there.
TEST(Drivers, WideBlankAfterAWaWordIsPassedOver) {
  const std::string text = Sjis("は　1");
  StackJob plain(text);
  plain.Run();
  EXPECT_EQ(plain.recorder.Texts(tav::TRN_TOKEN_DONE),
            (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(plain.log.sentences, 2);

  StackJob wa(text, FakeSettings{Sjis("は")});
  wa.Run();
  EXPECT_EQ(wa.recorder.Texts(tav::TRN_TOKEN_DONE), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(wa.log.sentences, 1);
  EXPECT_EQ(wa.job.GetResult(), "<" + Sjis("は") + "> <1>");
}

TEST(Drivers, AStopEndsTheLoopBeforeTheNextTokenAndTheMapIsStillSent) {
  StackJob run(Words(100));
  run.recorder.onNote = [&](const tav::test::Note& n) {
    if (n.code == tav::TRN_TOKEN_DONE && n.text == "4") {
      EXPECT_TRUE(run.job.Break());
    }
  };
  run.Run();
  EXPECT_EQ(run.recorder.Count(tav::TRN_TOKEN_DONE), 5);
  EXPECT_EQ(run.recorder.notes.back().code, tav::TRN_POSMAP);
  EXPECT_FALSE(run.job.Break());  // stopped already: a second stop does nothing
}

// A stop that comes before the job reaches its loop is kept: no token is handled.
TEST(Drivers, AStopBeforeTheStartIsKept) {
  StackJob run(Words(10));
  EXPECT_TRUE(run.job.Break());
  run.Run();
  EXPECT_EQ(run.recorder.Count(tav::TRN_TOKEN_DONE), 0);
  EXPECT_TRUE(run.log.calls.empty());
  EXPECT_EQ(run.recorder.notes.back().code, tav::TRN_POSMAP);
}

TEST(Drivers, AFailingAnalysisEndsTheRunWithAnEmptySentence) {
  FakeSettings settings;
  settings.throwOnSegment = true;
  StackJob run(Sjis("あ。"), settings);
  run.Run();
  ASSERT_FALSE(run.recorder.notes.empty());
  EXPECT_EQ(run.recorder.notes.back().code, tav::TRN_SENTENCE);
  EXPECT_EQ(run.recorder.notes.back().text, "");
  EXPECT_EQ(run.recorder.Count(tav::TRN_POSMAP), 0);
  EXPECT_TRUE(run.job.IsStopped());
}

TEST(Drivers, ResultOfManySentencesIsWholeAndTheMapCountsTheOutput) {
  FakeSettings settings;
  settings.repeatOutput = 20;  // far more Korean than the source's bytes
  std::string text;
  for (int k = 0; k < 50; ++k) text += Sjis("あ。");
  StackJob run(text, settings);
  run.Run();
  std::string word;
  for (int k = 0; k < 20; ++k) word += "<" + Sjis("あ") + ">";
  std::string expected;
  for (int k = 0; k < 50; ++k) expected += (k > 0 ? " " : "") + word + ".";
  EXPECT_EQ(run.job.GetResult(), expected);
  // The second sentence starts after the first one's period and the blank between them.
  const std::string map = run.recorder.Text(tav::TRN_POSMAP);
  EXPECT_NE(map.find("2-3@" + std::to_string(word.size() + 2) + ";"), std::string::npos) << map;
}

// Japanese writes no blank after a sentence's end, Korean does: the sentences of one translated
// text are set apart by one blank, never two, and not after a line break; a sentence sent on its
// own (the sentence driver) never begins with one.
TEST(Drivers, SentencesOfOneTextAreSetApartByOneBlank) {
  const std::string a = "<" + Sjis("あ") + ">", i = "<" + Sjis("い") + ">";
  const struct {
    const char* text;
    std::string result;
  } cases[] = {
      {"あ。い。", a + ". " + i + "."},
      {"あ．い", a + plat::Utf8ToKs("．") + " " + i},
      {"あ!い", a + "! " + i},
      {"あ。 い。", a + ". " + i + "."},
      {"あ。\nい。", a + ".\n" + i + "."},
      {"あ。", a + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StackJob run(Sjis(c.text));
    run.Run();
    EXPECT_EQ(run.job.GetResult(), c.result);
  }
  StackJob sentences(Sjis("あ。い。"));
  sentences.Run(CJ2K_TransThread::kSentenceDriver);
  EXPECT_EQ(sentences.recorder.Texts(tav::TRN_SENTENCE), (std::vector<std::string>{a + ".", i + ".", ""}));
}

TEST(CharacterKinds, SourceIsRebuiltFromTheTokensWithTheirPositions) {
  StackJob run(Sjis("ＡＢ　日本"));
  run.Run();
  EXPECT_EQ(run.recorder.Text(tav::TRN_SOURCE), "AB" + Sjis("　日本"));
  const auto& tokens = run.job.Text().tokens;
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].position, 0);
  EXPECT_EQ(tokens[1].position, 2);
  EXPECT_EQ(tokens[2].position, 4);
}

// An asynchronous sentence job whose analysis fails still leaves the job list and ends its
// thread: its end arrives, and a stop no longer finds it.
TranslatorLog g_failingLog;
std::unique_ptr<j2k::SentenceTranslator> MakeFailing(const j2k::TranslatorResources&) {
  FakeSettings settings;
  settings.throwOnSegment = true;
  return std::make_unique<FakeTranslator>(&g_failingLog, settings);
}

TEST(EngineJobs, ASentenceJobWhoseAnalysisFailsStillEnds) {
  j2k::test::TempDir dir;
  j2k::test::WriteDictionary(dir.path(), {{Sjis("本"), "x", "A100", "", "", "GN", ""}});
  SetJ2KDataFolder(dir.path());
  {
    CJ2K_Engine engine(&MakeFailing);
    ASSERT_NE(engine.J2K_Initialize(), 0);
    Recorder r;
    const plat::ThreadId job = engine.J2K_TranslateMM(r.hwnd(), Sjis("本。"));
    ASSERT_NE(job, 0u);
    ASSERT_TRUE(r.WaitFor(tav::TRN_END));
    EXPECT_EQ(r.Texts(tav::TRN_SENTENCE), (std::vector<std::string>{""}));
    EXPECT_EQ(engine.J2K_StopTranslation(job), 0);
    EXPECT_EQ(engine.J2K_Terminate(), 1);
  }
  ClearJ2KDataFolder();
}

// The settings of the Korean script changed between two calls reach the second call, and back
// again the third: each call reads them at its start, whatever served the call before.
TEST(EngineJobs, SettingsChangedBetweenCallsReachTheNextCall) {
  j2k::test::TempDir dir;
  j2k::test::WriteDictionary(dir.path(), {{Sjis("本"), "x", "A100", "", "", "GN", ""}});
  SetJ2KDataFolder(dir.path());
  {
    CJ2K_Engine engine;
    ASSERT_NE(engine.J2K_Initialize(), 0);
    const std::string text = Sjis("学校");  // no entry: read as a word without one
    const std::string asRead = engine.J2K_TranslateMM_NoThread(0, text, 0, 0);
    EXPECT_EQ(plat::KsToUtf8(asRead), "학교");
    engine.J2K_SetHanjaToHangul(0);
    const std::string asHanja = engine.J2K_TranslateMM_NoThread(0, text, 0, 0);
    EXPECT_EQ(plat::KsToUtf8(asHanja), "學校");
    engine.J2K_SetHanjaToHangul(1);
    EXPECT_EQ(engine.J2K_TranslateMM_NoThread(0, text, 0, 0), asRead);
    EXPECT_EQ(engine.J2K_Terminate(), 1);
  }
  ClearJ2KDataFolder();
}

}  // namespace
