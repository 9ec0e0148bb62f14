// The GUI loop, timers, clipboard and the cancelling of modes under a real toolkit loop (run on
// a display of its own).
#include <gtest/gtest.h>
#include <time.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <string>
#include <map>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/wx/clipboard.h"
#include "platform/wx/frame_requests.h"
#include "platform/wx/gui_loop.h"
#include "platform/wx/input_method_keyboard.h"
#include "platform/wx/menu_modes.h"
#include "platform/wx/toolkit_test_environment.h"

namespace plat::gui {
namespace {

using namespace std::chrono_literals;

// The toolkit, started once for the test program.
[[maybe_unused]] ::testing::Environment* const kToolkit = ::testing::AddGlobalTestEnvironment(
    new plat::gui::testing::ToolkitEnvironment("platform_gui_tests"));

// CPU time used by the calling thread alone, so time spent asleep adds nothing: 2 s and
// 500,000,000 ns give 2500.
double ThreadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Ends `loop` after a generous while, failing, so that a lost message shows as a failure.
class LoopGuard {
 public:
  // The handler keeps a reference to the loop, so the guard must be declared after the loop and
  // thus be destroyed before it.
  explicit LoopGuard(wxEventLoopBase& loop) {
    timer_.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) {
      ADD_FAILURE() << "the loop was still waiting";
      loop.Exit(1);
    });
    // One shot after 30 s; destroying the guard stops the timer, so a test that ends in time never
    // sees it fire.
    timer_.StartOnce(30000);
  }

 private:
  wxTimer timer_;
};

// The engine thread sends two bursts of 5000 messages with a 300 ms pause between them. The
// window's handler stores the texts and takes readings on both sides of the pause; the 10,000th
// message ends the loop.
TEST(GuiLoopTest, ThousandsOfSendsFromAnEngineThreadArriveInOrderWhileTheLoopIdlesBetween) {
  constexpr int kHalf = 5000;
  constexpr auto kPause = 300ms;
  wxGUIEventLoop loop;
  GuiMessagePump pump([&loop](int) { loop.Exit(); });
  std::vector<std::string> received;
  double cpuBeforePause = 0, cpuAfterPause = 0;
  std::uint64_t wakeupsBeforePause = 0, wakeupsAfterPause = 0;
  const ThreadId gui = GetCurrentThreadId();
  HWND view = CreateWindow([&](HWND, std::uint32_t message, WPARAM, LPARAM lParam) {
    if (message != WM_COPYDATA) return LRESULT{0};
    EXPECT_EQ(GetCurrentThreadId(), gui);
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Copies the text out while the message is being handled. The sender counts the terminating
    // zero in the size (size() + 1), so the data can be read as a C string.
    received.emplace_back(static_cast<const char*>(copy->lpData));
    // The readings are taken in the handler, hence on the GUI thread, whose CPU clock is the one
    // wanted. Message 5000 is the last before the pause and message 5001 the first after it, so
    // their difference covers the idle time.
    if (received.size() == kHalf) {
      cpuBeforePause = ThreadCpuMs();
      wakeupsBeforePause = pump.wakeups();
    } else if (received.size() == kHalf + 1) {
      cpuAfterPause = ThreadCpuMs();
      wakeupsAfterPause = pump.wakeups();
    } else if (received.size() == 2 * kHalf) {
      loop.Exit();
    }
    return LRESULT{1};
  });

  std::atomic<int> answered{0};
  std::thread engine([&] {
    for (int i = 0; i < 2 * kHalf; ++i) {
      if (i == kHalf) std::this_thread::sleep_for(kPause);
      const std::string text = "sentence " + std::to_string(i);
      // The handler answers 1 for a text, so the sum reaches 10,000 only if no send failed or went
      // unanswered.
      answered += static_cast<int>(
          SendCopyData(view, 0, 1127, text.c_str(), static_cast<std::uint32_t>(text.size() + 1)));
    }
  });
  LoopGuard guard(loop);
  loop.Run();
  // Joined after the loop has run: the sends wait for the GUI thread's answer, so joining earlier
  // would block both threads.
  engine.join();

  EXPECT_EQ(answered, 2 * kHalf);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(2 * kHalf));
  for (int i = 0; i < 2 * kHalf; ++i) ASSERT_EQ(received[i], "sentence " + std::to_string(i));
  // Between the two bursts the GUI thread slept: no polling, no spinning.
  EXPECT_LT(cpuAfterPause - cpuBeforePause, 50.0);
  // A loop polling every 10 ms would show about 30 wake-ups over the 300 ms pause, and a spinning
  // one would use far more CPU time than the 50 ms allowed above.
  EXPECT_LE(wakeupsAfterPause - wakeupsBeforePause, 2u);
  DestroyWindow(view);
}

