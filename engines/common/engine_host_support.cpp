// The thread harnesses of the engines' concurrency tests.
#include "engines/common/engine_host_support.h"

#include <chrono>
#include <thread>

namespace tav::test {

// Runs engine entries on several threads at once to bring out faults that single calls do not
// show. One harness ends the engine while calls are still being made, the other compares results
// with those obtained alone. Both join their threads before returning, since the threads use the
// caller's objects by reference.
void CallFromThreadsUntilGone(int threads, const std::function<bool(int thread)>& callOnce,
                              const std::function<void()>& end) {
  std::atomic<int> started{0};
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      ++started;
      while (!callOnce(t)) {
      }
    });
  }
  while (started < threads) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  end();
  for (std::thread& t : running) t.join();
}

std::vector<std::vector<std::string>> MismatchesAcrossThreads(
    const std::vector<std::string>& texts, const std::vector<std::string>& alone,
    const std::function<std::string(int thread, const std::string& text)>& translate) {
  constexpr int kThreads = 8, kRounds = 6;
  std::vector<std::vector<std::string>> mismatches(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        // Thread t starts at text t, so neighbours work on different texts; texts must not be
        // empty.
        const std::size_t k = static_cast<std::size_t>(t + i) % texts.size();
        // Each thread appends only to its own list, so no lock is needed.
        if (translate(t, texts[k]) != alone[k]) mismatches[t].push_back(texts[k]);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  return mismatches;
}

}  // namespace tav::test
