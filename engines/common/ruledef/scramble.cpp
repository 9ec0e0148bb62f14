// Text fields of the rule records and their scrambling.
#include "engines/common/ruledef/scramble.h"

#include <algorithm>
#include <cstring>

namespace ruledef {

std::string FieldText(const char* field, std::size_t width) {
  return std::string(field, strnlen(field, width));
}

void SetFieldText(char* field, std::size_t width, const std::string& text) {
  // Clearing first and copying at most width - 1 bytes leaves the last byte zero, so the width
  // must be at least 1.
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

void ScrambleField(char* field, std::size_t width, unsigned char mask) {
  for (std::size_t i = 0; i < width; ++i) field[i] = static_cast<char>(field[i] ^ mask);
}

void DescrambleField(char* field, std::size_t width, unsigned char mask) {
  // With width 4 and mask 0x5A, "Z" is stored as 00 5A 5A 5A; the last byte is not zero, so n
  // stays 4 and the leading zero turns back into "Z".
  std::size_t n = width;
  while (n > 0 && field[n - 1] == 0) --n;
  for (std::size_t i = 0; i < n; ++i) field[i] = static_cast<char>(field[i] ^ mask);
}

}  // namespace ruledef
