// The program's start before the dialog.
#include "userdict/startup.h"

#include <chrono>
#include <thread>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "userdict/record_list.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"

namespace soraby {

namespace {
// The named mutex that makes "is another instance running?" one atomic question.
constexpr const char* kInstanceMutex = "SorabyUserDictionary";

plat::HWND FindRunningDialog() { return plat::FindWindow({}, LoadString(kStrTitle)); }

plat::HWND WaitForRunningDialog(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (plat::HWND hwnd = FindRunningDialog()) return hwnd;
    if (std::chrono::steady_clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void ShowRefusal(const std::string& text) {
  plat::MessageBox(0, text, LoadString(kStrTitle), plat::MB_OK | plat::MB_ICONWARNING, 65001);
}
}  // namespace

std::string DictionaryFolder() {
  std::string folder = ReadEditorValue(tav::contract::kValueFilePath, "");
  if (folder.empty()) {
    folder = plat::InstallFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  }
  return folder;
}

void SetDictionaryPaths(const std::string& folder) {
  // The names the messages show: one kind of separator, whatever the editor recorded.
  g_strJKDictPath = plat::NormalizePath(folder + "/dat/userdict.jk");
  g_strKJDictPath = plat::NormalizePath(folder + "/dat/userdict.kj");
}

std::string DictionaryAccessProblem(const std::string& path) {
  if (!plat::FileExists(path)) return {};
  if (!plat::CanReadFile(path)) return FormatString(kStrCannotReadAtStart, path);
  if (!plat::CanWriteFile(path)) return FormatString(kStrCannotWriteAtStart, path);
  return {};
}

StartUp RunStartUp(const std::vector<std::string>& args, int firstWindowWaitMs) {
  StartUp start;
  bool another = false;
  start.instance = plat::NamedMutex::Create(kInstanceMutex, false, &another);
  if (plat::HWND running = another ? WaitForRunningDialog(firstWindowWaitMs) : FindRunningDialog()) {
    plat::SetForegroundWindow(running);
    start.outcome = StartUp::Outcome::kBroughtForward;
    return start;
  }
  start.commandLine.Parse(args);
  g_nTab = TabOf(start.commandLine.direction);
  g_bStartedByEditor = start.commandLine.bStartedByEditor;
  SetDictionaryPaths(DictionaryFolder());
  g_bReadOnly = false;
  // What an earlier run killed in the middle of a save left beside the files.
  for (const std::string* path : {&g_strJKDictPath, &g_strKJDictPath}) {
    plat::RemoveLeftoverTemporaries(*path);
    plat::RemoveLeftoverTemporaries(BackupName(*path));
  }
  for (const std::string* path : {&g_strJKDictPath, &g_strKJDictPath}) {
    const std::string problem = DictionaryAccessProblem(*path);
    if (problem.empty()) continue;
    ShowRefusal(problem);
    start.outcome = StartUp::Outcome::kRefused;
    return start;
  }
  // Another instance holds the mutex but never showed its window: rather than edit the same
  // files twice, this one only shows them.
  if (another) {
    ShowMessage(kStrOpenReadOnly, plat::MB_OK);
    g_bReadOnly = true;
  }
  return start;
}

}  // namespace soraby