// No loop of the test's own runs here, so whatever arrives is served by the loop inside ShowModal.
TEST(GuiLoopTest, AModalDialogsLoopServesSendsAndTimersOnTheGuiThread) {
  GuiMessagePump pump;
  wxDialog dialog(nullptr, wxID_ANY, "modal");
  const ThreadId gui = GetCurrentThreadId();
  int sends = 0;
  int ticks = 0;
  HWND view = CreateWindow([&](HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM) {
    EXPECT_EQ(GetCurrentThreadId(), gui);
    if (message == WM_USER) ++sends;
    if (message == WM_TIMER && wParam == 7) ++ticks;
    // Checked on every message, so either the last send or a later tick can end the dialog. The
    // timer keeps ticking until then, which gives the condition another chance if it was not yet
    // met at the hundredth send.
    if (sends == 100 && ticks >= 2 && dialog.IsModal()) {
      KillTimer(hwnd, 7);
      dialog.EndModal(wxID_OK);
    }
    return LRESULT{0};
  });
  ASSERT_EQ(SetTimer(view, 7, 15), 7u);
  std::thread engine([&] {
    std::this_thread::sleep_for(50ms);  // the dialog is up by then, or soon
    for (int i = 0; i < 100; ++i) SendMessage(view, WM_USER, static_cast<WPARAM>(i), 0);
  });
  wxTimer guard;
  // LoopGuard ends a given loop, but here the dialog runs its own, so this guard ends the dialog;
  // wxID_CANCEL then also fails the check on ShowModal's result.
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ADD_FAILURE() << "the dialog's loop served nothing";
    dialog.EndModal(wxID_CANCEL);
  });
  guard.StartOnce(30000);
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  engine.join();
  EXPECT_EQ(sends, 100);
  DestroyWindow(view);
}

// A dialog opened from inside a handler the loop is dispatching (the editor shows message
// boxes from its WM_COPYDATA handlers) still serves what other processes send meanwhile.
TEST(GuiLoopTest, ADialogOpenedFromAHandlerServesSendsOfAnotherProcess) {
  GuiMessagePump pump;
  wxGUIEventLoop loop;
  int served = 0;
  // Stays -1 if the handler never gets past its dialog, which cannot be mistaken for a count.
  int servedWhileUp = -1;
  HWND view = CreateWindow(
      [&](HWND, std::uint32_t message, WPARAM, LPARAM) {
        if (message == WM_USER + 1) ++served;
        if (message != WM_COPYDATA) return LRESULT{served};
        wxDialog dialog(nullptr, wxID_ANY, "from a handler");
        wxTimer poll;
        // Runs in the dialog's own loop and looks at the count every 20 ms, so the dialog closes
        // soon after the third send has been served.
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
          if (served >= 3) dialog.EndModal(wxID_OK);
        });
        poll.Start(20);
        wxTimer guard;
        // At 20 s this comes before LoopGuard's 30 s, so sends that are not served show as a low
        // count in servedWhileUp instead of a stuck loop.
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_CANCEL); });
        guard.StartOnce(20000);
        dialog.ShowModal();
        // Taken before the handler returns: sends served only after the dialog has closed would
        // not be in this number.
        servedWhileUp = served;
        loop.Exit();
        return LRESULT{1};
      },
      "GuiLoopNestedTest");
  // This send returns only when the handler does, that is after the dialog has closed, so it needs
  // a thread apart from the peer's.
  std::thread notifier([&] { SendCopyData(view, 0, 1, "x", 2); });
  std::thread peer([&] {
    std::this_thread::sleep_for(200ms);  // the dialog is up by then
    for (int i = 0; i < 3; ++i) {
      // Passes the window handle and the message number in decimal to a separate program.
      // std::system waits for it, so the three sends go out one after another.
      const std::string command = std::string(TAV_PEER) + " send " + std::to_string(view) + " " +
                                  std::to_string(WM_USER + 1) + " >/dev/null";
      EXPECT_EQ(std::system(command.c_str()), 0);
    }
  });
  LoopGuard guard(loop);
  loop.Run();
  peer.join();
  notifier.join();
  EXPECT_EQ(servedWhileUp, 3) << "the sends waited for the dialog to close";
  DestroyWindow(view);
}

