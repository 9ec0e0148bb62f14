// The Find and Replace commands of the editor window.
#include <gtest/gtest.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// Exercises Find and Replace on three sentences in which "cat" occurs at offsets 0 and 8 of
// sentence 1 and at offset 2 of sentence 3. SetUp puts the caret at the very start and opens the
// Replace dialog, the state OnReplace is tested from; tests about opening a dialog call
// OnFindClose first. Results are read from the selection, the caret, the texts, the beep count and
// the status messages of the fake document host.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Load({{"cat and cat", "k"}, {"no match here", "k"}, {"a cat", "k"}});
    f.editor->SetCaretPos(TextPos{1, 0, 0, 0}, doc::kBySentence, false);
    f.editor->OpenFindDialog(false);
  }
  SearchDialogValues Dialog(ReplaceAction action, const char* find = "cat", const char* replace = "dog") {
    SearchDialogValues v;
    v.find = find, v.replace = replace, v.action = action;
    return v;
  }
  // Gives the start of the selection, which is enough to tell the three matches apart.
  TextPos Selected() {
    TextPos a, b;
    f.editor->GetSelection(&a, &b);
    return a;
  }
  WindowFixture f;
};

TEST_F(SearchTest, FindDownSelectsEachMatchAndStopsAtTheEnd) {
  EXPECT_EQ(f.editor->FindReplace(kSearchDown, "cat", nullptr), 1);
  EXPECT_EQ(Selected(), (TextPos{1, 0, 0, 0}));
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 3, 0, 0})) << "after the match";
  // FindReplace does not store the flags it is given, so -1 here takes those the window already
  // holds, and the matches that follow show that they search downwards.
  EXPECT_EQ(f.editor->FindReplace(-1, nullptr, nullptr), 1);
  EXPECT_EQ(Selected(), (TextPos{1, 8, 0, 0}));
  EXPECT_EQ(f.editor->FindReplace(-1, nullptr, nullptr), 1);
  EXPECT_EQ(Selected(), (TextPos{3, 2, 0, 0}));
  // The caret stands at offset 5, the end of "a cat", so nothing is left to find and the selection
  // is cleared.
  EXPECT_EQ(f.editor->FindReplace(-1, nullptr, nullptr), 0);
  EXPECT_EQ(f.editor->GetSelectionState(), kSelNone);
  EXPECT_TRUE(f.docHost.SawStatus("最後まで検索しました。"));
}

TEST_F(SearchTest, FindUpLeavesTheCaretAtTheMatchStart) {
  f.editor->SetCaretPos(TextPos{3, 5, 0, 0}, doc::kBySentence, false);
  // Without kSearchDown the search runs upwards: from offset 5 of sentence 3 it meets the match at
  // 2 first.
  EXPECT_EQ(f.editor->FindReplace(kSearchMatchCase, "cat", nullptr), 1);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{3, 2, 0, 0}));
  f.editor->FindReplace(kSearchMatchCase, nullptr, nullptr);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 8, 0, 0}));
  // Reaches the first "cat" at offset 0, so that the next call has nothing above it.
  f.editor->FindReplace(kSearchMatchCase, nullptr, nullptr);
  EXPECT_EQ(f.editor->FindReplace(kSearchMatchCase, nullptr, nullptr), 0);
  EXPECT_TRUE(f.docHost.SawStatus("先頭まで検索しました。"));
}

TEST_F(SearchTest, EmptyFindTextFailsAndBeeps) {
  f.editor->OnFindClose();
  // OnFindNext ignores the button unless the Find dialog is the open one, and SetUp opened the
  // other.
  f.editor->OpenFindDialog(true);
  SearchDialogValues v;
  f.editor->OnFindNext(v);
  EXPECT_EQ(f.docHost.beeps, 1);
  EXPECT_EQ(f.editor->FindReplace(kSearchDown, "", nullptr), -1);
}

TEST_F(SearchTest, ReplaceAllReplacesEveryMatchAfterTheCaretThenBeeps) {
  // Offset 4 lies past the first "cat", which must therefore survive.
  f.editor->SetCaretPos(TextPos{1, 4, 0, 0}, doc::kBySentence, false);
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceAll));
  EXPECT_EQ(f.Text(1, 0), "cat and dog");
  EXPECT_EQ(f.Text(3, 0), "a dog");
  // Replace-all beeps once when it is done, even after a successful run.
  EXPECT_EQ(f.docHost.beeps, 1);
}

