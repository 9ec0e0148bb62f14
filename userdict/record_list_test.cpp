// Reading and writing the user dictionaries in the engines' record layout, the backup, damaged
// files and failed writes.
#include "userdict/record_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage.h"
#include "userdict/soraby_test_support.h"

namespace soraby {
namespace {

using testing::TestFolder;
using testing::JKRecord;
using testing::KJRecord;

class RecordListTest : public ::testing::Test {
 protected:
  TestFolder folder_;
  const std::string sagwa_ = plat::Utf8ToKs("사과");
  const std::string ringo_ = plat::Utf8ToSjis("りんご");
};

TEST_F(RecordListTest, LoadedRowsAreWrittenBackByteForByte) {
  const std::string original = KJRecord(sagwa_, ringo_, "KA10", "VFdVPt") +
                               KJRecord(plat::Utf8ToKs("안녕하세요"), plat::Utf8ToSjis("こんにちは"), "KP10");
  TestFolder::Write(folder_.KJ(), original);
  CUserRecordList list(kTabKJ);
  const LoadReport report = list.LoadRecords(folder_.KJ());
  EXPECT_EQ(report.status, LoadStatus::kLoaded);
  EXPECT_FALSE(report.Damaged());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Row(0).strWord, sagwa_);
  EXPECT_EQ(list.Row(0).strTranslation, ringo_);
  EXPECT_EQ(list.Row(0).strPartOfSpeech, LoadString(kStrNoun));
  EXPECT_EQ(list.Row(0).strAttributes, "VFdVPt");
  EXPECT_EQ(list.Row(1).strPartOfSpeech, LoadString(kStrIdiom));
  EXPECT_FALSE(list.Row(0).bChecked);
  EXPECT_TRUE(list.Row(0).bSaved);
  // Not modified: nothing written, no backup made.
  EXPECT_EQ(list.SaveRecords(false), SaveStatus::kNothingToSave);
  EXPECT_FALSE(plat::FileExists(BackupName(folder_.KJ())));
  // A change, undone by a second change, still writes the same bytes.
  ASSERT_TRUE(list.SetPartOfSpeech(0, true));
  ASSERT_TRUE(list.SetPartOfSpeech(0, false));
  EXPECT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), original);
}

// An entry the user did not touch goes back to the file as it came: a word that ends in a lone
// lead byte, a part-of-speech code the program does not know, bytes in the reserved tail.
// Only the entries changed are written from their texts.
TEST_F(RecordListTest, EntriesNotChangedAreWrittenBackByteForByte) {
  std::string loneLead = KJRecord(sagwa_ + "\xB0", ringo_);
  std::string unknownCode = KJRecord(plat::Utf8ToKs("배"), plat::Utf8ToSjis("なし"), "KA11", "VFd");
  unknownCode[160] = 'x';  // reserved, past the terminator of the attributes
  const std::string changed = KJRecord(plat::Utf8ToKs("감"), plat::Utf8ToSjis("かき"));
  TestFolder::Write(folder_.KJ(), loneLead + unknownCode + changed);
  CUserRecordList list(kTabKJ);
  ASSERT_FALSE(list.LoadRecords(folder_.KJ()).Damaged());
  ASSERT_EQ(list.Count(), 3);
  ASSERT_TRUE(list.SetTranslation(2, plat::Utf8ToSjis("柿")));
  const int added = list.InsertNewRecord(plat::Utf8ToKs("밤"));
  list.SetTranslation(added, plat::Utf8ToSjis("くり"));
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()),
            loneLead + unknownCode + KJRecord(plat::Utf8ToKs("감"), plat::Utf8ToSjis("柿")) +
                KJRecord(plat::Utf8ToKs("밤"), plat::Utf8ToSjis("くり")));
  // The same holds for the next save, of rows the last one wrote.
  list.SetTranslation(list.InsertNewRecord(plat::Utf8ToKs("귤")), plat::Utf8ToSjis("みかん"));
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()).substr(0, 2 * 170), loneLead + unknownCode);
}

