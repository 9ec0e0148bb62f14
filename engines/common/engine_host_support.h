// For tests that host an engine library as the editor does: the library loaded at run time with
// its entries bound by name, a fixture that gives each test a data folder of its own, and the
// thread harnesses that the concurrency tests of both engines run their entries in.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engines/common/engine_notify.h"
#include "engines/common/notification_recorder.h"
#include "platform/messages.h"
#include "platform/shared_library.h"

// The entries both engines export, each under its engine's prefix ("K2J_", "J2K_") and with its
// engine's type: `X(Name)` for each, for an engine's entry table to declare and bind them.
#define TAV_SHARED_ENGINE_ENTRIES(X)                                                            \
  X(Initialize) X(InitializeEx) X(Terminate) X(TranslateMM) X(TranslateMMEx) X(TranslateMMNT) \
  X(TranslateChat) X(StopTranslation) X(FreeMem) X(ReloadUserDict) X(SetPriorDict)           \
  X(GetPriorDict) X(GetProperty) X(SetProperty) X(InsertUserRecord) X(ModifyUserRecord)      \
  X(DeleteUserRecord) X(GetUsrDictList) X(GetWordDicType) X(GenSrc) X(GenDic) X(SetField)    \
  X(SetHnj2han) X(SetDelJPN) X(SetJWin) X(GetLastError)

namespace tav::test {

// The library an entry table `Api` binds: `Api::kLibrary` names its file in the build's folder
// of programs (TAV_BIN_DIR), `Api::Bind(library, api)` binds every entry (false when one is
// missing), and `Api::kFolderPrefix` begins the names of the tests' data folders.
template <class Api>
plat::SharedLibrary& EngineLibrary() {
  static plat::SharedLibrary lib;
  return lib;
}

// The entries of the library, loaded and bound on first use; all null when the library could
// not be loaded or an entry is missing.
template <class Api>
Api& BoundEntries() {
  static Api api{};
  static bool done = false;
  if (done) return api;
  done = true;
  plat::SharedLibrary& lib = EngineLibrary<Api>();
  if (!lib.Load(TAV_BIN_DIR, Api::kLibrary)) return api;
  if (!Api::Bind(lib, api)) api = Api{};
  return api;
}

// What a test of an engine host gives to shared checks: the entries, the data folder, and its
// initialisation and translation.
template <class Api>
struct HostCalls {
  Api* api;
  std::filesystem::path dataDir;
  std::function<bool()> init;
  std::function<std::string(const std::string&)> translate;
  bool Init() const { return init(); }
  std::string Translate(const std::string& text) const { return translate(text); }
};

// A test with the bound entries in `api` and a data folder of its own, which `WriteData` fills
// before each test and which is removed afterwards with the engine ended.
template <class Api>
class EngineHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api = &BoundEntries<Api>();
    ASSERT_NE(api->Initialize, nullptr)
        << Api::kLibrary << " not loaded: " << EngineLibrary<Api>().error();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    dataDir = std::filesystem::temp_directory_path() /
              (std::string(Api::kFolderPrefix) + std::to_string(unit.random_seed()) + "_" +
               unit.current_test_info()->name());
    std::filesystem::create_directories(dataDir);
    WriteData(dataDir.string() + "/");
  }
  void TearDown() override {
    if (api != nullptr && api->Terminate != nullptr) api->Terminate();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // Writes the files the engine starts on into the folder (which ends in '/').
  virtual void WriteData(const std::string& folder) = 0;

  // The folder as the editor passes it, without a final separator.
  bool Init() { return api->InitializeEx(dataDir.string().c_str()) != 0; }
  // The text an entry returned, freed by the engine; "<null>" for none.
  std::string Take(char* p) {
    if (p == nullptr) return "<null>";
    std::string s = p;
    api->FreeMem(p);
    return s;
  }
  std::string Translate(const std::string& text, plat::HWND window = 0, int option = 0) {
    return Take(api->TranslateMMNT(window, text.c_str(), option, 0));
  }

  HostCalls<Api> Calls() {
    return {api, dataDir, [this] { return Init(); },
            [this](const std::string& text) { return Translate(text); }};
  }

  Api* api = nullptr;
  std::filesystem::path dataDir;
};

