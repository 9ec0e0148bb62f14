// The button-set tool bar on a window: a hidden button leaves the bar one button shorter in the
// same order, and comes back at its place.
#include "editor/app/wx/button_set_tool_bar.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace tav::app::wxui {
namespace {

TEST(ButtonSetToolBarTest, HiddenButtonsLeaveAndComeBackAtTheirPlace) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar");
  auto* bar = new ButtonSetToolBar(frame, [](unsigned command) { return static_cast<int>(command - 57000); });
  std::vector<wxBitmap> images(3, wxBitmap(16, 16));
  ASSERT_TRUE(bar->LoadToolBar({{57600, 0, 0}, {0, kSeparatorStyle, -1}, {57601, 0, 1}, {57607, 0, 2}}, images));
  frame->SetToolBar(bar);
  frame->Show();
  ASSERT_EQ(bar->GetToolsCount(), 4u);
  EXPECT_TRUE(bar->GetToolByPos(1)->IsSeparator());
  ASSERT_TRUE(bar->SetButtonVisible(1, false));
  bar->RebuildButtons();
  ASSERT_EQ(bar->GetToolsCount(), 3u);
  EXPECT_EQ(bar->GetToolByPos(0)->GetId(), 600);
  EXPECT_TRUE(bar->GetToolByPos(1)->IsSeparator());
  EXPECT_EQ(bar->GetToolByPos(2)->GetId(), 607);
  ASSERT_TRUE(bar->SetButtonVisible(1, true));
  bar->RebuildButtons();
  ASSERT_EQ(bar->GetToolsCount(), 4u);
  EXPECT_EQ(bar->GetToolByPos(2)->GetId(), 601);
  frame->Destroy();
}

}  // namespace
}  // namespace tav::app::wxui