// Another program (an engine adding a word for the editor) wrote the file after this list read
// it: the save keeps what that program wrote and makes this list's changes on it; the rows are
// then the file's, and the caller is told.
TEST_F(RecordListTest, ASaveOverAnotherProgramsChangesKeepsThemAndMakesItsOwn) {
  const std::string apple = KJRecord(sagwa_, ringo_);
  const std::string pear = KJRecord(plat::Utf8ToKs("배"), plat::Utf8ToSjis("なし"));
  const std::string persimmon = KJRecord(plat::Utf8ToKs("감"), plat::Utf8ToSjis("かき"));
  const std::string quince = KJRecord(plat::Utf8ToKs("모과"), plat::Utf8ToSjis("かりん"));
  TestFolder::Write(folder_.KJ(), apple + pear + persimmon + quince);
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  // The other program deletes the pear, changes the persimmon and adds a tangerine.
  const std::string persimmon2 = KJRecord(plat::Utf8ToKs("감"), plat::Utf8ToSjis("柿"));
  const std::string tangerine = KJRecord(plat::Utf8ToKs("귤"), plat::Utf8ToSjis("みかん"));
  TestFolder::Write(folder_.KJ(), apple + persimmon2 + quince + tangerine);
  // Here the apple is changed, the quince and the persimmon (as read) deleted, a chestnut added.
  ASSERT_TRUE(list.SetTranslation(0, plat::Utf8ToSjis("林檎")));
  list.ToggleCheck(2);
  list.ToggleCheck(3);
  ASSERT_EQ(list.DeleteRows(list.RowsToDelete(-1)), 2);
  const int added = list.InsertNewRecord(plat::Utf8ToKs("밤"));
  list.SetTranslation(added, plat::Utf8ToSjis("くり"));
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSavedOverOthersChanges);
  const std::string file = KJRecord(sagwa_, plat::Utf8ToSjis("林檎")) + persimmon2 + tangerine +
                           KJRecord(plat::Utf8ToKs("밤"), plat::Utf8ToSjis("くり"));
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), file);
  EXPECT_EQ(TestFolder::Read(BackupName(folder_.KJ())), apple + persimmon2 + quince + tangerine);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Row(2).strWord, plat::Utf8ToKs("귤"));
  EXPECT_FALSE(list.IsModified());
  for (const UserRecordRow& r : list.Rows()) EXPECT_TRUE(r.bSaved && !r.bChecked);
  // Nobody else wrote since: the next save is a plain one.
  list.SetPartOfSpeech(1, true);
  EXPECT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
}

// A file that went away while the list was open is made again from every row.
TEST_F(RecordListTest, AFileThatWentAwayIsWrittenAnewFromTheRows) {
  TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_));
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  ASSERT_TRUE(plat::RemoveFile(folder_.KJ()));
  list.SetTranslation(list.InsertNewRecord(plat::Utf8ToKs("배")), plat::Utf8ToSjis("なし"));
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()),
            KJRecord(sagwa_, ringo_) + KJRecord(plat::Utf8ToKs("배"), plat::Utf8ToSjis("なし")));
}

TEST_F(RecordListTest, SavingKeepsThePreviousFileAsTheBackupAndMarksTheRowsSaved) {
  TestFolder::Write(folder_.JK(), JKRecord(ringo_, sagwa_));
  CUserRecordList list(kTabJK);
  list.LoadRecords(folder_.JK());
  const int row = list.InsertNewRecord(plat::Utf8ToSjis("みかん"));
  EXPECT_FALSE(list.Row(row).bChecked);  // the check mark is the user's alone
  EXPECT_FALSE(list.Row(row).bSaved);
  list.SetTranslation(row, plat::Utf8ToKs("귤"));
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(BackupName(folder_.JK()), folder_.Root() + "dat/userdict_bak.jk");
  EXPECT_EQ(TestFolder::Read(folder_.Root() + "dat/userdict_bak.jk"), JKRecord(ringo_, sagwa_));
  EXPECT_EQ(TestFolder::Read(folder_.JK()),
            JKRecord(ringo_, sagwa_) + JKRecord(plat::Utf8ToSjis("みかん"), plat::Utf8ToKs("귤")));
  EXPECT_FALSE(list.IsModified());
  for (const UserRecordRow& r : list.Rows()) {
    EXPECT_FALSE(r.bChecked);
    EXPECT_TRUE(r.bSaved);
  }
}

TEST_F(RecordListTest, DeletedRecordsAreNotShownAndUnknownCodesBecomeTheIdiom) {
  TestFolder::Write(folder_.KJ(), KJRecord("gone", "x", "KA10", "", 1) +
                                           KJRecord(sagwa_, ringo_, "KA11"));
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Row(0).strPartOfSpeech, LoadString(kStrIdiom));
  list.SetAttributes(0, "");
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, ringo_, "KP10"));
}

