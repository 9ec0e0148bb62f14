// Opening and saving the editor's document: file kinds, save-list output kinds and writers.
#include "editor/app/document_io.h"

#include <cctype>

#include "editor/document/document_file.h"
#include "editor/document/messages.h"
#include "platform/codepage.h"

namespace tav::app {

// Chooses how a document is read or written and carries it out on the editor's store. For saving,
// OutputKindFor turns a list entry and a mode into a number that SaveDocument's switch maps to a
// writer call, so its two tables and that switch have to change together. For opening,
// OpenDocument uses the given file kind or, when it is 0, the one FileKindOf finds.
int FileKindOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() >= 4) {
    std::string ext(name.substr(name.size() - 4));
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes of a non-ASCII name can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".out") return doc::kFileKindBilingual;
  }
  return doc::kFileKindText;
}

// The Japanese-source modes (three-way and Japanese-to-Korean) keep their documents in kinds 0
// and 1; the Korean-to-Japanese mode in kinds 1 and 12.
int OutputKindFor(int listEntry, int mode) {
  // Both tables are indexed by SaveListEntry. Entry 4 with a Korean source gives 13, which
  // SaveDocument writes with WriteBilingual(1, ...) and a last argument of true.
  static constexpr int kJapaneseSource[] = {7, 2, 6, 10, 12, 9};
  static constexpr int kKoreanSource[] = {8, 3, 7, 11, 13, 10};
  // SaveDocument has no case for 0, so an entry out of range ends in its warning box and not in a
  // file.
  if (listEntry < 0 || listEntry > 5) return 0;
  return mode == doc::kModeKoreanToJapanese ? kKoreanSource[listEntry]
                                            : kJapaneseSource[listEntry];
}

std::string SaveSuffixFor(int listEntry, int mode) {
  const bool threeWay = mode != doc::kModeKoreanToJapanese;
  // The Unicode entries lie three above their plain counterparts, so entry 4 gives 1 and shares
  // the bilingual suffix.
  switch (listEntry % 3) {
    case kSaveTranslation: return threeWay ? "_k.txt" : "_j.txt";
    case kSaveBilingual: return threeWay ? "_jk.out" : "_kj.out";
    default: return threeWay ? "_j.txt" : "_k.txt";
  }
}

bool SaveDocument(win::CPaneEdit& editor, const std::string& path, int outputKind) {
  int result = -1;
  switch (outputKind) {
    // The last argument is true exactly for kinds 9 to 13, the ones the Unicode list entries
    // yield.
    case 2: result = editor.WriteBilingual(2, path, 0, -1, false); break;
    case 3: result = editor.WriteBilingual(1, path, 0, -1, false); break;
    case 6: result = editor.WriteText(path, doc::kKindJapanese, 0, -1, false); break;
    case 7: result = editor.WriteText(path, doc::kKindKorean, 0, -1, false); break;
    case 8: result = editor.WriteText(path, doc::kKindBack, 0, -1, false); break;
    case 9: result = editor.WriteText(path, doc::kKindJapanese, 0, -1, true); break;
    case 10: result = editor.WriteText(path, doc::kKindKorean, 0, -1, true); break;
    case 11: result = editor.WriteText(path, doc::kKindBack, 0, -1, true); break;
    case 12: result = editor.WriteBilingual(2, path, 0, -1, true); break;
    case 13: result = editor.WriteBilingual(1, path, 0, -1, true); break;
    default:
      doc::WarningBox(editor.DocHost(), "%s", plat::Utf8ToSjis("未サポート").c_str());
      return false;
  }
  // Only a negative result is a failure. Returning before ClearModified keeps the unsaved changes
  // marked.
  if (result < 0) return false;
  editor.Store().ClearModified();
  return true;
}

bool OpenDocument(win::CPaneEdit& editor, const std::string& path, int fileKind,
                  bool* replaced) {
  if (fileKind == 0) fileKind = FileKindOf(path);
  const int result = doc::OpenDocumentFile(editor.Store(), path, fileKind, doc::kBySentence, replaced);
  // A failed open leaves the modified mark and the caret untouched here, even when `replaced`
  // reports that the old document is gone.
  if (result < 0) return false;
  editor.Store().ClearModified();
  const int kind = editor.DocHost().TranslationMode() == doc::kModeKoreanToJapanese
                       ? doc::kKindKorean
                       : doc::kKindJapanese;
  // Sentences count from 1, so this is the start of the document, in the source language's text
  // for the current mode.
  editor.SetCaretPos(win::TextPos{1, 0, 0, kind}, doc::kBySentence, false);
  return true;
}

}  // namespace tav::app
