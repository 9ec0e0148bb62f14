// The settings sheet's logic: the two dictionary pages (which specialist dictionaries each
// engine uses, in which order) and the font and colour page, with the sheet's Reset, OK and
// Cancel. Nothing is written before OK; OK writes only what the pages that were shown hold.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/app/dictionary_lists.h"
#include "editor/window/font_colour_page.h"

namespace tav::app {

// One dictionary page: the available and the selected dictionaries (names, UTF-8), the
// selected list in priority order.
class DicPage {
 public:
  DicPage(DictionaryLists& lists, int direction) : lists_(lists), direction_(direction) {}
  int Direction() const { return direction_; }

  // Fills the lists from the settings (once, when the page is first shown).
  void Init();
  bool Shown() const { return shown_; }
  bool Modified() const { return modified_; }

  const std::vector<std::string>& Available() const { return available_; }
  const std::vector<std::string>& Selected() const { return selected_; }
  // The highlighted row of each list (-1: none).
  int AvailableRow() const { return availableRow_; }
  int SelectedRow() const { return selectedRow_; }
  void SelectAvailable(int row) { availableRow_ = Valid(row, available_); }
  void SelectSelected(int row) { selectedRow_ = Valid(row, selected_); }

  // The highlighted available dictionary to the end of the selected list, and back.
  void Add();
  void Remove();
  // The highlighted selected dictionary one place up or down (it stays highlighted).
  void Up();
  void Down();
  bool UpEnabled() const;
  bool DownEnabled() const;
  // Every dictionary available, none selected.
  void Reset();
  // OK: a changed page hands its lists to the settings (saved and sent to the engine).
  void Apply();

 private:
  static int Valid(int row, const std::vector<std::string>& list) {
    return row >= 0 && row < static_cast<int>(list.size()) ? row : -1;
  }
  void Fill(bool reset);
  static void Move(std::vector<std::string>& from, int& row, std::vector<std::string>& to);

  DictionaryLists& lists_;
  int direction_;
  bool shown_ = false;
  bool modified_ = false;
  std::vector<std::string> available_, selected_;
  int availableRow_ = -1, selectedRow_ = -1;
};

class SettingsSheet {
 public:
  // Applies a confirmed font and colour to the editor (after they are written).
  using FontApplier = std::function<void(const win::DisplayFont&, win::Colour)>;

  enum Page : int { kJapaneseToKoreanPage = 0, kKoreanToJapanesePage = 1, kFontPage = 2 };

  SettingsSheet(DictionaryLists& lists, const win::DisplayFont& font, win::Colour colour,
                int mode, FontApplier applyFont);

  // The page the sheet opens on: the Korean-to-Japanese dictionaries in that mode, else the
  // Japanese-to-Korean ones.
  int FirstPage() const { return firstPage_; }
  // A page is shown (the first time it is initialised).
  void ShowPage(int page);
  int ActivePage() const { return active_; }
  DicPage& Dictionaries(int direction) { return pages_[direction == 1 ? 1 : 0]; }
  win::CFontColorPage& FontPage() { return font_; }
  bool FontPageShown() const { return fontShown_; }

  // The Reset button: the active page back to its defaults (nothing written).
  void ResetActivePage();
  // OK: every shown page saves and applies its settings.
  void Ok();

 private:
  DicPage pages_[2];
  win::CFontColorPage font_;
  bool fontShown_ = false;
  int firstPage_;
  int active_ = -1;
  FontApplier applyFont_;
};

}  // namespace tav::app