TEST_F(RecordListTest, TextsAreCutToTheirFieldOnACharacterBoundary) {
  CUserRecordList kj(kTabKJ);
  kj.LoadRecords(folder_.KJ());
  // 25 syllables are 50 bytes; one more syllable does not fit beside the terminator.
  std::string word;
  for (int i = 0; i < 26; ++i) word += plat::Utf8ToKs("가");
  const int row = kj.InsertNewRecord(word);
  EXPECT_EQ(kj.Row(row).strWord.size(), 50u);
  // An odd start makes the field's last byte fall inside a character: it is left out whole.
  std::string translation = "a";
  for (int i = 0; i < 26; ++i) translation += plat::Utf8ToSjis("あ");
  kj.SetTranslation(row, translation);
  EXPECT_EQ(kj.Row(row).strTranslation.size(), 49u);
  const std::string rec = kj.EncodeRecord(kj.Row(row));
  ASSERT_EQ(rec.size(), 170u);
  EXPECT_EQ(rec.substr(1, 50), word.substr(0, 50));
  EXPECT_EQ(rec[51], '\0');
  EXPECT_EQ(rec.substr(52, 49), translation.substr(0, 49));
  EXPECT_EQ(rec.substr(101, 2), std::string(2, '\0'));
  EXPECT_EQ(rec.substr(103, 5), std::string("KA10\0", 5));
}

TEST_F(RecordListTest, SevenCodesFillTheJapaneseToKoreanAttributeFieldAndReadBack) {
  CUserRecordList jk(kTabJK);
  jk.LoadRecords(folder_.JK());
  const int row = jk.InsertNewRecord(ringo_);
  jk.SetTranslation(row, sagwa_);
  jk.SetAttributes(row, "VFdVPtQCTQNPQHPQIDQMS");
  const std::string rec = jk.EncodeRecord(jk.Row(row));
  ASSERT_EQ(rec.size(), 110u);
  EXPECT_EQ(rec.substr(63, 5), std::string("I110\0", 5));
  EXPECT_EQ(rec.substr(68, 21), "VFdVPtQCTQNPQHPQIDQMS");
  EXPECT_EQ(rec.substr(89), std::string(21, '\0'));
  ASSERT_EQ(jk.SaveRecords(false), SaveStatus::kSaved);
  CUserRecordList again(kTabJK);
  EXPECT_FALSE(again.LoadRecords(folder_.JK()).Damaged());
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.Row(0).strAttributes, "VFdVPtQCTQNPQHPQIDQMS");
}

TEST_F(RecordListTest, ADamagedFileOpensWithItsSoundRecordsAndSavingKeepsThemAll) {
  std::string unterminated = KJRecord(std::string(51, 'x'), ringo_);  // the word fills its field
  const std::string sound1 = KJRecord(sagwa_, ringo_);
  const std::string sound2 = KJRecord(plat::Utf8ToKs("배"), plat::Utf8ToSjis("なし"), "KP10", "VPt");
  const std::string damaged = sound1 + unterminated + sound2 + std::string(100, '\x7f');
  TestFolder::Write(folder_.KJ(), damaged);
  CUserRecordList list(kTabKJ);
  const LoadReport report = list.LoadRecords(folder_.KJ());
  EXPECT_EQ(report.status, LoadStatus::kLoaded);
  EXPECT_EQ(report.damagedRecords, 1);
  EXPECT_TRUE(report.partialTail);
  ASSERT_EQ(list.Count(), 2);
  const int row = list.InsertNewRecord(plat::Utf8ToKs("감"));
  list.SetTranslation(row, plat::Utf8ToSjis("かき"));
  ASSERT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()),
            sound1 + sound2 + KJRecord(plat::Utf8ToKs("감"), plat::Utf8ToSjis("かき")));
  // The damaged original stays as the backup.
  EXPECT_EQ(TestFolder::Read(BackupName(folder_.KJ())), damaged);
}

// A file of other bytes is no dictionary: its records, whatever their first byte, are told as
// damaged rather than passed over as deleted ones.
TEST_F(RecordListTest, AFileOfOtherBytesIsDamagedNotEmpty) {
  std::string noise;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 170 * 20; ++i) {
    seed = seed * 1103515245 + 12345;
    noise.push_back(static_cast<char>((seed >> 16) | 1));  // no record is marked valid
  }
  TestFolder::Write(folder_.KJ(), noise);
  CUserRecordList list(kTabKJ);
  const LoadReport report = list.LoadRecords(folder_.KJ());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(report.Damaged());
  EXPECT_EQ(report.damagedRecords, 20);
}

