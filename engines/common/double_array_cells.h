// What the parts of the double-array trie share: its root cell, the longest walk a sound index
// allows, and a double array's initial cells.
#pragma once

#include <cstddef>

#include "engines/common/double_array_trie.h"

namespace tav::trie {

inline constexpr int kRoot = 1;
// A key or tail longer than this cannot come from a sound dictionary (record keys are at
// most 50 bytes); walks that run longer have met a cycle.
inline constexpr std::size_t kMaxWalk = 1024;

// Empties a double array to `size` cells, every cell free, with the root in place.
void InitDoubleArray(DoubleArray& da, std::size_t size);

}  // namespace tav::trie
