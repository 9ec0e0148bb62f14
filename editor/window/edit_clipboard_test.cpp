// Clipboard payloads of copy, cut and paste, quote stripping, the split paste and the
// document paste, over an in-memory clipboard.
#include "editor/window/edit_clipboard.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/window/quote_marks.h"
#include "editor/window/window_test_support.h"

namespace tav::win {
namespace {

// Checks what copy, cut and paste put on the clipboard and into the document, using a map from
// format to bytes in place of the system clipboard. The fixture loads four sentences, and the
// tests select or place the caret, run an operation, then compare the stored bytes, the document
// and the recorded status messages and beeps. Switches on the fake clipboard make opening or
// storing text fail. Two further tests call the quotation-mark and UTF-8 helpers directly, without
// an editor.
class MemoryClipboard : public Clipboard {
 public:
  std::map<ClipFormat, std::string> data;
  bool canOpen = true;
  // Refuses the text format alone, so a copy can fail halfway with its other formats accepted.
  bool refuseText = false;
  bool Open() override { return canOpen; }
  void Close() override {}
  bool Empty() override {
    data.clear();
    return true;
  }
  bool Set(ClipFormat f, std::string_view bytes) override {
    if (refuseText && f == ClipFormat::kText) return false;
    data[f] = std::string(bytes);
    return true;
  }
  bool Has(ClipFormat f) override { return data.count(f) != 0; }
  std::optional<std::string> Get(ClipFormat f) override {
    auto it = data.find(f);
    if (it == data.end()) return std::nullopt;
    return it->second;
  }
  // Sign-extends like the reader in the editor, so kClipPart compares as -1. at() throws when no
  // code was stored, which fails the test instead of yielding a made-up 0.
  int Code() const { return static_cast<std::int16_t>(
        static_cast<unsigned char>(data.at(ClipFormat::kPrivate)[0]) |
        (static_cast<unsigned char>(data.at(ClipFormat::kPrivate)[1]) << 8)); }
  // The low two bytes are enough, as both locale numbers are below 65536.
  int Locale() const { return static_cast<unsigned char>(data.at(ClipFormat::kLocale)[0]) |
                              (static_cast<unsigned char>(data.at(ClipFormat::kLocale)[1]) << 8); }
};

// The member order matters: editClip is built from the fixture's editor and the clipboard, so both
// must be declared before it.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each pair is the kind-0 text and the kind-1 text of one sentence.
    f.Load({{"one", WindowFixture::K("하나")}, {"two", WindowFixture::K("둘")},
            {"three", WindowFixture::K("셋")}, {"four", "x"}});
  }
  // Positions are given as sentence, offset, extra and kind. The caret is moved to the end first,
  // then the selection is set.
  void Select(TextPos a, TextPos b) {
    f.editor->SetCaretPos(b, doc::kBySentence, false);
    f.editor->SetSelection(a, b, 0);
  }
  WindowFixture f;
  MemoryClipboard clip;
  CEditClipboard editClip{*f.editor, clip};
};

TEST_F(ClipboardTest, CopyingWholeKoreanTextsOfThreeSentences) {
  // The end offset of 1 falls inside the third text, yet that text is copied whole, because a
  // selection across sentences takes whole texts.
  Select({1, 0, 0, 1}, {3, 1, 0, 1});
  ASSERT_EQ(f.editor->GetSelectionState(), 0x12);
  EXPECT_EQ(editClip.Copy(), 1);
  EXPECT_EQ(clip.data[ClipFormat::kText],
            WindowFixture::K("하나") + "\r\n" + WindowFixture::K("둘") + "\r\n" + WindowFixture::K("셋") + "\r\n");
  EXPECT_EQ(clip.Locale(), kLocaleKorean);
  EXPECT_EQ(clip.Code(), kClipKorean);
  EXPECT_TRUE(f.docHost.SawStatus("コピー を実行しました。"));
  // Pasted into a Japanese text, the code makes each line a sentence of its own.
  f.editor->ClearSelection(true);
  f.editor->SetCaretPos(TextPos{4, 4, 0, 0}, doc::kBySentence, false);
  const int before = f.Store().GetSentenceCount();
  EXPECT_GE(editClip.Paste(true, false), 0);
  // Three copied lines give three new sentences.
  EXPECT_EQ(f.Store().GetSentenceCount(), before + 3);
}

