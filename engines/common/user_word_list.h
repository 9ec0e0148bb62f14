// The user dictionary and the learned words of both engines: two flat files of fixed-size
// user records in the data folder (the user dictionary and the learned-words file beside it),
// held in memory as one array, learned words first, that the dictionary consults before its
// main dictionary. The array is indexed by source text, so a look-up costs the same whatever
// the number of words.
//
// Record must be a trivially copyable file record with the fields `status` (0 valid),
// `source`, `translation` (fixed NUL-terminated texts) and a member `Terminated()` that tells
// whether every text field holds its terminator.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engines/common/dict_message.h"
#include "engines/common/engine_export.h"
#include "engines/common/fixed_field.h"
#include "platform/file_lock.h"

namespace tav {

// Message shown when the user dictionary or the learned words cannot be written.
inline constexpr const char* kMsgCannotSaveUserDict = "사용자 사전 파일에 저장할 수 없습니다.";
// Message shown when a user-dictionary file holds damaged records, which are left out.
inline constexpr const char* kMsgDamagedUserDict = "사용자 사전 파일에 오류가 있습니다.";
// Message shown when a user-dictionary file exists but cannot be read; it is then never
// written over.
inline constexpr const char* kMsgCannotReadUserDict = "사용자 사전 파일을 읽을 수 없습니다.";

// The file-level work that does not depend on the record: reading all records of a file,
// writing a file whole, removing leftovers of interrupted saves.
namespace user_files {
// Reads the whole records of the file, `size` bytes each; `damaged` is set when a partial
// record follows them. A missing file is read as empty (and created empty when the folder
// allows). False when the file exists but cannot be read (a folder of that name, a file
// without read permission): the message is shown, and the file must not be written over.
// `print`, when given, gets the Fingerprint of what was read.
bool ReadRecords(const std::string& path, std::size_t size, std::string* bytes, bool* damaged,
                 std::uint64_t* print = nullptr);
// What a file holds, in a number that changes whenever its bytes do (within this process):
// of the bytes, of the file (kUnreadable when it exists but cannot be read, the fingerprint of
// no bytes when it is missing).
inline constexpr std::uint64_t kUnreadable = 1;
std::uint64_t Fingerprint(std::string_view bytes);
std::uint64_t FileFingerprint(const std::string& path);
// The files' locks between processes, taken in the order given and held while it lives:
// every writer of these files takes them for each change, so that one change at a time reads
// and writes them. A lock that cannot be had (no runtime folder) is gone without.
class ChangeLock {
 public:
  explicit ChangeLock(std::initializer_list<std::string> paths);
  ChangeLock(const ChangeLock&) = delete;
  ChangeLock& operator=(const ChangeLock&) = delete;
  ~ChangeLock();

 private:
  std::vector<plat::FileLock> locks_;
};
// Shows that a user-dictionary file held damaged records.
void ReportDamage();
// Writes the file through a temporary file renamed over it; false (with the message shown)
// when it cannot be written.
bool WriteRecords(const std::string& path, std::string_view bytes);
// Writes each (path, bytes) to a temporary file first and renames them only when every one
// was written: all land or none (a failed rename puts back the files renamed before it).
// False, with the message shown, when they could not all be written.
bool WriteRecordsTogether(const std::vector<std::pair<std::string, std::string_view>>& files);
// Removes "<name>.tmpXXXXXX" files that an interrupted save of `path` left in its folder.
void RemoveLeftovers(const std::string& path);
// The file `name` in the folder of `path`.
std::string Beside(const std::string& path, const char* name);
// ASCII letters compared without regard to case; every other byte exactly. A byte after a
// lead byte (0x80 or more) is the second half of a character and never folded.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
}  // namespace user_files

template <typename Record>
class TAV_ENGINE_EXPORT UserWordList {
  static_assert(std::is_trivially_copyable_v<Record>);

 public:
  // A list without files.
  UserWordList() = default;
  // The list of the user dictionary at `userDictPath` and of the learned-words file
  // `studyName` beside it; loads both.
  UserWordList(std::string userDictPath, const char* studyName)
      : user_path_(std::move(userDictPath)), study_name_(studyName) {
    Load();
  }

  // Loads both files, each on its own (missing ones are created empty; leftovers of
  // interrupted saves are removed). Records that are deleted, have no source or lack a field
  // terminator are left out. False when a file exists but cannot be read: it is reported, its
  // words are missing from the list and it is never written over.
  //
  // Other processes (another host of the engine, the user-dictionary program) write the same
  // files: every change (Put, MarkDeleted) takes the files' locks, reads them again when they
  // changed since this list read or wrote them, makes the change on what they hold and writes
  // them, so that no process's words are lost.
  bool Load() {
    revision_ = NextRevision();
    learned_count_ = 0;
    study_changed_ = false;
    study_unreadable_ = false;
    user_unreadable_ = false;
    if (user_path_.empty()) return true;
    const std::string study = study_path();
    user_files::RemoveLeftovers(study);
    user_files::RemoveLeftovers(user_path_);
    std::string bytes;
    bool damaged = false;
    if (user_files::ReadRecords(study, sizeof(Record), &bytes, &damaged, &study_print_))
      learned_count_ = Append(bytes, &damaged);
    else
      study_unreadable_ = true;
    if (user_files::ReadRecords(user_path_, sizeof(Record), &bytes, &damaged, &user_print_))
      Append(bytes, &damaged);
    else
      user_unreadable_ = true;
    if (damaged) user_files::ReportDamage();
    return !study_unreadable_ && !user_unreadable_;
  }

