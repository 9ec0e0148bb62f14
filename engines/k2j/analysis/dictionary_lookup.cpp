// The exact noun look-up over the dictionary manager.
#include "engines/k2j/analysis/word_analysis.h"

namespace k2j {

std::vector<TWord> LookupExactNouns(CDicManager* manager, const std::string& key) {
  // TODO(merge): CDicManager::LookupExact once the dictionary lands.
  return {};
}

}  // namespace k2j
