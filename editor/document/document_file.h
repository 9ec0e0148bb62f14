// Opening a file into the sentence store: the document's open step up to the readers. The
// application's document decides the file kind (by the extension or the open dialog), calls
// OpenDocumentFile and takes the file as its own only when the result is not negative.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/document/document_host.h"
#include "editor/document/sentence_rows.h"
#include "editor/document/text_file.h"
#include "editor/document/text_pool.h"

namespace tav::doc {

class CSentenceStore;

// Kinds of file the document opens.
enum DocumentFileKind : int {
  kFileKindBilingual = 1,  // a ".out" bilingual document
  kFileKindText = 5,       // plain text
};

// Result code of a file that cannot be opened for reading.
constexpr int kErrFileOpen = kErrWorkFile;
// Result code of a file read only in part (the reader has said why): the document shows what
// was read, but saving it under the file's name would lose the rest.
constexpr int kErrOpenedInPart = -3;

// A file as read for opening, in the editor's code pages.
struct DocumentFileText {
  std::string text;
  FileEncoding encoding = FileEncoding::kCodePage;  // how the file held its text
  unsigned codePage = 0;       // the code page a Unicode file was converted with
  std::size_t unmapped = 0;    // characters that code page could not hold
  UnicodeForms forms;          // which Unicode forms a Unicode file used
  int language = 0;            // DetectTextLanguage of a plain text; 0 when not told
};

// Reads a whole file for opening. A Unicode file (UTF-16 or UTF-8, see DetectFileEncoding) is
// converted with code page 949 in the Korean-to-Japanese mode and 932 otherwise, a bilingual
// document line by line in the code pages of its records. A plain Unicode text that the first
// code page cannot hold whole is converted with the other one when that holds more of it; its
// language is then told, and an undetermined Unicode text is tried in the other code page too,
// unless that one would lose characters the first kept. False when the file cannot be read.
bool ReadDocumentFile(std::string_view path, int fileKind, int mode, DocumentFileText* out);

// Opens a file into the store: reads it as above (message 40220 and kErrFileOpen when it
// cannot be read), checks it as its reader would (a NUL byte in a plain text, a bilingual
// document that is not recognised) and offers a mode that fits its language or its records
// through the mode preview dialog; only then empties the store and hands the text to the
// plain-text or bilingual reader at position 0, so that a file refused or a choice cancelled
// leaves the open document as it was. Characters that a Unicode file's conversion replaced are
// counted in the status bar (message 40098) and told in a warning that names the file (40094).
// A UTF-8 file stays UTF-8: the store's writers of code-page text write it in UTF-8 again.
// Returns the reader's count, or a negative code when nothing may be bound to the file: the
// file cannot be read, the kind is not one of the two (message 40221), the file was refused,
// the mode choice was cancelled, the reader failed, or the reader stopped before the end
// (kErrOpenedInPart). `replaced` tells whether the store was emptied for the file: true from
// then on whatever the result, false when the open document was left as it was.
int OpenDocumentFile(CSentenceStore& store, std::string_view path, int fileKind,
                     int addressing = kBySentence, bool* replaced = nullptr);

}  // namespace tav::doc
