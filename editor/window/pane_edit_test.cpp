// The view's editor control: refusal while translating, the number column's translate request,
// double and right clicks, the context menu, mail texts and the end of a composition.
#include "editor/window/pane_edit.h"

#include <gtest/gtest.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// Drives a CPaneEdit over a three-sentence document and checks what reaches the owning view, the
// document host and the stored texts. The recording view answers IsTranslating from a flag the
// tests set and counts the other calls, so a test sends mouse, key or composition events straight
// to the control and then reads the counters. The control is built from the fixture and the view
// while the test object is constructed, so both must stay declared before it; SetUp loads the
// texts afterwards.
class RecordingView : public EditorView {
 public:
  bool translating = false;
  int stops = 0, correspondences = 0, changes = 0, translations = 0, syncs = 0;
  bool IsTranslating() const override { return translating; }
  void StopTranslation() override { ++stops; }
  void ShowCorrespondence() override { ++correspondences; }
  void ChangeTranslation() override { ++changes; }
  void TranslateSelectedSentences() override { ++translations; }
  void SyncImeToPane() override { ++syncs; }
};

class PaneEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture.ok);
    fixture.Load({{"alpha", WindowFixture::K("가나")}, {"beta", "b"}, {"", "c"}});
  }
  // A y inside the first row of sentence s while no sentence above it wraps: the rows begin at 27
  // and a sentence takes 32, so Y(1) is 31 and Y(2) is 63.
  static int Y(int s) { return 27 + (s - 1) * 32 + 4; }
  WindowFixture fixture;
  RecordingView view;
  CPaneEdit& edit = fixture.MakeEditor<CPaneEdit>(640, 400, view, fixture.docHost.ime);
};

TEST_F(PaneEditTest, InputIsRefusedWhileTranslating) {
  view.translating = true;
  edit.OnChar('x');
  edit.OnLButtonDown(60, Y(1), false);
  edit.OnKeyDown(kVkDelete, false, false);
  EXPECT_EQ(fixture.Text(1, 0), "alpha");
  // The total covers the three inputs above. Escape comes after the count because it is not
  // refused but passed on as StopTranslation.
  EXPECT_EQ(fixture.docHost.beeps, 2);
  edit.OnKeyDown(kVkEscape, false, false);
  EXPECT_EQ(view.stops, 1);
}

// The view that owns the control hears of the document's modified mark, of changes and of
// the focus.
TEST_F(PaneEditTest, TheOwningViewHearsModificationsChangesAndFocus) {
  struct Parent : EditorParent {
    std::vector<bool> modified;
    int focus = 0, changes = 0;
    void OnEditorModified(bool m) override { modified.push_back(m); }
    void OnEditorFocus() override { ++focus; }
    void OnEditorChanged() override { ++changes; }
  } parent;
  edit.SetEditorParent(&parent);
  edit.OnLButtonDown(60, Y(2), false);
  edit.OnLButtonUp(60, Y(2));
  edit.OnChar('x');
  edit.Store().CommitEdit(1);
  ASSERT_FALSE(parent.modified.empty());
  EXPECT_TRUE(parent.modified.back());
  edit.Store().SetLockKind(1, 1, doc::kBySentence, true);
  EXPECT_GT(parent.changes, 0);
  edit.Store().ClearModified();
  EXPECT_FALSE(parent.modified.back());
  edit.OnSetFocus();
  EXPECT_EQ(parent.focus, 1);
  // The parent is a local that dies before the fixture's editor, so it is detached to keep later
  // notices from reaching a dead object.
  edit.SetEditorParent(nullptr);
}

TEST_F(PaneEditTest, ReleaseAfterPickingNumbersTranslatesThem) {
  edit.OnLButtonDown(20, Y(1), false);
  edit.OnMouseMove(20, Y(2), true);
  edit.OnLButtonUp(20, Y(2));
  EXPECT_EQ(view.translations, 1);
  edit.OnLButtonDown(60, Y(1), false);
  edit.OnLButtonUp(60, Y(1));
  EXPECT_EQ(view.translations, 1);
  EXPECT_GE(view.syncs, 1) << "a click in a text switches the input language";
}

TEST_F(PaneEditTest, DoubleClickSelectsAWholeTextOrShowsTheCorrespondence) {
  // Texts start at x 56 and a cell is 8 wide, so "alpha" ends at 96 and this click, at 104, lies
  // one cell beyond it.
  edit.OnLButtonDblClk(56 + 5 * 8 + 8, Y(1));  // past the end of "alpha"
  EXPECT_EQ(edit.GetSelectionState(), 0x1);
  EXPECT_EQ(edit.GetCaretPos(), (TextPos{1, 5, 0, 0}));
  EXPECT_TRUE(fixture.docHost.SawStatus("１文選択されました。"));
  edit.OnLButtonDblClk(56 + 1, Y(1));  // on a character
  EXPECT_EQ(view.correspondences, 1);
  edit.OnLButtonDblClk(56 + 1, Y(3));  // an empty text
  EXPECT_EQ(view.correspondences, 2);
  edit.OnLButtonDblClk(20, Y(1));  // the number column
  EXPECT_EQ(view.correspondences, 2);
}

