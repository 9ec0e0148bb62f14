/*
 * These tests drive the message layer inside one process: windows, sends, posts, thread teardown,
 * WM_COPYDATA, worker threads and the recursive lock. In the usual shape the main thread owns a
 * window and handles its messages through PumpUntil, while a helper thread sends or posts to it;
 * where the target must sit idle or be lost, the window belongs to a helper thread instead.
 * Recorder keeps what a procedure saw so that the test can compare it later. Blocking steps are
 * limited by the patience or watched by a Watchdog. The procedures capture locals by reference, so
 * those locals are declared before the windows and threads that use them and are destroyed after
 * them.
 */
#include "platform/messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/threads.h"

namespace plat {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using Clock = std::chrono::steady_clock;

// Every wait of these tests is bounded by this; only a fault comes near it.
constexpr auto kPatience = 20s;
// The same bound as kPatience, in the form that calls with an int timeout take. The two have to be
// changed together.
constexpr int kPatienceMs = 20000;

// Aborts the test program when still armed after the patience, so that a dead-lock shows as
// a failure naming the step instead of a hung run.
class Watchdog {
 public:
  // The wait returns the value of its predicate: a dismissal that came before the thread got here
  // is seen at once, and a false result means that the whole patience passed without one.
  explicit Watchdog(const char* what)
      : what_(what), thread_([this] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!cv_.wait_for(lock, kPatience, [this] { return dismissed_; })) {
            std::fprintf(stderr, "dead-locked: %s\n", what_);
            std::abort();
          }
        }) {}
  // The flag is set under the mutex so that the notification cannot fall between the thread's
  // check of the predicate and its sleep. The join then returns promptly, and the thread has
  // finished with the members before they are destroyed.
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      dismissed_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  // The pointer is kept, not the text, so the string has to outlive the object; the callers here
  // pass literals.
  const char* what_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool dismissed_ = false;
  // Declared last because the constructor starts it: members are initialised in order of
  // declaration, so the mutex, the condition variable and the flag exist before the thread touches
  // them.
  std::thread thread_;
};

// A one-way gate between threads. Waiting is bounded too, but well beyond the patience, so
// that a test's own waits run out first when the gate is never opened.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }
  // Returns true at once when the gate is already open, since the predicate is checked before
  // sleeping. False means that 3 * 20 = 60 seconds passed. The waiting thread handles no messages
  // meanwhile, which some tests rely on to keep a send queued.
  bool Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, 3 * kPatience, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// Two threads meeting again and again.
class Rendezvous {
 public:
  // The first of the two threads sleeps; the second resets the count, starts a new round and wakes
  // it. False means that the partner did not come within the patience, and the callers then give
  // up the test.
  bool Meet() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned round = round_;
    if (++arrived_ == 2) {
      arrived_ = 0;
      ++round_;
      cv_.notify_all();
      return true;
    }
    // The sleeper watches for a change of round and not for the count: by the time it wakes, the
    // partner may already have arrived for the next round and set arrived_ to 1 again.
    return cv_.wait_for(lock, kPatience, [&] { return round_ != round; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  unsigned arrived_ = 0;
  unsigned round_ = 0;
};

// Handles the calling thread's messages until `done` holds; false when the patience ran out.
template <typename Done>
bool PumpUntil(Done done) {
  // The condition is tested before the deadline, so one that already holds succeeds without
  // pumping. The wait is cut into slices of 10 ms because the condition may be changed by another
  // thread that sends no message. The result of PumpMessages is ignored, so a WM_QUIT in the queue
  // does not end the loop.
  const auto deadline = Clock::now() + kPatience;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    WaitMessage(10);
    PumpMessages();
  }
  return true;
}

// Runs a function on a plain thread of its own; joined, under a watchdog, when it goes.
template <typename T>
class TestThread {
 public:
  // The packaged task stores the return value in the future as soon as the function returns, which
  // is slightly before the thread itself has ended. A test that needs the thread gone has to let
  // this object go out of scope, where it is joined.
  explicit TestThread(std::function<T()> fn) {
    std::packaged_task<T()> task(std::move(fn));
    result_ = task.get_future();
    thread_ = std::thread(std::move(task));
  }
  // The joining thread handles no messages here, so the function must not still depend on a send
  // to a window of that thread.
  ~TestThread() {
    Watchdog dog("joining a test thread");
    thread_.join();
  }
  // Polls without blocking, so it can serve as the condition of PumpUntil. It may be asked only
  // before Get, which uses the future up.
  bool Done() const { return result_.wait_for(0s) == std::future_status::ready; }
  // To be called once. It blocks without handling messages: when the function sends to a window of
  // the caller, pump until Done first.
  T Get() {
    Watchdog dog("waiting for a test thread's result");
    return result_.get();
  }

 private:
  std::future<T> result_;
  std::thread thread_;
};

// One call of a procedure, with the thread it ran on. lParam is kept as a plain number; data it
// pointed to may be gone by the time a test reads the record.
struct Seen {
  HWND hwnd;
  std::uint32_t message;
  WPARAM wParam;
  LPARAM lParam;
  ThreadId thread;
};

// A window procedure that records what it gets, and on which thread.
class Recorder {
 public:
  using Answer = std::function<LRESULT(const Seen&)>;

