// The whole-word look-ups of the Korean analysis that the driver calls for every Korean word.
// This holds the exact noun look-up; the inflection, particle and compound analyses build on
// the same entry points.
#pragma once

#include <string>
#include <vector>

#include "engines/k2j/words/word.h"

class CDicManager;

namespace k2j {

// Every exact class-'A' hit of the key, in dictionary order.
std::vector<TWord> LookupExactNouns(CDicManager* manager, const std::string& key);

}  // namespace k2j
