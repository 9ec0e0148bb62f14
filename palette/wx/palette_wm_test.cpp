// The palette under a window manager (openbox, on a display of the test's own), as users see
// it: a frame whose client area holds its buttons from the first show, opened where it was
// last closed and kept on the screen.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/init.h>

#include "palette/button_model.h"
#include "palette/palette_options.h"
#include "palette/palette_test_support.h"
#include "palette/wx/palette_frame.h"
#include "platform/wx/gui_test_waits.h"

namespace gremmit::wxui {
namespace {

using plat::gui::test::LetSettle;
using plat::gui::test::WaitUntil;

class ToolkitUnderWindowManager : public ::testing::Environment {
 public:
  void SetUp() override {
    static char name[] = "gremmit_wm_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    ASSERT_TRUE(wxEntryStart(argc, argv));
    ASSERT_TRUE(wxTheApp->CallOnInit());
  }
  void TearDown() override {
    wxTheApp->OnExit();
    wxEntryCleanup();
  }
};
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new ToolkitUnderWindowManager);

class PaletteUnderWindowManagerTest : public testing::PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    for (const char* name : {"tavlin2", "brastel"}) MakeProgram(std::string("inst/pal/bin/") + name);
    WriteDefaults("[BUTTON]\nButtons=KJ,JK,MAIL\n"
                  "[TAVLIN/KJ]\nProgName=tavlin2\nInProgramFolder=1\nButtonName=KJ\nBitmapName=KJ\n"
                  "[TAVLIN/JK]\nProgName=tavlin2\nInProgramFolder=1\nButtonName=JK\nBitmapName=JK\n"
                  "[BRASTEL]\nProgName=brastel\nInProgramFolder=1\nButtonName=MAIL\nBitmapName=MAIL\n");
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    LetSettle(100);
    PaletteTest::TearDown();
  }
  // Opens the palette as the program does and waits until the window manager has framed it.
  void Open() {
    frame_ = new PaletteFrame;
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return frame_->IsShownOnScreen(); }));
    LetSettle(600);
  }
  PaletteFrame* frame_ = nullptr;
};

TEST_F(PaletteUnderWindowManagerTest, ItsClientAreaHoldsItsButtonsFromTheFirstShow) {
  Open();
  const wxSize client = frame_->GetClientSize();
  // Three bar buttons and the settings button in a row, 32 pixels high.
  EXPECT_EQ(client.y, 32);
  EXPECT_GE(client.x, 4 * 32);
  EXPECT_LE(client.x, 4 * 32 + 6);
  EXPECT_GT(frame_->GetSize().y, client.y) << "framed by the window manager";
  const wxPoint settings = frame_->ButtonFor(ID_SETTINGS)->GetPosition();
  EXPECT_EQ(settings, wxPoint(96, 0));
  EXPECT_TRUE(wxRect(client).Contains(wxRect(settings, wxSize(32, 32))));
  plat::gui::test::SaveDisplay("gremmit_under_window_manager.png");

  // A column: 32 pixels wide, four buttons high.
  GetPaletteOptions().vertical = true;
  frame_->RecalcLayout();
  LetSettle(400);
  EXPECT_EQ(frame_->GetClientSize().y, 4 * 32);
}

TEST_F(PaletteUnderWindowManagerTest, ItOpensWhereItWasLastClosed) {
  GetPaletteOptions().keepPosition = true;
  GetPaletteOptions().x = 600;
  GetPaletteOptions().y = 400;
  Open();
  // Where the window really is on the screen: its frame's corner at the saved place, the
  // client area inside the frame.
  const wxPoint client = frame_->ClientToScreen(wxPoint(0, 0));
  const wxSize frame = frame_->GetSize() - frame_->GetClientSize();
  EXPECT_EQ(frame_->GetPosition(), wxPoint(600, 400));
  EXPECT_GE(client.x, 600);
  EXPECT_GE(client.y, 400);
  EXPECT_LE(client.x, 600 + frame.x);
  EXPECT_LE(client.y, 400 + frame.y);
}

TEST_F(PaletteUnderWindowManagerTest, ASavedPlaceOffTheScreenIsBroughtBackOntoIt) {
  const wxRect screen = wxDisplay(0u).GetGeometry();
  GetPaletteOptions().keepPosition = true;
  GetPaletteOptions().x = screen.GetRight() - 20;
  GetPaletteOptions().y = screen.GetBottom() + 300;
  Open();
  // Against the right and bottom edges, whole.
  const wxRect placed = frame_->GetRect();
  EXPECT_TRUE(screen.Contains(placed)) << placed.x << "," << placed.y << " " << placed.width << "x"
                                       << placed.height;
  EXPECT_EQ(placed.GetRight(), screen.GetRight());
  EXPECT_EQ(placed.GetBottom(), screen.GetBottom());
  const wxPoint client = frame_->ClientToScreen(wxPoint(0, 0));
  EXPECT_GE(client.x, placed.x);
  EXPECT_GE(client.y, placed.y);
}

}  // namespace
}  // namespace gremmit::wxui

wxIMPLEMENT_APP_NO_MAIN(wxApp);
