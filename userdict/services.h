// The process-wide state that start-up sets and the other parts read, and the small shared
// services: message boxes by string number, the registry values of the editor's key, the
// notices sent to the editor's main window.
#pragma once

#include <string>
#include <string_view>

#include "platform/window_types.h"

namespace soraby {

// Directions, which are also the dialog's tabs.
inline constexpr int kDirJK = 0;  // Japanese to Korean
inline constexpr int kDirKJ = 1;  // Korean to Japanese

extern int g_nDirection;        // the tab the dialog opens on
extern bool g_bStartedByEditor; // "/ME" was given
extern bool g_bReadOnly;        // the dictionaries may be viewed but not changed
extern std::string g_strKJDictPath;
extern std::string g_strJKDictPath;
extern plat::HWND g_hMainWindow;  // the dialog's window handle once it exists

// The registry key of the editor, under HKEY_CURRENT_USER.
inline constexpr const char* kRegRoot = "Software\\Pliv";
inline constexpr const char* kRegSection = "Tavlin V2";
inline constexpr const char* kValueFilePath = "FilePath";
inline constexpr const char* kValueKJModified = "KJUserDictModified";
inline constexpr const char* kValueJKModified = "JKUserDictModified";

// The editor's main window class and the codes of the notices it takes.
inline constexpr const char* kEditorWindowClass = "TavlinV2MainWindow";
inline constexpr int USERDICT_JK_CHANGED = 100;
inline constexpr int USERDICT_KJ_CHANGED = 101;
inline constexpr int USERDICT_TOOL_EXIT = 102;

// Shows the string in a box captioned with string 121, warning icon, owned by the dialog when
// it exists. `buttons` is MB_OK, MB_OKCANCEL, MB_YESNOCANCEL or MB_YESNO. Returns the answer.
int ShowMessage(int stringId, unsigned buttons);
// The same with a text of its own (UTF-8) and a chosen icon.
int ShowMessageText(const std::string& text, unsigned type);
// A string with "%s" replaced by `arg`.
std::string FormatString(int stringId, std::string_view arg);
// A string with its two "%s" replaced by `first` and `second`, in order.
std::string FormatString(int stringId, std::string_view first, std::string_view second);

// A string value of "Software\Pliv\<section>\<subsection>" (the section's own key when the
// subsection is empty); `fallback` when the key or value cannot be read.
std::string ReadRegString(std::string_view section, std::string_view subsection,
                          std::string_view name, std::string_view fallback);
// Writes the text as a string value, creating the key; true on success.
bool WriteRegString(std::string_view section, std::string_view subsection, std::string_view name,
                    std::string_view text);

// Sends WM_COPYDATA with the code and the text with its terminator; nothing without a window.
void SendCopyData(plat::HWND window, int code, std::string_view text);
// The editor's main window, 0 when no editor runs.
plat::HWND FindEditorWindow();

}  // namespace soraby
