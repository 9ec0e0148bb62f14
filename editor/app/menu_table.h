// The editor's main menu as data: the popups and items with their command ids, texts and
// pictures, and the rules that enable and check each command from the state of the view.
// The toolkit layer builds its menu bar from this table and asks these rules whenever the
// menus or the tool bar are brought up to date.
#pragma once

#include <string>
#include <vector>

#include "editor/app/icons.h"

namespace tav::app {

// Commands of the menus, the tool bar and the keys of "User.acl".
enum MenuCommand : int {
  // File
  kMenuFileNew = 57600,
  kMenuFileOpen = 57601,
  kMenuFileSave = 57603,
  kMenuFileSaveAs = 57604,
  kMenuFilePrintSetup = 57606,
  kMenuFilePrint = 57607,
  kMenuFilePrintPreview = 57609,
  kMenuAppExit = 57665,
  // Edit
  kMenuEditUndo = 57643,
  kMenuEditCut = 57635,
  kMenuEditCopy = 57634,
  kMenuEditPaste = 57637,
  kMenuEditSelectAll = 57642,
  kMenuEditFind = 32778,
  kMenuEditFindNext = 32783,
  kMenuEditReplace = 32781,
  kMenuEditJump = 32786,
  // Translation
  kMenuTranslateSentence = 32787,
  kMenuTranslateToEnd = 32773,
  kMenuTranslateStop = 32774,
  kMenuLock = 32777,
  kMenuUnlock = 32798,
  kMenuHalfLock = 33018,
  kMenuHalfUnlock = 33017,  // no menu item
  kMenuToggleLock = 32784,  // no menu item
  kMenuModeJkj = 33002,
  kMenuModeJk = 33003,  // no menu item
  kMenuModeKj = 33004,
  // Word
  kMenuUserDictionary = 32800,
  kMenuCorrespondenceKj = 33013,
  kMenuCorrespondenceJk = 33014,
  kMenuCorrespondenceJkj = 33015,
  kMenuChangeTranslation = 32776,
  // Tools
  kMenuTranslateFiles = 33028,
  kMenuMailTranslation = 33030,
  kMenuMailBoth = 33037,
  kMenuMailReply = 33047,
  kMenuCustomizeToolBar = 33000,
  kMenuBarCustomize = 33006,  // the tool bar's own command
  kMenuSettings = 33008,
  // Help
  kMenuHelpContents = 33022,
  kMenuHelpIndex = 57666,
  kMenuHelpSearch = 33023,
  kMenuAppAbout = 57664,
  // Keys only
  kMenuShowMultiBuffer = 30000,
  kMenuStoreToBufferFirst = 30001,
  kMenuStoreToBufferLast = 30010,
  kMenuChangeImeMode = 33059,
  kMenuContextHelp = 57670,  // F1
  kMenuDefaultHelp = 57671,
  // Recipients of the mail popup: 10000 + index
  kMenuRecipientFirst = 10000,
  kMenuRecipientLast = 10100,
};

struct MenuNode {
  enum Kind { kItem, kRadio, kSeparator, kPopup };
  Kind kind = kItem;
  int command = 0;   // 0 for separators and popups
  std::string text;  // UTF-8, with "&" before the mnemonic and "\t" before the key text
  Icon icon = Icon::kNone;
  std::vector<MenuNode> children;  // a popup's items
};

// The menu bar's popups, in order: file, edit, translation, word (its item at position 2 is
// the correspondence command of the mode), tools (with the mail popup), help.
const std::vector<MenuNode>& MainMenu();
// Position of the recent-file entries in the file popup: after this many items.
int RecentFilesPosition();
// Title of the mail popup of the tools menu.
const char* MailPopupTitle();

// The correspondence command shown for a translation mode (0 three-way, 1 Korean to Japanese,
// 2 Japanese to Korean) and its menu text.
int CorrespondenceCommandOfMode(int mode);
std::string CorrespondenceText(int mode);

// Every command that has an item in the menu bar, in menu order (the correspondence command
// as the table holds it, the three-way one).
std::vector<int> MenuBarCommands();
// The item of a command (null when the menu has none).
const MenuNode* FindMenuItem(int command);

// What the enabling rules read of the view.
struct ViewState {
  bool editorExists = true;
  bool running = false;           // a translation run is under way
  bool modified = false;          // the document holds unsaved changes
  int mode = 1;                   // translation mode
  int selectionSide = 0;          // 0 none, 1 inside a column, 2 whole sentences, 3 ...
  int selectionState = 0;         // bit 0x10: the selection spans columns
  int undoKind = 0;               // 0: nothing to undo
  bool canPaste = false;
  bool findTextEntered = false;   // a find text was entered in the find or replace dialog
  bool userDictionaryRunning = false;
  bool fileTranslatorRunning = false;
  bool fileTranslatorInstalled = true;  // the file-translation program is beside the editor
};

struct CommandUi {
  bool enabled = false;
  bool checked = false;  // radio items only
};

// The state of a command by the rules of the view. A command that has no handler yet is greyed
// by the caller whatever this says.
CommandUi CommandState(int command, const ViewState& state);

}  // namespace tav::app
