// Constant texts and switches of the Japanese-to-Korean engine.
#include "engines/j2k/generation/engine_constants.h"

#include <iterator>

namespace j2k {

int GetTrimSwitch() { return 1; }

int FindHonorificPrefix(std::string_view sjis) {
  for (std::size_t i = 0; i < std::size(HonorificPrefixes); ++i) {
    if (sjis == HonorificPrefixes[i][0]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace j2k