  // Writes the files (each to a temporary file; the renames only once both were written);
  // the learned words only when they changed. The list stays as it is. False (with the message
  // shown) when a file could not be written, or would have to be written over a file that
  // could not be read.
  bool Save() {
    if (user_path_.empty()) return true;
    if (user_unreadable_ || (study_changed_ && study_unreadable_)) {
      ShowDictMessage(kMsgCannotSaveUserDict);
      return false;
    }
    const std::size_t learned = static_cast<std::size_t>(learned_count_);
    std::vector<std::pair<std::string, std::string_view>> files;
    if (study_changed_) files.emplace_back(study_path(), Bytes(0, learned));
    files.emplace_back(user_path_, Bytes(learned, records_.size()));
    if (!user_files::WriteRecordsTogether(files)) return false;
    if (study_changed_) study_print_ = user_files::Fingerprint(files.front().second);
    user_print_ = user_files::Fingerprint(files.back().second);
    study_changed_ = false;
    return true;
  }

  // Loads the files again; false as Load.
  bool Reload() {
    records_.clear();
    index_.clear();
    lengths_.clear();
    return Load();
  }

  // The first record whose source equals the text (deleted ones included), or -1.
  int IndexOf(std::string_view source) const {
    auto it = index_.find(std::string(source));
    return it == index_.end() ? -1 : it->second.front();
  }

  // The record a look-up of the source uses: the first valid one with that source, or -1.
  int IndexOfValid(std::string_view source) const { return FirstValid(source); }

  // Replaces the record of the same source that look-ups use (else the first deleted one), or
  // appends a new user record; then saves. 0 when the record is unsound or the files cannot be
  // written: memory then stays as the files are.
  int Put(const Record* rec) {
    if (!rec || !rec->Terminated()) return 0;
    const auto lock = LockForChange();
    if (!Refresh()) return 0;
    revision_ = NextRevision();
    int i = FirstValid(GetField(rec->source));
    if (i < 0) i = IndexOf(GetField(rec->source));
    if (i >= 0) {
      const Record old = records_[static_cast<std::size_t>(i)];
      const bool studyWas = study_changed_;
      records_[static_cast<std::size_t>(i)] = *rec;
      if (i < learned_count_) study_changed_ = true;
      if (Save()) return 1;
      records_[static_cast<std::size_t>(i)] = old;
      study_changed_ = studyWas;
      return 0;
    }
    records_.push_back(*rec);
    IndexRecord(static_cast<int>(records_.size()) - 1);
    if (Save()) return 1;
    records_.pop_back();
    Unindex(GetField(rec->source), static_cast<int>(records_.size()));
    return 0;
  }

  // Marks deleted the record that look-ups of the source use and saves; 0 when no valid record
  // has the source or the files cannot be written (the record then stays as it was). A word
  // listed twice takes as many deletes to go.
  int MarkDeleted(std::string_view source) {
    const auto lock = LockForChange();
    if (!Refresh()) return 0;
    const int i = FirstValid(source);
    if (i < 0) return 0;
    revision_ = NextRevision();
    Record& rec = records_[static_cast<std::size_t>(i)];
    const std::uint8_t was = rec.status;
    const bool studyWas = study_changed_;
    rec.status = 1;
    if (i < learned_count_) study_changed_ = true;
    if (Save()) return 1;
    rec.status = was;
    study_changed_ = studyWas;
    return 0;
  }

  // The first valid record whose source equals the key or, with `prefix`, begins it.
  int Find(std::string_view key, Record* out, bool prefix) const {
    if (index_.empty()) return 0;
    int best = -1;
    if (!prefix) {
      best = FirstValid(key);
    } else {
      for (std::size_t len : lengths_) {
        if (len > key.size()) break;
        const int i = FirstValid(key.substr(0, len));
        if (i >= 0 && (best < 0 || i < best)) best = i;
      }
    }
    if (best < 0) return 0;
    *out = records_[static_cast<std::size_t>(best)];
    return 1;
  }