TEST_F(ClipboardTest, PartOfOneTextRoundTripsExactly) {
  // Offsets 1 to 4 of "three" are "hre"; the end is exclusive.
  Select({3, 1, 0, 0}, {3, 4, 0, 0});
  EXPECT_EQ(editClip.Copy(), 1);
  EXPECT_EQ(clip.data[ClipFormat::kText], "hre");
  EXPECT_EQ(clip.Code(), kClipPart);
  EXPECT_EQ(clip.Locale(), kLocaleJapanese);
  f.editor->ClearSelection(true);
  f.editor->SetCaretPos(TextPos{1, 1, 0, 0}, doc::kBySentence, false);
  EXPECT_GE(editClip.Paste(true, false), 0);
  // Inserted at offset 1 of "one": "o" + "hre" + "ne".
  EXPECT_EQ(f.Text(1, 0), "ohrene");
}

TEST_F(ClipboardTest, CopyWithoutASuitableSelection) {
  EXPECT_EQ(editClip.Copy(), -1) << "nothing selected";
  f.editor->SetTranslateRange(1, 2, false);
  EXPECT_EQ(editClip.Copy(), -1) << "whole sentences in the number column";
  f.Pane().SelectSentence(2, false);
  EXPECT_EQ(editClip.Copy(), 0) << "one sentence in the icon column yields nothing";
  // Neither -1 nor 0 may reach the point where Copy empties the clipboard.
  EXPECT_TRUE(clip.data.empty());
  EXPECT_TRUE(f.docHost.status.empty() || !f.docHost.SawStatus("コピー"));
}

TEST_F(ClipboardTest, CopyReportsARefusedClipboard) {
  Select({1, 0, 0, 0}, {1, 2, 0, 0});
  // The layout code is still accepted here, so this shows that its success does not hide the
  // refused text.
  clip.refuseText = true;
  EXPECT_EQ(editClip.Copy(), -1);
  EXPECT_EQ(f.docHost.beeps, 1);
  EXPECT_TRUE(f.docHost.SawStatus("コピー に失敗しました。"));
  clip.refuseText = false;
  // A clipboard that cannot be opened takes the same error path, hence the second beep.
  clip.canOpen = false;
  EXPECT_EQ(editClip.Copy(), -1);
  EXPECT_EQ(f.docHost.beeps, 2);
}

TEST_F(ClipboardTest, CutRemovesTheSelection) {
  Select({2, 0, 0, 0}, {2, 2, 0, 0});
  EXPECT_GE(editClip.Cut(), 0);
  // "two" loses its first two bytes, which are then on the clipboard.
  EXPECT_EQ(f.Text(2, 0), "o");
  EXPECT_EQ(clip.data[ClipFormat::kText], "tw");
}

TEST_F(ClipboardTest, ForeignTextByColumn) {
  const std::string mail = "> quoted line\nplain\n";
  // Into a Japanese text: normalised and stripped of quotation marks.
  clip.data[ClipFormat::kText] = mail;
  f.editor->SetCaretPos(TextPos{4, 0, 0, 0}, doc::kBySentence, false);
  ASSERT_GE(editClip.Paste(true, false), 0);
  EXPECT_EQ(f.Text(4, 0).find(">"), std::string::npos);
  // Into a Korean text: the Unicode text converted to code page 949, quotes kept.
  clip.data.clear();
  std::string utf16;
  // Low byte first, the order in which Paste puts the pairs together.
  for (char16_t ch : std::u16string(u"> 한")) utf16 += static_cast<char>(ch & 0xFF), utf16 += static_cast<char>(ch >> 8);
  clip.data[ClipFormat::kUnicode] = utf16;
  // CanPaste asks for the text format, so it must be present. Its "?" would show up in the result
  // if the paste read it instead of the Unicode text.
  clip.data[ClipFormat::kText] = "?";
  f.editor->SetCaretPos(TextPos{1, 0, 0, 1}, doc::kBySentence, false);
  ASSERT_GE(editClip.Paste(true, false), 0);
  // Four bytes: '>', the space, and two for the Hangul syllable in code page 949.
  EXPECT_EQ(f.Text(1, 1).substr(0, 4), "> " + WindowFixture::K("한"));
}