  // The returned procedure holds a pointer to this Recorder, which therefore has to outlive the
  // window, WM_DESTROY included. Without an answer function the procedure returns 0.
  WindowProc Proc(Answer answer = {}) {
    return [this, answer = std::move(answer)](HWND hwnd, std::uint32_t message, WPARAM wParam,
                                              LPARAM lParam) -> LRESULT {
      Seen seen{hwnd, message, wParam, lParam, GetCurrentThreadId()};
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(seen);
      }
      // Called after the lock is released, so an answer may itself send or destroy and re-enter
      // this procedure on the same thread without blocking on the mutex.
      return answer ? answer(seen) : 0;
    };
  }
  // Returns a copy taken under the lock, so a test can go through it while another thread is still
  // recording.
  std::vector<Seen> All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  std::vector<std::uint32_t> Messages() const {
    std::vector<std::uint32_t> messages;
    for (const Seen& seen : All()) messages.push_back(seen.message);
    return messages;
  }
  std::vector<WPARAM> WParams(std::uint32_t message) const {
    std::vector<WPARAM> values;
    for (const Seen& seen : All()) {
      if (seen.message == message) values.push_back(seen.wParam);
    }
    return values;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

// A window of the calling thread, destroyed when the object goes.
class ScopedWindow {
 public:
  explicit ScopedWindow(WindowProc proc, std::string_view className = {})
      : hwnd_(CreateWindow(std::move(proc), className)) {}
  // Has to run on the thread that made the window, because other threads are refused. WM_DESTROY
  // is sent from here, so whatever the procedure captured must still exist.
  ~ScopedWindow() { DestroyWindow(hwnd_); }
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// A plain thread with one window, handling its messages until WM_QUIT.
class WindowThread {
 public:
  // Blocks until the new thread has made its window and reported the handle and its id, so both
  // accessors are valid as soon as the constructor returns. The window is not destroyed
  // explicitly: it goes with the thread, and its procedure then gets WM_DESTROY.
  explicit WindowThread(WindowProc proc) {
    std::promise<std::pair<HWND, ThreadId>> made;
    auto ready = made.get_future();
    thread_ = std::thread([made = std::move(made), proc = std::move(proc)]() mutable {
      HWND hwnd = CreateWindow(std::move(proc), "WindowThread");
      made.set_value({hwnd, GetCurrentThreadId()});
      MSG msg;
      while (GetMessage(&msg)) DispatchMessage(msg);
    });
    std::tie(hwnd_, id_) = ready.get();
  }
  // WM_QUIT queues behind what was posted earlier, so those messages are still handled before the
  // loop ends.
  ~WindowThread() {
    PostThreadMessage(id_, WM_QUIT, 0, 0);
    Watchdog dog("joining a window thread");
    thread_.join();
  }
  HWND hwnd() const { return hwnd_; }
  ThreadId id() const { return id_; }

 private:
  HWND hwnd_ = 0;
  ThreadId id_ = 0;
  std::thread thread_;
};

// Kept well away from WM_USER to WM_USER + 9, which the tests use for their own messages, so that
// a probe is not mistaken for one of them.
constexpr std::uint32_t kProbe = WM_USER + 100;

// A thread that makes one send and then handles its messages until WM_QUIT. A thread handles
// sends addressed to it during its own send, so its window answering kProbe with "sending"
// tells a test that the send is waiting at its target.
class PendingSend {
 public:
  // Returns once the probe window exists, which may be before the send has started. A test that
  // needs the send to be queued at its target has to check Waiting first.
  PendingSend(HWND target, std::uint32_t message, WPARAM wParam = 0) {
    std::promise<HWND> made;
    auto probe = made.get_future();
    result_ = sent_.get_future();
    thread_ = std::thread([this, target, message, wParam, made = std::move(made)]() mutable {
      made.set_value(CreateWindow([this](HWND, std::uint32_t m, WPARAM, LPARAM) -> LRESULT {
        return m == kProbe && sending_.load();
      }));
      // The flag is set and read on this same thread. Between here and the reset, the probe
      // procedure can run only from inside the SendMessage call, so a nonzero answer shows that
      // the thread is in that call and not in the loop below.
      sending_ = true;
      LRESULT result = SendMessage(target, message, wParam, 0);
      sending_ = false;
      sent_.set_value(result);
      // The thread goes on handling messages after its send, so a probe that comes late is
      // answered with 0 and does not find a dead window.
      MSG msg;
      while (GetMessage(&msg)) DispatchMessage(msg);
    });
    probe_ = probe.get();
  }
  ~PendingSend() {
    // Goes to the probe window and not to a thread id, which works as well because GetMessage
    // returns false for WM_QUIT whatever its window. It is met only after the send has returned,
    // so the join needs a send that was answered or given up.
    PostMessage(probe_, WM_QUIT, 0, 0);
    Watchdog dog("joining a sending thread");
    thread_.join();
  }
  // True when the send is under way, waiting at its target. Call it from a thread that does
  // not own the target.
  bool Waiting() {
    Watchdog dog("probing a thread blocked in a send");
    return SendMessage(probe_, kProbe, 0, 0) != 0;
  }
  // The send's result, or nothing when it did not come back within the patience.
  std::optional<LRESULT> Result() {
    // Does not handle messages: a caller that owns the target must have handled the send before
    // asking. The future is used up by the read, so ask once.
    if (result_.wait_for(kPatience) != std::future_status::ready) return std::nullopt;
    return result_.get();
  }

 private:
  std::atomic<bool> sending_{false};
  std::promise<LRESULT> sent_;
  std::future<LRESULT> result_;
  HWND probe_ = 0;
  std::thread thread_;
};

// The main thread's queue lives across tests: each test starts and ends with it empty.
class MainQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { Drain(); }
  void TearDown() override { Drain(); }
  // Taking messages this way also answers pending sends and removes a WM_QUIT, which would
  // otherwise make the next test's PumpMessages stop early.
  static void Drain() {
    MSG msg;
    while (PeekMessage(&msg, true)) {
    }
  }
};

using WindowTableTest = MainQueueTest;
using SendTest = MainQueueTest;
using PostTest = MainQueueTest;
using TeardownTest = MainQueueTest;

// ---- thread ids and the window table ----

TEST_F(WindowTableTest, ThreadIdsAreStablePerThreadAndDistinct) {
  const ThreadId main = GetCurrentThreadId();
  EXPECT_NE(main, 0u);
  EXPECT_EQ(GetCurrentThreadId(), main);
  EXPECT_TRUE(IsThreadAlive(main));

  std::vector<ThreadId> ids;
  for (int i = 0; i < 3; ++i) {
    // The thread reports 0 instead of its id when two calls in a row disagree.
    TestThread<ThreadId> t([] {
      ThreadId first = GetCurrentThreadId();
      return GetCurrentThreadId() == first ? first : 0;
    });
    // Get returns when the function does; the join at the end of the turn is what makes the thread
    // gone before the next one starts and before the checks below.
    ids.push_back(t.Get());
  }
  // Each ended before the next began; none got an id used before.
  EXPECT_NE(ids[0], 0u);
  EXPECT_NE(ids[0], main);
  EXPECT_NE(ids[1], ids[0]);
  EXPECT_NE(ids[2], ids[1]);
  EXPECT_NE(ids[2], ids[0]);
  for (ThreadId id : ids) {
    EXPECT_FALSE(IsThreadAlive(id));
    // A timeout of 0 is enough: the wait for a thread that has ended succeeds without waiting.
    EXPECT_TRUE(WaitForThreadExit(id, 0));
  }
}

TEST_F(WindowTableTest, WindowsBelongToTheirMakerAndAreFoundByClass) {
  // Shared by the procedures of all four windows and declared first, so it is still there when
  // they get WM_DESTROY at the end of the test.
  Recorder rec;
  ScopedWindow first(rec.Proc(), "TavWindowTableFirst");
  ScopedWindow second(rec.Proc(), "TavWindowTableSame");
  ScopedWindow third(rec.Proc(), "TavWindowTableSame");
  ASSERT_NE(first.get(), 0u);
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(second.get(), third.get());
  EXPECT_TRUE(IsWindow(first.get()));
  EXPECT_EQ(GetWindowThreadId(first.get()), GetCurrentThreadId());
  EXPECT_EQ(FindWindow("TavWindowTableFirst"), first.get());
  EXPECT_EQ(FindWindow("TavWindowTableSame"), second.get());  // the oldest of the class
  EXPECT_EQ(FindWindow("TavWindowTableNone"), 0u);
  EXPECT_EQ(FindWindow(""), 0u);

  WindowThread other(rec.Proc());
  EXPECT_EQ(GetWindowThreadId(other.hwnd()), other.id());
  EXPECT_NE(other.id(), GetCurrentThreadId());
}

TEST_F(WindowTableTest, DestroyWindowSendsWmDestroyWhileTheWindowStillExists) {
  bool existedDuringDestroy = false;
  Recorder rec;
  HWND hwnd = CreateWindow(rec.Proc([&](const Seen& seen) -> LRESULT {
                             if (seen.message == WM_DESTROY) existedDuringDestroy = IsWindow(seen.hwnd);
                             return 0;
                           }),
                           "TavDestroyed");
  // The procedure must not see this message: the window is destroyed before the queue is looked
  // at, so WM_DESTROY is the one message recorded.
  ASSERT_TRUE(PostMessage(hwnd, WM_USER, 1, 0));
  ASSERT_TRUE(DestroyWindow(hwnd));
  EXPECT_THAT(rec.Messages(), ElementsAre(WM_DESTROY));
  EXPECT_TRUE(existedDuringDestroy);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(FindWindow("TavDestroyed"), 0u);
  // A second destroy of the same handle is refused and sends nothing.
  EXPECT_FALSE(DestroyWindow(hwnd));
  // What was posted to it went with it.
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, false));

  // Window ids are never given out again.
  ScopedWindow next(rec.Proc());
  EXPECT_NE(next.get(), hwnd);
}

