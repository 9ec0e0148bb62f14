// The fuzz targets' folder of files goes with their process: runs of hours leave nothing behind
// in the temporary folder.
#include "engines/fuzz/fuzz_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(FuzzFiles, TheFolderGoesWhenTheProcessExits) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string& folder = tav::fuzz::Folder();
    tav::fuzz::Write(folder + "jiskj.inf", "records");
    const bool written = ::write(pipe[1], folder.data(), folder.size()) == static_cast<ssize_t>(folder.size());
    std::exit(written ? 0 : 1);
  }
  ::close(pipe[1]);
  char buffer[256] = {};
  const ssize_t n = ::read(pipe[0], buffer, sizeof buffer - 1);
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(n, 0);
  const std::string folder(buffer, static_cast<std::size_t>(n));
  EXPECT_EQ(folder.rfind("/tmp/tav_fuzz_", 0), 0u) << folder;
  EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

}  // namespace
