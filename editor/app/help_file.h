// The editor's help: the help file named by SYSTEM "HelpFilePath" (default "tavlin.chm", a
// relative name taken in the program folder), asked for when it cannot be read, and opened
// with the desktop's handler for its kind (an HTML file in the browser).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tav::app {

// "ヘルプファイルが見つかりませんでした。\nヘルプファイルがある場所を指定してください。"
extern const char* const kHelpMissingQuestion;

// What a help request of the frame asks for: help on a context (the F1 key), or the index.
enum HelpRequest : int { kHelpContext = 1, kHelpIndex = 3 };
// The frame's help context, asked for by the F1 key.
inline constexpr unsigned long kMainFrameHelpContext = 0x20000 + 128;
// The help context of a command: F1 over a menu item asks for this plus the item's command.
inline constexpr unsigned long kCommandHelpContextBase = 0x10000;

// "Not Exist Html Help File\n\n   File Path [ <path> ]"
std::string HelpFileMissingMessage(const std::string& path);

class HelpFile {
 public:
  // The user picks a help file; nothing when the choice was cancelled.
  using Chooser = std::function<std::optional<std::string>()>;

  HelpFile(std::string programFolder, unsigned long ownerWindow = 0)
      : programFolder_(std::move(programFolder)), owner_(ownerWindow) {}

  // The path the profile names, made absolute.
  std::string ConfiguredPath() const;
  // The help file's path when it can be read. Otherwise the yes/no question; on yes the user
  // chooses a file, which is kept in the profile. Empty when no file was found or chosen.
  std::string Locate(const Chooser& choose) const;
  // Opens a help file with the desktop's handler; false with the reason in *error when the
  // handler cannot be started.
  bool Open(const std::string& path, std::string* error = nullptr) const;
  // The help commands: locate, then open; false when nothing was opened.
  bool Show(const Chooser& choose, std::string* error = nullptr) const;
  // A help request of the frame: locate; a context request opens the file (the desktop's
  // handler knows no contexts: the file opens at its start); without a file the missing file
  // is reported with its path. True when the file was opened.
  bool Request(unsigned long context, int request, const Chooser& choose,
               std::string* error = nullptr) const;

  // The handler's command, to which the path is added as the last argument ("xdg-open").
  void SetOpener(std::vector<std::string> command) { opener_ = std::move(command); }

 private:
  std::string programFolder_;
  unsigned long owner_;
  std::vector<std::string> opener_{"xdg-open"};
};

}  // namespace tav::app