TEST_F(WindowTableTest, OnlyTheOwnerThreadDestroysItsWindow) {
  Recorder rec;
  ScopedWindow mine(rec.Proc());
  // The owner does not handle messages while it waits in Get, so the refusal has to come back
  // without a send to the owner's thread.
  TestThread<bool> other([&] { return DestroyWindow(mine.get()); });
  EXPECT_FALSE(other.Get());
  EXPECT_TRUE(IsWindow(mine.get()));
  EXPECT_TRUE(rec.All().empty());
}

TEST_F(WindowTableTest, NestedDestroyFromWmDestroyIsRefused) {
  // Starts as true so that a procedure that was not called for WM_DESTROY fails the test too.
  bool nested = true;
  HWND hwnd = CreateWindow([&](HWND h, std::uint32_t m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_DESTROY) nested = DestroyWindow(h);
    return 0;
  });
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_FALSE(nested);
  EXPECT_FALSE(IsWindow(hwnd));
}

// ---- calls that name no window, or a window that is not there ----

struct MissingWindow {
  // Becomes the suffix of the test's name, so it may contain only letters, digits and underscores.
  const char* name;
  // Called in the test body, not when the parameters are listed, so the windows are made and lost
  // on the test's own thread with its queue already empty.
  std::function<HWND()> make;
};

class MissingWindowTest : public MainQueueTest,
                          public ::testing::WithParamInterface<MissingWindow> {};

TEST_P(MissingWindowTest, DoesNothing) {
  // Every case ends with a handle that names no window now; the calls below must all fail the same
  // way, whether the handle is 0, was not handed out or belonged to a window that is gone.
  const HWND hwnd = GetParam().make();
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 1, 2), 0);
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 1, 2));
  EXPECT_EQ(SendCopyData(hwnd, 0, 1, "x", 1), 0);
  EXPECT_EQ(DispatchMessage(MSG{hwnd, WM_USER, 1, 2}), 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(DestroyWindow(hwnd));
  EXPECT_EQ(GetWindowThreadId(hwnd), 0u);
  // Nothing landed in the calling thread's queue either.
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, false));
  EXPECT_FALSE(WaitMessage(0));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MissingWindowTest,
    ::testing::Values(MissingWindow{"none", [] { return HWND{0}; }},
                      MissingWindow{"never_made", [] { return HWND{0xFFFFFFF0u}; }},
                      MissingWindow{"destroyed",
                                    [] {
                                      // WM_DESTROY is expected, since DestroyWindow sends it.
                                      // Another message would mean that a later call still reached
                                      // the procedure through the old handle.
                                      HWND hwnd = CreateWindow([](HWND, std::uint32_t m, WPARAM,
                                                                  LPARAM) -> LRESULT {
                                        if (m != WM_DESTROY) ADD_FAILURE() << "called late";
                                        return 0;
                                      });
                                      DestroyWindow(hwnd);
                                      return hwnd;
                                    }},
                      MissingWindow{"of_an_ended_thread",
                                    [] {
                                      TestThread<HWND> t([] {
                                        return CreateWindow([](HWND, std::uint32_t m, WPARAM,
                                                               LPARAM) -> LRESULT {
                                          if (m != WM_DESTROY) ADD_FAILURE() << "called late";
                                          return 0;
                                        });
                                      });
                                      // The handle is read first and the thread is joined as `t`
                                      // goes out of scope, so the caller receives it after the
                                      // thread has ended and its window with it.
                                      return t.Get();
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sends ----

TEST_F(SendTest, ToOwnWindowCallsTheProcedureAtOnceLeavingPostsQueued) {
  Recorder rec;
  // Combines both parameters so that a swapped or lost one shows: wParam 4 and lParam 2 give 4 *
  // 10 + 2 = 42.
  ScopedWindow w(rec.Proc([](const Seen& s) -> LRESULT { return s.wParam * 10 + s.lParam; }));
  ASSERT_TRUE(PostMessage(w.get(), WM_USER + 1, 0, 0));
  EXPECT_EQ(SendMessage(w.get(), WM_USER + 2, 4, 2), 42);
  // The earlier post is not dispatched by the send. It is still queued, and PeekMessage finds it
  // next.
  EXPECT_THAT(rec.Messages(), ElementsAre(WM_USER + 2));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, true));
  EXPECT_EQ(msg.message, WM_USER + 1u);
}

TEST_F(SendTest, FromWorkerReachesMainWindowWhileMainPumps) {
  Recorder rec;
  ScopedWindow w(rec.Proc([](const Seen& s) -> LRESULT { return s.wParam * 10 + s.lParam; }));
  TestThread<LRESULT> worker([hwnd = w.get()] { return SendMessage(hwnd, WM_USER, 4, 2); });
  // The worker is blocked in its send until this thread pumps, so calling Get right away would
  // leave both waiting.
  ASSERT_TRUE(PumpUntil([&] { return worker.Done(); }));
  EXPECT_EQ(worker.Get(), 42);
  const auto seen = rec.All();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].thread, GetCurrentThreadId());  // the procedure ran on its own thread
}

// Only a procedure run for another thread's send counts as inside a send; a direct call to a
// window of this thread, a posted message and the code around the pump do not.
TEST_F(SendTest, InSendMessageHoldsOnlyInsideAnotherThreadsSend) {
  std::vector<std::pair<std::uint32_t, bool>> seen;
  ScopedWindow w([&](HWND, std::uint32_t msg, WPARAM, LPARAM) -> LRESULT {
    // The bound keeps WM_DESTROY out of the list. The procedure runs on the test's own thread, so
    // the vector needs no lock.
    if (msg >= WM_USER) seen.emplace_back(msg, InSendMessage());
    return 0;
  });
  SendMessage(w.get(), WM_USER + 1, 0, 0);
  ASSERT_TRUE(PostMessage(w.get(), WM_USER + 2, 0, 0));
  TestThread<LRESULT> worker([hwnd = w.get()] { return SendMessage(hwnd, WM_USER + 3, 0, 0); });
  // Both conditions are needed: the third entry is recorded before the result has travelled back
  // to the worker, and the worker may be done while the posted message still waits.
  ASSERT_TRUE(PumpUntil([&] { return worker.Done() && seen.size() == 3; }));
  EXPECT_FALSE(InSendMessage());
  // The send from the worker may overtake the posted message, so the order of the last two entries
  // is not fixed. Sorting by message number makes the comparison independent of it.
  std::sort(seen.begin(), seen.end());
  EXPECT_THAT(seen, ElementsAre(std::pair<std::uint32_t, bool>{WM_USER + 1, false},
                                std::pair<std::uint32_t, bool>{WM_USER + 2, false},
                                std::pair<std::uint32_t, bool>{WM_USER + 3, true}));
}

