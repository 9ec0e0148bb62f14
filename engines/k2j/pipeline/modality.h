// The entries of the modality cache as the merge reads them.
#pragma once

#include <string>
#include <string_view>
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

// The entries of the item (class, form code) of the manager's modality cache, in item order,
// whose first part has the key `endingKey` (EndingKey of segment_output.h: the ending without
// its trailing marks). None is copied when none matches, which is the common case.
std::vector<ModalityEntry> FindModalityEntries(CDicManager* manager, int endingClass,
                                               int formCode, std::string_view endingKey);

}  // namespace k2j
