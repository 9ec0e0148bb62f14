// Checks of the user-dictionary files that both engines share, run through an engine's exported
// entries: a file that cannot be read, a change that spans both files and fails half-way, a
// word stored twice. Each engine's host test calls them with its fixture and a `Words` type:
//
//   using Record = ...;                         the engine's user record
//   static constexpr const char* kUserFile, *kStudyFile;
//   static Record Make(const char* source, const char* translation);   UTF-8 texts
//   static std::string Source(const char*), Target(const char*);       to the code pages
//   static constexpr const char* kWord0;        a word of the fixture dictionary (UTF-8)
//   static constexpr const char* kDictionary;   its translation without user words
//   static constexpr const char* kTranslation0, *kTranslation1;   two others for user words
//   static constexpr const char* kOthers[3][2]; other words and translations
//
// `t` is the fixture's HostCalls.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/dict_test_support.h"
#include "platform/files.h"
#include "platform/process_launch.h"

namespace tav::test {

template <class Words>
std::string RecordBytes(const std::vector<typename Words::Record>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()),
                     records.size() * sizeof(typename Words::Record));
}

template <class Words>
void WriteUserFile(const std::filesystem::path& file,
                   const std::vector<typename Words::Record>& records) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << RecordBytes<Words>(records);
}

inline std::string FileBytes(const std::filesystem::path& file) {
  std::string bytes;
  plat::ReadWholeFile(file.string(), &bytes);
  return bytes;
}

inline int CountContaining(const std::vector<std::string>& texts, const char* part) {
  int n = 0;
  for (const std::string& t : texts) n += t.find(part) != std::string::npos;
  return n;
}

// A file of the pair that exists but cannot be read (a folder of that name) is reported, the
// other file loads on its own, and the unreadable one is never written over: an insert still
// reaches the readable user dictionary, and is refused when the user dictionary is the
// unreadable one.
template <class Words, class Calls>
void UnreadableFileIsReportedAndTheOtherLoads(const Calls& t) {
  namespace fs = std::filesystem;
  using Record = typename Words::Record;
  const std::vector<Record> userWords = {Words::Make(Words::kWord0, Words::kTranslation0),
                                         Words::Make(Words::kOthers[0][0], Words::kOthers[0][1]),
                                         Words::Make(Words::kOthers[1][0], Words::kOthers[1][1])};
  struct Case {
    const char* unreadable;
    bool insertLands;
  };
  const Case cases[] = {{Words::kStudyFile, true}, {Words::kUserFile, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unreadable);
    t.api->Terminate();
    std::error_code ec;
    fs::remove_all(t.dataDir / Words::kUserFile, ec);
    fs::remove_all(t.dataDir / Words::kStudyFile, ec);
    const bool userReadable = std::string(c.unreadable) != Words::kUserFile;
    if (userReadable) WriteUserFile<Words>(t.dataDir / Words::kUserFile, userWords);
    fs::create_directory(t.dataDir / c.unreadable);
    MessageRecorder messages;
    ASSERT_TRUE(t.Init());
    EXPECT_EQ(CountContaining(messages.texts, "읽을 수 없습니다"), 1);
    if (userReadable) {
      EXPECT_EQ(t.Translate(Words::Source(Words::kWord0)), Words::Target(Words::kTranslation0));
      EXPECT_EQ(t.api->GetUsrDictList()->count, 3);
    }
    const Record added = Words::Make(Words::kOthers[2][0], Words::kOthers[2][1]);
    EXPECT_EQ(t.api->InsertUserRecord(&added), c.insertLands ? 1 : 0);
    EXPECT_TRUE(fs::is_directory(t.dataDir / c.unreadable));
    if (userReadable) {
      std::vector<Record> all = userWords;
      all.push_back(added);
      EXPECT_EQ(FileBytes(t.dataDir / Words::kUserFile), RecordBytes<Words>(all));
    }
  }
}

// Files larger than the limit cannot be written while it is set (a full disk, a quota).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

// Changing a learned word rewrites both files; when the user dictionary cannot be written the
// change returns 0 and neither file changes, so it is not in effect after a restart either.
template <class Words, class Calls>
void ChangeSpanningBothFilesLandsWholeOrNotAtAll(const Calls& t) {
  using Record = typename Words::Record;
  t.api->Terminate();
  const std::vector<Record> learned = {Words::Make(Words::kWord0, Words::kTranslation0)};
  std::vector<Record> many;
  for (int i = 0; i < 200; ++i) many.push_back(Words::Make(Words::kOthers[i % 3][0], Words::kOthers[i % 3][1]));
  WriteUserFile<Words>(t.dataDir / Words::kStudyFile, learned);
  WriteUserFile<Words>(t.dataDir / Words::kUserFile, many);
  const std::string studyBefore = FileBytes(t.dataDir / Words::kStudyFile);
  const std::string userBefore = FileBytes(t.dataDir / Words::kUserFile);
  ASSERT_TRUE(t.Init());
  const Record changed = Words::Make(Words::kWord0, Words::kTranslation1);
  {
    MessageRecorder messages;
    FileSizeLimit limit(userBefore.size() / 2);
    EXPECT_EQ(t.api->ModifyUserRecord(&changed), 0);
  }
  EXPECT_EQ(FileBytes(t.dataDir / Words::kStudyFile), studyBefore);
  EXPECT_EQ(FileBytes(t.dataDir / Words::kUserFile), userBefore);
  EXPECT_EQ(t.Translate(Words::Source(Words::kWord0)), Words::Target(Words::kTranslation0));
  t.api->Terminate();
  ASSERT_TRUE(t.Init());
  EXPECT_EQ(t.Translate(Words::Source(Words::kWord0)), Words::Target(Words::kTranslation0));
  // Without the limit the change lands in both files.
  EXPECT_EQ(t.api->ModifyUserRecord(&changed), 1);
  EXPECT_EQ(t.Translate(Words::Source(Words::kWord0)), Words::Target(Words::kTranslation1));
  t.api->Terminate();
  ASSERT_TRUE(t.Init());
  EXPECT_EQ(t.Translate(Words::Source(Words::kWord0)), Words::Target(Words::kTranslation1));
}

