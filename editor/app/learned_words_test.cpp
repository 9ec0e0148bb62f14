// The learned-word files: records of both directions, appending and removing with the backup,
// the engine's reload, and a file that cannot be written.
#include "editor/app/learned_words.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "editor/document/recording_host_test_support.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::app {
namespace {

namespace fs = std::filesystem;

class LearnedWordsTest : public ::testing::Test {
 protected:
  LearnedWordsTest() { fs::create_directories(folder_); }
  void TearDown() override {
    fs::remove_all(folder_);
  }
  std::string Read(const std::string& path) {
    std::string bytes;
    plat::ReadWholeFile(path, &bytes);
    return bytes;
  }
  fs::path folder_ = fs::temp_directory_path() / ("tavlearn" + std::to_string(::getpid()));
  doc::RecordingHost host_;
  std::vector<contract::Direction> reloads_;
  LearnedWords words_{folder_.string(), host_, [this](contract::Direction d) { reloads_.push_back(d); }};
};

TEST_F(LearnedWordsTest, RecordsHoldTheirFieldsWithTerminatorsAndCutOnWholeCharacters) {
  const std::string k = LearnedWords::MakeRecord(contract::Direction::kKoreanToJapanese,
                                                 plat::Utf8ToKs("학 교"), plat::Utf8ToSjis("学校"));
  ASSERT_EQ(k.size(), 170u);
  EXPECT_EQ(k[0], 0);
  EXPECT_EQ(std::string(k.c_str() + 1), plat::Utf8ToKs("학교"));  // blanks removed
  EXPECT_EQ(std::string(k.c_str() + 52), plat::Utf8ToSjis("学校"));
  EXPECT_EQ(std::string(k.c_str() + 103), "KA10");
  const std::string j = LearnedWords::MakeRecord(contract::Direction::kJapaneseToKorean,
                                                 plat::Utf8ToSjis("学校"), plat::Utf8ToKs("학교"));
  ASSERT_EQ(j.size(), 110u);
  EXPECT_EQ(std::string(j.c_str() + 63), "I110");
  // 16 double-byte characters are 32 bytes: a 31-byte field keeps 15 of them and its zero.
  std::string longWord;
  for (int i = 0; i < 16; ++i) longWord += plat::Utf8ToSjis("語");
  const std::string cut = LearnedWords::MakeRecord(contract::Direction::kJapaneseToKorean, longWord, "x");
  EXPECT_EQ(std::string(cut.c_str() + 1), longWord.substr(0, 30));
  EXPECT_EQ(cut[31], 0);
  EXPECT_EQ(std::string(cut.c_str() + 32), "x");
}

TEST_F(LearnedWordsTest, AppendAndRemoveKeepABackupAndReloadTheEngine) {
  const contract::Direction d = contract::Direction::kKoreanToJapanese;
  ASSERT_TRUE(words_.Append(d, "a", "A"));
  ASSERT_TRUE(words_.Append(d, "a", "A"));
  ASSERT_TRUE(words_.Append(d, "b", "B"));
  EXPECT_EQ(Read(words_.FilePath(d)).size(), 3 * 170u);
  EXPECT_EQ(Read(words_.BackupPath(d)).size(), 2 * 170u);
  EXPECT_EQ(reloads_, (std::vector<contract::Direction>{d, d, d}));
  // One removal takes the first of two equal records only, without a reload when not asked.
  ASSERT_TRUE(words_.Remove(d, "a", "A", false));
  const std::string after = Read(words_.FilePath(d));
  ASSERT_EQ(after.size(), 2 * 170u);
  EXPECT_EQ(std::string(after.c_str() + 1), "a");
  EXPECT_EQ(std::string(after.c_str() + 170 + 1), "b");
  EXPECT_EQ(reloads_.size(), 3u);
  ASSERT_TRUE(words_.Remove(d, "a", "A", true));
  ASSERT_TRUE(words_.Remove(d, "b", "B", true));
  // The emptied file goes; the backup keeps the last record.
  EXPECT_FALSE(plat::FileExists(words_.FilePath(d)));
  EXPECT_EQ(Read(words_.BackupPath(d)).size(), 170u);
  EXPECT_EQ(reloads_.size(), 5u);
  // Removing from no file does nothing.
  EXPECT_TRUE(words_.Remove(d, "a", "A", true));
  EXPECT_EQ(reloads_.size(), 5u);
}

TEST_F(LearnedWordsTest, RecordsOfAnotherStatusAndATornTailGoAtTheNextRewrite) {
  const contract::Direction d = contract::Direction::kJapaneseToKorean;
  std::string deleted = LearnedWords::MakeRecord(d, "x", "X");
  deleted[0] = 1;
  ASSERT_TRUE(plat::WriteFileAtomic(words_.FilePath(d),
                                    deleted + LearnedWords::MakeRecord(d, "y", "Y") + "torn"));
  ASSERT_TRUE(words_.Remove(d, "none", "none", false));
  EXPECT_EQ(Read(words_.FilePath(d)), LearnedWords::MakeRecord(d, "y", "Y"));
}

TEST_F(LearnedWordsTest, AFileThatCannotBeWrittenIsReportedAndTheEngineNotReloaded) {
  const contract::Direction d = contract::Direction::kKoreanToJapanese;
  // A folder where the file should be: no write can replace it.
  fs::create_directories(words_.FilePath(d));
  EXPECT_FALSE(words_.Append(d, "b", "B"));
  EXPECT_TRUE(host_.SawBox("学習辞書を作成することができないです。"));
  EXPECT_TRUE(reloads_.empty());
  EXPECT_TRUE(fs::is_directory(words_.FilePath(d)));
}

}  // namespace
}  // namespace tav::app
