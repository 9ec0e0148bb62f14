// The word commands in the main window on a display of its own, with the real engines over a
// program folder of the test's own (its learned-word files are the test's): a double click on
// a translated word marks its source word, and the change-translation popup replaces a word
// and, learned, makes the next translation use it, until it is unlearned.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include <filesystem>

#include "editor/app/engine_binding.h"
#include "editor/app/wx/main_frame.h"
#include "editor/window/wx/canvas_test_support.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform_test_env.h"
#include "platform/wx/gui_loop.h"
#include "platform/wx/toolkit_test_environment.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;

std::string g_programFolder;

// A program folder whose libraries and dictionaries are those of the build, and whose
// learned-word files are its own.
class Toolkit : public plat::gui::testing::ToolkitEnvironment {
 public:
  Toolkit() : ToolkitEnvironment("editor_word_wx_tests") {}

 protected:
  void BeforeStart() override {
    g_programFolder = (fs::temp_directory_path() / ("tavwords" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(g_programFolder + "dat");
    for (const auto& entry : fs::directory_iterator(TAV_BIN_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name != "dat") fs::create_symlink(entry.path(), g_programFolder + name);
    }
    for (const auto& entry : fs::directory_iterator(std::string(TAV_BIN_DIR) + "/dat")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("study", 0) == 0) plat::WriteFileAtomic(g_programFolder + "dat/" + name, "");
      else fs::create_symlink(entry.path(), g_programFolder + "dat/" + name);
    }
    ::setenv("TAVLIN_HOME", g_programFolder.c_str(), 1);
  }
  void Started() override {
    pump_ = std::make_unique<plat::gui::GuiMessagePump>([](int) {});
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest& r) { return plat::DefaultButton(r.type); });
    ASSERT_TRUE(BindEngines(g_programFolder));
  }
  void Ending() override {
    UnbindEngines();
    pump_.reset();
  }
  void Ended() override { fs::remove_all(g_programFolder); }

 private:
  std::unique_ptr<plat::gui::GuiMessagePump> pump_;
};
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new Toolkit);

using win::wxui::WaitFor;
// What a translation run in the window allows, in milliseconds.
constexpr int kRunWait = 20000;

class WordCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.SetProgramFolder(g_programFolder);
    frame_ = new MainFrame(settings_, doc::kModeJapaneseToKorean);
    frame_->Show();
    WaitFor([] { return false; }, 0);
  }
  void TearDown() override {
    frame_->Editor().Store().ClearModified();
    frame_->Destroy();
    wxTheApp->Yield(true);
  }
  win::CPaneEdit& Editor() { return frame_->Editor(); }
  std::string Text(int kind) {
    const char* t = Editor().Store().GetText(1, kind, doc::kBySentence);
    return t ? t : "";
  }
  // Puts one Japanese sentence in the document and translates it (in the Korean-to-Japanese
  // mode one Korean sentence).
  void Translate(const std::string& sourceUtf8) {
    const bool korean = frame_->TranslationMode() == doc::kModeKoreanToJapanese;
    const int source = korean ? doc::kKindKorean : doc::kKindJapanese;
    doc::CSentenceStore& store = Editor().Store();
    store.Clear(true, true);
    ASSERT_EQ(store.GetSentenceCount(), 1);  // the empty sentence of an empty document
    const std::string bytes = korean ? plat::Utf8ToKs(sourceUtf8) : plat::Utf8ToSjis(sourceUtf8);
    store.SetText(1, source, bytes.c_str(), doc::kBySentence, true);
    store.CommitEdit(1);
    Editor().ResetPanes();
    Editor().SetCaretPos(win::TextPos{1, 0, 0, source}, doc::kBySentence, false);
    frame_->OnCommand(kMenuTranslateSentence);
    ASSERT_TRUE(WaitFor([&] { return !frame_->IsTranslating(); }, kRunWait));
    ASSERT_FALSE(Text(korean ? doc::kKindBack : doc::kKindKorean).empty());
  }
  // The record of the Japanese word at `offset` in the sentence's map.
  MapRecord RecordAt(int offset) {
    for (const MapRecord& r : ParseMap(Editor().Store().GetPositionMap(0)[1]))
      if (r.sourceStart <= offset && offset < r.sourceStart + r.sourceLength) return r;
    ADD_FAILURE() << "no record at " << offset;
    return {};
  }
  // Bytes of a text the panes mark, as (start, length) of the first run of them.
  std::pair<int, int> MarkedRun(int kind) {
    const auto words = Editor().Pane().BuildDisplayAttributes(1, kind);
    int start = -1, end = -1;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      const int style = words[i] & 0x7F;
      if (style == 5 || style == 6) {
        if (start < 0) start = static_cast<int>(i);
        end = static_cast<int>(i) + 1;
      } else if (start >= 0) {
        break;
      }
    }
    return {start, end - start};
  }
  // Opens the change-translation popup on the word at `offset` of a text (the Japanese by
  // default); `drive` acts in it.
  void ChangeTranslation(int offset, const std::function<void(AltPopupDialog&)>& drive,
                         int kind = doc::kKindJapanese) {
    Editor().ClearSelection(true);
    Editor().SetCaretPos(win::TextPos{1, offset, 0, kind}, doc::kBySentence, false);
    bool driven = false;
    frame_->CallAfter([&] {
      AltPopupDialog* popup = AltPopupDialog::Active();
      ASSERT_NE(popup, nullptr);
      drive(*popup);
      driven = true;
      // A check that failed inside leaves the popup open: it goes as Esc would close it.
      if (AltPopupDialog::Active() == popup && popup->IsModal()) popup->EndModal(wxID_CANCEL);
    });
    frame_->OnCommand(kMenuChangeTranslation);
    EXPECT_TRUE(driven);
    ASSERT_TRUE(WaitFor([&] { return !frame_->IsTranslating(); }, kRunWait));
  }

  AppSettings settings_;
  MainFrame* frame_ = nullptr;
};

