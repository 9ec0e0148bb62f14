// A host that uses libostrel.so from several threads at once: an end of the engine while
// translations run (on other threads, or inside a translation's own message pump), stops sent
// from other threads, and stops racing new translations.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engines/common/job_list.h"

#include "engines/k2j/ostrel/ostrel_host_support.h"

namespace {

using namespace ostrel_test;
using namespace std::chrono_literals;

constexpr const char* kStopMark = "<<$STOP$>>";

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Ks("서울 부산 한국\r\n");
  return text;
}

using tav::test::BurstOfJobs;
using tav::test::CallFromThreadsUntilGone;
using tav::test::MismatchesAcrossThreads;
using tav::test::StopFromAnotherThreadWhileTheWindowStartsAJob;
using tav::test::Watchdog;

using OstrelThreads = Ostrel;

// Eight threads use every translation entry (and a few others) while the main thread ends
// the engine; every call either finishes on a whole engine or finds none, and the engine
// can be started again afterwards.
TEST_F(OstrelThreads, TerminateWhileEightThreadsTranslate) {
  Watchdog dog("terminate during translations");
  const std::string text = Lines(60);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Init());
    // A text an entry returned is freed; none means the engine has gone.
    auto gone = [&](char* p) {
      const bool none = p == nullptr;
      api->FreeMem(p);
      return none;
    };
    CallFromThreadsUntilGone(
        8,
        [&](int t) {
          switch (t % 4) {
            case 0: return gone(api->TranslateMMNT(0, text.c_str(), 1, 0));
            case 1: return gone(api->TranslateChat(text.c_str()));
            case 2: return gone(api->Zuv(text.c_str()));
            default: {
              K2J_Job job = api->TranslateMMEx(0, text.c_str());
              if (job != 0) api->StopTranslation(t == 3 ? job : 0);
              api->AnalCnt();
              api->GetUsrDictList();
              return job == 0;
            }
          }
        },
        [&] { EXPECT_EQ(api->Terminate(), 0); });
    EXPECT_EQ(api->TranslateChat("x"), nullptr);
  }
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
}

// Translations from several threads at once come out as each does alone: they share the
// engine's dictionary and analysis state one at a time.
TEST_F(OstrelThreads, ConcurrentTranslationsMatchTheirSingleResults) {
  Watchdog dog("concurrent translations");
  ASSERT_TRUE(Init());
  const std::vector<std::string> texts = {Ks("서울에서 부산까지"), Ks("한국 사과 부탁"), Lines(20),
                                         Ks("사과") + "12km"};
  std::vector<std::string> alone;
  for (const std::string& t : texts) alone.push_back(Translate(t));
  const auto mismatches = MismatchesAcrossThreads(texts, alone, [&](int t, const std::string& text) {
    return Take(t % 2 ? api->TranslateChat(text.c_str()) : api->Zuv(text.c_str()));
  });
  for (const auto& m : mismatches) EXPECT_TRUE(m.empty());
}

// An editor that closes while it translates: a window message dispatched by the synchronous
// translation's own message pump ends the engine. The translation stops and returns what it
// has; the engine goes when it has returned.
TEST_F(OstrelThreads, TerminateFromInsideTheTranslationsMessagePump) {
  Watchdog dog("terminate from the message pump");
  ASSERT_TRUE(Init());
  const std::string text = Lines(400);
  const std::string whole = Take(api->TranslateChat(text.c_str()));
  constexpr std::uint32_t kClose = 0x8001;
  int terminated = -1;
  std::string nested = "<not called>";
  plat::HWND closer = plat::CreateWindow(
      [&](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        if (msg != kClose) return 0;
        terminated = api->Terminate();
        // Once it is ending, the engine takes no more work, even from the same thread.
        nested = Take(api->TranslateChat(Ks("서울").c_str()));
        return 0;
      });
  Recorder r;
  ASSERT_TRUE(plat::PostMessage(closer, kClose, 0, 0));
  const std::string part = Translate(text, r.hwnd());
  EXPECT_EQ(terminated, 0);
  EXPECT_EQ(nested, "<null>");
  EXPECT_LT(part.size(), whole.size());
  EXPECT_EQ(whole.compare(0, part.size(), part), 0);
  EXPECT_EQ(r.notes.back().text, "0:0");
  EXPECT_EQ(api->TranslateChat("x"), nullptr);
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
  plat::DestroyWindow(closer);
}

