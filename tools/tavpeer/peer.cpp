// The peer's commands over the platform's window messages.
#include "tools/tavpeer/peer.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace tavpeer {

namespace {

using namespace plat;

// Runs one command that makes the process either a window other programs can talk to, or a caller
// of someone else's window. Run picks a command function by the first argument; each function
// parses its own arguments, does its work and returns an exit code, or -1 when the arguments are
// wrong, which Run turns into the usage text and code 2. For "own", an Owner object answers the
// messages that a loop dispatches until one of its windows is closed. The calling commands print a
// handle or a result on the output stream.
constexpr char kUsage[] =
    "usage:\n"
    "  tavpeer own CLASS [--title TEXT] [--log FILE] [--quiet] [--reply N] [--answer-requests]\n"
    "                    [--stall MESSAGE] [--more N]\n"
    "      owns a hidden window of that class until it gets WM_CLOSE; prints \"ready HANDLE\"\n"
    "      and logs one line per message received (nothing with --quiet); sends are answered\n"
    "      with N (default 0).\n"
    "      --more N: also owns N more windows, of the classes CLASS.1 ... CLASS.N.\n"
    "      --answer-requests: a WM_COPYDATA of code 778 or 889 whose text is \"HANDLE^TEXT\"\n"
    "      is answered with a WM_COPYDATA of the same code and TEXT to that window.\n"
    "      --stall MESSAGE: on that message, sent or posted, the window stops taking messages.\n"
    "  tavpeer find [--class CLASS] [--title TEXT]     prints the window's handle\n"
    "  tavpeer post HANDLE MESSAGE [WPARAM [LPARAM]]\n"
    "  tavpeer send HANDLE MESSAGE [WPARAM [LPARAM]]   prints the result\n"
    "  tavpeer copydata HANDLE CODE TEXT [--wparam N] [--hex] [--no-terminator]\n"
    "      sends WM_COPYDATA with the text and its terminating zero (TEXT as hex digits with\n"
    "      --hex); prints the result\n"
    "Numbers are decimal or 0x hexadecimal. A send waits while the window's process responds.\n"
    "Exit code 1 when a window is not found, a post fails or a send is not answered (the\n"
    "window is gone or its process stopped responding), 2 for a usage error.\n";

// The whole text has to be a number: "0x1F" gives 31, while "", "abc" and "12x" give no value. The
// copy into a string supplies the terminating zero that strtoll needs and a string_view does not
// promise.
std::optional<long long> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  long long value = std::strtoll(s.c_str(), &end, 0);
  if (end == s.c_str() || *end != '\0') return std::nullopt;
  return value;
}

// Reading through unsigned char keeps bytes from 0x80 up positive, so the shift yields an index
// from 0 to 15: 0xE3 becomes "e3". With size 0 the data pointer is not read, so it may be null.
std::string Hex(const void* data, std::size_t size) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

// Reverses Hex: "6162" gives the two bytes "ab". An odd length or a pair that is not two hex
// digits fails the whole text, and an empty text gives an empty string, not a failure.
std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto value = Number("0x" + std::string(text.substr(i, 2)));
    if (!value) return std::nullopt;
    out += static_cast<char>(*value);
  }
  return out;
}

