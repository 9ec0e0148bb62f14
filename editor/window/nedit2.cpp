// The editor window: creation, size, paint, routing of window events to the pane, the caret
// and selection operations, repainting and the update lock.
#include "editor/window/nedit2.h"

#include <algorithm>

#include "editor/document/char_class.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_table.h"
#include "editor/document/text_pool.h"
#include "editor/window/window_messages.h"
#include "platform/codepage.h"

namespace tav::win {

namespace {
// Turns window events into calls on the parallel pane, and passes the repaints and scrolls that
// follow through two gates: a lock that drops repaints, and a deferral that remembers what was
// asked until FlushLayout carries it out. Create has to come first, because it makes the painter
// and the pane and sets the store that the other methods use without a check. The mouse handlers
// share the last mouse point, the capture and the timer flag; a drag lasts as long as the capture
// is held.
constexpr int kModeMarkWidth = 36;
constexpr int kWheelLineLimit = 100;
constexpr int kMinMargin = 2;
}  // namespace

NEdit2::NEdit2(doc::DocumentHost& docHost, EditorHost& host, TextMeasurer& measurer)
    : docHost_(docHost), host_(host), measurer_(measurer) {}

NEdit2::~NEdit2() {
  // The store calls back into the window while it is torn down: the pane goes last.
  ownedStore_.reset();
}

std::int16_t NEdit2::Create(doc::CSentenceStore* store, int margin, const char* programFolder,
                            const char* workFolder, int workNumber) {
  margin_ = std::max(kMinMargin, margin);
  painter_ = std::make_unique<CEditPainter>(measurer_, host_, colours_);
  if (store == nullptr) {
    ownedStore_ = std::make_unique<doc::CSentenceStore>(docHost_);
    store_ = ownedStore_.get();
    pane_ = std::make_unique<CParallelPane>(*this, *store_, *painter_, host_);
    // The pane exists before Setup runs because the store is handed this window, whose methods
    // reach into the pane. A store given by the caller is neither set up nor owned here.
    if (const std::int16_t rc = store_->Setup(this, 0, programFolder, workFolder, workNumber); rc < 0)
      return rc;
  } else {
    store_ = store;
    pane_ = std::make_unique<CParallelPane>(*this, *store_, *painter_, host_);
  }
  painter_->SetScrollRange(1, -1);
  lastX_ = lastY_ = -1;
  return 0;
}

// --- Size and paint ---

void NEdit2::SetLayoutRect(int width, int height) {
  textWidth_ = width;
  height_ = height;
  const int lh = painter_->LineHeight();
  const int room = height - 2 * margin_ - kHeaderHeight;
  visibleLines_ = room > 0 ? (height - 2 * margin_ - 22) / lh : 0;
  pane_->RecalcLayout(true);
  // Under a lock only the sizes and the layout are renewed; UnlockUpdate asks for the full repaint
  // later.
  if (!UpdatesLocked()) Repaint(true, 1, -1, kPartAll);
}

void NEdit2::FontChanged() {
  // The metrics come first, since SetLayoutRect divides by the line height to count the visible
  // lines.
  painter_->ReloadMetrics();
  SetLayoutRect(textWidth_, height_);
}

void NEdit2::OnPaint(PaintSurface& surface, const PaintRect& clip) {
  if (UpdatesLocked()) return;
  // Rows left waiting by a deferred run are laid out before anything is drawn; the deferral itself
  // goes on afterwards.
  FlushLayout();
  painter_->BeginPaint(&surface);
  pane_->Paint(clip);
  painter_->EndPaint();
}

// --- Window events ---

void NEdit2::OnVScroll(int action, int thumbPosition) {
  switch (action) {
    case kScrollLineUp: pane_->ScrollLines(-1); break;
    case kScrollLineDown: pane_->ScrollLines(1); break;
    case kScrollPageUp: pane_->ScrollPage(-1); break;
    case kScrollPageDown: pane_->ScrollPage(1); break;
    // The thumb counts in steps of ScrollScale sentences: position 3 at scale 10 jumps to sentence
    // 30. JumpTo repaints by itself, so the jumps return before the common repaint below.
    case kScrollThumb: JumpTo(thumbPosition * painter_->ScrollScale()); return;
    case kScrollTop: JumpTo(1); return;
    case kScrollBottom: JumpTo(-1); return;
    default: return;
  }
  Repaint(false, 1, -1, kPartAll);
}

void NEdit2::OnKeyDown(int virtualKey, bool ctrl, bool shift) {
  if (docHost_.ImeCompositionState() > 0) shift = false;
  int code = -1;
  switch (virtualKey) {
    case kVkTab: code = kKeyTab; break;
    case kVkReturn:
      code = kKeyEnter;
      shift = false;
      // At the sentence limit Enter ends in a message and never reaches the pane, so no sentence
      // is split off beyond the limit.
      if (store_->GetSentenceCount() >= doc::kMaxSentences) {
        std::int16_t severity = 0;
        const auto id = doc::EngineErrorMessageId(doc::kErrTooManySentences, &severity, docHost_);
        doc::MessageBoxBySeverity(docHost_, id, severity);
        return;
      }
      break;
    case kVkBack: code = kKeyBack; break;
    case kVkDelete: code = kKeyDelete; break;
    case kVkHome: code = kKeyHome; break;
    case kVkEnd: code = kKeyEnd; break;
    case kVkNext: code = kKeyPageDown; break;
    case kVkPrior: code = kKeyPageUp; break;
    case kVkUp: code = kKeyUp; break;
    case kVkDown: code = kKeyDown; break;
    case kVkRight: code = kKeyRight; break;
    case kVkLeft: code = kKeyLeft; break;
    default: return;
  }
  pane_->HandleEditKey(code, ctrl, shift);
  UpdateScrollBar();
}

void NEdit2::UpdateScrollBar() {
  const auto& rows = pane_->Rows();
  // Entry 1 is the top row. With fewer than two entries, or a negative sentence number there, the
  // thumb goes to 0.
  painter_->SetScrollRange(store_->GetSentenceCount(),
                           rows.size() >= 2 ? std::max(0, rows[1].sentence) : 0);
}

void NEdit2::OnChar(unsigned char byte) {
  // The byte after a lead byte is taken as its trail whatever its value. This test must stay
  // first: a trail can look like a lead, a half-width kana or a plain letter. The Shift-JIS pair
  // 82 A0, for example, arrives in two calls, and leadPending_ links them.
  if (leadPending_) {
    leadPending_ = false;
    pane_->HandleChar(byte, kTypedTrail);
    return;
  }
  const unsigned codePage = CaretKindIsKorean() ? plat::kCpKorean : plat::kCpShiftJis;
  if (plat::IsLeadByte(codePage, byte)) {
    leadPending_ = true;
    pane_->HandleChar(byte, kTypedLead);
    return;
  }
  // Backspace, Tab and Return already act as keys in OnKeyDown; letting their bytes through as
  // well would handle one key press twice.
  if (byte == '\b' || byte == 27 || byte == '\t' || byte == '\r') return;
  if (!doc::IsPlainTextChar(byte)) return;
  if (doc::IsHankakuKana(byte)) {
    const int state = GetSelectionState();
    if (state == kSelSentences || state == kSelIconSentence) {
      pane_->HandleChar(byte, kTypedOther);  // refused there: whole sentences are picked
      return;
    }
    const TextPos caret = pane_->Caret();
    const int position = caret.offset + caret.extra;
    // The character before the caret is passed by pointer, because composing may change it as well
    // as produce a new one.
    auto previous = static_cast<std::uint16_t>(
        store_->GetPrevWideChar(caret.sentence, position, caret.kind, 1));
    const std::uint16_t wide = doc::ComposeHankakuKana(&previous, byte);
    // Zero means there is no new character to type: the previous one, as composing left it, is
    // stored at its own start, two bytes before the caret.
    if (wide == 0) {
      store_->InsertWideChar(caret.sentence, position - 2, caret.kind, doc::kBySentence, previous, true);
      RepaintSentenceAt(caret.sentence, position, caret.kind, kPartAll);
      return;
    }
    // The composed character takes the same path as a typed pair, high byte first: 0x8341 goes in
    // as 0x83 and then 0x41.
    pane_->HandleChar(static_cast<unsigned char>(wide >> 8), kTypedLead);
    pane_->HandleChar(static_cast<unsigned char>(wide & 0xFF), kTypedTrail);
    return;
  }
  pane_->HandleChar(byte, doc::IsBlankChar(byte) ? kTypedBlank : kTypedOther);
}

bool NEdit2::TypeText(std::u16string_view text) {
  std::size_t unmapped = 0;
  // The whole text is converted before the first byte is typed, so one unmapped character refuses
  // everything and no half of the text is left behind.
  const std::string bytes =
      plat::FromUtf16(text, CaretKindIsKorean() ? plat::kCpKorean : plat::kCpShiftJis, &unmapped);
  if (unmapped > 0) {
    doc::ErrorBeep(docHost_);
    ShowWindowStatus(docHost_, kMsgCharacterRefused);
    return false;
  }
  // Going through the virtual OnChar lets an override see this text just as it sees typed bytes.
  for (unsigned char b : bytes) OnChar(b);
  return true;
}

void NEdit2::OnLButtonDown(int x, int y, bool shift) {
  lastX_ = x, lastY_ = y;
  doc::SetStatusText(docHost_, "");
  pane_->OnButtonDown(x, y, shift);
  host_.CaptureMouse();
}

void NEdit2::OnLButtonUp(int x, int y) {
  if (timerRunning_) host_.StopTimer();
  timerRunning_ = false;
  // Without the capture there is no press to finish, so neither the mode mark nor the pane hears
  // of the release.
  if (!host_.HasCapture()) return;
  host_.ReleaseMouse();
  lastX_ = x, lastY_ = y;
  const auto& g = pane_->Geometry();
  // With an icon width of 20 and a number width of 50 the mark starts at 20 + 50 - 36 - 2 = 32.
  // OnSetCursor repeats this sum for the cursor shape, so both must change together.
  const int markLeft = g.iconWidth + g.numberWidth - kModeMarkWidth - 2;
  if (y >= 0 && y <= kHeaderHeight && x >= markLeft && x < g.x1)
    host_.PostCommand(docHost_.TranslationMode() != doc::kModeJapaneseKoreanJapanese ? doc::kCmdModeJkj
                                                                                      : doc::kCmdModeKj);
  pane_->OnButtonUp(x, y);
}

void NEdit2::OnMouseMove(int x, int y, bool leftDown) {
  // The point is stored before anything else because OnTimer drags to the stored point, both when
  // called from here and when the timer fires.
  lastX_ = x, lastY_ = y;
  if (!host_.HasCapture()) {
    if (timerRunning_) host_.StopTimer();
    timerRunning_ = false;
    return;
  }
  if (!leftDown) return;
  if (x >= 0 && x <= textWidth_ && y >= 0 && y <= height_) {
    if (timerRunning_) host_.StopTimer();
    timerRunning_ = false;
    OnTimer();
    return;
  }
  // Outside the window the mouse may rest without sending moves, so a timer repeats the drag
  // towards the last point. The flag keeps further moves from starting it again.
  if (!timerRunning_) {
    host_.StartTimer(kTimerMs);
    timerRunning_ = true;
  }
}

void NEdit2::CancelMode() {
  if (timerRunning_) host_.StopTimer();
  timerRunning_ = false;
  if (host_.HasCapture()) host_.ReleaseMouse();
  // The pane is told of a cancelled press, not of a release, and no mode command is posted even
  // over the mode mark.
  pane_->CancelPress();
}

void NEdit2::OnTimer() {
  if (!host_.HasCapture()) {
    host_.StopTimer();
    timerRunning_ = false;
    return;
  }
  pane_->OnDragTimer(lastX_, lastY_);
}

void NEdit2::OnMouseWheel(int delta, bool ctrl, bool shift, int systemLines) {
  if (shift) {
    pane_->ScrollPage(delta < 1 ? 1 : -1);
  } else {
    const int lines = ctrl ? 1 : systemLines;
    // A system setting of 3 scrolls three single rows for each call, whatever the size of delta.
    // Zero scrolls nothing; a negative count or one above 100 scrolls a page.
    if (lines >= 1 && lines <= kWheelLineLimit) {
      for (int i = 0; i < lines; ++i) pane_->ScrollLines(delta > 0 ? -1 : 1);
    } else if (lines != 0) {
      pane_->ScrollPage(delta > 0 ? -1 : 1);
    }
  }
  Repaint(false, 1, -1, kPartAll);
}

void NEdit2::OnSetCursor() {
  const auto& g = pane_->Geometry();
  const int x = lastX_, y = lastY_;
  CursorShape shape = CursorShape::kArrow;
  if (x >= 0 && y >= 0 && x <= textWidth_ && y <= height_) {
    if (y > kHeaderHeight) {
      if (x < g.iconWidth) shape = CursorShape::kLock;
      else if (x < g.x1) shape = CursorShape::kTranslate;
      else if (x < textWidth_) shape = CursorShape::kIBeam;
    } else if (x >= g.iconWidth + g.numberWidth - kModeMarkWidth - 2 && x < g.x1) {
      shape = CursorShape::kTranslate;
    }
  }
  host_.SetCursor(shape);
}

void NEdit2::OnSetFocus() {
  pane_->ShowCaret(true);
  if (parent_) parent_->OnEditorFocus();
}

void NEdit2::OnKillFocus() { pane_->ShowCaret(false); }

// --- Caret and selection ---

void NEdit2::SetCaretPos(const TextPos& pos, int addressing, bool keepAnchor) {
  TextPos p = pos;
  // Other addressing means that the number is a row: it is turned into its sentence, and extra
  // starts again at 0.
  if (addressing != doc::kBySentence) {
    int starts = 0;
    p.sentence = store_->RowToSentence(pos.sentence, &starts);
    p.extra = 0;
  }
  // A position that names no sentence, such as a row that was not found, leaves both caret and
  // anchor where they were.
  if (p.sentence <= 0 || p.offset < 0 || p.extra < 0) return;
  pane_->SetCaret(p);
  // Keeping the anchor lets ExtendSelection select from it to the new caret.
  if (!keepAnchor) pane_->SetAnchor(p);
}

void NEdit2::SetCaretPos(int index, int position, int kind, int addressing) {
  SetCaretPos(TextPos{index, position, 0, kind}, addressing, false);
}

void NEdit2::ExtendSelection(bool repaint) { pane_->SelectToCaret(pane_->Anchor(), repaint); }

int NEdit2::GetSelection(TextPos* start, TextPos* end) const {
  const Selection& s = pane_->GetSelection();
  if (start) *start = TextPos{s.s1, s.o1, 0, s.k1};
  if (end) *end = TextPos{s.s2, s.o2, 0, s.k2};
  return s.state;
}

int NEdit2::GetSelectionSide() const {
  const int state = GetSelectionState();
  if (state == kSelNone || state == kSelSentences) return 0;
  // The order of the tests decides: a selection with both the multi and the kind bit gives 2, not
  // 3.
  if (state & kSelMulti) return 2;
  if (state & kSelKind0) return 3;
  return 1;
}

int NEdit2::GetSelectedSentences(int* first, int* last, int addressing) {
  TextPos a, b;
  const int state = GetSelection(&a, &b);
  if (addressing != doc::kBySentence) {
    a.sentence = store_->SentenceToRow(a.sentence);
    b.sentence = store_->SentenceToRow(b.sentence);
  }
  if (first) *first = a.sentence;
  if (last) *last = b.sentence;
  return state;
}

void NEdit2::SetSelection(const TextPos& start, const TextPos& end, int mode) {
  pane_->SetSelection(start, end, true);
  // Mode 1 moves the caret to the start, 2 to the end, and 3 only repaints; other values do none
  // of these. The anchor is kept, so moving the caret does not disturb it.
  if (mode == 1) {
    SetCaretPos(start, doc::kBySentence, true);
    ScrollCaretIntoView();
  } else if (mode == 2) {
    SetCaretPos(end, doc::kBySentence, true);
    ScrollCaretIntoView();
  } else if (mode == 3) {
    Repaint(false, 1, -1, kPartAll);
  }
}

void NEdit2::SelectAll(int column) {
  int k1 = column, k2 = column;
  // A combined column becomes its first and last kind. With 13 and five sentences, the selection
  // runs from the start of sentence 1 in kind 0 to the end of sentence 5 in kind 12.
  if (column == 2) k1 = 0, k2 = 1;
  else if (column == 13) k1 = 0, k2 = 12;
  else if (column == 15) k1 = 1, k2 = 12;
  const int last = store_->GetSentenceCount();
  if (last <= 0) return;
  pane_->SetSelection(TextPos{1, 0, 0, k1},
                      TextPos{last, store_->GetCharCount(last, k2, 1, false), 0, k2}, true);
}

void NEdit2::ClearSelection(bool repaint) { pane_->Reset(4, repaint); }

void NEdit2::SetTranslateRange(int first, int last, bool repaint) {
  pane_->SelectSentenceRange(first, last, repaint);
}

int NEdit2::GetSelectedText(std::string* out, int kind, int* start, int* length) {
  return pane_->GetSelectedText(out, kind, start, length);
}

void NEdit2::JumpTo(int sentence) {
  pane_->ScrollToSentence(sentence < 0 ? store_->GetSentenceCount() : sentence);
  Repaint(false, 1, -1, kPartAll);
}

void NEdit2::ScrollIntoView(const TextPos& pos, bool force) {
  if (deferred_) return DeferScroll(pos, force);
  pane_->ScrollToPosition(pos, force);
}

void NEdit2::DeferScroll(const TextPos& pos, bool force) {
  layoutWaits_ = true;
  if (force) {
    // A forced scroll makes the earlier requests pointless, so they are dropped; those that come
    // after it are gathered afresh.
    scrollForced_ = pos;
    scrollFirst_.reset();
    scrollLast_.reset();
    return;
  }
  // Requests for sentences 5, 3 and 8 leave 3 as the first and 8 as the last. Within one sentence
  // the smaller offset counts as nearer the start.
  if (!scrollFirst_ || pos.sentence < scrollFirst_->sentence ||
      (pos.sentence == scrollFirst_->sentence && pos.offset < scrollFirst_->offset))
    scrollFirst_ = pos;
  scrollLast_ = pos;
}

void NEdit2::ScrollCaretIntoView() { ScrollIntoView(pane_->Caret(), false); }

// --- Repainting ---

void NEdit2::Repaint(bool refill, int first, int last, int part) {
  if (UpdatesLocked()) return;
  // The range and the part need not be remembered, because FlushLayout refills and repaints all
  // rows.
  if (deferred_) {
    layoutWaits_ = true;
    return;
  }
  pane_->RepaintRows(refill, first, last, part);
  UpdateScrollBar();
}

void NEdit2::RepaintSentenceAt(int sentence, int offset, int kind, int part) {
  if (UpdatesLocked()) return;
  if (deferred_) {
    // What the pane does for a changed sentence, but for the layout: the caret goes to the
    // position and is scrolled into view.
    if (pane_->IsShown(kind)) SetCaretPos(TextPos{sentence, offset, 0, kind}, doc::kBySentence, false);
    DeferScroll(pane_->Caret(), false);
    return;
  }
  pane_->OnSentenceChanged(sentence, offset, kind);
  const int mode = docHost_.TranslationMode();
  // A change in a translated text also repaints the icon column of all rows. Kind 12 counts as
  // translated except in the Japanese-to-Korean mode.
  const bool translationSide =
      kind == 1 || (kind == 12 && mode != doc::kModeJapaneseToKorean);
  if (translationSide) pane_->RepaintRows(false, 1, -1, kPartIcon);
  UpdateScrollBar();
}

void NEdit2::RepaintAll(bool refill) { Repaint(refill, 1, -1, kPartAll); }

void NEdit2::FlushLayout() {
  if (!layoutWaits_) return;
  layoutWaits_ = false;
  // Deferral is switched off while the rows are laid out, so that calls coming back into this
  // window are carried out and not put off again. The old value returns at the end, which lets a
  // paint in the middle of a run leave the run going.
  const bool deferred = deferred_;
  deferred_ = false;
  pane_->RepaintRows(true, 1, -1, kPartAll);
  // The scrolls of the changes made one by one, but for those that could not have moved the
  // rows: a scroll into view moves them only when its position is above or below the rows,
  // and the texts grew while the positions went down. So from where the last forced scroll
  // left them, the position nearest the start brings the rows as far up as any would have,
  // and the last one as far down.
  if (scrollForced_) pane_->ScrollToPosition(*scrollForced_, true);
  if (scrollFirst_) pane_->ScrollToPosition(*scrollFirst_, false);
  if (scrollLast_) pane_->ScrollToPosition(*scrollLast_, false);
  scrollForced_.reset();
  scrollFirst_.reset();
  scrollLast_.reset();
  UpdateScrollBar();
  if (!UpdatesLocked()) pane_->ShowCaret(true);
  deferred_ = deferred;
}

void NEdit2::EndDeferredLayout() {
  // Cleared before the flush, since FlushLayout puts back the value it finds.
  deferred_ = false;
  FlushLayout();
}

void NEdit2::RepaintSentence(int index, int addressing, int fromPosition) {
  int sentence = index;
  if (addressing != doc::kBySentence) {
    int starts = 0;
    sentence = store_->RowToSentence(index, &starts);
    if (sentence <= 0) return;
  }
  // The caller names no kind, so the caret's is used.
  RepaintSentenceAt(sentence, fromPosition, pane_->Caret().kind, kPartAll);
}

void NEdit2::LockUpdate() {
  // The lock is a single bit, not a count: one UnlockUpdate ends it however many locks came
  // before.
  state_ |= kStateLocked;
  pane_->ShowCaret(false);
}

void NEdit2::UnlockUpdate() {
  // The bit must go first, or the Repaint below would return at once.
  state_ &= ~kStateLocked;
  pane_->ShowCaret(true);
  Repaint(true, 1, -1, kPartAll);
}

void NEdit2::ResetPanes() {
  // The mode may have changed: its columns are laid out afresh.
  pane_->RecalcLayout(false);
  pane_->Reset(7, true);
}

void NEdit2::SetHighlight(int sentence) {
  ClearHighlightRepaint(false);
  highlight_ = sentence;
  // While whole sentences are selected the number is kept but nothing is repainted for it; in a
  // deferred run the flush draws it.
  if (deferred_) layoutWaits_ = true;
  else if (GetSelectionState() != kSelSentences) pane_->RepaintSentences(sentence, sentence, kPartAll);
}

void NEdit2::ClearHighlightRepaint(bool repaint) {
  const int old = highlight_;
  // Zero stands for no highlight. It is set before the repaint, so that whatever asks for the
  // highlight while drawing no longer finds the old sentence.
  highlight_ = 0;
  if (!repaint || old <= 0) return;
  if (deferred_) layoutWaits_ = true;
  else if (GetSelectionState() != kSelSentences) pane_->RepaintSentences(old, old, kPartAll);
}

}  // namespace tav::win
