// Window messages between processes, against the command-line peer in a process of its own.
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/ipc_transport.h"
#include "platform/messages.h"
#include "platform/platform_test_env.h"
#include "platform/process_launch.h"
#include "platform/window_directory.h"

namespace plat {
namespace {

using testing::Bounded;
using testing::Eventually;
using testing::PrivateFolders;
using namespace std::chrono_literals;

constexpr LRESULT kPeerReply = 7;

// The peer tool owning a window of `className` in a process of its own, found within
// `patience` of its start.
class Peer {
 public:
  explicit Peer(const std::string& className, std::vector<std::string> extra = {},
                std::chrono::seconds patience = std::chrono::seconds(10))
      : log_(PrivateFolders::Root() + "/" + className + ".log") {
    std::vector<std::string> argv = {TAV_PEER_TOOL, "own", className, "--log", log_,
                                     "--reply", std::to_string(kPeerReply)};
    argv.insert(argv.end(), extra.begin(), extra.end());
    process_ = LaunchProcess(argv);
    EXPECT_TRUE(process_);
    EXPECT_TRUE(Eventually([&] { return (hwnd_ = FindWindow(className)) != 0; }, patience));
  }
  // Waits for the end of the process it kills: until then its windows are live and found, by
  // the next test (or the next run of this one) that looks for the same class.
  ~Peer() {
    if (process_ && !process_->HasEnded() && process_->Kill()) process_->Wait(10000);
  }
  HWND hwnd() const { return hwnd_; }
  ChildProcess& process() { return *process_; }
  std::vector<std::string> Lines() const {
    std::string bytes;
    ReadWholeFile(log_, &bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
  }
  // Whether it has logged a message `message` (it logs each before handling it).
  bool Logged(std::uint32_t message) const {
    const std::string wanted = "msg=" + std::to_string(message) + " ";
    for (const std::string& line : Lines()) {
      if (line.find(wanted) != std::string::npos) return true;
    }
    return false;
  }
  void Kill() {
    ASSERT_TRUE(process_->Kill());
    ASSERT_TRUE(process_->Wait(10000));
  }

 private:
  std::string log_;
  std::unique_ptr<ChildProcess> process_;
  HWND hwnd_ = 0;
};

std::string Hex(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Lets a process stopped with SIGSTOP go on when the test ends, however it ends.
struct ResumeAtEnd {
  pid_t pid;
  ~ResumeAtEnd() { ::kill(pid, SIGCONT); }
};

// Stops the process with SIGSTOP and waits until each of its threads has stopped: the signal
// takes effect when a thread next runs, which on a busy machine can be a while after kill()
// returned, and a thread still running meanwhile goes on reading its sockets.
bool StopProcess(pid_t pid) {
  if (::kill(pid, SIGSTOP) != 0) return false;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  return Eventually([&] {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
      std::string stat;
      if (!ReadWholeFile((task.path() / "stat").string(), &stat)) continue;  // ended meanwhile
      const std::size_t close = stat.rfind(')');
      if (close == std::string::npos || close + 2 >= stat.size()) return false;
      const char state = stat[close + 2];
      if (state != 'T' && state != 't') return false;
    }
    return !error;
  });
}

// Changes the modes of files and folders, and sets the former modes back at its end, last
// changed first.
class RestoreModesAtEnd {
 public:
  RestoreModesAtEnd() = default;
  RestoreModesAtEnd(const RestoreModesAtEnd&) = delete;
  RestoreModesAtEnd& operator=(const RestoreModesAtEnd&) = delete;
  ~RestoreModesAtEnd() {
    for (auto it = former_.rbegin(); it != former_.rend(); ++it) {
      ::chmod(it->first.c_str(), it->second);
    }
  }
  bool Change(const std::string& path, mode_t mode) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    former_.emplace_back(path, st.st_mode & 07777);
    return ::chmod(path.c_str(), mode) == 0;
  }

