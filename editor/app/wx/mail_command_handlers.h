// The view's mail commands on the main window: the document's mail written as a message file
// and handed to the desktop's mail program; the reply, which would paste into another mail
// program's open window, says how to go about it instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tav::app::wxui {

class MainFrame;

struct MailCommandSetup {
  // The program that opens the written mail; the file's path is added as its last argument.
  std::vector<std::string> opener{"xdg-open"};
  // Where the private folder of the mail file is made (empty: the temporary folder).
  std::string folderBase;
  // The Date value of a mail (unset: the moment the mail is made, in local time).
  std::function<std::string()> date;
};

// Hooks the mail commands' handlers into the frame (replacing earlier ones).
void InstallMailCommands(MainFrame& frame, MailCommandSetup setup = {});

}  // namespace tav::app::wxui
