#include "editor/document/text_segmenter.h"

#include "editor/document/store_fixture_test_support.h"
#include "editor/document/text_file.h"
#include "platform/files.h"

namespace tav::doc {
namespace {

class ReaderTest : public StoreTest {
 protected:
  CTextSegmenter& Seg() { return *store->Segmenter(); }
  std::string Path(const char* name) { return folder + "/" + name; }
  std::string ReadFile(const std::string& path) {
    std::string bytes;
    plat::ReadWholeFile(path, &bytes);
    return bytes;
  }
  // The source text as the plain-text writer saves it.
  std::string SourceText() {
    EXPECT_EQ(Seg().WriteText(Path("source.txt"), store->SourceKind(), 0, -1, false), 0);
    return ReadFile(Path("source.txt"));
  }
};

TEST_F(ReaderTest, BilingualRoundTripInBothEncodings) {
  Make(1);
  const std::string doc = "++/M\n" + K("안녕하세요.") + "\n" + J("こんにちは。") + "\n++/M\n" +
                          K("두번째") + "\n\n";
  ASSERT_EQ(Seg().ReadBilingual(static_cast<int>(doc.size()), doc.c_str(), 0, 1, kBySentence, -1), 2);
  EXPECT_EQ(Text(1, 1), K("안녕하세요."));
  EXPECT_EQ(Text(2, 12), "");
  EXPECT_EQ(store->GetFlags(2, kBySentence), kFlagFromEngine);
  ASSERT_EQ(Seg().WriteBilingual(1, Path("a.out"), 0, -1, 0, false), 0);
  EXPECT_EQ(ReadFile(Path("a.out")), doc);
  ASSERT_EQ(Seg().WriteBilingual(1, Path("u.out"), 0, -1, 0, true), 0);
  const std::string u = ReadFile(Path("u.out"));
  ASSERT_GE(u.size(), 14u);
  EXPECT_EQ(u.substr(0, 14), std::string("\xFF\xFE+\0+\0/\0M\0\r\0\n\0", 14));
  std::string back;
  ASSERT_EQ(LoadTextFile(Path("u.out"), &back, true, 949, true), 1);
  std::string expected = doc;
  std::string crlf;
  for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(back, crlf);
}

TEST_F(ReaderTest, UnrecognisedBilingualDocumentIsAFailure) {
  const std::string doc = "**/m\nabc\ndef\n";
  EXPECT_LT(Seg().ReadBilingual(static_cast<int>(doc.size()), doc.c_str(), 0, 1, kBySentence, -1), 0);
  EXPECT_TRUE(host.SawBox("対訳ファイルの種別が判定できません。"));
}

TEST_F(ReaderTest, ModeChoiceCancelledIsAFailureAndCurrentModeReads) {
  Make(2);
  const std::string doc = "**/M\n" + J("日本語") + "\n" + K("한국어") + "\n";
  host.previewAnswer = kPreviewCancel;
  EXPECT_LT(Seg().ReadBilingual(static_cast<int>(doc.size()), doc.c_str(), 0, 1, kBySentence, -1), 0);
  EXPECT_EQ(store->GetSentenceCount(), 0);
  host.previewAnswer = kPreviewCurrentMode;
  EXPECT_EQ(Seg().ReadBilingual(static_cast<int>(doc.size()), doc.c_str(), 0, 1, kBySentence, -1), 1);
  EXPECT_EQ(Text(1, 0), J("日本語"));
  EXPECT_EQ(Text(1, 1), K("한국어"));
  ASSERT_EQ(host.previews.size(), 2u);
  EXPECT_EQ(plat::SjisToUtf8(host.previews[0].message), "日韓日モードファイルです。日韓日モードで開きますか。");
}

TEST_F(ReaderTest, PlainJapaneseTextRoundTrip) {
  const std::string text = J("今日は晴れです。明日は雨でしょう。\n\n  字下げの段落です。\nEnglish line. Another one.\n最後の行");
  ASSERT_GT(Seg().ReadPlainText(static_cast<int>(text.size()), text.c_str(), 0, kBySentence, false), 0);
  EXPECT_EQ(SourceText(), text);
  EXPECT_EQ(Text(1, 0), J("今日は晴れです。"));
}

// A scanner that gives up (here: its condition stack overflows) costs the sentence cuts of
// the rest, never the text: it is kept as the remainder row.
TEST_F(ReaderTest, ScannerFailureKeepsTheRestAsRemainder) {
  const std::string text = J("一つ目の文。二つ目の文。");
  Seg().SetScannerStackDepth(1);
  Seg().ReadPlainText(static_cast<int>(text.size()), text.c_str(), 0, kBySentence, false);
  ASSERT_GE(store->GetRowCount(), 1);
  EXPECT_EQ(store->GetFlags(store->GetRowCount(), kByRow), kFlagLineBreak | 1);
  EXPECT_EQ(SourceText(), text);
  EXPECT_TRUE(host.SawBox("字句解析条件用スタックオーバーフロー"));
}

TEST_F(ReaderTest, PassThroughAndBlankRecords) {
  const std::string text = "12.3";
  ASSERT_EQ(Seg().ReadPlainText(4, text.c_str(), 0, kBySentence, false), 1);
  EXPECT_EQ(store->GetFlags(1, kBySentence), 3);
  EXPECT_EQ(Text(1, 1), "12.3");
  EXPECT_EQ(Text(1, 12), "12.3");
  store->Clear(false, false);
  const std::string escaped = "\\[1\\]";
  Seg().ReadPlainText(5, escaped.c_str(), 0, kBySentence, false);
  EXPECT_EQ(Text(1, 0), "1");
  EXPECT_EQ(Text(1, 1), "1");
}

TEST_F(ReaderTest, ReadLinesKeepsLineEndsApartAndStopsAtTheLimit) {
  const std::string text = "a\r\nb\rc";
  ASSERT_EQ(Seg().ReadLines(static_cast<int>(text.size()), text.c_str(), 0, 0, kBySentence), 3);
  EXPECT_EQ(store->GetRowCount(), 6);
  EXPECT_EQ(Text(3, 0), "c");
  store->Clear(false, false);
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "x\n";
  EXPECT_EQ(Seg().ReadLines(static_cast<int>(many.size()), many.c_str(), 0, 0, kBySentence), kMaxSentences);
  EXPECT_EQ(store->GetSentenceCount(), kMaxSentences);
  EXPECT_TRUE(host.SawStatus("9999 文読み込みました。"));
  EXPECT_TRUE(host.SawBox("最大処理行数を超えています"));
}

// The blanks between sentences (here each line's line feed) are rows of their own with flags
// 8, not sentences: a text of n lines gives n sentences, and a text of 9,999 lines fits whole.
TEST_F(ReaderTest, BlankRecordsAreNoSentences) {
  const std::string four = J("一行目です。\n二行目です。\n\n三行目です。  四行目です。\n");
  ASSERT_EQ(Seg().ReadPlainText(static_cast<int>(four.size()), four.c_str(), 0, kBySentence, false), 4);
  EXPECT_EQ(store->GetSentenceCount(), 4);
  EXPECT_EQ(Text(4, 0), J("四行目です。"));
  int blankRows = 0;
  for (int row = 1; row <= store->GetRowCount(); ++row) {
    const std::string text = store->GetText(row, 0, kByRow);
    if (text.find_first_not_of(" \n") != std::string::npos) continue;
    ++blankRows;
    EXPECT_EQ(store->GetFlags(row, kByRow), kFlagLineBreak) << "row " << row;
  }
  EXPECT_EQ(blankRows, 4);
  EXPECT_EQ(SourceText(), four);

  store->Clear(false, false);
  std::string lines;
  for (int i = 1; i <= kMaxSentences; ++i) lines += J("行") + std::to_string(i) + J("です。") + "\n";
  ASSERT_EQ(Seg().ReadPlainText(static_cast<int>(lines.size()), lines.c_str(), 0, kBySentence, false),
            kMaxSentences);
  EXPECT_EQ(Text(kMaxSentences, 0), J("行9999です。"));
  EXPECT_FALSE(host.SawBox("最大処理行数を超えています"));
  EXPECT_TRUE(Seg().LastReadWhole());
}

// A read that stops before the end of its text says why and is not whole; a read that takes
// everything in is.
TEST_F(ReaderTest, ReadsThatStopEarlySayWhy) {
  const std::string longLine(40000, 'x');
  struct Case {
    const char* name;
    int mode;
    std::string text;
    bool bilingual;     // else one sentence per line
    int added;
    const char* box;    // UTF-8; empty: the read is whole and shows no box
  } cases[] = {
      {"whole", 0, "**/M\na\nb\n**/M\nc\nd\n", true, 2, ""},
      {"long line", 0, "**/M\na\nb\n**/M\n" + longLine + "\nd\n**/M\ne\nf\n", true, 1,
       "5 行目が長すぎる"},
      {"last record short", 0, "**/M\na\nb\n**/M\nc\n", true, 1, "行がそろっていない"},
      {"last record a marker", 1, "++/M\na\nb\n++/M\nc\nd\n++/M\n", true, 2,
       "行がそろっていない"},
      {"long line read by lines", 0, "one\n" + longLine + "\nthree\n", false, 1,
       "2 行目が長すぎる"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.mode);
    const int length = static_cast<int>(c.text.size());
    const int added = c.bilingual ? Seg().ReadBilingual(length, c.text.c_str(), 0, 1, kBySentence, -1)
                                  : Seg().ReadLines(length, c.text.c_str(), 0, 0, kBySentence);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(store->GetSentenceCount(), c.added);
    EXPECT_EQ(Seg().LastReadWhole(), *c.box == '\0');
    if (*c.box == '\0') {
      EXPECT_TRUE(host.boxes.empty());
    } else {
      EXPECT_TRUE(host.SawBox(c.box));
    }
    host.boxes.clear();
  }
}

// A text of more sentences than a document holds keeps the first 9,999 and says how many of
// how many were read, whichever reader took it.
TEST_F(ReaderTest, TooManySentencesAreRefusedCleanlyAndCounted) {
  struct Case {
    const char* name;
    int mode;
    int caretSide;
    std::string line;
    int lines;
    bool byLines;
  } cases[] = {
      {"japanese text", 0, 0, J("行です。\n"), 100000, false},
      {"korean text", 1, 1, K("줄입니다.\r\n"), 10005, false},
      {"one per line", 0, 0, J("行です。\n"), 10005, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.mode);
    window.caretSide = c.caretSide;
    std::string text;
    text.reserve(c.line.size() * c.lines);
    for (int i = 0; i < c.lines; ++i) text += c.line;
    const int length = static_cast<int>(text.size());
    const int added = c.byLines ? Seg().ReadLines(length, text.c_str(), 0, 0, kBySentence)
                                : Seg().ReadPlainText(length, text.c_str(), 0, kBySentence, false);
    EXPECT_EQ(added, kMaxSentences);
    EXPECT_EQ(store->GetSentenceCount(), kMaxSentences);
    EXPECT_FALSE(Seg().LastReadWhole());
    EXPECT_TRUE(host.SawBox("最大処理行数を超えています")) << (host.boxes.empty() ? "" : host.boxes[0].text);
    EXPECT_TRUE(host.SawBox(std::to_string(c.lines) + " 文のうち、先頭の 9999 文だけを読み込みました"))
        << (host.boxes.empty() ? "" : host.boxes[0].text);
    EXPECT_EQ(Text(kMaxSentences, c.caretSide), c.line.substr(0, c.line.find_first_of("\r\n")));
    host.boxes.clear();
  }
}

TEST_F(ReaderTest, KoreanRouteAddsSeparatedSentences) {
  Make(1);
  window.caretSide = 1;
  const std::string text = K("첫 문장입니다. 두번째 문장");
  ASSERT_EQ(Seg().ReadPlainText(static_cast<int>(text.size()), text.c_str(), 0, kBySentence, false), 2);
  EXPECT_EQ(Text(1, 1), K("첫 문장입니다."));
  EXPECT_EQ(Text(2, 1), K("두번째 문장"));
  // The blank between them is a separator row; nothing stands before the first.
  EXPECT_EQ(store->GetRowCount(), 3);
  EXPECT_EQ(store->GetFlags(2, kByRow), kFlagLineBreak);
  EXPECT_STREQ(store->GetText(2, 1, kByRow), " ");
}

// A new document holds one empty sentence, which the first read replaces: the count read and
// the status line name the sentences of the text, not one fewer.
TEST_F(ReaderTest, ReadIntoANewDocumentCountsEverySentenceRead) {
  struct Case {
    int mode;
    int caretSide;
    std::string text;
  };
  const Case cases[] = {
      {2, 0, J("一つ目です。二つ目です。三つ目です。四つ目です。")},
      {1, 1, K("첫째입니다. 둘째입니다. 셋째입니다. 넷째입니다.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Make(c.mode);
    window.caretSide = c.caretSide;
    Add("", "");
    ASSERT_TRUE(store->IsEmpty());
    host.status.clear();
    EXPECT_EQ(Seg().ReadPlainText(static_cast<int>(c.text.size()), c.text.c_str(), 0, kBySentence, false), 4);
    EXPECT_EQ(store->GetSentenceCount(), 4);
    EXPECT_TRUE(host.SawStatus("4 文読み込みました。"));
  }
}

TEST_F(ReaderTest, PerLineUnicodeFileUsesAlternatingCodePages) {
  std::u16string content = u"**/M\r\n日本語\r\n한국어\r\n";
  std::string bytes("\xFF\xFE", 2);
  for (char16_t c : content) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  plat::WriteFileAtomic(Path("p.out"), bytes);
  std::string text;
  std::size_t unmapped = 99;
  ASSERT_EQ(LoadTextFile(Path("p.out"), &text, true, 932, true, &unmapped), 1);
  EXPECT_EQ(text, "**/M\r\n" + J("日本語") + "\r\n" + K("한국어") + "\r\n");
  EXPECT_EQ(unmapped, 0u);
  ASSERT_EQ(LoadTextFile(Path("p.out"), &text, true, 932, false, &unmapped), 1);
  EXPECT_GT(unmapped, 0u);  // the Korean line does not map to Shift_JIS
}

// The paragraph decision treats LF and CR LF alike: a Japanese text of one sentence a line
// gives the same sentences and rows whichever line ends it has, and the rows between the
// sentences hold the line ends as the file has them (the source text comes back as it was).
TEST_F(ReaderTest, LfAndCrLfTextsGiveTheSameSentences) {
  std::vector<std::vector<std::string>> shapes;
  for (const char* end : {"\n", "\r\n"}) {
    Make(0);
    std::string text;
    for (int i = 1; i <= 30; ++i) text += J("これは") + std::to_string(i) + J("番目の文です。") + end;
    text += J("見出しの行") + end + end + J("最後の段落です。") + end;
    ASSERT_EQ(Seg().ReadPlainText(static_cast<int>(text.size()), text.c_str(), 0, kBySentence, false), 32);
    std::vector<std::string> rows;
    for (int r = 1; r <= store->GetRowCount(); ++r) {
      std::string row = std::to_string(store->GetFlags(r, kByRow)) + ":" + store->GetText(r, 0, kByRow);
      std::erase(row, '\r');
      rows.push_back(row);
    }
    shapes.push_back(rows);
    EXPECT_EQ(SourceText(), text);
  }
  EXPECT_EQ(shapes[0], shapes[1]);
}

}  // namespace
}  // namespace tav::doc
