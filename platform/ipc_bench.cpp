// Window messages to another process (the peer tool), each set against a plain Unix-socket
// ping-pong between two processes measured in the same run: the counter "vs_socket" is the
// rate of messages divided by the rate of round trips of the same number of bytes over a
// socket pair to a forked echo process.
//
//   CrossProcessPost    posts delivered per second (a full queue makes the poster wait)
//   CrossProcessSend    round trips of a send of a plain message
//   CrossProcessCopyData/4096   round trips of a send of WM_COPYDATA with 4 KB of text
//
// Each is measured in short rounds, each round of messages next to a round of the socket's
// round trips (which goes first alternates), so that a swing of a busy machine's load meets
// both. Every counter is the median over the rounds; "vs_min" and "vs_max" give the spread of
// the ratio.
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

#include <algorithm>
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

// How many rounds each rate is the median of.
constexpr int kRounds = 21;

// The rounds' rates of messages and of the socket's round trips.
class Rounds {
 public:
  void Add(std::int64_t count, Clock::duration mine, Clock::duration theirs) {
    const double rate = static_cast<double>(count) / std::chrono::duration<double>(mine).count();
    const double reference =
        static_cast<double>(count) / std::chrono::duration<double>(theirs).count();
    rates_.push_back(rate);
    references_.push_back(reference);
    ratios_.push_back(rate / reference);
  }

  void Report(benchmark::State& state, std::int64_t done) {
    state.SetItemsProcessed(done);
    state.counters["rate"] = Median(rates_);
    state.counters["socket_rate"] = Median(references_);
    state.counters["vs_socket"] = Median(ratios_);
    state.counters["vs_min"] = *std::min_element(ratios_.begin(), ratios_.end());
    state.counters["vs_max"] = *std::max_element(ratios_.begin(), ratios_.end());
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  }

  std::vector<double> rates_, references_, ratios_;
};

// Times `count` round trips over the socket.
bool TimeSocket(SocketPingPong& socket, std::int64_t count, Clock::duration* spent) {
  const auto start = Clock::now();
  for (std::int64_t i = 0; i < count; ++i) {
    if (!socket.RoundTrip()) return false;
  }
  *spent = Clock::now() - start;
  return true;
}

// kRounds rounds of `round(count, &spent)` (false: the peer failed), each next to `count`
// round trips over a socket carrying `referenceBytes` each way out; the first round of each is
// a warm-up left out of the figures.
template <typename Round>
void MeasureRounds(benchmark::State& state, std::size_t referenceBytes, std::int64_t count,
                   Round round) {
  SocketPingPong socket(referenceBytes);
  Rounds rounds;
  std::int64_t done = 0;
  for (auto _ : state) {
    for (int i = 0; i <= kRounds; ++i) {
      Clock::duration mine{}, theirs{};
      const bool socketFirst = i % 2 != 0;
      if (socketFirst && !TimeSocket(socket, count, &theirs)) {
        state.SkipWithError("the echo process did not answer");
        return;
      }
      if (!round(count, &mine)) {
        state.SkipWithError("the peer did not answer");
        return;
      }
      if (!socketFirst && !TimeSocket(socket, count, &theirs)) {
        state.SkipWithError("the echo process did not answer");
        return;
      }
      if (i == 0) continue;
      rounds.Add(count, mine, theirs);
      done += count;
    }
  }
  rounds.Report(state, done);
}

// Rounds of `count` calls of `one`, each a whole round trip.
template <typename One>
void MeasureRoundTrips(benchmark::State& state, std::size_t referenceBytes, One one) {
  constexpr std::int64_t kRun = 256;
  MeasureRounds(state, referenceBytes, kRun, [&](std::int64_t count, Clock::duration* spent) {
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < count; ++i) {
      if (!one()) return false;
    }
    *spent = Clock::now() - start;
    return true;
  });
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
  const std::size_t line =
      ("message hwnd=" + std::to_string(peer.hwnd()) + " msg=1024 wparam=1 lparam=2\n").size();
  std::size_t posted = 0;
  // A round: `count` posts, timed until the last has arrived.
  constexpr std::int64_t kRun = 2048;
  MeasureRounds(state, kReplyBytes, kRun, [&](std::int64_t count, Clock::duration* spent) {
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < count; ++i) {
      // A full queue refuses the post: wait for the peer to take some, as a poster must.
      int tries = 0;
      while (!plat::PostMessage(peer.hwnd(), plat::WM_USER, 1, 2)) {
        if (++tries == 200000) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
    posted += static_cast<std::size_t>(count);
    for (int i = 0; i < 200000; ++i) {
      struct stat st;
      if (::stat(log.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) >= line * posted) {
        *spent = Clock::now() - start;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
  });
  ::unlink(log.c_str());
}
BENCHMARK(CrossProcessPost)->Iterations(1)->UseRealTime();

void CrossProcessSend(benchmark::State& state) {
  PeerWindow peer;
  if (peer.hwnd() == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  MeasureRoundTrips(state, kReplyBytes,
                    [&] { return plat::SendMessage(peer.hwnd(), plat::WM_USER, 1, 2) == 1; });
}
BENCHMARK(CrossProcessSend)->Iterations(1)->UseRealTime();

void CrossProcessCopyData(benchmark::State& state) {
  PeerWindow peer;
  if (peer.hwnd() == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  const std::string text = "1234^" + std::string(static_cast<std::size_t>(state.range(0)) - 6, 'x');
  const auto size = static_cast<std::uint32_t>(text.size() + 1);
  MeasureRoundTrips(state, kReplyBytes + 8 + size, [&] {
    return plat::SendCopyData(peer.hwnd(), 0, 889, text.c_str(), size) == 1;
  });
}
BENCHMARK(CrossProcessCopyData)->Arg(4096)->Iterations(1)->UseRealTime();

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
