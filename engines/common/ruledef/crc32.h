// CRC-32 as zip computes it (IEEE 802.3, reflected, starting at all ones, complemented): the
// identity of an applicability rule's text.
#pragma once

#include <cstdint>
#include <string_view>

class CCrc32 {
 public:
  static std::uint32_t Compute(std::string_view bytes);
};
