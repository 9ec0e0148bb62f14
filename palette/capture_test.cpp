/*
 * Checks the path of selected text from the selection through the clipboard to a started program,
 * and the cleaning on its own. The filter tests call the function directly with tables of input
 * and expected bytes. The hand-over tests put text in a fake selection, run the real capture
 * functions on a fake clipboard, and then compare both the clipboard's content and the recorded
 * command lines. Real platform windows of the configured classes take the place of the editor and
 * the tool.
 */
#include "palette/capture.h"

#include <gtest/gtest.h>

#include "palette/palette_test_support.h"
#include "platform/messages.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

// Each row gives one rule of the cleaning, with a cap of 200 that none of these inputs reaches.
TEST(FilterCapturedTextTest, BlanksFoldedAndWideLinesJoined) {
  const std::string kanji3 = "\x8A\xBF\x8E\x9A\x95\xB6";  // Shift_JIS 漢字文
  // The last byte, 0x7B, is also an ASCII brace, so a second byte must be taken together with its
  // lead byte and not judged alone.
  const std::string kanji2 = "\x93\xFA\x96\x7B";          // 日本
  const struct {
    std::string input;
    unsigned codePage;
    std::string output;
  } cases[] = {
      {"  abc \r\n  def  ", kCodePageShiftJis, "abc def"},
      {kanji3 + "\r\n" + kanji2, kCodePageShiftJis, kanji3 + kanji2},
      {kanji3 + " x", kCodePageShiftJis, kanji3 + "x"},
      {"\x82", kCodePageShiftJis, "\x82"},  // a last lead byte stands alone
      {"\x82\x20" "a", kCodePageShiftJis, "\x82\x20" "a"},  // a second byte may be anything
      {"\xB1\xB2 \xB3", kCodePageShiftJis, "\xB1\xB2 \xB3"},  // half-width kana are single
      {" \t\n", kCodePageShiftJis, ""},
      {"ab\0cd", kCodePageShiftJis, "ab"},
      {"漢字文\r\n日本", kCodePageUtf8, "漢字文日本"},
      {"  번역  할 \n 문장 ", kCodePageUtf8, "번역할문장"},
      {"a  한 b", kCodePageUtf8, "a 한b"},
      {"ok \xE6\xBC", kCodePageUtf8, "ok"},  // an incomplete last character is dropped
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterCapturedText(c.input, 200, c.codePage), c.output) << c.input;
  }
}

// Shows that the cap decides whether a character may start, not where the output ends.
TEST(FilterCapturedTextTest, TheCapCountsBytesBeforeTheLastCharacter) {
  EXPECT_EQ(FilterCapturedText(std::string(300, 'a'), 200, kCodePageShiftJis).size(), 200u);
  // A double-byte character starting at byte 199 is written whole.
  const std::string text = std::string(199, 'a') + "\x93\xFA" + "bbb";
  // At 199 bytes the loop runs once more and writes two, which makes 201; the following "bbb" is
  // never started.
  EXPECT_EQ(FilterCapturedText(text, 200, kCodePageShiftJis), std::string(199, 'a') + "\x93\xFA");
  // The first Korean character takes the output from 199 to 202 bytes, so the second one is left
  // out.
  const std::string utf8 = std::string(199, 'a') + "한국";
  EXPECT_EQ(FilterCapturedText(utf8, 200, kCodePageUtf8), std::string(199, 'a') + "한");
}

// Keeps the text in memory. An unset optional means that nothing was put since the last Empty,
// which a test can tell apart from an empty string.
class FakeClipboard : public ClipboardAccess {
 public:
  bool Empty() override {
    text.reset();
    ++empties;
    return true;
  }
  bool PutText(const std::string& t) override {
    text = t;
    return true;
  }
  std::optional<std::string> GetText() override { return text; }
  std::optional<std::string> text;
  int empties = 0;
};

// Answers whatever the test stored; left unset, it stands for no selection.
class FakeSelection : public SelectionSource {
 public:
  std::optional<std::string> SelectedText() override { return text; }
  std::optional<std::string> text;
};

// Sets up program files and a defaults file so that the real launchers can resolve the editors and
// the dictionary tool. The paths kept from MakeProgram are the first element expected in each
// recorded command line.
class HandOverTest : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    editor_ = MakeProgram("inst/pal/bin/tavlin2");
    MakeProgram("inst/pal/bin/zelkword");
    dict_ = MakeProgram("inst/pal/bin/zelkdict");
    WriteDefaults("[TAVLIN/KJ]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nWindowClass=" +
                  editorClass_ + "\n[TAVLIN/JK]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\n"
                  "[ZELKWORD]\nProgName=zelkword\nDirectory=inst\\pal\\bin\nWindowClass=" +
                  toolClass_ + "\n[ZELKDICT]\nProgName=zelkdict\nDirectory=inst\\pal\\bin\n");
  }
  std::string editor_, dict_;
  std::string editorClass_ = "EditorTest" + product_;
  std::string toolClass_ = "ToolTest" + product_;
  FakeClipboard clipboard_;
  FakeSelection selection_;
};

