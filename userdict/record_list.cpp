// Loading and saving a user dictionary, and the row operations of its list.
#include "userdict/record_list.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "engines/j2k/include/j2k_api.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"
#include "userdict/user_text.h"

namespace soraby {

namespace {

constexpr DirectionTraits kJKTraits = {
    sizeof(J2K_UserRecord),
    sizeof(J2K_UserRecord::source) - 1,
    sizeof(J2K_UserRecord::translation) - 1,
    // Seven codes fill the field; their terminator is the first byte of the next field,
    // which every record written here leaves zero.
    sizeof(J2K_UserRecord::attributes),
    "I110",
    "A9D0",
    kCpJapanese,
    kCpKorean};
constexpr DirectionTraits kKJTraits = {
    sizeof(K2J_UserRecord),
    sizeof(K2J_UserRecord::source) - 1,
    sizeof(K2J_UserRecord::translation) - 1,
    (sizeof(K2J_UserRecord::attributes) - 1) / 3 * 3,
    "KA10",
    "KP10",
    kCpKorean,
    kCpJapanese};

template <std::size_t N>
std::string Field(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}
template <std::size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}
template <std::size_t N>
void Put(char (&field)[N], std::string_view text) {
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

// Reads the texts of a record of either layout; false when a text runs past its field.
template <typename Record, typename PosField, typename TailField>
bool ReadFields(const Record& rec, const PosField& pos, const TailField& tail,
                const char* nounCode, UserRecordRow* row) {
  if (!Terminated(rec.source) || !Terminated(rec.translation) || !Terminated(pos)) return false;
  // An attribute text that fills its field ends on the first byte of the next one.
  if (!Terminated(rec.attributes) && tail[0] != '\0') return false;
  row->strWord = Field(rec.source);
  row->strTranslation = Field(rec.translation);
  row->strAttributes = Field(rec.attributes);
  row->strPartOfSpeech = LoadString(Field(pos) == nounCode ? kStrNoun : kStrIdiom);
  return true;
}

template <typename Record, typename PosField>
std::string WriteFields(Record& rec, PosField& pos, const UserRecordRow& row,
                        const DirectionTraits& traits) {
  std::memset(&rec, 0, sizeof rec);  // `pos` is a field of `rec`
  Put(rec.source, CutToBytes(row.strWord, traits.wordBytes, traits.wordCodePage));
  Put(rec.translation,
      CutToBytes(row.strTranslation, traits.translationBytes, traits.translationCodePage));
  Put(pos, row.IsIdiom() ? traits.idiomCode : traits.nounCode);
  Put(rec.attributes, std::string_view(row.strAttributes)
                          .substr(0, std::min(row.strAttributes.size(), traits.attributeBytes)));
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

}  // namespace

const DirectionTraits& Traits(int direction) {
  return direction == kTabKJ ? kKJTraits : kJKTraits;
}

bool UserRecordRow::IsIdiom() const { return strPartOfSpeech == LoadString(kStrIdiom); }

std::string NameWithSuffix(const std::string& path, std::string_view suffix) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameAt) dot = path.size();
  return path.substr(0, dot) + std::string(suffix) + path.substr(dot);
}

std::string BackupName(const std::string& path) { return NameWithSuffix(path, "_bak"); }

bool CUserRecordList::SetDirection(int direction) {
  if (direction != kTabJK && direction != kTabKJ) return false;
  direction_ = direction;
  return true;
}

bool CUserRecordList::DecodeRecord(const char* bytes, UserRecordRow* row) const {
  if (direction_ == kTabKJ) {
    K2J_UserRecord rec;
    std::memcpy(&rec, bytes, sizeof rec);
    return ReadFields(rec, rec.part_of_speech, rec.reserved, kKJTraits.nounCode, row);
  }
  J2K_UserRecord rec;
  std::memcpy(&rec, bytes, sizeof rec);
  return ReadFields(rec, rec.pos, rec.features, kJKTraits.nounCode, row);
}

std::string CUserRecordList::EncodeRecord(const UserRecordRow& row) const {
  if (direction_ == kTabKJ) {
    K2J_UserRecord rec{};
    return WriteFields(rec, rec.part_of_speech, row, kKJTraits);
  }
  J2K_UserRecord rec{};
  return WriteFields(rec, rec.pos, row, kJKTraits);
}

