// The editor clipboard: copy, cut and paste of the selection with the editor's private layout
// code beside the text, pasting text from other programs (cleaned of quotation marks), a
// split paste that cuts text into sentences, loading clipboard text as a document, and the
// whole-document copy. Works through the editor window and a clipboard interface.
#pragma once

#include <cstdint>
#include <string>

#include "editor/window/clipboard.h"
#include "editor/window/editor_settings.h"
#include "editor/window/nedit2.h"

namespace tav::win {

// Layout codes of copied text.
enum ClipCode : int {
  kClipPart = -1,        // part of one text of one sentence
  kClipJapanese = 0,     // whole kind-0 texts, one a line
  kClipKorean = 1,
  kClipPair01 = 2,       // kinds 0 and 1 of each sentence
  kClipPlain = 3,        // text from elsewhere
  kClipBack = 4,         // whole kind-12 texts
  kClipPair112 = 5,
  kClipTriple = 6,
};

enum Locale : int {
  kLocaleJapanese = 1041,
  kLocaleKorean = 1042,
};

class CEditClipboard {
 public:
  CEditClipboard(NEdit2& editor, Clipboard& clipboard);

  int Copy();
  int Cut();
  int Paste(bool reread, bool split);
  int CanPaste();
  int PasteDocument(bool replace, bool split);
  int CopyAllText(int count);
  // The whole-document text of kind `kind` (the first `count` rows when 0 < count < rows).
  std::string GetAllText(int kind, int count);
  void SetQuoteStrip(bool on, std::string marks);
  // Settings read at each paste instead of the values set above; null for none.
  void SetSettings(const EditorSettings* settings) { settings_ = settings; }

  // The copied text of the current selection and its layout code and locale; the result as
  // Copy gives it before the clipboard is touched (1 ready, 0 nothing, -1 no selection).
  int BuildCopy(std::string* text, int* code, int* locale);

 private:
  int InsertSplit(const std::string& text, int kind);
  doc::CSentenceStore& Store() { return editor_.Store(); }
  doc::DocumentHost& Host() { return editor_.DocHost(); }

  NEdit2& editor_;
  Clipboard& clipboard_;
  const EditorSettings* settings_ = nullptr;
  bool quoteStrip_ = true;
  std::string quoteMarks_ = ">|";
};

// The text for other programs: every line of copied code-page text converted to UTF-8 by the
// kind it came from (layout code and locale as copied).
std::string ClipboardTextToUtf8(const std::string& text, int code, int locale);

}  // namespace tav::win
