// Gives each test program of the platform its own runtime and config folders.
#include "platform/platform_test_env.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
[[maybe_unused]] const bool kFreshFiles = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new plat::testing::FreshFilesEachRun);
  return true;
}();
}  // namespace
