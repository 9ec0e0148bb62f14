#include "platform/timers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/platform_test_env.h"
#include "platform/threads.h"

namespace plat {
namespace {

using testing::Eventually;

// A worker that owns one window and records the thread each WM_TIMER arrives on.
class TimerWorker : public WorkerThread {
 public:
  std::atomic<HWND> window{0};
  std::atomic<int> ticks{0};
  std::atomic<ThreadId> tickThread{0};
  std::atomic<std::uintptr_t> lastId{0};

 protected:
  bool InitInstance() override {
    window = CreateWindow([this](HWND, std::uint32_t message, WPARAM wParam, LPARAM) {
      if (message == WM_TIMER) {
        tickThread = GetCurrentThreadId();
        lastId = wParam;
        ++ticks;
      }
      return LRESULT{0};
    });
    return true;
  }
};

TEST(TimerTest, AWindowTimerFiresOnItsOwnersThreadUntilKilled) {
  TimerWorker worker;
  ASSERT_TRUE(worker.CreateThread(false));
  ASSERT_TRUE(Eventually([&] { return worker.window != 0; }));
  ASSERT_EQ(SetTimer(worker.window, 42, 10), 42u);  // set from another thread
  ASSERT_TRUE(Eventually([&] { return worker.ticks >= 3; }));
  EXPECT_EQ(worker.tickThread, worker.thread_id());
  EXPECT_EQ(worker.lastId, 42u);

  ASSERT_TRUE(KillTimer(worker.window, 42));
  EXPECT_FALSE(KillTimer(worker.window, 42));
  const int afterKill = worker.ticks;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(worker.ticks, afterKill + 1);  // at most the one already being handled
  worker.PostThreadMessage(WM_QUIT, 0, 0);
  worker.Join();  // the thread still runs the object's code until it ends
}

TEST(TimerTest, AThreadTimerQueuesOneTickAtATimeForABusyThread) {
  const std::uintptr_t id = SetTimer(0, 0, 10);
  ASSERT_NE(id, 0u);
  MSG msg;
  const auto drain = [&] {
    int waiting = 0;
    while (PeekMessage(&msg, true)) {
      EXPECT_EQ(msg.message, static_cast<std::uint32_t>(WM_TIMER));
      EXPECT_EQ(msg.hwnd, 0u);
      EXPECT_EQ(msg.wParam, id);
      ++waiting;
    }
    return waiting;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // busy: ten ticks fall due
  int waiting = drain();
  // On a loaded machine the timers' own thread may not have run yet: once it has, the busy
  // thread finds one tick waiting, never several.
  for (int i = 0; waiting == 0 && i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    waiting = drain();
  }
  EXPECT_EQ(waiting, 1);
  ASSERT_TRUE(GetMessage(&msg));  // and the next one comes
  EXPECT_EQ(msg.wParam, id);
  ASSERT_TRUE(KillTimer(0, id));
  EXPECT_FALSE(PeekMessage(&msg, true));  // a waiting tick goes with the timer
}

TEST(TimerTest, NoTimerForAWindowOfNobody) { EXPECT_EQ(SetTimer(0x7FFF0001u, 1, 10), 0u); }

}  // namespace
}  // namespace plat