// One undo after a replace-all puts back every text it changed, and the caret where the run
// began; an undo after one replacement puts back that replacement.
TEST_F(SearchTest, UndoPutsBackWhatReplacementsChanged) {
  f.editor->SetCaretPos(TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceAll));
  ASSERT_EQ(f.Text(1, 0), "dog and dog");
  ASSERT_EQ(f.Text(3, 0), "a dog");
  ASSERT_TRUE(f.Store().IsModified());
  // A single Undo has to cover both sentences, since the run shares one undo step.
  EXPECT_EQ(f.Store().Undo(), doc::kOk);
  EXPECT_EQ(f.Text(1, 0), "cat and cat");
  EXPECT_EQ(f.Text(2, 0), "no match here");
  EXPECT_EQ(f.Text(3, 0), "a cat");
  EXPECT_EQ(f.Store().GetSentenceCount(), 3);
  EXPECT_EQ(f.editor->GetCaretPos(), (TextPos{1, 0, 0, 0}));

  f.editor->SetCaretPos(TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceNext));  // selects the first "cat"
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceNext));  // replaces it
  ASSERT_EQ(f.Text(1, 0), "dog and cat");
  // Here the replacement was made outside a replace-all, so it has an undo step of its own.
  EXPECT_EQ(f.Store().Undo(), doc::kOk);
  EXPECT_EQ(f.Text(1, 0), "cat and cat");
}

TEST_F(SearchTest, ReplaceAllWithoutMatchesBeepsOnceAndChangesNothing) {
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceAll, "zebra"));
  // The first step already returns 0, so the loop is not entered and the one beep is that of the
  // finished run.
  EXPECT_EQ(f.docHost.beeps, 1);
  EXPECT_EQ(f.Text(1, 0), "cat and cat");
}

TEST_F(SearchTest, ReplaceNextOnlyReplacesASelectionThatIsTheFindText) {
  // Bytes 4 to 7 are "and", which differs from the find text, so the step goes straight to its
  // search.
  f.editor->SetSelection(TextPos{1, 4, 0, 0}, TextPos{1, 7, 0, 0}, 2);
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceNext));
  EXPECT_EQ(f.Text(1, 0), "cat and cat") << "\"and\" is not replaced";
  EXPECT_EQ(Selected(), (TextPos{1, 8, 0, 0}));
  // Now "cat" at offset 8 is selected; it is replaced and the search moves on to sentence 3.
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceNext));
  EXPECT_EQ(f.Text(1, 0), "cat and dog");
  EXPECT_EQ(Selected(), (TextPos{3, 2, 0, 0}));
}

TEST_F(SearchTest, FindNextAfterReplaceNextFindsInsteadOfReplacing) {
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceNext));  // selects the first "cat"
  f.editor->OnReplace(Dialog(ReplaceAction::kReplaceNext));  // replaces it, selects the second
  ASSERT_EQ(f.Text(1, 0), "dog and cat");
  // OnReplace stores the match-case and down flags alone, although it passes the replace bit to
  // ReplaceStep.
  EXPECT_EQ(f.editor->SearchFlags() & kSearchReplace, 0);
  EXPECT_EQ(f.editor->FindReplace(-1, nullptr, nullptr), 1);
  EXPECT_EQ(f.Text(1, 0), "dog and cat") << "find-next leaves the selected match alone";
  EXPECT_EQ(Selected(), (TextPos{3, 2, 0, 0}));
}

TEST_F(SearchTest, OpeningADialogSeedsTheFindTextFromTheSelection) {
  f.editor->OnFindClose();
  // Bytes 3 to 8 of "no match here" are "match".
  f.editor->SetSelection(TextPos{2, 3, 0, 0}, TextPos{2, 8, 0, 0}, 0);
  EXPECT_EQ(f.editor->OpenFindDialog(true).find, "match");
  EXPECT_EQ(f.editor->OpenDialog(), 1);
  // This selection is not one OpenFindDialog takes a seed from, so it is cleared and the find text
  // stays.
  f.editor->SelectAll(2);
  EXPECT_EQ(f.editor->OpenFindDialog(false).find, "match") << "whole texts keep the old text";
  EXPECT_EQ(f.editor->GetSelectionState(), kSelNone);
  EXPECT_EQ(f.editor->OpenDialog(), 0);
}

}  // namespace
}  // namespace tav::win
