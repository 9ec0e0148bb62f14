// The system clipboard and the X11 PRIMARY selection, in the manner the programs use the
// clipboard: open it, empty it, put data in several formats, close it (the data goes on the
// clipboard together at the close); or open it and read. Text travels as UTF-8, so that every
// other program can paste it; each caller puts and reads it in its own code page (932, 949 or
// 65001). Private formats are registered by name, such as "PlivLumbrerClipFlag", the mark of
// text that our programs put there. Needs a running wx application on the GUI thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::gui {

// The private format that marks text our programs put on the clipboard.
inline constexpr std::string_view kOurClipFormat = "PlivLumbrerClipFlag";

class Clipboard {
 public:
  enum class Source { kClipboard, kPrimarySelection };
  explicit Clipboard(Source source = Source::kClipboard) : source_(source) {}
  ~Clipboard();  // closes an open clipboard, putting what was set
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  bool Open();
  // Puts what was set since Open, then lets the clipboard go.
  void Close();
  // Clears the clipboard (at once) and what was set so far.
  bool Empty();

  // Text in `codePage`, up to its first zero byte.
  bool SetText(std::string_view bytes, unsigned codePage);
  // The clipboard's text in `codePage`; characters the code page lacks become its default
  // character. Empty when there is no text.
  std::optional<std::string> GetText(unsigned codePage);
  bool HasText();

  bool SetPrivate(std::string_view formatName, std::string_view bytes);
  std::optional<std::string> GetPrivate(std::string_view formatName);
  bool HasPrivate(std::string_view formatName);

 private:
  struct Pending {
    std::string format;  // empty: the text
    std::string bytes;   // UTF-8 for the text
  };
  bool Use();
  std::optional<std::string> Read(std::string_view formatName);

  Source source_;
  bool open_ = false;
  std::vector<Pending> pending_;
};

}  // namespace plat::gui
