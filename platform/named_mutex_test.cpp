#include "platform/named_mutex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/platform_test_env.h"
#include "platform/process_launch.h"

namespace plat {
namespace {

using testing::Eventually;
using testing::PrivateFolders;
using Wait = NamedMutex::WaitResult;

TEST(NamedMutexTest, ExistsWhileAnyHandleIsOpenAndOnlyTheCreatorOwnsAtOnce) {
  bool existed = true;
  auto first = NamedMutex::Create("START_TVL2_MTX", true, &existed);
  ASSERT_TRUE(first);
  EXPECT_FALSE(existed);

  // Asking for ownership of a mutex that already exists does not grant it.
  auto second = NamedMutex::Create("START_TVL2_MTX", true, &existed);
  ASSERT_TRUE(second);
  EXPECT_TRUE(existed);
  EXPECT_EQ(second->Wait(0), Wait::kTimeout);

  // Names are exact: another case is another mutex.
  auto other = NamedMutex::Create("start_tvl2_mtx", false, &existed);
  EXPECT_FALSE(existed);

  first.reset();  // ownership and one handle go
  EXPECT_EQ(second->Wait(0), Wait::kAcquired);
  second.reset();
  NamedMutex::Create("START_TVL2_MTX", false, &existed);
  EXPECT_FALSE(existed);
}

TEST(NamedMutexTest, OwnershipIsRecursiveForItsThreadAndWaitsTimeOutForOthers) {
  auto mutex = NamedMutex::Create("DERAV", false);
  ASSERT_TRUE(mutex);
  EXPECT_FALSE(mutex->Release());  // not owned
  ASSERT_EQ(mutex->Wait(-1), Wait::kAcquired);
  ASSERT_EQ(mutex->Wait(0), Wait::kAcquired);

  auto elsewhere = NamedMutex::Create("DERAV", false);
  std::thread([&] {
    EXPECT_EQ(elsewhere->Wait(30), Wait::kTimeout);
    EXPECT_FALSE(mutex->Release());  // another thread's ownership
  }).join();

  EXPECT_TRUE(mutex->Release());
  std::thread([&] { EXPECT_EQ(elsewhere->Wait(30), Wait::kTimeout); }).join();  // still held once
  std::thread waiter([&] {
    EXPECT_EQ(elsewhere->Wait(10000), Wait::kAcquired);
    EXPECT_TRUE(elsewhere->Release());
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(mutex->Release());
  waiter.join();
}

TEST(NamedMutexTest, AnotherProcessSeesItHeldUntilTheHolderIsKilled) {
  const std::string ready = PrivateFolders::Root() + "/holder-ready";
  auto holder = LaunchProcess({TAV_PLATFORM_HELPER, "hold-mutex", "Tavlin2Mutex", ready});
  ASSERT_TRUE(holder);
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(ready); }));

  bool existed = false;
  auto mine = NamedMutex::Create("Tavlin2Mutex", true, &existed);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(existed);
  EXPECT_EQ(mine->Wait(50), Wait::kTimeout);

  ASSERT_TRUE(holder->Kill());
  ASSERT_TRUE(holder->Wait(10000));
  // The killed holder's ownership went with it; our waiting handle takes it over.
  EXPECT_EQ(mine->Wait(5000), Wait::kAcquired);
  mine.reset();
  auto fresh = NamedMutex::Create("Tavlin2Mutex", false, &existed);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(existed);
}

TEST(NamedMutexTest, NamesOfAnyLengthAndContentAreMutexesOfTheirOwnAndEmptyIsRefused) {
  const std::string longName(300, 'x');
  std::string japanese;
  for (int i = 0; i < 100; ++i) japanese += "翻";  // 900 bytes written out
  const std::string names[] = {
      longName,
      longName + "y",  // differs only past any cut
      japanese,
      japanese + "訳",
      "Global\\Tavlin/../mutex",
      std::string("nul\0inside", 10),
  };
  std::vector<std::unique_ptr<NamedMutex>> held;
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    bool existed = true;
    held.push_back(NamedMutex::Create(name, true, &existed));
    ASSERT_TRUE(held.back());
    EXPECT_FALSE(existed);  // none is another's
    EXPECT_EQ(held.back()->name(), name);
    // A second handle sees the same mutex, owned by the first.
    auto again = NamedMutex::Create(name, false, &existed);
    ASSERT_TRUE(again);
    EXPECT_TRUE(existed);
    std::thread([&] { EXPECT_EQ(again->Wait(0), Wait::kTimeout); }).join();
  }
  errno = 0;
  EXPECT_EQ(NamedMutex::Create("", false), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
}  // namespace plat