 private:
  std::vector<std::pair<std::string, mode_t>> former_;
};

TEST(CrossProcessTest, FindWindowSeesOtherProcessesWindowsHiddenOnesIncluded) {
  const std::string title = "Tavlinユーザー辞書登録";
  Peer peer("TavlinV2MainWindow", {"--title", title});
  ASSERT_NE(peer.hwnd(), 0u);
  EXPECT_GT(static_cast<std::int32_t>(peer.hwnd()), 0);
  EXPECT_EQ(FindWindow("", title), peer.hwnd());
  EXPECT_EQ(FindWindow("TavlinV2MainWindow", title), peer.hwnd());
  EXPECT_EQ(FindWindow("TavlinV2MainWindow", "another title"), 0u);
  EXPECT_EQ(FindWindow("TavlinPalette2MainFrame"), 0u);
  EXPECT_TRUE(IsWindow(peer.hwnd()));
  EXPECT_EQ(GetWindowProcessId(peer.hwnd()), peer.process().pid());
  EXPECT_FALSE(IsWindowVisible(peer.hwnd()));
  EXPECT_EQ(GetWindowText(peer.hwnd()), title);
  EXPECT_EQ(GetWindowThreadId(peer.hwnd()), 0u);  // not a thread of ours

  // A window of our own is found first; the peer's, once ours is gone.
  HWND mine = CreateWindow([](HWND, std::uint32_t, WPARAM, LPARAM) { return LRESULT{0}; },
                           "TavlinV2MainWindow");
  EXPECT_EQ(FindWindow("TavlinV2MainWindow"), mine);
  DestroyWindow(mine);
  EXPECT_EQ(FindWindow("TavlinV2MainWindow"), peer.hwnd());

  // WM_CLOSE ends the peer; its window leaves the directory with it.
  ASSERT_TRUE(PostMessage(peer.hwnd(), WM_CLOSE, 0, 0));
  ASSERT_TRUE(peer.process().Wait(10000));
  EXPECT_EQ(FindWindow("TavlinV2MainWindow"), 0u);
  EXPECT_FALSE(IsWindow(peer.hwnd()));
}

// The index files, in any of the index folders, that name the window.
std::size_t IndexFilesOf(HWND hwnd) {
  std::size_t count = 0;
  std::error_code ignored;
  const std::string prefix = std::to_string(hwnd) + "-";
  for (const auto& folder :
       std::filesystem::directory_iterator(UserRuntimeSubfolder("windex"), ignored)) {
    for (const auto& file : std::filesystem::directory_iterator(folder.path(), ignored)) {
      if (file.path().filename().string().starts_with(prefix)) ++count;
    }
  }
  return count;
}

TEST(CrossProcessTest, WindowsOfAProcessThatDiedLeaveTheIndexAtTheNextLook) {
  const std::string className = "TavDyingPeer";
  HWND main = 0, seventh = 0;
  {
    Peer peer(className, {"--title", "before", "--more", "20"});
    ASSERT_NE(peer.hwnd(), 0u);
    main = peer.hwnd();
    ASSERT_TRUE(Eventually([&] { return FindWindow(className + ".20") != 0; }));
    seventh = FindWindow(className + ".7");
    ASSERT_NE(seventh, 0u);
    // A new title is found, the old one no longer.
    ASSERT_TRUE(SetWindowText(peer.hwnd(), "after"));
    EXPECT_EQ(FindWindow("", "after"), peer.hwnd());
    EXPECT_EQ(FindWindow("", "before"), 0u);
    EXPECT_EQ(FindWindow(className, "after"), peer.hwnd());
    peer.Kill();  // no window is destroyed: the entries stay behind
  }
  // Each window is listed under its class and under its title.
  ASSERT_EQ(IndexFilesOf(main), 2u);
  ASSERT_EQ(IndexFilesOf(seventh), 2u);
  EXPECT_EQ(FindWindow(className), 0u);
  EXPECT_EQ(FindWindow(className + ".7"), 0u);
  EXPECT_EQ(IndexFilesOf(main), 0u);
  EXPECT_EQ(IndexFilesOf(seventh), 0u);

  // A new process of the same class is found, not the dead one.
  Peer again(className);
  EXPECT_NE(again.hwnd(), 0u);
  EXPECT_EQ(FindWindow(className), again.hwnd());
}

// The names in one of the runtime folder's folders.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& file : std::filesystem::directory_iterator(folder, ignored)) {
    names.insert(file.path().filename().string());
  }
  return names;
}

