// The palette in real windows, on a display of its own: its buttons in a row or a column, the
// requests other programs make of its window, and a text selected in another program handed
// through the clipboard to a running editor, which translates it with the real engines.
#include "palette/wx/palette_frame.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>

#include "editor/app/engine_binding.h"
#include "editor/app/wx/main_frame.h"
#include "editor/window/wx/canvas_test_support.h"
#include "palette/button_model.h"
#include "palette/palette_app.h"
#include "palette/palette_options.h"
#include "palette/palette_test_support.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/named_mutex.h"
#include "platform/platform_test_env.h"
#include "platform/process_launch.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/gui_loop.h"
#include "platform/wx/toolkit_test_environment.h"

namespace gremmit::wxui {
namespace {

using tav::win::wxui::Settle;
using tav::win::wxui::WaitFor;

class Toolkit : public plat::gui::testing::ToolkitEnvironment {
 public:
  Toolkit() : ToolkitEnvironment("gremmit_wx_tests") {}

 protected:
  void BeforeStart() override { ::setenv("TAVLIN_HOME", TAV_BIN_DIR, 1); }
  void Started() override {
    wxImage::AddHandler(new wxPNGHandler);
    pump_ = std::make_unique<plat::gui::GuiMessagePump>([](int) {});
    ASSERT_TRUE(tav::app::BindEngines(std::string(TAV_BIN_DIR) + "/"));
  }
  void Ending() override {
    tav::app::UnbindEngines();
    pump_.reset();
  }

 private:
  std::unique_ptr<plat::gui::GuiMessagePump> pump_;
};
[[maybe_unused]] ::testing::Environment* const kFolders =
    ::testing::AddGlobalTestEnvironment(new plat::testing::PrivateFolders);
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new Toolkit);

void SaveScreen(const char* file) {
  wxScreenDC screen;
  const wxSize size = screen.GetSize();
  wxBitmap shot(size);
  wxMemoryDC memory(shot);
  memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  memory.SelectObject(wxNullBitmap);
  shot.SaveFile(file, wxBITMAP_TYPE_PNG);
}

class PaletteWindowTest : public testing::PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    for (const char* name : {"tavlin2", "brastel"}) MakeProgram(std::string("inst/pal/bin/") + name);
    WriteDefaults("[BUTTON]\nButtons=KJ,JK,MAIL,FILE\n"
                  "[TAVLIN/KJ]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=KJ\n"
                  "BitmapName=KJ\nWindowClass=NoEditorHere\n"
                  "[TAVLIN/JK]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=JK\nBitmapName=JK\n"
                  "[BRASTEL]\nProgName=brastel\nDirectory=inst\\pal\\bin\nButtonName=MAIL\nBitmapName=MAIL\n"
                  "[WENDROLT]\nProgName=wendrolt\nDirectory=inst\\pal\\bin\nButtonName=FILE\nBitmapName=FILE\n");
  }
};

TEST_F(PaletteWindowTest, ItsButtonsStandInARowOrAColumn) {
  auto* frame = new PaletteFrame;
  frame->Show();
  Settle();
  const int frameHeight = frame->GetSize().y - frame->GetClientSize().y;
  // The file-translation program is missing: three buttons and the settings button.
  EXPECT_EQ(frame->ButtonFor(ID_FILE), nullptr);
  ASSERT_NE(frame->ButtonFor(ID_EDITOR_KJ), nullptr);
  EXPECT_TRUE(frame->ButtonFor(ID_EDITOR_KJ)->IsShown());
  EXPECT_EQ(frame->ButtonFor(ID_MAIL)->GetPosition(), wxPoint(64, 0));
  EXPECT_EQ(frame->ButtonFor(ID_SETTINGS)->GetPosition(), wxPoint(96, 0));
  EXPECT_EQ(frame->GetSize(), wxSize(134, 32 + frameHeight));
  EXPECT_EQ(frame->ButtonFor(ID_EDITOR_JK)->GetToolTipText(), wxString::FromUTF8("日韓日対訳エディタ"));
  EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("翻訳パレット"));
  SaveScreen("gremmit_palette.png");

  GetPaletteOptions().vertical = true;
  GetButtonBar().Find("JK")->SetVisible(false);
  frame->RecalcLayout();
  Settle(100);
  EXPECT_FALSE(frame->ButtonFor(ID_EDITOR_JK)->IsShown());
  EXPECT_EQ(frame->ButtonFor(ID_MAIL)->GetPosition(), wxPoint(0, 32));
  EXPECT_EQ(frame->GetSize(), wxSize(38, 96 + frameHeight));

  // A click on the mail button starts the mail program.
  wxCommandEvent click(wxEVT_BUTTON, frame->ButtonFor(ID_MAIL)->GetId());
  click.SetEventObject(frame->ButtonFor(ID_MAIL));
  frame->ButtonFor(ID_MAIL)->ProcessWindowEvent(click);
  ASSERT_EQ(spawned_.size(), 1u);
  EXPECT_EQ(spawned_[0], std::vector<std::string>{Under("inst/pal/bin/brastel")});

  // Other programs find it by its class; it offers no data service and keeps a close whose
  // wParam is 4649.
  const plat::HWND handle = plat::FindWindow(kPaletteWindowClass);
  EXPECT_EQ(handle, frame->Handle());
  EXPECT_EQ(plat::SendCopyData(handle, 0, 1, "x", 2), 0);
  bool destroyed = false;
  frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == frame) destroyed = true;
    e.Skip();
  });
  plat::PostMessage(handle, plat::WM_CLOSE, kCloseRefusedCode, 0);
  Settle(200);
  EXPECT_FALSE(destroyed);
  frame->Move(70, 40);
  plat::PostMessage(handle, plat::WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return destroyed; }));
  EXPECT_EQ(GetPaletteOptions().x, 70);  // the position is kept for the next start
  EXPECT_EQ(GetPaletteOptions().y, 40);
}

