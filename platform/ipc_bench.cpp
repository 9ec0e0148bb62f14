// Window messages to another process (the peer tool), each set against a plain Unix-socket
// ping-pong between two processes measured in the same run: the counter "vs_socket" is the
// rate of messages divided by the rate of round trips of the same number of bytes over a
// socket pair to a forked echo process.
//
//   CrossProcessPost    posts delivered per second (a full queue makes the poster wait)
//   CrossProcessSend    round trips of a send of a plain message
//   CrossProcessCopyData/4096   round trips of a send of WM_COPYDATA with 4 KB of text
//
// The peer answers sends without logging them (the echo process does no work either), so
// what is measured is the messaging alone.
//
//   FindWindowAmong10000/found   FindWindow of another process's window among the 10,000
//                                windows that process owns (the one listed last)
//   FindWindowAmong10000/missing FindWindow of a class nobody has: every index entry is seen
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/process_launch.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame header's size on our wire, the reply's size.
constexpr std::size_t kReplyBytes = 40;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Round trips per second of `request` bytes answered by 40 bytes, between this process and
// a forked echo process over a Unix stream socket pair.
double SocketRoundTrips(std::size_t request, std::int64_t count) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only system calls here: the parent has threads.
    ::close(fds[0]);
    static char buffer[1 << 16];
    for (;;) {
      if (!ReadAll(fds[1], buffer, request) || !WriteAll(fds[1], buffer, kReplyBytes)) ::_exit(0);
    }
  }
  ::close(fds[1]);
  std::string out(request, 'x');
  char in[kReplyBytes];
  const auto start = Clock::now();
  for (std::int64_t i = 0; i < count; ++i) {
    if (!WriteAll(fds[0], out.data(), out.size()) || !ReadAll(fds[0], in, sizeof in)) break;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  return static_cast<double>(count) / seconds;
}

class PeerWindow {
 public:
  // `options` go to the peer tool after the window's class; a peer without a log is quiet.
  explicit PeerWindow(std::vector<std::string> options = {"--quiet"}, int waitMs = 5000) {
    className_ = "TavBenchPeer" + std::to_string(::getpid());
    std::vector<std::string> command = {TAV_PEER_TOOL, "own", className_, "--reply", "1"};
    command.insert(command.end(), options.begin(), options.end());
    peer_ = plat::LaunchProcess(command);
    for (int i = 0; i < waitMs / 5 && peer_ && (hwnd_ = plat::FindWindow(className_)) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~PeerWindow() {
    if (hwnd_ != 0) plat::PostMessage(hwnd_, plat::WM_CLOSE, 0, 0);
    if (peer_ && !peer_->Wait(10000)) peer_->Kill();
  }
  plat::HWND hwnd() const { return hwnd_; }
  const std::string& className() const { return className_; }

 private:
  std::string className_;
  std::unique_ptr<plat::ChildProcess> peer_;
  plat::HWND hwnd_ = 0;
};

// Runs the timed loop with `one` per iteration and sets the rate against the socket's.
template <typename One, typename Finish>
void Measure(benchmark::State& state, std::size_t referenceBytes, One one, Finish finish) {
  std::int64_t done = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    if (!one()) {
      state.SkipWithError("the peer did not answer");
      return;
    }
    ++done;
  }
  if (!finish(done)) {
    state.SkipWithError("the peer did not take everything");
    return;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.SetItemsProcessed(done);
  const double rate = static_cast<double>(done) / seconds;
  const double reference = SocketRoundTrips(referenceBytes, std::max<std::int64_t>(done, 20000));
  state.counters["socket_rate"] = reference;
  state.counters["vs_socket"] = reference > 0 ? rate / reference : 0;
}

bool NoFinish(std::int64_t) { return true; }

void CrossProcessPost(benchmark::State& state) {
  // The peer logs a line of a fixed length per message: the log's size counts the arrivals.
  char pattern[] = "/tmp/tavbench-post-XXXXXX";
  const int logFd = ::mkstemp(pattern);
  if (logFd < 0) {
    state.SkipWithError("no log file");
    return;
  }
  ::close(logFd);
  const std::string log = pattern;
  PeerWindow peer({"--log", log});
  if (peer.hwnd() == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  Measure(state, kReplyBytes, [&] {
    // A full queue refuses the post: wait for the peer to take some, as a poster must.
    for (int tries = 0; tries < 200000; ++tries) {
      if (plat::PostMessage(peer.hwnd(), plat::WM_USER, 1, 2)) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
  }, [&](std::int64_t done) {
    const std::size_t line = ("message hwnd=" + std::to_string(peer.hwnd()) +
                              " msg=1024 wparam=1 lparam=2\n").size();
    for (int i = 0; i < 60000; ++i) {
      struct stat st;
      if (::stat(log.c_str(), &st) == 0 &&
          static_cast<std::size_t>(st.st_size) >= line * static_cast<std::size_t>(done)) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  });
  ::unlink(log.c_str());
}
BENCHMARK(CrossProcessPost)->UseRealTime();

void CrossProcessSend(benchmark::State& state) {
  PeerWindow peer;
  if (peer.hwnd() == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  Measure(state, kReplyBytes, [&] { return plat::SendMessage(peer.hwnd(), plat::WM_USER, 1, 2) == 1; }, NoFinish);
}
BENCHMARK(CrossProcessSend)->UseRealTime();

void CrossProcessCopyData(benchmark::State& state) {
  PeerWindow peer;
  if (peer.hwnd() == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  const std::string text = "1234^" + std::string(static_cast<std::size_t>(state.range(0)) - 6, 'x');
  const auto size = static_cast<std::uint32_t>(text.size() + 1);
  Measure(state, kReplyBytes + 8 + size, [&] {
    return plat::SendCopyData(peer.hwnd(), 0, 889, text.c_str(), size) == 1;
  }, NoFinish);
}
BENCHMARK(CrossProcessCopyData)->Arg(4096)->UseRealTime();

// Another process owns 10,000 windows, each with its own class; the time of one FindWindow is
// reported (target: under 5 ms).
void FindWindowAmong10000(benchmark::State& state) {
  constexpr int kMore = 9999;
  const bool found = state.range(0) != 0;
  // The main window is listed first: the last of the others being found means all were listed.
  PeerWindow peer({"--quiet", "--more", std::to_string(kMore)}, 120000);
  if (peer.hwnd() == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  const std::string last = peer.className() + "." + std::to_string(kMore);
  for (int i = 0; i < 24000 && plat::FindWindow(last) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::string wanted = found ? last : peer.className() + ".missing";
  for (auto _ : state) {
    const plat::HWND hwnd = plat::FindWindow(wanted);
    if ((hwnd != 0) != found) {
      state.SkipWithError("FindWindow gave the wrong answer");
      return;
    }
    benchmark::DoNotOptimize(hwnd);
  }
  state.SetLabel(found ? "found" : "missing");
}
BENCHMARK(FindWindowAmong10000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