// A synchronous translation without a window pumps its caller's messages: those waiting when
// it starts are taken one a step, the first before any word is read, and one posted from another
// thread while a long text runs is taken before the text ends. Each message here finds the
// translation running (a nested one is refused); the last stops it.
TEST_F(OstrelThreads, SynchronousTranslationWithoutAWindowTakesItsCallersMessages) {
  Watchdog dog("messages during a synchronous translation");
  ASSERT_TRUE(Init());
  constexpr std::uint32_t kNote = 0x8001, kStop = 0x8002;
  std::vector<std::string> nested;
  plat::HWND window = plat::CreateWindow(
      [&](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        if (msg != kNote && msg != kStop) return 0;
        nested.push_back(Translate(Ks("서울")));
        if (msg == kStop) api->StopTranslation(0);
        return 0;
      });
  struct Case {
    const char* name;
    int waiting;  // notes posted before the call, then the stop
    bool fromAnotherThread;
  };
  for (const Case& c : {Case{"stop first", 0, false}, Case{"stop behind three notes", 3, false},
                        Case{"stop from another thread", 1, true}}) {
    SCOPED_TRACE(c.name);
    nested.clear();
    for (int n = 0; n < c.waiting; ++n) ASSERT_TRUE(plat::PostMessage(window, kNote, 0, 0));
    std::thread poster;
    if (c.fromAnotherThread) {
      poster = std::thread([&] {
        std::this_thread::sleep_for(20ms);
        plat::PostMessage(window, kStop, 0, 0);
      });
    } else {
      ASSERT_TRUE(plat::PostMessage(window, kStop, 0, 0));
    }
    const std::string text = Lines(c.fromAnotherThread ? 20000 : 40);
    const std::string result = Translate(text);
    if (poster.joinable()) poster.join();
    ASSERT_EQ(nested.size(), static_cast<std::size_t>(c.waiting + 1));
    for (const std::string& n : nested) EXPECT_EQ(n, "");
    // Messages taken one a step before the first sentence ends leave nothing translated.
    if (!c.fromAnotherThread) {
      EXPECT_EQ(result, kStopMark);
    }
    EXPECT_TRUE(result.ends_with(kStopMark));
    EXPECT_LT(result.size(), Take(api->TranslateChat(text.c_str())).size());
  }
  plat::DestroyWindow(window);
}

// An editor that closes from the handler of a job's own notification: the job's end, or its
// progress while it runs. The job waits for that handler, so the engine cannot wait for the job
// there: Terminate stops the job, returns at once, and the engine goes once the job is done.
// A new start from the same handler is refused; one after it succeeds.
TEST_F(OstrelThreads, TerminateFromTheHandlerOfAJobsOwnNotification) {
  Watchdog dog("terminate from a job's notification");
  struct Case {
    const char* name;
    std::uint32_t code;
    int lines;
    int stopped;  // TRN_STOPPED notes expected
  };
  for (const Case& c : {Case{"end", k2j::TRN_END, 1, 0}, Case{"progress", k2j::TRN_PROGRESS, 400, 1}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Init());
    Recorder r;
    int terminated = -1;
    int restarted = -1;
    std::string nested = "<not called>";
    r.onNote = [&](const Note& n) {
      if (n.code != c.code || terminated != -1) return;
      terminated = api->Terminate();
      nested = Take(api->TranslateChat(Ks("서울").c_str()));
      restarted = Init();
    };
    ASSERT_NE(api->TranslateMM(r.hwnd(), Lines(c.lines).c_str()), 0u);
    ASSERT_TRUE(r.WaitFor(k2j::TRN_END));
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(nested, "<null>");
    EXPECT_EQ(restarted, 0);
    EXPECT_EQ(r.Count(k2j::TRN_END), 1);
    EXPECT_EQ(r.Count(k2j::TRN_STOPPED), c.stopped);
    ASSERT_TRUE(Init());
    EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
    EXPECT_EQ(api->Terminate(), 0);
  }
}

