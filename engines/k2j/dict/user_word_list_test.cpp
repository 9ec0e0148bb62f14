// Tests of the user and learned word lists: order, creation, insertion, deletion, finding.
#include "engines/k2j/dict/user_word_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engines/k2j/dict/test_support.h"

namespace k2j::test {
namespace {

// Zeroing first supplies the terminators and padding, so records can be compared byte for byte
// with file contents. The texts are copied unchecked: source and translation may have at most 50
// bytes, and pos needs at least 4.
CUserRecord Rec(const std::string& source, const std::string& translation, std::uint8_t status = 0,
                const char* pos = "KA10") {
  CUserRecord r;
  std::memset(&r, 0, sizeof(r));
  r.status = status;
  std::memcpy(r.source, source.data(), source.size());
  std::memcpy(r.translation, translation.data(), translation.size());
  std::memcpy(r.pos, pos, 4);
  return r;
}

// The file image of the records: they are stored back to back, with no header.
std::string Bytes(std::initializer_list<CUserRecord> recs) {
  std::string out;
  for (const CUserRecord& r : recs) out.append(reinterpret_cast<const char*>(&r), sizeof(r));
  return out;
}

class UserWordListTest : public ::testing::Test {
 protected:
  std::string UserPath() const { return dir_.File("userdict.kj"); }
  TempDir dir_;
};

// Five of the six whole records load: "gone" has status 1, and the five bytes of "short" are less
// than a record. The count of 3 shows that a skipped record does not move the border between
// learned and user words.
TEST_F(UserWordListTest, LearnedWordsComeFirstAndDeletedOnesAreSkipped) {
  dir_.Write("study.kj", Bytes({Rec("l1", "a"), Rec("l2", "b"), Rec("gone", "x", 1), Rec("l3", "c")}));
  dir_.Write("userdict.kj", Bytes({Rec("u1", "d"), Rec("u2", "e")}) + "short");
  CUserWordList list(UserPath());
  EXPECT_EQ(list.size(), 5);
  EXPECT_EQ(list.learned_count(), 3);
  EXPECT_EQ(list.GetWordDicType("l1", "a"), 2);
  EXPECT_EQ(list.GetWordDicType("l3", "c"), 2);
  EXPECT_EQ(list.GetWordDicType("u2", "e"), 1);
  EXPECT_EQ(list.GetWordDicType("u2", "x"), -1);
  EXPECT_EQ(list.GetWordDicType("gone", "x"), -1);
  // A reload starts from an empty list, otherwise the size would be 10.
  list.Reload();
  EXPECT_EQ(list.size(), 5);
  EXPECT_EQ(list.learned_count(), 3);
}

TEST_F(UserWordListTest, MissingFilesAreCreatedEmpty) {
  CUserWordList list(UserPath());
  EXPECT_EQ(list.size(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("study.kj")));
  EXPECT_TRUE(std::filesystem::exists(UserPath()));
}

// Both new words go behind the border, so "l1" keeps type 2 and only the user file grows.
TEST_F(UserWordListTest, SecondInsertBeforeReloadKeepsEveryWord) {
  dir_.Write("study.kj", Bytes({Rec("l1", "a")}));
  dir_.Write("userdict.kj", Bytes({Rec("u1", "b")}));
  CUserWordList list(UserPath());
  const CUserRecord first = Rec("n1", "c"), second = Rec("n2", "d");
  EXPECT_EQ(list.Put(&first), 1);
  EXPECT_EQ(list.Put(&second), 1);
  // In memory: nothing lost, the learned word still learned.
  EXPECT_EQ(list.size(), 4);
  EXPECT_EQ(list.GetWordDicType("l1", "a"), 2);
  EXPECT_EQ(list.GetWordDicType("n1", "c"), 1);
  CUserRecord found;
  EXPECT_EQ(list.Find("n2", &found, false), 1);
  // On disk: the same words.
  EXPECT_EQ(dir_.Read("study.kj"), Bytes({Rec("l1", "a")}));
  // The order on disk is the order in memory: the loaded word, then the insertions.
  EXPECT_EQ(dir_.Read("userdict.kj"), Bytes({Rec("u1", "b"), first, second}));
  // Replacing keeps the place.
  const CUserRecord changed = Rec("l1", "z");
  // Same source, new translation: the record at index 0 is overwritten, stays on the learned side
  // and the size stays 4.
  list.Put(&changed);
  EXPECT_EQ(list.GetWordDicType("l1", "z"), 2);
  EXPECT_EQ(list.size(), 4);
}

// Deletion only sets the status, in memory and on disk; the record leaves the list at the next
// load.
TEST_F(UserWordListTest, DeletionIsSavedAndSurvivesAReload) {
  dir_.Write("userdict.kj", Bytes({Rec("u1", "b"), Rec("u2", "c")}));
  CUserWordList list(UserPath());
  EXPECT_EQ(list.MarkDeleted("zz"), 0);
  EXPECT_EQ(list.MarkDeleted("u1"), 1);
  CUserRecord found;
  EXPECT_EQ(list.Find("u1", &found, false), 0);
  // The record stays in the file with status 1.
  const std::string bytes = dir_.Read("userdict.kj");
  ASSERT_EQ(bytes.size(), 2 * sizeof(CUserRecord));
  // Status is the record's first byte, so byte 0 of the file belongs to "u1".
  EXPECT_EQ(bytes[0], 1);
  list.Reload();
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(list.Find("u1", &found, false), 0);
}

TEST_F(UserWordListTest, ExactAndPrefixFind) {
  dir_.Write("study.kj", Bytes({Rec("ab", "learned")}));
  dir_.Write("userdict.kj", Bytes({Rec("a", "short"), Rec("ab", "user")}));
  CUserWordList list(UserPath());
  CUserRecord found;
  // All three records are prefixes of "abc"; the learned "ab" stands first in the list.
  ASSERT_EQ(list.Find("abc", &found, true), 1);
  EXPECT_STREQ(found.translation, "learned");  // learned records first
  EXPECT_EQ(list.Find("abc", &found, false), 0);
  // An exact search passes over the learned "ab" and reaches "a" in the user part.
  ASSERT_EQ(list.Find("a", &found, false), 1);
  EXPECT_STREQ(found.translation, "short");
}

}  // namespace
}  // namespace k2j::test
