// Record edits of a dictionary in use: each one is in the file whole or not at all, whenever the
// editing process dies, and nobody holding the file meanwhile sees it change under them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engines/j2k/dict/test_support.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k::test {
namespace {

constexpr int kSlots = 8;
constexpr int kEdits = 1000;

std::vector<Entry> SlotEntries() {
  std::vector<Entry> entries;
  for (int s = 0; s < kSlots; ++s)
    entries.push_back({"w" + std::to_string(s), "k", "A100", "", "-1", "GN", ""});
  return entries;
}

// Edit i writes "e<i>" as the Korean and "<i>" as the features of record i % kSlots + 1; a
// record whose two fields disagree is torn. Answers the edit a record holds (-1 for none).
int EditIn(const CRecInfo& rec) {
  const std::string korean(rec.korean), features(rec.features);
  if (korean == "k") return -1;
  EXPECT_EQ(korean, "e" + features) << "a torn record";
  return std::atoi(features.c_str());
}

bool Edit(trie_record_jis& dic, int i) {
  const int r = i % kSlots + 1;
  auto rec = dic.GetRecInfoData(r);
  if (!rec) return false;
  std::snprintf(rec->korean, sizeof rec->korean, "e%d", i);
  std::snprintf(rec->features, sizeof rec->features, "%d", i);
  return dic.PutRecInfo(rec.get(), r) == 1;
}

// A child process edits the records and tells each edit done through a pipe; it is killed at a
// random moment, again and again. Every edit it told of is in the file, none is torn.
TEST(RecordEditTest, KilledWhileEditingLosesNoAcknowledgedEdit) {
  TempDir dir;
  WriteDictionary(dir.path(), SlotEntries());
  std::mt19937 random(20261215);
  int next = 0;
  for (int round = 0; round < 8 && next < kEdits; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      trie_record_jis dic(dir.File("JisJK.da"));
      for (int i = next; i < kEdits; ++i) {
        if (!Edit(dic, i)) ::_exit(2);
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    ::usleep(std::uniform_int_distribution<useconds_t>(1000, 40000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) > 0) << WEXITSTATUS(status);
    int acked = next - 1, i = 0;
    while (::read(fds[0], &i, sizeof i) == sizeof i) acked = i;
    ::close(fds[0]);
    trie_record_jis dic(dir.File("JisJK.da"));
    ASSERT_EQ(dic.loaded(), 1);
    int newest = -1;
    for (int s = 0; s < kSlots; ++s) {
      auto rec = dic.GetRecInfoData(s + 1);
      ASSERT_NE(rec, nullptr);
      const int held = EditIn(*rec);
      // The last edit of this record that was told of, or the one in flight after it.
      int told = acked - ((acked - s) % kSlots + kSlots) % kSlots;
      if (told < 0) told = -1;
      EXPECT_TRUE(held == told || (held == acked + 1 && held % kSlots == s))
          << "record " << s + 1 << " holds " << held << ", told " << told;
      newest = std::max(newest, held);
    }
    next = newest + 1;
  }
}

// A second name for the record file, made before an edit, keeps the file as it was: the edit
// replaces the file instead of writing into it.
TEST(RecordEditTest, HardLinkMadeBeforeAnEditKeepsTheOldFileWhole) {
  TempDir dir;
  WriteDictionary(dir.path(), SlotEntries());
  trie_record_jis dic(dir.File("JisJK.da"));
  ASSERT_EQ(dic.loaded(), 1);
  const std::string before = dir.Read("JisJK.inf");
  ASSERT_EQ(::link(dir.File("JisJK.inf").c_str(), dir.File("linked.inf").c_str()), 0);
  ASSERT_TRUE(Edit(dic, 3));
  EXPECT_EQ(dir.Read("linked.inf"), before);
  EXPECT_NE(dir.Read("JisJK.inf"), before);
  auto rec = dic.GetRecInfoData(4);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(EditIn(*rec), 3);
}

}  // namespace
}  // namespace j2k::test
