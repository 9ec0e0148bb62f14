// The system clipboard as the editor clipboard uses it: open, empty, put and read data by
// format. The toolkit layer implements it; tests use an in-memory fake.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav::win {

enum class ClipFormat {
  kText,     // code-page bytes (Shift_JIS or KS X 1001), zero-terminated
  kLocale,   // 4 bytes, little-endian language id: 1041 Japanese, 1042 Korean
  kUnicode,  // UTF-16LE, from other programs
  kPrivate,  // the editor's own layout code, 2 bytes little-endian
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool Empty() = 0;
  // False when the clipboard refused the data.
  virtual bool Set(ClipFormat format, std::string_view bytes) = 0;
  virtual bool Has(ClipFormat format) = 0;
  virtual std::optional<std::string> Get(ClipFormat format) = 0;
};

}  // namespace tav::win
