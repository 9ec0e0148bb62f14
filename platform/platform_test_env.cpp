// Gives every test program of the process tests its own folders.
#include "platform/platform_test_env.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
}  // namespace
