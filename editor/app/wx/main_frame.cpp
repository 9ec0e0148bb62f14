#include "editor/app/wx/main_frame.h"
#include "editor/app/wx/view_command_handlers.h"
#include "editor/app/file_dialog_place.h"
#include "editor/app/wx/mail_command_handlers.h"
#include "editor/app/wx/print_command_handlers.h"

#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/app/document_io.h"
#include "editor/app/engine_binding.h"
#include "editor/app/user_accel.h"
#include "editor/app/help_file.h"
#include "editor/app/view_commands.h"
#include "editor/app/wx/frame_bars.h"
#include "editor/app/wx/icon_bitmaps.h"
#include "editor/app/wx/purpose_file_dialog.h"
#include "editor/document/document_file.h"
#include "editor/document/messages.h"
#include "editor/window/edit_clipboard.h"
#include "editor/window/wx/mode_preview_dialog.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wx/frame_requests.h"

namespace tav::app::wxui {
namespace {

// The loop's commands reach the view as this message (wParam the command).
constexpr std::uint32_t kLoopMessage = plat::WM_USER + 110;
// A started companion program ended (wParam its process).
constexpr std::uint32_t kCompanionExitMessage = plat::WM_USER + 111;

// The menus' items carry small ids that stand for the commands.
constexpr int kMenuIdBase = 20000;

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

// The frame's status bar. The toolkit's own paints the whole window at once on every text
// change, so that a text shows before a long piece of work. Here a change marks its field
// for the next paint, and paints at once only when the last such paint is 50 ms old (a file
// being read shows its progress without being slowed by it); during a translation run, whose
// steps give the window its turn every pass, never.
class FrameStatusBar : public wxStatusBar {
 public:
  FrameStatusBar(wxWindow* parent, std::function<bool()> inRun)
      : wxStatusBar(parent, wxID_ANY), inRun_(std::move(inRun)) {}

 protected:
  // Each pane has no border of its own and is framed by a thin line in the shadow colour.
  void DrawField(wxDC& dc, int i, int textHeight) override {
    wxStatusBar::DrawField(dc, i, textHeight);
    wxRect rect;
    if (!GetFieldRect(i, rect) || rect.width <= 0) return;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
  }
  void DoUpdateStatusText(int number) override {
    wxRect rect;
    if (GetFieldRect(number, rect)) Refresh(true, &rect);
    const auto now = std::chrono::steady_clock::now();
    if (inRun_() || now - lastPaint_ < std::chrono::milliseconds(50)) return;
    lastPaint_ = now;
    Update();
  }