TEST_F(HandOverTest, SelectedTextGoesToTheEditorThroughTheClipboard) {
  // This is 304 bytes, more than both the 256-byte read limit and the 200-byte cap, so any
  // shortening of the clipboard's own text would show.
  const std::string longText = std::string(300, 'x') + " 끝";
  selection_.text = longText;
  // Old content that must be gone after the capture.
  clipboard_.text = "stale";
  ASSERT_TRUE(HandOverToEditor(EditorKJLauncher(), clipboard_, selection_));
  EXPECT_EQ(clipboard_.text, longText);  // the whole text, for the editor to paste
  // Nothing selected: the clipboard is emptied and the editor gets its direction alone.
  selection_.text = "";
  ASSERT_TRUE(HandOverToEditor(EditorJKLauncher(), clipboard_, selection_));
  // Unset rather than "", because CaptureSelection does not put an empty text.
  EXPECT_EQ(clipboard_.text, std::nullopt);
  selection_.text = " \r\n ";  // blanks only: no "/X" either, though the clipboard has them
  ASSERT_TRUE(HandOverToEditor(EditorJKLauncher(), clipboard_, selection_));
  EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{
                          {editor_, "/X", "/KJ"}, {editor_, "/JK"}, {editor_, "/JK"}}));
}

// Both minimised states become normal, while a maximised window is left as it is.
TEST_F(HandOverTest, AMinimisedEditorIsRestored) {
  // The window carries the class named in the KJ section, which is how the launcher's editor is
  // found.
  const plat::HWND window = plat::CreateWindow(
      [](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        return plat::DefWindowProc(h, m, w, l);
      },
      editorClass_);
  const struct {
    int before;
    int after;
  } cases[] = {{plat::SW_SHOWMINIMIZED, plat::SW_SHOWNORMAL},
               {plat::SW_MINIMIZE, plat::SW_SHOWNORMAL},
               {plat::SW_SHOWMAXIMIZED, plat::SW_SHOWMAXIMIZED}};
  for (const auto& c : cases) {
    plat::WINDOWPLACEMENT placement;
    placement.showCmd = static_cast<std::uint32_t>(c.before);
    // The right edge of 410 is read back below to show that restoring leaves the normal rectangle
    // alone.
    placement.rcNormalPosition = {10, 20, 410, 320};
    ASSERT_TRUE(plat::SetWindowPlacement(window, placement));
    // No selection is set here: the restore does not depend on captured text.
    HandOverToEditor(EditorKJLauncher(), clipboard_, selection_);
    ASSERT_TRUE(plat::GetWindowPlacement(window, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<std::uint32_t>(c.after)) << c.before;
    EXPECT_EQ(placement.rcNormalPosition.right, 410);
  }
  plat::DestroyWindow(window);
}

TEST_F(HandOverTest, LookUpGetsTheCleanedTextCutToTwoHundredBytes) {
  const plat::HWND tool = plat::CreateWindow(
      [](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        return plat::DefWindowProc(h, m, w, l);
      },
      toolClass_);
  selection_.text = std::string(300, 'w');
  ASSERT_TRUE(CaptureAndExecute(DictLookupLauncher(), clipboard_, selection_));
  selection_.text = "  two\r\n words  ";
  ASSERT_TRUE(CaptureAndExecute(DictLookupLauncher(), clipboard_, selection_));
  // The 300 letters are cut to 256 on reading and to 200 by the filter.
  EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{dict_, std::string(200, 'w')},
                                                            {dict_, "two words"}}));
  // Only the argument is cleaned; the clipboard keeps the selection as it was.
  EXPECT_EQ(clipboard_.text, "  two\r\n words  ");
  plat::DestroyWindow(tool);
}

// An unset text and an empty one give the same result.
TEST(ReadClipboardTextTest, NoTextOrEmptyText) {
  FakeClipboard clipboard;
  EXPECT_EQ(ReadClipboardText(clipboard, 256), "");
  clipboard.text = "";
  EXPECT_EQ(ReadClipboardText(clipboard, 256), "");
  // The 250 letters and six blanks fill the 256 bytes exactly, so "bcdefgh" never reaches the
  // filter.
  clipboard.text = std::string(250, 'a') + "      bcdefgh";  // cut at 256 bytes first
  EXPECT_EQ(ReadClipboardText(clipboard, 256), std::string(200, 'a'));
}

}  // namespace
}  // namespace gremmit
