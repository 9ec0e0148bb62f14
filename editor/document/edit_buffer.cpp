// The sentence open for editing: its private texts, attribute words and write-back.
#include "editor/document/edit_buffer.h"

#include <algorithm>
#include <cstring>

#include "editor/document/char_class.h"
#include "editor/document/messages.h"
#include "editor/document/document_host.h"
#include "editor/document/editor_window.h"
#include "editor/document/text_attributes.h"

namespace tav::doc {

// Keeps a private working copy of one sentence: for each text kind the bytes, one attribute word
// per byte and a list of phrase spans, plus flags, a tag and two values. Setup binds the store and
// the table and has to come first; Load then copies a row in, the edit methods change the copy,
// and Commit writes it back and empties the buffer. An edit turns a position into a byte offset,
// applies the flag rules, changes text and attributes together, moves or trims the spans, and then
// asks the window to repaint. While loaded_ is false, during Load and Commit, flag changes and
// repaints do not reach the window.
int CEditBuffer::Mode() const { return store_ ? store_->Mode() : 0; }

std::int16_t CEditBuffer::Setup(EditBufferOwner* store, CSentenceTable* table) {
  store_ = store;
  table_ = table;
  Reset();
  return kOk;
}

// Empties the sentence but keeps the store and table, so another Load can follow without Setup.
// Each kind keeps a single zero attribute word even though its text is empty.
void CEditBuffer::Reset() {
  for (KindBuffer& k : kinds_) {
    k.text.clear();
    k.attributes.assign(1, 0);
    std::fill(k.spans.begin(), k.spans.end(), 0);
  }
  extra_.clear();
  flags_ = flagsAtOpen_ = 0;
  tag_ = 0;
  value1_ = value2_ = -1;
  openIndex_ = 0;
  caretAtOpen_ = 0;
  kindAtOpen_ = 0;
  addressing_ = 0;
  loaded_ = true;
}

// Copies the row's texts, attributes and spans for the kinds the mode uses: kind 0 is skipped in
// Korean-to-Japanese mode and kind 12 in Japanese-to-Korean mode. A skipped kind keeps whatever
// the buffer held before.
std::int16_t CEditBuffer::Load(int index, int caretOffset, int kind, int addressing) {
  loaded_ = false;
  const int row = store_->ResolveRow(index, addressing);
  const int mode = Mode();
  auto loadKind = [&](int k) {
    const char* text = table_->GetText(row, kByRow, k);
    // The text goes in first because it creates plain attributes and sets the length
    // CopyAttributes works with. When the table has no words for the row, those plain attributes
    // stay.
    StoreText(k, text, false);
    const std::uint16_t* words = table_->GetAttributes(row, kByRow, k);
    if (words) CopyAttributes(k, words);
    CopySpans(k, table_->GetSpans(row, kByRow, k));
  };
  if (mode != kModeKoreanToJapanese) loadKind(0);
  loadKind(1);
  if (mode != kModeJapaneseToKorean) loadKind(12);
  const char* extra = table_->GetExtra(row, kByRow);
  extra_ = extra ? extra : "";
  const SentenceRow& r = table_->Rows().Row(row);
  value1_ = r.value1;
  value2_ = r.value2;
  tag_ = r.tag;
  openIndex_ = index;
  addressing_ = addressing;
  caretAtOpen_ = caretOffset;
  kindAtOpen_ = kind;
  // Starting from zero makes a lock stored in the row count as newly set, so SetFlags also turns
  // on kFlagSide. flagsAtOpen_ keeps the row's own value, and the two can therefore differ right
  // after loading.
  flags_ = 0;
  SetFlags(r.flags, true);
  flagsAtOpen_ = r.flags;
  loaded_ = true;
  return kOk;
}

// Writes everything back in a chain that stops at the first error. On failure the buffer stays
// open with its contents, while the parts already written remain in the table; only full success
// resets it. A buffer that is not open returns 0 without touching the table.
std::int16_t CEditBuffer::Commit(int which) {
  if (!IsOpen()) return 0;
  loaded_ = false;
  const int row = store_->ResolveRow(openIndex_, addressing_);
  // Row 0 means the sentence could not be resolved, and the error set here makes every later write
  // step skip itself.
  std::int16_t rc = row == 0 ? kErrArgument : kOk;
  auto commitKind = [&](int k) {
    KindBuffer& b = Kind(k);
    if (rc == kOk) rc = table_->SetText(row, kByRow, k, b.text.c_str());
    if (rc == kOk) rc = table_->SetAttributes(row, kByRow, k, b.attributes.data());
    if (rc == kOk) rc = table_->SetSpans(row, kByRow, k, b.spans.data());
  };
  commitKind(0);
  commitKind(1);
  if (Mode() != kModeJapaneseToKorean) commitKind(12);
  if (rc == kOk) rc = table_->SetExtra(row, kByRow, extra_.c_str());
  // Only one of the two values is written: value1_ to slot 1 when which is 1, otherwise value2_ to
  // slot 0.
  if (rc == kOk) rc = table_->Rows().SetValue(row, which == 1 ? value1_ : value2_, which == 1 ? 1 : 0);
  if (rc == kOk) table_->Rows().Row(row).tag = tag_;
  if (rc == kOk) rc = table_->Rows().SetFlags(row, flags_);
  loaded_ = true;
  if (rc != kOk) return rc;
  Reset();
  return kOk;
}

// Reserves space for text and attributes before an edit changes either, and turns an allocation
// failure into kErrMemory. The margin beyond the need is 272 elements, of which only 16 are
// recorded in capacity.
std::int16_t CEditBuffer::MakeRoom(KindBuffer& k, std::size_t needed) {
  if (k.capacity >= needed + 16) return kOk;
  try {
    k.text.reserve(needed + 272);
    k.attributes.reserve(needed + 272);
  } catch (const std::bad_alloc&) {
    return kErrMemory;
  }
  k.capacity = needed + 16;
  return kOk;
}

std::int16_t CEditBuffer::StoreText(int kind, const char* text, bool displayRules) {
  KindBuffer& k = Kind(kind);
  // Copied before MakeRoom, since reserving may move the buffer and would invalidate a pointer
  // into this same text. Null counts as empty text.
  const std::string t = text ? text : "";
  if (const std::int16_t rc = MakeRoom(k, t.size()); rc != kOk) return rc;
  k.text = t;
  k.attributes = PlainAttributes(k.text);
  // Only the two Japanese kinds have display rules. Applying them also discards the kind's spans;
  // without displayRules the old spans stay, and Load replaces them afterwards.
  if (displayRules && (kind == kKindJapanese || kind == kKindBack)) {
    ApplyDisplayRules(k.text, &k.attributes);
    k.spans[0] = 0;
  }
  return kOk;
}

// Expects the text to be in place already and reads exactly one word per text byte, so the source
// array must be at least that long.
std::int16_t CEditBuffer::CopyAttributes(int kind, const std::uint16_t* words) {
  KindBuffer& k = Kind(kind);
  for (std::size_t i = 0; i < k.text.size(); ++i) k.attributes[i] = words[i];
  return kOk;
}

// A span table holds its count in word 0, then five words per span: type, start, end and two
// values. A table with count 2 thus copies 11 words. Null leaves the kind without spans.
std::int16_t CEditBuffer::CopySpans(int kind, const std::int16_t* table) {
  KindBuffer& k = Kind(kind);
  std::fill(k.spans.begin(), k.spans.end(), 0);
  if (table == nullptr) return kOk;
  const int count = std::clamp<int>(table[0], 0, kMaxSpans);
  std::copy(table, table + 1 + 5 * count, k.spans.begin());
  // The copy brought in the raw count, so the clamped one has to replace it; otherwise SpanCount
  // could run past the spans actually copied.
  k.spans[0] = static_cast<std::int16_t>(count);
  return kOk;
}

// Removes all spans of a kind. A span is tagged when bits 4 to 7 of its type word are not zero; if
// one was, the Japanese attributes are rebuilt, both values return to -1 and the sentence is
// repainted. With untagged spans only, nothing but the count changes.
void CEditBuffer::ClearSpans(int kind) {
  KindBuffer& k = Kind(kind);
  bool tagged = false;
  for (int i = 0; i < k.SpanCount(); ++i)
    if (((k.Span(i)[0] >> 4) & 0xF) != 0) tagged = true;
  k.spans[0] = 0;
  if (tagged) {
    if (kind == kKindJapanese || kind == kKindBack) {
      k.attributes = PlainAttributes(k.text);
      ApplyDisplayRules(k.text, &k.attributes);
    }
    value1_ = value2_ = -1;
    Repaint(0);
  }
}

// Removes the tagged spans from the source side and all spans from its counterpart. In the
// three-text mode the source depends on the kind the sentence was opened in: Korean pairs with the
// back translation, anything else pairs Japanese with Korean. When neither side has spans it
// returns early and clearSide has no effect. No repaint is requested here.
void CEditBuffer::DropTagSpans(bool clearSide) {
  const int mode = Mode();
  const bool koreanSource = mode == kModeKoreanToJapanese ||
                            (mode == kModeJapaneseKoreanJapanese && kindAtOpen_ == kKindKorean);
  const int source = koreanSource ? kKindKorean : kKindJapanese;
  const int other = koreanSource ? kKindBack : kKindKorean;
  KindBuffer& k = Kind(source);
  if (k.SpanCount() == 0 && Kind(other).SpanCount() == 0) return;
  int kept = 0;
  for (int i = 0; i < k.SpanCount(); ++i) {
    if (((k.Span(i)[0] >> 4) & 0xF) != 0) continue;
    // Compacts in place: kept never gets ahead of i, so no span is overwritten before it has been
    // examined.
    std::copy(k.Span(i), k.Span(i) + 5, k.Span(kept++));
  }
  k.spans[0] = static_cast<std::int16_t>(kept);
  Kind(other).spans[0] = 0;
  if (source == kKindJapanese) {
    k.attributes = PlainAttributes(k.text);
    ApplyDisplayRules(k.text, &k.attributes);
  }
  if (clearSide) flags_ &= ~kFlagSide;
}

// Adds a span on the translation side, not the source side. All checks run before the first
// change, so a refusal leaves list and flags as they were. The quiet argument silences only the
// duplicate refusal; the others still beep and show a status message.
std::int16_t CEditBuffer::AddSpan(int type, int start, int end, int value1, int value2, bool quiet,
                                  bool notify) {
  const int mode = Mode();
  const bool koreanSource = mode == kModeKoreanToJapanese ||
                            (mode == kModeJapaneseKoreanJapanese && kindAtOpen_ == kKindKorean);
  const int target = koreanSource ? kKindBack : kKindKorean;
  const int other = koreanSource ? kKindKorean : kKindJapanese;
  KindBuffer& k = Kind(target);
  DocumentHost& host = store_->Host();
  auto refuse = [&](unsigned message, bool silent) -> std::int16_t {
    if (!silent) {
      ErrorBeep(host);
      ShowStatusById(host, message);
    }
    return kErrArgument;
  };
  if (k.SpanCount() >= kMaxSpans) return refuse(kMsgTooManyPhrases, false);
  for (int i = 0; i < k.SpanCount(); ++i) {
    const std::int16_t* s = k.Span(i);
    if (s[1] == start && s[2] == end) return refuse(kMsgPhraseExists, quiet);
    // Spans may nest or touch but not overlap partly. Against an existing 0-10, a new 5-12 is
    // refused, while 2-6 and 10-12 pass this test.
    const bool crosses = (start < s[1] && end > s[1] && end < s[2]) ||
                         (start > s[1] && start < s[2] && end > s[2]);
    if (crosses) return refuse(kMsgPhraseCrossesLevels, false);
    // A span whose low type nibble is 1 accepts no further span inside it.
    if ((s[0] & 0xF) == 1 && start >= s[1] && end <= s[2]) return refuse(kMsgPhraseInUntranslated, false);
  }
  // Keeps the list sorted by start, with the longer span first when starts are equal, so an
  // enclosing span precedes those it contains. With 0-10 and 4-6 present, a new 4-8 goes to index
  // 1, between them.
  int at = k.SpanCount();
  for (int i = 0; i < k.SpanCount(); ++i) {
    const std::int16_t* s = k.Span(i);
    if (s[1] > start || (s[1] == start && s[2] < end)) {
      at = i;
      break;
    }
  }
  // Moves from the back so that each span is copied before its slot is reused; the count limit
  // checked above guarantees a free slot.
  for (int i = k.SpanCount(); i > at; --i) std::copy(k.Span(i - 1), k.Span(i - 1) + 5, k.Span(i));
  std::int16_t* s = k.Span(at);
  s[0] = static_cast<std::int16_t>(type);
  s[1] = static_cast<std::int16_t>(start);
  s[2] = static_cast<std::int16_t>(end);
  s[3] = static_cast<std::int16_t>(value1);
  s[4] = static_cast<std::int16_t>(value2);
  ++k.spans[0];
  flags_ &= ~kFlagSide;
  // The test comes before the half lock is set below. In the three-text mode opened in Korean, the
  // first added span therefore clears the Korean spans, and later ones leave them alone because
  // the flag is already on.
  if (!(flags_ & kFlagHalfLock)) Kind(other).spans[0] = 0;
  if (mode == kModeJapaneseKoreanJapanese && kindAtOpen_ == kKindKorean) flags_ |= kFlagHalfLock;
  if (notify) Repaint(0);
  return kOk;
}

// Moves positions at or after the insertion point. For a span 4-8, two bytes inserted at 4 push it
// to 6-10, whereas two inserted at 8 extend it to 4-10. The two value words are shifted by the
// same rule as start and end.
void CEditBuffer::ShiftSpans(int kind, int at, int count) {
  KindBuffer& k = Kind(kind);
  for (int i = 0; i < k.SpanCount(); ++i)
    for (int f = 1; f <= 4; ++f)
      if (k.Span(i)[f] >= at) k.Span(i)[f] = static_cast<std::int16_t>(k.Span(i)[f] + count);
}

// Adjusts spans to a deletion. Removing 3 bytes at 5 turns 2-6 into 2-5 and 6-12 into 5-9, and
// drops 5-8 because it lay wholly inside the deleted range.
void CEditBuffer::TrimSpans(int kind, int at, int count, bool quiet) {
  KindBuffer& k = Kind(kind);
  const int end = at + count;
  int kept = 0;
  bool removed = false, beganInside = false;
  for (int i = 0; i < k.SpanCount(); ++i) {
    std::int16_t s[5];
    std::copy(k.Span(i), k.Span(i) + 5, s);
    if (s[1] > at && s[1] < end) beganInside = true;
    if (s[1] >= at && s[2] <= end) {
      removed = true;
      continue;
    }
    auto cut = [&](std::int16_t v) {
      if (v >= end) return static_cast<std::int16_t>(v - count);
      if (v > at) return static_cast<std::int16_t>(at);
      return v;
    };
    s[1] = cut(s[1]);
    s[2] = cut(s[2]);
    std::copy(s, s + 5, k.Span(kept++));
  }
  k.spans[0] = static_cast<std::int16_t>(kept);
  const bool sourceSide = kind == store_->SourceKind();
  // Losing a source span also invalidates the spans of the paired kind, and the user is told. In
  // quiet mode this happens only if some span began strictly inside the range, so deleting exactly
  // one whole phrase passes silently and leaves the other side's spans.
  if (removed && sourceSide && (!quiet || beganInside)) {
    ErrorBeep(store_->Host());
    ShowStatusById(store_->Host(), kMsgPhraseDeleted);
    Kind(kind == kKindKorean ? kKindBack : kKindKorean).spans[0] = 0;
  }
}

// Replaces the flags after dropping bits outside the mask. With notify, a lock or half lock that
// was off before also turns on kFlagSide. Unchanged flags return early, without a repaint.
std::int16_t CEditBuffer::SetFlags(std::uint16_t flags, bool notify) {
  flags &= 0x003F | kFlagStatusMask;
  if (notify) {
    if ((flags & kFlagLock) && !(flags_ & kFlagLock)) flags |= kFlagSide;
    if ((flags & kFlagHalfLock) && !(flags_ & kFlagHalfLock)) flags |= kFlagSide;
  }
  // Comes after the lock rules and so overrides them: when the line break flag goes away, the side
  // flag ends up off even if a lock was just set.
  if ((flags_ & kFlagLineBreak) && !(flags & kFlagLineBreak)) flags &= ~kFlagSide;
  if (flags == flags_) return kOk;
  const bool sideChanged = (flags ^ flags_) & kFlagSide;
  flags_ = flags;
  EditorWindow* window = store_ ? store_->Window() : nullptr;
  if (loaded_ && window && notify) {
    // A changed side moves the caret to the start of kind 1 or kind 0. Callers that need another
    // caret position must set it afterwards. With sentence addressing the caret and selection stay
    // put.
    if (sideChanged && addressing_ != kBySentence) {
      window->ClearSelection();
      window->SetCaretPos(openIndex_, 0, (flags & kFlagSide) ? 1 : 0, addressing_);
    }
    window->RepaintAll(false);
    window->NotifyParent();
  }
  return kOk;
}

void CEditBuffer::ClearStatus() {
  if (flags_ & 0xFF00) {
    flags_ &= 0x00FF;
    Repaint(0);
  }
}

void CEditBuffer::SetTag(std::int16_t tag, bool notify) {
  if (tag == tag_) return;
  tag_ = tag;
  if (notify) Repaint(0);
}

std::int16_t CEditBuffer::SetExtra(const char* text) {
  extra_ = text ? text : "";
  return kOk;
}

void CEditBuffer::Repaint(int from) {
  EditorWindow* window = store_ ? store_->Window() : nullptr;
  if (loaded_ && window && IsOpen()) window->RepaintSentence(openIndex_, addressing_, from);
}

// Runs before each edit of a text. Changing a translation locks it, turns on the side flag and
// clears the status bits; changing the source only turns the side flag off, leaving locks and
// status alone.
void CEditBuffer::ApplyEditFlagRules(int kind) {
  const int mode = Mode();
  if (mode == kModeKoreanToJapanese || mode == kModeJapaneseToKorean) {
    const int translation = mode == kModeKoreanToJapanese ? kKindBack : kKindKorean;
    if (kind == translation) {
      SetFlags(flags_ | kFlagSide | kFlagLock, true);
      ClearStatus();
    } else {
      SetFlags(flags_ & ~kFlagSide, true);
    }
    return;
  }
  if (kind == kKindJapanese) {
    SetFlags(flags_ & ~kFlagSide, true);
  } else if (kind == kKindKorean) {
    // In the three-text mode a Korean edit exchanges the full lock for the half lock, so a lock
    // set by an earlier edit of the back translation does not survive it.
    SetFlags((flags_ & ~kFlagLock) | kFlagSide | kFlagHalfLock, true);
    ClearStatus();
  } else {
    SetFlags(flags_ | kFlagSide | kFlagLock, true);
    ClearStatus();
  }
}

// Releases the lock of a translation that has become empty. It must follow ApplyEditFlagRules,
// which has just set that lock for the same edit. With allKinds, emptying either translation in
// the three-text mode releases both locks; otherwise only the lock belonging to that kind goes.
void CEditBuffer::ApplyEmptiedLockRules(int kind, bool allKinds) {
  const int mode = Mode();
  if (mode == kModeJapaneseKoreanJapanese) {
    if (allKinds && kind != kKindJapanese)
      SetFlags(flags_ & ~(kFlagLock | kFlagHalfLock), true);
    else if (kind == kKindKorean)
      SetFlags(flags_ & ~kFlagHalfLock, true);
    else if (kind == kKindBack)
      SetFlags(flags_ & ~kFlagLock, true);
    return;
  }
  const int translation = mode == kModeKoreanToJapanese ? kKindBack : kKindKorean;
  if (kind == translation) SetFlags(flags_ & ~kFlagLock, true);
}

void CEditBuffer::SetSideForKind(int kind) {
  const int source = store_->SourceKind();
  SetFlags(kind == source ? (flags_ & ~kFlagSide) : (flags_ | kFlagSide), false);
}

// Turns a caller's position into a byte offset, or -1 when it lies beyond the end. The end itself
// is valid, so appending works: in a 5-byte text, 5 gives 5 and 6 gives -1. With sentence
// addressing the position counts display places and is converted through attributes and spans.
int CEditBuffer::ByteOffset(int kind, int position, bool sentenceAddressing) const {
  const KindBuffer& k = Kind(kind);
  const int length = static_cast<int>(k.text.size());
  if (!sentenceAddressing) return position > length ? -1 : position;
  if (position > ByteToDisplay(k.attributes.data(), length, length)) return -1;
  return DisplayToByte(k.text.c_str(), k.attributes.data(), length, k.spans.data(), position, 2);
}

std::int16_t CEditBuffer::InsertByte(int position, int kind, unsigned char byte,
                                     std::uint16_t attribute) {
  if (store_->Window()) store_->Window()->ClearHighlight();
  const int offset = ByteOffset(kind, position, addressing_ == kBySentence);
  if (offset < 0) return 0;
  ApplyEditFlagRules(kind);
  KindBuffer& k = Kind(kind);
  if (const std::int16_t rc = MakeRoom(k, k.text.size() + 4); rc != kOk) return rc;
  // During a Korean composition in state 2 the byte replaces the one at the offset, so length and
  // spans stay the same. At the end of the text there is nothing to replace and it is inserted
  // normally.
  if (store_->Host().ImeCompositionState() == 2 && kind == kKindKorean &&
      offset < static_cast<int>(k.text.size())) {
    k.text[offset] = static_cast<char>(byte);
    k.attributes[offset] = attribute;
  } else {
    k.text.insert(k.text.begin() + offset, static_cast<char>(byte));
    k.attributes.insert(k.attributes.begin() + offset, attribute);
    ShiftSpans(kind, offset, 1);
  }
  SetSideForKind(kind);
  EditorWindow* window = store_->Window();
  // A lead byte alone is half a character, so painting waits for the next byte; only the caret
  // advances now.
  if ((attribute & kAttrClassMask) == kClassLead) {
    if (window) window->SetCaretPos(openIndex_, position + 1, kind, addressing_);
  } else {
    Repaint(position + 1);
  }
  return kOk;
}

// Needs an existing byte, so the end position is rejected here although insertion accepts it. An
// attribute of 0 keeps the word already stored.
std::int16_t CEditBuffer::OverwriteByte(int position, int kind, unsigned char byte,
                                        std::uint16_t attribute) {
  if (store_->Window()) store_->Window()->ClearHighlight();
  const int offset = ByteOffset(kind, position, addressing_ == kBySentence);
  KindBuffer& k = Kind(kind);
  if (offset < 0 || offset >= static_cast<int>(k.text.size())) return 0;
  ApplyEditFlagRules(kind);
  k.text[offset] = static_cast<char>(byte);
  if (attribute != 0) k.attributes[offset] = attribute;
  SetFlags(kind == kKindJapanese ? (flags_ & ~kFlagSide) : (flags_ | kFlagSide), false);
  Repaint(position + 1);
  return kOk;
}

std::int16_t CEditBuffer::DeleteByte(int position, int kind, int addressing) {
  if (store_->Window()) store_->Window()->ClearHighlight();
  const int offset = ByteOffset(kind, position, addressing == kBySentence);
  KindBuffer& k = Kind(kind);
  if (offset < 0 || offset >= static_cast<int>(k.text.size())) return 0;
  ApplyEditFlagRules(kind);
  // Read before the erase, because afterwards this index holds the next byte's word. Deleting a
  // lead byte skips the repaint, as its trail byte is still in the text.
  const std::uint16_t cls = k.attributes[offset] & kAttrClassMask;
  k.text.erase(k.text.begin() + offset);
  k.attributes.erase(k.attributes.begin() + offset);
  TrimSpans(kind, offset, 1, false);
  if (k.text.empty()) ApplyEmptiedLockRules(kind, false);
  if (cls != kClassLead) Repaint(position);
  return kOk;
}

// Inserts a run of bytes and derives their attribute words. Classification starts afresh at the
// first byte, so the run must begin on a character boundary, not with a trail byte.
std::int16_t CEditBuffer::InsertBytes(int position, int kind, const char* bytes, int length,
                                      bool notify) {
  if (bytes == nullptr || length < 0) return kErrArgument;
  if (store_->Window()) store_->Window()->ClearHighlight();
  const int offset = ByteOffset(kind, position, addressing_ == kBySentence);
  if (offset < 0) return 0;
  ApplyEditFlagRules(kind);
  KindBuffer& k = Kind(kind);
  if (const std::int16_t rc = MakeRoom(k, k.text.size() + length + 4); rc != kOk) return rc;
  std::vector<std::uint16_t> words(length);
  bool trail = false;
  for (int i = 0; i < length; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (trail) {
      words[i] = 0x2801;
      trail = false;
    } else if (GetCharClass(b, true) == kClassLead) {
      words[i] = 0x1801;
      trail = true;
    } else if (IsBlankChar(b)) {
      const bool previousBlank = i > 0 && IsBlankChar(static_cast<unsigned char>(bytes[i - 1]));
      // The first blank after other text gets 0x4801; further blanks, and a blank opening the run,
      // get 0x4001. A letter, two blanks and a letter become 0x0801, 0x4801, 0x4001, 0x0801.
      words[i] = (i == 0 || previousBlank) ? 0x4001 : 0x4801;
    } else {
      words[i] = 0x0801;
    }
  }
  k.text.insert(offset, bytes, length);
  k.attributes.insert(k.attributes.begin() + offset, words.begin(), words.end());
  ShiftSpans(kind, offset, length);
  if (notify) Repaint(position);
  return kOk;
}

// Takes ready-made words, one per byte, instead of classifying. The counting argument, not the
// addressing used at opening, decides how the position is read, and without notify the flags stay
// untouched as well as the screen.
std::int16_t CEditBuffer::InsertBytesWithAttributes(int position, int kind, const char* bytes,
                                                    const std::uint16_t* words, int length,
                                                    int counting, bool notify) {
  if (bytes == nullptr || words == nullptr || length < 0) return kErrArgument;
  const int offset = ByteOffset(kind, position, counting != 0);
  if (offset < 0) return 0;
  if (notify) ApplyEditFlagRules(kind);
  KindBuffer& k = Kind(kind);
  if (const std::int16_t rc = MakeRoom(k, k.text.size() + length + 4); rc != kOk) return rc;
  k.text.insert(offset, bytes, length);
  k.attributes.insert(k.attributes.begin() + offset, words, words + length);
  ShiftSpans(kind, offset, length);
  if (notify) Repaint(position);
  return kOk;
}

std::int16_t CEditBuffer::DeleteBytes(int position, int kind, int count, bool notify) {
  if (store_->Window()) store_->Window()->ClearHighlight();
  KindBuffer& k = Kind(kind);
  const int length = static_cast<int>(k.text.size());
  int start, bytes;
  if (addressing_ == kBySentence) {
    if (position > ByteToDisplay(k.attributes.data(), length, length)) return 0;
    start = DisplayToByte(k.text.c_str(), k.attributes.data(), length, nullptr, position, -1);
    // Start and end are converted separately because a count of display places need not equal a
    // count of bytes.
    const int end = DisplayToByte(k.text.c_str(), k.attributes.data(), length, nullptr,
                                  position + count, 1);
    bytes = end - start;
  } else {
    if (position > length) return 0;
    start = position;
    bytes = count;
  }
  if (bytes <= 0) return 0;
  // A count reaching past the end is cut to what is there: in a 10-byte text, 5 bytes from 8
  // become 2.
  if (start + bytes > length) bytes = length - start;
  ApplyEditFlagRules(kind);
  k.text.erase(start, bytes);
  k.attributes.erase(k.attributes.begin() + start, k.attributes.begin() + start + bytes);
  TrimSpans(kind, start, bytes, true);
  if (start == 0 && k.text.empty()) ApplyEmptiedLockRules(kind, true);
  if (notify) Repaint(position);
  return kOk;
}

}  // namespace tav::doc
