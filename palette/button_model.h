// The palette's buttons: the eight known buttons (one per tool launcher), the bar of those
// shown in the order "DefaultSettings.ini" lists them, the user's choice of hidden buttons
// kept in the registry, and the state of a bitmap button (its image names and its switch).
// The toolkit layer makes a window for each button and draws the images these names choose.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "palette/tool_launchers.h"

namespace gremmit {

// Command ids of the buttons and of the palette's other commands.
enum : int {
  ID_MAIL = 33002,
  ID_FILE = 33003,
  ID_DICT_LOOKUP = 33007,
  ID_ONE_TOUCH = 33008,
  ID_READ_ALOUD = 33009,
  ID_OCR = 33010,
  ID_SETTINGS = 33013,
  ID_EDITOR_KJ = 33023,
  ID_EDITOR_JK = 33024,
  ID_SHOW_PALETTE = 32776,
  ID_EXIT = 32778,
  ID_APP_ABOUT = 57664,
};

// Whether the program carries an image of that name (a base name and U, D, X or F).
bool HasImage(const std::string& name);

// A bitmap button's images and switch state. The normal image is the up image, or the
// toggled image while the switch is on.
class CPaletteButton {
 public:
  // Stores each name given (a null one keeps the stored name) and checks that the images
  // exist: false at once when the up image is missing, false when another given one is.
  bool LoadBitmaps(const std::string* up, const std::string* down, const std::string* focus,
                   const std::string* disabled);
  void SetToggledImage(const std::string& name) { toggled_image_ = name; }
  // Inverts the switch and loads the images again; false when one is missing.
  bool Toggle();
  bool IsToggled() const { return toggled_; }
  // The image shown at rest now.
  const std::string& NormalImage() const { return normal_; }
  const std::string& DownImage() const { return down_; }
  const std::string& DisabledImage() const { return disabled_; }

  // The window the toolkit made for the button; the layout passes over a button without one.
  bool has_window = false;
  // Where the layout put it, and whether it is shown (and enabled).
  int x = 0;
  int y = 0;
  bool shown = false;

 private:
  std::string up_, down_, focus_, disabled_, toggled_image_;
  std::string normal_;
  bool toggled_ = false;
};

class PlivBarButton {
 public:
  PlivBarButton(std::string name, std::string bitmapName, std::string description, int commandId,
                bool toggle, bool visible, LauncherAccessor launcher)
      : name_(std::move(name)), bitmapName_(std::move(bitmapName)),
        description_(std::move(description)), commandId_(commandId), toggle_(toggle),
        visible_(visible), launcher_(launcher) {}

  std::string GetName() const { return name_; }
  std::string GetBitmapName() const { return bitmapName_; }
  std::string GetDescription() const { return description_; }
  int GetCommandId() const { return commandId_; }
  bool IsToggle() const { return toggle_; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  CToolLauncher* GetLauncher() const { return launcher_ != nullptr ? &launcher_() : nullptr; }
  CPaletteButton& GetControl() { return control_; }

 private:
  std::string name_;
  std::string bitmapName_;
  std::string description_;
  int commandId_;
  bool toggle_;
  bool visible_;
  LauncherAccessor launcher_;
  CPaletteButton control_;
};

using ButtonPtr = boost::shared_ptr<PlivBarButton>;

ButtonPtr MakeBarButton(int commandId, LauncherAccessor launcher);
// The catalogue's button of that name (ASCII case ignored), building the catalogue first.
PlivBarButton* FindCatalogButton(const std::string& name);
const std::vector<ButtonPtr>& ButtonCatalog();

class ButtonBar {
 public:
  int GetCount() const { return static_cast<int>(buttons_.size()); }
  PlivBarButton* GetAt(int index) const { return buttons_.at(index); }
  PlivBarButton* Find(const std::string& name) const;
  void Append(PlivBarButton* button) { buttons_.push_back(button); }
  void Clear() { buttons_.clear(); }

 private:
  std::vector<PlivBarButton*> buttons_;  // owned by the catalogue
};

ButtonBar& GetButtonBar();
// The settings button (command 33013, images SETU, SETD, SETX).
CPaletteButton& GetSetButton();

// The bar rebuilt from the list, then the registry's choices applied.
void ReloadButtonBar();
// Rebuilds the bar from "Buttons" of section "BUTTON": the named catalogue buttons in that
// order, those whose program is missing left out; each keeps the visible flag it had.
void LoadButtonList();
// Applies BUTTON_01 to BUTTON_20 ("name,flag"; a flag other than "0" shows) of section
// "BROWSER" to the bar's buttons.
void LoadButtonVisibility();
// Writes BUTTON_01 ... for the bar's buttons in order.
void SaveButtonVisibility();

// The pieces of a list: blanks skipped before each piece and trimmed after it; an empty text,
// a trailing separator and an empty piece between two separators each give an empty piece.
std::vector<std::string> SplitList(const std::string& text, const std::string& separators,
                                   const std::string& blanks);
std::string TrimRight(const std::string& text, const std::string& blanks);

// Drops the catalogue, the bar and the settings button (tests only).
void ResetButtonsForTest();

}  // namespace gremmit
