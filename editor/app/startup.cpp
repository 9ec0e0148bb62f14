// The editor's start before its window and the hand-over of a second start.
#include "editor/app/startup.h"

#include <cstdlib>
#include <string>

#include "editor/app/app_settings.h"
#include "platform/message_box.h"
#include "platform/messages.h"

namespace tav::app {

// Settles whether a start becomes the editor or passes its request to the one that runs, using
// named mutexes and window messages. The probe mutex marks a running editor by merely existing,
// while the start-up mutex has to be owned. A file is sent and waited for before the translation
// request is posted, so the running editor has been given the file by the time it handles the
// request.
bool AnotherEditorRuns(std::unique_ptr<plat::NamedMutex>* probe) {
  bool existed = false;
  *probe = plat::NamedMutex::Create(kProbeMutex, false, &existed);
  if (*probe && existed) {
    // Closes this handle at once, so that a start about to end does not itself keep the probe
    // alive.
    probe->reset();
    return true;
  }
  return false;
}

void HandOverToRunningEditor(const CommandLine& line, plat::HWND running) {
  if (running == 0) return;
  if (!line.file.empty()) {
    // The file goes to the editor that runs, which opens it ("open with" of a file manager).
    const std::string request = OpenFileRequest(line.openFileKind, line.file);
    plat::COPYDATASTRUCT copy;
    copy.dwData = contract::OPEN_FILE_REQUEST;
    // The added 1 sends the terminating null along with the text.
    copy.cbData = static_cast<std::uint32_t>(request.size() + 1);
    copy.lpData = request.c_str();
    // The message is sent, not posted, because lpData points into the local `request`, which must
    // stay alive until the receiver has read it.
    plat::SendMessageTimeout(running, plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&copy),
                             plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, nullptr);
  }
  if (RequestsTranslationAtStart(line)) {
    plat::PostMessage(running, contract::WM_TRANSREQUEST, line.switchMC ? 1 : 0,
                      contract::TransRequestDirection(line.direction));
  } else {
    plat::SetForegroundWindow(running);
  }
}

std::unique_ptr<plat::NamedMutex> TakeStartMutex(int stepMs) {
  bool existed = false;
  auto mutex = plat::NamedMutex::Create(kStartMutex, true, &existed);
  if (!mutex) {
    plat::MessageBox(0, kStartFailedMessage, "", plat::MB_OK);
    return nullptr;
  }
  if (!existed) return mutex;
  for (;;) {
    // A wait that times out matches neither test and goes round again, so the steps have no
    // overall limit.
    const auto waited = mutex->Wait(stepMs);
    if (waited == plat::NamedMutex::WaitResult::kAcquired) return mutex;
    if (waited == plat::NamedMutex::WaitResult::kFailed) return nullptr;
  }
}

bool RequestsTranslationAtStart(const CommandLine& line) {
  return line.switchX || line.direction.has_value();
}

int FailedStartStatus(const CommandLine& line) { return line.switchK ? kFailedStartExitCode : 1; }

std::optional<WindowSize> StartWindowSize(int desktopWidth, int desktopHeight) {
  const plat::RECT r = AppSettings::LoadWindowPlacement(desktopWidth, desktopHeight).rcNormalPosition;
  // Catches reversed edges as well as equal ones, so neither size can be zero or negative.
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  return WindowSize{r.right - r.left, r.bottom - r.top};
}

bool DisplayAvailable() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace tav::app
