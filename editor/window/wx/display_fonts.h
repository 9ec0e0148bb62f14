// The editor's display fonts on Linux (CJK faces from the system's Noto fonts standing in for
// the desktop fonts the editor was drawn with), the conversion of stored code-page bytes to
// toolkit strings by text kind, and the text measurer the window logic lays out with. Text is
// measured and drawn with the same font objects, so the caret never drifts from the glyphs.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <memory>
#include <string_view>
#include <unordered_map>

#include "editor/window/text_measurer.h"

namespace tav::win::wxui {

// Face names of the stand-in fonts, monospaced like the faces the editor was designed for.
inline constexpr const char* kKoreanFace = "Noto Sans Mono CJK KR";
inline constexpr const char* kJapaneseFace = "Noto Sans Mono CJK JP";
// The default character height in pixels.
constexpr int kDefaultPixelHeight = 14;

// The code page of a text kind: 949 for Korean texts (kind 1), 932 for every other kind.
unsigned KindCodePage(int kind);
// Stored bytes of `kind` as a toolkit string (unmappable bytes become the code page's default).
wxString BytesToWx(std::string_view bytes, int kind);

class DisplayFonts {
 public:
  // `japaneseFace` empty: the stand-in Japanese face. The Korean font keeps its own face.
  explicit DisplayFonts(int pixelHeight = kDefaultPixelHeight, const wxString& japaneseFace = {});
  const wxFont& ForKind(int kind) const;
  const wxFont& Korean() const { return korean_; }
  const wxFont& Japanese() const { return japanese_; }
  int PixelHeight() const { return pixelHeight_; }

 private:
  int pixelHeight_;
  wxFont korean_;
  wxFont japanese_;
};

// Measures in a memory context of its own with the display fonts. Widths of single characters
// are kept, since layout asks for the same few thousand characters over and over.
class WxTextMeasurer : public TextMeasurer {
 public:
  explicit WxTextMeasurer(const DisplayFonts& fonts);
  ~WxTextMeasurer() override;
  int TextWidth(std::string_view bytes, int kind) override;
  int DigitWidth() override;
  int LineHeight() override;
  // The fonts changed (same object, new faces or size): forget what was measured.
  void Reset();

 private:
  int Measure(std::string_view bytes, int kind, int* height);

  const DisplayFonts& fonts_;
  std::unique_ptr<wxDC> dc_;
  // Key: font (0 Japanese, 1 Korean) << 24 | byte count << 16 | the character's bytes.
  std::unordered_map<unsigned, int> glyphWidths_;
  int lineHeight_ = -1;
};

}  // namespace tav::win::wxui
