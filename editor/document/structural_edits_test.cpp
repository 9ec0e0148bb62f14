/*
 * Runs the store's structural edits on small numbered documents and checks that one Undo brings
 * back what was there. Each test fills a store, makes an edit by sentence number, looks at texts,
 * counts or the caret, then in most cases undoes it and looks again. The text kinds appear as bare
 * numbers: 0 for the "src" texts, 1 for "ko" and 12 for "back".
 */
#include "editor/document/store_fixture_test_support.h"

namespace tav::doc {
namespace {

class EditTest : public StoreTest {
 protected:
  // Builds a fresh store with a line-break row between sentences, so sentence i is row 2i-1. The
  // undo record is dropped at the end, leaving Undo only the tested edit to revert.
  void Fill(int mode, int count) {
    Make(mode);
    for (int i = 1; i <= count; ++i) {
      if (i > 1)
        store->AddSentence(store->GetRowCount(), "\n", "\n", "\n", kFlagLineBreak, 0, kByRow, "\n", false);
      const std::string n = std::to_string(i);
      Add("src" + n, "ko" + n, "back" + n);
    }
    store->DiscardUndo();
  }
};

TEST_F(EditTest, DeletingTranslationsAcrossSentencesEmptiesThemAndUndoRestores) {
  Fill(2, 6);
  // Both offsets are 1, yet the whole texts are expected to go: across sentences a deletion in one
  // kind ignores the offsets.
  ASSERT_EQ(store->DeleteRange(3, 1, 1, 5, 1, 1, kBySentence), kOk);
  for (int s = 3; s <= 5; ++s) EXPECT_EQ(Text(s, 1), "") << s;
  EXPECT_EQ(Text(6, 1), "ko6");
  ASSERT_EQ(store->Undo(), kOk);
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(Text(s, 1), "ko" + std::to_string(s)) << s;
  EXPECT_EQ(store->GetSentenceCount(), 6);
}

TEST_F(EditTest, DeletingAcrossKindsRemovesSentencesAndUndoReinserts) {
  for (int mode : {2, 0}) {
    Fill(mode, 6);
    const int lastKind = mode == 2 ? 1 : 12;
    // Rows 5 to 9 go, so three of six sentences remain and the old sentence 6 becomes number 3.
    ASSERT_EQ(store->DeleteRange(3, 0, 0, 5, 2, lastKind, kBySentence), kOk);
    EXPECT_EQ(store->GetSentenceCount(), 3) << mode;
    EXPECT_EQ(Text(3, 0), "src6");
    ASSERT_EQ(store->Undo(), kOk);
    EXPECT_EQ(store->GetSentenceCount(), 6);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(Text(s, 0), "src" + std::to_string(s)) << mode << s;
  }
}

TEST_F(EditTest, DeletingEverythingLeavesOneEmptySentence) {
  Fill(2, 3);
  ASSERT_EQ(store->DeleteRange(1, 0, 0, 3, 3, 1, kBySentence), kOk);
  EXPECT_EQ(store->GetSentenceCount(), 1);
  EXPECT_EQ(Text(1, 0), "");
  ASSERT_EQ(store->Undo(), kOk);
  EXPECT_EQ(store->GetSentenceCount(), 3);
  EXPECT_EQ(Text(3, 1), "ko3");
}

TEST_F(EditTest, SplitAtStartMiddleAndEnd) {
  Fill(2, 1);
  ASSERT_EQ(store->SplitSentence(1, 0, 0, kBySentence), kOk);
  EXPECT_EQ(Text(1, 0), "");
  EXPECT_EQ(Text(2, 0), "src1");
  // Two sentences and the line-break row between them.
  EXPECT_EQ(store->GetRowCount(), 3);
  ASSERT_EQ(store->Undo(), kOk);
  EXPECT_EQ(store->GetRowCount(), 1);
  ASSERT_EQ(store->SplitSentence(1, 2, 1, kBySentence), kOk);  // the middle of the translation
  EXPECT_EQ(Text(1, 1), "ko");
  EXPECT_EQ(Text(2, 1), "1");
  EXPECT_EQ(Text(2, 0), "");
  EXPECT_EQ(store->GetSide(2, kBySentence), 1);
  EXPECT_EQ(window.caretIndex, 2);
  ASSERT_EQ(store->Undo(), kOk);
  ASSERT_EQ(store->SplitSentence(1, 4, 0, kBySentence), kOk);  // the end
  EXPECT_EQ(Text(1, 0), "src1");
  EXPECT_EQ(Text(2, 0), "");
}

TEST_F(EditTest, JoinAddsABlankBetweenAsciiWordsOnly) {
  Fill(2, 4);
  ASSERT_EQ(store->JoinWithPrevious(4, 0, kBySentence), kOk);
  EXPECT_EQ(store->GetSentenceCount(), 3);
  EXPECT_EQ(Text(3, 0), "src3 src4");
  // The merged text has 9 characters and "src4" 4 of them, which puts the caret at 5.
  EXPECT_EQ(window.caretPos, 5);
  ASSERT_EQ(store->Undo(), kOk);
  EXPECT_EQ(store->GetSentenceCount(), 4);
  EXPECT_EQ(Text(4, 0), "src4");
  Make(2);
  Add(J("日本"), "");
  Add(J("語"), "");
  ASSERT_EQ(store->JoinWithPrevious(2, 0, kBySentence), kOk);
  EXPECT_EQ(Text(1, 0), J("日本語"));
}

TEST_F(EditTest, PasteAsNewSentencesAndUndo) {
  Fill(2, 2);
  const std::string text = J("一つ目の文。二つ目の文。");
  // Mode 3 finds two sentences, so they become new rows after sentence 1 and the count goes from 2
  // to 4.
  ASSERT_EQ(store->InsertText(1, 0, 0, text.c_str(), static_cast<int>(text.size()), 3, kBySentence), kOk);
  EXPECT_EQ(store->GetSentenceCount(), 4);
  EXPECT_EQ(store->GetUndoKind() & kUndoPaste, kUndoPaste);
  ASSERT_EQ(store->Undo(), kOk);
  EXPECT_EQ(store->GetSentenceCount(), 2);
  EXPECT_EQ(Text(2, 0), "src2");
}

}  // namespace
}  // namespace tav::doc
