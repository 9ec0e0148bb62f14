// Message boxes. The host program decides how a message box is shown by setting one hook
// (the editor shows a dialog, tests record it); without one, the text goes to standard error
// and the default button is taken, so that nothing ever blocks a program without a display.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
  HWND owner = 0;
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  unsigned type = MB_OK;
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Sets the process's hook and returns the previous one (empty for the default).
PLAT_API MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows a message box. Text and caption are bytes in `codePage` (932, 949 or 65001) and are
// handed to the hook in UTF-8. Returns the button chosen; the default answer is the default
// button of `type`.
PLAT_API int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned type,
                        unsigned codePage = 65001);

// The button a box of this type answers when nobody chooses.
PLAT_API int DefaultButton(unsigned type);

}  // namespace plat
