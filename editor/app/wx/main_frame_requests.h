// The main frame's actions behind the requests of other programs, which are decided in
// editor/app/main_window_requests.
#pragma once

#include "editor/app/main_window_requests.h"
#include "editor/app/wx/main_frame.h"

namespace tav::app::wxui {

// Lets code written against MainWindowHost drive a MainFrame without depending on the frame's
// type. Simple queries and actions are forwarded inline, and the rest are defined out of line. The
// object holds only a reference to the frame, so one can be made for a single step and dropped
// afterwards, as Later does.
class MainFrameRequests : public MainWindowHost {
 public:
  explicit MainFrameRequests(MainFrame& frame) : frame_(frame) {}

  void BringForward() override;
  void Later(std::function<void(MainWindowHost&)> step) override;
  bool Translating() const override { return frame_.IsTranslating(); }
  void Beep() override { frame_.Beep(); }
  bool AskSaveChanges() override { return frame_.AskSaveChanges(); }
  bool OpenFile(const std::string& path, int fileKind) override { return frame_.OpenFile(path, fileKind); }
  void UpdateMenus() override { frame_.UpdateMenus(); }
  void ReloadUserDictionary(contract::Direction direction) override;
  void UserDictionaryToolEnded() override;
  void FileTranslatorEnded() override;
  std::string Translate(contract::Direction direction, const std::string& text) override;
  int Mode() const override { return frame_.mode_; }
  // Stores the mode and does nothing else, whereas SetTranslationMode goes through the frame's own
  // method and passes back its result.
  void SetModeDuringRun(int mode) override { frame_.mode_ = mode; }
  bool SetTranslationMode(int mode) override { return frame_.SetTranslationMode(mode); }
  win::TextPos CaretPos() override;
  void SetCaretPos(const win::TextPos& pos) override;
  void ClearDocument() override;
  void PasteClipboardDocument(bool replace, bool mc) override;
  void StartPaletteRun() override;
  void MarkUnmodified() override;

 private:
  // Not owned; the frame must outlive this object.
  MainFrame& frame_;
};

}  // namespace tav::app::wxui
