/*
 * Runs the palette's logic without a toolkit: start and exit, layout, clamping, commands, the
 * settings page's model and the about texts. Each test that needs configuration writes a defaults
 * file, calls the palette's functions and compares what the support fixture recorded, such as
 * message boxes and started programs, or what reached the registry. The button bar is shared state
 * that has to be reloaded after the defaults change, and posted messages have to be dispatched
 * before a test can look at them.
 */
#include "palette/palette_app.h"

#include <gtest/gtest.h>

#include "palette/button_model.h"
#include "palette/palette_options.h"
#include "palette/palette_test_support.h"
#include "palette/settings_model.h"
#include "palette/settings_store.h"
#include "platform/messages.h"

namespace gremmit {
namespace {

using testing::PaletteTest;

// Accepts every call and never holds a text, so commands that capture always read back an empty
// string.
class NoClipboard : public ClipboardAccess {
 public:
  bool Empty() override { return true; }
  bool PutText(const std::string&) override { return true; }
  std::optional<std::string> GetText() override { return std::nullopt; }
};
class NoSelection : public SelectionSource {
 public:
  std::optional<std::string> SelectedText() override { return std::nullopt; }
};

class PaletteAppTest : public PaletteTest {
 protected:
  // A window of the dictionary tool's class that records the messages posted to it.
  plat::HWND OpenToolWindow() {
    return plat::CreateWindow(
        [this](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
          // The window procedure writes into the fixture, so the tests destroy the window before
          // they end.
          received_.push_back(m);
          return plat::DefWindowProc(h, m, w, l);
        },
        toolClass_);
  }
  // A posted message waits in the queue until it is dispatched. Without this call a check that
  // nothing was received would pass even if a quit request were waiting.
  void Drain() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
  }
  std::string toolClass_ = "ZelkApp" + product_;
  std::vector<std::uint32_t> received_;
  NoClipboard clipboard_;
  NoSelection selection_;
};

// Runs two starts side by side, then the first one's exit, to show that only the running instance
// saves anything or tells the tool to quit.
TEST_F(PaletteAppTest, ASecondStartSaysSoAndChangesNothing) {
  WriteDefaults("[ZELKWORD]\nWindowClass=" + toolClass_ + "\n");
  const plat::HWND tool = OpenToolWindow();
  // Must stay alive during the second start, because the mutex it holds is what that start
  // detects.
  auto first = PaletteInstance::Start();
  ASSERT_TRUE(first);
  EXPECT_TRUE(messages_.empty());
  auto second = PaletteInstance::Start();
  EXPECT_FALSE(second);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, kStrAlreadyRunning);
  // The message's caption is the application name, which is the fixture's product here.
  EXPECT_EQ(messages_[0].caption, product_);
  Drain();
  EXPECT_TRUE(received_.empty());  // no quit request to the dictionary tool
  // The refused start has not even created the application's registry key.
  EXPECT_FALSE(plat::RegistryRoot(plat::RegRoot::kCurrentUser)->KeyExists(RegistryKey()));

  // The first one's exit: INIT, the options, and the tool told to quit.
  GetPaletteOptions().x = 44;
  first->Exit();
  Drain();
  EXPECT_EQ(received_, std::vector<std::uint32_t>{WM_DICTTOOLQUIT});
  auto* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
  EXPECT_EQ(hive->QueryValue(RegistryKey() + "\\OPTION", "INIT"), plat::RegValue::Dword(1));
  EXPECT_EQ(hive->QueryValue(RegistryKey() + "\\BROWSER", "BTNX"), plat::RegValue::Dword(44));
  // The name is free again.
  EXPECT_TRUE(PaletteInstance::Start());
  plat::DestroyWindow(tool);
}

