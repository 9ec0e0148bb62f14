// The editor's start before its window: one editor at a time (a second start hands its request
// to the one that runs and ends), the start-up mutex, what the first start asks of its own
// window, and the exit status of a start that failed.
#pragma once

#include <memory>
#include <optional>

#include "editor/app/app_requests.h"
#include "platform/named_mutex.h"
#include "platform/window_types.h"

namespace tav::app {

// How long the start-up mutex is waited for at a time while another start holds it.
inline constexpr int kStartMutexStepMs = 500;
// The message of a start that could not make the start-up mutex.
inline constexpr char kStartFailedMessage[] = "Lumbrerの起動に失敗しました!";

// The probe: while any editor's process lives, the probe mutex exists. True when another
// editor runs; otherwise *probe holds the mutex, kept for the whole run.
bool AnotherEditorRuns(std::unique_ptr<plat::NamedMutex>* probe);

// A second start's request, handed to the editor whose main window is `running` (nothing when
// it is 0): its file as OPEN_FILE_REQUEST, waited for while that editor responds; then, with
// "X" or a direction, WM_TRANSREQUEST posted with "MC" and the direction, else the window
// brought to the front.
void HandOverToRunningEditor(const CommandLine& line, plat::HWND running);

// The start-up mutex, taken before the engines are bound and released once the window is up,
// so that two starts at once do not both become the first: waited for in steps of `stepMs`
// while another start holds it. Null after kStartFailedMessage when it cannot be made, and
// when a wait fails.
std::unique_ptr<plat::NamedMutex> TakeStartMutex(int stepMs = kStartMutexStepMs);

// Whether the first start posts its own window WM_TRANSREQUEST once it is up: "X" or a
// direction was given.
bool RequestsTranslationAtStart(const CommandLine& line);

// The exit status of a start that failed: kFailedStartExitCode with "K", else 1.
int FailedStartStatus(const CommandLine& line);

// The size the main window opens in: the stored placement's normal rectangle on a desktop of
// that size; none when that rectangle is empty.
struct WindowSize {
  int width = 0;
  int height = 0;
};
std::optional<WindowSize> StartWindowSize(int desktopWidth, int desktopHeight);

// Whether there is a display to open the window on (DISPLAY or WAYLAND_DISPLAY is set).
bool DisplayAvailable();

}  // namespace tav::app