// A word stored twice (learned and in the user dictionary, or twice in one file) takes one
// delete per record: each delete removes the record the translation uses, then the word is
// the dictionary's again and a further delete finds nothing. Deletes survive a restart.
template <class Words, class Calls>
void WordStoredTwiceTakesADeletePerRecord(const Calls& t) {
  using Record = typename Words::Record;
  const Record first = Words::Make(Words::kWord0, Words::kTranslation0);
  const Record second = Words::Make(Words::kWord0, Words::kTranslation1);
  struct Case {
    const char* name;
    std::vector<Record> study, user;
  };
  const Case cases[] = {
      {"learned and user", {first}, {second}},
      {"twice in the user dictionary", {}, {first, second}},
      {"twice among the learned words", {first, second}, {}},
  };
  const std::string word = Words::Source(Words::kWord0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.api->Terminate();
    WriteUserFile<Words>(t.dataDir / Words::kStudyFile, c.study);
    WriteUserFile<Words>(t.dataDir / Words::kUserFile, c.user);
    ASSERT_TRUE(t.Init());
    EXPECT_EQ(t.Translate(word), Words::Target(Words::kTranslation0));
    EXPECT_EQ(t.api->DeleteUserRecord(word.c_str()), 1);
    EXPECT_EQ(t.Translate(word), Words::Target(Words::kTranslation1));
    t.api->Terminate();
    ASSERT_TRUE(t.Init());
    EXPECT_EQ(t.Translate(word), Words::Target(Words::kTranslation1));
    EXPECT_EQ(t.api->DeleteUserRecord(word.c_str()), 1);
    EXPECT_EQ(t.Translate(word), Words::Target(Words::kDictionary));
    EXPECT_EQ(t.api->DeleteUserRecord(word.c_str()), 0);
    t.api->Terminate();
    ASSERT_TRUE(t.Init());
    EXPECT_EQ(t.Translate(word), Words::Target(Words::kDictionary));
  }
}

// Two processes insert a thousand words each into one user dictionary at the same time, as
// two hosts of the engine (or the user-dictionary program beside a host) do: every insert
// answers 1 and all two thousand words are in the file afterwards, none lost to the other
// process's save. `library` names the engine's file, `prefix` its entries ("K2J", "J2K").
template <class Words, class Calls>
void TwoProcessesInsertingKeepEveryWord(const Calls& t, const char* library, const char* prefix) {
  namespace fs = std::filesystem;
  using Record = typename Words::Record;
  constexpr int kEach = 1000;
  t.api->Terminate();
  std::vector<std::string> sources;
  std::vector<fs::path> lists;
  for (int process = 0; process < 2; ++process) {
    std::vector<Record> records;
    for (int i = 0; i < kEach; ++i) {
      const std::string word = std::string(Words::kOthers[process][0]) + std::to_string(i);
      records.push_back(Words::Make(word.c_str(), Words::kOthers[process][1]));
      sources.push_back(Words::Source(word.c_str()));
    }
    lists.push_back(t.dataDir / ("inserts" + std::to_string(process)));
    WriteUserFile<Words>(lists.back(), records);
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<plat::ChildProcess>> children;
  for (const fs::path& list : lists) {
    std::string error;
    children.push_back(plat::LaunchProcess({TAV_USER_RECORD_INSERTER, TAV_BIN_DIR, library, prefix,
                                            t.dataDir.string(), list.string(),
                                            std::to_string(sizeof(Record))},
                                           {}, &error));
    ASSERT_NE(children.back(), nullptr) << error;
  }
  for (auto& child : children) {
    ASSERT_TRUE(child->Wait(300000));
    EXPECT_EQ(child->ExitCode(), 0) << "a process was refused an insert, or could not start";
  }
  std::printf("two processes inserted %d words each in %.1f s\n", kEach,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  const std::string bytes = FileBytes(t.dataDir / Words::kUserFile);
  ASSERT_EQ(bytes.size() % sizeof(Record), 0u);
  std::vector<std::string> stored;
  for (std::size_t at = 0; at < bytes.size(); at += sizeof(Record)) {
    Record rec;
    std::memcpy(&rec, bytes.data() + at, sizeof rec);
    if (rec.status == 0) stored.push_back(std::string(rec.source, strnlen(rec.source, sizeof rec.source)));
  }
  std::sort(stored.begin(), stored.end());
  std::sort(sources.begin(), sources.end());
  std::vector<std::string> lost;
  std::set_difference(sources.begin(), sources.end(), stored.begin(), stored.end(),
                      std::back_inserter(lost));
  EXPECT_EQ(lost.size(), 0u) << "of " << sources.size() << " words inserted";
  EXPECT_EQ(stored.size(), sources.size());
  ASSERT_TRUE(t.Init());
  EXPECT_EQ(t.api->GetUsrDictList()->count, 2 * kEach);
}

}  // namespace tav::test
