// A 32-bit hash of a text's bytes (FNV-1a) for the small open-addressed indexes the engines
// build over their tables when they are read.
#pragma once

#include <cstdint>
#include <string_view>

namespace tav {

inline std::uint32_t TextHash32(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace tav