TEST_F(SendTest, EachPumpingCallHandlesWaitingSends) {
  // A thread that stays alive throughout, so that WaitForThreadExit with a timeout of 0 gives up.
  // Even then it must have handled the waiting send.
  WindowThread alive([](HWND, std::uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
  using Pump = std::function<void()>;
  const std::vector<std::pair<const char*, Pump>> pumps = {
      {"GetMessage",
       [] {
         // GetMessage returns only for a posted message, so one is supplied. Sends are handled
         // first, so the waiting one is answered before this message is taken.
         PostThreadMessage(GetCurrentThreadId(), WM_USER + 7, 0, 0);
         MSG msg;
         GetMessage(&msg);
       }},
      {"PeekMessage",
       [] {
         MSG msg;
         PeekMessage(&msg, false);
       }},
      {"PumpMessages", [] { PumpMessages(); }},
      {"WaitMessage", [] { WaitMessage(0); }},
      {"WaitForThreadExit", [&alive] { WaitForThreadExit(alive.id(), 0); }},
  };
  for (const auto& [name, pump] : pumps) {
    SCOPED_TRACE(name);
    Recorder rec;
    ScopedWindow w(rec.Proc([](const Seen&) -> LRESULT { return 5; }));
    PendingSend sender(w.get(), WM_USER);
    // Probed from here, we would handle the send ourselves while waiting for the answer.
    TestThread<bool> prober([&] { return sender.Waiting(); });
    ASSERT_TRUE(prober.Get());
    // Shows that the send is queued and unhandled, so the record checked below comes from the
    // pumping call alone.
    EXPECT_TRUE(rec.All().empty());
    pump();
    EXPECT_THAT(rec.Messages(), ElementsAre(WM_USER));
    // Result does not pump, so the answer 5 must already have been produced by the call under
    // test.
    EXPECT_EQ(sender.Result(), std::optional<LRESULT>(5));
    Drain();
  }
}

TEST_F(SendTest, ThreadsSendingToEachOtherAtOnceBothComplete) {
  constexpr int kRounds = 200;
  // Starts below the first round: with 0, the check for round 0 would hold before its send had
  // been handled.
  std::atomic<int> mainGot{-1}, workerGot{-1};
  ScopedWindow mainWindow([&](HWND, std::uint32_t m, WPARAM wp, LPARAM) -> LRESULT {
    if (m != WM_USER) return 0;
    // The offsets tell the two directions apart: in round 7 the main window answers 1007 and the
    // worker's window 2007.
    mainGot = static_cast<int>(wp);
    return static_cast<LRESULT>(wp) + 1000;
  });
  std::promise<HWND> made;
  auto workerWindow = made.get_future();
  Rendezvous meet;
  TestThread<int> worker([&] {
    HWND hwnd = CreateWindow([&](HWND, std::uint32_t m, WPARAM wp, LPARAM) -> LRESULT {
      if (m != WM_USER) return 0;
      workerGot = static_cast<int>(wp);
      return static_cast<LRESULT>(wp) + 2000;
    });
    made.set_value(hwnd);
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
      // Brings both threads to the same point so that their sends cross, which is the case that
      // would dead-lock if a waiting sender did not handle incoming sends.
      if (!meet.Meet()) return -1;
      if (SendMessage(mainWindow.get(), WM_USER, round, 0) != round + 1000) ++failures;
      // This thread's own send may return before the partner's send of the round has arrived. It
      // must be handled before the next Meet, which sleeps without handling messages: otherwise
      // the partner would stay blocked in its send and never reach the meeting point.
      if (!PumpUntil([&] { return workerGot == round; })) return -1;
    }
    DestroyWindow(hwnd);
    return failures;
  });
  const HWND other = workerWindow.get();
  // One patience covers all 200 rounds together, not each round.
  Watchdog dog("two threads sending to each other");
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(meet.Meet());
    ASSERT_EQ(SendMessage(other, WM_USER, round, 0), round + 2000);
    ASSERT_TRUE(PumpUntil([&] { return mainGot == round; }));
  }
  EXPECT_EQ(worker.Get(), 0);
}

TEST_F(SendTest, NestedSendsBetweenTwoThreadsRunEachProcedureOnItsThread) {
  // Each procedure answers depth d by sending d-1 to the other window: the call chain goes
  // back and forth between the threads, every level blocked in a send.
  std::atomic<HWND> mainHwnd{0};
  std::atomic<int> wrongThread{0};
  std::atomic<ThreadId> workerId{0};
  WindowThread worker([&](HWND, std::uint32_t m, WPARAM depth, LPARAM) -> LRESULT {
    if (m != WM_USER) return 0;
    if (GetCurrentThreadId() != workerId) ++wrongThread;
    return depth == 0 ? 1 : SendMessage(mainHwnd, WM_USER, depth - 1, 0) + 1;
  });
  // Filled in after the thread has started, which is early enough because the procedure reads it
  // only for WM_USER and the first of those is sent below.
  workerId = worker.id();
  const ThreadId me = GetCurrentThreadId();
  ScopedWindow mine([&](HWND, std::uint32_t m, WPARAM depth, LPARAM) -> LRESULT {
    if (m != WM_USER) return 0;
    if (GetCurrentThreadId() != me) ++wrongThread;
    return depth == 0 ? 1 : SendMessage(worker.hwnd(), WM_USER, depth - 1, 0) + 1;
  });
  mainHwnd = mine.get();
  Watchdog dog("nested sends");
  // The worker handles depths 9, 7, 5, 3 and 1, this thread 8, 6, 4, 2 and 0. Depth 0 returns 1
  // and each of the nine levels above adds 1, which makes 10. This thread runs its levels from
  // inside the wait of its own send.
  EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER, 9, 0), 10);
  EXPECT_EQ(wrongThread, 0);
}

TEST_F(SendTest, ManySendersAndPostersToOneWindowKeepEachSendersOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  constexpr std::uint32_t kPosted = WM_USER, kSent = WM_USER + 1, kLast = WM_USER + 2;
  // Per kind and sender, the last value seen. Sends overtake posts, so each kind keeps its
  // own order.
  std::vector<long> lastPosted(kThreads, -1), lastSent(kThreads, -1);
  std::atomic<int> outOfOrder{0};
  std::atomic<bool> lastSeen{false};
  WindowThread target([&](HWND, std::uint32_t m, WPARAM from, LPARAM value) -> LRESULT {
    // The procedure runs on one thread only, so the vectors need no lock.
    if (m == kLast) lastSeen = true;
    if (m != kPosted && m != kSent) return 0;
    long& last = (m == kPosted ? lastPosted : lastSent)[from];
    // Values from one sender must rise by exactly 1, so this catches a lost or repeated message as
    // well as a swapped pair.
    if (value != last + 1) ++outOfOrder;
    last = value;
    return value * 2;
  });
  std::vector<std::unique_ptr<TestThread<long>>> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.push_back(std::make_unique<TestThread<long>>([&target, t]() -> long {
      long total = 0;
      for (int i = 0; i < kEach; ++i) {
        // The post and the send carry the same number. The send may be handled first, which is
        // accepted because the two kinds are counted separately.
        if (!PostMessage(target.hwnd(), kPosted, t, i)) return -1;
        total += SendMessage(target.hwnd(), kSent, t, i);
      }
      return total;
    }));
  }
  // With 300 messages per sender this is 300 * 299 = 89700.
  const long expected = static_cast<long>(kEach) * (kEach - 1);  // 2 * (0 + ... + kEach-1)
  for (auto& thread : threads) EXPECT_EQ(thread->Get(), expected);
  threads.clear();
  // Posted after everything else, so handled after everything else.
  ASSERT_TRUE(PostMessage(target.hwnd(), kLast, 0, 0));
  // Besides waiting, the atomic flag orders the plain reads of the two vectors below after the
  // writes made on the target's thread.
  ASSERT_TRUE(PumpUntil([&] { return lastSeen.load(); }));
  EXPECT_EQ(outOfOrder, 0);
  for (long value : lastPosted) EXPECT_EQ(value, kEach - 1);
  for (long value : lastSent) EXPECT_EQ(value, kEach - 1);
}

// ---- sends that cannot be answered ----

enum class Loss { kWindowDestroyed, kOwnerEnded };

