// The view's editor control.
#include "editor/window/pane_edit.h"

#include "editor/document/messages.h"
#include "editor/document/text_segmenter.h"
#include "editor/window/window_messages.h"
#include "platform/codepage.h"

namespace tav::win {

namespace {
// Puts the view's rules in front of the editor window's input handling: most handlers first ask
// whether a translation is running, and only then act or pass the event to NEdit2. The pane
// supplies hit testing, selection and correspondence, and the view is called back for translation
// commands and keyboard switching. Loading and saving go to the document's segmenter, with -1 as
// the result when there is none. The mail and print functions read the sentence store directly and
// change nothing in it.
constexpr int kBilingualType = 1;
}

int CTransEdit::LoadTextFrom(const std::string& text, int position) {
  doc::CTextSegmenter* segmenter = Store().Segmenter();
  if (!segmenter) return -1;
  return segmenter->ReadPlainText(static_cast<int>(text.size()), text.c_str(), position, GetAddressing(), false);
}

int CTransEdit::LoadBilingualFrom(const std::string& text, int position) {
  doc::CTextSegmenter* segmenter = Store().Segmenter();
  if (!segmenter) return -1;
  return segmenter->ReadBilingual(static_cast<int>(text.size()), text.c_str(), position, kBilingualType,
                                  GetAddressing(), -1);
}

int CTransEdit::WriteBilingual(int type, const std::string& fileName, int first, int last, bool unicode) {
  doc::CTextSegmenter* segmenter = Store().Segmenter();
  if (!segmenter) return -1;
  return segmenter->WriteBilingual(type, fileName, first, last, GetAddressing(), unicode);
}

// The view and the composition state are held by reference, so both must outlive the control.
CPaneEdit::CPaneEdit(doc::DocumentHost& docHost, EditorHost& host, TextMeasurer& measurer,
                     EditorView& view, int& imeState)
    : CTransEdit(docHost, host, measurer), view_(view), ime_(*this, imeState) {}

bool CPaneEdit::Busy() { return view_.IsTranslating(); }

void CPaneEdit::OnLButtonDown(int x, int y, bool shift) {
  // A click ends a running composition first, so the next one starts at the new caret.
  ime_.End();
  if (Busy()) {
    DocHost().Beep();
    return;
  }
  HitResult hit;
  const int r = Pane().HitTest(x, y, &hit);
  const int state = GetSelectionState();
  // Only a click right on a character of the sentence whose correspondence is shown can pick a
  // span; a click past the text's end is an ordinary one.
  if (r == 1 && hit.sentence > 0 && hit.sentence == Pane().CorrespondenceSentence() &&
      (state & kSelCorrespondence)) {
    int kind = hit.area;
    // The first table joins the pair being shown: kinds 1 and 12 for pair 1, otherwise kinds 0 and
    // 1. The column left over is found in list 1 of the second table.
    const bool pairOne = DocHost().CorrespondencePair() == 1;
    const SpanTable& a = Pane().CorrespondenceA();
    const SpanTable& b = Pane().CorrespondenceB();
    const SpanTable* table = &a;
    int list = 0;
    if (pairOne ? kind == 1 : kind == 0) table = &a, list = 0;
    else if (pairOne ? kind == 12 : kind == 1) table = &a, list = 1;
    else table = &b, list = 1;
    for (int i = 0; i < table->Count(list); ++i) {
      const auto& span = table->Span(list, i);
      // A span is a start and a length, so 4 and 3 cover the offsets 4, 5 and 6.
      if (hit.offset >= span[0] && hit.offset < span[0] + span[1]) {
        // The caret goes to the start of the span, not to the clicked character.
        SetCaretPos(TextPos{hit.sentence, span[0], 0, kind}, doc::kBySentence, false);
        Pane().SetCorrespondence(hit.sentence, a, kind, &b, kind == 12 ? span[0] : -1,
                                 kind == 12 ? span[1] : 0);
        view_.ChangeTranslation();
        // The editor window never sees this click, so no press or drag starts from it.
        return;
      }
    }
  }
  NEdit2::OnLButtonDown(x, y, shift);
  // The click may have moved the caret to a column of another language, so this comes after it.
  view_.SyncImeToPane();
}

void CPaneEdit::OnLButtonUp(int x, int y) {
  if (Busy()) return;
  NEdit2::OnLButtonUp(x, y);
  // The state is read after the release has been handled, so a pick dropped by then starts no
  // translation.
  if (GetSelectionState() == kSelSentences) view_.TranslateSelectedSentences();
}

void CPaneEdit::OnLButtonDblClk(int x, int y) {
  if (Busy()) {
    DocHost().Beep();
    return;
  }
  if (x < Pane().Geometry().x1) return;
  HitResult hit;
  const int r = Pane().HitTest(x, y, &hit);
  const bool textArea = hit.area == 0 || hit.area == 1 || hit.area == 12;
  const int count = textArea ? Store().GetCharCount(hit.sentence, hit.area, 1, false) : 0;
  // On a character, or where the text is empty, a double click shows the correspondence. Past the
  // end of a text that is not empty it selects the whole text.
  if ((r == 1 || count == 0) && hit.sentence > 0) {
    view_.ShowCorrespondence();
    return;
  }
  if (hit.sentence > 0 && textArea) {
    const TextPos start{hit.sentence, 0, 0, hit.area}, end{hit.sentence, count, 0, hit.area};
    SetCaretPos(end, doc::kBySentence, false);
    SetSelection(start, end, 0);
    ShowWindowStatus(DocHost(), kMsgSentenceSelected);
  }
}

void CPaneEdit::OnRButtonDown(int x, int y) {
  if (Busy()) {
    DocHost().Beep();
    return;
  }
  HitResult hit;
  Pane().HitTest(x, y, &hit);
  TextPos a, b;
  const int state = GetSelection(&a, &b);
  bool outside;
  if (state == kSelNone) {
    outside = true;
  } else if (state & kSelMulti) {
    // The columns are compared only if both ends lie in the same one; a selection across columns
    // is judged by its sentences alone.
    outside = hit.sentence < a.sentence || hit.sentence > b.sentence || (a.kind == b.kind && hit.area != a.kind);
  } else {
    // Both ends count as inside: with offsets 3 to 7 selected, a click at 7 keeps the selection
    // and one at 8 clears it.
    outside = !(hit.sentence == a.sentence && hit.area == a.kind && a.offset <= hit.offset &&
                hit.offset <= b.offset);
  }
  if (outside) ClearSelection(true);
  if (hit.sentence > 0 && Pane().IsShown(hit.area))
    SetCaretPos(TextPos{hit.sentence, hit.offset, hit.extra, hit.area}, doc::kBySentence, false);
}

ContextMenu CPaneEdit::OnContextMenu(int x, int y, bool canPaste) {
  ContextMenu menu;
  // The menu returned here still has shown as false, which tells the caller to open none.
  if (Busy()) {
    DocHost().Beep();
    return menu;
  }
  HitResult hit;
  Pane().HitTest(x, y, &hit);
  if (!Pane().IsShown(hit.area)) return menu;
  menu.shown = true;
  const int side = GetSelectionSide();
  switch (DocHost().TranslationMode()) {
    // The literal is split after \x1E because a hex escape takes every hex digit that follows, and
    // the B would become part of it.
    case doc::kModeKoreanToJapanese: menu.correspondenceText = "韓⇔日対応(\x1E" "B)"; break;
    case doc::kModeJapaneseToKorean: menu.correspondenceText = "日⇔韓対応(\x1E" "B)"; break;
    default: menu.correspondenceText = "日⇔韓⇔日対応(\x1E" "B)"; break;
  }
  menu.correspondenceEnabled = side != 2;
  menu.cutCopyEnabled = side != 0;
  menu.pasteEnabled = canPaste;
  return menu;
}

void CPaneEdit::OnKeyDown(int virtualKey, bool ctrl, bool shift) {
  // During a translation Esc stops it and other keys are dropped without a beep.
  if (Busy()) {
    if (virtualKey == kVkEscape) view_.StopTranslation();
    return;
  }
  NEdit2::OnKeyDown(virtualKey, ctrl, shift);
}

void CPaneEdit::OnChar(unsigned char byte) {
  if (Busy()) {
    DocHost().Beep();
    return;
  }
  NEdit2::OnChar(byte);
  // A tab can take the caret to another column, so the keyboard language is matched after it.
  if (byte == '\t') view_.SyncImeToPane();
}

void CPaneEdit::OnMouseWheel(int delta, bool ctrl, bool shift, int systemLines) {
  if (Busy()) return;
  NEdit2::OnMouseWheel(delta, ctrl, shift, systemLines);
}

void CPaneEdit::OnKillFocus() {
  // The composition ends before the editor window handles the loss of focus.
  ime_.End();
  NEdit2::OnKillFocus();
}

int CPaneEdit::WriteText(const std::string& fileName, int kind, int first, int last, bool unicode) {
  doc::CTextSegmenter* segmenter = Store().Segmenter();
  if (!segmenter) return -1;
  return segmenter->WriteText(fileName, kind, first, last, unicode);
}

namespace {

// A text for mail: full-width spaces removed.
std::string MailText(const char* t, unsigned codePage) {
  const std::string text = t ? t : "";
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    // The walk goes by whole characters, so a trail byte is not taken for the start of a space: in
    // 0x83 0x81 0x40 the first two bytes are one Shift-JIS character and the 0x40 stays. A lead
    // byte at the very end is copied alone.
    const bool wide = i + 1 < text.size() && plat::IsLeadByte(codePage, static_cast<unsigned char>(text[i]));
    if (wide && text[i] == '\x81' && text[i + 1] == '\x40') {
      i += 2;  // a full-width space
      continue;
    }
    kept.append(text, i, wide ? 2 : 1);
    i += wide ? 2 : 1;
  }
  return kept;
}

// Kinds 0 and 12 are both Japanese and share one code page.
unsigned CodePageOfKind(int kind) {
  return kind == doc::kKindKorean ? plat::kCpKorean : plat::kCpShiftJis;
}

}  // namespace

