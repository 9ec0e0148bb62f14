// The palette's window over the palette's logic.
#include "palette/wx/palette_frame.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/dialog.h>
#include <wx/button.h>

#include <cstring>

#include "palette/button_model.h"
#include "palette/palette_app.h"
#include "palette/palette_options.h"
#include "palette/wx/settings_dialog.h"
#include "platform/messages.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/frame_requests.h"

namespace gremmit::wxui {

namespace {

// Conversion stops at the first NUL, because the text goes over as a C string. Bytes that are not
// valid UTF-8 give an empty string.
wxString Wx(const std::string& utf8) { return wxString::FromUTF8(utf8.c_str()); }

// A row's base carries neither the leading S nor the final state letter. The colour is packed as
// 0xRRGGBB, so 0x2E6FB5 is red 0x2E, green 0x6F, blue 0xB5.
struct ImageLook {
  const char* base;
  const char* label;
  unsigned colour;
};

constexpr ImageLook kLooks[] = {
    {"KJ", "韓日", 0x2E6FB5},   {"JK", "日韓", 0xB5452E},  {"MAIL", "メール", 0x3B8A3E},
    {"FILE", "ファイル", 0x7A5BA8}, {"DIC", "辞書", 0x8A6D1F}, {"TCH", "ワン", 0x1F7A8A},
    {"VOI", "読上", 0xA8306B},   {"OCR", "OCR", 0x555555},  {"SET", "設定", 0x404850},
    {"CHAI", "チャ", 0x555555},  {"EJ", "英日", 0x555555},  {"JE", "日英", 0x555555},
    {"LEC", "LEC", 0x555555},   {"PAGE", "ページ", 0x555555}, {"SAKU", "作", 0x555555},
    {"TRSTOP", "停止", 0x555555},
};

}  // namespace

// Splits the name into base and state letter: "KJD" is the base "KJ" in the state D. HasImage
// comes first, so only names it accepts are taken apart. An accepted name without a row in kLooks
// still gives null.
std::unique_ptr<wxBitmap> MakeButtonImage(const std::string& name) {
  if (!HasImage(name)) return nullptr;
  const char state = name.back();
  std::string base = name.substr(0, name.size() - 1);
  const ImageLook* look = nullptr;
  for (const ImageLook& l : kLooks) {
    // A base matches directly or after a leading S is dropped: "SKJ" takes the row of "KJ". "SET"
    // and "SAKU" begin with S themselves but match whole, since neither "ET" nor "AKU" is a row. A
    // new row must keep each base to one match, because the loop runs on and the last match wins.
    if (base == l.base || (base.size() > 1 && base[0] == 'S' && base.substr(1) == l.base)) look = &l;
  }
  if (look == nullptr) return nullptr;
  auto bitmap = std::make_unique<wxBitmap>(32, 32);
  wxMemoryDC dc(*bitmap);
  wxColour face((look->colour >> 16) & 0xFF, (look->colour >> 8) & 0xFF, look->colour & 0xFF);
  if (state == 'D') face = face.ChangeLightness(70);
  // The disabled state replaces the row's colour with one grey, so all disabled buttons look
  // alike.
  if (state == 'X') face = wxColour(160, 160, 160);
  dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
  dc.Clear();
  dc.SetBrush(wxBrush(face));
  dc.SetPen(wxPen(state == 'D' ? wxColour(20, 20, 20) : face.ChangeLightness(60)));
  dc.DrawRoundedRectangle(1, 1, 30, 30, 5);
  // strlen counts UTF-8 bytes, not characters: two kanji are 6 bytes and get 8 points, while three
  // kana are 9 bytes and get 6 points so that they fit the width.
  wxFont font(wxFontInfo(std::strlen(look->label) > 6 ? 6 : 8).Bold());
  dc.SetFont(font);
  dc.SetTextForeground(state == 'X' ? wxColour(225, 225, 225) : *wxWHITE);
  const wxString label = Wx(look->label);
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(label, &w, &h);
  const int shift = state == 'D' ? 1 : 0;
  // Centres the label, one pixel further right and down when pressed: a text 20 wide starts at x =
  // 6, or at 7 in the state D.
  dc.DrawText(label, (32 - w) / 2 + shift, (32 - h) / 2 + shift);
  // The bitmap must be out of the drawing context before others use it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool SystemClipboard::Empty() {
  plat::gui::Clipboard clipboard;
  if (!clipboard.Open()) return false;
  const bool emptied = clipboard.Empty();
  clipboard.Close();
  return emptied;
}

// The clipboard is emptied before the new text goes in. Only the outcome of SetText is reported,
// not that of Empty.
bool SystemClipboard::PutText(const std::string& text) {
  plat::gui::Clipboard clipboard;
  if (!clipboard.Open()) return false;
  clipboard.Empty();
  const bool set = clipboard.SetText(text, kCodePageUtf8);
  clipboard.Close();
  return set;
}

std::optional<std::string> SystemClipboard::GetText() {
  plat::gui::Clipboard clipboard;
  if (!clipboard.Open()) return std::nullopt;
  auto text = clipboard.GetText(kCodePageUtf8);
  clipboard.Close();
  return text;
}

// Reads the text currently selected in some program, which on X11 is kept apart from the copied
// text GetText reads.
std::optional<std::string> PrimarySelection::SelectedText() {
  plat::gui::Clipboard primary(plat::gui::Clipboard::Source::kPrimarySelection);
  if (!primary.Open()) return std::nullopt;
  auto text = primary.GetText(kCodePageUtf8);
  primary.Close();
  return text;
}

namespace {

// Dropped files only make the palette the active window.
class ActivateOnDrop : public wxFileDropTarget {
 public:
  // The frame owns this target through SetDropTarget, so the plain pointer back to it does not
  // outlive the frame.
  explicit ActivateOnDrop(wxFrame* frame) : frame_(frame) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString&) override {
    frame_->Raise();
    return true;
  }