// The user-dictionary and setting entries that both engines share, called without an engine:
// each refuses with its no-engine value or does nothing.
template <class Api, class Record>
void ExpectDictionaryEntriesIdle(const Api& api, Record* record) {
  EXPECT_EQ(api.InsertUserRecord(record), 0);
  EXPECT_EQ(api.ModifyUserRecord(record), 0);
  EXPECT_EQ(api.DeleteUserRecord("x"), 0);
  EXPECT_EQ(api.GetUsrDictList(), nullptr);
  EXPECT_EQ(api.GetWordDicType("x", "y"), -1);
  api.GenSrc();
  api.GenDic();
  api.SetField(1);
  api.SetHnj2han(1);
  api.SetDelJPN(1);
  api.SetJWin(1);
}

// Runs `callOnce(thread)` over and over on each of `threads` threads until it answers true (it
// found no engine); once all of them run, waits a moment, calls `end` on this thread and joins
// them.
void CallFromThreadsUntilGone(int threads, const std::function<bool(int thread)>& callOnce,
                              const std::function<void()>& end);

// Each of eight threads translates the texts in turn, six times over, with `translate(thread,
// text)`; answers, for each thread, the texts whose result differed from `alone` (the result of
// each text translated alone).
std::vector<std::vector<std::string>> MismatchesAcrossThreads(
    const std::vector<std::string>& texts, const std::vector<std::string>& alone,
    const std::function<std::string(int thread, const std::string& text)>& translate);

// A long job on `window` (an engine started) is stopped from another thread while this thread,
// the window's, starts a second, short job: the stop's notifications to the window wait for this
// thread, which must not be kept from the job list meanwhile. Both jobs end; only the first one
// is stopped.
template <class Api>
void StopFromAnotherThreadWhileTheWindowStartsAJob(const Api& api, const std::string& longText,
                                                   const std::string& shortText) {
  Recorder r;
  const auto first = api.TranslateMM(r.hwnd(), longText.c_str());
  ASSERT_NE(first, 0u);
  std::atomic<bool> stopping{false};
  std::atomic<int> stopResult{-1};
  std::thread stopper([&] {
    stopping = true;
    stopResult = api.StopTranslation(first);
  });
  while (!stopping) std::this_thread::yield();
  // This thread handles no message now, so the stop's notifications are held up.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto second = api.TranslateMM(r.hwnd(), shortText.c_str());
  EXPECT_NE(second, 0u);
  PumpUntil([&] { return r.Count(TRN_END) == 2 && stopResult != -1; });
  stopper.join();
  EXPECT_EQ(stopResult, 1);
  EXPECT_EQ(r.Count(TRN_STOPPED), 1);
  EXPECT_EQ(r.Text(TRN_STOPPED), std::to_string(first));
}