class LostSendTest : public MainQueueTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LostSendTest, SenderGetsZeroInsteadOfWaitingForever) {
  const Loss loss = GetParam();
  // Declared before the owner thread, which waits on both and is joined before they are destroyed.
  Gate go, release;
  Recorder rec;
  std::promise<HWND> made;
  auto window = made.get_future();
  TestThread<void> owner([&] {
    // Answers 99, so a send that reached the procedure by mistake cannot be confused with the
    // expected 0.
    HWND hwnd = CreateWindow(rec.Proc([](const Seen&) -> LRESULT { return 99; }));
    made.set_value(hwnd);
    go.Wait();  // not handling messages: the send waits in our queue
    if (loss == Loss::kWindowDestroyed) {
      DestroyWindow(hwnd);
      // Keeps the thread and its queue alive after the window has gone, so in this case the 0 must
      // come from the destruction of the window and not from the end of the thread.
      release.Wait();
    }
    // Either way the thread ends here; its queue goes with it.
  });
  const HWND hwnd = window.get();
  PendingSend sender(hwnd, WM_USER);
  // Makes sure that the send is already queued before the window is lost. A send that started
  // later would merely meet a missing window and return 0 for that reason.
  ASSERT_TRUE(sender.Waiting());
  go.Open();
  EXPECT_EQ(sender.Result(), std::optional<LRESULT>(0));
  // Needed before the owner is joined; in the other case nobody waits on this gate and opening it
  // has no effect.
  release.Open();
  // The procedure saw the window go, never the send.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
  EXPECT_THAT(rec.Messages(), ElementsAre(WM_DESTROY));
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Losses, LostSendTest,
                         ::testing::Values(Loss::kWindowDestroyed, Loss::kOwnerEnded),
                         [](const auto& info) {
                           return info.param == Loss::kWindowDestroyed ? "WindowDestroyed"
                                                                       : "OwnerEnded";
                         });

TEST_F(TeardownTest, ThreadEndDestroysItsWindowsOnItsOwnThread) {
  Recorder rec;
  std::vector<HWND> windows;
  ThreadId id = 0;
  {
    TestThread<void> t([&] {
      // The id and the vector are plain variables: they are written on this thread and read after
      // it has been joined.
      id = GetCurrentThreadId();
      windows.push_back(CreateWindow(rec.Proc(), "TavTeardownA"));
      windows.push_back(CreateWindow(rec.Proc(), "TavTeardownB"));
      // The thread has no message loop, so the post is dropped when it ends. The two records
      // expected below are the WM_DESTROY of each window.
      PostMessage(windows[0], WM_USER, 0, 0);  // never handled
    });
    t.Get();
  }
  ASSERT_EQ(windows.size(), 2u);
  for (HWND hwnd : windows) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(FindWindow("TavTeardownA"), 0u);
  EXPECT_FALSE(IsThreadAlive(id));
  EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0));
  const auto seen = rec.All();
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.message, WM_DESTROY);
    EXPECT_EQ(s.thread, id);
  }
}

// ---- posts and the queue ----

TEST_F(PostTest, PostsArriveInOrderWindowAndThreadMessagesAlike) {
  Recorder rec;
  ScopedWindow w(rec.Proc());
  const ThreadId me = GetCurrentThreadId();
  TestThread<bool> poster([&] {
    bool ok = true;
    for (WPARAM i = 0; i < 20; ++i) {
      // Mixes the two kinds: 0, 3, 6 and so on up to 18 go to the thread and the other 13 to the
      // window. Both share one queue, so they must come out in numerical order.
      ok &= i % 3 == 0 ? PostThreadMessage(me, WM_USER + 1, i, 0)
                       : PostMessage(w.get(), WM_USER + 2, i, 0);
    }
    return ok;
  });
  // With the poster finished, all 20 messages are in the queue and GetMessage below has no need to
  // wait.
  ASSERT_TRUE(poster.Get());
  std::vector<WPARAM> order;
  for (WPARAM i = 0; i < 20; ++i) {
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg));
    EXPECT_EQ(msg.hwnd, i % 3 == 0 ? 0u : w.get());
    EXPECT_EQ(msg.message, i % 3 == 0 ? WM_USER + 1u : WM_USER + 2u);
    order.push_back(msg.wParam);
  }
  std::vector<WPARAM> expected(20);
  for (WPARAM i = 0; i < 20; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
  // Taken from the queue, not dispatched.
  EXPECT_TRUE(rec.All().empty());
}

TEST_F(PostTest, PeekWithoutRemoveLeavesTheMessage) {
  PostThreadMessage(GetCurrentThreadId(), WM_USER, 1, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_USER, 2, 0);
  MSG msg;
  // Messages 1 and 2 are queued. The look returns 1 and leaves it, so the next call gives 1 again
  // and the one after it 2.
  ASSERT_TRUE(PeekMessage(&msg, false));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(PeekMessage(&msg, true));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(PeekMessage(&msg, true));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(PeekMessage(&msg, true));
}

TEST_F(PostTest, PostQuitMessageMakesGetMessageReturnFalseWithTheCode) {
  PostQuitMessage(-7);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WM_QUIT);
  // wParam is unsigned and wider than int, so the negative code is read back through a signed type
  // of the same width before it is narrowed.
  EXPECT_EQ(static_cast<int>(static_cast<std::intptr_t>(msg.wParam)), -7);
}

TEST_F(PostTest, PumpMessagesDispatchesInOrderAndStopsAtWmQuit) {
  Recorder rec;
  ScopedWindow w(rec.Proc());
  PostMessage(w.get(), WM_USER, 1, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_USER + 5, 0, 0);  // not for a window: dropped
  PostMessage(w.get(), WM_USER, 2, 0);
  PostQuitMessage(3);
  PostMessage(w.get(), WM_USER, 4, 0);

  // Handles 1, drops the thread message, handles 2 and stops at WM_QUIT, with 4 still behind it.
  EXPECT_FALSE(PumpMessages());
  EXPECT_THAT(rec.WParams(WM_USER), ElementsAre(1u, 2u));
  EXPECT_FALSE(PumpMessages());  // WM_QUIT stays where it is
  EXPECT_THAT(rec.WParams(WM_USER), ElementsAre(1u, 2u));

  MSG msg;
  EXPECT_FALSE(GetMessage(&msg));
  // GetMessage has now taken WM_QUIT out of the queue, which lets the next PumpMessages get to 4
  // and return true.
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_TRUE(PumpMessages());
  EXPECT_THAT(rec.WParams(WM_USER), ElementsAre(1u, 2u, 4u));
  EXPECT_FALSE(PeekMessage(&msg, false));
}

TEST_F(PostTest, PumpMessagesDoesNotChaseMessagesPostedByItsHandlers) {
  int handled = 0;
  ScopedWindow w([&](HWND h, std::uint32_t m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_USER) {
      ++handled;
      PostMessage(h, WM_USER, 0, 0);  // each handling asks for another
    }
    return 0;
  });
  PostMessage(w.get(), WM_USER, 0, 0);
  PostMessage(w.get(), WM_USER, 0, 0);
  {
    Watchdog dog("PumpMessages chasing new messages");
    EXPECT_TRUE(PumpMessages());
  }
  // The two messages present at the start were handled, and the two they posted are still queued.
  // A pump that ran until the queue was empty would not have returned.
  EXPECT_EQ(handled, 2);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, false));
}

