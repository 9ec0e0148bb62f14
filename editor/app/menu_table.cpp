// The main menu's table and the enabling rules of its commands.
#include "editor/app/menu_table.h"

#include <functional>

#include "editor/app/translation_loop.h"
#include "editor/document/document_host.h"
#include "editor/window/pane_edit.h"

namespace tav::app {

// The same commands as the editor window and the translation run know them.
constexpr bool Same(int a, int b) { return a == b; }
// These checks run at compile time: a command number changed in one header but not in the other
// stops the build, instead of sending a menu choice to the wrong command.
static_assert(Same(kMenuEditCut, win::kCmdCut) && Same(kMenuEditCopy, win::kCmdCopy) &&
              Same(kMenuEditPaste, win::kCmdPaste) && Same(kMenuUserDictionary, win::kCmdUserDictionary) &&
              Same(kMenuCorrespondenceJkj, win::kCmdCorrespondence) &&
              Same(kMenuChangeTranslation, win::kCmdChangeTranslation) &&
              Same(kMenuMailTranslation, win::kCmdMailTranslation) &&
              Same(kMenuMailBoth, win::kCmdMailBoth) && Same(kMenuMailReply, win::kCmdMailReply));
static_assert(Same(kMenuTranslateSentence, kCmdTranslateSentence) &&
              Same(kMenuTranslateToEnd, kCmdTranslateToEnd) && Same(kMenuTranslateStop, kCmdTranslateStop));
static_assert(Same(kMenuModeJkj, doc::kCmdModeJkj) && Same(kMenuModeJk, doc::kCmdModeJk) &&
              Same(kMenuModeKj, doc::kCmdModeKj));

namespace {

MenuNode Item(int command, const char* text, Icon icon = Icon::kNone) {
  return MenuNode{MenuNode::kItem, command, text, icon, {}};
}
// Differs from Item only in its kind; which radio item is checked comes from CommandState.
MenuNode Radio(int command, const char* text, Icon icon = Icon::kNone) {
  return MenuNode{MenuNode::kRadio, command, text, icon, {}};
}
// Carries command 0, the number that MenuBarCommands and FindMenuItem pass over.
MenuNode Separator() { return MenuNode{MenuNode::kSeparator, 0, "", Icon::kNone, {}}; }
// A popup has command 0 as well and is told apart by its kind; it takes over the list of its
// children.
MenuNode Popup(const char* text, std::vector<MenuNode> children, Icon icon = Icon::kNone) {
  return MenuNode{MenuNode::kPopup, 0, text, icon, std::move(children)};
}

// Kept in one place because MailPopupTitle must answer exactly the text the table uses.
constexpr const char* kMailPopup = "メール送信 : 原文と訳文";

}  // namespace

// The table is built at the first call and then stays unchanged until the program ends, so
// references and pointers into it remain valid. Texts hold the shortcut after a tab, but that is
// display only: nothing here binds the key.
const std::vector<MenuNode>& MainMenu() {
  static const std::vector<MenuNode> menu = {
      Popup("ファイル(&F)",
            {Item(kMenuFileNew, "新規作成(&N)\tCtrl+N", Icon::kNew),
             Item(kMenuFileOpen, "開く(&O)...\tCtrl+O", Icon::kOpen),
             Item(kMenuFileSave, "上書き保存(&S)\tCtrl+S", Icon::kSave),
             Item(kMenuFileSaveAs, "名前を付けて保存(&A)..."),
             Separator(),
             Item(kMenuFilePrint, "印刷(&P)...\tCtrl+P", Icon::kPrint),
             Item(kMenuFilePrintPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"),
             Item(kMenuFilePrintSetup, "ﾌﾟﾘﾝﾀの設定(&R)..."),
             Separator(),
             Item(kMenuAppExit, "Tavlinの終了(&X)")}),
      Popup("編集(&E)",
            {Item(kMenuEditUndo, "元に戻す(&U)\tCtrl+Z"),
             Separator(),
             Item(kMenuEditCut, "切り取り(&T)\tCtrl+X", Icon::kCut),
             Item(kMenuEditCopy, "ｺﾋﾟｰ(&C)\tCtrl+C", Icon::kCopy),
             Item(kMenuEditPaste, "貼り付け(&P)\tCtrl+V", Icon::kPaste),
             Separator(),
             Item(kMenuEditSelectAll, "全てを選択(&A)\tCtrl+A"),
             Separator(),
             Item(kMenuEditFind, "検索(&S)...\tCtrl+F"),
             Item(kMenuEditFindNext, "次を検索(&N)\tF3"),
             Item(kMenuEditReplace, "置換(&R)...\tCtrl+H"),
             Separator(),
             Item(kMenuEditJump, "ｼﾞｬﾝﾌﾟ(&J)...\tCtrl+J")}),
      Popup("翻訳(&R)",
            {Item(kMenuTranslateSentence, "一文翻訳(&T)\tCtrl+T"),
             Item(kMenuTranslateToEnd, "翻訳(&A)", Icon::kTranslate),
             Item(kMenuTranslateStop, "翻訳中止(&S)\tESC", Icon::kStop),
             Separator(),
             Item(kMenuLock, "翻訳ロック(&L)", Icon::kLock),
             Item(kMenuUnlock, "翻訳ロック解除(&U)"),
             Item(kMenuHalfLock, "翻訳日韓ロック(&H)", Icon::kHalfLock),
             Separator(),
             Popup("翻訳モード(&M)",
                   {Radio(kMenuModeKj, "韓日", Icon::kModeKj),
                    Radio(kMenuModeJkj, "日韓日", Icon::kModeJkj)})}),
      Popup("単語(&W)",
            {Item(kMenuUserDictionary, "辞書登録(&U)...", Icon::kRegister),
             Separator(),
             Item(kMenuCorrespondenceJkj, "日⇔韓⇔日対応(&B)"),
             Item(kMenuChangeTranslation, "訳語変更(&Y)...\tCtrl+Y")}),
      Popup("ﾂｰﾙ(&T)",
            {Item(kMenuTranslateFiles, "連続ファイル翻訳...", Icon::kFiles),
             Separator(),
             Item(kMenuMailTranslation, "メール送信 : 訳文"),
             Popup(kMailPopup,
                   {Item(kMenuMailBoth, "指定しない", Icon::kMail),
                    Item(kMenuMailReply, "返信メール", Icon::kReply)},
                   Icon::kMail),
             Separator(),
             Item(kMenuCustomizeToolBar, "ツールバーカスタマイズ(&M)..."),
             Item(kMenuSettings, "設定(&E)...", Icon::kSettings)}),
      Popup("ヘルプ(&H)",
            {Item(kMenuHelpContents, "目次(&C)\tF1"),
             Item(kMenuHelpIndex, "キーワード(&I)"),
             Item(kMenuHelpSearch, "検索(&H)"),
             Separator(),
             Item(kMenuAppAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)...", Icon::kAbout)}),
  };
  return menu;
}

// The number follows from the File popup above: four items, a separator, three print items and
// another separator make 9 entries ahead of the exit item. Adding or removing one of them means
// changing it here too.
int RecentFilesPosition() { return 9; }  // before the separator in front of the exit item

const char* MailPopupTitle() { return kMailPopup; }

// Mode 1 gives the Korean-Japanese command, 2 the Japanese-Korean one, and 0 or another value the
// three-way one. The table holds only the three-way command, so a lookup of the other two with
// FindMenuItem finds nothing.
int CorrespondenceCommandOfMode(int mode) {
  return mode == 1 ? kMenuCorrespondenceKj : mode == 2 ? kMenuCorrespondenceJk : kMenuCorrespondenceJkj;
}

// Must choose by the same mode numbers as CorrespondenceCommandOfMode, or the text would name
// another command than the one that runs. The fallback text repeats the table's.
std::string CorrespondenceText(int mode) {
  return mode == 1 ? "韓⇔日対応(&B)" : mode == 2 ? "日⇔韓対応(&B)" : "日⇔韓⇔日対応(&B)";
}

// Walks the table depth first, so the commands come in menu order, with a popup's children in the
// place of the popup. The translation popup thus ends with half lock, then the two modes of its
// inner popup.
std::vector<int> MenuBarCommands() {
  std::vector<int> commands;
  // A std::function held by name, since the lambda has to call itself for nested popups.
  std::function<void(const std::vector<MenuNode>&)> walk = [&](const std::vector<MenuNode>& nodes) {
    for (const MenuNode& n : nodes) {
      if (n.kind == MenuNode::kPopup) walk(n.children);
      else if (n.command != 0) commands.push_back(n.command);
    }
  };
  walk(MainMenu());
  return commands;
}

// Answers a pointer into the static table, which the caller must not free, or null for 0 and for
// commands the menu bar lacks, such as kMenuModeJk.
const MenuNode* FindMenuItem(int command) {
  std::function<const MenuNode*(const std::vector<MenuNode>&)> walk =
      [&](const std::vector<MenuNode>& nodes) -> const MenuNode* {
    for (const MenuNode& n : nodes) {
      if (n.kind == MenuNode::kPopup) {
        // Returns only on a hit; a popup without the command lets the search go on with its next
        // sibling.
        if (const MenuNode* found = walk(n.children)) return found;
      } else if (n.command == command && command != 0) {
        return &n;
      }
    }
    return nullptr;
  };
  return walk(MainMenu());
}

// Works from the given state alone and changes nothing, so it can be asked at any time. Each case
// sets `enabled`; only the mode commands set `checked`, and the others keep its default.
CommandUi CommandState(int command, const ViewState& s) {
  const bool idle = !s.running;
  // Only this bit is looked at: a state of 0x11 counts as spanning, 0x01 does not.
  const bool spansColumns = (s.selectionState & 0x10) != 0;
  CommandUi ui;
  switch (command) {
    // Always available, a run or not.
    case kMenuAppExit:
    case kMenuAppAbout:
    case kMenuHelpContents:
    case kMenuHelpIndex:
    case kMenuHelpSearch:
    case kMenuContextHelp:
    case kMenuDefaultHelp:
    case kMenuToggleLock:
    case kMenuChangeImeMode:
      ui.enabled = true;
      break;
    case kMenuTranslateStop:
      ui.enabled = s.running;
      break;
    case kMenuFileSave:
      ui.enabled = idle && s.modified;
      break;
    case kMenuEditUndo:
      ui.enabled = s.editorExists && idle && s.undoKind != 0;
      break;
    case kMenuEditCut:
    case kMenuEditCopy:
      ui.enabled = s.editorExists && idle && s.selectionSide != 0;
      break;
    case kMenuEditPaste:
      ui.enabled = s.editorExists && idle && s.canPaste;
      break;
    case kMenuEditFind:
    case kMenuEditReplace:
    case kMenuCorrespondenceKj:
    case kMenuCorrespondenceJk:
    case kMenuCorrespondenceJkj:
    case kMenuChangeTranslation:
      ui.enabled = idle && !spansColumns;
      break;
    case kMenuEditFindNext:
      ui.enabled = idle && !spansColumns && s.findTextEntered;
      break;
    case kMenuHalfLock:
    // Mode 0 is the three-way mode, as the check marks of the mode commands below show; in modes 1
    // and 2 half locking is disabled.
    case kMenuHalfUnlock:
      ui.enabled = idle && s.mode == 0;
      break;
    case kMenuModeJkj:
    case kMenuModeJk:
    case kMenuModeKj:
      ui.enabled = s.editorExists && idle;
      // Worked out apart from `enabled`, so the current mode keeps its mark while a run disables
      // the choice. At most one of the three matches: with mode 1 only kMenuModeKj is checked.
      ui.checked = (command == kMenuModeJkj && s.mode == 0) ||
                   (command == kMenuModeKj && s.mode == 1) ||
                   (command == kMenuModeJk && s.mode == 2);
      break;
    case kMenuUserDictionary:
      // Side 2 alone is ruled out; 0, 1 and 3 pass, so unlike cutting and copying this does not
      // need a side other than 0.
      ui.enabled = idle && !s.userDictionaryRunning && s.selectionSide != 2;
      break;
    case kMenuTranslateFiles:
      ui.enabled = idle && s.fileTranslatorInstalled && !s.fileTranslatorRunning;
      break;
    default:
      // A range of commands, both ends included, and therefore tested here instead of by a case
      // for each number. Sides 0 and 2 disable them.
      if (command >= kMenuStoreToBufferFirst && command <= kMenuStoreToBufferLast) {
        ui.enabled = idle && (s.selectionSide == 1 || s.selectionSide == 3);
      } else {
        // The rest of the view's commands: while no run is under way. A new document during a
        // run would pull the sentences from under it, so it waits for the run's end too.
        ui.enabled = idle;
      }
      break;
  }
  return ui;
}

}  // namespace tav::app
