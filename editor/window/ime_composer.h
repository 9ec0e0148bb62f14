// On-the-spot input-method composition in Korean texts: the provisional character the input
// method is composing stands in the text at the caret, is replaced as the composition changes,
// and gives way to the committed text. The composition state is the process-wide value that
// the document layer reads (0 none, 1 started, 2 a provisional character stands at the caret).
// Japanese texts take committed text only; their composition stays in the toolkit's window.
#pragma once

#include <string>
#include <string_view>

#include "editor/window/nedit2.h"

namespace tav::win {

enum ImeState : int {
  kImeNone = 0,
  kImeStarted = 1,
  kImeProvisional = 2,
};

class ImeComposer {
 public:
  // `state` is the shared composition state the document host reports.
  ImeComposer(NEdit2& editor, int& state) : editor_(editor), state_(state) {}

  // The composition string changed (UTF-16; empty when the composition was cancelled).
  void OnPreedit(std::u16string_view text);
  // The input method committed text.
  void OnCommit(std::u16string_view text);
  // A click or the loss of the focus ends the composition: the provisional text stays as
  // typed and the next composition starts afresh at the caret.
  void End();
  int State() const { return state_; }

 private:
  void RemoveProvisional();
  void TypeBytes(const std::string& bytes);

  NEdit2& editor_;
  int& state_;
  int provisionalChars_ = 0;  // characters of the provisional text right of the caret
};

}  // namespace tav::win
