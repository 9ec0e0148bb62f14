/*
 * Runs MappedFile against real temporary files: one that grows, an empty one, a missing one and
 * one whose mapping is moved. The fixture creates an empty file for each test and removes it
 * afterwards. Tests add bytes through a separate stdio handle, so the mapping learns of them only
 * by looking at the file again.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace plat {
namespace {

class MappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tavmapXXXXXX";
    // mkstemp writes the chosen name over the X's, so the array must be writable; it also creates
    // the file, empty.
    int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = name;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  void Append(const std::string& bytes) {
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the bytes, so the next Refresh sees the new size.
    std::fclose(f);
  }
  std::string path_;
};

TEST_F(MappedFileTest, MapsTheFileAndServesRecordsAppendedLater) {
  Append(std::string(188, 'a'));
  MappedFile file;
  ASSERT_TRUE(file.Open(path_));
  ASSERT_EQ(file.size(), 188u);
  EXPECT_EQ(file.data()[187], 'a');

  Append(std::string(188, 'b'));  // a record written after the mapping was made
  char record[188];
  // Starts exactly at the end of the 188 mapped bytes, which forces a remap to 376.
  ASSERT_TRUE(file.ReadAt(188, record, sizeof record));
  EXPECT_EQ(std::string(record, 188), std::string(188, 'b'));
  EXPECT_EQ(file.size(), 376u);
  EXPECT_FALSE(file.ReadAt(300, record, sizeof record));  // beyond the end of the file
  // Offset plus length would wrap to 0 here and pass a check made by adding.
  EXPECT_FALSE(file.ReadAt(~0ull, record, 1));
}

TEST_F(MappedFileTest, EmptyAndMissingFiles) {
  MappedFile file;
  ASSERT_TRUE(file.Open(path_));
  EXPECT_EQ(file.size(), 0u);
  char c;
  EXPECT_FALSE(file.ReadAt(0, &c, 1));
  Append("x");
  // No view exists yet, so this read makes the first one.
  EXPECT_TRUE(file.ReadAt(0, &c, 1));
  EXPECT_EQ(c, 'x');
  MappedFile missing;
  EXPECT_FALSE(missing.Open(path_ + ".none"));
  EXPECT_FALSE(missing.is_open());
}

TEST_F(MappedFileTest, MovesOwnership) {
  Append("abc");
  MappedFile a;
  ASSERT_TRUE(a.Open(path_));
  MappedFile b = std::move(a);
  EXPECT_FALSE(a.is_open());
  ASSERT_TRUE(b.is_open());
  EXPECT_EQ(std::memcmp(b.data(), "abc", 3), 0);
}

}  // namespace
}  // namespace plat
