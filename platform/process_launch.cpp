// Children started with posix_spawn and watched by one thread that polls their pidfds: it
// reaps each child as it ends, records the exit code, wakes the waiters and posts the exit
// message asked for.
#include "platform/process_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/messages.h"

extern char** environ;

namespace plat {

struct ChildProcess::Shared {
  std::mutex mutex;
  std::condition_variable cv;
  bool ended = false;
  int exitCode = 0;
};

namespace {

int OpenPidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace

// The one watcher thread of the process, started with the first child.
class ProcessWatcher {
 public:
  static ProcessWatcher& Instance() {
    static ProcessWatcher* watcher = new ProcessWatcher;  // lives until the process ends
    return *watcher;
  }

  void Watch(pid_t pid, int pidfd, std::shared_ptr<ChildProcess::Shared> shared, HWND window,
             std::uint32_t message) {
    std::lock_guard<std::mutex> lock(mutex_);
    children_.push_back(Child{pid, pidfd, std::move(shared), window, message});
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }

 private:
  struct Child {
    pid_t pid;
    int pidfd;
    std::shared_ptr<ChildProcess::Shared> shared;
    HWND window;
    std::uint32_t message;
  };

  ProcessWatcher() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    std::thread([this] { Run(); }).detach();
  }

  void Run() {
    for (;;) {
      std::vector<pollfd> fds{{wake_, POLLIN, 0}};
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Child& child : children_) fds.push_back({child.pidfd, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      std::uint64_t count;
      [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
      std::vector<Child> ended;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = 1; i < fds.size(); ++i) {
          if (fds[i].revents == 0) continue;
          for (auto it = children_.begin(); it != children_.end(); ++it) {
            if (it->pidfd == fds[i].fd) {
              ended.push_back(std::move(*it));
              children_.erase(it);
              break;
            }
          }
        }
      }
      for (Child& child : ended) Finish(child);
    }
  }

  static void Finish(Child& child) {
    int status = 0;
    {
      // Reaped and marked ended in one step: Kill, which takes the same lock, never signals
      // the id once it is free for another process. The child has ended, so the wait is short.
      std::lock_guard<std::mutex> lock(child.shared->mutex);
      while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
      }
      child.shared->ended = true;
      child.shared->exitCode = WIFEXITED(status)   ? WEXITSTATUS(status)
                               : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                     : 0;
    }
    ::close(child.pidfd);
    const int code = child.shared->exitCode;
    child.shared->cv.notify_all();
    if (child.window != 0) {
      PostMessage(child.window, child.message, static_cast<WPARAM>(child.pid), code);
    }
  }

  std::mutex mutex_;
  std::vector<Child> children_;
  int wake_;
};

ChildProcess::~ChildProcess() = default;

bool ChildProcess::Wait(int timeoutMs) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  if (timeoutMs < 0) {
    shared_->cv.wait(lock, [this] { return shared_->ended; });
    return true;
  }
  return shared_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return shared_->ended; });
}

bool ChildProcess::HasEnded() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->ended;
}

std::optional<int> ChildProcess::ExitCode() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->ended) return std::nullopt;
  return shared_->exitCode;
}

bool ChildProcess::Kill() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // Once reaped, the id may belong to somebody else.
  return !shared_->ended && ::kill(pid_, SIGKILL) == 0;
}

std::unique_ptr<ChildProcess> LaunchProcess(const std::vector<std::string>& argv,
                                            const LaunchOptions& options, std::string* error) {
  auto fail = [error](std::string why) -> std::unique_ptr<ChildProcess> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (argv.empty() || argv[0].empty()) return fail("no program given");
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with the default signal handling, whatever the parent changed.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  const bool search = argv[0].find('/') == std::string::npos;
  int rc = search ? ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ)
                  : ::posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return fail(argv[0] + ": " + std::strerror(rc));

  int pidfd = OpenPidFd(pid);
  if (pidfd < 0) {
    // Cannot happen on the kernels we run on; without a pidfd the child is still reaped.
    int status;
    ::waitpid(pid, &status, 0);
    return fail("cannot watch the started program");
  }
  ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
  auto shared = std::make_shared<ChildProcess::Shared>();
  ProcessWatcher::Instance().Watch(pid, pidfd, shared, options.notifyWindow, options.exitMessage);
  return std::unique_ptr<ChildProcess>(new ChildProcess(std::move(shared), pid));
}

std::string CurrentProgramPath() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace plat
