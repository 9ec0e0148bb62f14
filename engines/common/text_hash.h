// Hashes of a text's bytes (FNV-1a) for the small open-addressed indexes and tables of kept
// answers that the engines build.
#pragma once

#include <cstdint>
#include <string_view>

namespace tav {

inline std::uint32_t TextHash32(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The same in 64 bits, carried on from `hash` (the hash of what came before the text), so that
// several texts hash as one; made when the program is compiled where the texts are constants.
inline constexpr std::uint64_t kTextHash64Start = 14695981039346656037u;
constexpr std::uint64_t TextHash64(std::string_view text,
                                   std::uint64_t hash = kTextHash64Start) {
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return hash;
}

}  // namespace tav
