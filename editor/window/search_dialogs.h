// The Find and Replace dialogs' models: one search text for Korean and one for Japanese, shown
// by the language of the text at the editor's caret; buttons enabled while there is a text to
// find; the values each button hands to the editor window.
#pragma once

#include <string>

#include "editor/window/nedit2.h"

namespace tav::win {

class FindDialogModel {
 public:
  // Starts from the editor's values; the caret's kind decides which language the text is.
  FindDialogModel(const SearchDialogValues& preset, int caretKind);
  bool FindEnabled() const { return !find_.empty(); }
  const std::string& Text() const { return find_; }
  bool Down() const { return down_; }
  // The edit takes the focus: it shows the text of the caret's language and returns the code
  // page the edit is switched to.
  unsigned OnFocus(int caretKind);
  void OnTextChanged(std::string text) { find_ = std::move(text); }
  // The edit loses the focus: the text is kept as the text of the caret's language.
  void OnBlur(int caretKind);
  void SetOptions(bool matchCase, bool down) { matchCase_ = matchCase, down_ = down; }
  SearchDialogValues FindNext() const;

 private:
  std::string find_;
  std::string korean_, japanese_;
  bool matchCase_ = false;
  bool down_ = true;
};

class ReplaceDialogModel {
 public:
  ReplaceDialogModel(const SearchDialogValues& preset, int caretKind);
  bool ButtonsEnabled() const { return !find_.empty(); }
  const std::string& FindText() const { return find_; }
  const std::string& ReplaceText() const { return replace_; }
  unsigned OnFocus(int caretKind);
  void OnTextChanged(std::string find, std::string replace) {
    find_ = std::move(find), replace_ = std::move(replace);
  }
  void OnBlur(int caretKind);
  void SetMatchCase(bool on) { matchCase_ = on; }
  SearchDialogValues Press(ReplaceAction action) const;

 private:
  std::string find_, replace_;
  std::string koreanFind_, koreanReplace_, japaneseFind_, japaneseReplace_;
  bool matchCase_ = false;
};

}  // namespace tav::win
