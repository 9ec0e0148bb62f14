// Capture of the text the user selected in another program, and its hand-over. Here the
// selection is the X11 PRIMARY selection, what the user last highlighted anywhere: the capture
// empties the clipboard and puts the selection's text on it, so the editor started with "/X"
// pastes it. The captured text is then read back from the clipboard, cut and cleaned, for the
// tools that take it as an argument.
#pragma once

#include <optional>
#include <string>

#include "palette/tool_launchers.h"

namespace gremmit {

// The clipboard as the palette uses it; texts are UTF-8.
class ClipboardAccess {
 public:
  virtual ~ClipboardAccess() = default;
  virtual bool Empty() = 0;
  virtual bool PutText(const std::string& text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::optional<std::string> GetText() = 0;
};

// Where the user's selection comes from.
class SelectionSource {
 public:
  virtual ~SelectionSource() = default;
  virtual std::optional<std::string> SelectedText() = 0;
};

inline constexpr unsigned kCodePageShiftJis = 932;
inline constexpr unsigned kCodePageUtf8 = 65001;

// The input cleaned: blanks at the start skipped, a run of blanks between single-byte
// characters made one space, blanks after a multi-byte character dropped (lines of Japanese
// or Korean join without a space), no blank at the end; at most `cap` bytes are written
// before the last character starts. Multi-byte characters are those of the code page (932:
// lead bytes 0x81-0x9F and 0xE0-0xFC; 65001: UTF-8 sequences, an incomplete last one dropped).
std::string FilterCapturedText(const std::string& input, std::size_t cap, unsigned codePage);

// The clipboard's text cut to `limit` bytes and filtered (cap 200).
std::string ReadClipboardText(ClipboardAccess& clipboard, std::size_t limit);

// Empties the clipboard and puts the selection's text on it (when there is one).
void CaptureSelection(ClipboardAccess& clipboard, SelectionSource& selection);

// The editor buttons: the editor's window (found by the launcher's window class) is restored
// when minimised; the selection is captured; the editor is started with "/X" before its
// direction when text was captured, else with the direction alone. True when it started.
bool HandOverToEditor(CToolLauncher& launcher, ClipboardAccess& clipboard,
                      SelectionSource& selection);

// The look-up and read-aloud buttons: the captured, cleaned text on the tool's command line.
bool CaptureAndExecute(CToolLauncher& launcher, ClipboardAccess& clipboard,
                       SelectionSource& selection);

}  // namespace gremmit