// "--name value" options after the positional arguments; flags take no value.
struct Options {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> named;
  // When a name was given twice, the first one counts. The result is a copy, so it stays valid
  // after the options are gone.
  std::optional<std::string> Get(std::string_view name) const {
    for (const auto& [key, value] : named) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
  bool Has(std::string_view name) const { return Get(name).has_value(); }
};

// Arguments before `first` are skipped, which is how callers leave out the command name. An option
// outside `flags` takes the next argument as its value even if that starts with "--", and as the
// last argument it fails the parse. Names are not checked here: an unknown option is stored with
// its value and the caller simply never asks for it.
std::optional<Options> Parse(const std::vector<std::string>& args, std::size_t first,
                             std::initializer_list<std::string_view> flags) {
  Options options;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      options.positional.push_back(arg);
      continue;
    }
    bool flag = false;
    for (std::string_view f : flags) flag = flag || arg == f;
    if (flag) {
      // A flag is stored with an empty value, so that Has finds it in the same list as the other
      // options.
      options.named.emplace_back(arg, "");
    } else if (i + 1 < args.size()) {
      options.named.emplace_back(arg, args[++i]);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Holds what the windows of one "own" command share: one log, one reply and one set of options. It
// does not own the log; Own opens and closes it.
class Owner {
 public:
  Owner(std::FILE* log, LRESULT reply, bool answerRequests, std::optional<std::uint32_t> stall)
      : log_(log), reply_(reply), answerRequests_(answerRequests), stall_(stall) {}

  LRESULT Handle(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Branches off before the general log line, because this message gets a log line of its own
    // with the data in hex.
    if (message == WM_COPYDATA) return CopyData(hwnd, wParam, lParam);
    if (log_ != nullptr) {
      std::fprintf(log_, "message hwnd=%u msg=%u wparam=%llu lparam=%lld\n", hwnd, message,
                   static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
      // Flushed per message so that a reader of the log sees the line at once, and so that it is
      // out before a stall, after which nothing more would be written.
      std::fflush(log_);
    }
    if (stall_ && message == *stall_) {
      // pause returns after a handled signal, hence the loop. The thread never gets back to its
      // message loop, which is what a sender sees as a window that stopped responding.
      for (;;) ::pause();
    }
    if (message == WM_CLOSE) {
      DestroyWindow(hwnd);
      // Ends the message loop in Own, so closing one window, including one made by --more, ends
      // the command for all of them. The answer is 0 whatever --reply says.
      PostQuitMessage(0);
      return 0;
    }
    // These go to the default procedure and return its result, so --reply does not apply to them.
    if (message == WM_SETTEXT || (message >= WM_SHOWREQUEST && message <= WM_PLACEMENTREQUEST)) {
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return reply_;
  }

 private:
  // The data belongs to the sender and is only used during this call; lParam has to point to a
  // COPYDATASTRUCT. The answer to a request goes out before this returns, so the requester must be
  // able to take a message while its own send is waiting.
  LRESULT CopyData(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (log_ != nullptr) {
      std::fprintf(log_, "copydata hwnd=%u wparam=%llu code=%llu size=%u hex=%s\n", hwnd,
                   static_cast<unsigned long long>(wParam),
                   static_cast<unsigned long long>(copy->dwData), copy->cbData,
                   Hex(copy->lpData, copy->cbData).c_str());
      std::fflush(log_);
    }
    if (answerRequests_ &&
        (copy->dwData == tav::contract::MSG_JK_TRAN_REQUEST || copy->dwData == tav::contract::MSG_KJ_TRAN_REQUEST) &&
        copy->cbData != 0) {
      // "HANDLE^TEXT", zero-terminated: answered with TEXT while the request is still open.
      std::string request(static_cast<const char*>(copy->lpData), copy->cbData);
      // Cuts the text at its first zero. The copy above is bounded by cbData, so data without a
      // terminator is not read past its end.
      request = request.c_str();
      const std::size_t caret = request.find('^');
      if (caret != std::string::npos) {
        // strtoul stops at the caret: "42^abc" gives window 42 and text "abc", sent as 4 bytes
        // with its zero. Later carets stay in the text. A handle that does not parse gives 0, and
        // then no answer is sent.
        const auto target = static_cast<HWND>(std::strtoul(request.c_str(), nullptr, 10));
        const std::string text = request.substr(caret + 1);
        if (target != 0 && !text.empty()) {
          SendCopyData(target, hwnd, copy->dwData, text.c_str(),
                       static_cast<std::uint32_t>(text.size() + 1));
        }
      }
    }
    return reply_;
  }

  std::FILE* log_;  // null: nothing is logged
  LRESULT reply_;
  bool answerRequests_;
  std::optional<std::uint32_t> stall_;
};

// Returns -1 for wrong arguments, 1 when the log or a window cannot be made, and 0 once the
// message loop has ended.
int Own(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  auto options = Parse(args, 1, {"--answer-requests", "--quiet"});
  if (!options || options->positional.size() != 1) return -1;
  std::FILE* log = out;
  if (options->Has("--quiet")) {
    if (options->Has("--log")) return -1;
    log = nullptr;
  } else if (auto path = options->Get("--log")) {
    log = std::fopen(path->c_str(), "a");
    if (log == nullptr) {
      std::fprintf(err, "tavpeer: cannot open %s\n", path->c_str());
      return 1;
    }
  }
  auto reply = Number(options->Get("--reply").value_or("0"));
  std::optional<std::uint32_t> stall;
  if (auto text = options->Get("--stall")) {
    auto value = Number(*text);
    if (!value) return -1;
    stall = static_cast<std::uint32_t>(*value);
  }
  if (!reply) return -1;
  const auto more = Number(options->Get("--more").value_or("0"));
  if (!more || *more < 0 || *more > 60000) return -1;
  Owner owner(log, static_cast<LRESULT>(*reply), options->Has("--answer-requests"), stall);
  const auto proc = [&owner](HWND h, std::uint32_t m, WPARAM w, LPARAM l) {
    return owner.Handle(h, m, w, l);
  };
  // The windows' procedure refers to `owner` and its log: every window is destroyed before
  // they go (the platform would otherwise destroy the ones left at the thread's end, after
  // this returns, and call the procedure of a gone owner).
  std::vector<HWND> windows;
  // Used on each way out after this point. Windows go first because destroying them may still call
  // the procedure, which writes to the log; `out` belongs to the caller and is left open.
  const auto finish = [&](int code) {
    for (HWND made : windows) DestroyWindow(made);
    if (log != nullptr && log != out) std::fclose(log);
    return code;
  };
  HWND hwnd = CreateWindow(proc, options->positional[0], options->Get("--title").value_or(""));
  if (hwnd == 0) {
    std::fprintf(err, "tavpeer: cannot make the window\n");
    return finish(1);
  }
  windows.push_back(hwnd);
  // Numbered from 1: "--more 2" with class "A" adds "A.1" and "A.2". They share the procedure and
  // reply of the first window, and have no title.
  for (long long i = 1; i <= *more; ++i) {
    const std::string className = options->positional[0] + "." + std::to_string(i);
    const HWND made = CreateWindow(proc, className, "");
    if (made == 0) {
      std::fprintf(err, "tavpeer: cannot make the window %s\n", className.c_str());
      return finish(1);
    }
    windows.push_back(made);
  }
  // Printed only when all windows exist, so whoever waits for this line can find the extra ones
  // too. It names the first window's handle alone, and the flush gets it through a pipe before the
  // loop starts waiting.
  std::fprintf(out, "ready %u\n", hwnd);
  std::fflush(out);
  MSG msg;
  while (GetMessage(&msg)) DispatchMessage(msg);
  return finish(0);
}

int Find(const std::vector<std::string>& args, std::FILE* out) {
  auto options = Parse(args, 1, {});
  if (!options || !options->positional.empty()) return -1;
  const std::string className = options->Get("--class").value_or("");
  const std::string title = options->Get("--title").value_or("");
  // An empty class or title counts as not given, and at least one of the two is needed.
  if (className.empty() && title.empty()) return -1;
  HWND hwnd = FindWindow(className, title);
  if (hwnd == 0) return 1;
  std::fprintf(out, "%u\n", hwnd);
  return 0;
}

// Takes its arguments by position without Parse; a missing WPARAM or LPARAM is 0.
int PostOrSend(const std::vector<std::string>& args, bool send, std::FILE* out) {
  if (args.size() < 3 || args.size() > 5) return -1;
  auto hwnd = Number(args[1]);
  auto message = Number(args[2]);
  auto wParam = Number(args.size() > 3 ? args[3] : "0");
  auto lParam = Number(args.size() > 4 ? args[4] : "0");
  if (!hwnd || !message || !wParam || !lParam) return -1;
  if (!send) {
    return PostMessage(static_cast<HWND>(*hwnd), static_cast<std::uint32_t>(*message),
                       static_cast<WPARAM>(*wParam), static_cast<LPARAM>(*lParam))
               ? 0
               : 1;
  }
  LRESULT result = 0;
  // With these flags the timeout of 0 does not limit a window that still responds; the wait is
  // given up only when its process hangs.
  const bool answered =
      SendMessageTimeout(static_cast<HWND>(*hwnd), static_cast<std::uint32_t>(*message),
                         static_cast<WPARAM>(*wParam), static_cast<LPARAM>(*lParam),
                         SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 0, &result) != 0;
  // Printed whether or not the send was answered, so only the exit code tells an answer of 0 from
  // no answer.
  std::fprintf(out, "%lld\n", static_cast<long long>(result));
  return answered ? 0 : 1;
}

int CopyData(const std::vector<std::string>& args, std::FILE* out) {
  auto options = Parse(args, 1, {"--hex", "--no-terminator"});
  if (!options || options->positional.size() != 3) return -1;
  auto hwnd = Number(options->positional[0]);
  auto code = Number(options->positional[1]);
  auto wParam = Number(options->Get("--wparam").value_or("0"));
  std::optional<std::string> bytes = options->positional[2];
  if (options->Has("--hex")) bytes = FromHex(*bytes);
  // Has to come before the terminator is added, since bad hex digits leave `bytes` without a
  // value.
  if (!hwnd || !code || !wParam || !bytes) return -1;
  if (!options->Has("--no-terminator")) bytes->push_back('\0');
  COPYDATASTRUCT copy;
  copy.dwData = static_cast<std::uintptr_t>(*code);
  copy.cbData = static_cast<std::uint32_t>(bytes->size());
  // Points into `bytes`, so the terminator must be in place by now and `bytes` must stay unchanged
  // until the send returns. "ab" gives a size of 3, or 2 with --no-terminator; an empty text with
  // that flag sends a null pointer and size 0.
  copy.lpData = bytes->empty() ? nullptr : bytes->data();
  LRESULT result = 0;
  const bool answered =
      SendMessageTimeout(static_cast<HWND>(*hwnd), WM_COPYDATA, static_cast<WPARAM>(*wParam),
                         reinterpret_cast<LPARAM>(&copy),
                         SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 0, &result) != 0;
  std::fprintf(out, "%lld\n", static_cast<long long>(result));
  return answered ? 0 : 1;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const std::string command = args.empty() ? "" : args[0];
  // Stays -1 when there is no command or an unknown one, so both end in the usage text like wrong
  // arguments do.
  int code = -1;
  if (command == "own") code = Own(args, out, err);
  if (command == "find") code = Find(args, out);
  if (command == "post") code = PostOrSend(args, false, out);
  if (command == "send") code = PostOrSend(args, true, out);
  if (command == "copydata") code = CopyData(args, out);
  if (code < 0) {
    std::fputs(kUsage, err);
    return 2;
  }
  return code;
}

}  // namespace tavpeer
