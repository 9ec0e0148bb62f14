// The editor clipboard's formats on the desktop clipboard. Other programs get UTF-8 text,
// converted line by line by the kind each line came from; our programs also find the private
// mark with the layout code, and the editor finds its exact bytes again, so that a copy pasted
// back into the editor round-trips byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/window/clipboard.h"
#include "platform/wx/clipboard.h"

namespace tav::win::wxui {

// The private format with the copied code-page bytes and their locale: 4 bytes little-endian
// locale, then the bytes.
inline constexpr std::string_view kEditorBytesFormat = "TavlinEditorBytes";

class SystemClipboard : public Clipboard {
 public:
  explicit SystemClipboard(plat::gui::Clipboard& clipboard) : clipboard_(clipboard) {}
  bool Open() override;
  void Close() override;
  bool Empty() override;
  bool Set(ClipFormat format, std::string_view bytes) override;
  bool Has(ClipFormat format) override;
  std::optional<std::string> Get(ClipFormat format) override;

 private:
  // Puts the text for other programs and the exact bytes with what is known so far.
  bool PutText();
  std::optional<std::string> OwnBytes();

  plat::gui::Clipboard& clipboard_;
  bool textSet_ = false;
  std::string text_;
  int locale_ = 0;
  int code_ = 0;
};

}  // namespace tav::win::wxui
