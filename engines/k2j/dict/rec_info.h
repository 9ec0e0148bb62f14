// Records of the dictionary files: the main dictionary's 188-byte CRecInfo, the specialist
// dictionaries' 128-byte CProRecInfo and the 1,248-byte CRecInfoEx exchanged with an editing
// client. Texts are NUL-terminated and NUL-padded in fixed fields; integers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engines/common/fixed_field.h"
#include "engines/k2j/include/k2j_export.h"

namespace k2j {

using tav::GetField;
using tav::PutField;

// Copies a specialist-dictionary code (at most two letters) into an F field; a two-letter
// code ends in the zero byte that follows the field. False when the code is longer.
inline bool PutCode(char (&field)[2], std::string_view code) {
  field[0] = field[1] = 0;
  if (code.size() > 2) return false;
  std::memcpy(field, code.data(), code.size());
  return true;
}

// Stored keys are kept complemented (see tav::ComplementField).
inline void ComplementField(char* field, std::size_t size) { tav::ComplementField(field, size); }
inline void UncomplementField(char* field, std::size_t size) { tav::ComplementField(field, size); }

}  // namespace k2j

// The main dictionary's record.
struct K2J_EXPORT CRecInfo {
  std::uint8_t flag;  // 0 valid, 1 deleted
  char S[51];         // key (KS X 1001), stored complemented
  char D[51];         // Japanese equivalent (Shift_JIS)
  char P[5];          // part-of-speech tag
  char G[31];         // token-class codes
  char M[31];         // semantic codes
  char F[2];          // specialist-dictionary code
  std::int32_t reserved;
  std::int32_t T;     // rule number (rule-text slot), 0 none
  std::int32_t next;  // next record of the key's chain, 0 end
  std::int32_t time;  // last write, seconds since 1970
};
static_assert(sizeof(CRecInfo) == 188);
static_assert(offsetof(CRecInfo, S) == 1 && offsetof(CRecInfo, D) == 52 &&
              offsetof(CRecInfo, P) == 103 && offsetof(CRecInfo, G) == 108 &&
              offsetof(CRecInfo, M) == 139 && offsetof(CRecInfo, F) == 170 &&
              offsetof(CRecInfo, T) == 176 && offsetof(CRecInfo, next) == 180 &&
              offsetof(CRecInfo, time) == 184);

// A specialist dictionary's record; S and D are both stored complemented.
struct K2J_EXPORT CProRecInfo {
  std::uint8_t flag;
  char D[31];
  char S[31];
  char P[5];
  char G[21];
  char M[21];
  char F[2];
  std::int32_t reserved;
  std::int32_t next;
  std::int32_t T;
  std::int32_t time;
};
static_assert(sizeof(CProRecInfo) == 128);
static_assert(offsetof(CProRecInfo, D) == 1 && offsetof(CProRecInfo, S) == 32 &&
              offsetof(CProRecInfo, P) == 63 && offsetof(CProRecInfo, G) == 68 &&
              offsetof(CProRecInfo, M) == 89 && offsetof(CProRecInfo, F) == 110 &&
              offsetof(CProRecInfo, next) == 116 && offsetof(CProRecInfo, T) == 120 &&
              offsetof(CProRecInfo, time) == 124);

// The record exchanged with an editing client. Numbers are decimal texts; M comes before G.
struct K2J_EXPORT CRecInfoEx {
  CRecInfoEx();
  // A new record (record number "0").
  CRecInfoEx(std::string_view s, std::string_view d, std::string_view p, std::string_view m,
             std::string_view g, std::string_view f, std::string_view rule, int next, int t);
  // An existing record.
  CRecInfoEx(std::string_view s, std::string_view d, std::string_view p, std::string_view m,
             std::string_view g, std::string_view f, std::string_view rule, int recordNumber,
             int next, int t);
  // Clears the rule text when T reads as 0.
  void GetRule();

  std::uint8_t flag;
  char S[51];
  char D[51];
  char P[5];
  char M[31];
  char G[31];
  char F[2];
  char pad;
  char rule[1024];
  char recNum[17];
  char nextNum[17];
  char TNum[17];
};
static_assert(sizeof(CRecInfoEx) == 1248);
static_assert(offsetof(CRecInfoEx, rule) == 173 && offsetof(CRecInfoEx, recNum) == 1197 &&
              offsetof(CRecInfoEx, nextNum) == 1214 && offsetof(CRecInfoEx, TNum) == 1231);

// A pair of numbers that no dictionary operation uses.
struct K2J_EXPORT CRecROMTableKJ {
  std::int32_t first = 0;
  std::int32_t second = 0;
};
