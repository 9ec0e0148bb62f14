// Korean composition through a real input-method context: keys from the X server reach the
// toolkit, which hands them to the window's GTK input context; a small Korean input method of
// our own (loaded as a GTK input-method module) composes jamo into syllables and signals its
// composition string and commits as any input method does. The syllable being composed must
// stand in the text at the caret while it is composed (saved as a screenshot for a look).
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "editor/document/recording_host_test_support.h"
#include "editor/window/wx/canvas_test_support.h"
#include "editor/window/wx/editor_canvas.h"
#include "platform/codepage.h"
#include "platform/wx/toolkit_test_environment.h"

namespace tav::win::wxui {
namespace {

namespace fs = std::filesystem;

// The toolkit, started with the test input method as the one every input context uses.
class Toolkit : public plat::gui::testing::ToolkitEnvironment {
 public:
  Toolkit() : ToolkitEnvironment("editor_window_ime_tests") {}

 protected:
  void BeforeStart() override {
    folder_ = (fs::temp_directory_path() / ("tavime" + std::to_string(::getpid()))).string();
    fs::create_directories(folder_);
    const std::string cache = folder_ + "/immodules.cache";
    std::ofstream(cache) << "\"" << TAV_TEST_IM_MODULE << "\"\n"
                         << "\"tav-hangul\" \"Test Hangul\" \"\" \"\" \"ko\"\n";
    ::setenv("GTK_IM_MODULE_FILE", cache.c_str(), 1);
    ::setenv("GTK_IM_MODULE", "tav-hangul", 1);
  }
  void Started() override { wxImage::AddHandler(new wxPNGHandler); }
  void Ended() override { fs::remove_all(folder_); }

 private:
  std::string folder_;
};
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new Toolkit);

std::string J(const char* utf8) { return plat::Utf8ToSjis(utf8); }
std::string K(const char* utf8) { return plat::Utf8ToKs(utf8); }

class ImeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = (fs::temp_directory_path() / ("tavimew" + std::to_string(::getpid()))).string();
    fs::create_directories(folder_);
    // Korean to Japanese: the caret starts in the Korean text, where a translator types first.
    docHost_.mode = doc::kModeKoreanToJapanese;
    frame_ = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(820, 300));
    canvas_ = new EditorCanvas(frame_, docHost_, view_, ime_);
    ASSERT_EQ(canvas_->CreateEditor(nullptr, 4, folder_.c_str(), (folder_ + "/").c_str(), 1), 0);
    frame_->Show();
    Settle(300);
    doc::CSentenceStore& store = Editor().Store();
    store.Clear(false, false);
    const char* rows[][3] = {
        {"会議は午後三時から始まります。", "회의는 오후 세 시부터 시작됩니다.", "会議は午後三時から始まります。"},
        {"この本は図書館で借りました。", "이 책은 도서관에서 빌렸습니다.", "この本は図書館で借りました。"},
    };
    for (const auto& r : rows)
      store.AddSentence(store.GetRowCount(), J(r[0]).c_str(), K(r[1]).c_str(), J(r[2]).c_str(), 0,
                        0, doc::kByRow, nullptr, false);
    Editor().ResetPanes();
    Editor().JumpTo(1);
    Settle(200);
  }
  void TearDown() override {
    frame_->Destroy();
    Settle(50);
    fs::remove_all(folder_);
  }
  CPaneEdit& Editor() { return canvas_->Editor(); }
  std::string Text(int s, int kind) {
    const char* t = Editor().Store().GetText(s, kind, doc::kBySentence);
    return t ? t : "<null>";
  }
  wxPoint PointOf(const TextPos& pos) {
    int x = 0, y = 0;
    Editor().Pane().PositionToPoint(pos, &x, &y);
    return {x + 1, y + 2};
  }
  // A click at a text position through the X server.
  void ClickAt(const TextPos& pos) {
    sim_.MouseMove(canvas_->ClientToScreen(PointOf(pos)));
    Settle(100);
    sim_.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return Editor().GetCaretPos() == pos; }));
  }
  void Keys(const char* keys) {
    for (const char* k = keys; *k; ++k) sim_.Char(*k);
  }
  wxImage Screenshot() { return ScreenshotOf(canvas_); }

  std::string folder_;
  doc::RecordingHost docHost_;
  IdleView view_;
  int ime_ = 0;
  wxFrame* frame_ = nullptr;
  EditorCanvas* canvas_ = nullptr;
  wxUIActionSimulator sim_;
};

TEST_F(ImeFixture, TheSyllableBeingComposedStandsInTheKoreanTextAtTheCaret) {
  const std::string before = Text(2, 1);
  ClickAt(TextPos{2, 0, 0, 1});
  sim_.Char(WXK_SPACE, wxMOD_SHIFT);  // Korean input
  Settle(100);
  Keys("rks");  // ㄱ ㅏ ㄴ: 간, still composed
  ASSERT_TRUE(WaitFor([&] { return Text(2, 1) == K("간") + before; })) << plat::KsToUtf8(Text(2, 1));
  EXPECT_EQ(Editor().Ime().State(), kImeProvisional);
  // The composed syllable is drawn in place, where the caret stood.
  canvas_->Refresh();
  canvas_->Update();
  Settle(200);
  const wxImage shot = Screenshot();
  ASSERT_TRUE(shot.IsOk());
  EXPECT_TRUE(shot.SaveFile("editor_ime_composition.png", wxBITMAP_TYPE_PNG));
  const wxPoint at = PointOf(TextPos{2, 0, 0, 1});
  const int lh = Editor().Painter().LineHeight();
  int ink = 0;
  for (int x = at.x; x < at.x + lh; ++x)
    for (int y = at.y; y < at.y + lh - 2; ++y)
      ink += shot.GetRed(x, y) < 128 && shot.GetGreen(x, y) < 128 && shot.GetBlue(x, y) < 128;
  EXPECT_GT(ink, 10) << "the syllable's strokes at the caret";

  // Backspace takes back the last jamo of the composition, not a character of the text.
  sim_.Char(WXK_BACK);
  EXPECT_TRUE(WaitFor([&] { return Text(2, 1) == K("가") + before; })) << plat::KsToUtf8(Text(2, 1));
  // The next vowel moves the final consonant into a new syllable: 간 is committed, 나 composed.
  Keys("sk");
  EXPECT_TRUE(WaitFor([&] { return Text(2, 1) == K("가나") + before; })) << plat::KsToUtf8(Text(2, 1));
  EXPECT_EQ(Editor().Ime().State(), kImeProvisional);
  // A space ends the composition: committed once, then the space.
  sim_.Char(WXK_SPACE);
  EXPECT_TRUE(WaitFor([&] { return Text(2, 1) == K("가나 ") + before; })) << plat::KsToUtf8(Text(2, 1));
  EXPECT_EQ(Editor().Ime().State(), kImeNone);
  sim_.Char(WXK_SPACE, wxMOD_SHIFT);  // back to Latin input
  Settle(100);
}

}  // namespace
}  // namespace tav::win::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
