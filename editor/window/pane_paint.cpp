// The parallel pane's row painting, display attributes with highlights, and the correspondence
// spans it shows.
#include <algorithm>
#include <cstring>

#include "editor/document/text_attributes.h"
#include "editor/window/nedit2.h"
#include "editor/window/parallel_pane.h"

namespace tav::win {

namespace {
// A display word keeps its style in bits 0 to 6 and its background number in bits 7 to 10. The
// bits above them, which include the class values 0x1000 and 0x4000 that DrawTextLine tests, must
// survive each highlight.
constexpr std::uint16_t kStyleMask = 0x007F;
constexpr std::uint16_t kBackgroundMask = 0x0780;
constexpr int kBackgroundShift = 7;
constexpr int kStyleHighlight = 5;  // translation and correspondence
constexpr int kStyleSelected = 6;
// Entry 0 of a span table holds the two list counts, so one entry fewer is left for the spans.
constexpr int kMaxSpans = kSpanEntries - 1;

// Replaces the style and the background together and keeps the other bits: background 7 with style
// 6 sets 7 << 7 | 6 = 0x386. A background number past kMaxBackground ends on the last one.
std::uint16_t WithHighlight(std::uint16_t word, int background, int style) {
  background = std::clamp(background, 0, kMaxBackground);
  return static_cast<std::uint16_t>((word & ~(kStyleMask | kBackgroundMask)) |
                                    (background << kBackgroundShift) | style);
}

// A copy of a span table whose counts never reach past its entries or below zero.
SpanTable Sanitised(const SpanTable& t) {
  // The first list has precedence: the second count may only use the entries the first leaves, so
  // a full first list cuts the second to 0. Offsets and lengths of the spans are copied unchecked.
  SpanTable out = t;
  int first = std::clamp<int>(t.e[0][0], 0, kMaxSpans);
  int second = std::clamp<int>(t.e[0][1], 0, kMaxSpans - first);
  out.e[0] = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
  return out;
}
}  // namespace

// --- Correspondence ---

void CParallelPane::SetCorrespondence(int sentence, const SpanTable& a, int kind, const SpanTable* b,
                                      int phraseStart, int phraseLength) {
  if (kind == doc::kKindOwnSide) kind = caret_.kind;
  // Reset comes before both early returns, so a call that turns out to have nothing to show still
  // goes through it.
  Reset(4, true);
  const SpanTable ta = Sanitised(a);
  const SpanTable tb = b ? Sanitised(*b) : SpanTable{};
  if (ta.Count(0) == 0 && ta.Count(1) == 0) return;
  if (Mode() == doc::kModeJapaneseKoreanJapanese && kind == 12 && b && tb.Count(1) == 0) return;
  corrSentence_ = sentence;
  corrA_ = ta;
  corrB_ = tb;
  int pairKind = kind;
  // With pair 1, kinds 1 and 12 take the places of kinds 0 and 1 in choosing a list. Only that
  // choice uses pairKind; the selection and the caret keep the real kind.
  if (store_.Host().CorrespondencePair() == 1) pairKind = kind == 1 ? 0 : kind == 12 ? 1 : kind;
  // The list the selected span comes from.
  const SpanTable* table = &corrA_;
  int list = 0;
  if (pairKind == 0) {
    if (corrA_.Count(0) == 0) table = &corrB_, list = 1;
  } else if (pairKind == 1) {
    list = 1;
  } else {
    table = &corrB_, list = 1;
  }
  const int count = table->Count(list);
  // Among several spans the one that holds the caret is chosen, its end excluded: with spans (0,
  // 4) and (10, 3), a caret at 12 picks the second, since 10 <= 12 < 13. A caret outside them all
  // picks the first.
  int chosen = 0;
  for (int i = 0; i < count && count > 1; ++i) {
    const auto& sp = table->Span(list, i);
    if (caret_.offset >= sp[0] && caret_.offset < sp[0] + sp[1]) {
      chosen = i;
      break;
    }
  }
  int start = 0, end = 0;
  // An empty list leaves the selection at 0 to 0, which highlights nothing; the spans of the other
  // columns still show.
  if (count > 0) start = table->Span(list, chosen)[0], end = start + table->Span(list, chosen)[1];
  sel_ = Selection{kSelCorrespondence, sentence, start, kind, sentence, end, kind, -1, -1};
  // The phrase range is set only when both values are usable. For kind 12, BuildDisplayAttributes
  // then marks it as selected instead of the span.
  if (phraseStart >= 0 && phraseLength > 0)
    sel_.phraseStart = phraseStart, sel_.phraseEnd = phraseStart + phraseLength;
  // The caret moves only to an unambiguous place, a phrase or the sole span. With several spans it
  // is left alone, because its offset is what chose among them.
  if (kind == 12 && sel_.phraseStart >= 0)
    caret_ = TextPos{sentence, sel_.phraseStart, 0, kind};
  else if (count == 1)
    caret_ = TextPos{sentence, start, 0, kind};
  RepaintSentences(sentence, sentence, kPartAll);
}

// Works on a copy of the stored words, so highlights never reach the document. They are applied in
// rising precedence, correspondence span, translation, selection, each overwriting the style and
// background of the one before. An empty result means there is no text or no attributes, and
// DrawTextLine then draws nothing.
std::vector<std::uint16_t> CParallelPane::BuildDisplayAttributes(int sentence, int kind) {
  const char* text = store_.GetText(sentence, kind, doc::kBySentence);
  const std::uint16_t* words = store_.GetAttributes(sentence, kind, doc::kBySentence);
  if (!text || !words) return {};
  const int length = static_cast<int>(std::strlen(text));
  // One word per byte and one more for the terminator, so the stored array must hold length + 1
  // words.
  std::vector<std::uint16_t> out(words, words + length + 1);
  for (auto& w : out) w &= ~kBackgroundMask;
  // The span list of the correspondence that applies to this kind.
  const SpanTable* table = nullptr;
  int list = 0;
  if (sel_.state == kSelCorrespondence && sentence == corrSentence_) {
    // The pair decides which table and list describe a column. A kind without a branch here, such
    // as kind 0 with pair 1, keeps a null table and gets no span colours.
    const int pair = store_.Host().CorrespondencePair();
    if (pair == 0) {
      if (kind == 0) table = &corrA_, list = 0;
      else if (kind == 1) table = &corrB_, list = 0;
      else table = &corrB_, list = 1;
    } else if (pair == 1) {
      if (kind == 1) table = &corrA_, list = 0;
      else if (kind == 12) table = &corrA_, list = 1;
    } else {
      if (kind == 0) table = &corrA_, list = 0;
      else if (kind == 1) table = &corrA_, list = 1;
    }
  }
  const bool translating = sel_.state == kSelSentences && sentence == translating_;
  // These states select inside one sentence and one kind, so only the start's s1 and k1 are
  // compared, and the offsets o1 and o2 bound the range.
  const bool single = (sel_.state == kSelKind0 || sel_.state == kSelKind1 || sel_.state == kSelKind12 ||
                       sel_.state == kSelCorrespondence) &&
                      sentence == sel_.s1 && kind == sel_.k1;
  int from = sel_.o1, to = sel_.o2;
  if (single && kind == 12 && sel_.phraseStart >= 0 && sel_.phraseEnd > 0)
    from = sel_.phraseStart, to = sel_.phraseEnd;
  // A multi-sentence selection has no offset test: it takes whole sentences, s1 and s2 included.
  // In the three-text mode kind 1 also joins through its state bit, even when neither end of the
  // selection lies in it.
  const bool multi = (sel_.state & kSelMulti) && sentence >= sel_.s1 && sentence <= sel_.s2 &&
                     (kind == sel_.k1 || kind == sel_.k2 ||
                      (Mode() == doc::kModeJapaneseKoreanJapanese && kind == 1 && (sel_.state & kSelKind1)));
  // Spans and selections count only bytes whose word takes a position, so they are compared with
  // this counter and not with the index i.
  int position = 0;
  for (int i = 0; i < length; ++i) {
    if (!doc::TakesPosition(words[i])) continue;
    std::uint16_t& w = out[i];
    if (table) {
      for (int k = 0; k < table->Count(list); ++k) {
        const auto& sp = table->Span(list, k);
        if (position >= sp[0] && position < sp[0] + sp[1]) {
          // The first span gets background 6 and the later ones 8, 9 and so on; 7 is left out
          // because the selection uses it. Where spans overlap, the break lets the earlier one
          // win.
          w = WithHighlight(w, k == 0 ? 6 : 7 + k, kStyleHighlight);
          break;
        }
      }
    }
    if (translating) w = WithHighlight(w, 6, kStyleHighlight);
    if (single && position >= from && position < to) w = WithHighlight(w, 7, kStyleSelected);
    if (multi) w = WithHighlight(w, 7, kStyleSelected);
    ++position;
  }
  return out;
}

// --- Painting ---

void CParallelPane::Paint(const PaintRect& clip) {
  PaintSurface* surface = painter_.Surface();
  if (!surface) return;
  const int n = geo_.visibleRows;
  // Slots 1 to n are the visible rows; slot 0 is the strip above them and slot n + 1 the row
  // below. All n + 2 must exist before PaintSlot indexes them.
  if (static_cast<int>(rows_.size()) < n + 2 || n <= 0) return;
  const auto kinds = ShownKinds();
  const CEditColors& colours = painter_.Colours();
  // Rows that meet the clip; every cell of a row checks the clip again.
  for (int slot = 0; slot <= n + 1; ++slot) {
    const int y = RowY(slot);
    if (clip.Meets(0, y, geo_.clientWidth, y + (slot == 0 ? geo_.margin : painter_.LineHeight())))
      PaintSlot(slot, clip);
  }
  // Below the last row: the columns go on to the window's end.
  const int below = RowY(n + 1) + painter_.LineHeight();
  // When the rows already reach the window's end, height equals below and the block under them is
  // skipped.
  const int height = std::max(below, geo_.height);
  if (below < height && clip.Meets(0, below, geo_.clientWidth, height)) {
    surface->FillRect(0, below, geo_.x1, height - below, colours.Marker(7));
    surface->FillRect(geo_.x1, below, geo_.clientWidth - geo_.x1, height - below, colours.Background(0));
    for (int x : {geo_.iconWidth, geo_.x1, geo_.x2}) surface->Line(x, below, x, height, colours.SeparatorPen(), false);
    if (kinds.size() == 3) surface->Line(geo_.x3, below, geo_.x3, height, colours.SeparatorPen(), false);
  }
  if (!clip.Meets(0, 0, geo_.clientWidth, kHeaderHeight)) return;
  // Header band: the number cell, one cell per text column and the mode mark.
  surface->HeaderButton(0, 0, geo_.x1 + 1, kHeaderHeight);
  for (int kind : kinds) {
    const int left = ColumnLeft(kind) + 1, right = ColumnRight(kind);
    surface->HeaderButton(left, 0, right - left, kHeaderHeight);
    if (Mode() != doc::kModeJapaneseToKorean) {
      const bool active = caret_.kind == kind;
      const ImageId id = kind == 1 ? (active ? ImageId::kColumnKoreanActive : ImageId::kColumnKorean)
                                   : (active ? ImageId::kColumnJapaneseActive : ImageId::kColumnJapanese);
      surface->Image(id, right - 20, 4);
    }
  }
  const ImageId mark = Mode() == doc::kModeJapaneseKoreanJapanese ? ImageId::kModeMarkJkj
                       : Mode() == doc::kModeKoreanToJapanese     ? ImageId::kModeMarkKj
                                                                  : ImageId::kModeMarkJk;
  surface->Image(mark, geo_.x1 + 1 - 36 - 3, 3);
}

// Paints one row from back to front: cell backgrounds, separators, then the icon, number and text.
// The surface is used without a null check, so the caller must have made it, as Paint does.
void CParallelPane::PaintSlot(int slot, const PaintRect& clip) {
  PaintSurface& surface = *painter_.Surface();
  const CEditColors& colours = painter_.Colours();
  const RowEntry& e = rows_[slot];
  const int n = geo_.visibleRows;
  const int y = RowY(slot);
  const int lh = slot == 0 ? geo_.margin : painter_.LineHeight();
  const int m = geo_.margin, hm = geo_.halfMargin;
  const auto kinds = ShownKinds();
  // True while the sentence goes on in the next slot, so false on its last row. With sentences 3
  // to 4 selected at two rows each, 3/1, 3/2 and 4/1 are covered but 4/2 is not: blank rows
  // between selected sentences are filled, the one after the last stays plain.
  const bool sameNext = slot + 1 < static_cast<int>(rows_.size()) && rows_[slot + 1].sentence == e.sentence;
  const bool iconLit = sel_.state == kSelIconSentence && e.sentence == sel_.s1 && sameNext;
  const bool covered = ((sel_.state & kSelMulti) || sel_.state == kSelSentences) && !e.Empty() &&
                       ((e.sentence >= sel_.s1 && e.sentence < sel_.s2) || (e.sentence == sel_.s2 && sameNext));
  // Indexed by column, not by kind: 0 is plain, 1 selected (background 7), 2 being translated
  // (background 6).
  int level[3] = {0, 0, 0};
  bool numberLit = false;
  if (covered && (sel_.state & kSelMulti)) {
    // In this mode the first column shows kind 1 and the second kind 12, so the state bits shift
    // by one column.
    const bool mode1 = Mode() == doc::kModeKoreanToJapanese;
    level[0] = (sel_.state & kSelKind0) || (mode1 && (sel_.state & kSelKind1)) ? 1 : 0;
    level[1] = mode1 ? ((sel_.state & kSelKind12) ? 1 : 0) : ((sel_.state & kSelKind1) ? 1 : 0);
    level[2] = (sel_.state & kSelKind12) ? 1 : 0;
  } else if (covered) {
    // In a run over sentences only the one being translated has its text cells tinted; the others
    // show just a lit number.
    if (e.sentence == translating_) level[0] = level[1] = level[2] = 2;
    else numberLit = true;
  }
  auto shows = [&](int left, int right) { return clip.Meets(left, y, right, y + lh); };
  const bool iconCell = shows(0, geo_.iconWidth), numberCell = shows(geo_.iconWidth, geo_.x1);
  std::vector<bool> textCell(kinds.size());
  for (std::size_t c = 0; c < kinds.size(); ++c) textCell[c] = shows(ColumnLeft(kinds[c]), ColumnRight(kinds[c]));
  auto separators = [&] {
    for (int x : {geo_.iconWidth, geo_.x1, geo_.x2})
      if (shows(x, x + 1)) surface.Line(x, y, x, y + lh, colours.SeparatorPen(), false);
    if (kinds.size() == 3 && shows(geo_.x3, geo_.x3 + 1))
      surface.Line(geo_.x3, y, geo_.x3, y + lh, colours.SeparatorPen(), false);
  };
  if (slot == 0 || slot == n + 1) {
    if (iconCell || numberCell) surface.FillRect(0, y, geo_.x1, lh, colours.Marker(7));
    if (shows(geo_.x1, geo_.clientWidth))
      surface.FillRect(geo_.x1, y, geo_.clientWidth - geo_.x1, lh, colours.Background(0));
    separators();
    return;
  }
  if (iconCell) {
    surface.FillRect(0, y, geo_.iconWidth, lh, colours.Marker(7));
    surface.FillRect(hm - 1, y, geo_.iconWidth - m + 2, lh, iconLit ? colours.Background(6) : colours.Marker(7));
  }
  if (numberCell) {
    surface.FillRect(geo_.iconWidth, y, geo_.numberWidth, lh, colours.Marker(7));
    surface.FillRect(geo_.iconWidth + m - 1, y, geo_.numberWidth - 2 * m + 3, lh,
                     numberLit ? colours.Background(6) : colours.Marker(7));
  }
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    if (!textCell[c]) continue;
    const int left = ColumnLeft(kinds[c]), right = ColumnRight(kinds[c]);
    const int bg = level[c] == 1 ? 7 : level[c] == 2 ? 6 : 0;
    surface.FillRect(left, y, right - left, lh, colours.Background(0));
    int start = 0, end = 0;
    // Only cells without text on this row are filled here. Where there is text, DrawTextLine
    // paints the characters' backgrounds and the rest of the line.
    if (e.Empty() || !RowSpan(slot, kinds[c], &start, &end))
      surface.FillRect(left + m, y, right - left - 2 * m, lh, colours.Background(bg));
  }
  // The separators stand on the cells' left edges, so they must follow the fills, which would
  // cover them.
  separators();
  if (e.Empty() || e.line < 1) return;
  const int flags = store_.GetFlags(e.sentence, doc::kBySentence);
  if (e.line == 1 && iconCell) {
    const int x = hm, w = painter_.CellWidth();
    // A full lock hides the half-lock mark when both flags are set.
    if (flags & doc::kFlagLock) {
      surface.FillRect(x, y + lh / 2 - lh / 8, w, lh / 2, iconLit ? 0x000008 : 0x000006);
      surface.Ellipse(x + 1, y + lh / 8, x + w - 1, y + lh - lh / 2, colours.Marker(iconLit ? 8 : 6));
    } else if (flags & doc::kFlagHalfLock) {
      const Point tri[3] = {{x, y + 3}, {x + w - 2, y + lh / 2}, {x, y + lh - 3}};
      surface.Polygon(tri, 3, colours.RightText(), colours.RightText());
    }
  }
  if (e.line == 1 && numberCell) {
    const int status = (flags >> 8) & 0xF;
    const std::string number = std::to_string(e.sentence);
    // Right-aligns the number: with x1 = 52, a margin of 4 and 8-pixel cells, "12" starts at 52 -
    // 4 - 16 + 1 = 33.
    const int nx = geo_.x1 - m - static_cast<int>(number.size()) * painter_.CellWidth() + 1;
    surface.Text(nx, y, number, 0, numberLit ? colours.Marker(8) : colours.Marker(status > 4 ? 6 : status),
                 numberLit ? colours.Marker(9) : colours.Marker(7));
  }
  const int status = flags & 0xF00;
  // Only statuses 2, 3 and 4 recolour the text; -1 leaves the colours to each character's style.
  // Kind 0 is always passed -1 below.
  const int statusColour = status == 0x200 ? 2 : status == 0x300 ? 3 : status == 0x400 ? 4 : -1;
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    int start = 0, end = 0;
    if (!textCell[c] || !RowSpan(slot, kinds[c], &start, &end)) continue;
    DrawTextLine(y, e.sentence, kinds[c], start, end, level[c], kinds[c] == 0 ? -1 : statusColour);
  }
}

