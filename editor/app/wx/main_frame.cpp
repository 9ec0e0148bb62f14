// The main window's making and ending, its window procedures (the messages of other programs
// and of its own run), its close, and what the document asks of its host.
#include "editor/app/wx/main_frame.h"

#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <functional>

#include "editor/app/engine_binding.h"
#include "editor/app/user_accel.h"
#include "editor/app/wx/frame_bars.h"
#include "editor/app/wx/mail_command_handlers.h"
#include "editor/app/wx/main_frame_ids.h"
#include "editor/app/wx/main_frame_requests.h"
#include "editor/app/wx/print_command_handlers.h"
#include "editor/app/wx/view_command_handlers.h"
#include "editor/document/messages.h"
#include "editor/window/edit_clipboard.h"
#include "editor/window/wx/mode_preview_dialog.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wx/frame_requests.h"
#include "platform/wx/menu_modes.h"

namespace tav::app::wxui {
namespace {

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
  InstallMenuHelp();
  plat::gui::ModalDialogOpen();  // modal dialogs are counted from here on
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
      contract::kEditorWindowClass, "Tavlin");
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
  // The desktop's colours changed (its theme, for one): the panes take the new ones.
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
    event.Skip();
    canvas_->Editor().Colours().LoadDefaults();
    canvas_->Refresh();
  });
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
    plat::PostMessage(settings_.Switches().switchFH, contract::WM_VIEW_CREATED, 1,
                      static_cast<plat::LPARAM>(viewHwnd_));
  InstallViewCommands(*this);
  InstallMailCommands(*this);
  InstallPrintCommands(*this);
  UpdateMenus();
  UpdateTitle();
  canvas_->SetFocus();
}

MainFrame::~MainFrame() {
  // The programs started from here end with the editor.
  if (companions_) companions_->CloseStartedPrograms();
  if (settings_.Switches().switchFH != 0)
    plat::PostMessage(settings_.Switches().switchFH, contract::WM_VIEW_DESTROYED, 1, 0);
  if (canvas_) canvas_->Editor().SetEditorParent(nullptr);
  plat::DestroyWindow(viewHwnd_);
  plat::DestroyWindow(mainHwnd_);
}

void MainFrame::SyncImeToPane() {
  if (viewHwnd_ != 0) keyboard_.Sync(Editor().GetCaretSide(), viewHwnd_);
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
    case contract::WM_TRANSREQUEST:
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
    case contract::WM_TRANSREQUEST:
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
  MainFrameRequests host(*this);
  AnswerCopyData(host, mainHwnd_, data);
}

void MainFrame::OnTransRequest(bool mc, int direction) {
  MainFrameRequests host(*this);
  TakeTransRequest(host, settings_, mc, contract::DirectionOfTransRequest(direction));
}

void MainFrame::PostLoopCommandToFrame() {
  CallAfter([this] {
    loop_->Start(true);
    UpdateMenus();
  });
}

void MainFrame::OnClose(wxCloseEvent& event) {
  if (closing_) return;
  // A modal dialog is open (the window is disabled): a close asked by another program or by
  // the window manager waits until the dialog has ended.
  if ((!IsEnabled() || plat::gui::ModalDialogOpen()) && event.CanVeto()) {
    event.Veto();
    return;
  }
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

bool MainFrame::SendModeCommand(int command) {
  return SetTranslationMode(ModeOfCommand(command));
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
