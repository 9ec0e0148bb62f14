// CRC-32 of zip, table-driven.
#include "engines/common/ruledef/crc32.h"

#include <array>

namespace {

// Folds a whole byte into the CRC with one lookup, since the 256-entry table, built at compile
// time, already holds the result of eight single-bit steps for each byte value.
constexpr std::uint32_t kPolynomial = 0xEDB88320u;  // reflected 0x04C11DB7

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? kPolynomial ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t CCrc32::Compute(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = kTable[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  // Empty input skips the loop, and the two inversions cancel out to 0.
  return crc ^ 0xFFFFFFFFu;
}
