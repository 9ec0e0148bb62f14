// A host that uses libpyrand.so from several threads at once: an end of the engine while
// translations run (on other threads, or inside a notification of a translation on the same
// thread), stops sent from other threads, and translations side by side.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engines/common/job_list.h"

#include "engines/j2k/pyrand/pyrand_host_support.h"

namespace {

using namespace pyrand_test;
using namespace std::chrono_literals;
using tav::test::BurstOfJobs;
using tav::test::CallFromThreadsUntilGone;
using tav::test::MismatchesAcrossThreads;
using tav::test::StopFromAnotherThreadWhileTheWindowStartsAJob;
using tav::test::Watchdog;

std::string Sentences(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Sjis("私は学生です。本\r\n");
  return text;
}

using PyrandThreads = Pyrand;

// Eight threads use every translation entry while the main thread ends the engine; every call
// either finishes on a whole engine or finds none, and the engine can be started again.
TEST_F(PyrandThreads, TerminateWhileEightThreadsTranslate) {
  Watchdog dog("terminate during translations");
  const std::string text = Sentences(60);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Init());
    CallFromThreadsUntilGone(
        8,
        [&](int t) {
          switch (t % 4) {
            case 0: {
              char* p = api->TranslateMMNT(0, text.c_str(), 1, 0);
              const bool gone = p == nullptr;
              api->FreeMem(p);
              return gone;
            }
            case 1: {
              const J2K_Job job = api->TranslateMM(0, text.c_str());
              if (job != 0) api->StopTranslation(job);
              return job == 0;
            }
            case 2: {
              const J2K_Job job = api->TranslateMMEx(0, text.c_str());
              api->GetUsrDictList();
              return job == 0;
            }
            default: {
              const bool gone = api->SetWord(7, 1, 0, 2, 0) == 0;
              char* p = api->GetPriorDict();
              api->FreeMem(p);
              return gone;
            }
          }
        },
        [&] { EXPECT_EQ(api->Terminate(), 0); });
    EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
  }
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Sjis("本")), Ks("책"));
}

// A synchronous translation on another thread when the engine ends: it stops and returns
// before anything it uses goes.
TEST_F(PyrandThreads, TerminateWhileASynchronousTranslationRunsElsewhere) {
  Watchdog dog("terminate during a synchronous translation");
  ASSERT_TRUE(Init());
  const std::string text = Sentences(3000);
  std::atomic<bool> running{false};
  std::string result = "<not run>";
  std::thread worker([&] {
    Recorder r;
    r.onNote = [&](const Note& n) {
      if (n.code == tav::TRN_PROGRESS) running = true;
    };
    result = Take(api->TranslateMMNT(r.hwnd(), text.c_str(), 0, 0));
  });
  while (!running) std::this_thread::yield();
  EXPECT_EQ(api->Terminate(), 0);
  worker.join();
  EXPECT_NE(result, "<null>");
  EXPECT_NE(result, "<not run>");
  EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
}

// An editor that closes while it translates: the window that the synchronous translation
// notifies ends the engine from inside the call. The translation stops and returns what it
// has; the engine goes when the call has returned.
TEST_F(PyrandThreads, TerminateFromInsideTheTranslationsOwnNotification) {
  Watchdog dog("terminate from a notification");
  ASSERT_TRUE(Init());
  const std::string text = Sentences(400);
  const std::string whole = Translate(text);
  Recorder r;
  int terminated = -1;
  std::string nested = "<not called>";
  r.onNote = [&](const Note& n) {
    if (n.code != tav::TRN_PROGRESS || terminated != -1) return;
    terminated = api->Terminate();
    // Once it is ending, the engine takes no more work, even from the same thread.
    nested = Take(api->TranslateMMNT(0, Sjis("本").c_str(), 0, 0));
  };
  const std::string part = Translate(text, r.hwnd());
  EXPECT_EQ(terminated, 0);
  EXPECT_EQ(nested, "<null>");
  EXPECT_LT(part.size(), whole.size());
  EXPECT_EQ(whole.compare(0, part.size(), part), 0);
  EXPECT_EQ(r.notes.back().code, tav::TRN_POSMAP);
  EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Sjis("本")), Ks("책"));
}

// A job stopped from another thread while the window's thread starts a job: the stop's
// notification to the window waits for that thread, which must not be kept from the job
// list meanwhile.
TEST_F(PyrandThreads, StopFromAnotherThreadWhileTheWindowStartsAJob) {
  Watchdog dog("stop from another thread");
  ASSERT_TRUE(Init());
  StopFromAnotherThreadWhileTheWindowStartsAJob(*api, Sentences(20000), Sjis("本"));
}

// Synchronous translations from several threads come out as each does alone: they take the
// engine one at a time.
TEST_F(PyrandThreads, ConcurrentTranslationsMatchTheirSingleResults) {
  Watchdog dog("concurrent translations");
  ASSERT_TRUE(Init());
  const std::vector<std::string> texts = {Sjis("私は学生です。"), Sjis("本"), Sentences(20),
                                         Sjis("学生") + "12km"};
  std::vector<std::string> alone;
  for (const std::string& t : texts) alone.push_back(Translate(t));
  const auto mismatches = MismatchesAcrossThreads(texts, alone, [&](int t, const std::string& text) {
    return Take(t % 2 ? api->TranslateChat(text.c_str())
                      : api->TranslateMMNT(0, text.c_str(), 0, 0));
  });
  for (const auto& m : mismatches) EXPECT_TRUE(m.empty());
}