TEST(CrossProcessTest, AStartingProcessRemovesWhatDeadProcessesLeftAndNothingOfTheLiving) {
  const std::string windows = UserRuntimeSubfolder("windows");
  const std::string ipc = UserRuntimeSubfolder("ipc");
  Peer living("TavLivingNeighbour", {"--more", "30"});
  ASSERT_TRUE(Eventually([&] { return FindWindow("TavLivingNeighbour.30") != 0; }));
  HWND deadMain = 0, deadSeventh = 0;
  {
    Peer dead("TavKilledNeighbour", {"--title", "killed", "--more", "2000"});
    deadMain = dead.hwnd();
    // Thousands of windows: on a busy machine (load 50 seen) they take longer than the usual wait.
    ASSERT_TRUE(Eventually([&] { return FindWindow("TavKilledNeighbour.2000") != 0; }, 60s));
    deadSeventh = FindWindow("TavKilledNeighbour.7");
    dead.Kill();
  }
  const std::uint32_t deadBlock = detail::HandleBlockOf(deadMain);
  const std::uint32_t livingBlock = detail::HandleBlockOf(living.hwnd());
  const std::string deadBlockName = std::to_string(deadBlock);
  ASSERT_EQ(NamesIn(windows + deadBlockName).size(), 2001u);
  ASSERT_EQ(IndexFilesOf(deadSeventh), 2u);
  ASSERT_EQ(NamesIn(ipc).count(deadBlockName + ".sock"), 1u);
  // Leftovers of older builds, which kept every entry in one folder, and the socket of a
  // process that never listed a window: those of a block nobody holds go, the living
  // neighbour's stay.
  const std::uint32_t unheldBlock = detail::kLastHandleBlock;
  const std::string unheldEntry = std::to_string((unheldBlock << 16) + 5);
  const std::string livingEntry = std::to_string((livingBlock << 16) + 999);
  for (const std::string& path : {windows + unheldEntry, windows + livingEntry,
                                  ipc + std::to_string(unheldBlock) + ".sock"}) {
    ASSERT_TRUE(WriteFileAtomic(path, "pid=1\n"));
  }

  // Its start-up clears the dead process's thousands of entries first.
  Peer newcomer("TavNewcomer", {}, 60s);
  ASSERT_NE(newcomer.hwnd(), 0u);
  const std::uint32_t newBlock = detail::HandleBlockOf(newcomer.hwnd());
  // Its start-up alone removed all of the dead process: window entries, index, socket, lock.
  if (newBlock != deadBlock) {
    EXPECT_EQ(NamesIn(windows).count(deadBlockName), 0u);
    EXPECT_EQ(NamesIn(ipc).count(deadBlockName + ".lock"), 0u);
  }
  EXPECT_EQ(NamesIn(windows + deadBlockName).size(), 0u);
  EXPECT_EQ(IndexFilesOf(deadMain), 0u);
  EXPECT_EQ(IndexFilesOf(deadSeventh), 0u);
  EXPECT_EQ(NamesIn(ipc).count(deadBlockName + ".sock"), newBlock == deadBlock ? 1u : 0u);
  if (newBlock != unheldBlock) {
    EXPECT_FALSE(FileExists(windows + unheldEntry));
    EXPECT_FALSE(FileExists(ipc + std::to_string(unheldBlock) + ".sock"));
  }
  EXPECT_TRUE(FileExists(windows + livingEntry));
  // The living neighbour lost nothing.
  EXPECT_EQ(NamesIn(windows + std::to_string(livingBlock)).size(), 31u);
  EXPECT_EQ(IndexFilesOf(living.hwnd()), 2u);
  EXPECT_EQ(FindWindow("TavLivingNeighbour"), living.hwnd());
  for (int i = 1; i <= 30; ++i) {
    EXPECT_NE(FindWindow("TavLivingNeighbour." + std::to_string(i)), 0u) << i;
  }
  EXPECT_EQ(SendMessage(living.hwnd(), WM_USER, 0, 0), kPeerReply);
  EXPECT_FALSE(IsWindow(deadMain));
}

TEST(CrossProcessTest, CopyDataArrivesWithItsExactBytes) {
  Peer peer("TavCopyDataPeer");
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  const struct {
    std::uintptr_t code;
    WPARAM wParam;
    std::string bytes;
  } cases[] = {
      {101, 0, std::string("", 1)},                  // "user dictionary changed": empty text
      {889, 0x12345, std::string("123^\xB0\xA1\xB0\xA2", 9)},  // a request in KS X 1001
      {1127, 0, allBytes},
      {1146, 0, std::string(200000, 'x') + std::string(1, '\0')},
      {7, 0, std::string()},                          // no bytes at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendCopyData(peer.hwnd(), c.wParam, c.code, c.bytes.data(),
                           static_cast<std::uint32_t>(c.bytes.size())),
              kPeerReply);
  }
  // Over the limit of a frame: refused at once, nothing read from the (unreadable) bytes.
  EXPECT_EQ(SendCopyData(peer.hwnd(), 0, 9, reinterpret_cast<const void*>(16), 0xFFFFFFF0u), 0);
  auto lines = peer.Lines();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i], "copydata hwnd=" + std::to_string(peer.hwnd()) +
                            " wparam=" + std::to_string(cases[i].wParam) +
                            " code=" + std::to_string(cases[i].code) +
                            " size=" + std::to_string(cases[i].bytes.size()) +
                            " hex=" + Hex(cases[i].bytes));
  }
}

TEST(CrossProcessTest, PostsArriveInOrderAndSendsReturnTheOwnersResult) {
  Peer peer("TavOrderPeer");
  constexpr int kPosts = 300;
  for (int i = 0; i < kPosts; ++i) {
    ASSERT_TRUE(PostMessage(peer.hwnd(), WM_USER + 25, static_cast<WPARAM>(i), -1));
  }
  // A post cannot carry data behind a pointer to another process.
  COPYDATASTRUCT copy;
  EXPECT_FALSE(PostMessage(peer.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)));
  ASSERT_TRUE(Eventually([&] { return peer.Lines().size() == kPosts; }));
  auto lines = peer.Lines();
  for (int i = 0; i < kPosts; ++i) {
    ASSERT_EQ(lines[i], "message hwnd=" + std::to_string(peer.hwnd()) + " msg=1049 wparam=" +
                            std::to_string(i) + " lparam=-1");
  }
  EXPECT_EQ(SendMessage(peer.hwnd(), WM_USER + 1, 1, 2), kPeerReply);
}