TEST(GuiLoopTest, WmQuitEndsTheLoopWithItsCode) {
  wxGUIEventLoop loop;
  int code = -1;
  GuiMessagePump pump([&](int exitCode) {
    code = exitCode;
    loop.Exit();
  });
  // Posted before the loop runs, so the message is already waiting in the queue when the pump
  // first serves it; the code travels in its wParam to the callback.
  PostQuitMessage(20000);
  LoopGuard guard(loop);
  loop.Run();
  EXPECT_EQ(code, 20000);
}

// A second thread makes the requests through the handle alone. The window procedure on the GUI
// thread carries them out on the frame and notes the frame's state after each, and both sides are
// compared once the loop has ended.
TEST(FrameRequestTest, AnotherThreadShowsPlacesAndRetitlesAFrameByItsHandle) {
  wxGUIEventLoop loop;
  GuiMessagePump pump([&loop](int) { loop.Exit(); });
  auto* frame = new wxFrame(nullptr, wxID_ANY, "start");
  std::vector<bool> shown;
  wxSize size;
  std::string title;
  HWND hwnd = CreateWindow(
      [&](HWND h, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        // Runs first, so the lines below see the frame as the request left it. A message it does
        // not answer, such as WM_USER, falls through to DefWindowProc.
        auto answer = AnswerFrameRequest(*frame, h, message, wParam, lParam);
        if (message == WM_SHOWREQUEST) shown.push_back(frame->IsShown());
        if (message == WM_PLACEMENTREQUEST) size = frame->GetSize();
        if (message == WM_SETTEXT) title = frame->GetTitle().utf8_string();
        if (message == WM_USER) loop.Exit();
        return answer ? *answer : DefWindowProc(h, message, wParam, lParam);
      },
      "TavlinV2MainWindow");
  // Records the frame's state at once; the frame has not been shown yet, so the handle must read
  // as invisible.
  TrackFrameState(*frame, hwnd);
  EXPECT_FALSE(IsWindowVisible(hwnd));

  // The flags start as the opposite of what is expected, so a call that never ran fails its check.
  struct {
    bool wasVisible = true, visible = false, placed = false, titled = false, raised = false;
    bool wasVisibleBeforeHide = false, visibleAfterHide = true;
    WINDOWPLACEMENT placement;
  } seen;
  std::thread other([&] {
    seen.wasVisible = ShowWindow(hwnd, SW_SHOW);
    seen.visible = IsWindowVisible(hwnd);
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    // Left, top, right, bottom, with right and bottom exclusive: 410 - 10 by 320 - 20 gives the
    // 400 by 300 expected below.
    placement.rcNormalPosition = {10, 20, 410, 320};
    seen.placed = SetWindowPlacement(hwnd, placement);
    GetWindowPlacement(hwnd, &seen.placement);
    seen.titled = SetWindowText(hwnd, "翻訳パレット");
    seen.raised = SetForegroundWindow(hwnd);
    seen.wasVisibleBeforeHide = ShowWindow(hwnd, SW_HIDE);
    seen.visibleAfterHide = IsWindowVisible(hwnd);
    // Sent last, after the requests above have returned, so the loop does not end while one is
    // outstanding.
    PostMessage(hwnd, WM_USER, 0, 0);
  });
  LoopGuard guard(loop);
  loop.Run();
  other.join();

  EXPECT_FALSE(seen.wasVisible);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(seen.placed);
  EXPECT_EQ(size, wxSize(400, 300));
  EXPECT_EQ(seen.placement.rcNormalPosition.right - seen.placement.rcNormalPosition.left, 400);
  EXPECT_EQ(seen.placement.showCmd, static_cast<std::uint32_t>(SW_SHOWNORMAL));
  EXPECT_TRUE(seen.titled);
  EXPECT_EQ(title, "翻訳パレット");
  EXPECT_EQ(GetWindowText(hwnd), "翻訳パレット");
  EXPECT_TRUE(seen.raised);
  EXPECT_TRUE(seen.wasVisibleBeforeHide);
  EXPECT_FALSE(seen.visibleAfterHide);
  // One entry for each WM_SHOWREQUEST: SW_SHOW leaves the frame shown, SW_HIDE hidden. The
  // placement and raise requests are other messages and add none.
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  // The window goes before the frame, because its procedure uses the frame.
  DestroyWindow(hwnd);
  frame->Destroy();
}

