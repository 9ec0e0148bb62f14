// The user dictionary and the learned words of the Korean-to-Japanese engine: two flat files
// of 170-byte CUserRecord records in the data folder ("userdict.kj" and "study.kj"), held in
// memory as one list that the dictionary manager consults before the main dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engines/common/user_word_list.h"
#include "engines/k2j/include/k2j_export.h"

// One record of "userdict.kj" or "study.kj". Texts are NUL-terminated and NUL-padded.
struct K2J_EXPORT CUserRecord {
  std::uint8_t status;   // 0 valid, anything else deleted
  char source[51];       // Korean word (KS X 1001)
  char translation[51];  // its Japanese (Shift_JIS)
  char pos[5];           // "KA10" noun or "KP10" phrase
  char attributes[31];
  char reserved[31];

  // True when every text field holds its terminator.
  bool Terminated() const {
    return tav::FieldTerminated(source) && tav::FieldTerminated(translation) &&
           tav::FieldTerminated(pos) && tav::FieldTerminated(attributes) &&
           tav::FieldTerminated(reserved);
  }
};
static_assert(sizeof(CUserRecord) == 170);
static_assert(offsetof(CUserRecord, translation) == 52 && offsetof(CUserRecord, pos) == 103 &&
              offsetof(CUserRecord, attributes) == 108 && offsetof(CUserRecord, reserved) == 139);

class K2J_EXPORT CUserWordList : public tav::UserWordList<CUserRecord> {
 public:
  static constexpr const char* kStudyName = "study.kj";

  // A list without files.
  CUserWordList() = default;
  // The list of the user dictionary at `userDictPath` and of "study.kj" beside it; loads both.
  explicit CUserWordList(std::string userDictPath)
      : tav::UserWordList<CUserRecord>(std::move(userDictPath), kStudyName) {}
};
