// Display fonts, byte conversion and the measurer over a memory context.
#include "editor/window/wx/display_fonts.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <gdk/gdk.h>

#include <algorithm>

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::win::wxui {

unsigned KindCodePage(int kind) {
  return kind == doc::kKindKorean ? plat::kCpKorean : plat::kCpShiftJis;
}

namespace {
wxString Convert(std::string_view bytes, int kind) {
  const std::u16string wide = plat::ToUtf16(bytes, KindCodePage(kind));
  wxString out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t c = wide[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) {
      out += wxUniChar(0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
      ++i;
    } else {
      out += wxUniChar(static_cast<unsigned>(c));
    }
  }
  return out;
}
}  // namespace

wxString BytesToWx(std::string_view bytes, int kind) {
  if (bytes.size() > 2 || bytes.empty()) return Convert(bytes, kind);
  // Painting converts one character at a time: the characters seen are kept (GUI thread only).
  static std::unordered_map<unsigned, wxString> characters;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const unsigned code = bytes.size() == 2 ? (b0 << 8 | static_cast<unsigned char>(bytes[1])) : b0;
  const unsigned key = (kind == doc::kKindKorean ? 1u : 0u) << 24 |
                       static_cast<unsigned>(bytes.size()) << 16 | code;
  auto it = characters.find(key);
  if (it == characters.end()) it = characters.emplace(key, Convert(bytes, kind)).first;
  return it->second;
}

namespace {
// Pixels per inch the text is drawn at (96 unless the desktop says otherwise).
double ScreenResolution() {
  GdkScreen* screen = gdk_screen_get_default();
  const double dpi = screen ? gdk_screen_get_resolution(screen) : -1;
  return dpi > 0 ? dpi : 96.0;
}

// A font whose characters are `pixelHeight` pixels high (the em of the face, as a character
// height names it): every height gives its own size, where asking the toolkit for a pixel size
// rounds to the few point sizes whose whole line fits.
wxFont MakeFont(int pixelHeight, const wxString& face) {
  wxFont font(wxFontInfo().Family(wxFONTFAMILY_MODERN).FaceName(face));
  font.SetFractionalPointSize(std::max(1, pixelHeight) * 72.0 / ScreenResolution());
  return font;
}
}  // namespace

DisplayFonts::DisplayFonts(int pixelHeight, const wxString& japaneseFace)
    : pixelHeight_(pixelHeight),
      korean_(MakeFont(pixelHeight, kKoreanFace)),
      japanese_(MakeFont(pixelHeight, japaneseFace.empty() ? wxString(kJapaneseFace) : japaneseFace)) {}

const wxFont& DisplayFonts::ForKind(int kind) const {
  return kind == doc::kKindKorean ? korean_ : japanese_;
}

WxTextMeasurer::WxTextMeasurer(const DisplayFonts& fonts) : fonts_(fonts) {
  auto memory = std::make_unique<wxMemoryDC>();
  dc_ = std::move(memory);
}

WxTextMeasurer::~WxTextMeasurer() = default;

void WxTextMeasurer::Reset() {
  glyphWidths_.clear();
  lineHeight_ = -1;
}

int WxTextMeasurer::Measure(std::string_view bytes, int kind, int* height) {
  dc_->SetFont(fonts_.ForKind(kind));
  wxCoord w = 0, h = 0;
  dc_->GetTextExtent(BytesToWx(bytes, kind), &w, &h);
  if (height) *height = h;
  return w;
}

int WxTextMeasurer::TextWidth(std::string_view bytes, int kind) {
  if (bytes.empty()) return 0;
  if (bytes.size() > 2) return Measure(bytes, kind, nullptr);
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const unsigned code = bytes.size() == 2 ? (b0 << 8 | static_cast<unsigned char>(bytes[1])) : b0;
  const unsigned key = (kind == doc::kKindKorean ? 1u : 0u) << 24 |
                       static_cast<unsigned>(bytes.size()) << 16 | code;
  auto it = glyphWidths_.find(key);
  if (it != glyphWidths_.end()) return it->second;
  const int w = Measure(bytes, kind, nullptr);
  glyphWidths_.emplace(key, w);
  return w;
}

int WxTextMeasurer::DigitWidth() { return TextWidth("8", doc::kKindJapanese); }

int WxTextMeasurer::LineHeight() {
  if (lineHeight_ < 0) {
    // The taller of the two fonts, so that no row clips either script.
    int jp = 0, ko = 0;
    Measure("8", doc::kKindJapanese, &jp);
    Measure("8", doc::kKindKorean, &ko);
    lineHeight_ = std::max({jp, ko, 1});
  }
  return lineHeight_;
}

}  // namespace tav::win::wxui