  // Indices, in array order, of every valid record whose source begins the text.
  std::vector<int> PrefixMatches(std::string_view text) const {
    std::vector<int> out;
    for (std::size_t len : lengths_) {
      if (len > text.size()) break;
      auto it = index_.find(std::string(text.substr(0, len)));
      if (it == index_.end()) continue;
      for (int i : it->second) {
        if (Valid(records_[static_cast<std::size_t>(i)])) out.push_back(i);
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // The first valid record whose source equals the text, ASCII letters compared without
  // regard to case; null when none.
  const Record* FindBySource(std::string_view text) const {
    for (const Record& rec : records_) {
      if (Valid(rec) && user_files::EqualIgnoringAsciiCase(GetField(rec.source), text)) return &rec;
    }
    return nullptr;
  }

  // 2 for a learned word, 1 for a user word, -1 when the pair is not listed.
  int GetWordDicType(std::string_view source, std::string_view translation) const {
    auto it = index_.find(std::string(source));
    if (it == index_.end()) return -1;
    for (int i : it->second) {
      if (GetField(records_[static_cast<std::size_t>(i)].translation) == translation) {
        return i < learned_count_ ? 2 : 1;
      }
    }
    return -1;
  }

  int learned_count() const { return learned_count_; }
  // Grows with every change of the records (a load, a word put or deleted, kept or not):
  // answers derived from the list hold while it stays the same.
  std::uint64_t revision() const { return revision_; }
  int size() const { return static_cast<int>(records_.size()); }
  const Record* data() const { return records_.data(); }
  const Record& at(int i) const { return records_[static_cast<std::size_t>(i)]; }
  const std::string& user_path() const { return user_path_; }
  std::string study_path() const {
    return user_path_.empty() ? std::string() : user_files::Beside(user_path_, study_name_);
  }

 private:
  static bool Valid(const Record& rec) { return rec.status == 0 && rec.source[0] != '\0'; }

  std::unique_ptr<user_files::ChangeLock> LockForChange() const {
    if (user_path_.empty()) return nullptr;
    return std::make_unique<user_files::ChangeLock>(
        std::initializer_list<std::string>{user_path_, study_path()});
  }

  // Reads the files again when another process changed either since this list read or wrote
  // them (under their locks). False, with the message shown, when one that could be read then
  // cannot be now: a change made without what it holds could lose its words.
  bool Refresh() {
    if (user_path_.empty()) return true;
    const std::uint64_t user = user_files::FileFingerprint(user_path_);
    const std::uint64_t study = user_files::FileFingerprint(study_path());
    if ((user == user_files::kUnreadable && user_print_ != user_files::kUnreadable) ||
        (study == user_files::kUnreadable && study_print_ != user_files::kUnreadable)) {
      ShowDictMessage(kMsgCannotSaveUserDict);
      return false;
    }
    if (user != user_print_ || study != study_print_) Reload();
    return true;
  }

  int FirstValid(std::string_view source) const {
    auto it = index_.find(std::string(source));
    if (it == index_.end()) return -1;
    for (int i : it->second) {
      if (Valid(records_[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
  }

  // Appends the loadable records of a file image; returns how many. Records that lack a
  // field terminator set `damaged`.
  int Append(const std::string& bytes, bool* damaged) {
    int n = 0;
    Record rec;
    for (std::size_t at = 0; at + sizeof(Record) <= bytes.size(); at += sizeof(Record)) {
      std::memcpy(&rec, bytes.data() + at, sizeof(Record));
      if (!Valid(rec)) continue;
      if (!rec.Terminated()) {
        *damaged = true;
        continue;
      }
      records_.push_back(rec);
      IndexRecord(static_cast<int>(records_.size()) - 1);
      ++n;
    }
    return n;
  }

  void IndexRecord(int i) {
    const std::string source = GetField(records_[static_cast<std::size_t>(i)].source);
    index_[source].push_back(i);
    auto at = std::lower_bound(lengths_.begin(), lengths_.end(), source.size());
    if (at == lengths_.end() || *at != source.size()) lengths_.insert(at, source.size());
  }

  void Unindex(const std::string& source, int i) {
    auto it = index_.find(source);
    if (it == index_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), i), list.end());
    if (list.empty()) index_.erase(it);
  }

  std::string_view Bytes(std::size_t from, std::size_t to) const {
    return std::string_view(reinterpret_cast<const char*>(records_.data() + from),
                            (to - from) * sizeof(Record));
  }

  int learned_count_ = 0;
  // Unique among the lists of the process, so that a new list never takes an old one's.
  static std::uint64_t NextRevision() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }
  std::uint64_t revision_ = 0;
  bool study_changed_ = false;
  // The Fingerprint of each file as this list last read or wrote it.
  std::uint64_t user_print_ = 0;
  std::uint64_t study_print_ = 0;
  // Files that exist but could not be read: never written over.
  bool study_unreadable_ = false;
  bool user_unreadable_ = false;
  std::vector<Record> records_;
  std::string user_path_;
  const char* study_name_ = "";
  // Source text -> indices of the records with that source, ascending.
  std::unordered_map<std::string, std::vector<int>> index_;
  // The source lengths present, ascending (a prefix look-up tries each).
  std::vector<std::size_t> lengths_;
};

}  // namespace tav