// The threads of this process now.
inline int ThreadCount() {
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

// How long a stop may take to end a running translation. The thread checker slows every
// memory access many times over (an end that takes 0.1–0.16 s takes 1.1–2 s under it on a
// busy machine), so its builds get a bound that keeps its proportion.
#ifdef __SANITIZE_THREAD__
inline constexpr double kStopEndsWithinSeconds = 6.0;
#else
inline constexpr double kStopEndsWithinSeconds = 1.0;
#endif

// A host that starts `jobs` short jobs on `window`'s thread in a burst, far faster than they
// finish (it handles no notification between its starts, so none can finish), and stops every
// tenth as it goes: the process gains at most `maxJobThreads` threads, every job started gets
// a handle of its own, a start refused while the engine's bound of waiting jobs is reached is
// tried again once the host has handled its notifications, and every job ends with its
// TRN_END, each stopped one with its TRN_STOPPED.
// How long such a burst may take before its watchdog calls it a dead-lock. Each notification
// waits until the host's loop takes it, so the burst's time is tens of thousands of handovers
// between two threads: about two seconds on an idle machine, but minutes where other work or
// a sanitizer keeps the threads waiting for a processor. The bound stays under the test
// driver's time-out.
inline constexpr std::chrono::seconds kBurstOfJobsLimit{540};

template <class Api>
void BurstOfJobs(const Api& api, const std::string& text, int jobs, int maxJobThreads) {
  Recorder r;
  int ends = 0;
  std::vector<std::string> stopNotes;
  r.onNote = [&](const Note& n) {
    if (n.code == TRN_END) ++ends;
    if (n.code == TRN_STOPPED) stopNotes.push_back(n.text);
  };
  const int before = ThreadCount();
  std::vector<std::string> stopped;
  std::vector<std::uint32_t> handles;
  int most = before;
  int refused = 0;
  for (int i = 0; i < jobs;) {
    const auto job = api.TranslateMM(r.hwnd(), text.c_str());
    if (job == 0) {
      // Too many wait: the host lets some finish first.
      ASSERT_LT(++refused, 100 * jobs) << "job " << i << " never started";
      plat::WaitMessage(1);
      plat::PumpMessages();
      continue;
    }
    handles.push_back(job);
    if (i % 10 == 9) {
      EXPECT_EQ(api.StopTranslation(job), 1);
      stopped.push_back(std::to_string(job));
    }
    if (i % 1000 == 0) most = std::max(most, ThreadCount());
    ++i;
  }
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());
  int pumped = 0;
  PumpUntil([&] {
    if (++pumped % 100 == 0) most = std::max(most, ThreadCount());
    return ends >= jobs;
  });
  EXPECT_LE(most - before, maxJobThreads);
  EXPECT_EQ(ends, jobs);
  EXPECT_EQ(stopNotes, stopped);
}

// A host that starts jobs in a loop for `duration`, handling its notifications only now and
// then, while a second thread stops each job it started: no more jobs wait than the engine's
// bound (a start beyond it answers 0), and Terminate then ends every job at once, each with
// its TRN_END and none of those waiting running its translation, within a second of the end
// of the one that was running. Prints what it saw.
template <class Api>
void HostQueuingJobsIsHeldToTheBound(const Api& api, const std::string& text,
                                     std::chrono::seconds duration, std::size_t bound,
                                     int workers) {
  Recorder r;
  int ends = 0, starts = 0;
  r.onNote = [&](const Note& n) {
    ends += n.code == TRN_END;
    starts += n.code == TRN_START;
  };
  std::mutex mutex;
  std::condition_variable more;
  std::vector<std::uint32_t> toStop;
  bool done = false;
  std::atomic<bool> stopperDone{false};
  std::thread stopper([&] {
    for (;;) {
      std::vector<std::uint32_t> jobs;
      {
        std::unique_lock<std::mutex> lock(mutex);
        more.wait(lock, [&] { return done || !toStop.empty(); });
        if (toStop.empty()) break;
        jobs.swap(toStop);
      }
      for (std::uint32_t job : jobs) api.StopTranslation(job);
    }
    stopperDone = true;
  });
  int started = 0, refused = 0, most = 0;
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
    for (int k = 0; k < 100; ++k) {
      const auto job = api.TranslateMM(r.hwnd(), text.c_str());
      if (job == 0) {
        ++refused;
        continue;
      }
      ++started;
      std::lock_guard<std::mutex> lock(mutex);
      toStop.push_back(job);
      more.notify_one();
    }
    most = std::max(most, started - ends);
    plat::PumpMessages();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    more.notify_one();
  }
  // The stopper's notes wait for this thread.
  PumpUntil([&] { return stopperDone.load(); });
  stopper.join();
  std::printf("in %lld s: %d jobs started, %d starts refused, at most %d jobs not ended (bound: "
              "%zu waiting); Terminate with %d not ended ",
              static_cast<long long>(duration.count()), started, refused, most, bound, started - ends);
  std::fflush(stdout);
  const int startsBefore = starts;
  const auto from = std::chrono::steady_clock::now();
  api.Terminate();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  std::printf("took %.3f s\n", seconds);
  EXPECT_GT(refused, 0);
  // Waiting, the one running, and those whose end note waits for this thread on a worker.
  EXPECT_LE(most, static_cast<int>(bound) + 1 + workers);
  EXPECT_EQ(ends, started);
  // Only the job that was running may have begun during Terminate.
  EXPECT_LE(starts - startsBefore, 1);
  EXPECT_LT(seconds, kStopEndsWithinSeconds);
}