// Draws the bytes from start up to end of one wrapped row. The display words are built for the
// whole sentence, because positions count from its start.
void CParallelPane::DrawTextLine(int y, int sentence, int kind, int start, int end, int level,
                                 int statusColour) {
  PaintSurface& surface = *painter_.Surface();
  const CEditColors& colours = painter_.Colours();
  const char* text = store_.GetText(sentence, kind, doc::kBySentence);
  if (!text) return;
  const std::vector<std::uint16_t> words = BuildDisplayAttributes(sentence, kind);
  if (words.empty()) return;
  int x = ColumnLeft(kind) + geo_.margin;
  const bool backColour = Mode() == doc::kModeJapaneseKoreanJapanese && kind == 12;
  for (int i = start; i < end;) {
    const std::uint16_t w = words[i];
    const std::uint16_t cls = w & doc::kAttrClassMask;
    // Bytes that are not displayed, or are of another class, take no width, so x stays where it
    // is.
    if (!(w & doc::kAttrDisplayed) || !(cls == 0 || cls == 0x1000 || cls == 0x4000)) {
      ++i;
      continue;
    }
    // A double-byte character is drawn as one unit; the test of the second byte keeps a lead byte
    // at the very end from taking in the terminator. Class 0x4000 shows as a single space.
    const int len = cls == 0x1000 && text[i + 1] ? 2 : 1;
    const std::string_view ch = cls == 0x4000 ? std::string_view(" ", 1) : std::string_view(text + i, len);
    const int style = w & kStyleMask;
    Colour fg = colours.Text(style);
    if (backColour && (style == 1 || style == 2 || style == 10)) fg = colours.RightText();
    // The highlight styles 5 and 6 keep their own text colour whatever the sentence's status.
    if (statusColour >= 0 && style != 5 && style != 6) fg = colours.Marker(statusColour);
    const Colour bg = colours.Background((w & kBackgroundMask) >> kBackgroundShift);
    surface.Text(x, y, ch, kind, fg, bg);
    x += painter_.CharWidth(ch.data(), static_cast<int>(ch.size()), kind);
    i += len;
  }
  const int right = ColumnRight(kind) - geo_.margin;
  // Carries the row's tint from the last character to the right margin, so a selected short line
  // is filled to its full width.
  if (x < right)
    surface.FillRect(x, y, right - x, painter_.LineHeight(),
                     colours.Background(level == 1 ? 7 : level == 2 ? 6 : 0));
}

}  // namespace tav::win