 private:
  std::function<bool()> inRun_;
  std::chrono::steady_clock::time_point lastPaint_;
};

}  // namespace

MainFrame::MainFrame(AppSettings& settings, int mode)
    : wxFrame(nullptr, wxID_ANY, "Tavlin", wxDefaultPosition, wxSize(900, 600)),
      settings_(settings),
      mode_(mode) {
  // The status bar: the message pane and the indicators ｶﾅ, CAP, NUM and SCRL; the progress
  // display lies over the end of the message pane and the first indicator.
  SetStatusBar(new FrameStatusBar(this, [this] { return inPass_; }));
  GetStatusBar()->SetFieldsCount(5);
  const int widths[] = {-1, 36, 40, 40, 44};
  GetStatusBar()->SetStatusWidths(5, widths);
  const int styles[] = {wxSB_FLAT, wxSB_FLAT, wxSB_FLAT, wxSB_FLAT, wxSB_FLAT};
  GetStatusBar()->SetStatusStyles(5, styles);
  GetStatusBar()->SetMinHeight(20);
  progress_ = new TextProgressCtrl(GetStatusBar(), 999);
  progress_->Hide();
  barSettings_ = BarSettings::Load();
  accelerators_ = LoadUserAccelerators(settings_.ProgramFolder());
  recent_.Load();
  RegisterBuiltInCommands();
  // Menu items carry their pictures; the toolkit shows them only when the setting asks it to.
  g_object_set(gtk_settings_get_default(), "gtk-menu-images", TRUE, nullptr);
  BuildMenu();
  // F1 asks for help on the frame, as the menus' keys ask for their commands.
  wxAcceleratorEntry helpKey(wxACCEL_NORMAL, WXK_F1, MenuIdOfCommand(kMenuContextHelp));
  SetAcceleratorTable(wxAcceleratorTable(1, &helpKey));
  canvas_ = new win::wxui::EditorCanvas(this, *this, *this, imeState_);
  const std::string folder = settings_.ProgramFolder();
  canvas_->CreateEditor(nullptr, 4, folder.c_str(), nullptr, 1);
  canvas_->SetCommandHandler([this](int command) { OnCommand(command); });
  canvas_->Editor().SetEditorParent(this);
  canvas_->Editor().Colours().SetRightColour(settings_.RightJapaneseColour());
  clipboard_ = std::make_unique<win::wxui::SystemClipboard>(systemClipboard_);
  canvas_->SetCanPaste([this] {
    return win::CEditClipboard(canvas_->Editor(), *clipboard_).CanPaste() != 0;
  });
  loop_ = std::make_unique<TranslationLoop>(canvas_->Editor(), *this, J2KEngine(), K2JEngine());
  words_ = std::make_unique<WordCommands>(
      *canvas_, settings_.DataFolder(), [this] { StartRun(false); },
      [this](int command) { CallAfter([this, command] { OnCommand(command); }); });
  for (int command : {kMenuCorrespondenceKj, kMenuCorrespondenceJk, kMenuCorrespondenceJkj})
    SetCommandHandler(command, [this] { words_->ShowCorrespondence(); });
  SetCommandHandler(kMenuChangeTranslation, [this] {
    words_->ChangeTranslation();
    UpdateMenus();
  });
  SetCommandHandler(kMenuChangeImeMode, [this] { SyncImeToPane(); });

  mainHwnd_ = plat::CreateWindow(
      [this](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        return MainProc(h, m, w, l);
      },
      kMainWindowClass, "Tavlin");
  viewHwnd_ = plat::CreateWindow([this](plat::HWND h, std::uint32_t m, plat::WPARAM w,
                                        plat::LPARAM l) { return ViewProc(h, m, w, l); });
  plat::gui::TrackFrameState(*this, mainHwnd_);
  companions_ = std::make_unique<CompanionPrograms>(settings_.ProgramFolder(), mainHwnd_,
                                                    kCompanionExitMessage, *this);

  Bind(wxEVT_MENU, &MainFrame::OnMenu, this);
  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
    UpdateMenus();
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    CallAfter([this] { PlaceProgress(); });
  });
  RebuildToolBar();
  // The tool bar follows the view's state; what the clipboard holds is asked when the window
  // is activated and when a menu opens.
  stateTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateToolBarState(false); });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive()) CallAfter([this] { UpdateMenus(); });
  });
  stateTimer_.Start(300);
  if (settings_.Switches().switchFH != 0)
    plat::PostMessage(settings_.Switches().switchFH, WM_VIEW_CREATED, 1,
                      static_cast<plat::LPARAM>(viewHwnd_));
  InstallViewCommands(*this);
  InstallMailCommands(*this);
  InstallPrintCommands(*this);
  UpdateMenus();
  UpdateTitle();
  canvas_->SetFocus();
}

MainFrame::~MainFrame() {
  if (settings_.Switches().switchFH != 0)
    plat::PostMessage(settings_.Switches().switchFH, WM_VIEW_DESTROYED, 1, 0);
  if (canvas_) canvas_->Editor().SetEditorParent(nullptr);
  plat::DestroyWindow(viewHwnd_);
  plat::DestroyWindow(mainHwnd_);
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

void MainFrame::OpenRecent(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.Paths().size())) return;
  const std::string path = recent_.Paths()[index];
  // A file that is gone leaves the list; the open still runs and says so.
  if (!plat::FileExists(path)) {
    recent_.Remove(index);
    UpdateRecentMenu();
  }
  if (!AskSaveChanges()) return;
  OpenFile(path, 0);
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

void MainFrame::DocumentInitialised() {
  if (!hideOnNextDocument_) return;
  hideOnNextDocument_ = false;
  Hide();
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
  }
  return state;
}

int MainFrame::MenuIdOf(int command) { return MenuIdOfCommand(command); }

