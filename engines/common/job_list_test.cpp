// The job list and its workers, with jobs that only record what happens to them: a burst of
// jobs on a few threads, in order; stops and kills before, during and after a run; the end
// of every job before the list lets go.
#include "engines/common/job_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// What every job of a test did, in the order it happened.
struct Journal {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;  // "run N", "end N"
  std::vector<int> stopNotes;       // serials of the jobs whose stop was announced
  std::set<std::thread::id> threads;
  int ended = 0;

  void Add(const std::string& e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(e);
    threads.insert(std::this_thread::get_id());
    if (e.rfind("end ", 0) == 0) ++ended;
    changed.notify_all();
  }
  bool WaitEnded(int count) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(60), [&] { return ended >= count; });
  }
};

Journal* g_journal = nullptr;

struct FakeJob {
  FakeJob(int serial, bool selfKill) : serial(serial), selfKill(selfKill) {}
  void SetHandle(plat::ThreadId h) { handle = h; }
  plat::ThreadId GetHandle() const { return handle; }
  plat::HWND GetWindow() const { return 0; }
  bool Break() { return stopped.exchange(true) == false; }
  void Run() {
    g_journal->Add("run " + std::to_string(serial) + (stopped ? " stopped" : ""));
    if (gate != nullptr) gate();
    stopped = true;
    if (selfKill) list->Kill(handle);
  }
  void End() { g_journal->Add("end " + std::to_string(serial)); }

  int serial;
  bool selfKill;  // leaves the list at the end of its run, as a sentence job does
  plat::ThreadId handle = 0;
  std::atomic<bool> stopped{false};
  std::function<void()> gate;
  tav::JobList<FakeJob>* list = nullptr;
};

// Stop notes carry only the handle; the tests map it back.
std::vector<plat::ThreadId>* g_stopped = nullptr;
void RecordStop(plat::HWND, plat::ThreadId id) { g_stopped->push_back(id); }

class JobListTest : public ::testing::Test {
 protected:
  JobListTest() {
    g_journal = &journal;
    g_stopped = &stopped;
  }
  ~JobListTest() override {
    list.KillAllAndWait();
    g_journal = nullptr;
    g_stopped = nullptr;
  }
  plat::ThreadId Start(int serial, bool selfKill = true, std::function<void()> gate = {}) {
    auto job = std::make_unique<FakeJob>(serial, selfKill);
    job->list = &list;
    job->gate = std::move(gate);
    return list.Start(std::move(job));
  }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> lock(journal.mutex);
    return journal.events;
  }

  Journal journal;
  std::vector<plat::ThreadId> stopped;
  tav::JobList<FakeJob> list{&RecordStop, 0x70000000};
};

// A host that starts jobs far faster than they finish gets them run one at a time and in the
// order it started them, each ending right after its run, on no more than the fixed number of
// threads; while kMaxQueuedJobs wait, a further start is refused (0) and sends nothing, and
// the host that tries again once jobs have run gets its job started.
TEST_F(JobListTest, BurstOfJobsRunsInOrderOnFewThreadsAndNoMoreWaitThanTheBound) {
  constexpr int kJobs = 20000;
  // The first job holds its run until the queue is full.
  std::mutex hold;
  hold.lock();
  std::atomic<bool> firstRuns{false};
  std::set<plat::ThreadId> handles;
  handles.insert(Start(0, true, [&] {
    firstRuns = true;
    hold.lock();
    hold.unlock();
  }));
  while (!firstRuns) std::this_thread::yield();
  int serial = 1;
  for (; serial <= static_cast<int>(tav::kMaxQueuedJobs); ++serial) handles.insert(Start(serial));
  EXPECT_EQ(Start(serial), 0u);
  EXPECT_EQ(Start(serial), 0u);
  EXPECT_LE(list.Workers(), tav::kJobWorkers);
  hold.unlock();
  int refused = 0;
  while (serial < kJobs) {
    const plat::ThreadId id = Start(serial);
    if (id == 0) {
      ++refused;
      std::this_thread::yield();
      continue;
    }
    handles.insert(id);
    ++serial;
  }
  EXPECT_EQ(handles.size(), static_cast<std::size_t>(kJobs));
  EXPECT_EQ(handles.count(0), 0u);
  ASSERT_TRUE(journal.WaitEnded(kJobs));
  const std::vector<std::string> events = Events();
  ASSERT_EQ(events.size(), 2u * kJobs);
  for (int i = 0; i < kJobs; ++i) {
    ASSERT_EQ(events[2 * i], "run " + std::to_string(i));
    ASSERT_EQ(events[2 * i + 1], "end " + std::to_string(i));
  }
  EXPECT_LE(list.PeakWorkers(), tav::kJobWorkers);
  EXPECT_LE(journal.threads.size(), static_cast<std::size_t>(tav::kJobWorkers));
  EXPECT_TRUE(stopped.empty());
}

