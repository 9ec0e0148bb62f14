// The input-method composition state machine.
#include "editor/window/ime_composer.h"

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::win {

void ImeComposer::TypeBytes(const std::string& bytes) {
  for (unsigned char b : bytes) editor_.OnChar(b);
}

void ImeComposer::RemoveProvisional() {
  // Inserting, never overwriting, while the provisional text is taken out.
  state_ = kImeStarted;
  for (int i = 0; i < provisionalChars_; ++i) editor_.OnKeyDown(kVkDelete, false, false);
  provisionalChars_ = 0;
}

void ImeComposer::OnPreedit(std::u16string_view text) {
  if (editor_.GetCaretSide() != doc::kKindKorean) return;
  if (state_ == kImeProvisional) RemoveProvisional();
  if (text.empty()) {
    state_ = kImeNone;
    return;
  }
  state_ = kImeStarted;
  std::size_t unmapped = 0;
  const std::string bytes = plat::FromUtf16(text, plat::kCpKorean, &unmapped);
  if (unmapped > 0) return;  // nothing the Korean text could hold; the commit is refused
  editor_.Pane().ShowCaret(false);
  TypeBytes(bytes);
  int chars = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i, ++chars)
    if (plat::IsLeadByte(plat::kCpKorean, static_cast<unsigned char>(bytes[i]))) ++i;
  // The caret stands on the provisional text.
  for (int i = 0; i < chars; ++i) editor_.OnKeyDown(kVkLeft, false, false);
  provisionalChars_ = chars;
  editor_.Pane().ShowCaret(true);
  state_ = kImeProvisional;
}

void ImeComposer::OnCommit(std::u16string_view text) {
  if (state_ == kImeProvisional) RemoveProvisional();
  state_ = kImeNone;
  if (text.empty()) return;
  editor_.TypeText(text);
}

void ImeComposer::End() {
  if (state_ == kImeProvisional) {
    // Keep what was composed as typed text and put the caret after it.
    for (int i = 0; i < provisionalChars_; ++i) editor_.OnKeyDown(kVkRight, false, false);
  }
  provisionalChars_ = 0;
  state_ = kImeNone;
}

}  // namespace tav::win
