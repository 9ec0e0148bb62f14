// Tests of the user word list: edits, deletions and reloads kept on disk and in memory.
#include "engines/j2k/dict/user_word_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "engines/j2k/dict/test_support.h"

namespace j2k::test {
namespace {

class UserWordListTest : public ::testing::Test {
 protected:
  std::string UserPath() const { return dir_.File("UserDict.jk"); }
  std::string Read(const char* name) const { return dir_.Read(name); }
  TempDir dir_;
};

TEST_F(UserWordListTest, EditsBeforeAReloadKeepEveryWordOnDiskAndInMemory) {
  const CUserRecord learned = UserRecord("l1", "a"), user = UserRecord("u1", "b");
  dir_.Write("study.jk", Bytes(std::vector<CUserRecord>{learned}));
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{user}));
  CUserWordList list(UserPath());
  const CUserRecord first = UserRecord("n1", "c"), second = UserRecord("n2", "d");
  EXPECT_EQ(list.Put(&first), 1);
  EXPECT_EQ(list.Modify(&second), 1);
  EXPECT_EQ(list.size(), 4);
  EXPECT_EQ(list.GetWordDicType("l1", "a"), 2);
  EXPECT_EQ(list.GetWordDicType("n2", "d"), 1);
  CRecList hits;
  EXPECT_EQ(list.Search("n1xx", &hits), 1);
  EXPECT_EQ(Read("study.jk"), Bytes(std::vector<CUserRecord>{learned}));
  EXPECT_EQ(Read("UserDict.jk"), Bytes(std::vector<CUserRecord>{user, first, second}));
}

TEST_F(UserWordListTest, DeletionIsSavedSoAReloadDoesNotBringTheWordBack) {
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{UserRecord("u1", "b"), UserRecord("u2", "c")}));
  CUserWordList list(UserPath());
  EXPECT_EQ(list.MarkDeleted("zz"), 0);
  EXPECT_EQ(list.MarkDeleted("u1"), 1);
  list.Reload();
  EXPECT_EQ(list.size(), 1);
  CRecList hits;
  EXPECT_EQ(list.Search("u1", &hits), 0);
  EXPECT_EQ(list.Search("u2", &hits), 1);
}

// Seven semantic codes fill the attribute field; the record is sound and its word is found.
TEST_F(UserWordListTest, SevenAttributeCodesFillTheirFieldAndTheRecordStillLoads) {
  const CUserRecord full = UserRecord("u1", "b", "VFdVPtQCTQNPQHPQIDQMS");
  ASSERT_EQ(std::string(full.attributes, sizeof full.attributes), "VFdVPtQCTQNPQHPQIDQMS");
  CUserRecord overrun = UserRecord("u2", "c", "VFdVPtQCTQNPQHPQIDQMS");
  std::memcpy(overrun.features, "QAA", 3);  // the text runs on: damaged
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{full, overrun}));
  CUserWordList list(UserPath());
  EXPECT_EQ(list.size(), 1);
  CRecList hits;
  EXPECT_EQ(list.Search("u1", &hits), 1);
  EXPECT_EQ(list.Search("u2", &hits), 0);
}

// The editor reloads after every change: a deletion made through the dictionary must stay.
TEST_F(UserWordListTest, DeletionThroughTheDictionarySurvivesTheEditorsReload) {
  WriteDictionary(dir_.path(), {});
  trie_record_jis dic(dir_.File("JisJK.da"));
  const CUserRecord rec = UserRecord("ab", "k");
  ASSERT_EQ(dic.InsertUserDict(0, &rec), 1);
  ASSERT_EQ(dic.DeleteUserDict(0, "ab"), 1);
  dic.ReloadUserDict();
  CRecList out;
  EXPECT_EQ(dic.GetWordInfo("abc", &out, kFilterAll), 0);
}

// A file that cannot be replaced: the edit returns 0, says why, and memory stays as the file.
TEST_F(UserWordListTest, EditsThatCannotBeWrittenReturnZeroAndChangeNothing) {
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{UserRecord("u1", "b")}));
  CUserWordList list(UserPath());
  std::filesystem::remove(UserPath());
  std::filesystem::create_directory(UserPath());
  MessageRecorder messages;
  const CUserRecord added = UserRecord("n1", "c"), changed = UserRecord("u1", "z");
  EXPECT_EQ(list.Put(&added), 0);
  EXPECT_EQ(list.Modify(&changed), 0);
  EXPECT_EQ(list.MarkDeleted("u1"), 0);
  EXPECT_EQ(messages.texts.size(), 3u);
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(list.GetWordDicType("u1", "b"), 1);
  CRecList hits;
  EXPECT_EQ(list.Search("n1", &hits), 0);
  EXPECT_EQ(list.Search("u1", &hits), 1);
}

