// The caller's word choices: the list's changes, the re-selection in a sentence, and a job
// reading the list while the caller changes it.
#include "engines/j2k/analysis/word_choices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engines/j2k/words/word_fixture.h"

namespace j2k {
namespace {

using Choices = std::vector<WordChoice>;

TEST(WordChoiceList, SetReplacesOrAppends) {
  WordChoiceList list;
  EXPECT_TRUE(list.Set(7, 1, 0, 2, 0));     // no {7, 1, 0}: appended
  EXPECT_TRUE(list.Set(8, 5, 6, 9, 10));
  EXPECT_TRUE(list.Set(7, 2, 0, 3, 4));     // {7, 2, 0} replaced, the new one at the end
  EXPECT_EQ(list.All(), (Choices{{8, 9, 10}, {7, 3, 4}}));
  EXPECT_TRUE(list.Set(8, 9, 11, 12, 0));   // the old ending differs: nothing removed
  EXPECT_EQ(list.All(), (Choices{{8, 9, 10}, {7, 3, 4}, {8, 12, 0}}));
  // Refused without a window, an old word or a new word.
  EXPECT_FALSE(list.Set(0, 1, 0, 2, 0));
  EXPECT_FALSE(list.Set(7, 0, 0, 2, 0));
  EXPECT_FALSE(list.Set(7, 3, 4, 0, 0));
  EXPECT_EQ(list.All().size(), 3u);
  EXPECT_EQ(list.ChoicesOf(8), (Choices{{8, 9, 10}, {8, 12, 0}}));
}

constexpr HWND kWindow = 42;

class WordChoicesTest : public ::testing::Test {
 protected:
  // A word of token 0 with candidates of the record numbers 1, 2, 3 (the fixture numbers hits
  // from 1) and endings of the record numbers 1, 2, 3 (class "5A0" for the first two, "5B0"
  // for the third).
  TWordNode* Verb(int selected, int ending) {
    TWordNode* w = fixture::Word("行", {{"가"}, {"다니"}, {"하"}}, 0);
    fixture::WithEnding(w, "ます", {{"1a", "N5A0"}, {"1b", "N5A0"}, {"1c", "N5B0"}});
    w->SetSelected(selected);
    w->SetEndingSelected(ending);
    return w;
  }
  void Apply(TWordNode* w, HWND window = kWindow) {
    sentence_.AddWord(w, 0);
    TPhraseTree tree(&sentence_, &tokens_);
    tree.Build();
    ApplyWordChoices(tree, tokens_, 0, 0, window, list_);
  }
  std::vector<TToken> tokens_{{kTokenJapanese, 0, ""}, {kTokenEnd, 0, ""}};
  SpecialRuleCursors cursors_;
  TSentence sentence_{nullptr, &cursors_, nullptr};
  WordChoiceList list_;
};

TEST_F(WordChoicesTest, ChosenCandidateIsSelectedAgain) {
  list_.Set(kWindow, 9, 0, 3, 1);
  TWordNode* w = Verb(0, 0);
  Apply(w);
  EXPECT_EQ(w->GetSelected(), 2);
  EXPECT_EQ(w->GetEndingSelected(), 0);
}

TEST_F(WordChoicesTest, ChosenEndingOfTheSameClassIsSelectedAgain) {
  list_.Set(kWindow, 9, 0, 2, 2);  // candidate 2 with ending 2, of the selected ending's class
  list_.Set(kWindow, 9, 0, 3, 3);  // ending 3 is of another class
  TWordNode* w = Verb(0, 0);
  Apply(w);
  EXPECT_EQ(w->GetSelected(), 1);
  EXPECT_EQ(w->GetEndingSelected(), 1);
}

TEST_F(WordChoicesTest, SelectionsThatStay) {
  struct Case {
    const char* what;
    Choices choices;  // each set as the replacement of a choice that is not in the list
    HWND window;
  };
  const Case cases[] = {
      {"the current pair is a choice, another candidate too", {{kWindow, 1, 1}, {kWindow, 3, 1}}, kWindow},
      {"a job without a window", {{kWindow, 3, 1}}, 0},
      {"another window's choice", {{kWindow + 1, 3, 1}}, kWindow},
      {"a chosen ending of another class", {{kWindow, 2, 3}}, kWindow},
  };
  for (const Case& c : cases) {
    WordChoiceList list;
    for (const WordChoice& choice : c.choices) list.Set(choice.window, 99, 0, choice.wordRecord, choice.endingRecord);
    TWordNode* w = Verb(0, 0);
    SpecialRuleCursors cursors;
    TSentence sentence(nullptr, &cursors, nullptr);
    sentence.AddWord(w, 0);
    TPhraseTree tree(&sentence, &tokens_);
    tree.Build();
    ApplyWordChoices(tree, tokens_, 0, 0, c.window, list);
    EXPECT_EQ(w->GetSelected(), 0) << c.what;
    EXPECT_EQ(w->GetEndingSelected(), 0) << c.what;
  }
}

TEST_F(WordChoicesTest, WordWithOneCandidateAndOneEndingIsNeverChanged) {
  list_.Set(kWindow, 9, 0, 1, 1);
  TWordNode* w = fixture::Word("行", {{"가"}}, 0);
  fixture::WithEnding(w, "ます", {{"1a", "N5A0"}});
  Apply(w);
  EXPECT_EQ(w->GetSelected(), -1);
}

// The caller changes its choices while a job reads them: every read sees a whole list.
TEST(WordChoiceList, ChangedWhileAJobReadsIt) {
  WordChoiceList list;
  std::atomic<bool> reading{false}, done{false};
  std::thread caller([&] {
    while (!reading) std::this_thread::yield();  // the changes start once the job reads
    for (int i = 1; i < 3000; ++i) list.Set(kWindow, i, 0, i + 1, 0);
    done = true;
  });
  do {
    const Choices c = list.ChoicesOf(kWindow);
    reading = true;
    if (c.size() > 1u) {
      ADD_FAILURE() << "a read saw " << c.size() << " choices for one window";
      break;
    }
  } while (!done);
  caller.join();
  EXPECT_EQ(list.All(), (Choices{{kWindow, 3000, 0}}));
}

}  // namespace
}  // namespace j2k