namespace {

// The sound records of a file image, in order: deleted and damaged ones and a partial record
// at the end left out (counted in `report` when given).
std::vector<std::string> SoundRecords(const std::string& bytes, std::size_t size,
                                      const std::function<bool(const char*)>& decodes,
                                      LoadReport* report = nullptr) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    // A deleted record keeps its fields; one whose texts run past their fields is no record at
    // all (a file of other bytes would otherwise open as an empty dictionary).
    const bool sound = decodes(bytes.data() + at);
    if (!sound && report) ++report->damagedRecords;
    if (sound && bytes[at] == 0) records.emplace_back(bytes, at, size);
  }
  if (report) report->partialTail = bytes.size() % size != 0;
  return records;
}

// Takes one record equal to `record` out of the list; false when none is there.
bool TakeOne(std::vector<std::string>& records, const std::string& record) {
  const auto at = std::find(records.begin(), records.end(), record);
  if (at == records.end()) return false;
  records.erase(at);
  return true;
}

}  // namespace

LoadReport CUserRecordList::LoadRecords(const std::string& path) {
  LoadReport report;
  fileName_ = path;
  if (!plat::FileExists(path)) {
    // A new dictionary: made empty now, so that it can be saved later.
    report.status = plat::WriteFileAtomic(path, {}) ? LoadStatus::kCreated : LoadStatus::kUnreadable;
    loaded_ = report.status == LoadStatus::kCreated;
    fileBytes_.clear();
    return report;
  }
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return report;
  UserRecordRow scratch;
  const auto decodes = [&](const char* record) { return DecodeRecord(record, &scratch); };
  for (UserRecordRow& row : RowsOf(SoundRecords(bytes, traits().recordSize, decodes, &report)))
    rows_.push_back(std::move(row));
  fileBytes_ = std::move(bytes);
  report.status = LoadStatus::kLoaded;
  loaded_ = true;
  return report;
}

std::string CUserRecordList::RecordOf(const UserRecordRow& row) const {
  return row.bChanged || row.strFileRecord.empty() ? EncodeRecord(row) : row.strFileRecord;
}

