/*
 * Tests the sentence store through its own calls: sentences are added, edited, locked and undone,
 * then read back. Edits first gather in one open sentence and reach the table on a commit, so many
 * tests call CommitEdit before checking or compare readings on both sides of it. Positions are
 * given either by row or by sentence number, and the two differ once a line-break row stands
 * between sentences. Tests that check undo first discard the steps left by their own setup.
 */
#include "editor/document/store_fixture_test_support.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace tav::doc {
namespace {

TEST_F(StoreTest, DisplayRulesOfJapaneseText) {
  // The copied text drops a newline and shortens two spaces to one. The third case keeps its
  // hyphen: "inter-" is 6 characters and "national" 8, hence 14. The first shows 4 because each
  // kana takes two bytes.
  struct Case { std::string text; std::string copied; int displayed; } cases[] = {
      {J("あ\nい"), J("あい"), 4},
      {"ab  cd", "ab cd", 5},
      {"inter-\nnational", "inter-national", 14},
  };
  // Sentences from earlier cases stay in the store, so the number of the one under test rises by
  // one per case.
  int row = 0;
  for (const Case& c : cases) {
    ++row;
    ASSERT_EQ(store->AddSentence(store->GetRowCount(), c.text.c_str(), c.text.c_str(), "", 0, 0, kByRow,
                                 nullptr, true),
              kOk);
    char buffer[64];
    store->CopyText(row, 0, buffer, sizeof buffer, kBySentence);
    EXPECT_EQ(std::string(buffer), c.copied);
    EXPECT_EQ(store->GetCharCount(row, 0, 1, false), c.displayed);
    // Korean texts show every byte.
    store->CopyText(row, 1, buffer, sizeof buffer, kBySentence);
    // The same string was stored as kind 1, where nothing is folded: "ab  cd" counts 6 here but 5
    // as kind 0.
    EXPECT_EQ(store->GetCharCount(row, 1, 1, false), static_cast<int>(c.text.size()));
  }
}

TEST_F(StoreTest, Mode2ReadsKindOneForKind12EvenWhileOpen) {
  Make(2);
  Add(J("日本語"), K("한국어"));
  EXPECT_EQ(Text(1, 12), K("한국어"));
  ASSERT_EQ(store->SetText(1, 1, K("새말").c_str(), kBySentence, false), kOk);
  // Read before the commit and again after it: the answer must not depend on whether the new text
  // has reached the table yet.
  EXPECT_EQ(Text(1, 12), K("새말"));
  store->CommitEdit();
  EXPECT_EQ(Text(1, 12), K("새말"));
}

TEST_F(StoreTest, OwnSideKindFollowsTheSideBit) {
  Add(J("日本語"), K("한국어"));
  EXPECT_EQ(Text(1, kKindOwnSide), J("日本語"));
  // The texts stay as they are. Only the flag changes which of them kKindOwnSide stands for.
  store->SetFlags(1, kFlagSide, kBySentence, false);
  EXPECT_EQ(Text(1, kKindOwnSide), K("한국어"));
}

TEST_F(StoreTest, SentenceLimit) {
  for (int i = 0; i < kMaxSentences; ++i)
    ASSERT_EQ(store->AddSentence(store->GetRowCount(), "a", "", "", 0, 0, kByRow, nullptr, false), kOk);
  EXPECT_EQ(store->AddSentence(store->GetRowCount(), "b", "", "", 0, 0, kByRow, nullptr, false),
            kErrTooManySentences);
  // At the limit a line break is not an error as a further sentence is: the call returns 0 and
  // adds no row, as the unchanged row count shows.
  EXPECT_EQ(store->AddSentence(store->GetRowCount(), "\n", "\n", "\n", kFlagLineBreak, 0, kByRow, nullptr,
                               false),
            0);
  EXPECT_EQ(store->GetRowCount(), kMaxSentences);
}

TEST_F(StoreTest, WritesBeyondTheLastSentenceAreRefused) {
  Add("one", "");
  Add("two", "");
  // The row lookup maps a sentence number past the end onto the last row, so without a check of
  // its own the store would write "three" over "two".
  EXPECT_EQ(store->SetText(3, 0, "three", kBySentence, false), kErrArgument);
  EXPECT_EQ(store->SetText(7, 0, "seven", kByRow, false), kErrArgument);
  // A wrongly accepted write could still sit in the open sentence. Committing brings it into the
  // table, where the next check would see it.
  store->CommitEdit();
  EXPECT_EQ(Text(2, 0), "two");
  EXPECT_EQ(store->GetText(3, 0, kBySentence), nullptr);
}

TEST_F(StoreTest, LockRangeTogglesEachSentenceAndSkipsLineBreaks) {
  Add("a", "");
  store->AddSentence(store->GetRowCount(), "\n", "\n", "\n", kFlagLineBreak, 0, kByRow, nullptr, false);
  Add("b", "");
  // Sentence 2 is row 3, since the line break takes row 2. It starts locked so that one call has
  // to turn one lock on and another off.
  store->SetLockKind(2, 1, kBySentence, false);
  store->CommitEdit();
  store->LockRange(1, 3, -1, kByRow);
  EXPECT_EQ(store->GetLockKind(1, kBySentence), 1);
  EXPECT_EQ(store->GetLockKind(2, kBySentence), 0);
  // Compares the whole flag word, so a lock bit set on the line break would fail the test.
  EXPECT_EQ(store->GetFlags(2, kByRow), kFlagLineBreak);
}

TEST_F(StoreTest, IsEmpty) {
  EXPECT_EQ(store->IsEmpty(), 1);
  Add("", "");
  EXPECT_EQ(store->IsEmpty(), 1);
  // Cleared so that the line break stands alone: a sentence with empty texts leaves the store
  // empty, a line break does not.
  store->Clear(false, false);
  store->AddSentence(0, "\n", "\n", "\n", kFlagLineBreak, 0, kByRow, nullptr, false);
  EXPECT_EQ(store->IsEmpty(), 0);
}

TEST_F(StoreTest, TypingATranslationLocksAndUndoRestores) {
  Make(2);
  Add(J("日本語"), "abc");
  store->SetFlags(1, 0x0100, kBySentence, false);
  store->CommitEdit();
  // Removes the undo state left by the setup, so the Undo below can only take back the typed byte.
  store->DiscardUndo();
  ASSERT_EQ(store->InsertByte(1, 3, 1, 'd', 0x0801, kBySentence), kOk);
  EXPECT_EQ(Text(1, 1), "abcd");
  // An exact comparison: typing sets the side and lock flags and also drops 0x0100, which Undo
  // must bring back along with the text.
  EXPECT_EQ(store->GetFlags(1, kBySentence), kFlagSide | kFlagLock);
  ASSERT_EQ(store->Undo(), kOk);
  EXPECT_EQ(Text(1, 1), "abc");
  EXPECT_EQ(store->GetFlags(1, kBySentence), 0x0100);
  // Undo ends by discarding its own state, so a second call finds nothing, returns an error and
  // reports it in the status line.
  EXPECT_EQ(store->Undo(), kErrArgument);
  EXPECT_TRUE(host.SawStatus("元に戻す に失敗しました。"));
}

TEST_F(StoreTest, DeletingTheLastTranslationCharacterUnlocks) {
  Make(1);
  Add("", K("가"), "x");
  // "x" is a single byte, so this empties the kind 12 text. The Korean text stays, and reading
  // kind 12 in this mode must not fall back to it.
  ASSERT_EQ(store->DeleteChar(1, 0, 12, kBySentence), kOk);
  EXPECT_EQ(Text(1, 12), "");
  EXPECT_EQ(store->GetLockKind(1, kBySentence), 0);
}

TEST_F(StoreTest, OpeningAnotherSentenceCommitsTheFirst) {
  Add("aaa", "");
  Add("bbb", "");
  store->InsertByte(1, 0, 0, 'x', 0x0801, kBySentence);
  store->InsertByte(2, 0, 0, 'y', 0x0801, kBySentence);
  // Reads the table directly, past the edit buffer: only a real commit of sentence 1, caused by
  // opening sentence 2, can make "xaaa" appear there.
  EXPECT_EQ(std::string(store->Table().GetText(1, kBySentence, 0)), "xaaa");
}

// Edits of a kind the store has no texts of, or before the start of a text, are refused:
// the result is 0 and no text, flag or undo step changes.
TEST_F(StoreTest, EditsOfUnknownKindsOrBeforeTheStartAreRefused) {
  struct Case {
    const char* name;
    std::function<int()> edit;
  } cases[] = {
      {"delete chars at -1", [&] { return store->DeleteChars(1, -1, 0, 2, kBySentence, true); }},
      {"delete chars, sentence addressing off", [&] { return store->DeleteChars(1, -3, 1, 1, kByRow, true); }},
      {"delete chars of kind 5", [&] { return store->DeleteChars(1, 0, 5, 2, kBySentence, true); }},
      {"delete a negative count", [&] { return store->DeleteChars(1, 2, 0, -2, kBySentence, true); }},
      {"delete char at -1", [&] { return store->DeleteChar(1, -1, 0, kBySentence); }},
      {"insert byte at -2", [&] { return store->InsertByte(1, -2, 0, 'x', 0x0801, kBySentence); }},
      {"insert bytes of kind 3", [&] { return store->InsertBytes(1, 0, 3, "xy", 2, kBySentence, true); }},
      {"insert bytes at -1", [&] { return store->InsertBytes(1, -1, 0, "xy", 2, kByRow, true); }},
      {"replace at -1", [&] { return store->ReplaceText(1, -1, 0, 1, "z", 1, kBySentence, true); }},
      {"wide char of kind 2", [&] { return store->InsertWideChar(1, 0, 2, kBySentence, 0x834B, true); }},
      {"set text of kind 7", [&] { return store->SetText(1, 7, "new", kBySentence, true); }},
      {"range of kind 5",
       [&] { return store->DeleteRange(1, 0, 5, 2, 1, 5, kBySentence); }},
      {"range from -1", [&] { return store->DeleteRange(1, -1, 0, 1, 2, 0, kBySentence); }},
      {"split kind 9", [&] { return store->SplitSentence(1, 1, 9, kBySentence); }},
      {"split at -1", [&] { return store->SplitSentence(1, -1, 0, kBySentence); }},
      {"join kind 9", [&] { return store->JoinWithPrevious(2, 9, kBySentence); }},
  };
  // Two sentences are needed: the range cases end in sentence 2 and the join case joins it to
  // sentence 1.
  Add("source one", K("한국어 하나"), "back one");
  Add("source two", K("한국어 둘"), "back two");
  store->DiscardUndo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.edit(), 0);
    // Writes out anything an edit left in the buffer, so a change that was made but not reported
    // shows up in the checks below.
    store->CommitEdit();
    EXPECT_EQ(store->GetSentenceCount(), 2);
    EXPECT_EQ(Text(1, 0), "source one");
    EXPECT_EQ(Text(1, 1), K("한국어 하나"));
    EXPECT_EQ(Text(2, 1), K("한국어 둘"));
    EXPECT_EQ(Text(2, 12), "back two");
    EXPECT_EQ(store->GetFlags(1, kBySentence), 0);
    EXPECT_EQ(store->GetUndoKind(), kUndoNone);
  }
}

