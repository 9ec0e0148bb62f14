// Opening and saving the document of the view's editor: the file kind by the extension, the
// output kinds of the save dialog's list and the writers they choose.
#pragma once

#include <string>
#include <string_view>

#include "editor/window/pane_edit.h"

namespace tav::app {

// The kind of a file to open when none was chosen: a ".out" name (any case) is a bilingual
// document, any other name plain text.
int FileKindOf(std::string_view path);

// The save dialog's list entries.
enum SaveListEntry : int {
  kSaveTranslation = 0,
  kSaveBilingual = 1,
  kSaveSource = 2,
  kSaveTranslationUnicode = 3,
  kSaveBilingualUnicode = 4,
  kSaveSourceUnicode = 5,
};

// The output kind (2..13) of a list entry in a translation mode: the texts the mode's
// document holds (kinds 0 and 1 with a Japanese source, 1 and 12 with a Korean one).
int OutputKindFor(int listEntry, int mode);
// The suffix the save dialog proposes for a list entry in a mode ("_k.txt", "_jk.out" ...).
std::string SaveSuffixFor(int listEntry, int mode);

// Writes the whole document in an output kind. True when the file was written; the modified
// mark is cleared only then. An unknown kind shows "未サポート"; a file that cannot be written
// is reported by its writer. Either way the modified mark stays.
bool SaveDocument(win::CPaneEdit& editor, const std::string& path, int outputKind);

// Opens a file into the editor's store (kind 0 decides by the extension). True when the
// document now holds the file; the modified mark is then clear. When false, `replaced` tells
// whether the open document is gone all the same (the file was read only in part, or its
// reader failed): what the editor shows then belongs to no file.
bool OpenDocument(win::CPaneEdit& editor, const std::string& path, int fileKind,
                  bool* replaced = nullptr);

}  // namespace tav::app
