// Display metrics, the width cache and the scroll scale of the editor's painter.
#include "editor/window/edit_painter.h"

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::win {

namespace {
// Supplies the measurements that text layout rests on and scales long documents to the scroll bar.
// ReloadMetrics takes the cell width and line height from the measurer and marks the cached widths
// as unmeasured; the constructor runs it, so the cache has its full size before CharWidth indexes
// it. TextWidth walks a run and adds up CharWidth's results. SetScrollRange keeps the divisor that
// ScrollScale hands out.
constexpr int kScrollLimit = 30000;
constexpr int kCodes = 0x10000;
}  // namespace

CEditPainter::CEditPainter(TextMeasurer& measurer, EditorHost& host, CEditColors& colours)
    : measurer_(measurer), host_(host), colours_(colours) {
  ReloadMetrics();
}

void CEditPainter::ReloadMetrics() {
  cellWidth_ = measurer_.DigitWidth();
  lineHeight_ = measurer_.LineHeight();
  if (cellWidth_ <= 0) cellWidth_ = 1;
  if (lineHeight_ <= 0) lineHeight_ = 1;
  for (auto& w : widths_) w.assign(kCodes, -1);
}

int CEditPainter::CharWidth(const char* bytes, int length, int kind) {
  const int font = kind == doc::kKindKorean ? 1 : 0;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  // A pair takes the slot lead * 256 + trail: 0x82 0xA0 is slot 0x82A0.
  const unsigned code = length >= 2 ? (b0 << 8) | static_cast<unsigned char>(bytes[1]) : b0;
  std::int16_t& cached = widths_[font][code];
  if (cached < 0) cached = static_cast<std::int16_t>(measurer_.TextWidth(
                      std::string_view(bytes, length >= 2 ? 2 : 1), kind));
  return cached;
}

int CEditPainter::TextWidth(std::string_view bytes, int kind) {
  const unsigned codePage = kind == doc::kKindKorean ? plat::kCpKorean : plat::kCpShiftJis;
  int width = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    // A lead byte that ends the run has no trail byte and is measured alone.
    const bool wide = i + 1 < bytes.size() &&
                      plat::IsLeadByte(codePage, static_cast<unsigned char>(bytes[i]));
    width += CharWidth(bytes.data() + i, wide ? 2 : 1, kind);
    i += wide ? 2 : 1;
  }
  return width;
}

void CEditPainter::SetScrollRange(int count, int position) {
  if (position < 0) {
    host_.SetScrollBar(1, count, 1);
    return;
  }
  if (count == 1) count = 2;
  // 70000 sentences give 70000 / 30000 + 1 = 3, hence a range up to 23333.
  scrollScale_ = count / kScrollLimit + 1;
  host_.SetScrollBar(1, count / scrollScale_, position / scrollScale_);
}

void CEditPainter::PlaceCaret(int x, int y, bool visible) {
  // Without the focus the caret is not shown, but a request to hide it still goes through.
  if (!host_.HasFocus() && visible) return;
  host_.PlaceCaret(x, y, kCaretWidth, lineHeight_, visible);
}

}  // namespace tav::win