// Without a work folder of their own, the work files go in a folder private to the store,
// never in the root folder, and two stores never share them.
TEST_F(StoreTest, WorkFilesLiveInAFolderOfTheStoreOwn) {
  RecordingWindow otherWindow;
  auto first = std::make_unique<CSentenceStore>(host);
  auto second = std::make_unique<CSentenceStore>(host);
  ASSERT_EQ(first->Setup(&window, 0, folder.c_str(), "", 1), kOk);
  ASSERT_EQ(second->Setup(&otherWindow, 0, folder.c_str(), nullptr, 1), kOk);
  std::vector<std::string> names;
  // Gives the order first 0, first 1, second 0, second 1, so names[0] and names[2] are the same
  // work file of two different stores.
  for (CSentenceStore* s : {first.get(), second.get()})
    for (int which : {0, 1}) names.push_back(s->WorkFileName(which));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(name));
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    EXPECT_NE(parent, std::filesystem::path("/"));
    // The permissions must be exactly read, write and search for the owner, with no bits for group
    // or others.
    EXPECT_EQ(std::filesystem::status(parent).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
  }
  EXPECT_NE(names[0], names[2]);
  EXPECT_NE(names[1], names[3]);
  // Clearing keeps the work files. The folder goes only when the store itself is destroyed, and
  // the other store's files must survive that.
  first->Clear(false, false);
  EXPECT_TRUE(std::filesystem::exists(names[0]));
  const std::filesystem::path firstFolder = std::filesystem::path(names[0]).parent_path();
  first.reset();
  EXPECT_FALSE(std::filesystem::exists(firstFolder));
  EXPECT_TRUE(std::filesystem::exists(names[2]));
}

TEST_F(StoreTest, InsertWideCharKeepsLength) {
  Add(J("カ"), "");
  // Both bytes of the kana are overwritten, 0x83 and then 0x4B, so the text stays two bytes long
  // instead of growing to four.
  ASSERT_EQ(store->InsertWideChar(1, 0, 0, kBySentence, 0x834B, true), kOk);
  EXPECT_EQ(Text(1, 0), J("ガ"));
}

}  // namespace
}  // namespace tav::doc