std::vector<UserRecordRow> CUserRecordList::RowsOf(const std::vector<std::string>& records) const {
  std::vector<UserRecordRow> rows;
  for (const std::string& record : records) {
    UserRecordRow row;
    if (!DecodeRecord(record.data(), &row)) continue;
    row.strFileRecord = record;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> CUserRecordList::RecordsOverOthers(const std::string& present) const {
  UserRecordRow scratch;
  std::vector<std::string> records = SoundRecords(
      present, traits().recordSize, [&](const char* record) { return DecodeRecord(record, &scratch); });
  // Rows deleted here go, where the file still has them.
  for (const std::string& gone : deletedRecords_) TakeOne(records, gone);
  // A row changed here takes the place of the record it was read from; one whose record the
  // other program changed or deleted meanwhile is added as this list has it, after the file's
  // records, with the new rows.
  std::vector<const UserRecordRow*> added;
  std::vector<std::size_t> replaced;
  for (const UserRecordRow& row : rows_) {
    if (row.strFileRecord.empty()) {
      added.push_back(&row);
      continue;
    }
    if (!row.bChanged) continue;
    std::size_t i = 0;
    while (i < records.size() &&
           (records[i] != row.strFileRecord ||
            std::find(replaced.begin(), replaced.end(), i) != replaced.end()))
      ++i;
    if (i == records.size()) {
      added.push_back(&row);
      continue;
    }
    records[i] = EncodeRecord(row);
    replaced.push_back(i);
  }
  for (const UserRecordRow* row : added) records.push_back(EncodeRecord(*row));
  return records;
}

SaveStatus CUserRecordList::SaveRecords(bool readOnly) {
  if (fileName_.empty() || !modified_) return SaveStatus::kNothingToSave;
  if (readOnly) return SaveStatus::kReadOnly;
  if (!loaded_) return SaveStatus::kNotLoaded;
  // The engines take the same lock for each word they write to the file.
  const auto lock = plat::FileLock::Acquire(plat::LockPathFor(fileName_));
  std::string present;
  int error = 0;
  // A file that is there but cannot be read now is not written over: its words would be lost.
  if (!plat::ReadWholeFile(fileName_, &present, &error) && error != ENOENT) return SaveStatus::kFailed;
  // A file that has gone is written anew from the rows.
  const bool othersChanged = error == 0 && present != fileBytes_;
  std::vector<std::string> records;
  if (othersChanged) {
    records = RecordsOverOthers(present);
  } else {
    for (const UserRecordRow& row : rows_) records.push_back(RecordOf(row));
  }
  // The backup is a courtesy: a failed copy does not stop the save.
  if (error == 0) (void)plat::WriteFileAtomic(BackupName(fileName_), present);
  std::string bytes;
  bytes.reserve(records.size() * traits().recordSize);
  for (const std::string& record : records) bytes += record;
  if (!plat::WriteFileAtomic(fileName_, bytes)) return SaveStatus::kFailed;
  if (othersChanged) {
    rows_ = RowsOf(records);
  } else {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      UserRecordRow& row = rows_[i];
      row.strFileRecord = std::move(records[i]);
      row.bChanged = false;
      row.bChecked = false;
      row.bSaved = true;
    }
  }
  fileBytes_ = std::move(bytes);
  deletedRecords_.clear();
  modified_ = false;
  return othersChanged ? SaveStatus::kSavedOverOthersChanges : SaveStatus::kSaved;
}

int CUserRecordList::InsertNewRecord(std::string_view word) {
  UserRecordRow row;
  row.bSaved = false;
  row.strWord = CutToBytes(word, traits().wordBytes, traits().wordCodePage);
  row.strPartOfSpeech = LoadString(kStrNoun);
  row.bChanged = true;
  rows_.push_back(std::move(row));
  modified_ = true;
  return Count() - 1;
}

int CUserRecordList::FindWord(std::string_view word) const {
  for (int i = 0; i < Count(); ++i) {
    if (Row(i).strWord == word) return i;
  }
  return -1;
}

int CUserRecordList::FindEmptyTranslation() const {
  for (int i = 0; i < Count(); ++i) {
    if (Row(i).strTranslation.empty()) return i;
  }
  return -1;
}

bool CUserRecordList::HasCheckedRecord() const {
  for (const UserRecordRow& row : rows_) {
    if (row.bChecked) return true;
  }
  return false;
}

std::vector<int> CUserRecordList::RowsToDelete(int selectedRow) const {
  std::vector<int> rows;
  for (int i = 0; i < Count(); ++i) {
    if (Row(i).bChecked) rows.push_back(i);
  }
  if (rows.empty() && selectedRow >= 0 && selectedRow < Count()) rows.push_back(selectedRow);
  return rows;
}

int CUserRecordList::DeleteRows(const std::vector<int>& rows) {
  std::vector<bool> doomed(rows_.size(), false);
  int count = 0;
  for (int row : rows) {
    if (row < 0 || row >= Count() || doomed[static_cast<std::size_t>(row)]) continue;
    doomed[static_cast<std::size_t>(row)] = true;
    ++count;
  }
  if (count == 0) return 0;
  std::vector<UserRecordRow> kept;
  kept.reserve(rows_.size() - static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!doomed[i]) {
      kept.push_back(std::move(rows_[i]));
    } else if (!rows_[i].strFileRecord.empty()) {
      deletedRecords_.push_back(std::move(rows_[i].strFileRecord));  // a save takes it out
    }
  }
  rows_ = std::move(kept);
  modified_ = true;
  return count;
}

void CUserRecordList::ToggleCheck(int row) { RowAt(row).bChecked = !RowAt(row).bChecked; }

bool CUserRecordList::SetTranslation(int row, std::string_view text) {
  std::string cut = CutToBytes(text, traits().translationBytes, traits().translationCodePage);
  UserRecordRow& r = RowAt(row);
  if (cut == r.strTranslation) return false;
  r.strTranslation = std::move(cut);
  r.bSaved = false;
  r.bChanged = true;
  modified_ = true;
  return true;
}

bool CUserRecordList::SetPartOfSpeech(int row, bool idiom) {
  UserRecordRow& r = RowAt(row);
  if (r.IsIdiom() == idiom) return false;
  r.strPartOfSpeech = LoadString(idiom ? kStrIdiom : kStrNoun);
  r.bChanged = true;
  r.bSaved = false;
  modified_ = true;
  return true;
}

void CUserRecordList::SetAttributes(int row, std::string_view codes) {
  UserRecordRow& r = RowAt(row);
  r.strAttributes = std::string(codes.substr(0, std::min(codes.size(), traits().attributeBytes)));
  r.bSaved = false;
  r.bChanged = true;
  modified_ = true;
}

}  // namespace soraby
