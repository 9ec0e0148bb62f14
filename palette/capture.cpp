// Capture of the selection, the text's cleaning and the hand-over to the editor.
#include "palette/capture.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/program_contract.h"

namespace gremmit {

namespace {

// Counts tab, line feed, vertical tab, form feed, carriage return and space. The unsigned
// parameter matters: as a plain char, a lead byte above 0x7F could compare as negative.
bool IsBlank(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }

// The length of the character that starts with `c` (1 for a single-byte one).
std::size_t CharLength(unsigned char c, unsigned codePage) {
  // A UTF-8 continuation byte (0x80-0xBF) met outside its sequence counts as one byte, so the scan
  // still moves on.
  if (codePage == kCodePageUtf8) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
  }
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
}

}  // namespace

std::string FilterCapturedText(const std::string& input, std::size_t cap, unsigned codePage) {
  const std::string text = input.substr(0, input.find('\0'));
  std::string out;
  std::size_t p = 0;
  while (p < text.size() && IsBlank(static_cast<unsigned char>(text[p]))) ++p;
  enum class Last { kNone, kSingle, kSpace, kWide } last = Last::kNone;
  // The cap is tested only before a character starts, so the result may pass it: with 199 bytes
  // written, a three-byte character still goes in and makes 202.
  while (p < text.size() && out.size() < cap) {
    const unsigned char c = static_cast<unsigned char>(text[p]);
    const std::size_t length = CharLength(c, codePage);
    if (length > 1) {
      if (codePage == kCodePageUtf8) {
        if (p + length > text.size()) break;  // an incomplete last character
        out.append(text, p, length);
      } else {
        // A lead byte that ends the text is written alone.
        out.append(text, p, std::min(length, text.size() - p));
      }
      p += length;
      last = Last::kWide;
    } else if (IsBlank(c)) {
      ++p;
      // Only a blank after a wide character is dropped. One before it stays, so "a  한 b" becomes
      // "a 한b".
      if (last != Last::kWide && last != Last::kSpace) {
        out += ' ';
        last = Last::kSpace;
      }
    } else {
      out += static_cast<char>(c);
      ++p;
      last = Last::kSingle;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string ReadClipboardText(ClipboardAccess& clipboard, std::size_t limit) {
  std::optional<std::string> data = clipboard.GetText();
  if (!data || data->empty()) return "";
  // The cut comes first and may split a UTF-8 character; the filter then drops the incomplete
  // rest.
  return FilterCapturedText(data->substr(0, std::min(data->size(), limit)), 200, kCodePageUtf8);
}

void CaptureSelection(ClipboardAccess& clipboard, SelectionSource& selection) {
  // Emptied first so that, with nothing selected, the read-back cannot find text from an earlier
  // copy.
  clipboard.Empty();
  std::optional<std::string> text = selection.SelectedText();
  if (text && !text->empty()) clipboard.PutText(*text);
}

bool HandOverToEditor(CToolLauncher& launcher, ClipboardAccess& clipboard,
                      SelectionSource& selection) {
  const std::string windowClass = launcher.GetWindowClass();
  const plat::HWND editor = windowClass.empty() ? 0 : plat::FindWindow(windowClass);
  CaptureSelection(clipboard, selection);
  // Used only to decide on the switch. The editor pastes the uncut text from the clipboard.
  const std::string text = ReadClipboardText(clipboard, 256);
  if (editor != 0) {
    plat::WINDOWPLACEMENT placement;
    if (plat::GetWindowPlacement(editor, &placement) &&
        (placement.showCmd == plat::SW_SHOWMINIMIZED || placement.showCmd == plat::SW_MINIMIZE)) {
      // The rest of the placement is written back as it was read, so the normal rectangle survives
      // the restore.
      placement.flags = 0;
      placement.showCmd = plat::SW_SHOWNORMAL;
      plat::SetWindowPlacement(editor, placement);
    }
  }
  const std::string handOver = std::string("/") + tav::contract::kSwitchHandOver;
  return launcher.Execute(0, text.empty() ? nullptr : &handOver);
}

bool CaptureAndExecute(CToolLauncher& launcher, ClipboardAccess& clipboard,
                       SelectionSource& selection) {
  CaptureSelection(clipboard, selection);
  const std::string text = ReadClipboardText(clipboard, 256);
  // The argument is passed even when the text is empty, unlike in HandOverToEditor.
  return launcher.Execute(0, &text);
}

}  // namespace gremmit
