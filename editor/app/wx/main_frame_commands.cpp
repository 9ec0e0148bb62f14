// The main window's commands: the menus and the tool bar built from their tables, the
// enabled and checked marks the rules give them, and the routing of a command to its handler.
#include "editor/app/wx/main_frame.h"

#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/app/help_file.h"
#include "editor/app/user_accel.h"
#include "editor/app/view_commands.h"
#include "editor/app/wx/frame_bars.h"
#include "editor/app/wx/icon_bitmaps.h"
#include "editor/app/wx/main_frame_ids.h"
#include "editor/document/messages.h"
#include "editor/window/edit_clipboard.h"
#include "platform/message_box.h"
#include "platform/wx/key_indicators.h"

namespace tav::app::wxui {

std::vector<int>& MenuCommands() {
  static std::vector<int> commands;
  return commands;
}

int MenuIdOfCommand(int command) {
  auto& commands = MenuCommands();
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (commands[i] == command) return kMenuIdBase + static_cast<int>(i);
  commands.push_back(command);
  return kMenuIdBase + static_cast<int>(commands.size() - 1);
}

int ModeOfCommand(int command) {
  switch (command) {
    case doc::kCmdModeKj: return doc::kModeKoreanToJapanese;
    case doc::kCmdModeJk: return doc::kModeJapaneseToKorean;
    default: return doc::kModeJapaneseKoreanJapanese;
  }
}

wxString MainFrame::MenuItemText(const MenuNode& node) const {
  // The menu shows the key "User.acl" gives a command, and no other.
  std::string text = node.text;
  text.erase(std::min(text.size(), text.find('\t')));
  for (const AccelRecord& r : accelerators_) {
    if (r.command != node.command) continue;
    const std::string key = KeyText(r);
    if (!key.empty()) text += "\t" + key;
    break;
  }
  return wxString::FromUTF8(text);
}

bool MainFrame::SaveAccelerators(std::vector<AccelRecord> records) {
  if (!SaveUserAccelerators(settings_.ProgramFolder(), records)) return false;
  accelerators_ = std::move(records);
  // The items' key texts are the keys the toolkit's menus answer.
  if (wxMenuBar* bar = GetMenuBar())
    for (int command : MenuBarCommands())
      if (const MenuNode* node = FindMenuItem(command))
        if (wxMenuItem* item = bar->FindItem(MenuIdOfCommand(command))) item->SetItemLabel(MenuItemText(*node));
  return true;
}

void MainFrame::BuildMenu() {
  const auto textOf = [this](const MenuNode& node) { return MenuItemText(node); };
  std::function<void(wxMenu*, const std::vector<MenuNode>&)> fill =
      [&](wxMenu* menu, const std::vector<MenuNode>& nodes) {
        for (const MenuNode& node : nodes) {
          wxMenuItem* item = nullptr;
          switch (node.kind) {
            case MenuNode::kSeparator:
              menu->AppendSeparator();
              continue;
            case MenuNode::kPopup: {
              auto* sub = new wxMenu;
              fill(sub, node.children);
              item = new wxMenuItem(menu, wxID_ANY, wxString::FromUTF8(node.text), wxEmptyString,
                                    wxITEM_NORMAL, sub);
              break;
            }
            case MenuNode::kRadio:
              item = new wxMenuItem(menu, MenuIdOfCommand(node.command), textOf(node),
                                    wxEmptyString, wxITEM_RADIO);
              break;
            case MenuNode::kItem:
              item = new wxMenuItem(menu, MenuIdOfCommand(node.command), textOf(node));
              break;
          }
          // A radio item shows its mark, not a picture.
          if (node.icon != Icon::kNone && node.kind != MenuNode::kRadio)
            item->SetBitmap(IconBitmap(node.icon, 16));
          menu->Append(item);
        }
      };
  auto* bar = new wxMenuBar;
  const auto& menus = MainMenu();
  for (std::size_t i = 0; i < menus.size(); ++i) {
    auto* menu = new wxMenu;
    fill(menu, menus[i].children);
    bar->Append(menu, wxString::FromUTF8(menus[i].text));
    if (i == 0) fileMenu_ = menu;
    if (i == 3) wordMenu_ = menu;
  }
  SetMenuBar(bar);
  UpdateRecentMenu();
  UpdateModeMenu();
}

void MainFrame::UpdateModeMenu() {
  if (!wordMenu_) return;
  const int wanted = CorrespondenceCommandOfMode(mode_);
  wxMenuItem* at = wordMenu_->FindItemByPosition(2);
  if (at && at->GetId() == MenuIdOfCommand(wanted)) return;
  if (at) wordMenu_->Destroy(at);
  wordMenu_->Insert(2, MenuIdOfCommand(wanted), wxString::FromUTF8(CorrespondenceText(mode_)));
}

void MainFrame::UpdateRecentMenu() {
  if (!fileMenu_) return;
  for (int i = 0; i < RecentFiles::kCapacity; ++i)
    if (fileMenu_->FindItem(MenuIdOfCommand(RecentFiles::kFirstCommand + i)))
      fileMenu_->Destroy(MenuIdOfCommand(RecentFiles::kFirstCommand + i));
  if (recentSeparator_) fileMenu_->Destroy(recentSeparator_);
  recentSeparator_ = nullptr;
  const auto& paths = recent_.Paths();
  if (paths.empty()) return;
  // The entries stand between the last separator and the exit item.
  std::size_t at = fileMenu_->GetMenuItemCount();
  while (at > 0 && !fileMenu_->FindItemByPosition(at - 1)->IsSeparator()) --at;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const int command = RecentFiles::kFirstCommand + static_cast<int>(i);
    fileMenu_->Insert(at++, MenuIdOfCommand(command),
                      wxString::FromUTF8(recent_.MenuText(static_cast<int>(i))),
                      wxString::FromUTF8(paths[i]));
  }
  recentSeparator_ = fileMenu_->InsertSeparator(at);
  UpdateMenus();
}