TEST(CrossProcessTest, ASendIsAnsweredByANestedSendWhileItIsStillBlocked) {
  Peer peer("TavServicePeer", {"--answer-requests"});
  bool inSend = false;
  std::vector<std::string> answers;
  std::vector<bool> answeredInsideTheSend;
  LRESULT innerResult = 0;
  HWND requester = CreateWindow([&](HWND, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      EXPECT_EQ(copy->dwData, 889u);
      EXPECT_EQ(wParam, peer.hwnd());
      answers.emplace_back(static_cast<const char*>(copy->lpData), copy->cbData);
      answeredInsideTheSend.push_back(inSend);
      // A send of our own to the peer while both our send and its send to us wait: each
      // gets its own answer (the title's 1, not the peer's usual reply).
      innerResult = SendMessage(peer.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("inner"));
    }
    return LRESULT{0};
  });
  const std::string request = std::to_string(requester) + "^\xC7\xD1\xB1\xB9 ^ text";
  inSend = true;
  EXPECT_EQ(SendCopyData(peer.hwnd(), 0, 889, request.c_str(),
                         static_cast<std::uint32_t>(request.size() + 1)),
            kPeerReply);
  inSend = false;
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::string("\xC7\xD1\xB1\xB9 ^ text") + '\0');  // after the first "^"
  EXPECT_TRUE(answeredInsideTheSend[0]);
  EXPECT_EQ(innerResult, 1);
  EXPECT_EQ(GetWindowText(peer.hwnd()), "inner");
  DestroyWindow(requester);
}

TEST(CrossProcessTest, APeerThatDiesMakesSendsReturnZero) {
  // Killed while our send waits for its answer.
  Peer stalled("TavStalledPeer", {"--stall", std::to_string(WM_USER + 9)});
  auto pending = std::async(std::launch::async,
                            [&] { return SendMessage(stalled.hwnd(), WM_USER + 9, 0, 0); });
  ASSERT_TRUE(Eventually([&] { return stalled.Lines().size() == 1; }));
  stalled.Kill();
  ASSERT_EQ(pending.wait_for(20s), std::future_status::ready);
  EXPECT_EQ(pending.get(), 0);

  // Killed before: nothing waits, nothing is found.
  Peer dead("TavDeadPeer");
  const HWND hwnd = dead.hwnd();
  dead.Kill();
  EXPECT_EQ(Bounded([&] { return SendMessage(hwnd, WM_USER, 0, 0); }), 0);
  EXPECT_EQ(Bounded([&] { return SendCopyData(hwnd, 0, 101, "", 1); }), 0);
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(FindWindow("TavDeadPeer"), 0u);
}

TEST(CrossProcessTest, AStoppedPeerHoldsNeitherIsWindowNorATimedSend) {
  Peer peer("TavStoppedPeer");
  const pid_t pid = peer.process().pid();
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  const ResumeAtEnd resume{pid};

  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Bounded([&] { return IsWindow(peer.hwnd()); }));
  EXPECT_EQ(Bounded([&] { return GetWindowProcessId(peer.hwnd()); }), pid);
  const struct {
    const char* what;
    unsigned flags;
    unsigned timeoutMs;
  } cases[] = {
      {"the time runs out", SMTO_NORMAL, 300},
      {"a hung owner is given up on before the time", SMTO_ABORTIFHUNG, 60000},
      {"a hung owner is given up on without a time", SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LRESULT result = 99;
    EXPECT_EQ(Bounded([&] {
                return SendMessageTimeout(peer.hwnd(), WM_USER + 3, 0, 0, c.flags, c.timeoutMs,
                                          &result);
              }),
              0);
    EXPECT_EQ(result, 0);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);

  // Nor do the requests answered by the owner.
  WINDOWPLACEMENT placement;
  const struct {
    const char* what;
    std::function<bool()> request;
  } requests[] = {
      {"show", [&] { return ShowWindow(peer.hwnd(), SW_SHOW); }},
      {"raise", [&] { return SetForegroundWindow(peer.hwnd()); }},
      {"place", [&] { return SetWindowPlacement(peer.hwnd(), placement); }},
      {"title", [&] { return SetWindowText(peer.hwnd(), "stopped"); }},
  };
  for (const auto& r : requests) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(Bounded(r.request));
  }

  // Going on, it answers what waits for it and what comes next: the answers of the sends
  // given up are not taken for the answer of the next (the peer's usual reply, not the
  // title's 1).
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  LRESULT result = 0;
  EXPECT_NE(SendMessageTimeout(peer.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("going"),
                               SMTO_ABORTIFHUNG, 20000, &result),
            0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(SendMessage(peer.hwnd(), WM_USER + 4, 0, 0), kPeerReply);
}