std::vector<std::string> CPaneEdit::GetSideTexts(int kind) {
  std::vector<std::string> out;
  const int rows = Store().GetRowCount();
  for (int r = 1; r <= rows; ++r) {
    const std::string kept = MailText(Store().GetText(r, kind, doc::kByRow), CodePageOfKind(kind));
    // Tested after the spaces are gone, so a row of full-width spaces and a line feed is left out
    // as well. An element's index therefore does not give its row.
    if (kept == "\n") continue;
    out.push_back(kept.empty() ? "\r\n" : kept);
  }
  return out;
}

std::vector<std::string> CPaneEdit::GetSentenceTexts(int kind) {
  std::vector<std::string> out;
  const int sentences = Store().GetSentenceCount();
  for (int s = 1; s <= sentences; ++s) {
    // A lone line feed is kept here, since leaving out an element would shift all later sentences.
    const std::string kept = MailText(Store().GetText(s, kind, doc::kBySentence), CodePageOfKind(kind));
    out.push_back(kept.empty() ? "\r\n" : kept);
  }
  return out;
}

std::string CPaneEdit::JoinedText(int kind) {
  doc::CTextSegmenter* segmenter = Store().Segmenter();
  return segmenter ? segmenter->JoinedText(kind) : std::string();
}

int CPaneEdit::GetLineText(int kind, int* sentence, int last, std::string* text) {
  // For this kind neither the text nor the sentence number is touched.
  if (kind == 2) return -1;
  text->clear();
  doc::CSentenceStore& store = Store();
  const int rows = store.GetRowCount();
  const int count = store.GetSentenceCount();
  for (; *sentence <= last && *sentence <= count; ++*sentence) {
    const int firstRow = store.SentenceToRow(*sentence);
    // A sentence's rows end where the next one's begin: starts at rows 4 and 7 give rows 4 to 6.
    // The last sentence runs to the final row.
    const int endRow = *sentence < count ? store.SentenceToRow(*sentence + 1) : rows + 1;
    // A sentence without a valid first row adds nothing, and the paragraph goes on with the next.
    for (int row = firstRow; row > 0 && row < endRow; ++row) {
      const char* t = store.GetText(row, kind, doc::kByRow);
      if (t == nullptr || *t == '\0') break;
      text->append(t);
    }
    // Leaving the loop here skips the increment, so the number stays on the sentence that ended
    // the paragraph. To read the next paragraph the caller must add one.
    if (!text->empty() && text->back() == '\n') break;
  }
  // Past the last sentence the argument stays on it.
  if (*sentence > last || *sentence > count) --*sentence;
  return 0;
}

}  // namespace tav::win
