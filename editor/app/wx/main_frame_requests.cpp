// The main frame's actions behind the requests of other programs.
#include "editor/app/wx/main_frame_requests.h"

#include "editor/app/engine_binding.h"
#include "editor/document/sentence_rows.h"
#include "editor/window/edit_clipboard.h"
#include "platform/messages.h"

namespace tav::app::wxui {

// Works directly on the frame's parts: the editor and its store, the loop, the clipboard and the
// companions; translation goes to the engine of the given direction. Nothing is remembered here
// between calls, so the frame's state alone decides what a later call finds.
void MainFrameRequests::BringForward() {
  frame_.Raise();
  plat::SetForegroundWindow(frame_.mainHwnd_);
}

// The queued call captures the frame and a copy of the step, not this object, and builds a new
// host when it runs, so the host that queued it may be gone by then.
void MainFrameRequests::Later(std::function<void(MainWindowHost&)> step) {
  MainFrame& frame = frame_;
  frame.CallAfter([&frame, step] {
    MainFrameRequests host(frame);
    step(host);
  });
}

void MainFrameRequests::ReloadUserDictionary(contract::Direction direction) {
  EngineOf(direction).ReloadUserDict();
}

void MainFrameRequests::UserDictionaryToolEnded() { frame_.companions_->UserDictionaryEnded(); }

void MainFrameRequests::FileTranslatorEnded() { frame_.companions_->FileTranslatorEnded(); }

// When the engine gives no value, the result is an empty string.
std::string MainFrameRequests::Translate(contract::Direction direction, const std::string& text) {
  return EngineOf(direction).Translate(0, text, 0).value_or(std::string());
}

win::TextPos MainFrameRequests::CaretPos() { return frame_.Editor().GetCaretPos(); }

void MainFrameRequests::SetCaretPos(const win::TextPos& pos) {
  frame_.Editor().SetCaretPos(pos, doc::kBySentence, false);
}

// The path is cleared before DocumentInitialised runs, so the emptied document no longer carries
// the old file's name by then.
void MainFrameRequests::ClearDocument() {
  frame_.Editor().Store().Clear(true, true);
  frame_.path_.clear();
  frame_.DocumentInitialised();
}

void MainFrameRequests::PasteClipboardDocument(bool replace, bool mc) {
  win::CEditClipboard paste(frame_.Editor(), *frame_.clipboard_);
  paste.SetSettings(&frame_.settings_);
  paste.PasteDocument(replace, mc);
}

void MainFrameRequests::StartPaletteRun() {
  frame_.loop_->SetPaletteRun(true);
  frame_.PostLoopCommandToFrame();
}

void MainFrameRequests::MarkUnmodified() {
  frame_.Editor().Store().ClearModified();
  frame_.UpdateTitle();
}

}  // namespace tav::app::wxui