TEST(ClipboardTest, TextIsSharedAsUnicodeAndReadInEachCallersCodePage) {
  const std::string korean = "\xC7\xD1\xB1\xB9\xBE\xEE abc";  // 한국어 abc in KS X 1001
  {
    Clipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.Empty());
    // The length 8 keeps the leading zero byte in the string; SetText cuts there, so "ignored"
    // must not come back in the reads below.
    ASSERT_TRUE(clipboard.SetText(korean + std::string("\0ignored", 8), kCpKorean));
    ASSERT_TRUE(clipboard.SetPrivate(kOurClipFormat, std::string("\x01\x00", 2)));
    clipboard.Close();
  }
  Clipboard clipboard;
  // The clipboard is not open here, so each of these reads opens and closes it by itself.
  EXPECT_EQ(clipboard.GetText(kCpKorean), korean);
  EXPECT_EQ(clipboard.GetText(kCpUtf8), "한국어 abc");
  EXPECT_EQ(clipboard.GetText(kCpShiftJis), "??? abc");  // Shift_JIS has no Hangul
  EXPECT_EQ(clipboard.GetPrivate(kOurClipFormat), std::string("\x01\x00", 2));

  // Text put by another program carries no mark.
  ASSERT_TRUE(clipboard.Open());
  // The new contents hold text alone, so the mark put by the first block must be gone afterwards.
  ASSERT_TRUE(clipboard.Empty());
  ASSERT_TRUE(clipboard.SetText("\x82\xA0", kCpShiftJis));  // あ
  clipboard.Close();
  EXPECT_EQ(clipboard.GetText(kCpUtf8), "あ");
  EXPECT_FALSE(clipboard.HasPrivate(kOurClipFormat));
}

// Both are filled before either is read, so a write that reached the wrong one would show as a
// wrong text.
TEST(ClipboardTest, ThePrimarySelectionIsApartFromTheClipboard) {
  Clipboard clipboard;
  ASSERT_TRUE(clipboard.Open());
  clipboard.Empty();
  clipboard.SetText("clipboard", kCpUtf8);
  clipboard.Close();
  Clipboard primary(Clipboard::Source::kPrimarySelection);
  ASSERT_TRUE(primary.Open());
  primary.Empty();
  primary.SetText("selected", kCpUtf8);
  primary.Close();
  // The reads switch from one source to the other on the same toolkit clipboard, which works
  // because each object selects its own source again before reading.
  EXPECT_EQ(primary.GetText(kCpUtf8), "selected");
  EXPECT_EQ(clipboard.GetText(kCpUtf8), "clipboard");
}