void MainFrame::ShowAboutBox() {
  wxDialog dialog(this, wxID_ANY, wxString::FromUTF8("Tavlinのﾊﾞｰｼﾞｮﾝ情報"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(&dialog, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
           0, wxALL, 12);
  auto* lines = new wxBoxSizer(wxVERTICAL);
  for (const char* line : {"Tavlin Version 2", "韓日・日韓 翻訳エディタ"})
    lines->Add(new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8(line)), 0, wxBOTTOM, 6);
  row->Add(lines, 1, wxTOP | wxRIGHT, 12);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(row, 1, wxEXPAND);
  all->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
  dialog.SetSizerAndFit(all);
  dialog.CentreOnParent();
  dialog.ShowModal();
}

ViewState MainFrame::CurrentViewState(bool askClipboard) {
  ViewState state;
  state.editorExists = canvas_ != nullptr;
  state.running = IsTranslating();
  state.mode = mode_;
  state.findTextEntered = findTextEntered_;
  if (canvas_) {
    state.modified = Editor().Store().IsModified();
    state.selectionSide = Editor().GetSelectionSide();
    state.selectionState = Editor().GetSelectionState();
    state.undoKind = Editor().Store().GetUndoKind();
    // Asking the clipboard waits for its owner in a loop of its own, in which timers and
    // other clipboard users run: it is asked only when asked for, never while another
    // question to it is under way, and never during a run (paste is unavailable then anyway).
    if (askClipboard && clipboard_ && !askingClipboard_ && !state.running &&
        !wxTheClipboard->IsOpened()) {
      askingClipboard_ = true;
      lastCanPaste_ = win::CEditClipboard(Editor(), *clipboard_).CanPaste() != 0;
      askingClipboard_ = false;
    }
    state.canPaste = lastCanPaste_;
  }
  if (companions_) {
    state.userDictionaryRunning = companions_->UserDictionaryRunning();
    state.fileTranslatorRunning = companions_->FileTranslatorRunning();
    state.fileTranslatorInstalled = companions_->FileTranslatorInstalled();
  }
  return state;
}

int MainFrame::MenuIdOf(int command) { return MenuIdOfCommand(command); }

namespace {

bool IsRecentFileCommand(int command) {
  return command >= RecentFiles::kFirstCommand &&
         command < RecentFiles::kFirstCommand + RecentFiles::kCapacity;
}

}  // namespace

CommandUi MainFrame::StateWithHandler(int command, const ViewState& state) {
  // The recent files open whenever no run holds the document.
  if (IsRecentFileCommand(command)) return CommandUi{!IsTranslating(), false};
  CommandUi ui = CommandState(command, state);
  if (!HasCommandHandler(command)) ui.enabled = false;
  return ui;
}

CommandUi MainFrame::CommandStateOf(int command) {
  return StateWithHandler(command, CurrentViewState(command == kMenuEditPaste));
}

void MainFrame::UpdateMenus() {
  wxMenuBar* bar = GetMenuBar();
  if (!bar || !canvas_ || !companions_) return;  // not made whole yet
  UpdateModeMenu();
  const ViewState state = CurrentViewState(true);
  UpdateToolBarState(false);
  for (int command : MenuCommands()) {
    const int id = MenuIdOfCommand(command);
    wxMenuItem* item = bar->FindItem(id);
    if (!item) continue;  // a recent-file entry or a correspondence command not listed now
    const CommandUi ui = StateWithHandler(command, state);
    item->Enable(ui.enabled);
    if (item->IsRadio() && ui.checked) item->Check(true);
  }
}

void MainFrame::SetCommandHandler(int command, std::function<void()> handler) {
  const int id = MenuIdOfCommand(command);  // known to the menus from now on
  handlers_[command] = std::move(handler);
  // Only this command's item and button change: the others keep their state (and the
  // clipboard is not asked once for each handler hooked at start-up).
  const CommandUi ui = CommandStateOf(command);
  if (wxMenuBar* bar = GetMenuBar())
    if (wxMenuItem* item = bar->FindItem(id)) item->Enable(ui.enabled);
  if (wxToolBar* tools = GetToolBar(); tools && tools->FindById(id)) tools->EnableTool(id, ui.enabled);
}

void MainFrame::RegisterBuiltInCommands() {
  const auto on = [this](int command, std::function<void()> handler) {
    MenuIdOfCommand(command);
    handlers_[command] = std::move(handler);
  };
  on(kCmdFileNew, [this] { NewDocument(); });
  on(kCmdFileOpen, [this] { OpenWithDialog(); });
  on(kCmdFileSave, [this] { SaveWithDialog(); });
  on(kCmdFileSaveAs, [this] { SaveWithDialog(); });
  on(kCmdAppExit, [this] { Close(); });
  on(kCmdAppAbout, [this] { ShowAboutBox(); });
  on(kCmdTranslateSentence, [this] { StartRun(false); });
  on(kCmdTranslateToEnd, [this] { StartRun(true); });
  on(kCmdTranslateStop, [this] { StopTranslation(); });
  on(kCmdUserDictionary, [this] { StartUserDictionary(); });
  on(kCmdTranslateFiles, [this] {
    companions_->StartFileTranslator(mode_ == doc::kModeKoreanToJapanese
                                         ? contract::Direction::kKoreanToJapanese
                                         : contract::Direction::kJapaneseToKorean);
    UpdateMenus();
  });
  for (int command : {doc::kCmdModeJkj, doc::kCmdModeJk, doc::kCmdModeKj})
    on(command, [this, command] {
      SetTranslationMode(ModeOfCommand(command));
      UpdateMenus();
    });
  on(win::kCmdCut, [this] { win::CEditClipboard(Editor(), *clipboard_).Cut(); });
  on(win::kCmdCopy, [this] { win::CEditClipboard(Editor(), *clipboard_).Copy(); });
  on(win::kCmdPaste, [this] {
    win::CEditClipboard clipboard(Editor(), *clipboard_);
    clipboard.SetSettings(&settings_);
    clipboard.Paste(true, false);
  });
  on(kMenuCustomizeToolBar, [this] { CallAfter([this] { CustomizeToolBar(); }); });
  on(kMenuBarCustomize, [this] { CustomizeToolBar(); });
  for (int command : {kMenuHelpContents, kMenuHelpIndex, kMenuHelpSearch}) on(command, [this] { ShowHelp(); });
  on(kMenuContextHelp, [this] { WinHelp(kMainFrameHelpContext, kHelpContext); });
  on(kMenuDefaultHelp, [this] { WinHelp(0, kHelpIndex); });
  // The keys-only commands of the multi-buffer: no such window exists, so they do nothing.
  on(kMenuShowMultiBuffer, [] {});
  for (int c = kMenuStoreToBufferFirst; c <= kMenuStoreToBufferLast; ++c) on(c, [] {});
}

void MainFrame::OnMenu(wxCommandEvent& event) {
  const int index = event.GetId() - kMenuIdBase;
  if (index < 0 || index >= static_cast<int>(MenuCommands().size())) {
    event.Skip();
    return;
  }
  OnCommand(MenuCommands()[index]);
}

void MainFrame::RebuildToolBar() {
  // The bar is made again: whether labels show is a style fixed when the bar is made.
  if (wxToolBar* old = GetToolBar()) {
    SetToolBar(nullptr);
    old->Destroy();
  }
  auto* bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            ToolBarStyle(barSettings_));
  FillToolBar(*bar, barSettings_, [](int command) { return MenuIdOfCommand(command); });
  // The bar's own menu, on a right click on a button or on the bar.
  const auto barMenu = [this, bar] {
    wxMenu menu;
    menu.Append(MenuIdOfCommand(kMenuBarCustomize), wxString::FromUTF8("カスタマイズ"));
    menu.Enable(MenuIdOfCommand(kMenuBarCustomize), CommandStateOf(kMenuBarCustomize).enabled);
    bar->PopupMenu(&menu);
  };
  bar->Bind(wxEVT_CONTEXT_MENU, [barMenu](wxContextMenuEvent&) { barMenu(); });
  bar->Bind(wxEVT_TOOL_RCLICKED, [this, barMenu](wxCommandEvent&) { CallAfter(barMenu); });
  SetToolBar(bar);
  UpdateToolBarState(false);
}

