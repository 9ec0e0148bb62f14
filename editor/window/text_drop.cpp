// Text dropped on the editor, converted to the caret text's code page and put in place.
#include "editor/window/text_drop.h"

#include "editor/document/char_class.h"
#include "editor/document/document_host.h"
#include "editor/document/messages.h"
#include "editor/window/window_messages.h"
#include "platform/codepage.h"

namespace tav::win {

// Puts dropped UTF-8 text into the document. DropText converts it for the caret's kind before
// ReplaceSelection touches the store, so a refused character leaves the selection in place.
// ReplaceSelection then deletes any selection and inserts at the caret, passing a negative store
// result back as failure.
int NEdit2::ReplaceSelection(std::string_view bytes) {
  store_->CommitEdit(1);
  store_->DiscardUndo();
  TextPos a, b;
  if (GetSelection(&a, &b) != kSelNone) {
    const int rc = store_->DeleteRange(a.sentence, a.offset, a.kind, b.sentence, b.offset, b.kind, doc::kBySentence);
    if (rc < 0) return rc;
  }
  // Empty bytes make the call a plain deletion that succeeds.
  if (bytes.empty()) return 0;
  const TextPos caret = GetCaretPos();
  return store_->InsertText(caret.sentence, caret.offset + caret.extra, caret.kind,
                            std::string(bytes).c_str(), static_cast<int>(bytes.size()), 3, doc::kBySentence);
}

std::optional<std::string> DroppedTextBytes(std::string_view utf8, int kind) {
  const bool korean = kind == doc::kKindKorean;
  std::size_t unmapped = 0;
  const std::string bytes =
      plat::Convert(utf8, plat::kCpUtf8, korean ? plat::kCpKorean : plat::kCpShiftJis, &unmapped);
  // One unmappable character refuses the whole text.
  if (unmapped > 0) return std::nullopt;
  std::string out;
  doc::NormalizeText(&out, bytes.data(), bytes.size(), korean);
  if (out.empty()) return std::nullopt;
  return out;
}

bool DropText(NEdit2& editor, std::string_view utf8) {
  const auto bytes = DroppedTextBytes(utf8, editor.GetCaretSide());
  // Short-circuiting keeps a null result from being dereferenced; below, bytes tells which of the
  // two failures to report.
  if (!bytes || editor.ReplaceSelection(*bytes) < 0) {
    doc::ErrorBeep(editor.DocHost());
    ShowWindowStatus(editor.DocHost(), bytes ? kMsgPasteFailed : kMsgCharacterRefused);
    return false;
  }
  editor.Repaint(true, 1, -1, kPartAll);
  return true;
}

}  // namespace tav::win
