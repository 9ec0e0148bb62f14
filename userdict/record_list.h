// One user dictionary in memory: the rows of the record list, read from and written back to
// the dictionary file of the engines' user-record layout (170-byte Korean-to-Japanese records,
// 110-byte Japanese-to-Korean ones), with a backup copy before every save.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace soraby {

// What a direction's records hold. Texts are bytes of the code page of their language.
struct DirectionTraits {
  std::size_t recordSize;
  std::size_t wordBytes;         // the most a word may have: its field less the terminator
  std::size_t translationBytes;  // likewise for the translation
  std::size_t attributeBytes;    // three letters a code
  const char* nounCode;
  const char* idiomCode;
  unsigned wordCodePage;
  unsigned translationCodePage;
};
const DirectionTraits& Traits(int direction);

// One entry of the list, in list order.
struct UserRecordRow {
  bool bChecked = false;        // the user's check mark; chooses the rows that "削除" removes
  bool bSaved = true;           // the row's present contents are in the file
  std::string strWord;
  std::string strTranslation;
  std::string strPartOfSpeech;  // string 110 (noun) or 111 (idiom), UTF-8
  std::string strAttributes;    // three-letter codes run together
  // The record as the file held it when it was read or last saved; empty for a new row. Until
  // the row is changed it is written back as these bytes, whatever its texts would make.
  std::string strFileRecord;
  bool bChanged = false;        // changed since it was read or last saved

  bool IsIdiom() const;
};

enum class LoadStatus {
  kLoaded,      // the file was read (perhaps with damaged records left out)
  kCreated,     // there was no file; an empty one was made
  kUnreadable,  // the file exists but cannot be read, or could not be made
};

struct LoadReport {
  LoadStatus status = LoadStatus::kUnreadable;
  int damagedRecords = 0;    // valid-marked records with a field that lacks its terminator
  bool partialTail = false;  // the file ends inside a record
  bool Damaged() const { return damagedRecords > 0 || partialTail; }
};

enum class SaveStatus {
  kNothingToSave,  // no file name yet, or nothing changed
  kReadOnly,       // the run is read-only
  kNotLoaded,      // the file could not be read: writing would lose what it holds
  kFailed,         // the file could not be written (or read again); it is as it was
  kSaved,
  // Saved, but another program had changed the file since it was read: its words were kept,
  // this list's changes made on them, and the rows are now the file's.
  kSavedOverOthersChanges,
};

class CUserRecordList {
 public:
  explicit CUserRecordList(int direction = 0) : direction_(direction) {}

  // Accepts only 0 or 1.
  bool SetDirection(int direction);
  int Direction() const { return direction_; }
  const DirectionTraits& traits() const { return Traits(direction_); }

  // Fills the list from the file (rows appended unchecked and saved). A missing file is made
  // empty. Records not marked valid are passed over; valid-marked ones whose texts lack their
  // terminator, and a partial record at the end, are left out and counted.
  LoadReport LoadRecords(const std::string& path);
  // Writes every row to the file: the present file is first copied to the backup name
  // ("userdict_bak.kj" beside "userdict.kj"), then the records are written to a temporary
  // file that replaces the dictionary only when every write succeeded. Only then are the rows
  // marked saved and unchecked and the modified flag cleared. A row not changed since it was
  // read is written back byte for byte.
  //
  // The engines write the same file when a program adds a word: the save holds the file's
  // lock, and when the file is no longer what this list read, this list's changes (rows added,
  // changed and deleted) are made on what the file holds now, so that nobody's words are lost.
  SaveStatus SaveRecords(bool readOnly);

  bool IsModified() const { return modified_; }
  bool IsLoaded() const { return loaded_; }
  const std::string& FileName() const { return fileName_; }

  const std::vector<UserRecordRow>& Rows() const { return rows_; }
  int Count() const { return static_cast<int>(rows_.size()); }
  const UserRecordRow& Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }

  // Appends a new entry (not saved, noun, empty translation); returns its index.
  int InsertNewRecord(std::string_view word);
  // The first row whose word equals the text byte for byte, or -1.
  int FindWord(std::string_view word) const;
  // The first row whose translation is empty, or -1.
  int FindEmptyTranslation() const;
  // The rows "削除" acts on: the rows the user checked, else the selected row (-1: none).
  std::vector<int> RowsToDelete(int selectedRow) const;
  // Removes those rows and returns how many.
  int DeleteRows(const std::vector<int>& rows);
  bool HasCheckedRecord() const;

  void ToggleCheck(int row);
  // A change leaves the row's check mark alone: the mark is the user's own choice of rows to
  // delete, and a changed row is shown by its red glyph until it is saved.
  // Stores a translation cut to its field on a character boundary; true when it changed the
  // row (which is then not saved).
  bool SetTranslation(int row, std::string_view text);
  // true when the part of speech changed (the row is then not saved).
  bool SetPartOfSpeech(int row, bool idiom);
  // Stores the attribute codes (even unchanged); the row is then not saved.
  void SetAttributes(int row, std::string_view codes);

  // The record bytes of one row (exposed for the tests of the layout).
  std::string EncodeRecord(const UserRecordRow& row) const;

 private:
  UserRecordRow& RowAt(int i) { return rows_[static_cast<std::size_t>(i)]; }
  bool DecodeRecord(const char* bytes, UserRecordRow* row) const;
  // The row's record as a save writes it.
  std::string RecordOf(const UserRecordRow& row) const;
  // The records a save writes when the file now holds `present` instead of what was read.
  std::vector<std::string> RecordsOverOthers(const std::string& present) const;
  // The rows the records make, as read from a file.
  std::vector<UserRecordRow> RowsOf(const std::vector<std::string>& records) const;

  int direction_;
  std::string fileName_;
  bool modified_ = false;
  bool loaded_ = false;
  std::vector<UserRecordRow> rows_;
  // The file's bytes as this list read or last saved them, and the records of the rows
  // deleted since.
  std::string fileBytes_;
  std::vector<std::string> deletedRecords_;
};

// "<folder>/<base><suffix><.ext>" for "<folder>/<base><.ext>".
std::string NameWithSuffix(const std::string& path, std::string_view suffix);
// "<folder>/<base>_bak<.ext>" for "<folder>/<base><.ext>".
std::string BackupName(const std::string& path);

}  // namespace soraby
