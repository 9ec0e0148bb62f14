// The modality entries of the dictionary manager's modality cache.
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/modality.h"

namespace k2j {

std::vector<ModalityEntry> FindModalityEntries(
    CDicManager* manager, int endingClass, int formCode,
    const std::function<bool(const std::string& first)>& keep) {
  std::vector<ModalityEntry> out;
  if (manager == nullptr || manager->yang_sang() == nullptr) return out;
  CCacheYItem* item = manager->yang_sang()->Find(endingClass, formCode);
  if (item == nullptr) return out;
  for (int i = 0; i < item->GetSize(); ++i) {
    const CCYang& y = item->At(i);
    if (keep && !keep(y.part1)) continue;
    out.push_back({y, y.part1, y.part2, y.part3, y.tail});
  }
  return out;
}

}  // namespace k2j
