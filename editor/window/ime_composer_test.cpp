// The input-method composition state machine, fed with fake preedit and commit events.
#include "editor/window/ime_composer.h"

#include <gtest/gtest.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// Feeds composition events to an ImeComposer that shares its state variable with the fake document
// host, as the document layer expects. SetUp places the caret in the Korean text of sentence 1
// between its two characters, at offset 2 because each takes two bytes. The tests follow the
// provisional text through replacement, commit, cancelling and an early end.
class ImeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Load({{"ja", WindowFixture::K("나무")}, {"jb", WindowFixture::K("다")}});
    f.editor->SetCaretPos(TextPos{1, 2, 0, 1}, doc::kBySentence, false);
  }
  WindowFixture f;
  ImeComposer ime{*f.editor, f.docHost.ime};
};

TEST_F(ImeTest, ProvisionalCharacterIsReplacedThenCommitted) {
  ime.OnPreedit(u"ㅎ");
  EXPECT_EQ(ime.State(), kImeProvisional);
  EXPECT_EQ(f.Text(1, 1), WindowFixture::K("나ㅎ무"));
  EXPECT_EQ(f.editor->GetCaretPos().offset, 2) << "the caret stands on the provisional character";
  // The earlier provisional character is deleted before this one is typed, so the text does not
  // grow.
  ime.OnPreedit(u"하");
  EXPECT_EQ(f.Text(1, 1), WindowFixture::K("나하무"));
  ime.OnPreedit(u"한");
  ime.OnCommit(u"한");
  EXPECT_EQ(ime.State(), kImeNone);
  EXPECT_EQ(f.Text(1, 1), WindowFixture::K("나한무"));
  // The committed character's two bytes move the caret from 2 to 4.
  EXPECT_EQ(f.editor->GetCaretPos().offset, 4);
}

TEST_F(ImeTest, CancelledCompositionLeavesTheTextAsItWas) {
  ime.OnPreedit(u"ㄱ");
  ime.OnPreedit(u"");
  EXPECT_EQ(ime.State(), kImeNone);
  EXPECT_EQ(f.Text(1, 1), WindowFixture::K("나무"));
}

TEST_F(ImeTest, AClickEndsTheCompositionSoTheNextOneOverwritesNothing) {
  ime.OnPreedit(u"가");
  // End steps over the provisional character and forgets its count, so the next preedit deletes
  // nothing.
  ime.End();  // the click handler ends the composition first
  f.editor->SetCaretPos(TextPos{2, 0, 0, 1}, doc::kBySentence, false);
  EXPECT_EQ(ime.State(), kImeNone);
  ime.OnPreedit(u"ㅂ");
  ime.OnCommit(u"바");
  EXPECT_EQ(f.Text(2, 1), WindowFixture::K("바다")) << "the real character stays";
  EXPECT_EQ(f.Text(1, 1), WindowFixture::K("나가무")) << "the composed character stays as typed";
}

TEST_F(ImeTest, JapaneseTextsTakeCommittedTextOnly) {
  f.editor->SetCaretPos(TextPos{1, 2, 0, 0}, doc::kBySentence, false);
  // With the caret in a Japanese text OnPreedit returns at once; OnCommit makes no such check.
  ime.OnPreedit(u"に");
  EXPECT_EQ(ime.State(), kImeNone);
  EXPECT_EQ(f.Text(1, 0), "ja");
  ime.OnCommit(u"日本");
  EXPECT_EQ(f.Text(1, 0), "ja" + WindowFixture::J("日本"));
}

}  // namespace
}  // namespace tav::win
