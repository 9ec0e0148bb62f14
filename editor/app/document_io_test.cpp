// Saving every output kind and opening the file again gives the same bytes; a save that
// wrote nothing keeps the document modified.
#include "editor/app/document_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor/window/window_test_support.h"
#include "platform/files.h"

namespace tav::app {
namespace {

class IdleView : public win::EditorView {
 public:
  bool IsTranslating() const override { return false; }
  void StopTranslation() override {}
  void ShowCorrespondence() override {}
  void ChangeTranslation() override {}
  void TranslateSelectedSentences() override {}
  void SyncImeToPane() override {}
};

struct Editor {
  explicit Editor(int mode) : fx(mode) {
    edit = &fx.MakeEditor<win::CPaneEdit>(640, 400, view, fx.docHost.ime);
  }
  win::WindowFixture fx;
  IdleView view;
  win::CPaneEdit* edit = nullptr;
};

std::string Bytes(const std::string& path) {
  std::string bytes;
  plat::ReadWholeFile(path, &bytes);
  return bytes;
}

TEST(DocumentIoTest, OutputKindsFollowTheModesTexts) {
  // A Japanese-source document (three-way or Japanese-to-Korean) writes kinds 0 and 1.
  for (int mode : {0, 2}) {
    EXPECT_EQ(OutputKindFor(kSaveBilingual, mode), 2);
    EXPECT_EQ(OutputKindFor(kSaveTranslation, mode), 7);
    EXPECT_EQ(OutputKindFor(kSaveSourceUnicode, mode), 9);
    EXPECT_EQ(SaveSuffixFor(kSaveBilingual, mode), "_jk.out");
  }
  EXPECT_EQ(OutputKindFor(kSaveBilingual, 1), 3);
  EXPECT_EQ(OutputKindFor(kSaveTranslationUnicode, 1), 11);
  EXPECT_EQ(OutputKindFor(kSaveSource, 1), 7);
  EXPECT_EQ(SaveSuffixFor(kSaveTranslation, 1), "_j.txt");
  EXPECT_EQ(OutputKindFor(6, 0), 0);
  EXPECT_EQ(FileKindOf("/x/A.OUT"), 1);
  EXPECT_EQ(FileKindOf("/x.out/a.txt"), 5);
  EXPECT_EQ(FileKindOf("noext"), 5);
}

// Each kind is written from a document of the mode whose save dialog offers it, opened again
// as the file it is and saved in the same kind: after one such round the bytes stay the same.
TEST(DocumentIoTest, EveryOutputKindOpensAndSavesAgainByteForByte) {
  struct Case {
    int kind;       // written from a document of `sourceMode`
    int sourceMode;
    int openMode;   // opened again in this mode, as text or bilingual
    int fileKind;
    int againKind;  // the kind saved from the opened document
  };
  const Case cases[] = {
      {2, 0, 0, 1, 2}, {12, 0, 0, 1, 12}, {6, 0, 0, 5, 6},  {9, 0, 0, 5, 9},
      {7, 0, 1, 5, 7}, {10, 0, 1, 5, 10}, {3, 1, 1, 1, 3},  {13, 1, 1, 1, 13},
      {8, 1, 0, 5, 6}, {11, 1, 0, 5, 9},
  };
  const std::string j1 = win::WindowFixture::J("今日は晴れです。");
  const std::string k1 = win::WindowFixture::K("오늘은 맑습니다.");
  const std::string b1 = win::WindowFixture::J("今日は晴れています。");
  const std::string j2 = win::WindowFixture::J("明日は雨でしょう。");
  const std::string k2 = win::WindowFixture::K("내일은 비가 오겠지요.");
  const std::string b2 = win::WindowFixture::J("明日は雨が降るでしょう。");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Editor source(c.sourceMode);
    if (c.sourceMode == 0)
      source.fx.Load({{j1, k1, b1}, {j2, k2, b2}});
    else
      source.fx.Load({{"", k1, b1}, {"", k2, b2}});
    const std::string folder = source.fx.folder + "/";
    source.fx.Store().MarkModified();
    ASSERT_TRUE(SaveDocument(*source.edit, folder + "first", c.kind));
    EXPECT_FALSE(source.fx.Store().IsModified());
    std::string previous = folder + "first";
    std::vector<std::string> rounds;
    for (int round = 0; round < 2; ++round) {
      Editor opened(c.openMode);
      ASSERT_TRUE(OpenDocument(*opened.edit, previous, c.fileKind));
      EXPECT_TRUE(opened.fx.docHost.previews.empty());
      const std::string next = folder + "round" + std::to_string(round);
      ASSERT_TRUE(SaveDocument(*opened.edit, next, c.againKind));
      rounds.push_back(Bytes(next));
      previous = next;
    }
    EXPECT_EQ(rounds[0], rounds[1]);
    // Nothing of the texts was lost on the way.
    Editor last(c.openMode);
    ASSERT_TRUE(OpenDocument(*last.edit, previous, c.fileKind));
    std::string all;
    for (int s = 1; s <= last.fx.Store().GetSentenceCount(); ++s)
      for (int kind : {0, 1, 12}) all += last.fx.Text(s, kind) + "|";
    const bool korean = c.kind == 2 || c.kind == 12 || c.kind == 7 || c.kind == 10 ||
                        c.kind == 3 || c.kind == 13;
    const bool back = c.kind == 3 || c.kind == 13 || c.kind == 8 || c.kind == 11;
    const bool source0 = c.kind == 2 || c.kind == 12 || c.kind == 6 || c.kind == 9;
    for (const auto& [want, text] : {std::pair{korean, k2}, std::pair{back, b2}, std::pair{source0, j2}})
      if (want) { EXPECT_NE(all.find(text), std::string::npos) << all; }
  }
}

TEST(DocumentIoTest, ASaveThatWroteNothingKeepsTheDocumentModified) {
  Editor editor(0);
  editor.fx.Load({{"a", "b"}});
  editor.fx.Store().MarkModified();
  EXPECT_FALSE(SaveDocument(*editor.edit, editor.fx.folder + "/missing/folder/x.txt", 6));
  EXPECT_TRUE(editor.fx.Store().IsModified());
  EXPECT_FALSE(SaveDocument(*editor.edit, editor.fx.folder + "/x.txt", 5));
  EXPECT_TRUE(editor.fx.docHost.SawBox("未サポート"));
  EXPECT_TRUE(editor.fx.Store().IsModified());
  EXPECT_FALSE(plat::FileExists(editor.fx.folder + "/x.txt"));
}

// An open that failed says whether the document it had is gone: a file that cannot be read
// or is refused leaves it; one read only in part has replaced it.
TEST(DocumentIoTest, AFailedOpenTellsWhetherTheDocumentWasReplaced) {
  Editor editor(0);
  editor.fx.Load({{"a", "b"}});
  const std::string folder = editor.fx.folder + "/";
  ASSERT_TRUE(plat::WriteFileAtomic(folder + "short.out", "**/M\na\nb\n**/M\nc\n"));
  ASSERT_TRUE(plat::WriteFileAtomic(folder + "nul.txt", std::string("a\0b", 3)));
  struct Case {
    const char* name;
    bool replaced;
  } cases[] = {{"missing.txt", false}, {"nul.txt", false}, {"short.out", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool replaced = !c.replaced;
    EXPECT_FALSE(OpenDocument(*editor.edit, folder + c.name, 0, &replaced));
    EXPECT_EQ(replaced, c.replaced);
  }
}

}  // namespace
}  // namespace tav::app
