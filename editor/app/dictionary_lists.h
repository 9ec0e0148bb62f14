// The specialist dictionaries each engine uses, in priority order: one list per direction
// (0 Japanese-to-Korean, 1 Korean-to-Japanese), kept in the registry sections "JK_DicList" and
// "KJ_DicList", built from the data folder when the registry holds none, and handed to the
// engine as the codes of the dictionaries in use ("GN" when none is).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tav::app {

struct DicListEntry {
  std::string stem;  // the file name in the data folder without extension
  std::string name;  // the name shown (UTF-8)
  std::string code;  // the two letters the engine knows it by
  int use = 0;       // nonzero: the dictionary is in use
  bool operator==(const DicListEntry&) const = default;
};

struct SpecialistDict {
  const char* code;
  const char* stem;
  const char* name;  // UTF-8
};
// The fixed table of specialist dictionaries; lists are built only from its rows.
const std::array<SpecialistDict, 27>& SpecialistDictTable();

class DictionaryLists {
 public:
  // Receives a direction's priority codes (the engines by default).
  using PrioritySender = std::function<void(int direction, const std::string& codes)>;
  static void SendToEngines(int direction, const std::string& codes);

  explicit DictionaryLists(std::string dataFolder, PrioritySender sender = SendToEngines)
      : dataFolder_(std::move(dataFolder)), sender_(std::move(sender)) {}

  const std::vector<DicListEntry>& List(int direction) const { return lists_[Index(direction)]; }

  // The list from the registry; when none of its dictionaries is there, from the data folder
  // (and written back). Nothing without a data folder.
  void Load(int direction);
  // The registry's entries whose dictionary and record file are both in the data folder.
  int LoadFromRegistry(int direction);
  // The data folder's dictionaries of the direction that have a record file and a row in the
  // table (not in use).
  int ScanFiles(int direction);
  void Save(int direction) const;
  // The codes of the entries in use from the start of the list up to the first one not in use;
  // "GN" when there is none.
  std::string PriorityCodes(int direction) const;
  void SendPriority(int direction) const;
  // The settings sheet's choice: the selected names in order (in use), then the available
  // ones; saved and sent to the engine at once. Names without a table row are dropped.
  void SetLists(int direction, const std::vector<std::string>& selected,
                const std::vector<std::string>& available);
  void AddByName(int direction, const std::vector<std::string>& names, int use);

  static const char* Section(int direction) { return direction == 1 ? "KJ_DicList" : "JK_DicList"; }
  static const char* Extension(int direction) { return direction == 1 ? ".kj" : ".jk"; }

 private:
  static int Index(int direction) { return direction == 1 ? 1 : 0; }
  bool HasDictionary(const std::string& stem, int direction) const;

  std::string dataFolder_;
  PrioritySender sender_;
  std::array<std::vector<DicListEntry>, 2> lists_;
};

}  // namespace tav::app
