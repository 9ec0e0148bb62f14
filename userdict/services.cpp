// Process-wide state and shared services.
#include "userdict/services.h"

#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "userdict/soraby_strings.h"

namespace soraby {

// Holds the process-wide settings and gives one route to message boxes, the editor's registry
// values and its main window. Text comes from LoadString, passes through FormatString where it has
// a placeholder, and ends in ShowMessageText; ShowMessage is the short way for a fixed string. The
// owner is read from g_hMainWindow at each box, so a box shown before that is set has no owner.
int g_nTab = kTabJK;
bool g_bStartedByEditor = false;
bool g_bReadOnly = false;
std::string g_strKJDictPath;
std::string g_strJKDictPath;
plat::HWND g_hMainWindow = 0;

int ShowMessage(int stringId, unsigned buttons) {
  return ShowMessageText(LoadString(stringId), buttons | plat::MB_ICONWARNING);
}

int ShowMessageText(const std::string& text, unsigned type) {
  return plat::MessageBox(g_hMainWindow, text, LoadString(kStrCaption), type, 65001);
}

std::string FormatString(int stringId, std::string_view arg) {
  std::string text = LoadString(stringId);
  const std::size_t at = text.find("%s");
  // Without a placeholder the text goes back unchanged; only the first one is replaced.
  if (at != std::string::npos) text.replace(at, 2, arg);
  return text;
}

std::string FormatString(int stringId, std::string_view first, std::string_view second) {
  std::string text = FormatString(stringId, first);
  // The search resumes behind the inserted text, so a "%s" inside `first` is not normally taken
  // for the second placeholder. "%s / %s" with "a.kj" becomes "a.kj / %s", and the search starts
  // at 4 and finds 7.
  const std::size_t at = text.find("%s", text.find(first) + first.size());
  if (at != std::string::npos) text.replace(at, 2, second);
  return text;
}

std::string ReadEditorValue(std::string_view name, std::string_view fallback) {
  plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  if (!hive) return std::string(fallback);
  auto value = hive->QueryValue(tav::contract::kEditorRegistryKey, name);
  if (!value) return std::string(fallback);
  // A value that does not read as a string counts as missing.
  auto text = value->AsString();
  return text ? *text : std::string(fallback);
}

bool WriteEditorValue(std::string_view name, std::string_view text) {
  plat::RegistryHive* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  return hive && hive->SetValue(tav::contract::kEditorRegistryKey, name,
                                plat::RegValue::String(text)) == plat::RegStatus::kOk;
}

void SendCopyData(plat::HWND window, int code, std::string_view text) {
  if (window == 0) return;
  std::string data(text);
  plat::COPYDATASTRUCT copy;
  copy.dwData = static_cast<std::uintptr_t>(code);
  // The count includes the terminator: "abc" is sent as 4 bytes.
  copy.cbData = static_cast<std::uint32_t>(data.size() + 1);
  copy.lpData = data.c_str();
  // The editor is waited for while it responds; a stopped or hung one is given up on.
  plat::SendMessageTimeout(window, plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&copy),
                           plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, nullptr);
}

plat::HWND FindEditorWindow() { return plat::FindWindow(tav::contract::kEditorWindowClass); }

}  // namespace soraby