// The whole road: a text selected in another program, the palette's Korean-to-Japanese
// button, the editor started with "/X /KJ", which hands over to the running editor, and the
// translation there.
TEST(HandOverTest, TextSelectedInAnotherProgramIsTranslatedByTheRunningEditor) {
  // Nothing is saved when the editor offers it.
  const plat::MessageBoxHook previous = plat::SetMessageBoxHook([](const plat::MessageBoxRequest& r) {
    return (r.type & 0xF) == plat::MB_YESNOCANCEL ? plat::IDNO : plat::DefaultButton(r.type);
  });
  tav::app::AppSettings settings;
  settings.SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
  settings.Switches().switchX = true;  // an editor the palette started before
  auto probe = plat::NamedMutex::Create("START_TVL2_MTX", false);
  auto* editor = new tav::app::wxui::MainFrame(settings, tav::doc::kModeJapaneseKoreanJapanese);
  editor->Show();
  Settle();

  auto owner = plat::LaunchProcess({TAV_SELECTION_OWNER, "사과를 먹었습니다."});
  ASSERT_TRUE(owner);
  auto palette = plat::LaunchProcess({TAV_GREMMIT});
  ASSERT_TRUE(palette);
  plat::HWND handle = 0;
  ASSERT_TRUE(WaitFor([&] { return (handle = plat::FindWindow(kPaletteWindowClass)) != 0; }, 20000));
  // The other program has made its selection.
  ASSERT_TRUE(WaitFor([] {
    plat::gui::Clipboard primary(plat::gui::Clipboard::Source::kPrimarySelection);
    if (!primary.Open()) return false;
    return primary.GetText(65001) == std::optional<std::string>("사과를 먹었습니다.");
  }, 20000));

  // The button's command, as the palette's window takes it from its buttons and from others.
  ASSERT_TRUE(plat::PostMessage(handle, WM_COMMAND, ID_EDITOR_KJ, 0));
  auto text = [&](int kind) {
    const char* t = editor->Editor().Store().GetText(1, kind, 1);
    return std::string(t ? t : "");
  };
  ASSERT_TRUE(WaitFor([&] {
    return editor->TranslationMode() == tav::doc::kModeKoreanToJapanese && !editor->IsTranslating() &&
           !text(tav::doc::kKindBack).empty();
  }, 60000));
  EXPECT_EQ(text(tav::doc::kKindKorean), plat::Utf8ToKs("사과를 먹었습니다."));
  EXPECT_EQ(plat::SjisToUtf8(text(tav::doc::kKindBack)), "りんごを食べました。");
  editor->Raise();
  Settle(1000);
  SaveScreen("gremmit_hand_over.png");

  plat::PostMessage(handle, plat::WM_CLOSE, 0, 0);
  EXPECT_TRUE(palette->Wait(10000));
  EXPECT_EQ(palette->ExitCode(), 0);
  owner->Kill();
  owner->Wait(5000);
  bool destroyed = false;
  editor->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == editor) destroyed = true;
    e.Skip();
  });
  editor->Close(true);
  WaitFor([&] { return destroyed; });
  plat::SetMessageBoxHook(previous);
}

}  // namespace
}  // namespace gremmit::wxui
wxIMPLEMENT_APP_NO_MAIN(wxApp);
