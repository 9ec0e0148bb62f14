// Text dropped on the editor: its conversion to the caret text's code page, the selection it
// replaces, what it refuses, and the modified mark the owning view hears of.
#include "editor/window/text_drop.h"

#include <gtest/gtest.h>

#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

TEST(TextDropTest, DroppedTextTakesTheCaretTextsCodePageAndLineBreaks) {
  struct Case {
    const char* utf8;
    int kind;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"ab\r\ncd\re", 0, std::string("ab\ncd\ne")},
      {"ｶﾞｷﾞ", 0, WindowFixture::J("ガギ")},
      {"日本", 12, WindowFixture::J("日本")},
      {"한국어\r\n", 1, WindowFixture::K("한국어") + "\n"},
      {"한국어", 0, std::nullopt},   // no Hangul in Shift_JIS
      {"ひらがな", 1, WindowFixture::K("ひらがな")},  // KS X 1001 has kana
      {"😀", 1, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DroppedTextBytes(c.utf8, c.kind), c.bytes) << c.utf8;
}

TEST(TextDropTest, ADropReplacesTheSelectionAndTheViewHearsTheDocumentChanged) {
  WindowFixture f;
  f.Load({{WindowFixture::J("abcdef")}, {WindowFixture::J("xyz")}});
  struct Parent : EditorParent {
    std::vector<bool> modified;
    void OnEditorModified(bool m) override { modified.push_back(m); }
    void OnEditorFocus() override {}
    void OnEditorChanged() override {}
  } parent;
  f.editor->SetEditorParent(&parent);
  f.Store().ClearModified();
  parent.modified.clear();

  f.editor->SetCaretPos(TextPos{1, 1, 0, 0}, doc::kBySentence, false);
  f.editor->SetSelection(TextPos{1, 1, 0, 0}, TextPos{1, 4, 0, 0}, 0);
  ASSERT_TRUE(DropText(*f.editor, "ﾃ"));
  f.Store().CommitEdit(1);
  EXPECT_EQ(f.Text(1, 0), WindowFixture::J("aテef"));
  ASSERT_FALSE(parent.modified.empty());
  EXPECT_TRUE(parent.modified.back()) << "no polling: the drop itself tells the view";

  // Without a selection the text goes in at the caret.
  f.editor->ClearSelection(false);
  f.editor->SetCaretPos(TextPos{2, 3, 0, 0}, doc::kBySentence, false);
  ASSERT_TRUE(DropText(*f.editor, "!"));
  f.Store().CommitEdit(1);
  EXPECT_EQ(f.Text(2, 0), "xyz!");

  // Hangul cannot go into the Japanese text: refused, nothing changes.
  const int beeps = f.docHost.beeps;
  EXPECT_FALSE(DropText(*f.editor, "가"));
  EXPECT_EQ(f.docHost.beeps, beeps + 1);
  EXPECT_EQ(f.Text(2, 0), "xyz!");
  f.editor->SetEditorParent(nullptr);
}

}  // namespace
}  // namespace tav::win
