// The modality entries of the dictionary manager's modality cache.
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/modality.h"
#include "engines/k2j/pipeline/segment_output.h"

namespace k2j {

std::vector<ModalityEntry> FindModalityEntries(CDicManager* manager, int endingClass,
                                               int formCode, std::string_view endingKey) {
  std::vector<ModalityEntry> out;
  if (manager == nullptr || manager->yang_sang() == nullptr) return out;
  const CCacheYItem* item = manager->yang_sang()->Find(endingClass, formCode);
  if (item == nullptr) return out;
  const int size = item->GetSize();
  const auto matches = [&](int i) { return EndingKey(item->At(i).part1) == endingKey; };
  // Counted first: the list is made at its size at once.
  int count = 0;
  for (int i = 0; i < size; ++i) count += matches(i) ? 1 : 0;
  if (count == 0) return out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < size; ++i) {
    if (!matches(i)) continue;
    const CCYang& y = item->At(i);
    out.push_back({y, y.part1, y.part2, y.part3, y.tail});
  }
  return out;
}

}  // namespace k2j