TEST_F(WordCommandsTest, ADoubleClickOnATranslatedWordMarksItsSourceWord) {
  Translate("会議は午後三時に始まります。");
  const MapRecord r = RecordAt(0);  // 会議
  int x = 0, y = 0;
  Editor().Pane().PositionToPoint(win::TextPos{1, r.targetStart + 1, 0, doc::kKindKorean}, &x, &y);
  Editor().OnLButtonDblClk(x + 1, y + 2);
  EXPECT_EQ(frame_->CorrespondencePair(), kCorrJapaneseKorean);
  EXPECT_EQ(MarkedRun(doc::kKindJapanese), std::make_pair(r.sourceStart, r.sourceLength));
  EXPECT_EQ(MarkedRun(doc::kKindKorean), std::make_pair(r.targetStart, r.targetLength));
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).utf8_string(), "日⇔韓対応を行いました。");
}

TEST_F(WordCommandsTest, ALearnedTranslationIsUsedByTheNextTranslationUntilItIsUnlearned) {
  const char* sentence = "本を読みます。";
  Translate(sentence);
  const std::string before = Text(doc::kKindKorean);
  // 本 and its other translations.
  const MapRecord r = RecordAt(0);
  const std::string current = Text(doc::kKindKorean).substr(r.targetStart, r.targetLength);
  std::string chosen;
  ChangeTranslation(0, [&](AltPopupDialog& popup) {
    ASSERT_GE(popup.RowCount(), 3);
    EXPECT_EQ(popup.RowText(0), plat::KsToUtf8(current));
    chosen = plat::Utf8ToKs(popup.RowText(1));
    popup.Select(1);
    popup.SetLearn(true);
    EXPECT_TRUE(popup.Accept());
  });
  ASSERT_FALSE(chosen.empty());
  std::string replaced = before;
  replaced.replace(r.targetStart, r.targetLength, chosen);
  EXPECT_EQ(Text(doc::kKindKorean), replaced);
  EXPECT_EQ(fs::file_size(g_programFolder + "dat/study.jk"), 110u);
  // The engine has read the learned word: translated again, the sentence has it (with the
  // particle that fits it, which the manual replacement did not change).
  Translate(sentence);
  EXPECT_NE(Text(doc::kKindKorean), before);
  EXPECT_EQ(Text(doc::kKindKorean).substr(r.targetStart, chosen.size()), chosen);
  // The popup now marks it as learned and offers to withdraw it; that translates the sentence
  // again, as it was at first.
  ChangeTranslation(0, [&](AltPopupDialog& popup) {
    EXPECT_EQ(popup.RowText(0), plat::KsToUtf8(chosen) + "  ← 学習");
    // The caption is the Japanese word; each text is drawn in its language's font, the mark
    // after the Korean translation and the special rows in the Japanese one.
    EXPECT_EQ(popup.GetTitle().utf8_string(), "本");
    const auto codePages = [&](int row) {
      std::vector<unsigned> pages;
      for (const win::CandidatePart& part : popup.List()->Items().ItemParts(row).parts)
        pages.push_back(part.codePage);
      return pages;
    };
    EXPECT_EQ(codePages(0), (std::vector<unsigned>{949, 932}));
    const std::vector<int> offsets = popup.List()->PartOffsets(0);
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_GT(offsets[1], 0);  // the mark follows the translation on its line
    EXPECT_EQ(codePages(1), std::vector<unsigned>{949});
    int unlearn = -1;
    for (int i = 0; i < popup.RowCount(); ++i)
      if (popup.RowText(i) == "((学習解除))") unlearn = i;
    ASSERT_GE(unlearn, 0);
    EXPECT_EQ(codePages(unlearn), std::vector<unsigned>{932});
    popup.Select(unlearn);
    EXPECT_TRUE(popup.Accept());
  });
  EXPECT_EQ(Text(doc::kKindKorean), before);
  // The record is gone (the engine may leave an empty file in its place).
  const std::string study = g_programFolder + "dat/study.jk";
  EXPECT_TRUE(!fs::exists(study) || fs::file_size(study) == 0);
}

