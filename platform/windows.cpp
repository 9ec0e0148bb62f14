// Windows: making and destroying them, finding them in this and other processes, their
// recorded state and the requests their owners answer.
#include "platform/message_tables.h"

#include <unistd.h>

#include "platform/keyboard_layout.h"

namespace plat {

using namespace wm;

namespace {

// Wall-clock time, not a steady clock of this process: ListOtherWindows sorts the windows of
// several processes by this value, oldest first.
std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

// The caller holds the registry's mutex. The result is a full copy, so it can be used after the
// mutex is released; it is empty for an unknown window and for one that is not listed.
std::optional<detail::WindowEntry> EntryLocked(const Registry& r, HWND hwnd) {
  auto it = r.windows.find(hwnd);
  if (it == r.windows.end() || !it->second.listed) return std::nullopt;
  detail::WindowEntry entry;
  entry.hwnd = hwnd;
  entry.pid = ::getpid();
  entry.created = it->second.created;
  entry.className = it->second.className;
  entry.title = it->second.title;
  entry.visible = it->second.visible;
  entry.placement = it->second.placement;
  return entry;
}

}  // namespace

namespace wm {

// Brings the directory up to date with a listed window's state.
void Republish(HWND hwnd) {
  std::optional<detail::WindowEntry> entry;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    entry = EntryLocked(Reg(), hwnd);
  }
  // File work happens after the mutex is released, so other threads are not held up by it. A
  // window that is gone or not listed has no entry, and nothing is written.
  if (entry) detail::PublishWindow(*entry);
}

}  // namespace wm

HWND CreateWindow(WindowProc proc, std::string_view className, std::string_view title) {
  CallerQueue caller;
  Queue& q = *caller;
  if (caller.late()) return 0;
  Registry& r = Reg();
  std::optional<detail::WindowEntry> entry;
  HWND hwnd = 0;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    hwnd = NextHandleLocked(r);
    if (hwnd == 0) return 0;
    Window window;
    window.owner = q.owner;
    window.className = std::string(className);
    window.title = std::string(title);
    window.proc = std::make_shared<const WindowProc>(std::move(proc));
    // Decided at creation: WM_SETTEXT in DefWindowProc changes the title but not this flag, so a
    // window made with neither class nor title does not enter the directory by getting a title
    // later.
    window.listed = !r.ipcUnusable && (!className.empty() || !title.empty());
    window.placement.showCmd = SW_SHOWNORMAL;
    window.created = NowNs();
    r.windows.emplace(hwnd, std::move(window));
    // Copied under the same lock as the insertion, before another thread can change or remove the
    // window.
    entry = EntryLocked(r, hwnd);
  }
  if (entry) detail::PublishWindow(*entry);
  return hwnd;
}

bool DestroyWindow(HWND hwnd) {
  if (hwnd == 0) return false;
  const ThreadId me = GetCurrentThreadId();
  Registry& r = Reg();
  ProcPtr proc;
  bool listed = false;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.windows.find(hwnd);
    // Only the owning thread may destroy a window. The flag stops recursion: a procedure that
    // calls DestroyWindow again while handling WM_DESTROY gets false.
    if (it == r.windows.end() || it->second.owner != me || it->second.destroying) return false;
    it->second.destroying = true;
    proc = it->second.proc;
    listed = it->second.listed;
  }
  // Runs when the function is left, also by an exception from the procedure. The window therefore
  // stays in the registry during WM_DESTROY, and the procedure can still read its title or state.
  // The directory files go after the mutex is released.
  struct Remove {
    Registry& r;
    HWND hwnd;
    bool listed;
    ~Remove() {
      {
        std::lock_guard<std::mutex> lock(r.mutex);
        RemoveWindowLocked(r, hwnd);
      }
      if (listed) detail::UnpublishWindow(hwnd);
    }
  } remove{r, hwnd, listed};
  CallProc(proc, hwnd, WM_DESTROY, 0, 0);
  return true;
}

namespace {

// What is known of a window without waiting on its owner beyond a probe's patience: whether
// it exists and its process (0 when that process did not answer).
bool LookUpWindow(HWND hwnd, pid_t* pid) {
  *pid = 0;
  if (hwnd == 0) return false;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    if (Reg().windows.count(hwnd) != 0) {
      *pid = ::getpid();
      return true;
    }
    if (!IsRemoteLocked(Reg(), hwnd)) return false;
  }
  // The directory answers for listed windows of live processes; the owner only for the others.
  if (auto entry = detail::LookupWindow(hwnd)) {
    *pid = entry->pid;
    return true;
  }
  // The block is the handle's upper bits: handle 196613 is 3 * 65536 + 5, so block 3 is asked.
  // With no live owner there is nobody to probe.
  if (!detail::IsHandleBlockLive(detail::HandleBlockOf(hwnd))) return false;
  auto answer = Probe(hwnd, kProbePatience);
  // The pid stays 0 here, so IsWindow says true while GetWindowProcessId returns 0.
  if (!answer) return true;  // alive but not answering: its windows still exist
  *pid = static_cast<pid_t>(*answer);
  return *answer != 0;
}

}  // namespace

bool IsWindow(HWND hwnd) {
  pid_t pid;
  return LookUpWindow(hwnd, &pid);
}

pid_t GetWindowProcessId(HWND hwnd) {
  pid_t pid;
  return LookUpWindow(hwnd, &pid) ? pid : 0;
}