TEST_F(PaletteAppTest, NoQuitRequestWhenTheOptionIsOff) {
  WriteDefaults("[ZELKWORD]\nWindowClass=" + toolClass_ + "\n");
  // Stored before the start, so that the options have the quit request switched off by the time
  // Exit asks for them.
  plat::RegistryRoot(plat::RegRoot::kCurrentUser)
      ->SetValue(RegistryKey() + "\\DISPLAY", "ZELKEXET", plat::RegValue::Dword(0));
  const plat::HWND tool = OpenToolWindow();
  auto palette = PaletteInstance::Start();
  ASSERT_TRUE(palette);
  palette->Exit();
  Drain();
  EXPECT_TRUE(received_.empty());
  plat::DestroyWindow(tool);
}

// Builds a bar of four buttons from a defaults file. The program files are made first, then the
// defaults are written, and only then is the bar reloaded from them.
class LayoutTest : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    for (const char* name : {"tavlin2", "brastel", "wendrolt"}) MakeProgram(std::string("inst/pal/bin/") + name);
    WriteDefaults("[BUTTON]\nButtons=KJ,JK,MAIL,FILE\n"
                  "[TAVLIN/KJ]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=KJ\n"
                  "[TAVLIN/JK]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=JK\n"
                  "[BRASTEL]\nProgName=brastel\nDirectory=inst\\pal\\bin\nButtonName=MAIL\n"
                  "[WENDROLT]\nProgName=wendrolt\nDirectory=inst\\pal\\bin\nButtonName=FILE\n");
    ReloadButtonBar();
    for (int i = 0; i < GetButtonBar().GetCount(); ++i) {
      // There is no toolkit here to create the windows, and RecalcLayout passes over a button
      // without one.
      GetButtonBar().GetAt(i)->GetControl().has_window = true;
    }
  }
};

TEST_F(LayoutTest, RowColumnAndHiddenButtons) {
  GetButtonBar().Find("FILE")->GetControl().has_window = false;  // its images were missing
  PaletteSize size = RecalcLayout(true, 20);
  EXPECT_EQ(size.width, 38);
  // KJ, JK and MAIL with the settings button make four places, 32 × 4 = 128, plus the frame of 20.
  EXPECT_EQ(size.height, 128 + 20);
  EXPECT_EQ(GetButtonBar().Find("MAIL")->GetControl().y, 64);
  EXPECT_EQ(GetSetButton().y, 96);
  size = RecalcLayout(false, 20);
  // The same four places in a row: 128 + 6 = 134, and the height is one button plus the frame, 32
  // + 20.
  EXPECT_EQ(size.width, 134);
  EXPECT_EQ(size.height, 52);
  EXPECT_EQ(GetSetButton().x, 96);

  GetButtonBar().Find("JK")->SetVisible(false);
  size = RecalcLayout(false, 0);
  // JK is hidden, which leaves KJ, MAIL and the settings button: 32 × 3 + 6.
  EXPECT_EQ(size.width, 102);
  EXPECT_FALSE(GetButtonBar().Find("JK")->GetControl().shown);
  EXPECT_EQ(GetButtonBar().Find("MAIL")->GetControl().x, 32);  // the hidden one takes no place
  for (const char* name : {"KJ", "MAIL"}) GetButtonBar().Find(name)->SetVisible(false);
  // With every bar button hidden, the settings button still takes its place at the start: 32 + 6.
  EXPECT_EQ(RecalcLayout(false, 0).width, 38);
  EXPECT_EQ(GetSetButton().x, 0);

  // A button that leaves the bar is no longer shown, though it has its window.
  for (const char* name : {"KJ", "MAIL"}) GetButtonBar().Find(name)->SetVisible(true);
  // Fetched while MAIL is still on the bar. The check after the list is replaced uses this
  // pointer, as the new list no longer names the button.
  PlivBarButton* mail = GetButtonBar().Find("MAIL");
  RecalcLayout(false, 0);
  ASSERT_TRUE(mail->GetControl().shown);
  WriteDefaults("[BUTTON]\nButtons=KJ\n[TAVLIN/KJ]\nProgName=tavlin2\nDirectory=inst\\pal\\bin\nButtonName=KJ\n");
  LoadButtonList();
  // KJ and the settings button: 32 × 2 + 6 = 70.
  EXPECT_EQ(RecalcLayout(false, 0).width, 70);
  EXPECT_FALSE(mail->GetControl().shown);

  // A name listed twice: one button.
  WriteDefaults("[BUTTON]\nButtons=KJ,kj\n");
  LoadButtonList();
  // Both names stay in the bar as entries, yet the width below is that of a single button.
  ASSERT_EQ(GetButtonBar().GetCount(), 2);
  EXPECT_EQ(RecalcLayout(false, 0).width, 70);
}

