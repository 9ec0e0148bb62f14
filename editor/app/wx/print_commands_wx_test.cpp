// The print, preview and printer set-up commands on the real main window: the selection
// dialog's choices reach the printed pages (read back with pdftotext), refused margins print
// nothing, the preview window shows the layout's pages, and the printer set-up's printer is
// what the selection dialog shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/app/menu_table.h"
#include "editor/app/print_selection.h"
#include "editor/app/wx/frame_test_support.h"
#include "editor/app/wx/main_frame.h"
#include "editor/app/wx/print_command_handlers.h"
#include "editor/app/wx/print_select_dialog.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_table.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/process_launch.h"

namespace tav::app::wxui {
namespace {

namespace fs = std::filesystem;
using win::wxui::WaitFor;

class PrintCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavprint-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previousHook_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::DefaultButton(r.type);
    });
    settings_.SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
    for (const char* key : {"MARGIN_TOP", "MARGIN_BOTTOM", "MARGIN_LEFT", "MARGIN_RIGHT", "JFONT", "JFONTNAME"})
      AppSettings::DeleteUserValue("PRINT", key);
  }
  void TearDown() override {
    if (frame_) {
      frame_->Editor().Store().ClearModified();
      CloseAndWait(frame_);
    }
    plat::SetMessageBoxHook(previousHook_);
    fs::remove_all(root_);
  }
  // A main window in a mode, whose selection dialog is answered by `select`.
  MainFrame& Open(int mode, std::function<bool(PrintSelectDialog&)> select) {
    frame_ = new MainFrame(settings_, mode);
    frame_->Show();
    PrintCommandSetup setup;
    setup.printToFile = Pdf().string();
    setup.select = [this, select](PrintSelectDialog& d) {
      ++dialogs_;
      caption_ = d.GetTitle().utf8_string();
      return select(d);
    };
    setup.pageSetup = [this](wxPrintData& data) {
      ++setups_;
      data.SetPrinterName("Office Laser");
      data.SetPaperId(wxPAPER_A4);
      return true;
    };
    InstallPrintCommands(*frame_, setup);
    WaitFor([] { return false; }, 100);
    return *frame_;
  }
  // Sentences "今日は晴れです<n>。" / "오늘은 맑습니다<n>." / "今日は晴れます<n>。".
  void Fill(int sentences) {
    doc::CSentenceStore& store = frame_->Editor().Store();
    store.Clear(false, false);
    for (int i = 1; i <= sentences; ++i) {
      const std::string n = std::to_string(i);
      store.AddSentence(store.GetRowCount(), plat::Utf8ToSjis("今日は晴れです" + n + "。").c_str(),
                        plat::Utf8ToKs("오늘은 맑습니다" + n + ".").c_str(),
                        plat::Utf8ToSjis("今日は晴れます" + n + "。").c_str(), 0, 0, doc::kByRow, nullptr, false);
    }
    frame_->Editor().ResetPanes();
  }
  fs::path Pdf() const { return root_ / "printed.pdf"; }
  std::string PdfText() {
    const std::string out = (root_ / "printed.txt").string();
    std::string error;
    auto child = plat::LaunchProcess({"pdftotext", "-enc", "UTF-8", Pdf().string(), out}, {}, &error);
    if (!child) {
      ADD_FAILURE() << error;
      return {};
    }
    child->Wait(-1);
    std::ifstream in(out, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void SetNumber(PrintSelectDialog& d, int id, const char* text) {
    static_cast<wxTextCtrl*>(d.Control(id))->SetValue(text);
    d.LeaveNumber(id);
  }
  static void SetMargin(PrintSelectDialog& d, int id, int mm) {
    auto* spin = static_cast<wxSpinCtrl*>(d.Control(id));
    spin->SetValue(mm);
    wxSpinEvent e(wxEVT_SPINCTRL, id);
    e.SetEventObject(spin);
    e.SetPosition(mm);
    spin->ProcessWindowEvent(e);
  }

  AppSettings settings_;
  MainFrame* frame_ = nullptr;
  fs::path root_;
  std::vector<std::string> boxes_;
  plat::MessageBoxHook previousHook_;
  int dialogs_ = 0, setups_ = 0;
  std::string caption_;
};

TEST_F(PrintCommandTest, TheCommandsAreEnabledWhileNoTranslationRuns) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese, [](PrintSelectDialog&) { return false; });
  Fill(2);
  for (int command : {kMenuFilePrint, kMenuFilePrintPreview, kMenuFilePrintSetup})
    EXPECT_TRUE(frame.CommandStateOf(command).enabled) << command;
  // Cancelling the selection prints nothing.
  frame.OnCommand(kMenuFilePrint);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(caption_, "印刷選択");
  EXPECT_FALSE(fs::exists(Pdf()));
}