CommandUi MainFrame::CommandStateOf(int command) {
  CommandUi ui = CommandState(command, CurrentViewState(command == kMenuEditPaste));
  if (!HasCommandHandler(command)) ui.enabled = false;
  return ui;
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
    CommandUi ui = CommandState(command, state);
    if (!HasCommandHandler(command)) ui.enabled = false;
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
    companions_->StartFileTranslator(mode_ == doc::kModeKoreanToJapanese);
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

void MainFrame::OnEditorModified(bool modified) {
  if (modified != titleModified_) UpdateTitle();
}

void MainFrame::UpdateTitle() {
  std::string name = path_.empty() ? "無題" : path_.substr(path_.find_last_of('/') + 1);
  const bool modified = canvas_ && Editor().Store().IsModified();
  titleModified_ = modified;
  SetTitle(wxString::FromUTF8((modified ? "*" : "") + name + " - Tavlin"));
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
  // The key indicators show their text while their key is on.
  if (wxStatusBar* status = GetStatusBar()) {
    const std::pair<int, const char*> keys[] = {{WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"},
                                                {WXK_SCROLL, "SCRL"}};
    for (int i = 0; i < 3; ++i) {
      const wxString text = wxGetKeyState(static_cast<wxKeyCode>(keys[i].first)) ? keys[i].second : "";
      if (status->GetStatusText(i + 2) != text) status->SetStatusText(text, i + 2);
    }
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

std::optional<std::string> MainFrame::ChooseHelpFile() {
  wxFileDialog dialog(this, wxString::FromUTF8("ヘルプファイルの場所"), "", "tavlin.chm",
                      "Compiled Help Files (*.chm)|*.chm|HTML Help Files (*.htm;*.html)|*.htm;*.html",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

void MainFrame::ReportHelpError(const std::string& error) {
  if (!error.empty())
    plat::MessageBox(mainHwnd_, "ヘルプを開けませんでした: " + error, "Tavlin",
                     plat::MB_OK | plat::MB_ICONWARNING);
}

void MainFrame::ShowHelp() {
  HelpFile help(settings_.ProgramFolder(), mainHwnd_);
  if (!helpOpener_.empty()) help.SetOpener(helpOpener_);
  std::string error;
  if (!help.Show([this] { return ChooseHelpFile(); }, &error)) ReportHelpError(error);
}

void MainFrame::WinHelp(unsigned long context, int request) {
  wxBusyCursor wait;
  // A drag in the editor ends here: the help takes over.
  if (wxWindow* captured = wxWindow::GetCapture()) captured->ReleaseMouse();
  HelpFile help(settings_.ProgramFolder(), mainHwnd_);
  if (!helpOpener_.empty()) help.SetOpener(helpOpener_);
  std::string error;
  if (!help.Request(context, request, [this] { return ChooseHelpFile(); }, &error))
    ReportHelpError(error);
}

void MainFrame::OnCommand(int command) {
  if (command >= RecentFiles::kFirstCommand &&
      command < RecentFiles::kFirstCommand + RecentFiles::kCapacity) {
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
  companions_->StartUserDictionary(side == doc::kKindBack || mode_ == doc::kModeKoreanToJapanese,
                                   word);
  UpdateMenus();
}

void MainFrame::StartRun(bool toEnd) {
  if (IsTranslating()) return;
  loop_->Start(toEnd);
  UpdateMenus();
}

void MainFrame::SyncImeToPane() {
  if (viewHwnd_ != 0) keyboard_.Sync(Editor().GetCaretSide(), viewHwnd_);
}

void MainFrame::StopTranslation() {
  if (!IsTranslating()) return;
  loop_->Stop(wxGetKeyState(WXK_CONTROL));
  UpdateMenus();
}

void MainFrame::PostLoopCommand(int command) {
  if (inPass_ && std::chrono::steady_clock::now() - passStart_ < passBudget_) {
    passQueue_.push_back(command);
    return;
  }
  plat::PostMessage(viewHwnd_, kLoopMessage, static_cast<plat::WPARAM>(command), 0);
}

void MainFrame::RunLoopCommands(int command) {
  if (inPass_) {
    // Reached through a dialog's loop inside a step: the pass under way takes it.
    passQueue_.push_back(command);
    return;
  }
  inPass_ = true;
  passStart_ = std::chrono::steady_clock::now();
  passQueue_.push_back(command);
  // The window is drawn when the pass gives the loop its turn: what the steps change in its
  // layout, the status bar and the progress display is laid out and shown once, at the end.
  Editor().BeginDeferredLayout();
  while (!passQueue_.empty()) {
    const int next = passQueue_.front();
    passQueue_.pop_front();
    if (next == kCmdTranslateStep) loop_->OnStep();
    else if (next == kCmdTranslateResult) loop_->OnResult();
  }
  Editor().EndDeferredLayout();
  if (statusWaits_) SetStatusText(wxString::FromUTF8(plat::SjisToUtf8(*statusWaits_)), 0);
  statusWaits_.reset();
  if (progressWaits_) progress_->SetPos(*progressWaits_);
  progressWaits_.reset();
  inPass_ = false;
}

void MainFrame::PlaceProgress() {
  wxRect pane;
  if (!progress_ || !GetStatusBar() || !GetStatusBar()->GetFieldRect(1, pane)) return;
  const PixelRect r = ProgressPlacement({pane.GetLeft(), pane.GetTop(), pane.GetRight() + 1,
                                         pane.GetBottom() + 1});
  progress_->SetSize(r.left, r.top, r.Width(), r.Height());
}

void MainFrame::ShowProgress(int first, int last) {
  PlaceProgress();
  if (!RunShowsProgress(canvas_->GetClientSize().x, progress_->GetSize().x, first, last)) return;
  progress_->Show();
  progress_->SetPos(0);
  progress_->SetRange(first, last);
  progress_->SetStep(1);
}

void MainFrame::SetProgress(int position) {
  if (inPass_) {
    progressWaits_ = position;
    return;
  }
  progress_->SetPos(position);
}

void MainFrame::HideProgress() {
  progressWaits_.reset();
  progress_->SetPos(0);
  progress_->SetRange(0, 1);
  progress_->Refresh();
  progress_->Hide();
}

void MainFrame::RunEnded() {
  words_->RunEnded();
  UpdateMenus();
  UpdateTitle();
  if (!settings_.Switches().switchC) return;
  // Started with "C": the Korean text goes back on the clipboard and the program ends without
  // asking to save.
  HandBackToClipboard(*this, loop_->StopCount(), settings_.Switches().switchMC, [this](int count) {
    return win::CEditClipboard(Editor(), *clipboard_).CopyAllText(count);
  });
  Editor().Store().Clear(true, true);
  Editor().Store().ClearModified();
  plat::PostMessage(mainHwnd_, plat::WM_CLOSE, 0, 0);
}

plat::LRESULT MainFrame::ViewProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                                  plat::LPARAM lParam) {
  switch (message) {
    case kLoopMessage:
      RunLoopCommands(static_cast<int>(wParam));
      if (!IsTranslating()) UpdateMenus();
      return 0;
    case plat::WM_COPYDATA: {
      const auto* data = reinterpret_cast<const plat::COPYDATASTRUCT*>(lParam);
      if (data) loop_->OnNotify(data->dwData, static_cast<const char*>(data->lpData), data->cbData);
      return 0;
    }
    case WM_TRANSREQUEST:
      OnTransRequest(wParam != 0, static_cast<int>(lParam));
      return 0;
    default:
      return plat::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

plat::LRESULT MainFrame::MainProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                                  plat::LPARAM lParam) {
  if (auto answer = plat::gui::AnswerFrameRequest(*this, hwnd, message, wParam, lParam))
    return *answer;
  switch (message) {
    case WM_TRANSREQUEST:
      OnTransRequest(wParam != 0, static_cast<int>(lParam));
      return 0;
    case WM_IGNORED_NOTICE:
      return 0;
    case kCompanionExitMessage:
      companions_->ProcessEnded(static_cast<pid_t>(wParam));
      UpdateMenus();
      return 0;
    case plat::WM_COPYDATA: {
      const auto* data = reinterpret_cast<const plat::COPYDATASTRUCT*>(lParam);
      if (data) OnCopyData(static_cast<plat::HWND>(wParam), *data);
      return 0;
    }
    case plat::WM_CLOSE:
      Close();
      return 0;
    case plat::WM_DESTROY:
      return 0;
    default:
      return plat::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void MainFrame::OnCopyData(plat::HWND, const plat::COPYDATASTRUCT& data) {
  switch (data.dwData) {
    case USERDICT_JK_CHANGED: J2KEngine().ReloadUserDict(); break;
    case USERDICT_KJ_CHANGED: K2JEngine().ReloadUserDict(); break;
    case USERDICT_TOOL_EXIT: companions_->UserDictionaryEnded(); UpdateMenus(); break;
    case FILE_TRANSLATOR_EXIT: companions_->FileTranslatorEnded(); UpdateMenus(); break;
    case MSG_JK_TRAN_REQUEST:
    case MSG_KJ_TRAN_REQUEST: {
      plat::HWND target = 0;
      std::string text;
      if (!ParseTranslationRequest(data.lpData, data.cbData, &target, &text)) break;
      EngineBinding& engine = data.dwData == MSG_JK_TRAN_REQUEST ? J2KEngine() : K2JEngine();
      const std::string result = engine.Translate(0, text, 0).value_or(std::string());
      // The requester is another program: waited for while it responds, and no longer.
      plat::COPYDATASTRUCT answer;
      answer.dwData = data.dwData;
      answer.cbData = static_cast<std::uint32_t>(result.size() + 1);
      answer.lpData = result.c_str();
      plat::SendMessageTimeout(target, plat::WM_COPYDATA, mainHwnd_,
                               reinterpret_cast<plat::LPARAM>(&answer),
                               plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, nullptr);
      break;
    }
    default: break;
  }
}

void MainFrame::OnTransRequest(bool mc, int direction) {
  Raise();
  plat::SetForegroundWindow(mainHwnd_);
  // The Japanese-to-Korean request opens the three-way mode.
  int mode = direction == 1 ? doc::kModeKoreanToJapanese : doc::kModeJapaneseKoreanJapanese;
  if (direction == 2 && !settings_.JkAsJkj()) mode = doc::kModeJapaneseToKorean;
  if (IsTranslating()) {
    // The run keeps its own direction; only the mode changes.
    mode_ = mode;
    UpdateMenus();
  } else if (!SetTranslationMode(mode)) {
    return;
  }
  UpdateMenus();
  if (!settings_.Switches().switchX || IsTranslating()) return;
  const win::TextPos caret = Editor().GetCaretPos();
  const bool clear = AppSettings::ClearOnLoad();
  if (clear) {
    if (!AskSaveChanges()) return;
    Editor().Store().Clear(true, true);
    path_.clear();
    DocumentInitialised();
  }
  win::CEditClipboard paste(Editor(), *clipboard_);
  paste.SetSettings(&settings_);
  paste.PasteDocument(clear, mc);
  if (AppSettings::AutoTranslate()) {
    if (!clear) Editor().SetCaretPos(caret, 1, false);
    loop_->SetPaletteRun(true);
    PostLoopCommandToFrame();
  }
  Editor().Store().ClearModified();
  UpdateTitle();
}

void MainFrame::PostLoopCommandToFrame() {
  CallAfter([this] {
    loop_->Start(true);
    UpdateMenus();
  });
}

bool MainFrame::SetTranslationMode(int mode) {
  if (mode == mode_) return true;
  // The caret goes to the document's start first, whatever the answer.
  const int sourceKind = mode_ == doc::kModeKoreanToJapanese ? doc::kKindKorean : doc::kKindJapanese;
  if (Editor().Store().GetSentenceCount() > 0)
    Editor().SetCaretPos(win::TextPos{1, 0, 0, sourceKind}, 1, false);
  if (!AskSaveBeforeModeChange()) return false;
  mode_ = mode;
  Editor().Store().Clear(true, true);
  Editor().ResetPanes();
  Editor().RepaintAll(true);
  const int kind = mode == doc::kModeKoreanToJapanese ? doc::kKindKorean : doc::kKindJapanese;
  Editor().SetCaretPos(win::TextPos{1, 0, 0, kind}, 1, false);
  path_.clear();
  Editor().Store().ClearModified();
  UpdateMenus();
  UpdateTitle();
  return true;
}

bool MainFrame::AskSaveChanges() {
  if (!Editor().Store().IsModified()) return true;
  const std::string name = path_.empty() ? "無題" : path_.substr(path_.find_last_of('/') + 1);
  const int answer = plat::MessageBox(mainHwnd_, name + " への変更を保存しますか?", "Tavlin",
                                      plat::MB_YESNOCANCEL | plat::MB_ICONEXCLAMATION);
  if (answer == plat::IDCANCEL) return false;
  if (answer == plat::IDYES) return SaveWithDialog();
  return true;
}

bool MainFrame::AskSaveBeforeModeChange() {
  if (!Editor().Store().IsModified()) return true;
  const int answer = plat::MessageBox(mainHwnd_, kModeChangeSaveQuestion, kModeChangeSaveCaption,
                                      plat::MB_YESNOCANCEL | plat::MB_ICONINFORMATION);
  if (answer == plat::IDCANCEL) return false;
  if (answer == plat::IDYES) return SaveWithDialog();
  return true;
}

void MainFrame::NewDocument() {
  if (!AskSaveChanges()) return;
  Editor().Store().Clear(true, true);
  Editor().ResetPanes();
  Editor().RepaintAll(true);
  path_.clear();
  Editor().Store().ClearModified();
  UpdateTitle();
  DocumentInitialised();
}

bool MainFrame::OpenFile(const std::string& path, int fileKind) {
  if (!OpenDocument(Editor(), path, fileKind)) {
    UpdateTitle();
    return false;
  }
  path_ = path;
  Editor().ResetPanes();
  Editor().RepaintAll(true);
  if (plat::FileExists(path)) {
    recent_.Add(path);
    UpdateRecentMenu();
  }
  UpdateMenus();
  UpdateTitle();
  DocumentInitialised();
  return true;
}

void MainFrame::OpenWithDialog() {
  if (!AskSaveChanges()) return;
  PurposeFileDialog dialog(this, FilePurposeList::kOpen, mode_);
  if (dialog.ShowModal() != wxID_OK) return;
  OpenFile(dialog.Path(), dialog.Kind());
}

bool MainFrame::SaveFile(const std::string& path, int outputKind) {
  const bool saved = SaveDocument(Editor(), path, outputKind);
  UpdateTitle();
  return saved;
}

bool MainFrame::SaveWithDialog() {
  std::string base = path_.empty() ? "無題" : path_.substr(path_.find_last_of('/') + 1);
  if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0)
    base.erase(dot);
  // A document with a file is saved beside it; a new one where the last save went.
  const std::string folder = path_.empty() ? std::string() : path_.substr(0, path_.find_last_of('/'));
  PurposeFileDialog dialog(this, FilePurposeList::kSave, mode_, base, folder);
  if (dialog.ShowModal() != wxID_OK) return false;
  return SaveFile(dialog.Path(), dialog.Kind());
}

void MainFrame::OnClose(wxCloseEvent& event) {
  if (closing_) return;
  // A close during a run stops the run after the sentence under way; the window stays. Only a
  // close that cannot be refused ends the run at once.
  if (IsTranslating()) {
    if (event.CanVeto()) {
      loop_->Stop(false);
      UpdateMenus();
      event.Veto();
      return;
    }
    loop_->Abort();
  }
  if (event.CanVeto() && !AskSaveChanges()) {
    event.Veto();
    return;
  }
  closing_ = true;
  stateTimer_.Stop();
  settings_.SaveTransMode(mode_);
  plat::WINDOWPLACEMENT placement;
  if (plat::GetWindowPlacement(mainHwnd_, &placement)) AppSettings::SaveWindowPlacement(placement);
  Destroy();
}

void MainFrame::SetStatusBarText(std::string_view text) {
  if (inPass_) {
    statusWaits_ = std::string(text);
    return;
  }
  if (GetStatusBar()) SetStatusText(wxString::FromUTF8(plat::SjisToUtf8(text)), 0);
}

int MainFrame::ShowMessageBox(std::string_view text, std::string_view caption, unsigned type,
                              bool owned) {
  return plat::MessageBox(owned ? mainHwnd_ : 0, text, caption, type, 932);
}

void MainFrame::Beep() { wxBell(); }

void MainFrame::ShowWaitCursor(bool on) {
  if (on) wxBeginBusyCursor();
  else if (wxIsBusy()) wxEndBusyCursor();
}

void MainFrame::SendModeCommand(int command) {
  SetTranslationMode(ModeOfCommand(command));
}

int MainFrame::RunModePreview(const doc::ModePreviewRequest& request) {
  return win::wxui::RunModePreviewDialog(this, request, canvas_->Fonts());
}

bool MainFrame::PutClipboard(std::string_view format, std::string_view bytes) {
  plat::gui::Clipboard clipboard;
  if (!clipboard.Open()) return false;
  const bool put = clipboard.SetPrivate(format, bytes);
  clipboard.Close();
  return put;
}

}  // namespace tav::app::wxui
