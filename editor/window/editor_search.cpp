// The editor window's Find and Replace commands: searching the store from the caret, selecting
// a match, replacing a selected match, and the buttons of the two search dialogs.
#include <cstring>

#include "editor/document/messages.h"
#include "editor/window/nedit2.h"
#include "editor/window/window_messages.h"

namespace tav::win {

namespace {
// Carries out Find and Replace from the caret onwards and serves the buttons of both search
// dialogs. The button handlers turn dialog values into flags and end in FindReplace, either
// directly or through ReplaceStep, which replaces a selection equal to the find text and then
// looks for the next match. The selection links the steps: a search leaves its match selected, and
// the next replacement acts on it. findText_ and replaceText_ are kept between calls, so a null
// argument reuses them, while replacingAll_ tells FindReplace that OnReplace has already opened
// the undo step.
bool SameText(const std::string& a, const std::string& b, bool matchCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (!matchCase) {
      if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
      if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    }
    if (x != y) return false;
  }
  return true;
}
}  // namespace

SearchDialogValues NEdit2::OpenFindDialog(bool find) {
  const int asked = find ? 1 : 0;
  // Seeding happens on a change of dialog; asking again for the one already open keeps the find
  // text and the selection.
  if (openDialog_ != asked) {
    const int side = GetSelectionSide();
    if (side == 1 || side == 3) {
      std::string seed;
      GetSelectedText(&seed, pane_->Caret().kind, nullptr, nullptr);
      if (!seed.empty()) findText_ = seed;
    } else if (side != 0) {
      ClearSelection(true);
    }
    openDialog_ = asked;
  }
  SearchDialogValues values;
  values.find = findText_;
  values.replace = replaceText_;
  values.matchCase = (searchFlags_ & kSearchMatchCase) != 0;
  values.down = (searchFlags_ & kSearchDown) != 0;
  return values;
}

int NEdit2::FindReplace(int flags, const char* find, const char* replace) {
  if (find) findText_ = find;
  if (replace) replaceText_ = replace;
  if (findText_.empty()) return -1;
  // -1 repeats the search with the flags kept from the last successful dialog command.
  if (flags == -1) flags = searchFlags_;
  const TextPos caret = pane_->Caret();
  if (flags & kSearchReplace) {
    const int side = GetSelectionSide();
    TextPos a, b;
    GetSelection(&a, &b);
    // A replacement needs a selection inside one text of one sentence, because it is passed on as
    // a single offset and length.
    if ((side != 1 && side != 3) || a.sentence != b.sentence || a.kind != b.kind) return -1;
    // A replacement is an undo step of its own, unless it is one of a replace-all's.
    if (!replacingAll_) {
      const int row = store_->SentenceToRow(caret.sentence);
      if (const std::int16_t rc = store_->BeginRewrite(row, row, a.sentence, a.offset, a.kind); rc < 0)
        return rc;
    }
    const std::int16_t rc =
        store_->ReplaceText(caret.sentence, a.offset, a.kind, b.offset - a.offset, replaceText_.c_str(),
                            static_cast<int>(replaceText_.size()), doc::kBySentence, true);
    // During a replace-all the undo step has to stay open for the replacements still to come;
    // OnReplace ends it after the loop.
    if (replacingAll_)
      store_->CommitEdit(1);
    else
      store_->EndRewrite();
    Repaint(true, 1, -1, kPartAll);
    // 2 means replaced, as distinct from 1 for a match found by the search below.
    return rc < 0 ? rc : 2;
  }
  int sentence = caret.sentence, position = caret.offset + caret.extra;
  const int result =
      store_->Find(&sentence, &position, caret.kind, doc::kBySentence, findText_.c_str(), flags);
  const bool down = (flags & kSearchDown) != 0;
  if (result == 1) {
    ShowWindowStatus(docHost_, kMsgFound);
    const TextPos start{sentence, position, 0, caret.kind};
    const TextPos end{sentence, position + static_cast<int>(findText_.size()), 0, caret.kind};
    // The caret goes to the far side of the match in the search direction, so that a repeat moves
    // on: in "cat and cat" the downward match 0 to 3 leaves it at 3, and the next match is at 8.
    SetCaretPos(down ? end : start, doc::kBySentence, false);
    SetSelection(start, end, 0);
    ScrollCaretIntoView();
  } else {
    ClearSelection(true);
    ShowWindowStatus(docHost_, down ? kMsgEndReached : kMsgTopReached);
  }
  Repaint(true, 1, -1, kPartAll);
  return result;
}

// Returns the result of the closing search, not of the replacement, so a positive value means that
// another match is selected and the caller may step again.
int NEdit2::ReplaceStep(int flags, const SearchDialogValues& dialog) {
  findText_ = dialog.find;
  const int side = GetSelectionSide();
  if (side == 1 || side == 3) {
    std::string selected;
    GetSelectedText(&selected, pane_->Caret().kind, nullptr, nullptr);
    if (SameText(selected, findText_, (flags & kSearchMatchCase) != 0)) {
      replaceText_ = dialog.replace;
      FindReplace(flags | kSearchReplace | kSearchDown, nullptr, nullptr);
    }
  }
  return FindReplace((flags & ~kSearchReplace) | kSearchDown, nullptr, nullptr);
}

void NEdit2::OnFindNext(const SearchDialogValues& dialog) {
  if (openDialog_ != 1) return;
  const int flags = (dialog.matchCase ? kSearchMatchCase : 0) | (dialog.down ? kSearchDown : 0);
  // Both 0 (no further match) and a negative result beep and leave the kept flags as they were.
  if (FindReplace(flags, dialog.find.c_str(), nullptr) > 0)
    searchFlags_ = flags;
  else
    docHost_.Beep();
}

void NEdit2::OnReplace(const SearchDialogValues& dialog) {
  const int flags = dialog.matchCase ? kSearchMatchCase : 0;
  int result = 0;
  switch (dialog.action) {
    case ReplaceAction::kFindNext:
      result = FindReplace(flags | kSearchDown, dialog.find.c_str(), nullptr);
      break;
    case ReplaceAction::kReplaceNext:
      result = ReplaceStep(flags | kSearchDown | kSearchReplace, dialog);
      break;
    case ReplaceAction::kReplaceAll: {
      // Every replacement lies between the caret and the end: those rows are kept as they are,
      // and one undo puts them all back.
      const TextPos caret = pane_->Caret();
      if (store_->BeginRewrite(store_->SentenceToRow(caret.sentence), store_->GetRowCount(),
                               caret.sentence, caret.offset, caret.kind) < 0) {
        docHost_.Beep();
        return;
      }
      replacingAll_ = true;
      // The first step may merely select a match. Each later one replaces the selected match and
      // finds the next, so the step that replaces the last match returns 0 and ends the loop.
      if (ReplaceStep(flags | kSearchDown | kSearchReplace, dialog) > 0)
        while (ReplaceStep(flags | kSearchDown | kSearchReplace, dialog) > 0) {
        }
      replacingAll_ = false;
      store_->EndRewrite();
      docHost_.Beep();
      return;
    }
  }
  // The kept flags never hold the replace bit: a later find-next (F3) finds, it never replaces.
  if (result > 0)
    searchFlags_ = flags | kSearchDown;
  else
    docHost_.Beep();
}

}  // namespace tav::win
