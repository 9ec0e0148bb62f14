// Finding and opening the editor's help file.
#include "editor/app/help_file.h"

#include <cstdio>

#include "editor/app/app_settings.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process_launch.h"

namespace tav::app {

// Finds the help file and hands it to an external opener program. Show and Request both begin with
// Locate, which tries the configured path and falls back on a question and the caller's chooser. A
// chosen path is written to the profile, so the next ConfiguredPath returns it.
const char* const kHelpMissingQuestion =
    "ヘルプファイルが見つかりませんでした。\nヘルプファイルがある場所を指定してください。";

std::string HelpFile::ConfiguredPath() const {
  std::string path = AppSettings::GetUserString("SYSTEM", "HelpFilePath", "tavlin.chm");
  // The two parts are joined as they are, so programFolder_ has to end in a slash.
  if (!path.empty() && path[0] != '/') path = programFolder_ + path;
  return path;
}

std::string HelpFile::Locate(const Chooser& choose) const {
  const std::string path = ConfiguredPath();
  if (std::FILE* f = plat::OpenFile(path, "rb")) {
    std::fclose(f);
    if (plat::FileExists(path)) return path;  // a folder opens too, but is no help file
  }
  if (plat::MessageBox(static_cast<plat::HWND>(owner_), kHelpMissingQuestion, "Tavlin",
                       plat::MB_YESNO | plat::MB_ICONWARNING) != plat::IDYES)
    return {};
  // An empty chooser counts as a cancelled choice.
  const std::optional<std::string> chosen = choose ? choose() : std::nullopt;
  if (!chosen || chosen->empty()) return {};
  AppSettings::WriteUserString("SYSTEM", "HelpFilePath", *chosen);
  return *chosen;
}

bool HelpFile::Open(const std::string& path, std::string* error) const {
  // The path is an argument of its own, so blanks in it need no quoting.
  std::vector<std::string> argv = opener_;
  argv.push_back(path);
  return plat::LaunchProcess(argv, {}, error) != nullptr;
}

std::string HelpFileMissingMessage(const std::string& path) {
  return "Not Exist Html Help File\n\n   File Path [ " + path + " ]";
}

bool HelpFile::Request(unsigned long /*context*/, int request, const Chooser& choose,
                       std::string* error) const {
  const std::string path = Locate(choose);
  if (path.empty()) {
    // The profile is unchanged when Locate gives nothing, so this names the path that was tried.
    plat::MessageBox(static_cast<plat::HWND>(owner_), HelpFileMissingMessage(ConfiguredPath()),
                     "Tavlin", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return false;
  }
  // An index request still goes through Locate, question included, but opens nothing and returns
  // false.
  return request == kHelpContext && Open(path, error);
}

bool HelpFile::Show(const Chooser& choose, std::string* error) const {
  const std::string path = Locate(choose);
  return !path.empty() && Open(path, error);
}

}  // namespace tav::app