// Stopped or killed while it waits, a job still runs in its turn (it finds itself stopped)
// and ends; its stop is announced once, by the call that stopped it.
TEST_F(JobListTest, JobsStoppedOrKilledWhileQueuedRunStoppedAndEnd) {
  std::mutex hold;
  hold.lock();
  const plat::ThreadId first = Start(0, true, [&] {
    hold.lock();
    hold.unlock();
  });
  const plat::ThreadId toStop = Start(1);
  const plat::ThreadId toKill = Start(2);
  Start(3);
  EXPECT_EQ(list.Stop(toStop), 1);
  EXPECT_EQ(list.Stop(toStop), 1);  // still listed, already stopped: no second note
  EXPECT_EQ(list.Kill(toKill), 1);
  EXPECT_EQ(list.Kill(toKill), 0);  // no longer listed
  EXPECT_EQ(list.Stop(toKill), 0);
  hold.unlock();
  ASSERT_TRUE(journal.WaitEnded(4));
  EXPECT_EQ(Events(), (std::vector<std::string>{"run 0", "end 0", "run 1 stopped", "end 1",
                                                "run 2 stopped", "end 2", "run 3", "end 3"}));
  EXPECT_EQ(stopped, (std::vector<plat::ThreadId>{toStop, toKill}));
  EXPECT_EQ(list.Kill(first), 0);  // gone after its run
}

// A job that stays listed after its run (a document job) ends only when it is killed, and
// then on a worker, not on the killer's thread; later jobs are not held up by it.
TEST_F(JobListTest, JobListedAfterItsRunEndsWhenKilled) {
  const plat::ThreadId kept = Start(0, /*selfKill=*/false);
  Start(1);
  ASSERT_TRUE(journal.WaitEnded(1));
  EXPECT_EQ(Events(), (std::vector<std::string>{"run 0", "run 1", "end 1"}));
  EXPECT_EQ(list.HandlesWhere([](FakeJob*) { return true; }),
            std::vector<plat::ThreadId>{kept});
  EXPECT_EQ(list.Kill(kept), 1);
  ASSERT_TRUE(journal.WaitEnded(2));
  EXPECT_EQ(Events().back(), "end 0");
  EXPECT_EQ(journal.threads.count(std::this_thread::get_id()), 0u);
  EXPECT_TRUE(stopped.empty());  // its run had finished: nothing to stop
}

// Ending the list while a run holds the queue up ends every job that waits at once: each is
// stopped (once) and ended on the calling thread, none runs, and the list returns as soon as
// the running job's run is over. Nothing starts while it ends.
TEST_F(JobListTest, EndingTheListEndsTheWaitingJobsWithoutRunningThem) {
  std::mutex hold;
  hold.lock();
  std::atomic<bool> firstRuns{false};
  Start(0, true, [&] {
    firstRuns = true;
    hold.lock();
    hold.unlock();
  });
  while (!firstRuns) std::this_thread::yield();
  std::vector<plat::ThreadId> waiting;
  for (int i = 1; i <= 100; ++i) waiting.push_back(Start(i, /*selfKill=*/i % 2 == 0));
  EXPECT_EQ(list.Kill(waiting[0]), 1);  // killed before: waits for its run, unlisted
  EXPECT_EQ(list.Stop(waiting[1]), 1);  // stopped before: its stop is not told again
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    hold.unlock();
  });
  list.KillAllAndWait();
  release.join();
  const std::vector<std::string> events = Events();
  EXPECT_EQ(journal.ended, 101);
  EXPECT_EQ(std::count(events.begin(), events.end(), "run 0"), 1);
  for (const std::string& e : events) EXPECT_TRUE(e.rfind("end ", 0) == 0 || e == "run 0") << e;
  EXPECT_EQ(events.back(), "end 0");
  // One stop told per job: by the kill, the stop, or the end of the list.
  std::vector<plat::ThreadId> told = stopped;
  std::sort(told.begin(), told.end());
  EXPECT_EQ(std::adjacent_find(told.begin(), told.end()), told.end());
  EXPECT_EQ(told.size(), 101u);
  EXPECT_EQ(journal.threads.count(std::this_thread::get_id()), 1u);
  EXPECT_EQ(list.Workers(), 0);
}

// Ending the list kills what is listed, waits for every job's end, lets its threads go, and
// the list takes jobs again afterwards.
TEST_F(JobListTest, KillAllWaitsForEveryJobAndTheListStartsAgain) {
  std::mutex hold;
  hold.lock();
  Start(0, true, [&] {
    hold.lock();
    hold.unlock();
  });
  for (int i = 1; i < 50; ++i) Start(i, /*selfKill=*/i % 2 == 0);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hold.unlock();
  });
  list.KillAllAndWait();
  release.join();
  EXPECT_EQ(journal.ended, 50);
  EXPECT_EQ(list.Workers(), 0);
  EXPECT_EQ(stopped.size(), 50u);  // every job was still queued or running
  EXPECT_NE(Start(50), 0u);
  ASSERT_TRUE(journal.WaitEnded(51));
  EXPECT_EQ(Events().back(), "end 50");
}

}  // namespace
