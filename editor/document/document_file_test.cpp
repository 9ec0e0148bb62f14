#include "editor/document/document_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/document/store_fixture_test_support.h"
#include "editor/document/text_segmenter.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::doc {
namespace {

std::string Utf8File(const char* text) { return std::string("\xEF\xBB\xBF") + text; }

std::string Utf16File(std::u16string_view text) {
  std::string bytes("\xFF\xFE", 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

class OpenTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    window.caretSideFollowsCaret = true;
  }
  std::string Path(const std::string& name) { return folder + "/" + name; }
  std::string Put(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(plat::WriteFileAtomic(Path(name), bytes));
    return Path(name);
  }
  std::string Get(const std::string& name) {
    std::string bytes;
    plat::ReadWholeFile(Path(name), &bytes);
    return bytes;
  }
  CTextSegmenter& Seg() { return *store->Segmenter(); }
};

// Opening a plain text and saving it as source text gives the file back byte for byte; the
// writer only adds the blanks an ASCII sentence end needs, and UTF-16 lines end in CR LF.
TEST_F(OpenTest, PlainTextOpenedAndSavedAsSourceTextComesBackUnchanged) {
  const std::string japanese = J(
      "今日は晴れです。明日は雨でしょう。\r\n\r\n  字下げの段落です。\n"
      "English line. Another one.\n値は3.14です。「引用です。」と言った。\n最後の行");
  struct Case {
    const char* name;
    int mode;
    std::string file;
    bool unicode;
    std::string saved;  // empty: the file itself
  } cases[] = {
      {"sjis.txt", 0, japanese, false, ""},
      {"sjis-mode2.txt", 2, japanese, false, ""},
      {"kana.txt", 0, J("ｶﾀｶﾅのｶﾞｲﾄﾞです。\n"), false, ""},
      // Sentences that the text ran together get the blank an ASCII colon needs.
      {"joined.txt", 0, J("次の通り:以上です。"), false, J("次の通り: 以上です。")},
      {"utf16.txt", 0, Utf16File(u"今日は晴れです。明日は雨でしょう。\r\n\r\n最後の行\r\n"), true, ""},
      {"utf16-lf.txt", 0, Utf16File(u"一行目です。\n二行目です。"), true,
       Utf16File(u"一行目です。\r\n二行目です。")},
      // A UTF-8 file is read into the code pages and written in UTF-8 again, its byte-order
      // mark kept or left out as the file had it.
      {"utf8.txt", 0, "今日は晴れです。明日は雨でしょう。\r\n\r\n最後の行\n", false, ""},
      {"utf8-bom.txt", 0, Utf8File("一行目です。\n二行目です。"), false, ""},
      // Characters that Unicode spells two ways and the code pages hold once come back in
      // the form the file used: the forms of most systems, and those Windows writes.
      {"utf8-forms.txt", 0, "範囲は1〜5、−3、‖、¢1、£2、¬A、—です。\n", false, ""},
      {"utf8-windows-forms.txt", 0, "範囲は1～5、－3、∥、￠1、￡2、￢A、―です。\n", false, ""},
      {"utf16-forms.txt", 0, Utf16File(u"1〜5です。\r\n−3です。\r\n"), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.mode);
    window.caretSideFollowsCaret = true;
    ASSERT_GT(OpenDocumentFile(*store, Put(c.name, c.file), kFileKindText), 0);
    EXPECT_TRUE(host.previews.empty());
    const std::string out = std::string("out-") + c.name;
    ASSERT_EQ(Seg().WriteText(Path(out), store->SourceKind(), 0, -1, c.unicode), 0);
    EXPECT_EQ(Get(out), c.saved.empty() ? c.file : c.saved);
    EXPECT_TRUE(host.SawStatus("テキストへ保存しました。"));
  }
}

// A Korean file saved back unedited as source text is the file again, in every mode and
// encoding: the text between its sentences (blanks, empty lines, CR LF or LF) is kept as it
// stands, and nothing is put before the first sentence. The translation file follows the
// source's lines.
TEST_F(OpenTest, KoreanTextSavedUneditedComesBackByteForByte) {
  const char* korean =
      "오늘은 날씨가 좋습니다. 저는 학교에 갑니다.\r\n그는 책을 읽습니다.\r\n\r\n"
      "  들여쓴 줄입니다!\r\n마지막 줄";
  auto lf = [](std::string s) {
    std::string out;
    for (char c : s)
      if (c != '\r') out += c;
    return out;
  };
  auto utf16 = [](const std::string& utf8) {
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : plat::ToUtf16(utf8, plat::kCpUtf8)) {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
  };
  struct Case {
    const char* name;
    int mode;
    std::string file;
    bool unicode;
  } cases[] = {
      {"cp949 crlf", 1, K(korean), false},
      {"cp949 lf", 1, K(lf(korean).c_str()), false},
      {"cp949 crlf, trailing line end", 1, K(korean) + "\r\n", false},
      {"utf8 lf", 1, lf(korean) + "\n", false},
      {"utf8 crlf", 1, std::string(korean) + "\r\n", false},
      {"utf16 crlf", 1, utf16(std::string(korean) + "\r\n"), true},
      {"cp949 crlf in mode 0", 0, K(korean), false},
      {"cp949 crlf in mode 2", 2, K(korean), false},
      {"utf8 in mode 0", 0, std::string(korean) + "\r\n", false},
      {"utf16 in mode 2", 2, utf16(std::string(korean) + "\r\n"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.mode);
    window.caretSideFollowsCaret = true;
    host.previewAnswer = kPreviewCurrentMode;
    ASSERT_GT(OpenDocumentFile(*store, Put("ko.txt", c.file), kFileKindText), 0);
    ASSERT_EQ(Seg().WriteText(Path("out.txt"), store->SourceKind(), 0, -1, c.unicode), 0);
    EXPECT_EQ(Get("out.txt"), c.file);
    EXPECT_FALSE(store->IsModified());
    if (c.mode != kModeKoreanToJapanese) continue;
    // A translation of every sentence: the translation file has the source's lines.
    for (int s = 1; s <= store->GetSentenceCount(); ++s)
      ASSERT_EQ(store->SetText(s, kKindBack, J("訳。").c_str(), kBySentence, false), kOk);
    ASSERT_EQ(Seg().WriteText(Path("ja.txt"), kKindBack, 0, -1, false), 0);
    const std::string japanese = Get("ja.txt");
    const std::string expectedLines = c.unicode ? std::string("\r\n") : "\n";
    EXPECT_NE(japanese.substr(0, 3), expectedLines.substr(0, 1)) << "no blank first line";
    EXPECT_EQ(std::count(japanese.begin(), japanese.end(), '\n'),
              std::count(c.file.begin(), c.file.end(), '\n'));
  }
}

// Every code page of a plain file is recognised, by the characters a conversion could not
// hold rather than by runs of "??" in the text.
TEST_F(OpenTest, CodePagesAndLanguagesOfPlainFiles) {
  struct Case {
    const char* name;
    int mode;
    std::string file;
    unsigned codePage;   // of a Unicode file
    int language;
    std::string text;    // in the editor's code pages
    FileEncoding encoding = FileEncoding::kUtf16;
  } cases[] = {
      {"sjis", 0, J("今日は学校へ行きます。"), 932, 2, J("今日は学校へ行きます。"),
       FileEncoding::kCodePage},
      {"ks", 0, K("안녕하세요 반갑습니다"), 932, 6, K("안녕하세요 반갑습니다"),
       FileEncoding::kCodePage},
      {"ascii", 1, "Plain ASCII.", 949, 0, "Plain ASCII.", FileEncoding::kCodePage},
      // Code-page bytes that happen to pair up as UTF-8 in places stay code-page bytes.
      {"ks like utf-8", 0, K("가나다라마바사 아자차카"), 932, 6, K("가나다라마바사 아자차카"),
       FileEncoding::kCodePage},
      {"utf8 japanese in mode 0", 0, "今日は学校へ行きます。", 932, 2, J("今日は学校へ行きます。"),
       FileEncoding::kUtf8},
      {"utf8 korean in mode 0", 0, "안녕하세요 반갑습니다", 949, 6, K("안녕하세요 반갑습니다"),
       FileEncoding::kUtf8},
      {"utf8 japanese in mode 1", 1, Utf8File("今日は学校へ行きます。"), 932, 2,
       J("今日は学校へ行きます。"), FileEncoding::kUtf8Bom},
      {"utf8 ascii after a mark", 1, Utf8File("Plain ASCII."), 949, 0, "Plain ASCII.",
       FileEncoding::kUtf8Bom},
      {"utf16 korean in mode 0", 0, Utf16File(u"안녕하세요 반갑습니다"), 949, 6,
       K("안녕하세요 반갑습니다")},
      {"utf16 japanese in mode 1", 1, Utf16File(u"今日は学校へ行きます。"), 932, 2,
       J("今日は学校へ行きます。")},
      // Kana alone fit KS X 1001 too; the language check settles it.
      {"utf16 kana in mode 1", 1, Utf16File(u"これはペンです。"), 932, 2, J("これはペンです。")},
      // Two syllables: no language can be told, and the text stays Korean, not "????".
      {"utf16 few syllables", 0, Utf16File(u"안녕"), 949, 1, K("안녕")},
      {"utf16 few syllables mode 2", 2, Utf16File(u"감사"), 949, 1, K("감사")},
      // A text's own question marks do not send it to the other code page.
      {"utf16 own ??", 0, Utf16File(u"本当????です??"), 932, 2, J("本当????です??")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentFileText file;
    ASSERT_TRUE(ReadDocumentFile(Put("f.txt", c.file), kFileKindText, c.mode, &file));
    EXPECT_EQ(file.encoding, c.encoding);
    if (IsUnicode(file.encoding)) {
      EXPECT_EQ(file.codePage, c.codePage);
      EXPECT_EQ(file.unmapped, 0u);
    }
    EXPECT_EQ(file.language, c.language);
    EXPECT_EQ(file.text, c.text);
  }
}

TEST_F(OpenTest, UnicodeBilingualFileConvertsEachLineInItsCodePage) {
  const std::string path =
      Put("b.out", Utf16File(u"**/M\r\n日本語です。\r\n한국어입니다.\r\n**/M\r\n二つ目\r\n두번째\r\n"));
  DocumentFileText file;
  ASSERT_TRUE(ReadDocumentFile(path, kFileKindBilingual, 1, &file));
  EXPECT_EQ(file.text, "**/M\r\n" + J("日本語です。") + "\r\n" + K("한국어입니다.") + "\r\n**/M\r\n" +
                           J("二つ目") + "\r\n" + K("두번째") + "\r\n");
  EXPECT_EQ(file.unmapped, 0u);
}

// A Korean UTF-8 file is read and written as its KS X 1001 twin is, in UTF-8.
TEST_F(OpenTest, Utf8KoreanTextSavesAsItsCodePageTwin) {
  const char* korean = "안녕하세요. 반갑습니다.\n오늘은 날씨가 좋네요.";
  Make(1);
  ASSERT_GT(OpenDocumentFile(*store, Put("ks.txt", K(korean)), kFileKindText), 0);
  ASSERT_EQ(Seg().WriteText(Path("out-ks.txt"), store->SourceKind(), 0, -1, false), 0);
  ASSERT_GT(OpenDocumentFile(*store, Put("utf8.txt", korean), kFileKindText), 0);
  EXPECT_EQ(Text(1, 1), K("안녕하세요."));
  ASSERT_EQ(Seg().WriteText(Path("out-utf8.txt"), store->SourceKind(), 0, -1, false), 0);
  EXPECT_EQ(Get("out-utf8.txt"), plat::KsToUtf8(Get("out-ks.txt")));
  EXPECT_TRUE(host.previews.empty());
}

// A Korean UTF-8 text keeps the wave dash and the em dash, which code page 949 holds only in
// their full-width forms: nothing becomes "?", and they are written back as the file had them.
TEST_F(OpenTest, Utf8KoreanTextKeepsItsDashes) {
  Make(1);
  ASSERT_GT(OpenDocumentFile(*store, Put("dash.txt", "1〜5시에 오세요 — 감사합니다."), kFileKindText), 0);
  EXPECT_EQ(Text(1, 1), K("1～5시에 오세요 ― 감사합니다."));
  EXPECT_TRUE(host.boxes.empty());
  ASSERT_EQ(Seg().WriteText(Path("out-dash.txt"), store->SourceKind(), 0, -1, false), 0);
  EXPECT_NE(Get("out-dash.txt").find("1〜5시에 오세요 — 감사합니다."), std::string::npos);
}

// A UTF-8 bilingual document, with or without its byte-order mark and whatever its line ends,
// is read record by record into the code pages and saved in UTF-8 again byte for byte.
TEST_F(OpenTest, Utf8BilingualDocumentComesBackAsUtf8) {
  const std::string lf = "++/M\n안녕하세요.\nこんにちは。\n++/M\n두번째 〜\n訳だけ〜\n";
  const std::string crlf =
      "++/M\r\n안녕하세요.\r\nこんにちは。\r\n++/M\r\n두번째 〜\r\n訳だけ〜\r\n";
  for (const std::string& doc : {lf, Utf8File(lf.c_str()), crlf}) {
    SCOPED_TRACE(doc);
    Make(1);
    ASSERT_EQ(OpenDocumentFile(*store, Put("in.out", doc), kFileKindBilingual), 2);
    EXPECT_EQ(Text(1, 1), K("안녕하세요."));
    EXPECT_EQ(Text(1, 12), J("こんにちは。"));
    EXPECT_EQ(Text(2, 12), J("訳だけ～"));
    ASSERT_EQ(Seg().WriteBilingual(1, Path("a.out"), 0, -1, 0, false), 0);
    // The writer ends its lines with LF.
    EXPECT_EQ(Get("a.out"), doc == crlf ? lf : doc);
    EXPECT_TRUE(host.boxes.empty());
  }
  // A new document writes code-page bytes again.
  store->Clear(true, false);
  EXPECT_EQ(Seg().GetFileEncoding(), FileEncoding::kCodePage);
}

// The mode preview is offered when the language does not fit the mode; its answer decides
// the mode and which texts the sentences get.
TEST_F(OpenTest, ModeOfferedForALanguageThatDoesNotFit) {
  struct Case {
    const char* name;
    int mode;
    std::string file;
    int answer;
    std::string message;  // empty: no dialog
    bool twoPanes;
    int modeAfter;
    int kind;             // the kind that holds the first sentence
  } cases[] = {
      {"korean in mode 0, new mode", 0, K("안녕하세요. 반갑습니다."), kPreviewNewMode,
       "韓国語のようです", false, 1, 1},
      {"korean in mode 2, current mode", 2, K("안녕하세요. 반갑습니다."), kPreviewCurrentMode,
       "韓国語のようです", false, 2, 0},
      {"japanese in mode 1, new mode", 1, J("今日は晴れです。"), kPreviewNewMode,
       "日本語のようです", false, 0, 0},
      {"japanese in mode 0", 0, J("今日は晴れです。"), kPreviewNewMode, "", false, 0, 0},
      {"korean in mode 1", 1, K("안녕하세요. 반갑습니다."), kPreviewNewMode, "", false, 1, 1},
      {"undetermined, third button", 0, Utf16File(u"안녕"), kPreviewCurrentMode,
       "言語種別を判定できませんでした", true, 1, 1},
      {"undetermined, closed", 1, Utf16File(u"안녕"), kPreviewCancel,
       "言語種別を判定できませんでした", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.mode);
    window.caretSideFollowsCaret = true;
    host.previews.clear();
    host.previewAnswer = c.answer;
    ASSERT_GT(OpenDocumentFile(*store, Put("m.txt", c.file), kFileKindText), 0);
    ASSERT_EQ(host.previews.size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_NE(plat::SjisToUtf8(host.previews[0].message).find(c.message), std::string::npos);
      EXPECT_EQ(host.previews[0].twoPanes, c.twoPanes);
    }
    EXPECT_EQ(host.mode, c.modeAfter);
    EXPECT_NE(Text(1, c.kind), "");
    EXPECT_EQ(Text(1, c.kind).find('?'), std::string::npos);
  }
}

// A failed or cancelled open is a negative result, so the document is never bound to the
// file, and the document that was open stays as it was: nothing is emptied before the new
// document is really taking its place.
TEST_F(OpenTest, FailedOrCancelledOpensKeepTheOpenDocument) {
  struct Case {
    const char* name;
    std::string file;  // empty name below: no file at all
    int kind;
    int answer;        // of the mode preview
    const char* box;   // UTF-8, empty when none
    bool modeRefused = false;  // the new mode chosen, but its change cancelled
  } cases[] = {
      {"missing.txt", "", kFileKindText, kPreviewNewMode, "ファイルが開けませんでした。"},
      {"x.dat", "abc", 3, kPreviewNewMode, "サポートされていないファイルタイプです。"},
      {"plain.out", J("ただの文章です。\n"), kFileKindBilingual, kPreviewNewMode,
       "対訳ファイルの種別が判定できません。"},
      {"empty.out", "", kFileKindBilingual, kPreviewNewMode, "対訳ファイルの種別が判定できません。"},
      {"binary.out", "**/M\n" + std::string("a\0b", 3) + "\nx\n", kFileKindBilingual,
       kPreviewNewMode, "テキスト以外のデータ"},
      {"nul.txt", J("前半") + std::string(1, '\0') + J("後半です。"), kFileKindText, kPreviewNewMode,
       "テキスト以外のデータ"},
      {"k.txt", K("안녕하세요. 반갑습니다."), kFileKindText, kPreviewCancel, ""},
      {"k.out", "++/M\n" + K("한국어") + "\n" + J("日本語") + "\n", kFileKindBilingual, kPreviewCancel,
       ""},
      {"k-refused.txt", K("안녕하세요. 반갑습니다."), kFileKindText, kPreviewNewMode, "", true},
      {"k-refused.out", "++/M\n" + K("한국어") + "\n" + J("日本語") + "\n", kFileKindBilingual,
       kPreviewNewMode, "", true},
  };
  Add(J("元の文"), K("원래 문장"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.boxes.clear();
    host.previewAnswer = c.answer;
    host.refuseModeCommands = c.modeRefused;
    const std::string path =
        std::string(c.name) == "missing.txt" ? Path(c.name) : Put(c.name, c.file);
    EXPECT_LT(OpenDocumentFile(*store, path, c.kind), 0);
    if (*c.box != '\0') {
      EXPECT_TRUE(host.SawBox(c.box));
    }
    EXPECT_EQ(store->GetSentenceCount(), 1);
    EXPECT_EQ(Text(1, 0), J("元の文"));
    EXPECT_EQ(Text(1, 1), K("원래 문장"));
    EXPECT_EQ(host.mode, 0);
  }
}

TEST_F(OpenTest, EmptyPlainFileLoadsNothingWithoutAsking) {
  EXPECT_EQ(OpenDocumentFile(*store, Put("empty.txt", ""), kFileKindText), 0);
  EXPECT_TRUE(host.previews.empty());
  EXPECT_TRUE(host.SawStatus("テキスト読み込みは行われませんでした。"));
}

// Bilingual documents survive open and save byte for byte in both encodings.
TEST_F(OpenTest, BilingualDocumentOpenedAndSavedComesBackUnchanged) {
  for (int mode : {0, 1}) {
    for (bool unicode : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (unicode ? " utf-16" : " bytes"));
      Make(mode);
      const std::string marker = mode == 1 ? "++/M\n" : "**/M\n";
      const std::string first = mode == 1 ? K("안녕하세요.") : J("こんにちは。");
      const std::string second = mode == 1 ? J("こんにちは。") : K("안녕하세요.");
      const int type = mode == 1 ? 1 : 2;
      const std::string doc = marker + first + "\n" + second + "\n" + marker + "\n" +
                              (mode == 1 ? J("訳だけ") : K("번역만")) + "\n";
      ASSERT_EQ(OpenDocumentFile(*store, Put("in.out", doc), kFileKindBilingual), 2);
      ASSERT_EQ(Seg().WriteBilingual(type, Path("a.out"), 0, -1, 0, unicode), 0);
      const std::string written = Get("a.out");
      ASSERT_EQ(OpenDocumentFile(*store, Path("a.out"), kFileKindBilingual), 2);
      ASSERT_EQ(Seg().WriteBilingual(type, Path("b.out"), 0, -1, 0, unicode), 0);
      EXPECT_EQ(Get("b.out"), written);
      if (!unicode) {
        EXPECT_EQ(written, doc);
      }
      EXPECT_TRUE(host.previews.empty());
    }
  }
}

// A plain text with wrapped lines, translated and saved as a bilingual document, comes back
// with every text of every sentence: a line break stored inside a text (hidden in a Japanese
// text, shown as a blank in a Korean one) never splits its record.
TEST_F(OpenTest, BilingualDocumentOfWrappedTextComesBackTextForText) {
  struct Direction {
    int mode;
    std::string plain;
    int source, target, type;
    std::vector<std::string> translations;
    std::string firstSource, firstTarget;  // as displayed
  };
  // The first and third Japanese sentences keep the line break of the wrap.
  const std::string japanese = J("これは長い文で、途中で\n改行されています。次の文です。\n三つ目の\n文です。\n");
  const std::vector<std::string> korean = {K("이것은 긴 문장이고 도중에\n줄이 바뀝니다."),
                                           K("다음 문장입니다."), K("세 번째 문장입니다.")};
  const Direction directions[] = {
      {0, japanese, kKindJapanese, kKindKorean, 2, korean,
       J("これは長い文で、途中で改行されています。"), K("이것은 긴 문장이고 도중에 줄이 바뀝니다.")},
      {2, japanese, kKindJapanese, kKindKorean, 2, korean,
       J("これは長い文で、途中で改行されています。"), K("이것은 긴 문장이고 도중에 줄이 바뀝니다.")},
      // A Korean text is cut at its line breaks too: here only the translations hold one.
      {1, K("이것은 긴 문장이고 도중에 줄이 바뀝니다. 다음 문장입니다. 세 번째 문장입니다."),
       kKindKorean, kKindBack, 1,
       {J("これは長い文で、途中で\n改行されています。"), J("次の文です。"), J("三つ目の文です。")},
       K("이것은 긴 문장이고 도중에 줄이 바뀝니다."), J("これは長い文で、途中で 改行されています。")},
  };
  for (const Direction& d : directions) {
    for (bool unicode : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << d.mode << (unicode ? " utf-16" : " bytes"));
      Make(d.mode);
      window.caretSideFollowsCaret = true;
      ASSERT_EQ(OpenDocumentFile(*store, Put("wrapped.txt", d.plain), kFileKindText), 3);
      for (int s = 1; s <= 3; ++s)
        ASSERT_EQ(store->SetText(s, d.target, d.translations[s - 1].c_str(), kBySentence, false), kOk);
      ASSERT_NE(Text(1, d.target).find('\n'), std::string::npos);
      std::vector<std::string> sources, targets;
      for (int s = 1; s <= 3; ++s) {
        sources.push_back(store->DisplayedText(s, d.source, kBySentence));
        targets.push_back(store->DisplayedText(s, d.target, kBySentence));
      }
      EXPECT_EQ(sources[0], d.firstSource);
      EXPECT_EQ(targets[0], d.firstTarget);
      ASSERT_EQ(Seg().WriteBilingual(d.type, Path("wrapped.out"), 0, -1, 0, unicode), 0);
      ASSERT_EQ(OpenDocumentFile(*store, Path("wrapped.out"), kFileKindBilingual), 3);
      for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Text(s, d.source), sources[s - 1]);
        EXPECT_EQ(Text(s, d.target), targets[s - 1]);
      }
    }
  }
}

