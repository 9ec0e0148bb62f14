// The user dictionaries of the Japanese-to-Korean engine: "UserDict.jk" with the learned words
// of "study.jk" (110-byte CUserRecord records), and the second user dictionary
// "EJKUserDict.jk" (141-byte CUserRecord2 records), searched instead while the engine runs in
// its second translation mode. Every record whose source begins the text becomes a hit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/user_word_list.h"
#include "engines/j2k/include/j2k_export.h"
#include "engines/j2k/dict/rec_data.h"

namespace j2k {

// One record of "UserDict.jk" or "study.jk". Texts are NUL-terminated and NUL-padded.
struct J2K_EXPORT CUserRecord {
  std::uint8_t status;   // 0 valid, anything else deleted
  char source[31];       // Japanese word (Shift_JIS)
  char translation[31];  // its Korean (KS X 1001)
  char pos[5];
  char attributes[21];   // semantic codes
  char features[21];     // feature codes (empty as the other programs write it)

  // Seven attribute codes fill their field; their terminator is then the first byte of the
  // feature codes, which the user-dictionary program leaves empty.
  bool Terminated() const {
    return tav::FieldTerminated(source) && tav::FieldTerminated(translation) &&
           tav::FieldTerminated(pos) &&
           (tav::FieldTerminated(attributes) || features[0] == '\0') &&
           tav::FieldTerminated(features);
  }
};
static_assert(sizeof(CUserRecord) == 110);
static_assert(offsetof(CUserRecord, translation) == 32 && offsetof(CUserRecord, pos) == 63 &&
              offsetof(CUserRecord, attributes) == 68 && offsetof(CUserRecord, features) == 89);

// A record of "EJKUserDict.jk": the fields of a CUserRecord and a second key, by which it is
// maintained.
struct J2K_EXPORT CUserRecord2 {
  std::uint8_t status;
  char source[31];
  char translation[31];
  char pos[5];
  char attributes[21];
  char features[21];
  char key2[31];

  bool Terminated() const {
    return tav::FieldTerminated(source) && tav::FieldTerminated(translation) &&
           tav::FieldTerminated(pos) && tav::FieldTerminated(attributes) &&
           tav::FieldTerminated(features) && tav::FieldTerminated(key2);
  }
};
static_assert(sizeof(CUserRecord2) == 141 && offsetof(CUserRecord2, key2) == 110);


class J2K_EXPORT CUserWordList : public tav::UserWordList<CUserRecord> {
 public:
  static constexpr const char* kStudyName = "study.jk";

  CUserWordList() = default;
  explicit CUserWordList(std::string userDictPath)
      : tav::UserWordList<CUserRecord>(std::move(userDictPath), kStudyName) {}

  // Every valid record whose source begins the text becomes a hit of class "A9D0", merged into
  // the list: longest source first, equal lengths in array order. Returns the number of hits.
  int Search(std::string_view text, CRecList* list) const;
  int Modify(const CUserRecord* rec) { return Put(rec); }
};

class J2K_EXPORT CUserWordList2 {
 public:
  CUserWordList2() = default;
  explicit CUserWordList2(std::string path);

  // False when the file exists but cannot be read (reported; it is then never written over).
  bool Load();
  // Rewrites the file with every record; false when it cannot be written.
  bool Write();
  bool Reload();
  int Search(std::string_view text, CRecList* list) const;
  // The first record whose second key equals the text (byte comparison), or -1.
  int IndexOf(std::string_view key2) const;
  // Replaces the record of the same second key or appends it; then writes. 0 when the record
  // is unsound or the file cannot be written (memory then stays as the file is).
  int Put(const CUserRecord2* rec);
  int Modify(const CUserRecord2* rec) { return Put(rec); }
  int Remove(std::string_view key2);
  // The first valid record whose second key equals the text, ASCII letters without regard to
  // case; null when none.
  const CUserRecord2* FindBySource(std::string_view text) const;

  int size() const { return static_cast<int>(records_.size()); }
  const CUserRecord2& at(int i) const { return records_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<CUserRecord2> records_;
  std::string path_;
  bool unreadable_ = false;
};

}  // namespace j2k