TEST_F(ClipboardTest, PasteIsRefusedOverPickedSentences) {
  clip.data[ClipFormat::kText] = "x";
  f.editor->SetTranslateRange(1, 2, false);
  EXPECT_EQ(editClip.CanPaste(), 0);
  // The refusal comes from the selection, since text is available.
  EXPECT_EQ(editClip.Paste(true, false), -1);
  EXPECT_EQ(f.docHost.beeps, 1);
  EXPECT_TRUE(f.docHost.SawStatus("貼り付け に失敗しました。"));
}

TEST(QuoteMarks, StrippedAtLineStarts) {
  const std::string sjisEq = "\x81\x81";  // a double-byte character whose trail byte is 0x81
  struct Case {
    // The cases show that a run of marks goes together with a short prefix before it ("ab>"),
    // while the space after it stays. A mark far into the line is ordinary text, and each line is
    // judged separately.
    std::string in, out;
  } cases[] = {
      {"> text", " text"},
      {">>> text", " text"},
      {"ab> text", " text"},
      {"no quote > here", "no quote > here"},
      {"line\n| two\n>>x", "line\n two\nx"},
      {sjisEq + "> x", " x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripQuoteMarks(c.in, ">|"), c.out) << c.in;
  // No marks means an empty result, not the input unchanged, which is why Paste skips the call
  // when the marks are empty.
  EXPECT_EQ(StripQuoteMarks("> text", ""), "");
}

TEST_F(ClipboardTest, SplitPasteMakesSentencesAndLineRows) {
  const std::string text = WindowFixture::J("文一。文二。") + "\n" + WindowFixture::J("三");
  clip.data[ClipFormat::kText] = text;
  ASSERT_GE(editClip.PasteDocument(true, true), 0);
  // Two sentences, the line feed's row, the remainder "三", and the empty sentence that
  // PasteDocument adds before pasting.
  ASSERT_EQ(f.Store().GetRowCount(), 5);
  EXPECT_EQ(f.Store().GetText(1, 0, doc::kByRow), WindowFixture::J("文一。"));
  EXPECT_EQ(f.Store().GetText(2, 0, doc::kByRow), WindowFixture::J("文二。"));
  // Row 3 holds the line feed, added with the line-break flag.
  EXPECT_EQ(f.Store().GetFlags(3, doc::kByRow) & 0x8, 0x8);
  EXPECT_EQ(f.Store().GetText(4, 0, doc::kByRow), WindowFixture::J("三"));
  EXPECT_EQ(std::string(f.Store().GetText(5, 0, doc::kByRow)), "");
}

TEST_F(ClipboardTest, SplitPasteStepsOverWholeCharacters) {
  // "＝" is 0x81 0x81: with "B" after it the bytes 0x81 0x42 look like "。" one byte in.
  clip.data[ClipFormat::kText] = "\x81\x81" "B" + WindowFixture::J("終。");
  ASSERT_GE(editClip.PasteDocument(true, true), 0);
  // One sentence and the empty last row. Stepping byte by byte would cut after the "B" and give
  // three rows.
  EXPECT_EQ(f.Store().GetRowCount(), 2);
  EXPECT_EQ(f.Store().GetText(1, 0, doc::kByRow), "\x81\x81" "B" + WindowFixture::J("終。"));
}

// With the application's settings the paste reads the quote-strip switch and marks each time.
TEST_F(ClipboardTest, PasteReadsTheQuoteSettingsWhenItPastes) {
  struct Settings : EditorSettings {
    bool strip = false;
    std::string marks = ">|";
    bool QuoteStrip() const override { return strip; }
    std::string QuoteMarks() const override { return marks; }
    Colour RightJapaneseColour() const override { return 0; }
  } settings;
  // The pointer is kept, so the changes made to the struct further down take effect without
  // another call.
  editClip.SetSettings(&settings);
  f.editor->SetCaretPos(TextPos{4, 0, 0, 0}, doc::kBySentence, false);
  clip.data[ClipFormat::kText] = "> a";
  ASSERT_GE(editClip.Paste(true, false), 0);
  // Stripping is off, so the mark stays, and the text lands in front of "four".
  EXPECT_EQ(f.Text(4, 0), "> afour");
  settings.strip = true;
  // The marks change along with the switch, which shows that both are read anew at the second
  // paste.
  settings.marks = "#";
  f.editor->SetCaretPos(TextPos{3, 0, 0, 0}, doc::kBySentence, false);
  clip.data[ClipFormat::kText] = "# b";
  ASSERT_GE(editClip.Paste(true, false), 0);
  EXPECT_EQ(f.Text(3, 0).find('#'), std::string::npos) << f.Text(3, 0);
}

TEST_F(ClipboardTest, DocumentPasteOfALineBreakChangesNothing) {
  clip.data[ClipFormat::kText] = "\r\n";
  // Replacing was asked for, so the four sentences remain only because the check comes before the
  // document is cleared.
  EXPECT_EQ(editClip.PasteDocument(true, false), -1);
  EXPECT_EQ(f.Store().GetSentenceCount(), 4);
}

TEST_F(ClipboardTest, DocumentPasteAppends) {
  clip.data[ClipFormat::kText] = "appended";
  EXPECT_GE(editClip.PasteDocument(false, false), 0);
  // Plain text joins the end of the last sentence rather than starting a new one.
  EXPECT_NE(f.Text(4, 0).find("appended"), std::string::npos);
  EXPECT_TRUE(f.Store().IsModified());
}

TEST_F(ClipboardTest, WholeDocumentCopy) {
  f.Load({{"a", "Hi!"}, {"b", "two\nlines"}, {"c", "end."}});
  EXPECT_EQ(editClip.CopyAllText(0), 1);
  // "Hi!" and "end." each gain two spaces; "two\nlines" gains a CR but no spaces, so "end."
  // follows it directly.
  EXPECT_EQ(clip.data[ClipFormat::kText], "Hi!  two\r\nlinesend.  ");
  EXPECT_FALSE(clip.Has(ClipFormat::kPrivate));
  EXPECT_EQ(editClip.CopyAllText(1), 1);
  EXPECT_EQ(clip.data[ClipFormat::kText], "Hi!  ");
  // 1042 is 0x0412, stored low byte first. The explicit length of 4 is needed because a plain
  // literal would stop at the first null.
  EXPECT_EQ(clip.data[ClipFormat::kLocale], std::string("\x12\x04\0\0", 4)) << "Korean";
}

TEST(ClipboardText, ConvertedPerLineByKind) {
  // The same bytes mean different characters in the two code pages, so a line matched to the wrong
  // kind would not compare equal.
  const std::string ja = plat::Utf8ToSjis("日本"), ko = plat::Utf8ToKs("한국");
  EXPECT_EQ(ClipboardTextToUtf8(ja + "\r\n" + ko + "\r\n", kClipPair01, kLocaleJapanese),
            "日本\r\n한국\r\n");
  EXPECT_EQ(ClipboardTextToUtf8(ko, kClipPart, kLocaleKorean), "한국");
  // Plain text is read in the code page of the language that came with it.
  EXPECT_EQ(ClipboardTextToUtf8(ko, kClipPlain, kLocaleKorean), "한국");
  EXPECT_EQ(ClipboardTextToUtf8(ja, kClipPlain, kLocaleJapanese), "日本");
  // The locale of 0 has no effect: for this layout the code page follows from the line number
  // alone.
  EXPECT_EQ(ClipboardTextToUtf8(ja + "\r\n" + ko + "\r\n" + ja + "\r\n", kClipTriple, 0),
            "日本\r\n한국\r\n日本\r\n");
}

}  // namespace
}  // namespace tav::win
