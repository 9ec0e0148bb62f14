// The settings sheet's dictionary pages and font and colour page, without the toolkit.
#include "editor/app/settings_sheet.h"

#include <utility>

#include "editor/app/display_settings.h"
#include "editor/document/document_host.h"

namespace tav::app {

// Keeps pending copies of each direction's dictionary names, split into an available and a
// selected list, plus the pending font and colour, and hands them on in Ok. ShowPage fills a
// dictionary page the first time it is shown; Add, Remove, Up and Down then edit the copies by
// highlighted row and set modified_. Apply passes the lists on when both shown_ and modified_ are
// set, so a sheet dropped without Ok leaves the settings as they were.
void DicPage::Fill(bool reset) {
  available_.clear();
  selected_.clear();
  for (const DicListEntry& e : lists_.List(direction_))
    (reset || e.use == 0 ? available_ : selected_).push_back(e.name);
  availableRow_ = selectedRow_ = -1;
}

void DicPage::Init() {
  if (shown_) return;
  shown_ = true;
  Fill(false);
}

// Needs a valid row of `from`; the callers check for -1 first. The row is cleared because after
// the erase its index would name the next entry or lie past the end.
void DicPage::Move(std::vector<std::string>& from, int& row, std::vector<std::string>& to) {
  to.push_back(from[row]);
  from.erase(from.begin() + row);
  row = -1;
}

void DicPage::Add() {
  if (availableRow_ < 0) return;
  Move(available_, availableRow_, selected_);
  modified_ = true;
}

void DicPage::Remove() {
  if (selectedRow_ < 0) return;
  Move(selected_, selectedRow_, available_);
  modified_ = true;
}

void DicPage::Up() {
  if (selectedRow_ <= 0) return;
  std::swap(selected_[selectedRow_], selected_[selectedRow_ - 1]);
  --selectedRow_;
  modified_ = true;
}

void DicPage::Down() {
  if (selectedRow_ < 0 || selectedRow_ + 1 >= static_cast<int>(selected_.size())) return;
  std::swap(selected_[selectedRow_], selected_[selectedRow_ + 1]);
  ++selectedRow_;
  modified_ = true;
}

bool DicPage::UpEnabled() const { return selectedRow_ > 0; }

bool DicPage::DownEnabled() const {
  return selectedRow_ >= 0 && selectedRow_ + 1 < static_cast<int>(selected_.size());
}

void DicPage::Reset() {
  Fill(true);
  modified_ = true;
}

void DicPage::Apply() {
  if (shown_ && modified_) lists_.SetLists(direction_, selected_, available_);
}

SettingsSheet::SettingsSheet(DictionaryLists& lists, const win::DisplayFont& font,
                             win::Colour colour, int mode, FontApplier applyFont)
    : pages_{DicPage(lists, 0), DicPage(lists, 1)},
      font_(font, colour),
      firstPage_(mode == doc::kModeKoreanToJapanese ? kKoreanToJapanesePage : kJapaneseToKoreanPage),
      applyFont_(std::move(applyFont)) {}

void SettingsSheet::ShowPage(int page) {
  active_ = page;
  if (page == kFontPage)
    fontShown_ = true;
  else
    Dictionaries(page).Init();
}

void SettingsSheet::ResetActivePage() {
  // Dictionaries() maps every number but 1 to page 0, so without the check for -1 a Reset before
  // any ShowPage would reset page 0.
  if (active_ == kFontPage)
    font_.Reset();
  else if (active_ >= 0)
    Dictionaries(active_).Reset();
}

void SettingsSheet::Ok() {
  for (DicPage& page : pages_) page.Apply();
  if (!fontShown_) return;
  // The font page has no modified flag: a visit is enough to save and apply.
  SaveDisplaySettings(font_.Font(), font_.RightColour());
  if (applyFont_) applyFont_(font_.Font(), font_.RightColour());
}

}  // namespace tav::app