void MainFrame::UpdateToolBarState(bool askClipboard) {
  wxToolBar* bar = GetToolBar();
  if (!bar || !canvas_ || !companions_) return;
  const ViewState state = CurrentViewState(askClipboard);
  for (const BarEntry& e : BarEntries(barSettings_)) {
    if (e.separator) continue;
    CommandUi ui = CommandState(e.command, state);
    if (!HasCommandHandler(e.command)) ui.enabled = false;
    const int id = MenuIdOfCommand(e.command);
    if (bar->GetToolEnabled(id) != ui.enabled) bar->EnableTool(id, ui.enabled);
  }
  // The key indicators show their text while their key is on; the toolkit knows no Kana lock,
  // whose light is read from the keyboard itself.
  if (wxStatusBar* status = GetStatusBar()) {
    const auto show = [status](int pane, bool on, const char* text) {
      const wxString shown = on ? wxString::FromUTF8(text) : wxString();
      if (status->GetStatusText(pane) != shown) status->SetStatusText(shown, pane);
    };
    show(1, plat::gui::KanaLockOn(), "ｶﾅ");
    const std::pair<int, const char*> keys[] = {{WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"},
                                                {WXK_SCROLL, "SCRL"}};
    for (int i = 0; i < 3; ++i)
      show(i + 2, wxGetKeyState(static_cast<wxKeyCode>(keys[i].first)), keys[i].second);
  }
}

void MainFrame::ApplyToolBarSettings(const BarSettings& settings, bool save) {
  barSettings_ = settings;
  if (save && !barSettings_.Save())
    plat::MessageBox(mainHwnd_, "ツールバーの設定を保存できませんでした。", "Tavlin",
                     plat::MB_OK | plat::MB_ICONWARNING);
  RebuildToolBar();
  PlaceProgress();
}

void MainFrame::CustomizeToolBar() {
  ToolBarCustomDialog dialog(this, barSettings_);
  if (dialog.ShowModal() == wxID_OK) ApplyToolBarSettings(dialog.Chosen(), true);
}

void MainFrame::OnCommand(int command) {
  if (IsRecentFileCommand(command)) {
    if (IsTranslating()) Beep();
    else OpenRecent(command - RecentFiles::kFirstCommand);
    return;
  }
  const auto handler = handlers_.find(command);
  if (handler == handlers_.end()) return;
  // A key reaches a command whatever its menu item shows: the rule decides here too, as a
  // greyed item would (with a beep while a run holds the command back).
  if (!CommandState(command, CurrentViewState(command == kMenuEditPaste)).enabled) {
    if (IsTranslating()) Beep();
    return;
  }
  const auto run = handler->second;  // the handler may replace itself
  run();
}

void MainFrame::StartUserDictionary() {
  const int side = Editor().GetCaretSide();
  const bool shift = wxGetKeyState(WXK_SHIFT);
  const bool korean = mode_ == doc::kModeKoreanToJapanese ||
                      (mode_ == doc::kModeJapaneseKoreanJapanese &&
                       (side == doc::kKindBack || (shift && side == doc::kKindKorean)));
  std::string word;
  Editor().GetSelectedText(&word, korean ? doc::kKindKorean : doc::kKindJapanese, nullptr, nullptr);
  if (word.size() > 1024) word.clear();
  companions_->StartUserDictionary(side == doc::kKindBack || mode_ == doc::kModeKoreanToJapanese
                                       ? contract::Direction::kKoreanToJapanese
                                       : contract::Direction::kJapaneseToKorean,
                                   word);
  UpdateMenus();
}

}  // namespace tav::app::wxui