 private:
  wxFrame* frame_;
};

}  // namespace

PaletteFrame::PaletteFrame()
    : wxFrame(nullptr, wxID_ANY, Wx(PaletteCaption()), wxPoint(0, 0), wxSize(37, 46),
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW) {
  SetBackgroundColour(wxColour(236, 236, 236));
  SetDropTarget(new ActivateOnDrop(this));
  // The callback holds this, so the handle must not outlive the frame; the destructor destroys it.
  hwnd_ = plat::CreateWindow(
      [this](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        return WindowProc(h, m, w, l);
      },
      kPaletteWindowClass, PaletteCaption());
  if (hwnd_ != 0) plat::gui::TrackFrameState(*this, hwnd_);
  // Buttons come before the placing below, because MoveToClamped needs the size that the layout
  // gives the window.
  CreateButtons();
  PaletteOptions& options = GetPaletteOptions();
  if (options.keepPosition) {
    MoveToClamped(options.x, options.y);
    // A window manager places a new window itself: the saved place is taken again once the
    // window is on the screen, with its frame's real size.
    savedPlace_ = wxPoint(options.x, options.y);
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
      e.Skip();
      if (e.IsShown() && savedPlace_) CallAfter([this] { PlaceAfterMapping(); });
    });
  }
  // The position goes into the options even when keepPosition is off. The event is not skipped, so
  // the handler has to destroy the window itself.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    const wxPoint position = GetPosition();
    GetPaletteOptions().x = position.x;
    GetPaletteOptions().y = position.y;
    Destroy();
  });
}

PaletteFrame::~PaletteFrame() {
  if (hwnd_ != 0) plat::DestroyWindow(hwnd_);
}

// Null when no button was made for the command, for instance because its images could not be
// loaded.
wxBitmapButton* PaletteFrame::ButtonFor(int commandId) {
  if (commandId == ID_SETTINGS) return setButton_;
  for (auto& [record, button] : buttons_) {
    if (record->GetCommandId() == commandId) return button;
  }
  return nullptr;
}

void PaletteFrame::CreateButtons() {
  ReloadButtonBar();
  ButtonBar& bar = GetButtonBar();
  auto makeButton = [this](CPaletteButton& control, const std::string& base, int id) -> wxBitmapButton* {
    const std::string up = base + "U", down = base + "D", disabled = base + "X";
    if (!control.LoadBitmaps(&up, &down, nullptr, &disabled)) return nullptr;
    auto upImage = MakeButtonImage(up);
    // The command ids are above the toolkit's range of window ids: the button keeps its own.
    auto* button = new wxBitmapButton(this, wxID_ANY, *upImage, wxPoint(0, 0), wxSize(32, 32),
                                      wxBORDER_NONE);
    if (auto downImage = MakeButtonImage(down)) button->SetBitmapPressed(*downImage);
    if (auto disabledImage = MakeButtonImage(disabled)) button->SetBitmapDisabled(*disabledImage);
    button->SetToolTip(Wx(TooltipOf(id)));
    button->SetName(Wx(base));
    // Clicks take the same way as WM_COMMAND from other programs: both end in RunCommand.
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunCommand(id); });
    control.has_window = true;
    return button;
  };
  for (int i = 0; i < bar.GetCount(); ++i) {
    PlivBarButton* record = bar.GetAt(i);
    if (buttons_.count(record) != 0) continue;  // listed twice: one window
    if (wxBitmapButton* button = makeButton(record->GetControl(), record->GetBitmapName(),
                                            record->GetCommandId())) {
      if (record->IsToggle()) record->GetControl().SetToggledImage(record->GetBitmapName() + "D");
      // Hidden until RecalcLayout shows those the layout marks as shown.
      button->Hide();
      buttons_[record] = button;
    }
  }
  // The settings button has no bar record, so it stays out of buttons_ and is handled separately
  // in ButtonFor and RecalcLayout.
  setButton_ = makeButton(GetSetButton(), "SET", ID_SETTINGS);
  RecalcLayout();
}

