// The catalogue of buttons, the bar and the user's choices.
#include "palette/button_model.h"

#include <boost/make_shared.hpp>
#include <cstdio>
#include <memory>

#include "palette/settings_store.h"

namespace gremmit {

// Splits the name into a base and a last letter for the state. "KJU" gives "KJ" and U and is
// found; "KJ" alone fails because J is no state letter. The comparison is case-sensitive.
bool HasImage(const std::string& name) {
  static const char* const kBases[] = {"DIC",  "FILE", "JK", "KJ",  "MAIL", "OCR",  "SET", "TCH",
                                       "VOI",  "CHAI", "EJ", "JE",  "LEC",  "PAGE", "SAKU",
                                       "TRSTOP"};
  if (name.size() < 2) return false;
  const char state = name.back();
  if (state != 'U' && state != 'D' && state != 'X' && state != 'F') return false;
  std::string base = name.substr(0, name.size() - 1);
  // A miss here falls through to the full comparison, because some bases begin with S themselves:
  // "SETU" first tries "ET", then matches "SET", while "SKJU" matches "KJ" at once.
  if (base.size() > 1 && base[0] == 'S') {
    // The small variants carry the same bases after an S.
    for (const char* known : kBases) {
      if (base.substr(1) == known) return true;
    }
  }
  for (const char* known : kBases) {
    if (base == known) return true;
  }
  return false;
}

// ---- the button's images ----

bool CPaletteButton::LoadBitmaps(const std::string* up, const std::string* down,
                                 const std::string* focus, const std::string* disabled) {
  // The names are stored before any check, so they stay changed even when the call returns false.
  if (up != nullptr) up_ = *up;
  if (down != nullptr) down_ = *down;
  if (focus != nullptr) focus_ = *focus;
  if (disabled != nullptr) disabled_ = *disabled;
  // Cleared first, so that a missing up image leaves no normal image rather than the one from an
  // earlier call.
  normal_.clear();
  if (!HasImage(up_)) return false;
  normal_ = up_;
  bool loaded = true;
  // Only images passed in this call are checked; a null argument keeps its stored name unchecked.
  // A missing one makes the result false, but the up image is already in use.
  if (down != nullptr && !HasImage(down_)) loaded = false;
  if (focus != nullptr && !HasImage(focus_)) loaded = false;
  if (disabled != nullptr && !HasImage(disabled_)) loaded = false;
  return loaded;
}

// The switch is inverted before the images are looked up and stays inverted when the call returns
// false. With an empty name for the new state, the normal image stays as it was.
bool CPaletteButton::Toggle() {
  toggled_ = !toggled_;
  const std::string& name = toggled_ ? toggled_image_ : up_;
  bool loaded = true;
  if (!name.empty()) {
    if (!HasImage(name)) return false;
    normal_ = name;
  }
  // Unset names are skipped, as a button may have no focus image. A missing one only changes the
  // result, not the normal image chosen above.
  for (const std::string* other : {&down_, &focus_, &disabled_}) {
    if (!other->empty() && !HasImage(*other)) loaded = false;
  }
  return loaded;
}

// ---- the catalogue and the bar ----

ButtonPtr MakeBarButton(int commandId, LauncherAccessor accessor) {
  CToolLauncher& launcher = accessor();
  std::string description = launcher.GetDescription();
  std::string bitmapName = launcher.GetBitmapName();
  std::string name = launcher.GetButtonName();
  // The launcher's enabled flag becomes the button's first visible flag; LoadButtonVisibility may
  // replace it later.
  const bool enable = launcher.IsEnabled();
  const bool toggle = launcher.IsToggle();
  return ButtonPtr(new PlivBarButton(name, bitmapName, description, commandId, toggle, enable,
                                     accessor),
                   boost::checked_deleter<PlivBarButton>());
}

namespace {

// Owns the buttons for the whole run. The bar stores plain pointers into this catalogue, so
// emptying it without dropping the bar would leave those pointers dangling.
std::vector<ButtonPtr>& CatalogSlot() {
  static std::vector<ButtonPtr> catalog;
  return catalog;
}

std::unique_ptr<ButtonBar>& BarSlot() {
  static std::unique_ptr<ButtonBar> bar;
  return bar;
}

std::unique_ptr<CPaletteButton>& SetButtonSlot() {
  static std::unique_ptr<CPaletteButton> button;
  return button;
}

// Appends without clearing, so it must run on an empty catalogue or the buttons appear twice. The
// row order also decides which button a search finds when names are equal.
void BuildButtonCatalog() {
  static const struct {
    int commandId;
    LauncherAccessor launcher;
  } kRows[] = {
      {ID_MAIL, BrastelLauncher},         {ID_EDITOR_KJ, EditorKJLauncher},
      {ID_EDITOR_JK, EditorJKLauncher},   {ID_FILE, WendroltLauncher},
      {ID_DICT_LOOKUP, DictLookupLauncher}, {ID_ONE_TOUCH, OneTouchLauncher},
      {ID_READ_ALOUD, ReadAloudLauncher}, {ID_OCR, OcrLauncher},
  };
  auto& catalog = CatalogSlot();
  for (const auto& row : kRows) catalog.push_back(MakeBarButton(row.commandId, row.launcher));
}

}  // namespace

const std::vector<ButtonPtr>& ButtonCatalog() {
  if (CatalogSlot().empty()) BuildButtonCatalog();
  return CatalogSlot();
}

PlivBarButton* FindCatalogButton(const std::string& name) {
  for (const ButtonPtr& button : ButtonCatalog()) {
    if (EqualsIgnoringCase(button->GetName(), name)) return button.get();
  }
  return nullptr;
}

PlivBarButton* ButtonBar::Find(const std::string& name) const {
  for (PlivBarButton* button : buttons_) {
    if (EqualsIgnoringCase(button->GetName(), name)) return button;
  }
  return nullptr;
}

ButtonBar& GetButtonBar() {
  auto& bar = BarSlot();
  if (!bar) bar = std::make_unique<ButtonBar>();
  return *bar;
}

CPaletteButton& GetSetButton() {
  auto& button = SetButtonSlot();
  if (!button) button = std::make_unique<CPaletteButton>();
  return *button;
}

// Pointers and references obtained earlier from the catalogue, the bar or the settings button are
// invalid after this.
void ResetButtonsForTest() {
  CatalogSlot().clear();
  BarSlot().reset();
  SetButtonSlot().reset();
}

// A text made only of blanks, or an empty one, finds no last character and gives "".
std::string TrimRight(const std::string& text, const std::string& blanks) {
  const std::size_t last = text.find_last_not_of(blanks);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Returns at least one piece, so callers may read the first without a check. "a,,b" gives "a", "",
// "b": after the first comma the scan starts on the second one, which ends a piece of length 0.
std::vector<std::string> SplitList(const std::string& text, const std::string& separators,
                                   const std::string& blanks) {
  std::vector<std::string> pieces;
  std::size_t p = 0;
  for (;;) {
    p = text.find_first_not_of(blanks, p);
    if (p == std::string::npos) {
      pieces.emplace_back();
      break;
    }
    const std::size_t separator = text.find_first_of(separators, p);
    pieces.push_back(TrimRight(text.substr(p, separator == std::string::npos ? std::string::npos
                                                                            : separator - p),
                               blanks));
    if (separator == std::string::npos) break;
    p = separator + 1;
    // The text ended with a separator: for "a," p is now 2, the size of the text, and the piece
    // after the comma is added as empty.
    if (p >= text.size()) {
      pieces.emplace_back();
      break;
    }
  }
  return pieces;
}

namespace {
constexpr char kBlanks[] = " \t\r\n";

// Pads to two digits: 1 gives "BUTTON_01", 20 gives "BUTTON_20". Loading and saving both take
// their names from here and so agree.
std::string ButtonValueName(int number) {
  char name[sizeof "BUTTON_-2147483648"];  // room for every int
  std::snprintf(name, sizeof name, "BUTTON_%02d", number);
  return name;
}
}  // namespace

void LoadButtonList() {
  ButtonBar& bar = GetButtonBar();
  bar.Clear();
  const std::string list = GetDefaultSettings().GetString("BUTTON", "Buttons", "");
  for (const std::string& piece : SplitList(list, ",", kBlanks)) {
    // An unknown name is skipped, but an empty piece does match a catalogue button whose name is
    // empty. A name listed twice puts the same button on the bar twice.
    PlivBarButton* button = FindCatalogButton(piece);
    if (button == nullptr) continue;
    CToolLauncher* launcher = button->GetLauncher();
    if (launcher == nullptr || launcher->Exists()) bar.Append(button);
  }
}

void LoadButtonVisibility() {
  CRegistryStoreHKCU store(GetRegistryKeyPath(), "BROWSER");
  ButtonBar& bar = GetButtonBar();
  for (int i = 1; i <= 20; ++i) {
    const auto pieces = SplitList(store.GetString(ButtonValueName(i), ""), ",", kBlanks);
    if (pieces.empty()) continue;
    // The flag must be present to show a button: "KJ" alone hides it, "KJ,yes" shows it. An absent
    // value splits into one empty piece and so hides a button without a name.
    const bool visible = pieces.size() >= 2 && pieces[1] != "0";
    if (PlivBarButton* button = bar.Find(pieces[0])) button->SetVisible(visible);
  }
}

void SaveButtonVisibility() {
  CRegistryStoreHKCU store(GetRegistryKeyPath(), "BROWSER");
  const ButtonBar& bar = GetButtonBar();
  for (int i = 0; i < bar.GetCount(); ++i) {
    const PlivBarButton* button = bar.GetAt(i);
    // Numbers follow the bar's order from 1; values with numbers above the bar's count are left as
    // they are.
    store.SetString(ButtonValueName(i + 1),
                    button->GetName() + "," + (button->IsVisible() ? "1" : "0"));
  }
}

void ReloadButtonBar() {
  // The list has to come first, since the choices are applied only to buttons found on the bar; in
  // the other order they would go to the old bar's buttons.
  LoadButtonList();
  LoadButtonVisibility();
}

}  // namespace gremmit