// What a stop did to a translation that was running.
struct StoppedRun {
  // From the stop's call to the translation's end (for a synchronous translation, the
  // processor time its thread spent in between).
  double secondsToEnd = 0;
  std::string result;       // what a synchronous translation returned ("<null>" for nothing)
  bool wasRunning = false;  // a job: it was still running when the stop came
};

// Whether a translation that was stopped or ended on its way returned what it should of
// `whole` (the translation of its text run to the end): no text at all ("<null>"), or the
// beginning of it: nothing, or the pieces of a long text done before the stop, never part of a
// piece.
inline bool StoppedBetweenPieces(const std::string& result, const std::string& whole) {
  return result == "<null>" || whole.compare(0, result.size(), result) == 0;
}

// Tells from a translation's notifications that its long pass has begun.
using PassBegun = std::function<bool(const Note&)>;

// The processor time a thread has used so far, by its clock; -1 when the thread has ended.
inline double ThreadCpuSeconds(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A synchronous translation of `text` on another thread (an engine started), ended with
// Terminate from this thread `into` the pass that `begun` tells of (with no `begun`, `into`
// after the thread started the call). The time to the end is the processor time the
// translating thread spent after the stop came: on a shared machine the wall clock also counts
// the time it waited for a processor, which says nothing of how soon it stops.
template <class Api>
StoppedRun TerminateDuringASynchronousRun(const Api& api, const std::string& text,
                                          const PassBegun& begun, std::chrono::milliseconds into) {
  StoppedRun run;
  std::atomic<bool> inPass{false};
  std::atomic<bool> clockKnown{false};
  clockid_t workerClock{};
  double endedCpu = 0;
  std::thread worker([&] {
    pthread_getcpuclockid(pthread_self(), &workerClock);
    clockKnown = true;
    Recorder r;
    r.onNote = [&](const Note& n) {
      if (!inPass && begun(n)) inPass = true;
    };
    if (!begun) inPass = true;
    char* out = api.TranslateMMNT(r.hwnd(), text.c_str(), 0, 0);
    endedCpu = ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    inPass = true;  // also when the pass never came
    run.result = out != nullptr ? std::string(out) : std::string("<null>");
    if (out != nullptr) api.FreeMem(out);
  });
  while (!inPass || !clockKnown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(into);
  const double stopCpu = ThreadCpuSeconds(workerClock);
  api.Terminate();
  worker.join();
  // A translation that had ended before the stop took no time to end.
  run.secondsToEnd = stopCpu < 0 ? 0 : endedCpu - stopCpu;
  return run;
}

// A document job of `text` for a window of this thread (an engine started), stopped with
// StopTranslation from this thread `into` the pass that `begun` tells of; it has ended at the
// note that `ended` tells of.
template <class Api>
StoppedRun StopDuringAJob(const Api& api, const std::string& text, const PassBegun& begun,
                          const std::function<bool(const Note&)>& ended,
                          std::chrono::milliseconds into) {
  StoppedRun run;
  Recorder r;
  bool inPass = false, done = false;
  r.onNote = [&](const Note& n) {
    done = done || ended(n);
    inPass = inPass || done || begun(n);
  };
  const auto job = api.TranslateMMEx(r.hwnd(), text.c_str());
  EXPECT_NE(job, 0u);
  PumpUntil([&] { return inPass; });
  std::this_thread::sleep_for(into);
  const auto stop = std::chrono::steady_clock::now();
  run.wasRunning = !done && api.StopTranslation(job) == 1;
  PumpUntil([&] { return done; });
  run.secondsToEnd =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count();
  return run;
}

// Four threads each ask for the user-dictionary list and read it through, over and over, while
// the others ask for theirs: every list a thread reads is whole (`expected` valid records).
template <class Api>
void ReadUserListsOnThreads(const Api& api, int expected) {
  std::atomic<int> faults{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int k = 0; k < 300; ++k) {
        const auto* list = api.GetUsrDictList();
        if (list == nullptr || list->count != expected) {
          ++faults;
          continue;
        }
        for (int i = 0; i < list->count; ++i) {
          if (list->records[i].status != 0 || list->records[i].source[0] == '\0') ++faults;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(faults, 0);
}

}  // namespace tav::test