// A job stopped from another thread while the window's thread starts a job: the stop's
// notifications to the window wait for that thread, which must not be kept from the job list
// meanwhile.
TEST_F(OstrelThreads, StopFromAnotherThreadWhileTheWindowStartsAJob) {
  Watchdog dog("stop from another thread");
  ASSERT_TRUE(Init());
  StopFromAnotherThreadWhileTheWindowStartsAJob(*api, Lines(20000), Ks("서울"));
}

// A stop of all during a long translation reaches it even when another thread starts a
// translation before the running one sees the stop; the later translation is not stopped.
TEST_F(OstrelThreads, StopAllReachesTheTranslationItWasMeantFor) {
  Watchdog dog("stop all");
  ASSERT_TRUE(Init());
  const std::string text = Lines(400);
  const std::string whole = Take(api->TranslateChat(text.c_str()));
  Recorder r;
  std::thread late;
  std::string lateResult = "<not run>";
  r.onNote = [&](const Note& n) {
    if (n.code != k2j::TRN_PROGRESS || late.joinable()) return;
    EXPECT_EQ(api->StopTranslation(0), 1);
    late = std::thread([&] { lateResult = Take(api->TranslateChat(Ks("서울").c_str())); });
    // Time for the late call to start and wait for the running translation.
    std::this_thread::sleep_for(100ms);
  };
  const std::string stopped = Translate(text, r.hwnd());
  ASSERT_TRUE(late.joinable());
  late.join();
  ASSERT_GE(stopped.size(), std::strlen(kStopMark));
  EXPECT_LT(stopped.size(), whole.size());
  EXPECT_TRUE(stopped.ends_with(kStopMark)) << stopped.size();
  EXPECT_EQ(lateResult, Sjis("ソウル"));
}

// One sentence of many words, without a mark: its chunks are cut in one walk over the text,
// and its end runs each stage over all of its words.
std::string OneLongSentence(int words) {
  std::string text;
  for (int i = 0; i < words; ++i) text += Ks(i % 3 == 0 ? "서울 " : i % 3 == 1 ? "부산 " : "한국 ");
  return text;
}

// An end of the engine that comes just after a translation's entry, before the translation
// has begun or soon after, stops it too (it may also find no engine); the whole run takes
// seconds. The line is translated in pieces: those done before the end may have come out, the
// one the end cut short has not.
TEST_F(OstrelThreads, TerminateJustAfterTheEntryStopsTheTranslation) {
  const std::string text = OneLongSentence(600000);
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
TEST_F(OstrelThreads, UserDictionaryListsReadOnSeveralThreads) {
  ASSERT_TRUE(Init());
  for (const char* word : {"서울", "부산"}) {
    K2J_UserRecord rec{};
    std::strcpy(rec.source, Ks(word).c_str());
    std::strcpy(rec.translation, Sjis("京").c_str());
    std::memcpy(rec.part_of_speech, "KA10", 4);
    ASSERT_EQ(api->InsertUserRecord(&rec), 1);
  }
  tav::test::ReadUserListsOnThreads(*api, 2);
}

// A host that starts 20,000 jobs in a burst: they run on the engine's few job threads, and
// every one ends with its notification or its stop.
TEST_F(OstrelThreads, BurstOfJobsRunsOnAFixedNumberOfThreads) {
  Watchdog dog("burst of jobs", tav::test::kBurstOfJobsLimit);
  ASSERT_TRUE(Init());
  BurstOfJobs(*api, Ks("서울 부산"), 20000, tav::kJobWorkers);
}

// A host that starts jobs in a loop for ten seconds while another thread stops them: the jobs
// waiting stay within the engine's bound, and Terminate ends them all at once.
TEST_F(OstrelThreads, HostQueuingJobsForTenSecondsIsHeldToTheBound) {
  Watchdog dog("queuing jobs", tav::test::kBurstOfJobsLimit);
  ASSERT_TRUE(Init());
  tav::test::HostQueuingJobsIsHeldToTheBound(*api, Ks("서울 부산"), std::chrono::seconds(10),
                                             tav::kMaxQueuedJobs, tav::kJobWorkers);
}

}  // namespace