// A run of katakana names, one sentence: the sentence's end joins the names pair by pair, one
// pass over 60,000 words.
class PyrandLongRuns : public Pyrand {
 protected:
  void WriteData(const std::string& folder) override {
    std::vector<j2k::test::Entry> entries = FixtureEntries();
    entries.push_back({Sjis("アイス"), Ks("아이스"), "A100", "", "Nm", "GN", ""});
    entries.push_back({Sjis("クリーム"), Ks("크림"), "A100", "", "Nm", "GN", ""});
    j2k::test::WriteDictionary(folder, entries);
  }
  static std::string Names() {
    std::string text;
    for (int i = 0; i < 30000; ++i) text += Sjis("アイスクリーム");
    return text;
  }
};

// The sentence's end has begun: every token but the end was analysed.
tav::test::PassBegun SentenceEndBegun() {
  auto tokens = std::make_shared<int>(-1);
  return [tokens](const Note& n) {
    if (n.code == tav::TRN_TOKENS) *tokens = std::stoi(n.text);
    return n.code == tav::TRN_TOKEN_DONE && std::stoi(n.text) == *tokens - 2;
  };
}

// A stop or an end of the engine takes effect inside the sentence's end, not after it: asked for
// as soon as that pass begins, the run ends within a second, with nothing of the stopped
// sentence (the last piece of the long one: the pieces before it came out).
TEST_F(PyrandLongRuns, StopAndTerminateEndTheLongPassAtOnce) {
  const std::string text = Names();
  const auto into = std::chrono::milliseconds(0);
  Watchdog dog("a stop during a long pass");
  ASSERT_TRUE(Init());
  const std::string whole = Translate(text);
  const tav::test::StoppedRun ended =
      tav::test::TerminateDuringASynchronousRun(*api, text, SentenceEndBegun(), into);
  EXPECT_LT(ended.secondsToEnd, tav::test::kStopEndsWithinSeconds);
  EXPECT_TRUE(tav::test::StoppedBetweenPieces(ended.result, whole)) << ended.result.size();
  ASSERT_TRUE(Init());
  const tav::test::StoppedRun stopped = tav::test::StopDuringAJob(
      *api, text, SentenceEndBegun(), [](const Note& n) { return n.code == tav::TRN_POSMAP; },
      into);
  EXPECT_TRUE(stopped.wasRunning);
  EXPECT_LT(stopped.secondsToEnd, tav::test::kStopEndsWithinSeconds);
}

// An end of the engine that comes just after a translation's entry, before the translation
// has begun or soon after, stops it too (it may also find no engine).
TEST_F(PyrandLongRuns, TerminateJustAfterTheEntryStopsTheTranslation) {
  const std::string text = Names();
  ASSERT_TRUE(Init());
  const std::string whole = Translate(text);
  for (int ms : {0, 2, 10, 30}) {
    SCOPED_TRACE(ms);
    Watchdog dog("an end just after the entry");
    ASSERT_TRUE(Init());
    const tav::test::StoppedRun ended =
        tav::test::TerminateDuringASynchronousRun(*api, text, nullptr, std::chrono::milliseconds(ms));
    EXPECT_LT(ended.secondsToEnd, tav::test::kStopEndsWithinSeconds);
    EXPECT_TRUE(tav::test::StoppedBetweenPieces(ended.result, whole)) << ended.result.size();
  }
}

}  // namespace

namespace {

// Each thread reads a list of its own: another thread's call never rewrites it.
TEST_F(PyrandThreads, UserDictionaryListsReadOnSeveralThreads) {
  ASSERT_TRUE(Init());
  for (const char* word : {"学生", "本"}) {
    J2K_UserRecord rec{};
    std::strcpy(rec.source, Sjis(word).c_str());
    std::strcpy(rec.translation, Ks("말").c_str());
    std::strcpy(rec.pos, "A100");
    ASSERT_EQ(api->InsertUserRecord(&rec), 1);
  }
  tav::test::ReadUserListsOnThreads(*api, 2);
}

// A host that starts 20,000 jobs in a burst: they run on the engine's few job threads, and
// every one ends with its notification or its stop.
TEST_F(PyrandThreads, BurstOfJobsRunsOnAFixedNumberOfThreads) {
  Watchdog dog("burst of jobs", tav::test::kBurstOfJobsLimit);
  ASSERT_TRUE(Init());
  BurstOfJobs(*api, Sjis("私は学生です。"), 20000, tav::kJobWorkers);
}

// A host that starts jobs in a loop for ten seconds while another thread stops them: the jobs
// waiting stay within the engine's bound, and Terminate ends them all at once.
TEST_F(PyrandThreads, HostQueuingJobsForTenSecondsIsHeldToTheBound) {
  Watchdog dog("queuing jobs", tav::test::kBurstOfJobsLimit);
  ASSERT_TRUE(Init());
  tav::test::HostQueuingJobsIsHeldToTheBound(*api, Sjis("私は学生です。"), std::chrono::seconds(10),
                                             tav::kMaxQueuedJobs, tav::kJobWorkers);
}

}  // namespace
