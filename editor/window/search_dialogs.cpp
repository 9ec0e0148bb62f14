// The Find and Replace dialogs' models.
#include "editor/window/search_dialogs.h"

#include "editor/document/sentence_table.h"
#include "platform/codepage.h"

namespace tav::win {

namespace {
// Keeps the dialogs' texts apart by language while the same fields show whichever language the
// caret is in. OnBlur files the shown text under a language and OnFocus loads one back,
// overwriting what was shown, so typed text must be blurred before the next focus. FindNext and
// Press read the shown text directly and need no blur first.
bool Korean(int kind) { return kind == doc::kKindKorean; }
unsigned CodePage(int kind) { return Korean(kind) ? plat::kCpKorean : plat::kCpShiftJis; }
}  // namespace

// Fills one language's copy only: a preset "abc" with a Korean caret gives an empty text on a
// Japanese focus.
FindDialogModel::FindDialogModel(const SearchDialogValues& preset, int caretKind)
    : find_(preset.find), matchCase_(preset.matchCase), down_(preset.down) {
  (Korean(caretKind) ? korean_ : japanese_) = find_;
}

unsigned FindDialogModel::OnFocus(int caretKind) {
  find_ = Korean(caretKind) ? korean_ : japanese_;
  return CodePage(caretKind);
}

void FindDialogModel::OnBlur(int caretKind) { (Korean(caretKind) ? korean_ : japanese_) = find_; }

SearchDialogValues FindDialogModel::FindNext() const {
  SearchDialogValues v;
  v.find = find_;
  v.matchCase = matchCase_;
  v.down = down_;
  return v;
}

ReplaceDialogModel::ReplaceDialogModel(const SearchDialogValues& preset, int caretKind)
    : find_(preset.find), replace_(preset.replace), matchCase_(preset.matchCase) {
  if (Korean(caretKind))
    koreanFind_ = find_, koreanReplace_ = replace_;
  else
    japaneseFind_ = find_, japaneseReplace_ = replace_;
}

unsigned ReplaceDialogModel::OnFocus(int caretKind) {
  find_ = Korean(caretKind) ? koreanFind_ : japaneseFind_;
  replace_ = Korean(caretKind) ? koreanReplace_ : japaneseReplace_;
  return CodePage(caretKind);
}

// Files both texts under the kind passed now, not the one given at focus.
void ReplaceDialogModel::OnBlur(int caretKind) {
  (Korean(caretKind) ? koreanFind_ : japaneseFind_) = find_;
  (Korean(caretKind) ? koreanReplace_ : japaneseReplace_) = replace_;
}

SearchDialogValues ReplaceDialogModel::Press(ReplaceAction action) const {
  SearchDialogValues v;
  v.find = find_;
  v.replace = replace_;
  v.matchCase = matchCase_;
  v.action = action;
  return v;
}

}  // namespace tav::win