TEST_F(PrintCommandTest, ThePrintedPagesShowTheChosenTextsAndSentences) {
  const struct {
    int mode;
    std::vector<int> clicks;
    const char* first;
    const char* last;
    std::vector<std::string> shown, absent;
  } cases[] = {
      // Korean to Japanese, side by side: Korean and the Japanese translation, numbered.
      {doc::kModeKoreanToJapanese, {}, "1", "60",
       {"오늘은 맑습니다1.", "今日は晴れます1。", "오늘은 맑습니다60.", "今日は晴れます60。", "60"},
       {"今日は晴れです1。"}},
      // The three-way mode, the source only, sentences 5 to 7.
      {doc::kModeJapaneseKoreanJapanese, {kPsSourceOnly}, "5", "7",
       {"今日は晴れです5。", "今日は晴れです7。"},
       {"今日は晴れです4。", "今日は晴れです8。", "오늘은"}},
      // The three-way mode, Japanese and Korean side by side.
      {doc::kModeJapaneseKoreanJapanese, {kPsDirectionJk}, "2", "3",
       {"今日は晴れです2。", "오늘은 맑습니다3."}, {"今日は晴れます2。", "今日は晴れです4。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    MainFrame& frame = Open(c.mode, [&](PrintSelectDialog& d) {
      for (int click : c.clicks) d.ClickRadio(click);
      SetNumber(d, kPsFirstSentence, c.first);
      SetNumber(d, kPsLastSentence, c.last);
      return true;
    });
    frame.SetTitle("x");
    Fill(60);
    frame.OnCommand(kMenuFilePrint);
    ASSERT_TRUE(fs::exists(Pdf()));
    const std::string text = PdfText();
    const auto pages = std::count(text.begin(), text.end(), '\f');
    ASSERT_GE(pages, 1);
    for (const std::string& s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
    // Every page carries the title and its number of the page count.
    const std::string of = "/" + std::to_string(pages);
    EXPECT_NE(text.find("無題"), std::string::npos);
    EXPECT_NE(text.find("Page: 1" + of), std::string::npos) << text;
    EXPECT_NE(text.find("Page: " + std::to_string(pages) + of), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
    frame_->Editor().Store().ClearModified();
    CloseAndWait(frame_);
    frame_ = nullptr;
    fs::remove(Pdf());
  }
}

// A word of the printed pages as pdftotext places it.
struct PdfWord {
  double xMin, xMax;
  std::string text;
  bool hangul;
  bool japanese;  // holds kana or kanji
};

// The words of each page of a PDF, read with "pdftotext -bbox".
std::vector<std::vector<PdfWord>> PdfWords(const fs::path& pdf, const fs::path& out) {
  std::string error;
  auto child = plat::LaunchProcess({"pdftotext", "-bbox", "-enc", "UTF-8", pdf.string(), out.string()}, {}, &error);
  if (!child) {
    ADD_FAILURE() << error;
    return {};
  }
  child->Wait(-1);
  std::ifstream in(out, std::ios::binary);
  std::vector<std::vector<PdfWord>> pages;
  std::string line;
  auto number = [&line](const char* name) {
    const std::size_t at = line.find(std::string(name) + "=\"");
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + std::strlen(name) + 2);
  };
  while (std::getline(in, line)) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    const std::size_t open = line.find("<word ");
    if (open == std::string::npos || pages.empty()) continue;
    const std::size_t start = line.find('>', open) + 1, end = line.find("</word>");
    PdfWord word{number("xMin"), number("xMax"), line.substr(start, end - start), false, false};
    const std::u16string wide = plat::ToUtf16(word.text, plat::kCpUtf8);
    word.hangul = std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; });
    word.japanese = std::any_of(wide.begin(), wide.end(), [](char16_t c) {
      return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
    });
    pages.back().push_back(word);
  }
  return pages;
}

