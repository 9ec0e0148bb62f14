// The view's editor control: the editor window specialised for the view. It refuses input
// while a translation runs, turns clicks on shown correspondence spans into the
// change-translation command, selects a whole text on a double click, translates sentences
// picked in the number column, works out the context menu, feeds input-method composition into
// Korean texts, and forwards loading and saving to the document's readers and writers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/window/ime_composer.h"
#include "editor/window/nedit2.h"

namespace tav::win {

// What the editor control asks of its view.
class EditorView {
 public:
  virtual ~EditorView() = default;
  virtual bool IsTranslating() const = 0;
  virtual void StopTranslation() = 0;          // Esc while translating
  virtual void ShowCorrespondence() = 0;
  virtual void ChangeTranslation() = 0;
  virtual void TranslateSelectedSentences() = 0;
  // Switches the keyboard language to the caret's column (Korean for kind 1).
  virtual void SyncImeToPane() = 0;
};

// The context menu's commands.
enum MenuCommand : int {
  kCmdCut = 57635,
  kCmdCopy = 57634,
  kCmdPaste = 57637,
  kCmdCorrespondence = 33015,
  kCmdChangeTranslation = 32776,
  kCmdUserDictionary = 32800,
  kCmdMailTranslation = 33030,
  kCmdMailBoth = 33037,
  kCmdMailReply = 33047,
};

struct ContextMenu {
  bool shown = false;
  std::string correspondenceText;  // UTF-8
  bool cutCopyEnabled = false;
  bool pasteEnabled = false;
  bool correspondenceEnabled = false;  // also the change-translation item
};

// The editor loads documents through these; the document layer's readers and writers do the
// work.
class CTransEdit : public NEdit2 {
 public:
  using NEdit2::NEdit2;
  int LoadTextFrom(const std::string& text, int position);
  int LoadBilingualFrom(const std::string& text, int position);
  int WriteBilingual(int type, const std::string& fileName, int first, int last, bool unicode);
};

class CPaneEdit : public CTransEdit {
 public:
  // `imeState` is the shared composition state the document host reports.
  CPaneEdit(doc::DocumentHost& docHost, EditorHost& host, TextMeasurer& measurer, EditorView& view,
            int& imeState);

  void OnLButtonDown(int x, int y, bool shift);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  void OnRButtonDown(int x, int y);
  // The menu for a right-button release (or the menu key at the caret).
  ContextMenu OnContextMenu(int x, int y, bool canPaste);
  void OnKeyDown(int virtualKey, bool ctrl, bool shift);
  void OnChar(unsigned char byte) override;
  void OnMouseWheel(int delta, bool ctrl, bool shift, int systemLines);
  void OnKillFocus();
  ImeComposer& Ime() { return ime_; }

  int WriteText(const std::string& fileName, int kind, int first, int last, bool unicode);
  // Every row's text of a kind for mail, full-width spaces removed; empty texts as "\r\n",
  // texts of a lone line feed left out.
  std::vector<std::string> GetSideTexts(int kind);
  // Every sentence's text of a kind for mail, as GetSideTexts gives a row's, empty texts
  // included: element n belongs to sentence n + 1 whatever stands between the sentences.
  std::vector<std::string> GetSentenceTexts(int kind);
  // The whole text of a kind as its text file holds it (code-page bytes).
  std::string JoinedText(int kind);
  // One paragraph of a text kind for printing: the texts of every row of the sentences from
  // *sentence on, up to `last`, until one ends with a line feed (a row without text ends its
  // sentence). *sentence is left on the paragraph's last sentence. -1 for kind 2 (the
  // editing side), else 0.
  int GetLineText(int kind, int* sentence, int last, std::string* text);

 private:
  bool Busy();

  EditorView& view_;
  ImeComposer ime_;
};

}  // namespace tav::win
