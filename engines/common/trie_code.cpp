// Byte coding of the double-array dictionaries: key bytes to transition codes.
#include "engines/common/trie_code.h"

#include <array>

namespace tav {
namespace {

// Codes of 0xA0..0xFF, one row of sixteen bytes per line.
constexpr std::int16_t kHighCodes[96] = {
    97, 38, 71, 82, 2,  4,  70, 88, 80, 53, 69, 41, 49, 40, 52, 47,  // 0xA0
    19, 34, 16, 30, 25, 18, 29, 12, 9,  8,  33, 3,  7,  15, 11, 6,   // 0xB0
    5,  21, 17, 26, 23, 20, 14, 31, 24, 28, 10, 35, 13, 22, 27, 37,  // 0xC0
    51, 67, 77, 87, 36, 66, 65, 81, 78, 86, 68, 75, 62, 90, 61, 54,  // 0xD0
    92, 59, 46, 79, 57, 43, 72, 44, 45, 56, 32, 60, 39, 93, 50, 64,  // 0xE0
    89, 55, 84, 48, 83, 76, 74, 73, 85, 94, 91, 95, 58, 63, 42, 0,   // 0xF0
};

struct Tables {
  std::array<std::int16_t, 256> code{};
  // Has kCodeMax + 1 slots so that a code is its own index; slot 0 stays 0.
  std::array<unsigned char, kCodeMax + 1> inv{};
};

constexpr Tables MakeTables() {
  Tables t{};
  // Gives consecutive bytes consecutive codes: run(0x30, 0x39, 103) codes 0x30 as 103 and 0x39 as
  // 103 + 9 = 112.
  auto run = [&t](int first, int last, int firstCode) {
    for (int b = first; b <= last; ++b) t.code[b] = static_cast<std::int16_t>(firstCode + b - first);
  };
  t.code[0x7F] = 1;
  for (int b = 0xA0; b <= 0xFF; ++b) t.code[b] = kHighCodes[b - 0xA0];
  t.code[0x2D] = 96;
  t.code[0x20] = 98;
  t.code[0x40] = 99;
  t.code[0x2C] = 100;
  t.code[0x2E] = 101;
  t.code[0x5F] = 102;
  run(0x30, 0x39, 103);
  run(0x41, 0x5A, 113);
  run(0x61, 0x7A, 139);
  run(0x21, 0x2B, 165);
  t.code[0x2F] = 176;
  run(0x3A, 0x3F, 177);
  run(0x5B, 0x5E, 183);
  t.code[0x60] = 187;
  run(0x7B, 0x7E, 188);
  // Codes 192..223 go to bytes 0x80..0x9F alone, all above kPlacementCodeMax.
  run(0x81, 0x9F, 192);
  t.code[0x80] = 223;
  // The reverse: the smallest byte of each code.
  for (int b = 255; b >= 0; --b) {
    // Bytes without a code share 0, so they are skipped and have no reverse.
    if (t.code[b] > 0) t.inv[t.code[b]] = static_cast<unsigned char>(b);
  }
  return t;
}

constexpr Tables kTables = MakeTables();

constexpr std::array<std::uint8_t, 256> MakeCodeOf() {
  std::array<std::uint8_t, 256> codes{};
  // The largest code, 223, fits in eight bits; bytes below 0x20 keep the initial 0.
  for (int b = 0x20; b < 256; ++b) codes[b] = static_cast<std::uint8_t>(kTables.code[b]);
  return codes;
}

}  // namespace

// The extern declaration in the header gives this external linkage; constexpr alone would keep it
// local to this file and TrieCode's callers would not link.
constexpr std::array<std::uint8_t, 256> kTrieCodeOf = MakeCodeOf();


unsigned char TrieInvCode(int code) {
  // Keeps the index within inv; 0, which TrieCode gives for bytes that cannot be stored, answers 0
  // too.
  if (code < 1 || code > kCodeMax) return 0;
  return kTables.inv[code];
}

}  // namespace tav
