// What the document layer needs of the application around it: the translation mode and the
// other shared state, the status bar, message boxes, the beep and the wait cursor, the mode
// commands and the mode preview dialog, and the clipboard. The application implements it;
// tests record through a fake.
#pragma once

#include <string>
#include <string_view>

namespace tav::doc {

// The application's translation modes.
enum TranslationModeValue : int {
  kModeJapaneseKoreanJapanese = 0,
  kModeKoreanToJapanese = 1,
  kModeJapaneseToKorean = 2,
};

// Mode commands of the main window.
enum ModeCommand : int {
  kCmdModeJkj = 33002,  // mode 0
  kCmdModeJk = 33003,   // mode 2
  kCmdModeKj = 33004,   // mode 1
};

// Answers of the mode preview dialog.
enum ModePreviewAnswer : int {
  kPreviewNewMode = 1,
  kPreviewCancel = 2,
  kPreviewCurrentMode = 5,
};

struct ModePreviewRequest {
  std::string message;       // Shift_JIS
  std::string buttonCaption; // Shift_JIS: the caption of the new mode's button
  std::string previewText;   // the text as read, in the editor's code pages
  bool koreanFont = false;   // preview with the Korean display font
  bool twoPanes = false;     // the two-pane preview of an undetermined text
};

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // Shared state of the application.
  virtual int TranslationMode() const = 0;
  virtual int CorrespondencePair() const = 0;
  virtual int ImeCompositionState() const = 0;

  // The main frame's status bar (text in Shift_JIS); nothing without a main window.
  virtual void SetStatusBarText(std::string_view text) = 0;
  // The main frame's idle status text (WM_SETMESSAGESTRING).
  virtual void SetIdleStatusText(std::string_view text) = 0;
  // A message box; text and caption in Shift_JIS. `owned` is false for boxes shown without
  // an owner window. Returns the button chosen.
  virtual int ShowMessageBox(std::string_view text, std::string_view caption, unsigned type,
                             bool owned) = 0;
  virtual void Beep() = 0;
  virtual void ShowWaitCursor(bool on) = 0;

  // Sends a mode command to the main window; when it returns true the mode has changed and
  // the store is empty, false when the mode stayed as it was (the user cancelled).
  virtual bool SendModeCommand(int command) = 0;
  // Runs the mode preview dialog and returns its answer.
  virtual int RunModePreview(const ModePreviewRequest& request) = 0;

  // Puts bytes on the clipboard in a registered format; false when nothing was put.
  virtual bool PutClipboard(std::string_view format, std::string_view bytes) = 0;
};

}  // namespace tav::doc
