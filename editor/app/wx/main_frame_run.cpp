// The main window's translation run: its start and stop, its steps taken in passes of the
// message loop, and the progress display over the status bar.
#include "editor/app/wx/main_frame.h"

#include <wx/utils.h>

#include <chrono>

#include "editor/app/view_commands.h"
#include "editor/app/wx/frame_bars.h"
#include "editor/app/wx/main_frame_ids.h"
#include "editor/document/messages.h"
#include "editor/window/edit_clipboard.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/wx/frame_functions.h"

namespace tav::app::wxui {

void MainFrame::StartRun(bool toEnd) {
  if (IsTranslating()) return;
  loop_->Start(toEnd);
  UpdateMenus();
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

void MainFrame::RunStarted() {
  plat::gui::AllowMinimize(*this, false);
  UpdateMenus();
}

void MainFrame::RunEnded() {
  plat::gui::AllowMinimize(*this, true);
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

}  // namespace tav::app::wxui