TEST_F(PaneEditTest, RightClickKeepsASelectionUnderThePointer) {
  edit.SetSelection(TextPos{1, 1, 0, 0}, TextPos{1, 4, 0, 0}, 2);
  // Offsets 1 to 4 cover x 64 to 88, so the click at 73 falls inside the selection.
  edit.OnRButtonDown(56 + 2 * 8 + 1, Y(1));
  EXPECT_EQ(edit.GetSelectionState(), 0x1);
  edit.OnRButtonDown(56 + 1, Y(2));
  EXPECT_EQ(edit.GetSelectionState(), kSelNone);
  EXPECT_EQ(edit.GetCaretPos().sentence, 2);
}

TEST_F(PaneEditTest, ContextMenuEnablesByTheSelection) {
  ContextMenu menu = edit.OnContextMenu(20, Y(1), true);
  EXPECT_FALSE(menu.shown) << "no menu over the number column";
  menu = edit.OnContextMenu(60, Y(1), false);
  ASSERT_TRUE(menu.shown);
  EXPECT_FALSE(menu.cutCopyEnabled);
  EXPECT_FALSE(menu.pasteEnabled);
  EXPECT_TRUE(menu.correspondenceEnabled);
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // B would become part of \x1E.
  EXPECT_EQ(menu.correspondenceText, "日⇔韓⇔日対応(\x1E" "B)");
  edit.SelectAll(2);
  menu = edit.OnContextMenu(60, Y(1), true);
  EXPECT_TRUE(menu.cutCopyEnabled);
  EXPECT_FALSE(menu.correspondenceEnabled);
}

TEST_F(PaneEditTest, MailTextsDropFullWidthSpacesAtCharacterStarts) {
  // "＝" (0x81 0x81) followed by "@" (0x40) holds the bytes 0x81 0x40 without a full-width space.
  fixture.Load({{"a\x81\x40" "b", "k"}, {"\x81\x81@", "k"}, {"", "k"}});
  const auto texts = edit.GetSideTexts(0);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "ab");
  // A search byte by byte would pair the second 0x81 with the "@" and cut the character in half.
  EXPECT_EQ(texts[1], "\x81\x81@");
  EXPECT_EQ(texts[2], "\r\n");
}

TEST_F(PaneEditTest, ParagraphTextsRunToTheSentenceEndingWithALineFeed) {
  fixture.Load({{"a", "k1"}, {"b\r\n", "k2\n"}, {"c", "k3"}, {"d", "k4"}, {"e\n", "k5"}});
  const struct {
    int kind, from, last;
    std::string text;
    int endsOn;
  } cases[] = {
      {0, 1, 5, "ab\r\n", 2},
      {0, 3, 5, "cde\n", 5},
      {0, 3, 4, "cd", 4},      // the last sentence ends the paragraph
      {1, 1, 5, "k1k2\n", 2},
      {1, 3, 5, "k3k4k5", 5},  // no line feed up to the document's end
      {0, 5, 5, "e\n", 5},
  };
  for (const auto& c : cases) {
    int sentence = c.from;
    std::string text = "old";
    // The sentence goes in as the start and comes back as the one that ended the text; "old" shows
    // that the output is replaced, not appended to. Each kind goes by its own line feeds: sentence
    // 5 has one in kind 0 but none in kind 1.
    EXPECT_EQ(edit.GetLineText(c.kind, &sentence, c.last, &text), 0);
    EXPECT_EQ(text, c.text) << c.kind << " from " << c.from;
    EXPECT_EQ(sentence, c.endsOn) << c.kind << " from " << c.from;
  }
  int sentence = 1;
  std::string text;
  EXPECT_EQ(edit.GetLineText(2, &sentence, 5, &text), -1);
}

TEST_F(PaneEditTest, FocusLossEndsAComposition) {
  edit.SetCaretPos(TextPos{1, 2, 0, 1}, doc::kBySentence, false);
  edit.Ime().OnPreedit(u"가");
  ASSERT_EQ(fixture.docHost.ime, kImeProvisional);
  edit.OnKillFocus();
  EXPECT_EQ(fixture.docHost.ime, kImeNone);
  edit.Ime().OnPreedit(u"다");
  edit.Ime().OnCommit(u"다");
  // The provisional 가 stayed in the text when the focus went, with the caret after it, so 다 lands
  // between it and 나.
  EXPECT_EQ(fixture.Text(1, 1), WindowFixture::K("가가다나"));
}

}  // namespace
}  // namespace tav::win
