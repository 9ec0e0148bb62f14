// The view's mail commands on the main window: the document's mail written as a message file
// and handed to the desktop's mail program; the reply puts the table of source and translation
// on the clipboard and tells the user to paste it into the reply the mail program has open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/app/recipients.h"

namespace tav::app::wxui {

class MainFrame;

struct MailCommandSetup {
  // The program that opens the written mail; the file's path is added as its last argument.
  std::vector<std::string> opener{"xdg-open"};
  // Where the private folder of the mail file is made (empty: the temporary folder).
  std::string folderBase;
  // The Date value of a mail (unset: the moment the mail is made, in local time).
  std::function<std::string()> date;
  // Opens the address book the recipient items come from.
  AddressBookOpener addressBook = print::OpenAddressBook;
};

// Hooks the mail commands' handlers into the frame (replacing earlier ones), with the
// recipients' commands 10000 to 10100; the recipient items of the mail popup (and of the
// editor's context menu) are made again from the address book whenever a menu opens.

void InstallMailCommands(MainFrame& frame, MailCommandSetup setup = {});
// Makes the recipient items again now (what opening a menu does).
void RebuildRecipientItems(MainFrame& frame);

}  // namespace tav::app::wxui
