// The entries of the modality cache as the merge reads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engines/k2j/words/word.h"

class CDicManager;

namespace k2j {

// An entry as it stands in the cache, read in place: valid while the cache is unchanged, which
// it is for as long as the translation lock is held (the cache changes only under it).
struct ModalityEntry {
  const TWord& word;          // D is the Japanese modality expression
  const std::string& first;   // compared with the first segment's ending S
  const std::string& second;  // compared with the next segment
  const std::string& third;   // empty for a two-segment expression
  const std::string& tail;    // appended to the merged segment's note
};

// The entries of the item (class, form code) of the manager's modality cache, in item order;
// with `keep`, only those whose first part it keeps.
std::vector<ModalityEntry> FindModalityEntries(
    CDicManager* manager, int endingClass, int formCode,
    const std::function<bool(const std::string& first)>& keep = nullptr);

}  // namespace k2j
