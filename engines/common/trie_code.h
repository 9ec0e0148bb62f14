// Byte coding of the double-array dictionaries: every key byte becomes a transition code
// 1..223. The delivered ".da" files depend on this exact permutation.
#pragma once

#include <array>
#include <cstdint>

namespace tav {

// The key terminator; it never occurs inside a key.
inline constexpr unsigned char kKeyEnd = 0x7F;
// The largest code the base search reckons with when it places nodes.
inline constexpr int kPlacementCodeMax = 191;
// The largest code of the table.
inline constexpr int kCodeMax = 223;

// The code of every byte, read on every step of a walk (so kept where a call can inline it).
extern const std::array<std::uint8_t, 256> kTrieCodeOf;

// The transition code of a byte: 0 for bytes below 0x20 and for 0xFF (they cannot be stored).
inline int TrieCode(unsigned char byte) { return kTrieCodeOf[byte]; }

// The smallest byte with that code, 0 when none.
unsigned char TrieInvCode(int code);

}  // namespace tav
