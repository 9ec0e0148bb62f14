// The user dictionary and the learned words: two flat files of 170-byte CUserRecord records
// in the data folder ("userdict.kj" and "study.kj"), held in memory as one list that the
// dictionary manager consults before the main dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/k2j/words/export.h"

// One record of "userdict.kj" or "study.kj". Texts are NUL-terminated and NUL-padded.
struct K2J_EXPORT CUserRecord {
  std::uint8_t status;   // 0 valid, anything else deleted
  char source[51];       // Korean word (KS X 1001)
  char translation[51];  // its Japanese (Shift_JIS)
  char pos[5];           // "KA10" noun or "KP10" phrase
  char attributes[31];
  char reserved[31];
};
static_assert(sizeof(CUserRecord) == 170);
static_assert(offsetof(CUserRecord, translation) == 52 && offsetof(CUserRecord, pos) == 103 &&
              offsetof(CUserRecord, attributes) == 108 && offsetof(CUserRecord, reserved) == 139);

class K2J_EXPORT CUserWordList {
 public:
  // A list without files.
  CUserWordList();
  // The list of the user dictionary at `userDictPath` and of "study.kj" beside it; loads both.
  explicit CUserWordList(std::string userDictPath);

  // Loads both files (missing ones are created empty).
  void Load();
  // Writes both files (each to a temporary file renamed over it). The list stays as it is.
  // False when a file could not be written.
  bool Save();
  void Reload();

  int IndexOf(std::string_view source) const;
  // Replaces the record of the same source, or appends a new user record; then saves.
  int Put(const CUserRecord* rec);
  // Marks the source's record deleted and saves; 0 when the source is not listed.
  int MarkDeleted(std::string_view source);
  // The first valid record whose source equals the key or, with `prefix`, begins it.
  int Find(std::string_view key, CUserRecord* out, bool prefix) const;
  // 2 for a learned word, 1 for a user word, -1 when the pair is not listed.
  int GetWordDicType(std::string_view source, std::string_view translation) const;

  int learned_count() const { return learned_count_; }
  int size() const { return static_cast<int>(records_.size()); }
  const CUserRecord* data() const { return records_.data(); }
  const CUserRecord& at(int i) const { return records_[static_cast<std::size_t>(i)]; }
  const std::string& user_path() const { return user_path_; }
  std::string study_path() const;

 private:
  int learned_count_ = 0;
  std::vector<CUserRecord> records_;
  std::string user_path_;
};
