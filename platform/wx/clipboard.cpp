// The clipboard through wxWidgets: the text as the toolkit's Unicode text, private formats as
// custom data under their registered names.
#include "platform/wx/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>

#include "platform/codepage.h"

namespace plat::gui {

// Gathers what a caller sets into pending_ between Open and Close, and at the close gives it to
// the process-wide wxTheClipboard as one composite object. An entry with an empty format name is
// the text, already converted to UTF-8; the others hold raw bytes. The setters and Empty refuse
// while the clipboard is not open, whereas reading goes through Read, which opens and closes
// around itself if needed. Destruction also closes, so data set before an early return is still
// put.
Clipboard::~Clipboard() { Close(); }

bool Clipboard::Use() {
  // wxTheClipboard is shared by all Clipboard objects and remembers this setting, so it is set
  // again before the toolkit is used; otherwise another object's source would still be in force.
  wxTheClipboard->UsePrimarySelection(source_ == Source::kPrimarySelection);
  return true;
}

bool Clipboard::Open() {
  if (open_) return false;
  Use();
  if (!wxTheClipboard->Open()) return false;
  open_ = true;
  pending_.clear();
  return true;
}

void Clipboard::Close() {
  if (!open_) return;
  Use();
  // With nothing set, the contents are left as they are, so closing after a read does not replace
  // them.
  if (!pending_.empty()) {
    auto* composite = new wxDataObjectComposite;
    for (const Pending& item : pending_) {
      if (item.format.empty()) {
        composite->Add(new wxTextDataObject(wxString::FromUTF8(item.bytes)), true);
      } else {
        auto* custom = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(item.format)));
        custom->SetData(item.bytes.size(), item.bytes.data());
        composite->Add(custom);
      }
    }
    wxTheClipboard->SetData(composite);  // owned by the clipboard from here
    pending_.clear();
  }
  wxTheClipboard->Close();
  open_ = false;
}

bool Clipboard::Empty() {
  if (!open_) return false;
  Use();
  pending_.clear();
  wxTheClipboard->Clear();
  return true;
}

bool Clipboard::SetText(std::string_view bytes, unsigned codePage) {
  if (!open_) return false;
  bytes = bytes.substr(0, bytes.find('\0'));
  // Takes out an earlier text first, so the composite gets at most one; the last SetText wins.
  std::erase_if(pending_, [](const Pending& item) { return item.format.empty(); });
  pending_.push_back({std::string(), Convert(bytes, codePage, kCpUtf8)});
  return true;
}

bool Clipboard::SetPrivate(std::string_view formatName, std::string_view bytes) {
  if (!open_ || formatName.empty()) return false;
  std::erase_if(pending_, [&](const Pending& item) { return item.format == formatName; });
  pending_.push_back({std::string(formatName), std::string(bytes)});
  return true;
}

// Reads one format (empty: the text, in UTF-8), opening the clipboard for the read when the
// caller has not.
std::optional<std::string> Clipboard::Read(std::string_view formatName) {
  // Stays false when the caller already holds the clipboard open, so the caller's session is not
  // closed below. Entries still pending are not seen by the read.
  const bool opened = !open_ && Open();
  if (!open_) return std::nullopt;
  Use();
  std::optional<std::string> result;
  if (formatName.empty()) {
    wxTextDataObject text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text)) {
      const wxString got = text.GetText();
      result = got.utf8_string();
    }
  } else {
    const wxDataFormat format(wxString::FromUTF8(std::string(formatName)));
    wxCustomDataObject custom(format);
    if (wxTheClipboard->IsSupported(format) && wxTheClipboard->GetData(custom)) {
      // Built with the explicit size, so zero bytes inside private data survive.
      result = std::string(static_cast<const char*>(custom.GetData()), custom.GetSize());
    }
  }
  if (opened) Close();
  return result;
}

std::optional<std::string> Clipboard::GetText(unsigned codePage) {
  auto utf8 = Read({});
  if (!utf8) return std::nullopt;
  return Convert(*utf8, kCpUtf8, codePage);
}

bool Clipboard::HasText() { return Read({}).has_value(); }

std::optional<std::string> Clipboard::GetPrivate(std::string_view formatName) {
  if (formatName.empty()) return std::nullopt;
  return Read(formatName);
}

bool Clipboard::HasPrivate(std::string_view formatName) {
  return GetPrivate(formatName).has_value();
}

}  // namespace plat::gui