// Letter case is ignored for ASCII letters only: the second byte of a Shift_JIS character is
// never folded ("\x83\x41" and "\x83\x61" are different katakana).
TEST_F(UserWordListTest, FindBySourceFoldsAsciiLettersOnly) {
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{UserRecord("Word", "w"),
                                                           UserRecord("\x83\x41", "a")}));
  CUserWordList list(UserPath());
  struct Case {
    const char* text;
    const char* found;
  } cases[] = {{"WORD", "w"}, {"word", "w"}, {"\x83\x41", "a"}, {"\x83\x61", nullptr}, {"wor", nullptr}};
  for (const Case& c : cases) {
    const CUserRecord* rec = list.FindBySource(c.text);
    if (c.found == nullptr) {
      EXPECT_EQ(rec, nullptr) << c.text;
    } else {
      ASSERT_NE(rec, nullptr) << c.text;
      EXPECT_STREQ(rec->translation, c.found);
    }
  }
}

// Text fields read from a file end at their width: a record without a terminator in a field
// is refused, at load and when it is put.
TEST_F(UserWordListTest, RecordsWithAnUnterminatedFieldAreRefused) {
  CUserRecord broken = UserRecord("ab", "x");
  std::memset(broken.source, 'a', sizeof(broken.source));
  CUserRecord brokenFeatures = UserRecord("cd", "y");
  std::memset(brokenFeatures.features, 'F', sizeof(brokenFeatures.features));
  dir_.Write("UserDict.jk", Bytes(std::vector<CUserRecord>{broken, UserRecord("ok", "z"), brokenFeatures}));
  MessageRecorder messages;
  CUserWordList list(UserPath());
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(messages.texts.size(), 1u);  // the damage is shown once
  EXPECT_EQ(list.Put(&broken), 0);
  EXPECT_EQ(list.size(), 1);
}

// A file cut inside a record keeps its whole records and says that it is damaged.
TEST_F(UserWordListTest, TruncatedFileKeepsItsWholeRecords) {
  const std::string bytes = Bytes(std::vector<CUserRecord>{UserRecord("a1", "x"), UserRecord("a2", "y")});
  dir_.Write("study.jk", bytes.substr(0, bytes.size() - 5));
  MessageRecorder messages;
  CUserWordList list(UserPath());
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(list.learned_count(), 1);
  EXPECT_EQ(messages.texts.size(), 1u);
  CUserWordList2 second(dir_.File("EJKUserDict.jk"));
  EXPECT_EQ(messages.texts.size(), 1u);  // a sound (empty) file says nothing
}

// The second user dictionary is kept by its second key.
TEST_F(UserWordListTest, SecondUserDictionaryByItsSecondKey) {
  CUserWordList2 list(dir_.File("EJKUserDict.jk"));
  CUserRecord2 rec;
  std::memset(&rec, 0, sizeof(rec));
  std::strcpy(rec.source, "ab");
  std::strcpy(rec.translation, "k");
  std::strcpy(rec.key2, "Key");
  EXPECT_EQ(list.Put(&rec), 1);
  std::strcpy(rec.translation, "k2");
  EXPECT_EQ(list.Modify(&rec), 1);
  CUserWordList2 again(dir_.File("EJKUserDict.jk"));
  ASSERT_EQ(again.size(), 1);
  ASSERT_NE(again.FindBySource("KEY"), nullptr);
  EXPECT_STREQ(again.FindBySource("KEY")->translation, "k2");
  CRecList hits;
  EXPECT_EQ(again.Search("abc", &hits), 1);
  EXPECT_EQ(hits->class_code, "A9D0");
  EXPECT_EQ(again.Remove("Key"), 1);
  EXPECT_EQ(CUserWordList2(dir_.File("EJKUserDict.jk")).size(), 0);
}

}  // namespace
}  // namespace j2k::test
