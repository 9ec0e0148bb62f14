// Cutting the mode preview's text.
#include "editor/window/mode_preview.h"

#include "platform/codepage.h"

namespace tav::win {

// Walks a long text character by character from its start, since a byte alone cannot tell a lead
// from a trail.
std::string TruncatePreview(std::string_view text, unsigned codePage) {
  if (text.size() <= kPreviewLimit) return std::string(text);
  std::size_t cut = 0;
  while (cut < kPreviewLimit) {
    const bool wide = cut + 1 < text.size() && plat::IsLeadByte(codePage, static_cast<unsigned char>(text[cut]));
    const std::size_t len = wide ? 2 : 1;
    // With cut at 979 a pair would reach 981, so it stays out.
    if (cut + len > kPreviewLimit) break;
    cut += len;
  }
  return std::string(text.substr(0, cut)) + "\r\n\r\nMore...";
}

}  // namespace tav::win
