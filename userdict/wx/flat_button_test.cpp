// The flat button under a real mouse and keyboard: the hot look follows the pointer with one
// redraw on entry and one on exit, a press released outside is no click, an always-hot button
// looks hot with the mouse elsewhere, and only a key that went down on the button clicks it
// (run on a display of its own).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "platform/wx/gui_test_waits.h"
#include "userdict/wx/flat_button.h"

namespace soraby::wxui {
namespace {

using plat::gui::test::LetSettle;
using plat::gui::test::WaitUntil;

class FlatButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(30, 30), wxSize(360, 160));
    auto* panel = new wxPanel(frame_);
    button_ = new FlatButton(panel, 1000, "Search", MakeIcon(Icon::kSearch, true),
                             MakeIcon(Icon::kSearch, false));
    button_->Move(20, 20);
    cell_ = new FlatButton(panel, 102, "", MakeIcon(Icon::kSearch, true), MakeIcon(Icon::kSearch, false));
    cell_->SetAlwaysHot(true);
    cell_->Move(220, 20);
    box_ = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(20, 80), wxSize(150, -1));
    button_->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      ++paints_;
      e.Skip();
    });
    button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicks_; });
    frame_->Show();
    LetSettle(300);
    MoveTo(Away());
    WaitUntil([this] { return !button_->IsHot(); });
    LetSettle(100);
    paints_ = 0;
  }
  void TearDown() override {
    frame_->Destroy();
    LetSettle(100);
  }

  wxPoint Centre(wxWindow* w) {
    return w->ClientToScreen(wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
  }
  wxPoint Away() { return frame_->ClientToScreen(wxPoint(250, 110)); }
  void MoveTo(wxPoint screen) {
    sim_.MouseMove(screen);
    LetSettle(100);
  }
  void Focus(wxWindow* w) {
    w->SetFocus();
    ASSERT_TRUE(WaitUntil([w] { return w->HasFocus(); }));
  }
  // Pixels of the hot icon's blue ink in the window as the display shows it now.
  static int HotInk(wxWindow* w) {
    const wxPoint at = w->ClientToScreen(wxPoint(0, 0));
    const wxSize size = w->GetClientSize();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), at.x, at.y, size.x, size.y);
    if (shot == nullptr) return -1;
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    int n = 0;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const guchar* p = pixels + y * stride + x * channels;
        if (p[0] == 0 && p[1] == 90 && p[2] == 200) ++n;
      }
    }
    g_object_unref(shot);
    return n;
  }

  wxFrame* frame_ = nullptr;
  FlatButton* button_ = nullptr;
  FlatButton* cell_ = nullptr;
  wxTextCtrl* box_ = nullptr;
  wxUIActionSimulator sim_;
  int paints_ = 0;
  int clicks_ = 0;
};

TEST_F(FlatButtonTest, CrossingTheButtonRedrawsItOnceOnEntryAndOnceOnExit) {
  EXPECT_EQ(HotInk(button_), 0);
  const wxPoint centre = Centre(button_);
  MoveTo(centre);
  ASSERT_TRUE(WaitUntil([this] { return button_->IsHot() && paints_ > 0; }));
  LetSettle(100);
  EXPECT_EQ(paints_, 1);
  EXPECT_GT(HotInk(button_), 0);
  // Moving about inside changes nothing.
  MoveTo(centre + wxPoint(5, 2));
  MoveTo(centre - wxPoint(5, 2));
  EXPECT_EQ(paints_, 1);
  MoveTo(Away());
  ASSERT_TRUE(WaitUntil([this] { return !button_->IsHot() && paints_ > 1; }));
  LetSettle(100);
  EXPECT_EQ(paints_, 2);
  EXPECT_EQ(HotInk(button_), 0);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(FlatButtonTest, APressReleasedOutsideIsNoClickAndLeavesTheNormalLook) {
  MoveTo(Centre(button_));
  sim_.MouseDown();
  LetSettle(100);
  MoveTo(Away());
  sim_.MouseUp();
  LetSettle(200);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(button_->IsHot());
  EXPECT_EQ(HotInk(button_), 0);
  // A press released over the button is one click.
  MoveTo(Centre(button_));
  sim_.MouseClick();
  EXPECT_TRUE(WaitUntil([this] { return clicks_ == 1; }, 2000));
}

TEST_F(FlatButtonTest, AnAlwaysHotButtonLooksHotWithTheMouseElsewhere) {
  EXPECT_TRUE(cell_->IsHot());
  EXPECT_GT(HotInk(cell_), 0);
  MoveTo(Centre(cell_));
  MoveTo(Away());
  LetSettle(100);
  EXPECT_TRUE(cell_->IsHot());
  EXPECT_GT(HotInk(cell_), 0);
}

// Enter or Space pressed and let go on the focused button clicks it; a key that went down
// elsewhere and comes up on the button does not (the Enter that closes a message box the
// button opened comes up on the button once the box is gone).
TEST_F(FlatButtonTest, OnlyAKeyThatWentDownOnTheButtonClicksIt) {
  Focus(button_);
  for (int key : {WXK_RETURN, WXK_SPACE}) {
    sim_.Char(key);
    LetSettle(150);
  }
  EXPECT_EQ(clicks_, 2);

  Focus(box_);
  box_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_RETURN) button_->SetFocus();
  });
  sim_.KeyDown(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([this] { return button_->HasFocus(); }));
  sim_.KeyUp(WXK_RETURN);
  LetSettle(200);
  EXPECT_EQ(clicks_, 2);
}

}  // namespace
}  // namespace soraby::wxui