// With a window of 134 by 52, the furthest corner that fits is 890, 716. The rows lie past each
// edge in turn, past two at once, and exactly on the limit.
TEST(ClampTest, TheWholeWindowIsKeptOnTheDesktop) {
  const plat::RECT desktop{0, 0, 1024, 768};
  const struct {
    int x, y;
    int cx, cy;
  } cases[] = {
      {2000, 10, 1024 - 134, 10},  // beyond the right edge: the right edge on the desktop's
      {10, -5, 10, 0},
      {1000, 740, 1024 - 134, 768 - 52},  // corner on the desktop, body past its edges
      {-50, 900, 0, 768 - 52},
      {890, 716, 890, 716},  // just fits
  };
  for (const auto& c : cases) {
    const plat::POINT p = ClampToDesktop(c.x, c.y, 134, 52, desktop);
    EXPECT_EQ(p.x, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.cy) << c.x << "," << c.y;
  }
}

// Covers the report for two tools, the silence of a disabled palette and the answer to an unknown
// id.
TEST_F(PaletteAppTest, AToolThatCannotStartIsReported) {
  // Makes the fixture's starts fail, so the OCR tool is reported although its program file exists.
  spawnSucceeds_ = false;
  MakeProgram("inst/pal/bin/ocr");
  // The read-aloud section gives only a description, which is enough for the message to name the
  // tool.
  WriteDefaults("[OCR]\nProgName=ocr\nDirectory=inst\\pal\\bin\nDescription=OCR\n"
                "[ZELKVOICE]\nDescription=読み上げ\n");
  EXPECT_TRUE(RunPaletteCommand(ID_OCR, clipboard_, selection_, true).handled);
  EXPECT_TRUE(RunPaletteCommand(ID_READ_ALOUD, clipboard_, selection_, true).handled);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, CannotStartMessage("OCR"));
  EXPECT_EQ(messages_[1].text, CannotStartMessage("読み上げ"));
  // While the palette is disabled the look-up and read-aloud commands do nothing.
  RunPaletteCommand(ID_READ_ALOUD, clipboard_, selection_, false);
  // Still two: the disabled command neither started the tool nor reported it.
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_FALSE(RunPaletteCommand(12345, clipboard_, selection_, true).handled);
}