// Korean to Japanese: the caption carries the Korean word, and the list's Japanese texts are
// drawn in the Japanese font.
TEST_F(WordCommandsTest, AKoreanWordsPopupHasTheWordInItsCaptionAndJapaneseRows) {
  ASSERT_TRUE(frame_->SetTranslationMode(doc::kModeKoreanToJapanese));
  Translate("학교에 갑니다.");
  ChangeTranslation(0, [&](AltPopupDialog& popup) {
    EXPECT_EQ(popup.GetTitle().utf8_string(), "학교에");  // the word and its particle: one record
    ASSERT_GE(popup.RowCount(), 2);
    EXPECT_EQ(popup.RowText(0), "学校に");
    for (int i = 0; i < popup.RowCount(); ++i)
      for (const win::CandidatePart& part : popup.List()->Items().ItemParts(i).parts)
        EXPECT_EQ(part.codePage, 932u) << popup.RowText(i);
    popup.EndModal(wxID_CANCEL);
  }, doc::kKindKorean);
}

// A long word with short translations: the popup is still wide enough for its caption to show
// the whole word beside the window manager's buttons.
TEST_F(WordCommandsTest, ThePopupIsWideEnoughForTheWordInItsCaption) {
  AltPopupModel model;
  model.direction = contract::Direction::kKoreanToJapanese;
  model.source = plat::Utf8ToKs("대한민국국회의사당에서는");
  model.current = plat::Utf8ToSjis("国");
  model.Build(0);
  AltPopupDialog popup(frame_, model, wxPoint(10, 10), frame_->Canvas().Fonts());
  int titleWidth = 0;
  popup.GetTextExtent(popup.GetTitle(), &titleWidth, nullptr, nullptr, nullptr,
                      &frame_->Canvas().Fonts().Korean());
  EXPECT_GE(popup.GetSize().x, titleWidth + 100);
}

TEST_F(WordCommandsTest, TheListRefusesOkOnNothingAndEscapeChangesNothing) {
  Translate("会議は午後三時に始まります。");
  const std::string before = Text(doc::kKindKorean);
  ChangeTranslation(12, [&](AltPopupDialog& popup) {
    popup.List()->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(popup.Accept());
    popup.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(Text(doc::kKindKorean), before);
  EXPECT_FALSE(Editor().Store().GetFlags(1, doc::kBySentence) & 0x2);
}

}  // namespace
}  // namespace tav::app::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
