// Message boxes through the host program's hook.
#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

#include "platform/codepage.h"

namespace plat {
namespace {

std::mutex g_hookMutex;
MessageBoxHook g_hook;

// Code page 0 is taken as UTF-8; such text passes through unchanged and unchecked.
std::string ToUtf8(std::string_view bytes, unsigned codePage) {
  if (codePage == 0 || codePage == kCpUtf8) return std::string(bytes);
  return Convert(bytes, codePage, kCpUtf8);
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  MessageBoxHook previous = std::move(g_hook);
  g_hook = std::move(hook);
  return previous;
}

// The low four bits of `type` pick the row and bits 8 to 11 the column: MB_YESNO | MB_DEFBUTTON2
// is 0x104, row 4, column 1, so IDNO.
int DefaultButton(unsigned type) {
  static const int kButtons[][3] = {
      {IDOK, 0, 0},                 // MB_OK
      {IDOK, IDCANCEL, 0},          // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE}, // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},      // MB_YESNOCANCEL
      {IDYES, IDNO, 0},             // MB_YESNO
      {IDRETRY, IDCANCEL, 0},       // MB_RETRYCANCEL
  };
  unsigned buttons = type & 0xF;
  if (buttons >= sizeof kButtons / sizeof kButtons[0]) return IDOK;
  unsigned which = (type >> 8) & 0xF;
  // A 0 in the table means the box has no such button, and the first is taken: MB_OKCANCEL |
  // MB_DEFBUTTON3 gives IDOK.
  if (which > 2 || kButtons[buttons][which] == 0) which = 0;
  return kButtons[buttons][which];
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned type,
               unsigned codePage) {
  MessageBoxRequest request;
  request.owner = owner;
  request.text = ToUtf8(text, codePage);
  request.caption = ToUtf8(caption, codePage);
  request.type = type;
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    // The hook is copied and then called without the lock, so it may open another message box or
    // replace the hook without deadlock, and a replacement meanwhile does not destroy the running
    // copy.
    hook = g_hook;
  }
  if (hook) return hook(request);
  std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
  std::fflush(stderr);
  return DefaultButton(type);
}

}  // namespace plat