void PaletteFrame::UpdateImages() {
  for (auto& [record, button] : buttons_) {
    // NormalImage names the picture for the control's present state. Without an image the button
    // keeps its old one.
    if (auto image = MakeButtonImage(record->GetControl().NormalImage())) {
      button->SetBitmapLabel(*image);
    }
  }
}

void PaletteFrame::RecalcLayout() {
  const wxSize frame = GetSize() - GetClientSize();
  // The qualifier is needed: inside the class the plain name finds this method. The call works out
  // the places read from the controls below, and its size includes the frame. With a frame 20
  // high, a row of 32 comes back as 52, and 20 is taken off again for the client area.
  const PaletteSize size = gremmit::RecalcLayout(GetPaletteOptions().vertical, frame.y);
  for (auto& [record, button] : buttons_) {
    const CPaletteButton& control = record->GetControl();
    button->Move(control.x, control.y);
    button->Show(control.shown);
    button->Enable(control.shown);
  }
  if (setButton_ != nullptr) {
    setButton_->Move(GetSetButton().x, GetSetButton().y);
    setButton_->Show();
    setButton_->Enable();
  }
  // The client area is what the buttons need: before the window is first shown a window
  // manager's frame is not known yet, and a window size would leave the buttons a sliver.
  SetClientSize(size.width - frame.x, size.height - frame.y);
  Refresh(true);
}

void PaletteFrame::PlaceAfterMapping() {
  if (!savedPlace_) return;
  const wxPoint place = *savedPlace_;
  // Cleared before the move, so the saved place is used once. A later show leaves the window where
  // the user has put it, and a second queued call returns at the top.
  savedPlace_.reset();
  MoveToClamped(place.x, place.y);
}

void PaletteFrame::MoveToClamped(int x, int y) {
  const wxRect desktop = wxDisplay(0u).GetGeometry();
  const wxSize size = GetSize();
  // Right and bottom lie one past the last pixel: a screen 1920 wide at x = 0 gives right = 1920.
  const plat::RECT rect{desktop.x, desktop.y, desktop.x + desktop.width, desktop.y + desktop.height};
  const plat::POINT corner = ClampToDesktop(x, y, size.x, size.y, rect);
  Move(corner.x, corner.y);
}

// One outcome can ask for several steps. Images are renewed before the layout, and the exit comes
// last because it closes the window the other steps use.
void PaletteFrame::RunCommand(int commandId) {
  const CommandOutcome outcome = RunPaletteCommand(commandId, clipboard_, selection_, IsEnabled());
  if (outcome.relayout) {
    UpdateImages();
    RecalcLayout();
  }
  if (outcome.openSettings) OpenSettings();
  if (outcome.openAbout) ShowAboutBox(this);
  if (outcome.show) Show();
  if (outcome.exit) Close(true);
}

void PaletteFrame::OpenSettings() {
  {
    // The dialog is gone before the new layout is made. The layout follows however the dialog was
    // closed, since its result is not looked at.
    SettingsDialog dialog(this);
    dialog.ShowModal();
  }
  RecalcLayout();
  Show();
}

plat::LRESULT PaletteFrame::WindowProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
  // Requests about the frame itself are answered first; what has an answer here never reaches the
  // switch.
  if (auto answer = plat::gui::AnswerFrameRequest(*this, hwnd, message, wParam, lParam)) {
    return *answer;
  }
  switch (message) {
    case WM_DICTTOOLREQUEST:
      OnDictToolRequest();
      Raise();
      return 0;
    case plat::WM_CLOSE:
      // Closing destroys the frame and its handle, so it waits until this message has been
      // answered. The refused code is answered with 0 as well, but closes nothing.
      if (wParam != kCloseRefusedCode) CallAfter([this] { Close(true); });
      return 0;
    case plat::WM_COPYDATA:
      return 0;
    case WM_COMMAND:
      // The command id is the low 16 bits: 0x10065 runs command 0x65. It runs later, so a sender
      // does not wait while a command shows a modal dialog.
      CallAfter([this, wParam] { RunCommand(static_cast<int>(wParam & 0xFFFF)); });
      return 0;
    default:
      return plat::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void ShowAboutBox(wxWindow* parent) {
  const AboutLines lines = GetAboutLines();
  wxDialog dialog(parent, 100, Wx(kStrAboutCaption));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Points into lines, which must live until the texts have been made.
  for (const std::string* line : {&lines.product, &lines.version, &lines.build}) {
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, Wx(*line)), 0, wxLEFT | wxRIGHT | wxTOP, 12);
  }
  // The standard wxID_OK ends the modal dialog without a handler of its own.
  sizer->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALL | wxALIGN_RIGHT, 12);
  dialog.SetSizerAndFit(sizer);
  dialog.CentreOnScreen();
  dialog.ShowModal();
}

}  // namespace gremmit::wxui
