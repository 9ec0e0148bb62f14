// The editor's main window: the frame with its menu and status bar around the view's editor
// window, the view's translation run, the document's open and save, and the requests of other
// programs that reach the main window by its class name "TavlinV2MainWindow".
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/app/app_settings.h"
#include "editor/app/companion_programs.h"
#include "editor/app/menu_table.h"
#include "editor/app/keyboard_language.h"
#include "editor/app/recent_files.h"
#include "editor/app/tool_bar.h"
#include "editor/app/translation_loop.h"
#include "editor/app/user_accel.h"
#include "editor/app/wx/word_commands.h"
#include "editor/document/document_host.h"
#include "editor/window/wx/editor_canvas.h"
#include "editor/window/wx/system_clipboard.h"
#include "platform/window_types.h"
#include "platform/wx/clipboard.h"

namespace tav::app::wxui {

// Commands of the main menu (the whole table is in menu_table.h).
enum FrameCommand : int {
  kCmdFileNew = kMenuFileNew,
  kCmdFileOpen = kMenuFileOpen,
  kCmdFileSave = kMenuFileSave,
  kCmdFileSaveAs = kMenuFileSaveAs,
  kCmdAppExit = kMenuAppExit,
  kCmdAppAbout = kMenuAppAbout,
  kCmdUserDictionary = kMenuUserDictionary,
  kCmdTranslateFiles = kMenuTranslateFiles,
};

class TextProgressCtrl;

class MainFrame : public wxFrame,
                  public doc::DocumentHost,
                  public win::EditorView,
                  public win::EditorParent,
                  public LoopHost {
 public:
  MainFrame(AppSettings& settings, int mode);
  ~MainFrame() override;

  // Opens a file (kind 0: by the extension); false with the reason already shown. The caller
  // has offered to save the open document: a change of mode that the file asks for empties
  // the document without asking again, and when it is cancelled the open document stays.
  bool OpenFile(const std::string& path, int fileKind = 0);
  // Saves in an output kind; false when nothing was written (the modified mark stays).
  bool SaveFile(const std::string& path, int outputKind);
  // Switches the translation mode: the document is emptied after offering to save it.
  // False when the user cancelled.
  bool SetTranslationMode(int mode);
  // A command of the menu, the tool bar or the editor. A command whose rule disables it now
  // beeps; one without a handler does nothing (its items are greyed).
  void OnCommand(int command);
  // Hooks a command's handler (replacing any earlier one). Until a command has a handler its
  // menu item and tool-bar button are greyed.
  void SetCommandHandler(int command, std::function<void()> handler);
  bool HasCommandHandler(int command) const { return handlers_.count(command) != 0; }
  // The toolkit id of a command's menu item and tool-bar button.
  static int MenuIdOf(int command);
  // The state of a command as its menu item shows it: its rule and whether it has a handler
  // (the recent files' entries: whether no run is under way).
  CommandUi CommandStateOf(int command);
  // The state the enabling rules read, taken from the editor now; whether paste is possible
  // is asked of the clipboard only with `askClipboard` (else the last answer stands).
  ViewState CurrentViewState(bool askClipboard);
  // A find text was entered in the find or replace dialog ("次を検索" is enabled from then on).
  void SetFindTextEntered(bool entered) { findTextEntered_ = entered; }
  // Brings the menus' and the tool bar's enabled and checked marks up to date.
  void UpdateMenus();
  // WM_TRANSREQUEST: a request of a second start or of the palette, `direction` as the
  // message's lParam carries it.
  void OnTransRequest(bool mc, int direction);
  // Started with "BROWSER": the next document made or opened hides the main window.
  void HideOnNextDocument() { hideOnNextDocument_ = true; }
  RecentFiles& Recent() { return recent_; }
  // The tool bar's settings as the bar shows them; applying rebuilds the bar (and with `save`
  // writes them to the profile).
  const BarSettings& ToolBarSettings() const { return barSettings_; }
  void ApplyToolBarSettings(const BarSettings& settings, bool save);
  // The keyboard shortcuts of "User.acl" the editor uses now.
  const std::vector<AccelRecord>& Accelerators() const { return accelerators_; }
  // Writes new shortcuts to "User.acl" beside the program and uses them from now on (the
  // menus show their keys); false, with nothing changed, when the file could not be written.
  bool SaveAccelerators(std::vector<AccelRecord> records);
  // The customisation dialog on the tool bar's settings; OK applies and saves them.
  void CustomizeToolBar();
  TextProgressCtrl* Progress() const { return progress_; }
  // The help commands: the help file is looked for and opened with the desktop's handler.
  void ShowHelp();
  // The frame's help request (the F1 key asks for the context of the frame, or over an item of
  // an open menu for the item's command). What the user had under way ends first: open menus
  // close and a press in the editor stops where it stands.
  void WinHelp(unsigned long context, int request);
  // Told of each help request of the frame, before the help file is looked for.
  void SetHelpRequestObserver(std::function<void(unsigned long context, int request)> observer) {
    helpObserver_ = std::move(observer);
  }
  // The command of the menu item highlighted now in an open menu; 0 when none is, or when the
  // item opens a submenu.
  int HighlightedMenuCommand() const { return highlightedCommand_; }
  // The program the help file is opened with, in place of the desktop's handler.
  void SetHelpOpener(std::vector<std::string> command) { helpOpener_ = std::move(command); }

  plat::HWND MainWindow() const { return mainHwnd_; }
  plat::HWND ViewWindow() const { return viewHwnd_; }
  win::CPaneEdit& Editor() { return canvas_->Editor(); }
  win::wxui::EditorCanvas& Canvas() { return *canvas_; }
  AppSettings& Settings() { return settings_; }
  TranslationLoop& Loop() { return *loop_; }
  // How long a pass of the message loop goes on with the run's steps (zero: one step a pass).
  void SetPassBudget(std::chrono::milliseconds budget) { passBudget_ = budget; }
  bool Modified() { return Editor().Store().IsModified(); }
  const std::string& DocumentPath() const { return path_; }

  // --- doc::DocumentHost ---
  int TranslationMode() const override { return mode_; }
  int CorrespondencePair() const override { return words_ ? words_->Direction() : 0; }
  int ImeCompositionState() const override { return imeState_; }
  void SetStatusBarText(std::string_view text) override;
  void SetIdleStatusText(std::string_view text) override { SetStatusBarText(text); }
  int ShowMessageBox(std::string_view text, std::string_view caption, unsigned type,
                     bool owned) override;
  void Beep() override;
  void ShowWaitCursor(bool on) override;
  bool SendModeCommand(int command) override;
  int RunModePreview(const doc::ModePreviewRequest& request) override;
  bool PutClipboard(std::string_view format, std::string_view bytes) override;

  // --- win::EditorView ---
  bool IsTranslating() const override { return loop_ && loop_->Running(); }
  void StopTranslation() override;
  void ShowCorrespondence() override { OnCommand(kMenuCorrespondenceJkj); }
  void ChangeTranslation() override { OnCommand(kMenuChangeTranslation); }
  void TranslateSelectedSentences() override { StartRun(false); }
  // The keyboard types the language of the text that holds the caret.
  void SyncImeToPane() override;

  // --- win::EditorParent ---
  void OnEditorModified(bool modified) override;
  void OnEditorFocus() override { SyncImeToPane(); }
  void OnEditorChanged() override {}

  // --- LoopHost ---
  void PostLoopCommand(int command) override;
  plat::HWND NotifyWindow() const override { return viewHwnd_; }
  void ShowProgress(int first, int last) override;
  void SetProgress(int position) override;
  void HideProgress() override;
  // During a run the window cannot be minimized.
  void RunStarted() override;
  void RunEnded() override;

 private:
  plat::LRESULT MainProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                         plat::LPARAM lParam);
  plat::LRESULT ViewProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                         plat::LPARAM lParam);
  void OnCopyData(plat::HWND sender, const plat::COPYDATASTRUCT& data);
  // The frame's actions for the requests of other programs.
  friend class MainFrameRequests;
  void BuildMenu();
  CommandUi StateWithHandler(int command, const ViewState& state);
  // A menu item's text with the key "User.acl" gives its command.
  wxString MenuItemText(const MenuNode& node) const;
  void RegisterBuiltInCommands();
  void RebuildToolBar();
  // Enables the tool bar's buttons as their menu items are, and shows the key indicators.
  void UpdateToolBarState(bool askClipboard);
  void PlaceProgress();
  // Puts the correspondence command of the mode at its place in the word menu.
  void UpdateModeMenu();
  void UpdateTitle();
  void OnMenu(wxCommandEvent& event);
  // The recent-file entries of the file menu, after its first separator.
  void UpdateRecentMenu();
  void OpenRecent(int index);
  void ShowAboutBox();
  // A new or opened document: the main window hides once when "BROWSER" asked for it.
  void DocumentInitialised();
  void OnClose(wxCloseEvent& event);
  void StartRun(bool toEnd);
  // Offers to save a modified document; false when the user cancelled.
  bool AskSaveChanges();
  std::optional<std::string> ChooseHelpFile();
  // F1 in an open menu asks for help on the highlighted item: the menus follow the highlight.
  void InstallMenuHelp();
  void HookMenuHelpKey(wxMenu& menu);
  int CommandOfMenuItem(int id) const;
  void ReportHelpError(const std::string& error);
  bool AskSaveBeforeModeChange();
  bool SaveWithDialog();
  void OpenWithDialog();
  void NewDocument();
  void StartUserDictionary();
  // Posts the translate-to-end command of a request to the frame.
  void PostLoopCommandToFrame();

  AppSettings& settings_;
  int mode_;
  int imeState_ = 0;
  std::string path_;
  win::wxui::EditorCanvas* canvas_ = nullptr;
  TextProgressCtrl* progress_ = nullptr;
  BarSettings barSettings_;
  wxTimer stateTimer_;
  std::unique_ptr<TranslationLoop> loop_;
  plat::gui::Clipboard systemClipboard_;
  std::unique_ptr<win::wxui::SystemClipboard> clipboard_;
  plat::HWND mainHwnd_ = 0;
  plat::HWND viewHwnd_ = 0;
  // Steps of a run taken in one pass of the message loop: a pass goes on with the next step
  // until it has lasted kPassBudget, then lets the window draw and take input. A tenth of a
  // second keeps the stop key and the menus prompt, and the window drawn often enough to
  // follow, while a redraw of the whole window costs little beside the steps of a pass.
  void RunLoopCommands(int command);
  static constexpr std::chrono::milliseconds kPassBudget{100};
  std::chrono::milliseconds passBudget_ = kPassBudget;
  bool inPass_ = false;
  std::chrono::steady_clock::time_point passStart_;
  std::deque<int> passQueue_;
  // The status text and progress position a pass set, shown at its end.
  std::optional<std::string> statusWaits_;
  std::optional<int> progressWaits_;
  bool titleModified_ = false;
  bool hideOnNextDocument_ = false;
  bool opening_ = false;  // OpenFile is under way
  bool partial_ = false;  // the document holds only a part of the file path_ names
  RecentFiles recent_;
  wxMenu* fileMenu_ = nullptr;
  wxMenuItem* recentSeparator_ = nullptr;
  std::unique_ptr<CompanionPrograms> companions_;
  KeyboardLanguage keyboard_;
  bool closing_ = false;
  std::vector<AccelRecord> accelerators_;
  std::map<int, std::function<void()>> handlers_;
  std::vector<std::string> helpOpener_;
  std::function<void(unsigned long, int)> helpObserver_;
  int highlightedCommand_ = 0;
  std::unique_ptr<WordCommands> words_;

 public:
  WordCommands& Words() { return *words_; }

 private:
  bool findTextEntered_ = false;
  bool askingClipboard_ = false;
  bool lastCanPaste_ = false;
  wxMenu* wordMenu_ = nullptr;
};

}  // namespace tav::app::wxui
