// The record of the Japanese-to-Korean dictionaries: 128-byte CRecInfo records, back to back
// in the record file (".inf") of the main dictionary and of every specialist dictionary.
// Texts are NUL-terminated and NUL-padded in fixed fields; integers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engines/j2k/include/j2k_export.h"

namespace j2k {

struct J2K_EXPORT CRecInfo {
  // All fields 0.
  CRecInfo();
  // A record of the seven fields; texts that do not fit are cut to their field.
  CRecInfo(std::string_view surface, std::string_view korean, std::string_view classCode,
           std::string_view semantic, std::string_view features, std::string_view dicCode,
           std::int32_t link, std::int32_t rule);
  // Everything but the stamp, which becomes 0.
  explicit CRecInfo(const CRecInfo* other);
  CRecInfo(const CRecInfo&) = default;
  CRecInfo& operator=(const CRecInfo&) = default;

  std::uint8_t status;     // 0 as written; not tested by the look-ups
  char surface[31];        // the key (Shift_JIS), stored complemented
  char korean[31];         // the translation (KS X 1001), stored complemented
  char class_code[5];      // class letter 'A'..'V' and three characters ("I110")
  char semantic[21];       // semantic codes, concatenated ("XXX" marks a preferred entry)
  char features[21];       // two-letter feature codes, concatenated
  char dic_code[3];        // "GN" or a specialist code
  char padding[3];
  std::int32_t link;       // next record of the key's chain, 0 ends it
  std::int32_t rule;       // selection-rule table index, 0 none
  std::int32_t stamp;      // in the file: time of the last write; read: the record's number
};
static_assert(sizeof(CRecInfo) == 128);
static_assert(offsetof(CRecInfo, surface) == 1 && offsetof(CRecInfo, korean) == 32 &&
              offsetof(CRecInfo, class_code) == 63 && offsetof(CRecInfo, semantic) == 68 &&
              offsetof(CRecInfo, features) == 89 && offsetof(CRecInfo, dic_code) == 110 &&
              offsetof(CRecInfo, link) == 116 && offsetof(CRecInfo, rule) == 120 &&
              offsetof(CRecInfo, stamp) == 124);

// The class letter of a class code ('A'..'V'), or 0.
char ClassLetter(std::string_view classCode);

}  // namespace j2k
