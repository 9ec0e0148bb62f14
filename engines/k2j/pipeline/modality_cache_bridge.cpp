// The modality entries of the dictionary manager's modality cache.
#include "engines/k2j/pipeline/modality.h"

namespace k2j {

std::vector<ModalityEntry> FindModalityEntries(CDicManager* manager, int endingClass,
                                               int formCode) {
  // TODO(merge): read CYangSangCache::Find once the caches are in.
  return {};
}

}  // namespace k2j
