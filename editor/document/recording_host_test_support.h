// Recording fakes of the application and of the editor window, for tests and benchmarks.
#pragma once

#include <string>
#include <vector>

#include "editor/document/document_host.h"
#include "editor/document/editor_window.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

namespace tav::doc {

// Stands in for the application and its editor window so that document code can run with no user
// interface. Answers the code asks for come from public fields set beforehand, and what it reports
// is kept in other fields for checks afterwards. Status and message box texts arrive in Shift_JIS
// and are stored as UTF-8, so a test can compare them with ordinary literals.
class RecordingHost : public DocumentHost {
 public:
  struct Box {
    std::string text;  // UTF-8
    unsigned type;
  };
  int mode = 0;
  int pair = 0;
  int ime = 0;
  int boxAnswer = plat::IDOK;
  int previewAnswer = kPreviewCurrentMode;
  std::vector<std::string> status;  // UTF-8
  std::vector<Box> boxes;
  std::vector<ModePreviewRequest> previews;
  std::vector<int> modeCommands;
  int beeps = 0;
  std::string clipboard;

  int TranslationMode() const override { return mode; }
  int CorrespondencePair() const override { return pair; }
  int ImeCompositionState() const override { return ime; }
  void SetStatusBarText(std::string_view t) override { status.push_back(plat::SjisToUtf8(t)); }
  // Shares one list with SetStatusBarText: the order of the calls is kept, but not which of the
  // two made an entry.
  void SetIdleStatusText(std::string_view t) override { status.push_back(plat::SjisToUtf8(t)); }
  int ShowMessageBox(std::string_view t, std::string_view, unsigned type, bool) override {
    boxes.push_back({plat::SjisToUtf8(t), type});
    return boxAnswer;
  }
  void Beep() override { ++beeps; }
  void ShowWaitCursor(bool) override {}
  // Refused mode commands leave the mode as it is.
  bool refuseModeCommands = false;
  // The command is recorded before the refusal is decided, so modeCommands holds refused commands
  // too.
  bool SendModeCommand(int command) override {
    modeCommands.push_back(command);
    if (refuseModeCommands) return false;
    // A command other than the two named here gives mode 2.
    mode = command == kCmdModeJkj ? 0 : command == kCmdModeKj ? 1 : 2;
    return true;
  }
  int RunModePreview(const ModePreviewRequest& r) override {
    previews.push_back(r);
    return previewAnswer;
  }
  // Keeps just the bytes of the latest call; the first argument is dropped.
  bool PutClipboard(std::string_view, std::string_view bytes) override {
    clipboard.assign(bytes);
    return true;
  }
  // Matches any part of a text, so an empty string is found as soon as one box has been recorded.
  bool SawBox(const std::string& utf8) const {
    for (const Box& b : boxes)
      if (b.text.find(utf8) != std::string::npos) return true;
    return false;
  }
  bool SawStatus(const std::string& utf8) const {
    for (const std::string& s : status)
      if (s.find(utf8) != std::string::npos) return true;
    return false;
  }
};

class RecordingWindow : public EditorWindow {
 public:
  int caretSide = 0;
  int layout = 0;
  // Counted apart, so a test can check that locks and unlocks come out equal.
  int locks = 0, unlocks = 0;
  int caretIndex = 0, caretPos = 0, caretKind = 0;
  bool docModified = false;
  // The caret column follows SetCaretPos, as the window's own caret does.
  bool caretSideFollowsCaret = false;

  void RepaintAll(bool) override {}
  void RepaintSentence(int, int, int) override {}
  void LockUpdate() override { ++locks; }
  void UnlockUpdate() override { ++unlocks; }
  void ClearSelection() override {}
  void ClearHighlight() override {}
  void SetCaretPos(int i, int p, int k, int) override {
    caretIndex = i, caretPos = p, caretKind = k;
    // While the switch is off, caretSide stays as the test set it, whatever kind is passed.
    if (caretSideFollowsCaret) caretSide = k;
  }
  void ScrollCaretIntoView() override {}
  void SetFocus() override {}
  void NotifyParent() override {}
  int GetCaretSide() const override { return caretSide; }
  int GetLayout() const override { return layout; }
  void ResetColorSlots() override {}
  void ResetPanes() override {}
  void SetDocModified(bool m) override { docModified = m; }
};

}  // namespace tav::doc