TEST_F(PostTest, SentMessagesAreHandledBeforePostedOnes) {
  Recorder rec;
  Gate go;
  std::promise<HWND> made;
  auto window = made.get_future();
  TestThread<void> owner([&] {
    HWND hwnd = CreateWindow(rec.Proc([](const Seen& s) -> LRESULT { return 8; }));
    made.set_value(hwnd);
    // Keeps the thread from handling messages until both the post and the send are waiting, so the
    // order seen is the layer's choice and not a matter of arrival.
    go.Wait();
    MSG msg;
    while (GetMessage(&msg)) DispatchMessage(msg);
    DestroyWindow(hwnd);
  });
  const HWND hwnd = window.get();
  ASSERT_TRUE(PostMessage(hwnd, WM_USER + 1, 0, 0));  // posted first...
  {
    PendingSend sender(hwnd, WM_USER + 2);  // ...sent later
    ASSERT_TRUE(sender.Waiting());
    go.Open();
    EXPECT_EQ(sender.Result(), std::optional<LRESULT>(8));
  }
  // Queued behind WM_USER + 1, which is therefore dispatched before the loop ends. The window is
  // then destroyed by its owner, which adds the WM_DESTROY expected below.
  PostMessage(hwnd, WM_QUIT, 0, 0);
  owner.Get();
  EXPECT_THAT(rec.Messages(), ElementsAre(WM_USER + 2, WM_USER + 1, WM_DESTROY));
}

TEST_F(PostTest, WaitMessageReportsArrivalsAndTimesOut) {
  EXPECT_FALSE(WaitMessage(0));
  EXPECT_FALSE(WaitMessage(5));

  const ThreadId me = GetCurrentThreadId();
  TestThread<bool> poster([me] { return PostThreadMessage(me, WM_USER, 0, 0); });
  EXPECT_TRUE(WaitMessage(kPatienceMs));
  EXPECT_TRUE(poster.Get());
  EXPECT_TRUE(WaitMessage(0));  // still there: WaitMessage takes nothing
  // Removes the post so that the second wait has to be woken by the send.
  Drain();

  // A send counts as an arrival; it is handled on the way.
  int handled = 0;
  // A plain int is enough, since the procedure runs on this thread inside WaitMessage.
  ScopedWindow w([&](HWND, std::uint32_t m, WPARAM, LPARAM) -> LRESULT { return ++handled; });
  TestThread<LRESULT> sender([&] { return SendMessage(w.get(), WM_USER, 0, 0); });
  EXPECT_TRUE(WaitMessage(kPatienceMs));
  // Get does not handle messages, so the send must have been answered by the time WaitMessage
  // returned.
  EXPECT_EQ(sender.Get(), 1);
  EXPECT_EQ(handled, 1);
}

// ---- WM_COPYDATA ----

struct CopyCase {
  const char* name;
  std::uintptr_t code;
  // A std::string and not a C string, so that payloads may be empty or contain zero bytes.
  std::string bytes;
  bool fromOtherThread;
};

class CopyDataTest : public MainQueueTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyDataTest, PayloadArrivesIntact) {
  const CopyCase& c = GetParam();
  // The procedure copies everything in here, because the COPYDATASTRUCT and its bytes are valid
  // only while the send lasts.
  struct Got {
    WPARAM wParam = 0;
    std::uintptr_t code = 0;
    std::uint32_t size = 0;
    std::string bytes;
  } got;
  ScopedWindow w([&](HWND, std::uint32_t m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m != WM_COPYDATA) return 0;
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    got.wParam = wp;
    got.code = copy->dwData;
    got.size = copy->cbData;
    // For an empty payload the data pointer is not looked at and the string stays empty.
    if (copy->cbData) got.bytes.assign(static_cast<const char*>(copy->lpData), copy->cbData);
    return 77;
  });
  auto send = [&c, hwnd = w.get()] {
    std::string bytes = c.bytes;  // the sender's own buffer, gone after the send
    return SendCopyData(hwnd, 0x51, c.code, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  };
  // The other thread needs this one to pump until its send has been answered. On the same thread
  // the procedure is called directly, and pumping is not needed.
  if (c.fromOtherThread) {
    TestThread<LRESULT> sender(send);
    ASSERT_TRUE(PumpUntil([&] { return sender.Done(); }));
    EXPECT_EQ(sender.Get(), 77);
  } else {
    EXPECT_EQ(send(), 77);
  }
  EXPECT_EQ(got.wParam, 0x51u);
  EXPECT_EQ(got.code, c.code);
  EXPECT_EQ(got.size, c.bytes.size());
  EXPECT_EQ(got.bytes, c.bytes);
}

