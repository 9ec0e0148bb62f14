// The mode preview dialog's model: the message, the preview text (cut for the single edit), the
// button captions, the two-pane layout and the answer.
#pragma once

#include <string>
#include <string_view>

namespace tav::win {

constexpr std::size_t kPreviewLimit = 980;

// The preview shown in the first edit: texts longer than 980 bytes are cut to their first 980
// bytes (one less when the 980th would split a double-byte character of `codePage`) and
// followed by "\r\n\r\nMore...".
std::string TruncatePreview(std::string_view text, unsigned codePage);

enum PreviewAnswer : int {
  kAnswerNewMode = 1,
  kAnswerCancel = 2,
  kAnswerCurrentMode = 5,
};

struct ModePreviewModel {
  std::string message;
  std::string preview;        // the caller's text, whole
  std::string newModeCaption;
  std::string currentModeCaption = "現在モード";  // UTF-8 here; the dialog converts
  bool twoPanes = false;
  bool hasSecondFont = false;
  int result = kAnswerCurrentMode;

  // What the dialog shows once initialised.
  bool ShowsSecondPane() const { return twoPanes && hasSecondFont; }
  bool ShowsCancel() const { return !ShowsSecondPane(); }
  std::string CurrentButtonCaption() const {
    return ShowsSecondPane() ? std::string("韓日モード") : currentModeCaption;
  }
  void PressNewMode() { result = kAnswerNewMode; }
  void PressCurrentMode() { result = kAnswerCurrentMode; }
  void PressCancel() { result = kAnswerCancel; }
};

}  // namespace tav::win
