// Test support: each test program works in folders of its own, so that tests running at once
// never see each other's windows, mutexes or settings, and finds the helper programs.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace plat::testing {

// Points the runtime and config folders at a fresh temporary folder for the whole program.
class PrivateFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/tavplat-XXXXXX";
    root_ = ::mkdtemp(pattern);
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    std::filesystem::create_directories(root_ + "/run");
    std::filesystem::create_directories(root_ + "/config");
    std::filesystem::permissions(root_ + "/run", std::filesystem::perms::owner_all);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  static std::string Root() { return getenv("XDG_RUNTIME_DIR"); }

 private:
  std::string root_;
};

// Each run of the tests after the first (--gtest_repeat) starts with no file an earlier run
// made in the test folder: the platform's own folder (its windows, sockets and locks, which
// this process goes on using) stays.
class FreshFilesEachRun : public ::testing::EmptyTestEventListener {
 public:
  void OnTestIterationStart(const ::testing::UnitTest&, int iteration) override {
    if (iteration == 0) return;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(PrivateFolders::Root(), ignored)) {
      if (entry.path().filename() != "tavlin") std::filesystem::remove_all(entry.path(), ignored);
    }
  }
};

// Polls `done` every few milliseconds for up to ten seconds, or `patience` for work that
// takes long on a busy machine (thousands of files made or removed).
template <typename Done>
bool Eventually(Done done, std::chrono::seconds patience = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs `call` on another thread and gives up on it, failing the whole program, after a patient
// wait, so that a hang shows as a failure.
template <typename Call>
auto Bounded(Call call) {
  auto result = std::async(std::launch::async, call);
  if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "no answer";
    std::abort();
  }
  return result.get();
}

}  // namespace plat::testing
