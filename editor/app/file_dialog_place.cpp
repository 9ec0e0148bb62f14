// The folder and filter each open or save dialog starts with, kept in the registry.
#include "editor/app/file_dialog_place.h"

#include "editor/app/app_settings.h"
#include "editor/app/document_io.h"

namespace tav::app {

// The use is the prefix of both keys: "FILEOPEN" reads "FILEOPENDIR" and "FILEOPENFILTER".
// SaveFileDialogPlace must build the same keys, or a saved place would not be found again.
FileDialogPlace LoadFileDialogPlace(std::string_view use) {
  const std::string name(use);
  return FileDialogPlace{AppSettings::GetProfileString("DIR", name + "DIR", ""),
                         AppSettings::GetProfileInt("DIR", name + "FILTER", 1)};
}

void SaveFileDialogPlace(std::string_view use, std::string_view chosenPath, int filter) {
  // "/home/a.txt" keeps "/home", and "/a.txt" has its slash at 0 and keeps "/".
  const std::size_t slash = chosenPath.find_last_of('/');
  if (use.empty() || slash == std::string_view::npos) return;
  // The root's folder is "/", not the empty text before its slash.
  const std::string folder(chosenPath.substr(0, slash == 0 ? 1 : slash));
  const std::string name(use);
  AppSettings::WriteUserString("DIR", name + "DIR", folder);
  AppSettings::WriteUserInt("DIR", name + "FILTER", filter);
}

int OpenKindOfEntry(int entry) {
  switch (entry) {
    case 1: return 5;
    case 2: return 1;
    default: return 0;
  }
}

// Pairs of label and patterns separated by '|'. The kept filter number counts pairs from 1, so
// reordering them changes what a stored number selects.
const char* const kOpenDialogFilter =
    "入力ﾌｧｲﾙ (*.out *.txt)|*.out;*.txt|対訳ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|"
    "全てのﾌｧｲﾙ (*.*)|*";
const char* const kSaveDialogFilter =
    "出力ﾌｧｲﾙ (*.out *.txt)|*.out;*.txt|対訳ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|"
    "全てのﾌｧｲﾙ (*.*)|*";

// The kind is already valid before any Select: 0 for opening, 1 for saving.
FilePurposeList::FilePurposeList(Purpose purpose, int mode, std::string baseName)
    : purpose_(purpose), mode_(mode), baseName_(std::move(baseName)), kind_(purpose == kOpen ? 0 : 1) {}

// The position in the list is the entry number that OpenKindOfEntry, SaveSuffixFor and
// OutputKindFor receive, so the order must agree with them.
std::vector<std::string> FilePurposeList::Entries() const {
  if (purpose_ == kOpen) return {"拡張子で自動判別", "ﾃｷｽﾄﾌｧｲﾙ", "対訳ﾌｧｲﾙ"};
  return {"訳文ﾌｧｲﾙ", "対訳ﾌｧｲﾙ", "原文ﾌｧｲﾙ", "訳文ﾌｧｲﾙ(Unicode)", "対訳ﾌｧｲﾙ(Unicode)",
          "原文ﾌｧｲﾙ(Unicode)"};
}

std::string FilePurposeList::NameFor(int entry) const {
  return baseName_ + SaveSuffixFor(entry, mode_);
}

std::optional<std::string> FilePurposeList::Select(int entry) {
  // An entry out of range leaves the selection and kind as they were. The open list also returns
  // no value for a valid entry, so that result alone does not mean a refusal.
  if (entry < 0 || entry >= static_cast<int>(Entries().size())) return std::nullopt;
  selection_ = entry;
  if (purpose_ == kOpen) {
    kind_ = OpenKindOfEntry(entry);
    return std::nullopt;
  }
  kind_ = OutputKindFor(entry, mode_);
  return NameFor(entry);
}

}  // namespace tav::app
