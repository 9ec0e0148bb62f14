// The exact noun look-up over the dictionary manager.
#include "engines/k2j/analysis/word_analysis.h"

#include "engines/k2j/dict/dic_manager.h"

namespace k2j {

std::vector<TWord> LookupExactNouns(CDicManager* manager, const std::string& key) {
  std::vector<TWord> hits;
  if (manager == nullptr || key.empty()) return hits;
  TWord w;
  // Each call yields the next hit of the key; 0 when they are used up.
  while (manager->LookupExact(key, &w)) {
    hits.push_back(w);
    w = TWord();
  }
  return hits;
}

}  // namespace k2j
