// Where the open and save dialogs start: each use ("FILEOPEN", "FILESAVE") keeps the folder of
// the file last chosen through it and the filter then chosen, in the registry section "DIR".
// Beside the filter, each dialog has a purpose list: what the file opened is, or what of the
// document the file saved holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::app {

inline constexpr const char* kOpenDialogUse = "FILEOPEN";
inline constexpr const char* kSaveDialogUse = "FILESAVE";

struct FileDialogPlace {
  std::string folder;  // empty: none kept
  int filter = 1;      // counted from 1
};

FileDialogPlace LoadFileDialogPlace(std::string_view use);
// After a file was chosen: its folder and the filter are kept (nothing for a path without a
// folder or a use without a name). A cancelled dialog keeps nothing.
void SaveFileDialogPlace(std::string_view use, std::string_view chosenPath, int filter);

// The file kind the open dialog's entry asks for: 0 by the extension, 5 plain text, 1 bilingual.
int OpenKindOfEntry(int entry);

// The filters of the two dialogs (every file last).
extern const char* const kOpenDialogFilter;
extern const char* const kSaveDialogFilter;

// The purpose list "用途(&A):" of the open and save dialogs: its entries, and what choosing one
// does. The open dialog's entries give the file kind to open (by the extension, plain text,
// bilingual); the save dialog's give the output kind of the translation mode and propose
// their file name, the document's base name and the entry's suffix.
class FilePurposeList {
 public:
  enum Purpose : int { kOpen = 0, kSave = 3 };

  FilePurposeList(Purpose purpose, int mode, std::string baseName = {});
  std::vector<std::string> Entries() const;  // UTF-8
  // The user chose `entry` (the dialog chooses the first when it opens). Its kind is kept; the
  // save dialog returns the file name to put in place of the whole name field.
  std::optional<std::string> Select(int entry);
  int Selection() const { return selection_; }
  // The file kind (open) or output kind (save) of the selection.
  int Kind() const { return kind_; }
  std::string NameFor(int entry) const;

 private:
  Purpose purpose_;
  int mode_;
  std::string baseName_;
  int selection_ = 0;
  int kind_;
};

}  // namespace tav::app