// A file read only in part shows what was read but is never bound to the file: saving the
// part under its name would lose the rest.
TEST_F(OpenTest, FilesReadInPartAreNotBound) {
  std::string manyLines;
  for (int i = 0; i <= kMaxSentences; ++i) manyLines += J("行です。\n");
  struct Case {
    const char* name;
    std::string file;
    int kind;
    int result;
    int sentences;
    const char* box;
  } cases[] = {
      {"whole.out", "**/M\na\nb\n", kFileKindBilingual, 1, 1, ""},
      {"long.out", "**/M\na\nb\n**/M\n" + std::string(33000, 'x') + "\nd\n**/M\ne\nf\n",
       kFileKindBilingual, kErrOpenedInPart, 1, "行目が長すぎる"},
      {"short.out", "**/M\na\nb\n**/M\nc\n", kFileKindBilingual, kErrOpenedInPart, 1,
       "行がそろっていない"},
      {"many.txt", manyLines, kFileKindText, kErrOpenedInPart, kMaxSentences, "最大処理行数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.boxes.clear();
    EXPECT_EQ(OpenDocumentFile(*store, Put(c.name, c.file), c.kind), c.result);
    EXPECT_EQ(store->GetSentenceCount(), c.sentences);
    if (*c.box == '\0') {
      EXPECT_TRUE(host.boxes.empty());
    } else {
      EXPECT_TRUE(host.SawBox(c.box));
    }
  }
}

// Characters that no code page of the editor holds become "?"; the status bar says how many,
// once for the whole file, and a warning names the file.
TEST_F(OpenTest, ReplacedCharactersAreCountedOnce) {
  struct Case {
    const char* name;
    std::string file;
    int kind;
    const char* status;  // UTF-8; empty: nothing was replaced
  } cases[] = {
      {"utf8-accents.txt", "caf\u00e9 na\u00efve \U0001F600です。", kFileKindText,
       "変換できない文字 3 個を「?」に置き換えました。"},
      {"utf8-lines.out", "**/M\n\u00e9\u00e8\n\U0001F600\n", kFileKindBilingual,
       "変換できない文字 3 個を「?」に置き換えました。"},
      {"utf8-clean.txt", Utf8File("きれいな文です。"), kFileKindText, ""},
      {"accents.txt", Utf16File(u"caf\u00e9 na\u00efve \U0001F600です。"), kFileKindText,
       "変換できない文字 3 個を「?」に置き換えました。"},
      {"lines.out", Utf16File(u"**/M\r\n\u00e9\u00e8\r\n\U0001F600\r\n"), kFileKindBilingual,
       "変換できない文字 3 個を「?」に置き換えました。"},
      {"clean.txt", Utf16File(u"きれいな文です。"), kFileKindText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.status.clear();
    host.boxes.clear();
    ASSERT_GT(OpenDocumentFile(*store, Put(c.name, c.file), c.kind), 0);
    int told = 0;
    for (const std::string& s : host.status)
      if (s.find("変換できない文字") != std::string::npos) ++told;
    EXPECT_EQ(told, *c.status == '\0' ? 0 : 1);
    EXPECT_EQ(host.SawBox(std::string(c.name) + " の 3 文字はエディタの文字コード"),
              *c.status != '\0');
    if (*c.status != '\0') {
      EXPECT_TRUE(host.SawStatus(c.status));
      EXPECT_NE(Text(1, 0).find('?'), std::string::npos);
    }
  }
}

// A UTF-16 file whose last byte has no pair (a file cut short) is told as a character that
// became "?", not lost without a word.
TEST_F(OpenTest, AnOddLastByteOfAUtf16FileIsToldAsAReplacedCharacter) {
  for (int kind : {kFileKindText, kFileKindBilingual}) {
    SCOPED_TRACE(kind);
    host.status.clear();
    host.boxes.clear();
    const std::string file = kind == kFileKindText ? Utf16File(u"きれいな文です。") + "\x42"
                                                   : Utf16File(u"**/M\r\n本です。\r\n") + "\x42";
    ASSERT_GT(OpenDocumentFile(*store, Put("cut.txt", file), kind), 0);
    EXPECT_TRUE(host.SawStatus("変換できない文字 1 個を「?」に置き換えました。"));
    EXPECT_TRUE(host.SawBox("cut.txt の 1 文字はエディタの文字コード"));
  }
}

class WriteTextTest : public OpenTest {
 protected:
  void AddRow(const char* k0, const char* k1, const char* k12, std::uint16_t flags = 0) {
    ASSERT_EQ(store->AddSentence(store->GetRowCount(), k0, k1, k12, flags, 0, kByRow, k0, false), kOk);
  }
  std::string Write(int kind, bool unicode = false) {
    EXPECT_EQ(Seg().WriteText(Path("w.txt"), kind, 0, -1, unicode), 0);
    return Get("w.txt");
  }
};

TEST_F(WriteTextTest, SourceTextJoinsAsciiSentenceEnds) {
  AddRow("One.", "", "");
  AddRow("Two:", "", "");
  AddRow("Three?", "", "");
  AddRow(" Four!", "", "");
  AddRow("Five;", "", "");
  AddRow("\n", "\n", "\n", kFlagLineBreak);
  AddRow("Six", "", "");
  EXPECT_EQ(Write(kKindJapanese), "One.  Two: Three? Four!  Five;\nSix");
}

TEST_F(WriteTextTest, TranslationsAreJoinedWithBlanks) {
  const std::string ks = K("번역");
  AddRow("a", "Done.", "");
  AddRow("b", ks.c_str(), "");
  AddRow("c", nullptr, "");
  AddRow("d", "x", "");
  AddRow("\n", "\n", "\n", kFlagLineBreak);
  AddRow("e", "y", "");
  EXPECT_EQ(Write(kKindKorean), "Done.  " + ks + " x \ny");
}

TEST_F(WriteTextTest, BackTranslationDropsShortBlankRunsAfterJapaneseSentenceEnds) {
  const std::string end = J("終わり。"), comma = J("途中、"), plain = J("普通");
  struct Case { std::string before; std::string blanks; bool kept; } cases[] = {
      {end, " ", false},   {end, "   ", false}, {end, "    ", true},
      {comma, "  ", false}, {plain, " ", true}, {"ASCII.", " ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + "|" + c.blanks + "|");
    store->Clear(false, false);
    AddRow("a", "b", c.before.c_str());
    AddRow("a", "b", c.blanks.c_str());
    AddRow("a", "b", "x");
    EXPECT_EQ(Write(kKindBack), c.before + (c.kept ? c.blanks : "") + "x");
  }
}

TEST_F(WriteTextTest, Utf16ConvertsKoreanFrom949AndEverythingElseFrom932) {
  Make(1);
  AddRow(J("日本").c_str(), K("한국").c_str(), J("日本").c_str());
  EXPECT_EQ(Write(kKindKorean, true), Utf16File(u"한국"));
  EXPECT_EQ(Write(kKindBack, true), Utf16File(u"日本"));
  EXPECT_EQ(Write(kKindJapanese, true), Utf16File(u"日本"));
}

// Each row's own side: a Korean row is converted from 949 even though the kind asked is not 1.
TEST_F(WriteTextTest, Utf16OwnSideConvertsEachRowByItsSide) {
  AddRow(J("日本").c_str(), K("한국").c_str(), "", kFlagSide);
  AddRow(J("日本").c_str(), K("한국").c_str(), "");
  EXPECT_EQ(Write(kKindOwnSide, true), Utf16File(u"한국 日本"));
}

TEST_F(WriteTextTest, FileThatCannotBeCreatedIsReported) {
  AddRow("a", "b", "c");
  EXPECT_EQ(Seg().WriteText(folder + "/no/such/folder/w.txt", 0, 0, -1, false), kErrWorkFile);
  EXPECT_TRUE(host.SawBox("ファイルが開けませんでした。"));
  EXPECT_GT(host.beeps, 0);
}

// A save that cannot be written (here the name is taken by a folder) is a failure the caller
// sees, so the document keeps its modified mark; the file is left as it was.
TEST_F(WriteTextTest, FailedWritesAreFailures) {
  AddRow("a", "b", "c");
  const std::string taken = Path("taken");
  ASSERT_TRUE(std::filesystem::create_directory(taken));
  struct Case {
    const char* name;
    std::function<int()> save;
    int result;
  } cases[] = {
      {"bilingual", [&] { return Seg().WriteBilingual(2, taken, 0, -1, 0, false); }, -1},
      {"bilingual utf-16", [&] { return Seg().WriteBilingual(2, taken, 0, -1, 0, true); }, -1},
      {"text", [&] { return Seg().WriteText(taken, kKindJapanese, 0, -1, false); }, kErrWorkFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.boxes.clear();
    host.status.clear();
    EXPECT_EQ(c.save(), c.result);
    // The file system's refusal is told as what it is, not as a lack of disk space, and the
    // status line ends with the failure, not with the writing under way.
    EXPECT_TRUE(host.SawBox("taken はフォルダーです。")) << (host.boxes.empty() ? "" : host.boxes[0].text);
    EXPECT_FALSE(host.SawBox("空き容量"));
    EXPECT_FALSE(host.SawStatus("保存しました"));
    ASSERT_FALSE(host.status.empty());
    EXPECT_EQ(host.status.back(), "保存できませんでした。");
    EXPECT_TRUE(std::filesystem::is_directory(taken));
  }
}

}  // namespace
}  // namespace tav::doc