// This process's windows come first, then those of others, oldest first. An empty class or title
// matches any, but both empty finds nothing.
HWND FindWindow(std::string_view className, std::string_view title) {
  if (className.empty() && title.empty()) return 0;
  auto matches = [&](const std::string& windowClass, const std::string& windowTitle) {
    return (className.empty() || windowClass == className) &&
           (title.empty() || windowTitle == title);
  };
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    for (const auto& [hwnd, window] : Reg().windows) {
      // A window inside its WM_DESTROY is still in the registry but must no longer be found.
      if (!window.destroying && matches(window.className, window.title)) return hwnd;
    }
    if (Reg().ipcUnusable) return 0;
  }
  for (const detail::WindowEntry& entry : detail::ListOtherWindows(className, title)) {
    if (matches(entry.className, entry.title)) return entry.hwnd;
  }
  return 0;
}

bool IsWindowVisible(HWND hwnd) {
  WINDOWPLACEMENT unused;
  bool visible = false;
  return GetWindowState(hwnd, &unused, &visible, nullptr) && visible;
}

bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  return GetWindowState(hwnd, placement, nullptr, nullptr);
}

// Empty for an untitled window and for one that cannot be looked up.
std::string GetWindowText(HWND hwnd) {
  WINDOWPLACEMENT unused;
  std::string title;
  GetWindowState(hwnd, &unused, nullptr, &title);
  return title;
}

// Reads recorded state without sending the owner a message, so a busy owner does not delay it.
// Null outputs are skipped, and on false none is written. An unlisted window of another process
// gives false, even where IsWindow gives true.
bool GetWindowState(HWND hwnd, WINDOWPLACEMENT* placement, bool* visible, std::string* title) {
  if (hwnd == 0) return false;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    auto it = Reg().windows.find(hwnd);
    if (it != Reg().windows.end()) {
      if (placement) *placement = it->second.placement;
      if (visible) *visible = it->second.visible;
      if (title) *title = it->second.title;
      return true;
    }
    if (!IsRemoteLocked(Reg(), hwnd)) return false;
  }
  auto entry = detail::LookupWindow(hwnd);
  if (!entry) return false;
  if (placement) *placement = entry->placement;
  if (visible) *visible = entry->visible;
  if (title) *title = entry->title;
  return true;
}

namespace {

// A request to the window's owner, waited for while the owner's process responds.
LRESULT Request(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  SendMessageTimeout(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 0,
                     &result);
  return result;
}

}  // namespace

// Returns whether the window was visible before, not whether the command succeeded: showing a
// hidden window gives false.
bool ShowWindow(HWND hwnd, int showCommand) {
  return Request(hwnd, WM_SHOWREQUEST, static_cast<WPARAM>(showCommand), 0) != 0;
}

bool SetForegroundWindow(HWND hwnd) { return Request(hwnd, WM_RAISEREQUEST, 0, 0) != 0; }

bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement) {
  return Request(hwnd, WM_PLACEMENTREQUEST, 0, reinterpret_cast<LPARAM>(&placement)) != 0;
}

bool SetWindowText(HWND hwnd, std::string_view title) {
  // A string_view need not end in a zero, which WM_SETTEXT requires; the copy lives until the
  // request returns.
  const std::string text(title);
  return Request(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

LRESULT DefWindowProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_INPUTLANGCHANGEREQUEST:
      // Keeps the low 16 bits of lParam: 0x04090407 becomes 0x0407.
      ActivateKeyboardLayout(static_cast<std::uint16_t>(lParam));
      return 0;
    case WM_SETTEXT:
    case WM_SHOWREQUEST:
    case WM_RAISEREQUEST:
    case WM_PLACEMENTREQUEST:
      break;
    default:
      return 0;
  }
  // The answer for a title, raise or placement request on a known window; a show request replaces
  // it with the earlier visibility.
  LRESULT result = 1;
  {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    auto it = Reg().windows.find(hwnd);
    if (it == Reg().windows.end()) return 0;
    Window& window = it->second;
    if (message == WM_SETTEXT) {
      window.title = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    } else if (message == WM_SHOWREQUEST) {
      result = window.visible ? 1 : 0;
      const int command = static_cast<int>(wParam);
      // A minimised window counts as visible; only SW_HIDE clears this. Commands not named below
      // leave showCmd alone: SW_HIDE and then SW_SHOW on a maximised window keeps
      // SW_SHOWMAXIMIZED.
      window.visible = command != SW_HIDE;
      if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE ||
          command == SW_SHOWMINNOACTIVE) {
        window.placement.showCmd = SW_SHOWMINIMIZED;
      } else if (command == SW_SHOWMAXIMIZED) {
        window.placement.showCmd = SW_SHOWMAXIMIZED;
      } else if (command == SW_SHOWNORMAL || command == SW_RESTORE) {
        window.placement.showCmd = SW_SHOWNORMAL;
      }
    } else if (message == WM_PLACEMENTREQUEST) {
      if (lParam == 0) return 0;
      window.placement = *reinterpret_cast<const WINDOWPLACEMENT*>(lParam);
      // The sender's length is replaced, so the recorded one is 44 whatever was passed.
      window.placement.length = sizeof(WINDOWPLACEMENT);
      window.visible = window.placement.showCmd != SW_HIDE;
    }
  }
  // Must stay outside the block above: Republish locks the same mutex, which is not recursive. A
  // raise changes no recorded state.
  if (message != WM_RAISEREQUEST) Republish(hwnd);
  return result;
}

// Knows this process's windows only: a window of another process gives 0, though
// GetWindowProcessId may find its owner.
ThreadId GetWindowThreadId(HWND hwnd) {
  if (hwnd == 0) return 0;
  std::lock_guard<std::mutex> lock(Reg().mutex);
  auto it = Reg().windows.find(hwnd);
  return it == Reg().windows.end() ? 0 : it->second.owner;
}
}  // namespace plat