TEST(CrossProcessTest, ATimedSendToABusyThreadIsWithdrawnUnhandled) {
  std::atomic<int> handled{0};
  std::promise<HWND> made;
  std::promise<void> release;
  std::thread owner([&] {
    HWND hwnd = CreateWindow([&](HWND, std::uint32_t message, WPARAM, LPARAM) {
      if (message == WM_USER + 5) ++handled;
      return LRESULT{1};
    });
    made.set_value(hwnd);
    release.get_future().wait();  // busy: takes no message
    for (int i = 0; i < 20; ++i) WaitMessage(5), PumpMessages();
    DestroyWindow(hwnd);
  });
  const HWND hwnd = made.get_future().get();
  LRESULT result = 99;
  EXPECT_EQ(SendMessageTimeout(hwnd, WM_USER + 5, 0, 0, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(result, 0);
  release.set_value();
  owner.join();
  EXPECT_EQ(handled.load(), 0);
}

// A raw connection to the process behind a window, for writing frames by hand (the tests
// that want no wait pass MSG_DONTWAIT).
int ConnectRawNonBlocking(HWND hwnd) {
  const std::string path = detail::SocketPathForBlock(detail::HandleBlockOf(hwnd));
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// The same, with reads that give up after 20 s.
int ConnectRaw(HWND hwnd) {
  const int fd = ConnectRawNonBlocking(hwnd);
  timeval patience = {20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  return fd;
}

TEST(CrossProcessTest, EveryPostThatReturnedTrueArrivesAndAStoppedReceiverBoundsThem) {
  Peer peer("TavStoppedReceiver");
  const pid_t pid = peer.process().pid();
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  const ResumeAtEnd resume{pid};
  const std::string count = PrivateFolders::Root() + "/posted";
  constexpr long kPosts = 300000;
  auto sender = LaunchProcess({TAV_PLATFORM_HELPER, "post-many", std::to_string(peer.hwnd()),
                               std::to_string(kPosts), count});
  ASSERT_TRUE(sender);
  std::string text;
  // Slow builds (sanitizers) take a while for all the posts.
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (!ReadWholeFile(count, &text) && !sender->HasEnded() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(ReadWholeFile(count, &text));
  const long accepted = std::atol(text.c_str());
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, kPosts / 3);  // the backlog for a receiver that takes nothing is bounded

  // The sender ends while the receiver still has most of them to take: they arrive all the
  // same, in order.
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  ASSERT_TRUE(WriteFileAtomic(count + ".go", ""));
  ASSERT_TRUE(sender->Wait(30000));
  EXPECT_EQ(sender->ExitCode(), 0);
  ASSERT_TRUE(Eventually([&] { return peer.Lines().size() >= static_cast<std::size_t>(accepted); }));
  auto lines = peer.Lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(accepted));
  EXPECT_EQ(lines.back(), "message hwnd=" + std::to_string(peer.hwnd()) + " msg=1054 wparam=" +
                              std::to_string(accepted - 1) + " lparam=0");
}

// What a peer writes, over and over, to a window whose thread has stopped taking messages.
struct BacklogCase {
  const char* name;
  detail::WireMessage::Kind kind;
  std::uint32_t message;
  std::size_t dataBytes;  // of a WM_COPYDATA
};

class BoundedReceiverTest : public ::testing::TestWithParam<BacklogCase> {};

TEST_P(BoundedReceiverTest, AReceiverKeepsABoundedAmountForAPeer) {
  const BacklogCase& c = GetParam();
  Peer peer(std::string("TavBusyReceiver") + c.name, {"--stall", std::to_string(WM_USER + 9)});
  // Its only thread stops taking messages once it has the stalling message (a post: it cannot
  // be withdrawn, however busy the machine is; the peer logs it before it stalls).
  ASSERT_TRUE(PostMessage(peer.hwnd(), WM_USER + 9, 0, 0));
  ASSERT_TRUE(Eventually([&] { return peer.Logged(WM_USER + 9); }));

  // What it cannot take is left in the socket. The peer is stopped while a backlog far beyond
  // what it may keep is written (a send buffer made large enough for it where we may), then
  // let go: it reads until it holds what it may and no further, however much waits. (Without
  // the right to a larger buffer the backlog is smaller, and this shows less.)
  detail::WireMessage wire;
  wire.kind = c.kind;
  wire.hwnd = peer.hwnd();
  wire.message = c.message;
  if (c.message == WM_COPYDATA) wire.payload.assign(8 + c.dataBytes, 'd');
  std::string batch;
  for (std::uint32_t id = 1; batch.size() < (64u << 10); ++id) {
    wire.id = id;
    batch += detail::EncodeWireMessage(wire);
  }
  int fd = ConnectRawNonBlocking(peer.hwnd());
  const int wanted = 16 << 20;
  if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &wanted, sizeof wanted) != 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &wanted, sizeof wanted);
  }
  // What it has not read yet.
  auto unread = [fd] {
    int bytes = 0;
    return ::ioctl(fd, SIOCOUTQ, &bytes) == 0 ? static_cast<std::size_t>(bytes) : 0;
  };
  const pid_t pid = peer.process().pid();
  const ResumeAtEnd resumeOnFailure{pid};
  ASSERT_TRUE(StopProcess(pid));
  std::size_t written = 0;
  std::size_t backlog = 0;
  {
    const ResumeAtEnd resume{pid};
    while (written < std::size_t{8} << 20) {
      const ssize_t n = ::send(fd, batch.data(), batch.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    backlog = unread();
  }
  // Once it has woken, until it has stopped reading.
  ASSERT_TRUE(Eventually([&] { return unread() < backlog; }));
  std::size_t left = unread();
  for (auto steady = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - steady < 500ms;) {
    std::this_thread::sleep_for(20ms);
    if (const std::size_t now = unread(); now != left) {
      left = now;
      steady = std::chrono::steady_clock::now();
    }
  }
  const std::size_t taken = backlog - std::min(backlog, left);
  EXPECT_LT(taken, std::size_t{1} << 20) << "of " << written << " bytes written";
  ::close(fd);

  EXPECT_FALSE(peer.process().HasEnded());
}

INSTANTIATE_TEST_SUITE_P(
    CrossProcessTest, BoundedReceiverTest,
    ::testing::Values(BacklogCase{"Posts", detail::WireMessage::kPost, WM_USER, 0},
                      BacklogCase{"Sends", detail::WireMessage::kSend, WM_USER, 0},
                      BacklogCase{"CopyDataSends", detail::WireMessage::kSend, WM_COPYDATA, 4096}),
    [](const ::testing::TestParamInfo<BacklogCase>& info) { return info.param.name; });

// Writes `frames` to the socket over and over, in order (a part the socket did not take is
// written first the next time, so that the peer always reads whole frames), until the peer
// hangs up or `patience` has passed. Whether it hung up.
bool WriteUntilHungUp(int fd, const std::string& frames, std::chrono::seconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  std::size_t at = 0;
  while (std::chrono::steady_clock::now() < until) {
    const ssize_t n = ::send(fd, frames.data() + at, frames.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      at = (at + static_cast<std::size_t>(n)) % frames.size();
    } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return true;
    } else {
      std::this_thread::sleep_for(10ms);
    }
  }
  return false;
}

TEST(CrossProcessTest, APeerThatNeverReadsItsAnswersIsCutOff) {
  const struct {
    const char* what;
    detail::WireMessage::Kind kind;
  } cases[] = {
      {"probes, answered by the transport", detail::WireMessage::kProbe},
      {"sends, answered by the window's owner", detail::WireMessage::kSend},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Peer peer(std::string("TavDeafPeer") + std::to_string(static_cast<int>(c.kind)));
    detail::WireMessage request;
    request.kind = c.kind;
    request.hwnd = peer.hwnd();
    request.message = WM_USER + 6;
    std::string frames;
    for (std::uint32_t id = 1; id <= 1000; ++id) {
      request.id = id;
      frames += detail::EncodeWireMessage(request);
    }
    const int fd = ConnectRawNonBlocking(peer.hwnd());
    // Patient: a slow build of the peer (a sanitizer's) takes seconds for the answers it must
    // pile up first.
    EXPECT_TRUE(WriteUntilHungUp(fd, frames, 60s));
    ::close(fd);
    // Only that connection went: the peer lives and answers others.
    EXPECT_FALSE(peer.process().HasEnded());
    EXPECT_EQ(SendMessage(peer.hwnd(), WM_USER + 2, 0, 0), kPeerReply);
  }
}

// Writes `frames` whole on a thread of its own, which ends when they are written or the
// connection is shut down. `frames` must outlive the thread.
std::thread WriteInBackground(int fd, const std::string& frames) {
  return std::thread([fd, &frames] {
    for (std::size_t at = 0; at < frames.size();) {
      const ssize_t n = ::send(fd, frames.data() + at, frames.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
  });
}

std::string SendFrame(HWND hwnd, std::uint32_t id, WPARAM wParam) {
  detail::WireMessage send;
  send.kind = detail::WireMessage::kSend;
  send.id = id;
  send.hwnd = hwnd;
  send.message = WM_USER + 1;
  send.wParam = wParam;
  return detail::EncodeWireMessage(send);
}

// Reads one reply frame: its id and result. False when none came.
bool ReadReply(int fd, std::uint32_t* id, std::int64_t* result) {
  char frame[detail::kWireHeaderSize];
  for (std::size_t got = 0; got < sizeof frame;) {
    const ssize_t n = ::recv(fd, frame + got, sizeof frame - got, 0);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  if (frame[4] != detail::WireMessage::kReply) return false;
  std::memcpy(id, frame + 8, 4);
  std::memcpy(result, frame + 28, 8);
  return true;
}

// Far more sends than a receiver keeps unanswered, written while it is stopped: once it goes
// on, it reads the rest as its thread answers, and answers every one in order.
TEST(CrossProcessTest, SendsBeyondWhatAReceiverKeepsAreReadOnceAnswered) {
  Peer peer("TavSendBacklog");
  const int fd = ConnectRaw(peer.hwnd());
  ASSERT_GE(fd, 0);
  const timeval patience{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  const auto kSends = static_cast<std::uint32_t>(3 * detail::kMaxUnansweredSends);
  std::string frames;
  for (std::uint32_t id = 1; id <= kSends; ++id) frames += SendFrame(peer.hwnd(), id, id);
  const pid_t pid = peer.process().pid();
  ASSERT_TRUE(StopProcess(pid));
  const ResumeAtEnd resume{pid};
  std::thread writer = WriteInBackground(fd, frames);
  std::this_thread::sleep_for(100ms);
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  std::uint32_t answered = 0;
  for (std::uint32_t id = 0; answered < kSends; ++answered) {
    std::int64_t result = 0;
    if (!ReadReply(fd, &id, &result) || id != answered + 1 || result != kPeerReply) break;
  }
  ::shutdown(fd, SHUT_RDWR);  // lets the writer go should the peer have stopped reading
  writer.join();
  ::close(fd);
  EXPECT_EQ(answered, kSends) << "answered in order";
}

// The answers a receiver wrote before its window's thread stopped reach the peer, although the
// peer's later sends hold it back (it is not read from) and the answers wait for the socket:
// the peer reads them only once the thread has stopped.
TEST(CrossProcessTest, AnswersWrittenBeforeTheOwnerStoppedReachAPeerHeldBack) {
  Peer peer("TavStallingOwner", {"--stall", std::to_string(WM_USER + 9)});
  const int fd = ConnectRaw(peer.hwnd());
  ASSERT_GE(fd, 0);
  constexpr std::uint32_t kAnswered = 2000;
  std::string frames;
  for (std::uint32_t id = 1; id <= kAnswered; ++id) frames += SendFrame(peer.hwnd(), id, id);
  detail::WireMessage stall;
  stall.kind = detail::WireMessage::kSend;
  stall.id = kAnswered + 1;
  stall.hwnd = peer.hwnd();
  stall.message = WM_USER + 9;
  frames += detail::EncodeWireMessage(stall);
  for (std::uint32_t id = kAnswered + 2; id <= kAnswered + 1 + 2 * detail::kMaxUnansweredSends;
       ++id) {
    frames += SendFrame(peer.hwnd(), id, id);
  }
  std::thread writer = WriteInBackground(fd, frames);
  const bool stopped = Eventually([&] { return peer.Logged(WM_USER + 9); });
  std::uint32_t answered = 0;
  if (stopped) {
    for (std::uint32_t id = 0; answered < kAnswered; ++answered) {
      std::int64_t result = 0;
      if (!ReadReply(fd, &id, &result) || id != answered + 1 || result != kPeerReply) break;
    }
  }
  ::shutdown(fd, SHUT_RDWR);  // lets the writer go: the peer reads no more
  writer.join();
  ::close(fd);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(answered, kAnswered) << "answered in order";
}

TEST(CrossProcessTest, APeerWritingGarbageIsCutOffAndTheReceiverLivesOn) {
  Peer peer("TavGarbagePeer");
  detail::WireMessage valid;
  valid.kind = detail::WireMessage::kPost;
  valid.hwnd = peer.hwnd();
  valid.message = WM_USER;
  const std::string frame = detail::EncodeWireMessage(valid);
  auto withByte = [&](std::size_t at, char value) {
    std::string bad = frame;
    bad[at] = value;
    return bad;
  };
  auto withSize = [&](std::uint32_t size) {
    std::string bad = frame;
    std::memcpy(bad.data() + 36, &size, 4);
    return bad;
  };
  detail::WireMessage reply = valid;
  reply.kind = detail::WireMessage::kReply;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text", "GET / HTTP/1.0\r\n\r\n" + std::string(64, 'A')},
      {"bad magic", withByte(0, 'X')},
      {"unknown kind", withByte(4, 9)},
      {"padding set", withByte(5, 1)},
      {"huge payload", withSize(0xFFFFFFF0u)},
      // A frame is kept whole until its last byte has come: one larger than the limit is
      // refused at its header, before any of it is kept.
      {"a payload one byte over the limit", withSize(detail::kMaxWirePayload + 1)},
      {"a reply nobody asked for", detail::EncodeWireMessage(reply)},
      {"a copy-data send too short", [&] {
         detail::WireMessage m = valid;
         m.kind = detail::WireMessage::kSend;
         m.message = WM_COPYDATA;
         m.payload = "abc";
         return detail::EncodeWireMessage(m) + withByte(0, 'X');
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int fd = ConnectRaw(peer.hwnd());
    ASSERT_EQ(::send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(c.bytes.size()));
    char buffer[256];
    ssize_t n;
    // Whatever it answered first (the short copy-data send gets 0), the peer hangs up.
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
    }
    EXPECT_TRUE(n == 0 || (n < 0 && errno == ECONNRESET)) << n << " " << std::strerror(errno);
    ::close(fd);
  }
  // A half frame, then our end: nothing happens to the peer either.
  int fd = ConnectRaw(peer.hwnd());
  ASSERT_EQ(::send(fd, frame.data(), 10, MSG_NOSIGNAL), 10);
  ::close(fd);

  EXPECT_EQ(SendMessage(peer.hwnd(), WM_USER + 2, 0, 0), kPeerReply);
  EXPECT_FALSE(peer.process().HasEnded());
  // None of the garbage reached the window: only the final send.
  auto lines = peer.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("msg=1026"), std::string::npos);
}

TEST(CrossProcessTest, AProcessOfAnotherUserIsNotHeard) {
  if (::getuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  Peer peer("TavCredentialPeer");
  const std::string socket = detail::SocketPathForBlock(detail::HandleBlockOf(peer.hwnd()));
  // Open the folders and the socket to everybody, so that only the credential check stands
  // in the other user's way.
  // The modes go back when the test ends, however it ends: the tests after it share the
  // folders, and a folder open to others is refused as a runtime folder.
  const std::string run = PrivateFolders::Root();
  RestoreModesAtEnd restore;
  for (const std::string& folder : {run.substr(0, run.rfind('/')), run, run + "/tavlin",
                                    run + "/tavlin/ipc"}) {
    ASSERT_TRUE(restore.Change(folder, 0755)) << folder;
  }
  ASSERT_TRUE(restore.Change(socket, 0666));
  detail::WireMessage post;
  post.kind = detail::WireMessage::kPost;
  post.hwnd = peer.hwnd();
  post.message = WM_USER + 77;
  const std::string frame = detail::EncodeWireMessage(post);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only system calls from here on: the parent has threads.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
    timeval patience = {10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    char buffer[64];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    ::_exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 4);  // hung up on
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(SendMessage(peer.hwnd(), WM_USER + 2, 0, 0), kPeerReply);
  auto lines = peer.Lines();
  ASSERT_EQ(lines.size(), 1u);  // the other user's post never arrived
  EXPECT_NE(lines[0].find("msg=1026"), std::string::npos);
}

TEST(CrossProcessTest, ShowPlacementAndTitleRequestsAreAnsweredByTheOwner) {
  Peer peer("TavPlacementPeer");
  EXPECT_FALSE(ShowWindow(peer.hwnd(), SW_SHOW));  // it was hidden
  EXPECT_TRUE(IsWindowVisible(peer.hwnd()));
  EXPECT_TRUE(SetForegroundWindow(peer.hwnd()));

  WINDOWPLACEMENT placement;
  placement.flags = 1;
  placement.showCmd = SW_SHOWMINIMIZED;
  placement.rcNormalPosition = {50, 50, 690, 530};
  ASSERT_TRUE(SetWindowPlacement(peer.hwnd(), placement));
  WINDOWPLACEMENT read;
  ASSERT_TRUE(GetWindowPlacement(peer.hwnd(), &read));
  EXPECT_EQ(read.showCmd, static_cast<std::uint32_t>(SW_SHOWMINIMIZED));
  EXPECT_EQ(read.rcNormalPosition.right, 690);
  EXPECT_EQ(read.rcNormalPosition.bottom, 530);
  EXPECT_TRUE(ShowWindow(peer.hwnd(), SW_RESTORE));
  ASSERT_TRUE(GetWindowPlacement(peer.hwnd(), &read));
  EXPECT_EQ(read.showCmd, static_cast<std::uint32_t>(SW_SHOWNORMAL));

  ASSERT_TRUE(SetWindowText(peer.hwnd(), "翻訳するファイルを選択してください"));
  EXPECT_EQ(FindWindow("", "翻訳するファイルを選択してください"), peer.hwnd());
  EXPECT_TRUE(ShowWindow(peer.hwnd(), SW_HIDE));  // it was visible
  EXPECT_FALSE(IsWindowVisible(peer.hwnd()));
}

TEST(CrossProcessTest, ThePeerToolSendsCopyDataFromTheCommandLine) {
  std::vector<std::string> received;
  HWND target = CreateWindow(
      [&](HWND, std::uint32_t message, WPARAM, LPARAM lParam) {
        if (message != WM_COPYDATA) return LRESULT{0};
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        received.push_back(std::to_string(copy->dwData) + ":" +
                           std::string(static_cast<const char*>(copy->lpData), copy->cbData));
        return LRESULT{5};
      },
      "TavCommandLineTarget");
  auto tool = LaunchProcess({TAV_PEER_TOOL, "copydata", std::to_string(target), "102",
                             "b0a1 00ff", "--hex"});
  ASSERT_TRUE(tool);
  // "b0a1 00ff" is not hex: a usage error, nothing sent.
  ASSERT_TRUE(tool->Wait(10000));
  EXPECT_EQ(tool->ExitCode(), 2);
  tool = LaunchProcess({TAV_PEER_TOOL, "copydata", std::to_string(target), "102", "b0a100ff",
                        "--hex"});
  ASSERT_TRUE(tool);
  while (!tool->HasEnded()) {
    WaitMessage(10);
    PumpMessages();
  }
  EXPECT_EQ(tool->ExitCode(), 0);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], std::string("102:\xB0\xA1\x00\xFF\x00", 9));
  DestroyWindow(target);
}

}  // namespace
}  // namespace plat