// Three columns of long texts: every Korean line stays inside its column (between the start
// of its own and of the back translation's, by the words' x positions), and the Korean text
// is printed as large as the Japanese text, in the Korean display face.
TEST_F(PrintCommandTest, ThreeColumnsKeepEveryKoreanLineInsideItsColumn) {
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese, [](PrintSelectDialog& d) {
    d.ClickRadio(kPsParallel);
    d.ClickRadio(kPsDirectionJkj);
    return true;
  });
  doc::CSentenceStore& store = frame.Editor().Store();
  store.Clear(false, false);
  for (int i = 1; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    store.AddSentence(
        store.GetRowCount(),
        plat::Utf8ToSjis("今日はとても良い天気なので、私たちは公園へ散歩に行きました。" + n).c_str(),
        plat::Utf8ToKs("오늘은 날씨가 아주 좋아서 우리는 Windows 10 PC를 들고 공원에 산책하러 "
                       "갔습니다. 그리고 점심을 먹었습니다(" + n + ").").c_str(),
        plat::Utf8ToSjis("今日は天気がとても良くて、私たちは公園に散歩しに行きました。" + n).c_str(),
        0, 0, doc::kByRow, nullptr, false);
  }
  frame.Editor().ResetPanes();
  frame.OnCommand(kMenuFilePrint);
  ASSERT_TRUE(fs::exists(Pdf()));
  const auto pages = PdfWords(Pdf(), root_ / "bbox.html");
  ASSERT_FALSE(pages.empty());
  int hangulWords = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    double koreanStart = 1e9;
    for (const PdfWord& w : pages[p])
      if (w.hangul) koreanStart = std::min(koreanStart, w.xMin);
    if (koreanStart == 1e9) continue;
    // The back translation's column: the Japanese words right of the Korean column's start.
    double backStart = 1e9;
    for (const PdfWord& w : pages[p])
      if (w.japanese && w.xMin > koreanStart + 1) backStart = std::min(backStart, w.xMin);
    ASSERT_LT(backStart, 1e9);
    for (const PdfWord& w : pages[p]) {
      if (w.japanese && w.xMin < koreanStart) {
        EXPECT_LE(w.xMax, koreanStart) << w.text;  // the source column
      } else if (!w.japanese && w.xMin >= koreanStart - 1 && w.xMin < backStart) {
        ++hangulWords;
        EXPECT_LE(w.xMax, backStart) << w.text;  // the Korean column
      }
    }
  }
  EXPECT_GT(hangulWords, 40);
  // One syllable of the Korean face is as wide as one kanji of the Japanese: both fonts have
  // the same size.
  const auto& first = pages[0];
  const auto korean = std::find_if(first.begin(), first.end(), [](const PdfWord& w) { return w.text == "오늘은"; });
  const auto japanese = std::find_if(first.begin(), first.end(), [](const PdfWord& w) {
    return w.text.rfind("今日はとても", 0) == 0;
  });
  ASSERT_NE(korean, first.end());
  ASSERT_NE(japanese, first.end());
  const double syllable = (korean->xMax - korean->xMin) / 3;
  const double kanji = (japanese->xMax - japanese->xMin) / plat::ToUtf16(japanese->text, plat::kCpUtf8).size();
  EXPECT_NEAR(syllable / kanji, 1.0, 0.1) << syllable << " " << kanji;
}

TEST_F(PrintCommandTest, RefusedMarginsKeepTheDialogOpenAndPrintNothing) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese, [](PrintSelectDialog& d) {
    SetMargin(d, kPsLeftMargin, 100);
    SetMargin(d, kPsRightMargin, 100);
    return true;
  });
  Fill(3);
  frame.OnCommand(kMenuFilePrint);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], plat::SjisToUtf8(doc::FormatMessageById(kMsgMarginsTooWide)));
  EXPECT_FALSE(fs::exists(Pdf()));
  // The margins were kept all the same.
  EXPECT_EQ(LoadPrintMargins().left, 100u);
}

TEST_F(PrintCommandTest, ANumberFieldThatHoldsNoNumberIsRefused) {
  MainFrame& frame = Open(doc::kModeKoreanToJapanese, [](PrintSelectDialog& d) {
    static_cast<wxTextCtrl*>(d.Control(kPsFirstSentence))->SetValue("abc");
    return true;
  });
  Fill(3);
  frame.OnCommand(kMenuFilePrint);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "正の整数を入力してください。");
  EXPECT_FALSE(fs::exists(Pdf()));
}

TEST_F(PrintCommandTest, ThePreviewWindowShowsTheLayoutsPages) {
  int dialogPages = 0;
  MainFrame& frame = Open(doc::kModeJapaneseKoreanJapanese, [](PrintSelectDialog&) { return true; });
  Fill(120);
  frame.OnCommand(kMenuFilePrintPreview);
  EXPECT_EQ(caption_, "印刷ﾌﾟﾚﾋﾞｭｰ選択");
  PrintPreviewWindow* preview = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* p = dynamic_cast<PrintPreviewWindow*>(w); p && p->IsShown()) preview = p;
    return preview != nullptr;
  }));
  wxPrintPreviewBase* pages = preview->Preview();
  ASSERT_NE(pages, nullptr);
  // The window lays the pages out when it draws the first one.
  WaitFor([&] { return pages->GetMaxPage() > 1; });
  dialogPages = pages->GetMaxPage();
  // 120 sentences in three columns, each followed by an empty line: more than one page.
  EXPECT_GE(dialogPages, 2);
  EXPECT_EQ(pages->GetMinPage(), 1);
  pages->SetCurrentPage(dialogPages);
  EXPECT_EQ(pages->GetCurrentPage(), dialogPages);
  preview->Close(true);
  WaitFor([] { return false; }, 200);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PrintCommandTest, ThePrinterSetUpIsWhatTheSelectionDialogShows) {
  std::string printer, paper;
  MainFrame& frame = Open(doc::kModeKoreanToJapanese, [&](PrintSelectDialog& d) {
    printer = static_cast<wxStaticText*>(d.Control(kPsPrinterName))->GetLabel().utf8_string();
    paper = static_cast<wxStaticText*>(d.Control(kPsPaperSize))->GetLabel().utf8_string();
    return false;
  });
  Fill(1);
  frame.OnCommand(kMenuFilePrint);
  EXPECT_EQ(printer, "");  // no printer set up yet
  frame.OnCommand(kMenuFilePrintSetup);
  EXPECT_EQ(setups_, 1);
  frame.OnCommand(kMenuFilePrint);
  EXPECT_EQ(printer, "Office Laser");
  EXPECT_EQ(paper, "用紙ｻｲｽﾞ:210 * 297");
}

}  // namespace
}  // namespace tav::app::wxui
