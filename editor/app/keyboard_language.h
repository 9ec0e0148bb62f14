// The keyboard follows the caret: in the Korean text it types Korean, elsewhere Japanese. The
// view asks by sending itself WM_INPUTLANGCHANGEREQUEST, which the window layer carries to the
// desktop's input method; Korean input also starts in its native (Hangul) conversion mode.
#pragma once

#include "platform/window_types.h"

namespace tav::app {

class KeyboardLanguage {
 public:
  // Switches the keyboard for the text kind that holds the caret (1 Korean, 0 or 12
  // Japanese); the request goes to `view`.
  void Sync(int caretSide, plat::HWND view);
  // The side of the previous call; -1 before any.
  int LastSide() const { return lastSide_; }

 private:
  int lastSide_ = -1;
};

}  // namespace tav::app
