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
  // The entries are read once; most endings match none of them.
  for (int i = 0; i < size; ++i) {
    const CCYang& y = item->At(i);
    // The key is the first part without its trailing marks: a first part shorter than the key,
    // or begun otherwise, has another.
    const std::string& first = y.part1;
    if (first.size() < endingKey.size() ||
        (!endingKey.empty() && first[0] != endingKey[0]) || EndingKey(first) != endingKey)
      continue;
    // Room for every entry left at the first that matches: one allocation at most.
    if (out.empty()) out.reserve(static_cast<std::size_t>(size - i));
    out.push_back({y, y.part1, y.part2, y.part3, y.tail});
  }
  return out;
}

}  // namespace k2j