// 7 has no factor in common with 256, so 256 steps in a row go through every byte value once, and
// 4096 bytes repeat that cycle 16 times. At i = 37, for example, 259 % 256 gives 3.
std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, CopyDataTest,
    ::testing::Values(CopyCase{"text_other_thread", 0x1234, "\xB0\xA1 hello", true},
                      CopyCase{"text_same_thread", 0x1234, "\xB0\xA1 hello", false},
                      CopyCase{"empty_other_thread", 0, "", true},
                      CopyCase{"zeros_and_high_bytes", ~std::uintptr_t{0},
                               std::string("\0\xFF\0\x80", 4), true},
                      CopyCase{"every_byte_value_large", 3, AllByteValues(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- worker threads ----

// A worker thread that logs what happens to it, for the tests to read after it has ended.
class LoggingThread : public WorkerThread {
 public:
  struct Options {
    bool init = true;
    std::optional<int> exitInstance;  // what ExitInstance returns instead of the default
    bool makeWindow = false;
    // This flag and the counter below live outside the object, so a test can read them after the
    // object and its log are gone.
    bool* destroyed = nullptr;
    std::atomic<int>* inits = nullptr;
  };

  LoggingThread() : LoggingThread(Options{}) {}
  explicit LoggingThread(Options options) : options_(options) {}
  // Runs before the WorkerThread destructor, and the log is destroyed in between. A thread that
  // was resumed must have finished by then: the tests call Join first or leave the deletion to the
  // thread.
  ~LoggingThread() override {
    if (options_.destroyed) *options_.destroyed = true;
  }

  std::vector<std::string> log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }
  int exit_code() const { return exit_code_; }
  HWND window() const { return window_.load(); }

 protected:
  bool InitInstance() override {
    Log("init");
    if (options_.inits) ++*options_.inits;
    if (options_.makeWindow) {
      // Made here because InitInstance runs on the new thread, which makes that thread the owner.
      // The handle is atomic since tests poll it from the main thread while this one is starting.
      window_ = CreateWindow([this](HWND, std::uint32_t m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Uses the object: it must still be there for every message, WM_DESTROY included.
        Log("window " + std::to_string(m) + " " + std::to_string(wp));
        if (m == WM_USER + 9) PostQuitMessage(static_cast<int>(lp));
        return m == WM_USER ? static_cast<LRESULT>(wp) * 3 : 0;
      });
    }
    return options_.init;
  }
  void OnThreadMessage(const MSG& msg) override {
    Log("thread " + std::to_string(msg.message) + " " + std::to_string(msg.wParam));
    if (msg.message == WM_USER + 9) PostQuitMessage(static_cast<int>(msg.lParam));
  }
  int ExitInstance() override {
    Log("exit");
    // Without an override the base class decides; after a WM_QUIT the tests then expect its wParam
    // as the exit code.
    return options_.exitInstance ? *options_.exitInstance : WorkerThread::ExitInstance();
  }

 private:
  void Log(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(std::move(line));
  }

  // Constant after construction, so both threads read it without the lock.
  const Options options_;
  mutable std::mutex mutex_;
  std::vector<std::string> log_;
  std::atomic<HWND> window_{0};
};

using WorkerThreadTest = MainQueueTest;

// Builds the same text as OnThreadMessage logs. The two formats have to stay equal, or the
// comparisons fail.
std::string ThreadLine(std::uint32_t message, WPARAM wParam) {
  return "thread " + std::to_string(message) + " " + std::to_string(wParam);
}

TEST_F(WorkerThreadTest, SuspendedThreadGetsWhatWasPostedBeforeResume) {
  LoggingThread t;
  EXPECT_EQ(t.thread_id(), 0u);
  EXPECT_FALSE(t.PostThreadMessage(WM_USER, 0, 0));
  // The suspended thread already has an id and a queue that accepts posts, although InitInstance
  // has not run. Before this call the id is 0 and posting fails.
  ASSERT_TRUE(t.CreateThread(true));
  ASSERT_NE(t.thread_id(), 0u);
  EXPECT_NE(t.thread_id(), GetCurrentThreadId());
  EXPECT_TRUE(IsThreadAlive(t.thread_id()));
  EXPECT_FALSE(t.CreateThread(false));  // once only

  EXPECT_TRUE(t.PostThreadMessage(WM_USER + 1, 5, 0));
  EXPECT_TRUE(t.PostThreadMessage(WM_QUIT, 3, 0));
  // The post succeeds because the queue still exists; the loop ends at the WM_QUIT in front of it,
  // so 6 does not appear in the log.
  EXPECT_TRUE(t.PostThreadMessage(WM_USER + 1, 6, 0));  // after WM_QUIT: never handled
  EXPECT_TRUE(t.log().empty());  // still suspended
  t.ResumeThread();
  {
    Watchdog dog("joining a worker");
    t.Join();
  }
  EXPECT_FALSE(IsThreadAlive(t.thread_id()));
  EXPECT_THAT(t.log(), ElementsAre("init", ThreadLine(WM_USER + 1, 5), "exit"));
  EXPECT_EQ(t.exit_code(), 3);
}

struct QuitCase {
  const char* name;
  std::function<void(LoggingThread&)> quit;  // makes the thread quit with code 7
};

class WorkerQuitTest : public MainQueueTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(WorkerQuitTest, WmQuitEndsTheLoopWithItsCode) {
  LoggingThread t({.makeWindow = true});
  ASSERT_TRUE(t.CreateThread(false));
  // Posted before the thread is told to quit, so it must be handled first in each of the cases.
  t.PostThreadMessage(WM_USER + 1, 1, 0);
  GetParam().quit(t);
  {
    Watchdog dog("joining a worker");
    t.Join();
  }
  EXPECT_EQ(t.exit_code(), 7);
  const auto log = t.log();
  // The posted WM_QUIT leaves four lines: init, the thread message, exit and the window's
  // WM_DESTROY. The other two ways log their own WM_USER + 9 as a fifth, which is why the last
  // lines are counted from the end.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "init");
  EXPECT_EQ(log[1], ThreadLine(WM_USER + 1, 1));
  EXPECT_EQ(log[log.size() - 2], "exit");
  // The window is destroyed after ExitInstance, so a procedure that uses the object needs it to
  // exist until the thread has ended.
  EXPECT_EQ(log.back(), "window " + std::to_string(WM_DESTROY) + " 0");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WorkerQuitTest,
    ::testing::Values(
        QuitCase{"posted_wm_quit", [](LoggingThread& t) { t.PostThreadMessage(WM_QUIT, 7, 0); }},
        QuitCase{"post_quit_message_in_thread_handler",
                 [](LoggingThread& t) { t.PostThreadMessage(WM_USER + 9, 0, 7); }},
        QuitCase{"post_quit_message_in_window_procedure",
                 [](LoggingThread& t) {
                   // The handle appears only once InitInstance has run on the new thread, which
                   // may be later than the return of CreateThread.
                   ASSERT_TRUE(PumpUntil([&] { return t.window() != 0; }));
                   PostMessage(t.window(), WM_USER + 9, 0, 7);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerThreadTest, FailedInitSkipsRunButStillExits) {
  LoggingThread t({.init = false, .exitInstance = 11});
  ASSERT_TRUE(t.CreateThread(false));
  // Must leave no trace: when InitInstance returns false the loop is skipped, so the log holds
  // just init and exit.
  t.PostThreadMessage(WM_USER + 1, 1, 0);
  {
    Watchdog dog("joining a worker");
    t.Join();
  }
  EXPECT_THAT(t.log(), ElementsAre("init", "exit"));
  EXPECT_EQ(t.exit_code(), 11);
}

TEST_F(WorkerThreadTest, WindowMessagesAreDispatchedAndThreadMessagesHandled) {
  LoggingThread t({.makeWindow = true});
  ASSERT_TRUE(t.CreateThread(false));
  ASSERT_TRUE(PumpUntil([&] { return t.window() != 0; }));
  EXPECT_EQ(GetWindowThreadId(t.window()), t.thread_id());
  // The procedure multiplies by 3, so 6 gives 18. The reply also shows that the thread is handling
  // messages by now.
  EXPECT_EQ(SendMessage(t.window(), WM_USER, 6, 0), 18);
  EXPECT_TRUE(PostMessage(t.window(), WM_USER + 2, 4, 0));
  EXPECT_TRUE(t.PostThreadMessage(WM_USER + 3, 5, 0));
  t.PostThreadMessage(WM_QUIT, 0, 0);
  {
    Watchdog dog("joining a worker");
    t.Join();
  }
  EXPECT_THAT(t.log(), ElementsAre("init", "window " + std::to_string(WM_USER) + " 6",
                                   "window " + std::to_string(WM_USER + 2) + " 4",
                                   ThreadLine(WM_USER + 3, 5), "exit",
                                   "window " + std::to_string(WM_DESTROY) + " 0"));
}

TEST_F(WorkerThreadTest, AutoDeleteThreadDeletesItselfAndCanBeWaitedFor) {
  bool destroyed = false;
  auto* t = new LoggingThread({.makeWindow = true, .destroyed = &destroyed});
  t->set_auto_delete(true);
  ASSERT_TRUE(t->CreateThread(true));
  // Read while the object certainly exists: once resumed, the thread may delete it at a moment of
  // its own choosing.
  const ThreadId id = t->thread_id();
  EXPECT_FALSE(WaitForThreadExit(id, 5));  // suspended, so certainly alive
  t->PostThreadMessage(WM_QUIT, 0, 0);
  t->ResumeThread();
  // `t` is not ours any more.
  EXPECT_TRUE(WaitForThreadExit(id, kPatienceMs));
  EXPECT_FALSE(IsThreadAlive(id));
  EXPECT_TRUE(destroyed);  // WaitForThreadExit's return orders this read after the delete
  EXPECT_TRUE(WaitForThreadExit(id, 0));
}

// A worker that, while ending, sends to a window of the thread waiting for it.
class SendingAtExitThread : public WorkerThread {
 public:
  explicit SendingAtExitThread(HWND target) : target_(target) {}
  LRESULT answer() const { return answer_; }

 protected:
  int ExitInstance() override {
    // Sent when the loop is over and the waiting thread may already be blocked in Join or
    // WaitForThreadExit. It gets its answer only because those waits handle sends.
    answer_ = SendMessage(target_, WM_USER, 0, 0);
    return 0;
  }

 private:
  HWND target_;
  std::atomic<LRESULT> answer_{0};
};

TEST_F(WorkerThreadTest, WaitingForAThreadHandlesItsSendsToTheWaiter) {
  ScopedWindow w([](HWND, std::uint32_t m, WPARAM, LPARAM) -> LRESULT { return 5; });

  SendingAtExitThread joined(w.get());
  ASSERT_TRUE(joined.CreateThread(false));
  joined.PostThreadMessage(WM_QUIT, 0, 0);
  {
    Watchdog dog("Join while the thread sends to the joiner");
    joined.Join();
  }
  EXPECT_EQ(joined.answer(), 5);

  auto* waited = new SendingAtExitThread(w.get());
  waited->set_auto_delete(true);
  ASSERT_TRUE(waited->CreateThread(false));
  const ThreadId id = waited->thread_id();
  waited->PostThreadMessage(WM_QUIT, 0, 0);
  // The object deletes itself, so its answer cannot be read here. That the wait ends at all shows
  // that the send was answered.
  EXPECT_TRUE(WaitForThreadExit(id, kPatienceMs));
}

TEST_F(WorkerThreadTest, DeletingANeverResumedThreadEndsItWithoutRunningIt) {
  bool destroyed = false;
  std::atomic<int> inits{0};
  ThreadId id = 0;
  {
    // Declared before the worker and so destroyed after it, which puts the worker's destructor,
    // the step that could hang, under watch.
    Watchdog dog("deleting a suspended worker");
    LoggingThread t({.destroyed = &destroyed, .inits = &inits});
    ASSERT_TRUE(t.CreateThread(true));
    id = t.thread_id();
    t.PostThreadMessage(WM_USER, 0, 0);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(inits, 0);
  EXPECT_FALSE(IsThreadAlive(id));
  EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0));
}

TEST_F(WorkerThreadTest, PriorityHintLowersOnlyTheNewThread) {
  class NiceProbe : public WorkerThread {
   public:
    // Outside the range of nice values, which ends at 19, so it shows when InitInstance did not
    // run.
    int nice = 100;

   protected:
    bool InitInstance() override {
      errno = 0;
      nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
      // Skips the message loop, so the thread ends by itself without a WM_QUIT.
      return false;
    }
  };
  // -1 is a valid nice value as well as the error return of getpriority, so errno has to be
  // cleared first and checked afterwards.
  errno = 0;
  const int mainNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  ASSERT_EQ(errno, 0);

  NiceProbe idle;
  ASSERT_TRUE(idle.CreateThread(false, kPriorityIdle));
  NiceProbe high;  // asking for more than we may have still starts the thread
  ASSERT_TRUE(high.CreateThread(false, kPriorityHighest));
  {
    Watchdog dog("joining the probes");
    idle.Join();
    high.Join();
  }
  EXPECT_EQ(idle.nice, 19);
  // Raising the priority may be refused for lack of privilege. The thread then keeps the caller's
  // value, so equal is accepted as well as lower.
  EXPECT_LE(high.nice, mainNice);
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), mainNice);
}

TEST_F(WorkerThreadTest, WaitForThreadExitOnItselfOrNoThread) {
  EXPECT_FALSE(WaitForThreadExit(GetCurrentThreadId(), 0));
  EXPECT_FALSE(WaitForThreadExit(GetCurrentThreadId(), -1));  // would never come
  EXPECT_TRUE(WaitForThreadExit(0, -1));
  EXPECT_FALSE(IsThreadAlive(0));
}

// A destructor that runs after its thread has ended for this layer (a late thread_local, or a
// static destructor at process exit) may still wait for another thread to end.
struct LateWaiter {
  ThreadId awaited = 0;
  std::shared_ptr<std::promise<bool>> result;
  // Does nothing while no result is set. The wait has no timeout, so a missed end would leave the
  // thread stuck here; the test bounds it from outside.
  ~LateWaiter() {
    if (result) result->set_value(WaitForThreadExit(awaited, -1));
  }
};

// A thread known to this layer that ends when released.
class GatedThread {
 public:
  GatedThread()
      : thread_([this, gate = release_.get_future()]() mutable {
          // Asking for the id is what makes this plain thread known to the layer. The constructor
          // waits for it, so id() is valid once the object exists.
          id_.set_value(GetCurrentThreadId());
          gate.wait();
        }),
        awaited_(id_.get_future().get()) {}
  ~GatedThread() {
    Release();
    if (thread_.joinable()) thread_.join();
  }
  ThreadId id() const { return awaited_; }
  void Release() {
    // A promise can be fulfilled only once and a second attempt throws, so the flag lets a test
    // release the thread before the destructor does so again.
    if (!released_) release_.set_value();
    released_ = true;
  }

 private:
  std::promise<ThreadId> id_;
  std::promise<void> release_;
  bool released_ = false;
  std::thread thread_;
  // Declared after the thread because members are initialised in this order: it waits for the id
  // that the running thread reports.
  ThreadId awaited_;
};

TEST_F(WorkerThreadTest, WaitAfterTheWaitersOwnEndSeesTheOtherThreadEnd) {
  GatedThread other;
  auto waited = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = waited->get_future();
  std::thread waiter([awaited = other.id(), waited] {
    // Made before this layer knows the thread, so it is destroyed after the thread has ended
    // for the layer.
    thread_local LateWaiter late;
    late.awaited = awaited;
    late.result = waited;
    // Registers the thread with the layer after `late` was constructed. Thread-local objects are
    // destroyed in reverse order of construction, so the layer's own go first and the wait in
    // ~LateWaiter comes after them.
    GetCurrentThreadId();
  });
  std::this_thread::sleep_for(50ms);  // the waiter is waiting by now
  other.Release();
  if (outcome.wait_for(kPatience) != std::future_status::ready) {
    waiter.detach();  // stuck for good; it owns what it uses
    FAIL() << "the late wait never saw the other thread end";
  }
  EXPECT_TRUE(outcome.get());
  waiter.join();
}

// The main thread's own end comes before the static destructors at exit: a static object that
// waits there for a thread must see it end, and exit must finish.
TEST(LateWaitDeathTest, StaticDestructorWaitingForAThreadLetsTheProcessExit) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        alarm(20);  // a wait that never ends dies of the alarm instead of hanging the run
        static GatedThread* other = new GatedThread;
        struct Holder {
          ~Holder() {
            // A separate thread does the release because this one is about to block in the wait.
            // The delay gives the wait time to begin, so the end is seen by a thread already
            // waiting.
            std::thread([] {
              std::this_thread::sleep_for(50ms);
              // The object is reached through a pointer that is not deleted, so no destructor ends
              // it during exit before this runs.
              other->Release();
            }).detach();
            // Ends the process from inside the destructor, where a second call of exit is not
            // allowed. The code 3 means that the wait saw the thread end, 4 that it did not, and
            // both differ from the 0 passed to exit.
            std::_Exit(WaitForThreadExit(other->id(), -1) ? 3 : 4);
          }
        };
        static Holder holder;
        GetCurrentThreadId();
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

// ---- locks ----

TEST(CriticalSectionTest, IsRecursiveAndExcludesOtherThreads) {
  CriticalSection cs;
  // The attempt has to be made on another thread, since the owner could take the lock again. On
  // success it is released at once, so the probe leaves the lock as it found it.
  auto tryFromOtherThread = [&cs] {
    TestThread<bool> other([&cs] {
      if (!cs.TryLock()) return false;
      cs.Unlock();
      return true;
    });
    return other.Get();
  };
  cs.Lock();
  {
    // Follows the count: Lock makes 1, this guard 2 and TryLock 3; the Unlock below returns it to
    // 2 and the end of the scope to 1. The other thread gets in only after the last Unlock brings
    // it to 0.
    std::lock_guard<CriticalSection> again(cs);  // the owner may take it again
    EXPECT_TRUE(cs.TryLock());
    cs.Unlock();
    EXPECT_FALSE(tryFromOtherThread());
  }
  EXPECT_FALSE(tryFromOtherThread());  // still held once
  cs.Unlock();
  EXPECT_TRUE(tryFromOtherThread());
}

}  // namespace
}  // namespace plat
