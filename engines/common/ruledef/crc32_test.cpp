// The identity of rule texts: CRC-32 as zip computes it.
#include <gtest/gtest.h>

#include "engines/common/ruledef/crc32.h"

namespace {

TEST(Crc32, KnownValues) {
  struct Case {
    std::string_view bytes;
    std::uint32_t crc;
  } cases[] = {
      {"123456789", 0xCBF43926u},
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCrc32::Compute(c.bytes), c.crc) << c.bytes;
  }
  // The table agrees with the bit-by-bit definition over every byte value.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : all) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  EXPECT_EQ(CCrc32::Compute(all), crc ^ 0xFFFFFFFFu);
}

}  // namespace
