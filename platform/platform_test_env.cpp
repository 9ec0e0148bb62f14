// Gives each test program of the platform its own runtime and config folders.
#include "platform/platform_test_env.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
}  // namespace
