// What the editor's main window does with the requests of other programs: the WM_COPYDATA
// notices and requests (user dictionaries changed, companion programs ended, a second start's
// file, translations asked for by window), and WM_TRANSREQUEST, by which a second start or the
// palette hands over a direction and the clipboard's text. Decided here; the window supplies
// its actions through MainWindowHost.
#pragma once

#include <functional>
#include <string>

#include "editor/app/app_settings.h"
#include "editor/window/pane_types.h"
#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace tav::app {

class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;

  // The window comes to the front.
  virtual void BringForward() = 0;
  // Runs the step, with the window's host at that time, once the message under way has been
  // answered (a question to the user must not keep a sender waiting).
  virtual void Later(std::function<void(MainWindowHost&)> step) = 0;
  virtual bool Translating() const = 0;
  virtual void Beep() = 0;
  // Offers to save a modified document; false when the user cancelled.
  virtual bool AskSaveChanges() = 0;
  virtual bool OpenFile(const std::string& path, int fileKind) = 0;
  virtual void UpdateMenus() = 0;

  virtual void ReloadUserDictionary(contract::Direction direction) = 0;
  virtual void UserDictionaryToolEnded() = 0;
  virtual void FileTranslatorEnded() = 0;
  // The engine's translation of the text, empty when it gave none.
  virtual std::string Translate(contract::Direction direction, const std::string& text) = 0;

  virtual int Mode() const = 0;
  // During a run only the mode changes: the run keeps its direction.
  virtual void SetModeDuringRun(int mode) = 0;
  // Switches the mode as the mode commands do; false when the mode stayed.
  virtual bool SetTranslationMode(int mode) = 0;
  virtual win::TextPos CaretPos() = 0;
  virtual void SetCaretPos(const win::TextPos& pos) = 0;
  // An empty document in place of the open one, which keeps no file name.
  virtual void ClearDocument() = 0;
  // The clipboard's text pasted as a document: at the caret, or as the whole document when
  // `replace`; `mc` is the sender's "MC".
  virtual void PasteClipboardDocument(bool replace, bool mc) = 0;
  // A translation from the caret to the end whose end clears the modified mark.
  virtual void StartPaletteRun() = 0;
  // The document as it is now counts as unmodified; the title follows.
  virtual void MarkUnmodified() = 0;
};

// WM_COPYDATA to the main window `self`: a changed user dictionary is reloaded by the engine
// of its direction, a companion program's end is noted; a second start's file is opened once
// the sender has its answer (after the save question; not during a run, which beeps); a
// translation request is translated by the engine of its code and answered to the requester's
// window with the same code, waited for while that program responds. What is no such notice
// or request is ignored.
void AnswerCopyData(MainWindowHost& host, plat::HWND self, const plat::COPYDATASTRUCT& data);

// WM_TRANSREQUEST: the window comes forward and takes the mode of the direction (during a run
// only the mode; a refused switch ends here). An editor started with "X" then takes the
// clipboard's text, unless a run is under way: SYSTEM "ClrLoad" replaces the document (after
// the save question, whose cancel ends here), else the text goes in at the caret; with
// "AutoTran" it is translated from where it went in. The pasted document counts as unmodified.
void TakeTransRequest(MainWindowHost& host, const AppSettings& settings, bool mc,
                      contract::Direction direction);

}  // namespace tav::app
