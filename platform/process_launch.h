// Starting programs. A program gets its arguments as a vector and is never run through a
// shell, so a text from outside passed as one argument stays one argument, whatever it holds.
// The parent learns of the child's end by waiting, by asking, or by a message posted to a
// window of its own.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/window_types.h"

namespace plat {

struct LaunchOptions {
  std::string workingFolder;  // empty: the parent's
  // When set, `exitMessage` is posted to this window once the child has ended, with wParam
  // the child's process id and lParam its exit code.
  HWND notifyWindow = 0;
  std::uint32_t exitMessage = 0;
};

class PLAT_API ChildProcess {
 public:
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits up to timeoutMs (negative: forever) for the end; true once it has ended.
  bool Wait(int timeoutMs);
  bool HasEnded() const;
  // The exit status once ended; a child ended by a signal gives 128 + the signal's number.
  std::optional<int> ExitCode() const;
  // Ends the child at once (SIGKILL).
  bool Kill();

 private:
  friend class ProcessWatcher;
  friend std::unique_ptr<ChildProcess> LaunchProcess(const std::vector<std::string>&,
                                                     const struct LaunchOptions&, std::string*);
  struct Shared;
  explicit ChildProcess(std::shared_ptr<Shared> shared, pid_t pid)
      : shared_(std::move(shared)), pid_(pid) {}
  std::shared_ptr<Shared> shared_;
  pid_t pid_;
};

// Starts `argv[0]` (a path, or a name looked up in PATH) with the arguments. Null when it
// cannot be started, with the reason in *error. Ends are reaped even when the returned
// object is dropped at once.
PLAT_API std::unique_ptr<ChildProcess> LaunchProcess(const std::vector<std::string>& argv,
                                                     const LaunchOptions& options = {},
                                                     std::string* error = nullptr);

// The running program's own file.
PLAT_API std::string CurrentProgramPath();

}  // namespace plat