TEST_F(RecordListTest, AMissingFileIsMadeEmptyAndCanBeSaved) {
  CUserRecordList list(kTabJK);
  EXPECT_EQ(list.LoadRecords(folder_.JK()).status, LoadStatus::kCreated);
  EXPECT_TRUE(plat::FileExists(folder_.JK()));
  list.InsertNewRecord(ringo_);
  list.SetTranslation(0, sagwa_);
  EXPECT_EQ(list.SaveRecords(false), SaveStatus::kSaved);
  EXPECT_EQ(TestFolder::Read(folder_.JK()), JKRecord(ringo_, sagwa_));
}

TEST_F(RecordListTest, AFailedWriteLeavesTheFileTheRowsAndTheModifiedFlagAsTheyWere) {
  TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_));
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  list.InsertNewRecord(plat::Utf8ToKs("배"));
  list.SetTranslation(1, plat::Utf8ToSjis("なし"));
  // The folder goes away and a plain file takes its name: nothing can be written there.
  const std::string dat = folder_.Root() + "dat";
  std::filesystem::rename(dat, folder_.Root() + "moved");
  TestFolder::Write(dat, "not a folder");
  EXPECT_EQ(list.SaveRecords(false), SaveStatus::kFailed);
  EXPECT_TRUE(list.IsModified());
  EXPECT_FALSE(list.Row(1).bSaved);
  EXPECT_EQ(TestFolder::Read(folder_.Root() + "moved/userdict.kj"), KJRecord(sagwa_, ringo_));
}

TEST_F(RecordListTest, AReadOnlyRunAndAnUnreadFileWriteNothing) {
  TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_));
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  list.InsertNewRecord(plat::Utf8ToKs("배"));
  EXPECT_EQ(list.SaveRecords(true), SaveStatus::kReadOnly);
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, ringo_));

  // A list whose file could not be read never overwrites it.
  CUserRecordList unread(kTabKJ);
  std::filesystem::create_directories(folder_.Root() + "dat/folder.kj");
  EXPECT_EQ(unread.LoadRecords(folder_.Root() + "dat/folder.kj").status, LoadStatus::kUnreadable);
  unread.InsertNewRecord(plat::Utf8ToKs("배"));
  EXPECT_EQ(unread.SaveRecords(false), SaveStatus::kNotLoaded);
}

TEST_F(RecordListTest, RowOperations) {
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  for (const char* w : {"가", "나", "다"}) list.InsertNewRecord(plat::Utf8ToKs(w));
  EXPECT_EQ(list.FindWord(plat::Utf8ToKs("나")), 1);
  EXPECT_EQ(list.FindWord(plat::Utf8ToKs("라")), -1);
  EXPECT_EQ(list.FindEmptyTranslation(), 0);
  list.SetTranslation(0, "A");
  EXPECT_EQ(list.FindEmptyTranslation(), 1);
  EXPECT_FALSE(list.SetTranslation(0, "A"));
  EXPECT_FALSE(list.SetPartOfSpeech(0, false));  // the same part of speech changes nothing

  EXPECT_FALSE(list.SetDirection(2));
}

// "削除" acts on what the user sees chosen: the rows they checked, else the selected row. New
// and changed rows are not checked behind their back (they show a red glyph until saved).
TEST_F(RecordListTest, DeletingTakesTheCheckedRowsElseTheSelectedOne) {
  CUserRecordList list(kTabKJ);
  list.LoadRecords(folder_.KJ());
  for (const char* w : {"가", "나", "다", "라"}) list.InsertNewRecord(plat::Utf8ToKs(w));
  list.SetTranslation(0, "A");
  list.SetPartOfSpeech(1, true);
  list.SetAttributes(2, "VFd");
  for (const UserRecordRow& r : list.Rows()) {
    EXPECT_FALSE(r.bChecked);
    EXPECT_FALSE(r.bSaved);
  }
  EXPECT_EQ(list.RowsToDelete(-1), std::vector<int>{});
  EXPECT_EQ(list.RowsToDelete(3), std::vector<int>{3});
  list.ToggleCheck(1);
  list.ToggleCheck(2);
  EXPECT_EQ(list.RowsToDelete(3), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.DeleteRows({2, 1, 2}), 2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Row(0).strWord, plat::Utf8ToKs("가"));
  EXPECT_EQ(list.Row(1).strWord, plat::Utf8ToKs("라"));
  EXPECT_EQ(list.DeleteRows({5}), 0);
}

}  // namespace
}  // namespace soraby
