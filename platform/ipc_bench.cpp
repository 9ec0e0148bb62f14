// Window messages to another process (the peer tool), each set against a plain Unix-socket
// ping-pong between two processes measured in the same run: the counter "vs_socket" is the
// rate of messages divided by the rate of round trips of the same number of bytes over a
// socket pair to a forked echo process.
//
//   CrossProcessPost    posts delivered per second (a full queue makes the poster wait),
//                       against round trips timed after them
//   CrossProcessSend    round trips of a send of a plain message
//   CrossProcessCopyData/4096   round trips of a send of WM_COPYDATA with 4 KB of text
//
// The sends alternate with the socket's round trips in runs of 256, each run timed, so that
// both meet the same load of a busy machine.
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

// Round trips of `request` bytes answered by 40 bytes, between this process and a forked
// echo process over a Unix stream socket pair.
class SocketPingPong {
 public:
  explicit SocketPingPong(std::size_t request) : out_(request, 'x') {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      // Only system calls here: the parent has threads.
      ::close(fds[0]);
      static char buffer[1 << 16];
      for (;;) {
        if (!ReadAll(fds[1], buffer, request) || !WriteAll(fds[1], buffer, kReplyBytes)) {
          ::_exit(0);
        }
      }
    }
    ::close(fds[1]);
    fd_ = child_ > 0 ? fds[0] : (::close(fds[0]), -1);
  }
  ~SocketPingPong() {
    if (fd_ >= 0) ::close(fd_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  bool RoundTrip() {
    char in[kReplyBytes];
    return fd_ >= 0 && WriteAll(fd_, out_.data(), out_.size()) && ReadAll(fd_, in, sizeof in);
  }
  // Round trips per second over `count` of them.
  double Rate(std::int64_t count) {
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < count; ++i) {
      if (!RoundTrip()) return 0;
    }
    return static_cast<double>(count) /
           std::chrono::duration<double>(Clock::now() - start).count();
  }

 private:
  std::string out_;
  pid_t child_ = -1;
  int fd_ = -1;
};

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

void SetRates(benchmark::State& state, std::int64_t done, double rate, double reference) {
  state.SetItemsProcessed(done);
  state.counters["rate"] = rate;
  state.counters["socket_rate"] = reference;
  state.counters["vs_socket"] = reference > 0 ? rate / reference : 0;
}

// Runs the timed loop with `one` per iteration and sets the rate against the socket's,
// measured after it.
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
  SocketPingPong socket(referenceBytes);
  SetRates(state, done, static_cast<double>(done) / seconds,
           socket.Rate(std::max<std::int64_t>(done, 20000)));
}

// Round trips with `one` in runs of kRun, each followed by as many over the socket, both
// timed: hot loops, like the echo's, that meet the same load of a busy machine.
template <typename One>
void MeasureAlternating(benchmark::State& state, std::size_t referenceBytes, One one) {
  constexpr int kRun = 256;
  SocketPingPong socket(referenceBytes);
  Clock::duration mine{}, theirs{};
  std::int64_t done = 0;
  int inRun = 0;
  auto runStart = Clock::now();
  auto endRun = [&] {
    const auto middle = Clock::now();
    mine += middle - runStart;
    for (int i = 0; i < inRun; ++i) {
      if (!socket.RoundTrip()) return false;
    }
    runStart = Clock::now();
    theirs += runStart - middle;
    inRun = 0;
    return true;
  };
  for (auto _ : state) {
    if (!one()) {
      state.SkipWithError("the peer did not answer");
      return;
    }
    ++done;
    if (++inRun == kRun && !endRun()) {
      state.SkipWithError("the echo process did not answer");
      return;
    }
  }
  if (inRun != 0 && !endRun()) {
    state.SkipWithError("the echo process did not answer");
    return;
  }
  auto perSecond = [done](Clock::duration spent) {
    return static_cast<double>(done) / std::chrono::duration<double>(spent).count();
  };
  SetRates(state, done, perSecond(mine), perSecond(theirs));
}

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
  MeasureAlternating(state, kReplyBytes,
                     [&] { return plat::SendMessage(peer.hwnd(), plat::WM_USER, 1, 2) == 1; });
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
  MeasureAlternating(state, kReplyBytes + 8 + size, [&] {
    return plat::SendCopyData(peer.hwnd(), 0, 889, text.c_str(), size) == 1;
  });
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
