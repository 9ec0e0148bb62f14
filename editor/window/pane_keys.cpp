// The parallel pane's editing keys, typed bytes, caret movement and paging.
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "editor/document/char_class.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_table.h"
#include "editor/document/text_attributes.h"
#include "editor/window/nedit2.h"
#include "editor/window/parallel_pane.h"

namespace tav::win {

namespace {
// What kind of word a character belongs to, for Ctrl+Left and Ctrl+Right: blanks separate
// words; letters and digits, punctuation, and in double-byte text hiragana, katakana, Hangul
// and ideographs each make words of their own kind.
enum WordGroup { kGroupBlank, kGroupLatin, kGroupPunctuation, kGroupHiragana, kGroupKatakana,
                 kGroupHangul, kGroupIdeograph };

WordGroup GroupOf(const unsigned char* c, int length, bool korean, std::uint16_t attribute) {
  if ((attribute & doc::kAttrClassMask) == doc::kClassBlank) return kGroupBlank;
  if (length == 1) {
    if (c[0] == ' ' || c[0] == '\t') return kGroupBlank;
    if (std::isalnum(c[0]) || c[0] == '_') return kGroupLatin;
    if (!korean && c[0] >= 0xA6 && c[0] <= 0xDF) return kGroupKatakana;  // half-width
    return kGroupPunctuation;
  }
  const unsigned lead = c[0], trail = c[1];
  if (korean) {
    if (lead == 0xA1 && trail == 0xA1) return kGroupBlank;
    if (lead == 0xA3) return std::isalnum(trail - 0x80) ? kGroupLatin : kGroupPunctuation;
    if ((lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1) || (lead >= 0x81 && lead <= 0xC6 && trail < 0xA1))
      return kGroupHangul;
    if (lead >= 0xCA && lead <= 0xFD) return kGroupIdeograph;
    return kGroupPunctuation;
  }
  if (lead == 0x81 && trail == 0x40) return kGroupBlank;
  if (lead == 0x81) return trail == 0x5B ? kGroupKatakana : kGroupPunctuation;  // ー
  if (lead == 0x82) return trail >= 0x9F ? kGroupHiragana : kGroupLatin;
  if (lead == 0x83) return trail <= 0x96 ? kGroupKatakana : kGroupPunctuation;
  if (lead >= 0x88) return kGroupIdeograph;
  return kGroupPunctuation;
}
}  // namespace

int CParallelPane::WordEdge(int sentence, int kind, int position, int direction) {
  const char* text = store_.GetText(sentence, kind, doc::kBySentence);
  const std::uint16_t* words = store_.GetAttributes(sentence, kind, doc::kBySentence);
  const int n = store_.GetCharCount(sentence, kind, 1, false);
  if (!text || !words) return direction > 0 ? n : 0;
  const bool korean = kind == doc::kKindKorean;
  // The characters of the text by display position: start and group.
  std::vector<std::pair<int, WordGroup>> chars;
  for (int p = 0; p < n;) {
    const int b = store_.CharToByte(sentence, kind, p, doc::kBySentence, 0);
    const int length = (words[b] & doc::kAttrClassMask) == doc::kClassLead && text[b + 1] ? 2 : 1;
    chars.emplace_back(p, GroupOf(reinterpret_cast<const unsigned char*>(text + b), length, korean, words[b]));
    p += length;
  }
  std::size_t i = 0;
  while (i < chars.size() && chars[i].first < position) ++i;
  if (direction > 0) {
    if (i < chars.size() && chars[i].second != kGroupBlank) {
      const WordGroup g = chars[i].second;
      while (i < chars.size() && chars[i].second == g) ++i;
    }
    while (i < chars.size() && chars[i].second == kGroupBlank) ++i;
    return i < chars.size() ? chars[i].first : n;
  }
  while (i > 0 && chars[i - 1].second == kGroupBlank) --i;
  if (i > 0) {
    const WordGroup g = chars[i - 1].second;
    while (i > 0 && chars[i - 1].second == g) --i;
  }
  return i < chars.size() ? chars[i].first : n;
}

void CParallelPane::HandleEditKey(int code, bool ctrl, bool shift) {
  if (code < 0 || code > kKeyLeft) return;
  const bool editing = code == kKeyEnter || code == kKeyBack || code == kKeyDelete;
  if (editing) ScrollToPosition(caret_, false);
  if (editing && sel_.state != kSelNone) {
    if (code == kKeyEnter) store_.DiscardUndo();
    if (sel_.state == kSelCorrespondence) {
      editor_.ClearSelection(true);
    } else if (sel_.state != kSelSentences) {
      ScrollToPosition(TextPos{sel_.s1, sel_.o1, 0, sel_.k1}, false);
      store_.DeleteRange(sel_.s1, sel_.o1, sel_.k1, sel_.s2, sel_.o2, sel_.k2, doc::kBySentence);
    }
    return;
  }
  const int s = caret_.sentence, kind = caret_.kind;
  const int p = caret_.offset + caret_.extra;
  switch (code) {
    case kKeyEnter:
      store_.DiscardUndo();
      store_.SplitSentence(s, p, kind, doc::kBySentence);
      return;
    case kKeyBack: {
      if (p == 0) {
        if (s > 1)
          store_.JoinWithPrevious(s, kind, doc::kBySentence);
        else
          Beep();
        return;
      }
      if (caret_.extra == 0) {
        std::uint16_t attr = 0;
        store_.GetCharAt(s, caret_.offset - 1, kind, nullptr, &attr, 1);
        const bool trail = (attr & doc::kAttrClassMask) == doc::kClassTrail;
        const int at = caret_.offset - (trail ? 2 : 1);
        store_.DeleteChar(s, at, kind, doc::kBySentence);
        if (trail) store_.DeleteChar(s, at, kind, doc::kBySentence);
      } else {
        store_.DeleteChar(s, caret_.offset, kind, doc::kBySentence);
        if (caret_.extra == 2) store_.DeleteChar(s, caret_.offset, kind, doc::kBySentence);
      }
      return;
    }
    case kKeyDelete: {
      const int n = store_.GetCharCount(s, kind, 1, false);
      if (p < n) {
        std::uint16_t attr = 0;
        store_.GetCharAt(s, p, kind, nullptr, &attr, 1);
        const bool lead = (attr & doc::kAttrClassMask) == doc::kClassLead;
        store_.DeleteChar(s, p, kind, doc::kBySentence);
        if (lead) store_.DeleteChar(s, p, kind, doc::kBySentence);
      } else if (s < SentenceCount()) {
        store_.JoinWithPrevious(s + 1, kind, doc::kBySentence);
      } else {
        Beep();
      }
      return;
    }
    case kKeyPageDown: MovePage(1); return;
    case kKeyPageUp: MovePage(-1); return;
    case kKeyUp:
    case kKeyDown:
      if (ctrl) {
        ScrollLines(code == kKeyUp ? -1 : 1);
        return;
      }
      MoveCaret(code, ctrl, shift);
      return;
    default: MoveCaret(code, ctrl, shift); return;
  }
}

void CParallelPane::HandleChar(unsigned char byte, std::uint16_t attribute) {
  if (byte == '\t') return;
  if (sel_.state == kSelCorrespondence) Reset(2, false);
  if (sel_.state == kSelSentences || sel_.state == kSelIconSentence) {
    // Whole sentences are picked (to translate or to lock them), not text: a keystroke changes
    // nothing and beeps once per character.
    if (attribute != kTypedTrail) Beep();
    return;
  }
  if (sel_.state != kSelNone) {
    store_.DeleteRange(sel_.s1, sel_.o1, sel_.k1, sel_.s2, sel_.o2, sel_.k2, doc::kBySentence);
  }
  store_.InsertByte(caret_.sentence, caret_.offset + caret_.extra, caret_.kind, byte, attribute, doc::kBySentence);
}

// Where a caret key starts from: the caret's point on the pane and what PositionToPoint said
// of it, the caret's display position in its text, the text's length and the sentence count.
struct CParallelPane::CaretKeyStart {
  int x = 0, y = 0;
  int shownAt = 0;
  int position = 0;
  int length = 0;
  int count = 0;
};

void CParallelPane::MoveCaret(int code, bool ctrl, bool shift) {
  ForgetWrap();
  CaretKeyStart from;
  if (!StartCaretKey(&from)) return;
  std::optional<TextPos> next;
  switch (code) {
    case kKeyTab: next = NextShownKindStart(); break;
    case kKeyHome: next = TextPos{ctrl ? 1 : caret_.sentence, 0, 0, caret_.kind}; break;
    case kKeyEnd: next = TextEnd(ctrl ? from.count : caret_.sentence); break;
    case kKeyRight: next = CaretRight(from, ctrl); break;
    case kKeyLeft: next = CaretLeft(from, ctrl); break;
    case kKeyUp: next = CaretUp(from); break;
    case kKeyDown: next = CaretDown(from); break;
    default: return;
  }
  if (!next || next->sentence < 1) {
    Beep();
    return;
  }
  PlaceCaretByKey(*next, shift);
}

// Brings the caret onto the pane (a beep when it cannot be) and notes where it stands; false
// when the key does nothing.
bool CParallelPane::StartCaretKey(CaretKeyStart* from) {
  if (PositionToPoint(caret_, &from->x, &from->y) == 1) {
    ScrollToPosition(caret_, false);
    if (PositionToPoint(caret_, &from->x, &from->y) == 1) {
      Beep();
      return false;
    }
  }
  from->count = SentenceCount();
  if (caret_.sentence > from->count) return false;
  from->position = caret_.offset + caret_.extra;
  from->length = store_.GetCharCount(caret_.sentence, caret_.kind, 1, false);
  doc::SetStatusText(store_.Host(), "");
  from->shownAt = PositionToPoint(caret_, &from->x, &from->y);
  return true;
}

// Tab: the start of the next shown kind of the sentence, after the last the first.
TextPos CParallelPane::NextShownKindStart() {
  const auto kinds = ShownKinds();
  auto it = std::find(kinds.begin(), kinds.end(), caret_.kind);
  const int k = (it == kinds.end() || it + 1 == kinds.end()) ? kinds.front() : *(it + 1);
  return TextPos{caret_.sentence, 0, 0, k};
}

TextPos CParallelPane::TextEnd(int sentence) {
  return TextPos{sentence, store_.GetCharCount(sentence, caret_.kind, 1, false), 0, caret_.kind};
}

// The text position a pane point shows, when it is in a shown kind.
std::optional<TextPos> CParallelPane::VerticalHit(int x, int y) {
  HitResult hit;
  const int r = HitTest(x, y, &hit);
  if (r == -1 || !IsShown(hit.area)) return std::nullopt;
  return TextPos{hit.sentence, hit.offset, hit.extra, hit.area};
}

// Right: the next word with Ctrl, else the next character (scrolling a line when it lies
// below the pane), else the start of the next sentence.
std::optional<TextPos> CParallelPane::CaretRight(const CaretKeyStart& from, bool ctrl) {
  const int s = caret_.sentence;
  const int p = from.position;
  if (ctrl && p < from.length) return TextPos{s, WordEdge(s, caret_.kind, p, 1), 0, caret_.kind};
  if (p < from.length) {
    std::uint16_t attr = 0;
    store_.GetCharAt(s, p, caret_.kind, nullptr, &attr, 1);
    const int len = (attr & doc::kAttrClassMask) == doc::kClassLead ? 2 : 1;
    TextPos probe{s, p, len, caret_.kind};
    int px = 0, py = 0;
    const int r = PositionToPoint(probe, &px, &py);
    if (r == 1) ScrollLines(1);
    if (r == -2) return probe;
    if (from.shownAt == -2) return TextPos{s, p, 0, caret_.kind};
    return TextPos{s, p + len, 0, caret_.kind};
  }
  if (s < from.count) return TextPos{s + 1, 0, 0, caret_.kind};
  return std::nullopt;
}

// Left: the word start with Ctrl, else the previous character (scrolling a line when it lies
// above the pane), else the end of the previous sentence.
std::optional<TextPos> CParallelPane::CaretLeft(const CaretKeyStart& from, bool ctrl) {
  const int s = caret_.sentence;
  const int p = from.position;
  if (ctrl && p > 0) return TextPos{s, WordEdge(s, caret_.kind, p, -1), 0, caret_.kind};
  if (p > 0) {
    std::uint16_t attr = 0;
    store_.GetCharAt(s, p - 1, caret_.kind, nullptr, &attr, 1);
    const int len = (attr & doc::kAttrClassMask) == doc::kClassTrail ? 2 : 1;
    if (from.shownAt == -1 && caret_.extra == 0) {
      const TextPos next{s, p - len, len, caret_.kind};
      int px = 0, py = 0;
      if (PositionToPoint(next, &px, &py) == 1) ScrollLines(-1);
      return next;
    }
    return TextPos{s, p - len, 0, caret_.kind};
  }
  if (s > 1) return TextEnd(s - 1);
  return std::nullopt;
}

// Up: the line above in the same text, scrolling when the caret is on the top row; from a
// text's first line the last line of that text in the previous sentence.
std::optional<TextPos> CParallelPane::CaretUp(const CaretKeyStart& from) {
  int x = from.x, y = from.y;
  const int lh = painter_.LineHeight();
  if (from.position == 0 && sel_.state == kSelNone && caret_.sentence > 1) {
    const int s = caret_.sentence - 1;
    anchor_ = TextPos{s, store_.GetCharCount(s, caret_.kind, 1, false), 0, caret_.kind};
  }
  const int slot = (y - RowY(1)) / lh + 1;
  if (rows_[slot].line > 1) {
    if (slot == 1) {
      ScrollLines(-1);
      PositionToPoint(caret_, &x, &y);
    }
    return VerticalHit(x, y - lh / 2 - 1);
  }
  if (caret_.sentence <= 1) return std::nullopt;
  // The last line of the previous sentence that holds text of this kind.
  const int prev = caret_.sentence - 1;
  LayoutSentence(prev);
  const int textLines = std::max(1, layouts_[KindSlot(caret_.kind)]->LineCount());
  const int rowsUp = LayoutSentence(prev) - textLines + 1;
  if (slot - rowsUp < 1) {
    FillRowsFrom(prev, textLines);
    InvalidateAll();
    y = RowY(1);
    return VerticalHit(x, y + lh / 2);
  }
  return VerticalHit(x, y - (rowsUp - 1) * lh - lh / 2 - 1);
}

// Down: the line below in the same text, scrolling when the caret is on the bottom row; from a
// text's last line the first line of the next sentence.
std::optional<TextPos> CParallelPane::CaretDown(const CaretKeyStart& from) {
  int x = from.x, y = from.y;
  const int lh = painter_.LineHeight();
  if (from.position == from.length && sel_.state == kSelNone && caret_.sentence < from.count)
    anchor_ = TextPos{caret_.sentence + 1, 0, 0, caret_.kind};
  const int slot = (y - RowY(1)) / lh + 1;
  int ns = 0, ne = 0;
  const bool nextRowHasText = slot + 1 < static_cast<int>(rows_.size()) &&
                              rows_[slot + 1].sentence == caret_.sentence &&
                              RowSpan(slot + 1, caret_.kind, &ns, &ne) && rows_[slot + 1].line > 1;
  if (nextRowHasText) {
    if (slot == geo_.visibleRows) {
      ScrollLines(1);
      PositionToPoint(caret_, &x, &y);
    }
    return VerticalHit(x, y + lh + lh / 2 + 1);
  }
  if (caret_.sentence >= from.count) return std::nullopt;
  // The next sentence's first line: past the blank row.
  int target = slot + 1;
  while (target <= geo_.visibleRows && rows_[target].sentence == caret_.sentence) ++target;
  if (target > geo_.visibleRows) {
    FillRowsEndingAt(caret_.sentence + 1, 1);
    InvalidateAll();
    target = geo_.visibleRows;
  }
  return VerticalHit(x, RowY(target) + lh / 2);
}

// The caret goes to the key's position; Shift extends the selection, any other key ends it.
void CParallelPane::PlaceCaretByKey(const TextPos& next, bool shift) {
  PlaceCaretThroughEditor(next, shift);
  if (shift)
    editor_.ExtendSelection(true);
  else if (sel_.state != kSelNone)
    editor_.ClearSelection(true);
  ScrollToPosition(caret_, false);
}

void CParallelPane::MovePage(int direction) {
  ForgetWrap();
  editor_.ClearSelection(true);
  const int n = geo_.visibleRows;
  if (n <= 0) return;
  int x = 0, y = 0;
  if (PositionToPoint(caret_, &x, &y) == 1) {
    ScrollToPosition(caret_, true);
    if (PositionToPoint(caret_, &x, &y) == 1) {
      Beep();
      return;
    }
  }
  const TextPos caret = caret_;
  const int lh = painter_.LineHeight();
  const int screenRow = std::clamp((y - RowY(1)) / lh + 1, 1, n);
  ScrollPage(direction);
  if (rows_[screenRow].Empty()) {
    const int count = SentenceCount();
    const int k = caret.kind;
    PlaceCaretThroughEditor(TextPos{count, store_.GetCharCount(count, k, 1, false), 0, k}, false);
    ScrollToPosition(caret_, false);
    return;
  }
  auto holds = [&](int slot, int kind) {
    int s0 = 0, e0 = 0;
    return slot >= 1 && slot <= n && !rows_[slot].Empty() && RowSpan(slot, kind, &s0, &e0);
  };
  // The nearest row on the same screen row, downward first, that holds text of the caret's
  // kind; failing that, of the other text of the first two columns, from its start.
  int kind = caret.kind, found = 0;
  for (int pass = 0; pass < 2 && found == 0; ++pass) {
    if (pass == 1) {
      kind = caret.kind == 0 ? 1 : 0;
      if (!IsShown(kind)) break;
      x = ColumnLeft(kind) + geo_.margin;
    }
    for (int slot = screenRow; slot <= n && !rows_[slot].Empty() && !found; ++slot)
      if (holds(slot, kind)) found = slot;
    for (int slot = screenRow - 1; slot >= 1 && !found; --slot)
      if (holds(slot, kind)) found = slot;
  }
  if (found == 0) found = 1, kind = caret.kind, x = ColumnLeft(kind) + geo_.margin;
  // The caret lands where the row shows the character under its old x, as Up and Down place it:
  // always on a character boundary of the text.
  HitResult hit;
  const int r = HitTest(x, RowY(found) + lh / 2, &hit);
  TextPos next;
  if (r != -1 && hit.sentence == rows_[found].sentence && IsShown(hit.area) && hit.area == kind) {
    next = TextPos{hit.sentence, hit.offset, hit.extra, kind};
  } else {
    int start = 0, end = 0;
    RowSpan(found, kind, &start, &end);
    const int s = rows_[found].sentence;
    next = TextPos{s, store_.ByteToChar(s, kind, start, doc::kBySentence), 0, kind};
  }
  PlaceCaretThroughEditor(next, false);
}

}  // namespace tav::win