TEST_F(PaletteAppTest, OneTouchSwitchesOnThenOff) {
  MakeProgram("inst/pal/bin/zelktran");
  WriteDefaults("[BUTTON]\nButtons=ZKTRA\n[ZELKTRAN]\nProgName=zelktran\nDirectory=inst\\pal\\bin\n"
                "ButtonName=ZKTRA\nBitmapName=TCH\nToggle=1\n[ZELKWORD]\nWindowClass=" +
                toolClass_ + "\n");
  const plat::HWND tool = plat::CreateWindow(
      [this](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        // Keeps only the command number, so other messages to the window do not disturb the
        // comparison.
        if (m == WM_COMMAND) received_.push_back(static_cast<std::uint32_t>(w));
        return plat::DefWindowProc(h, m, w, l);
      },
      toolClass_);
  // Without the button on the bar: only a new layout.
  CommandOutcome outcome = RunPaletteCommand(ID_ONE_TOUCH, clipboard_, selection_, true);
  EXPECT_TRUE(outcome.relayout);
  EXPECT_TRUE(received_.empty());
  ReloadButtonBar();
  RunPaletteCommand(ID_ONE_TOUCH, clipboard_, selection_, true);
  RunPaletteCommand(ID_ONE_TOUCH, clipboard_, selection_, true);
  // Compared without a Drain, so both notices must have reached the window by the time the
  // commands return. The numbers are the new toggle states, on and then off.
  EXPECT_EQ(received_, (std::vector<std::uint32_t>{1, 0}));
  ASSERT_EQ(spawned_.size(), 2u);
  EXPECT_EQ(spawned_[0].back(), "pointer");
  // Element 0 is the program's path, so the switch word is the first argument.
  EXPECT_EQ(spawned_[0][1], "enable");
  EXPECT_EQ(spawned_[1][1], "disable");
  plat::DestroyWindow(tool);
}

// The page works on its own copy: Reset changes only the model, and the bar, the options and the
// registry follow on Apply.
TEST_F(LayoutTest, ButtonPageResetAndApply) {
  GetButtonBar().Find("JK")->SetVisible(false);
  ButtonPageModel page;
  page.Fill();
  ASSERT_EQ(page.items.size(), 4u);
  // Items come in the bar's order, KJ, JK, MAIL, FILE, so index 1 is the button hidden above.
  EXPECT_FALSE(page.items[1].checked);
  page.vertical = true;
  page.Reset();  // every button ticked, a row, the dictionary tool told to quit
  EXPECT_FALSE(page.vertical);
  EXPECT_TRUE(page.quitDictTool);
  for (const auto& item : page.items) EXPECT_TRUE(item.checked);
  EXPECT_FALSE(GetButtonBar().Find("JK")->IsVisible());  // nothing applied yet
  page.items[0].checked = false;
  page.vertical = true;
  page.Apply();
  // KJ was unticked after the reset, while JK is visible again because the reset had ticked it.
  EXPECT_FALSE(GetButtonBar().Find("KJ")->IsVisible());
  EXPECT_TRUE(GetButtonBar().Find("JK")->IsVisible());
  EXPECT_TRUE(GetPaletteOptions().vertical);
  auto saved = plat::RegistryRoot(plat::RegRoot::kCurrentUser)
                   ->QueryValue(RegistryKey() + "\\BROWSER", "BUTTON_01");
  // The button's name and its visibility are stored together in one string, 0 meaning hidden.
  EXPECT_EQ(saved, plat::RegValue::String("KJ,0"));

  const struct {
    int stored;
    // A stored page outside the valid range opens page 0. The -1 is written as an unsigned DWORD
    // and has to be caught as well.
    int opened;
  } pages[] = {{2, 2}, {7, 0}, {-1, 0}};
  for (const auto& c : pages) {
    plat::RegistryRoot(plat::RegRoot::kCurrentUser)
        ->SetValue(RegistryKey() + "\\Settings", "ACTIVE_PAGE",
                   plat::RegValue::Dword(static_cast<std::uint32_t>(c.stored)));
    EXPECT_EQ(ReadActivePage(), c.opened);
  }
}

TEST_F(PaletteAppTest, AboutLinesAndCaption) {
  // Read before any defaults are written, so this is the built-in name.
  EXPECT_EQ(PaletteCaption(), "翻訳パレット");
  WriteDefaults("[ProductVariation]\nProductName=パレット\nProductVersion=V2\n");
  const AboutLines lines = GetAboutLines();
  EXPECT_EQ(lines.product, "パレット");
  EXPECT_EQ(lines.version, "V2");
  // GetAboutLines adds the "HW"; the rest is derived from kBuildDate, so changing that constant
  // can change the value expected here.
  EXPECT_EQ(lines.build, "HWMGSN");
}

}  // namespace
}  // namespace gremmit
