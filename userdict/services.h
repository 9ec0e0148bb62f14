// The process-wide state that start-up sets and the other parts read, and the small shared
// services: message boxes by string number, the registry values of the editor's key, the
// notices sent to the editor's main window.
#pragma once

#include <string>
#include <string_view>

#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace soraby {

// The dialog's tabs, one for each direction, in their order; the lists of words and the
// limits of each tab's direction are indexed the same way.
inline constexpr int kTabJK = 0;  // Japanese to Korean
inline constexpr int kTabKJ = 1;  // Korean to Japanese
// The tab of a direction, and the direction of a tab.
constexpr int TabOf(tav::contract::Direction direction) {
  return direction == tav::contract::Direction::kKoreanToJapanese ? kTabKJ : kTabJK;
}
constexpr tav::contract::Direction DirectionOfTab(int tab) {
  return tab == kTabKJ ? tav::contract::Direction::kKoreanToJapanese
                       : tav::contract::Direction::kJapaneseToKorean;
}

extern int g_nTab;              // the tab the dialog opens on
extern bool g_bStartedByEditor; // "/ME" was given
extern bool g_bReadOnly;        // the dictionaries may be viewed but not changed
extern std::string g_strKJDictPath;
extern std::string g_strJKDictPath;
extern plat::HWND g_hMainWindow;  // the dialog's window handle once it exists

// The marks set in the editor's registry key when no editor took the notice of a save.
inline constexpr const char* kValueKJModified = "KJUserDictModified";
inline constexpr const char* kValueJKModified = "JKUserDictModified";

// Shows the string in a box captioned with string 121, warning icon, owned by the dialog when
// it exists. `buttons` is MB_OK, MB_OKCANCEL, MB_YESNOCANCEL or MB_YESNO. Returns the answer.
int ShowMessage(int stringId, unsigned buttons);
// The same with a text of its own (UTF-8) and a chosen icon.
int ShowMessageText(const std::string& text, unsigned type);
// A string with "%s" replaced by `arg`.
std::string FormatString(int stringId, std::string_view arg);
// A string with its two "%s" replaced by `first` and `second`, in order.
std::string FormatString(int stringId, std::string_view first, std::string_view second);

// A string value of the editor's registry key; `fallback` when the key or value cannot be read.
std::string ReadEditorValue(std::string_view name, std::string_view fallback);
// Writes the text as a string value of the editor's key, creating the key; true on success.
bool WriteEditorValue(std::string_view name, std::string_view text);

// Sends WM_COPYDATA with the code and the text with its terminator; nothing without a window.
void SendCopyData(plat::HWND window, int code, std::string_view text);
// The editor's main window, 0 when no editor runs.
plat::HWND FindEditorWindow();

}  // namespace soraby
