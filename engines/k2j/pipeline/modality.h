// The entries of the modality cache as the merge reads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engines/k2j/words/word.h"

class CDicManager;

namespace k2j {

struct ModalityEntry {
  TWord word;          // D is the Japanese modality expression
  std::string first;   // compared with the first segment's ending S
  std::string second;  // compared with the next segment
  std::string third;   // empty for a two-segment expression
  std::string tail;    // appended to the merged segment's note
};

// The entries of the item (class, form code) of the manager's modality cache, in item order;
// with `keep`, only those whose first part it keeps.
std::vector<ModalityEntry> FindModalityEntries(
    CDicManager* manager, int endingClass, int formCode,
    const std::function<bool(const std::string& first)>& keep = nullptr);

}  // namespace k2j
