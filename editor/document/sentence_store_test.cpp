#include "editor/document/store_fixture_test_support.h"

namespace tav::doc {
namespace {

TEST_F(StoreTest, DisplayRulesOfJapaneseText) {
  struct Case { std::string text; std::string copied; int displayed; } cases[] = {
      {J("あ\nい"), J("あい"), 4},
      {"ab  cd", "ab cd", 5},
      {"inter-\nnational", "inter-national", 14},
  };
  int row = 0;
  for (const Case& c : cases) {
    ++row;
    ASSERT_EQ(store->AddSentence(store->GetRowCount(), c.text.c_str(), c.text.c_str(), "", 0, 0, 0,
                                 nullptr, true),
              kOk);
    char buffer[64];
    store->CopyText(row, 0, buffer, sizeof buffer, 1);
    EXPECT_EQ(std::string(buffer), c.copied);
    EXPECT_EQ(store->GetCharCount(row, 0, 1, false), c.displayed);
    // Korean texts show every byte.
    store->CopyText(row, 1, buffer, sizeof buffer, 1);
    EXPECT_EQ(store->GetCharCount(row, 1, 1, false), static_cast<int>(c.text.size()));
  }
}

TEST_F(StoreTest, Mode2ReadsKindOneForKind12EvenWhileOpen) {
  Make(2);
  Add(J("日本語"), K("한국어"));
  EXPECT_EQ(Text(1, 12), K("한국어"));
  ASSERT_EQ(store->SetText(1, 1, K("새말").c_str(), 1, false), kOk);
  EXPECT_EQ(Text(1, 12), K("새말"));
  store->CommitEdit();
  EXPECT_EQ(Text(1, 12), K("새말"));
}

TEST_F(StoreTest, OwnSideKindFollowsTheSideBit) {
  Add(J("日本語"), K("한국어"));
  EXPECT_EQ(Text(1, kKindOwnSide), J("日本語"));
  store->SetFlags(1, kFlagSide, 1, false);
  EXPECT_EQ(Text(1, kKindOwnSide), K("한국어"));
}

TEST_F(StoreTest, SentenceLimit) {
  for (int i = 0; i < kMaxSentences; ++i)
    ASSERT_EQ(store->AddSentence(store->GetRowCount(), "a", "", "", 0, 0, 0, nullptr, false), kOk);
  EXPECT_EQ(store->AddSentence(store->GetRowCount(), "b", "", "", 0, 0, 0, nullptr, false),
            kErrTooManySentences);
  EXPECT_EQ(store->AddSentence(store->GetRowCount(), "\n", "\n", "\n", kFlagLineBreak, 0, 0, nullptr,
                               false),
            0);
  EXPECT_EQ(store->GetRowCount(), kMaxSentences);
}

TEST_F(StoreTest, WritesBeyondTheLastSentenceAreRefused) {
  Add("one", "");
  Add("two", "");
  EXPECT_EQ(store->SetText(3, 0, "three", 1, false), kErrArgument);
  EXPECT_EQ(store->SetText(7, 0, "seven", 0, false), kErrArgument);
  store->CommitEdit();
  EXPECT_EQ(Text(2, 0), "two");
  EXPECT_EQ(store->GetText(3, 0, 1), nullptr);
}

TEST_F(StoreTest, LockRangeTogglesEachSentenceAndSkipsLineBreaks) {
  Add("a", "");
  store->AddSentence(store->GetRowCount(), "\n", "\n", "\n", kFlagLineBreak, 0, 0, nullptr, false);
  Add("b", "");
  store->SetLockKind(2, 1, 1, false);
  store->CommitEdit();
  store->LockRange(1, 3, -1, 0);
  EXPECT_EQ(store->GetLockKind(1, 1), 1);
  EXPECT_EQ(store->GetLockKind(2, 1), 0);
  EXPECT_EQ(store->GetFlags(2, 0), kFlagLineBreak);
}

TEST_F(StoreTest, IsEmpty) {
  EXPECT_EQ(store->IsEmpty(), 1);
  Add("", "");
  EXPECT_EQ(store->IsEmpty(), 1);
  store->Clear(false, false);
  store->AddSentence(0, "\n", "\n", "\n", kFlagLineBreak, 0, 0, nullptr, false);
  EXPECT_EQ(store->IsEmpty(), 0);
}

TEST_F(StoreTest, TypingATranslationLocksAndUndoRestores) {
  Make(2);
  Add(J("日本語"), "abc");
  store->SetFlags(1, 0x0100, 1, false);
  store->CommitEdit();
  store->DiscardUndo();
  ASSERT_EQ(store->InsertByte(1, 3, 1, 'd', 0x0801, 1), kOk);
  EXPECT_EQ(Text(1, 1), "abcd");
  EXPECT_EQ(store->GetFlags(1, 1), kFlagSide | kFlagLock);
  ASSERT_EQ(store->Undo(), kOk);
  EXPECT_EQ(Text(1, 1), "abc");
  EXPECT_EQ(store->GetFlags(1, 1), 0x0100);
  EXPECT_EQ(store->Undo(), kErrArgument);
  EXPECT_TRUE(host.SawStatus("元に戻す に失敗しました。"));
}

TEST_F(StoreTest, DeletingTheLastTranslationCharacterUnlocks) {
  Make(1);
  Add("", K("가"), "x");
  ASSERT_EQ(store->DeleteChar(1, 0, 12, 1), kOk);
  EXPECT_EQ(Text(1, 12), "");
  EXPECT_EQ(store->GetLockKind(1, 1), 0);
}

TEST_F(StoreTest, OpeningAnotherSentenceCommitsTheFirst) {
  Add("aaa", "");
  Add("bbb", "");
  store->InsertByte(1, 0, 0, 'x', 0x0801, 1);
  store->InsertByte(2, 0, 0, 'y', 0x0801, 1);
  EXPECT_EQ(std::string(store->Table().GetText(1, 1, 0)), "xaaa");
}

TEST_F(StoreTest, InsertWideCharKeepsLength) {
  Add(J("カ"), "");
  ASSERT_EQ(store->InsertWideChar(1, 0, 0, 1, 0x834B, true), kOk);
  EXPECT_EQ(Text(1, 0), J("ガ"));
}

}  // namespace
}  // namespace tav::doc
