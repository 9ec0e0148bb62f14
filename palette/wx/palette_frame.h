// The palette's window: a small tool window on top of every other, one bitmap button per bar
// button and the settings button, found by other programs under "TavlinPalette2MainFrame".
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/frame.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "palette/button_model.h"
#include "palette/capture.h"
#include "palette/settings_store.h"
#include "platform/window_types.h"

class wxBitmap;

namespace gremmit::wxui {

// The image of a base name and state letter (U, D, X), drawn at 32 × 32; null for a name
// the program does not carry.
std::unique_ptr<wxBitmap> MakeButtonImage(const std::string& name);

// The clipboard and the PRIMARY selection through the platform's clipboard, in UTF-8.
class SystemClipboard : public ClipboardAccess {
 public:
  bool Empty() override;
  bool PutText(const std::string& text) override;
  std::optional<std::string> GetText() override;
};
class PrimarySelection : public SelectionSource {
 public:
  std::optional<std::string> SelectedText() override;
};

class PaletteFrame : public wxFrame {
 public:
  PaletteFrame();
  ~PaletteFrame() override;

  // Places the buttons and sizes the window.
  void RecalcLayout();
  // Runs a button's or a menu's command.
  void RunCommand(int commandId);
  plat::HWND Handle() const { return hwnd_; }
  wxBitmapButton* ButtonFor(int commandId);

 private:
  void CreateButtons();
  void UpdateImages();
  void MoveToClamped(int x, int y);
  // Moves the window to the saved place once it is on the screen.
  void PlaceAfterMapping();
  void OpenSettings();
  plat::LRESULT WindowProc(plat::HWND hwnd, std::uint32_t message, plat::WPARAM wParam,
                           plat::LPARAM lParam);

  plat::HWND hwnd_ = 0;
  std::map<PlivBarButton*, wxBitmapButton*> buttons_;
  wxBitmapButton* setButton_ = nullptr;
  SystemClipboard clipboard_;
  PrimarySelection selection_;
  std::optional<wxPoint> savedPlace_;  // to be taken once the window is on the screen
};

// The about box.
void ShowAboutBox(wxWindow* parent);

}  // namespace gremmit::wxui