// The input engine for a language is taken from the user's own engines: a conversion engine
// before a plain keyboard layout, the user's order among alike, none for a language not set up.
TEST(InputEngineTest, ChosenAmongTheUsersEngines) {
  struct Case {
    std::vector<std::string> engines;
    std::uint16_t lang;
    std::string expected;
  };
  // The order of the list matters only among engines of one kind: in the third row "anthy" wins
  // although the keyboard layout "xkb:jp::jpn" stands before it, while in the fourth that layout
  // is taken because no conversion engine is listed.
  const Case cases[] = {
      {{"xkb:us::eng", "hangul", "mozc-jp"}, 0x412, "hangul"},
      {{"xkb:us::eng", "hangul", "mozc-jp"}, 0x411, "mozc-jp"},
      {{"xkb:jp::jpn", "anthy"}, 0x411, "anthy"},
      {{"xkb:jp::jpn", "xkb:kr:kr104:kor"}, 0x411, "xkb:jp::jpn"},
      {{"xkb:jp::jpn", "xkb:kr:kr104:kor"}, 0x412, "xkb:kr:kr104:kor"},
      {{"xkb:us::eng", "libpinyin"}, 0x412, ""},
      {{"hangul", "mozc-jp"}, 0x409, ""},
      {{}, 0x411, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ChooseInputEngine(c.engines, c.lang), c.expected);
  }
}

}  // namespace
}  // namespace plat::gui

// Names wxApp as the application class without defining main. The macro defines functions at
// global scope, so the namespaces are closed before it and opened again after.
wxIMPLEMENT_APP_NO_MAIN(wxApp);

namespace plat::gui {
namespace {

// Modes are cancelled in the window's tree, its top-level parent's tree (with the dialogs it
// owns) and at the window holding the mouse: each hears of it once, whatever the nesting, and
// a capture no window ended is released.
TEST(CancelModesTest, EachWindowOfBothTreesAndTheMouseHolderHearsOnce) {
  // Panel and inner nest inside owner, and owned is a dialog of owner. Holder and bystander are
  // separate top-level frames, so holder can be reached only through the mouse capture and
  // bystander not at all.
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  auto* panel = new wxPanel(owner);
  auto* inner = new wxPanel(panel);
  auto* owned = new wxDialog(owner, wxID_ANY, "owned");
  auto* holder = new wxFrame(nullptr, wxID_ANY, "holder");
  auto* bystander = new wxFrame(nullptr, wxID_ANY, "bystander");
  std::map<wxWindow*, int> heard;
  for (wxWindow* w : std::initializer_list<wxWindow*>{owner, panel, inner, owned, holder, bystander})
    w->Bind(EVT_CANCEL_MODE, [&heard, w](wxCommandEvent& e) {
      // A window gets an entry only when it hears the event, so one that should not hear it shows
      // up as an extra key.
      ++heard[w];
      e.Skip();  // even a window that lets it go on does not pass it to its parent
    });
  owner->Show();
  holder->Show();
  bystander->Show();
  // Lets the showing of the frames be processed before the mouse is captured.
  wxTheApp->Yield();
  holder->CaptureMouse();
  ASSERT_EQ(wxWindow::GetCapture(), holder);

  CancelModes(inner);
  // Compares the whole map: inner lies in its own tree and in owner's, yet must count 1, and an
  // entry for bystander would fail as well.
  EXPECT_EQ(heard, (std::map<wxWindow*, int>{
                       {owner, 1}, {panel, 1}, {inner, 1}, {owned, 1}, {holder, 1}}));
  // None of the handlers lets go of the mouse, so the release must come from CancelModes itself.
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  EXPECT_FALSE(CloseOpenMenus()) << "no menu was open";
  // Panel, inner and owned are children of owner and go with it.
  for (wxWindow* w : std::initializer_list<wxWindow*>{owner, holder, bystander}) w->Destroy();
  wxTheApp->Yield();
}

}  // namespace
}  // namespace plat::gui
