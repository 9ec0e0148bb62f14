// A small program the platform tests start as a second process:
//   hold-mutex NAME READYFILE          takes the mutex, makes READYFILE, then sleeps until killed
//   reg-write HIVEFILE KEY PREFIX N    writes the DWORD values PREFIX0 .. PREFIXn-1 = 0 .. n-1
//   reg-churn HIVEFILE SIZE            rewrites a binary value of SIZE bytes until killed
//   reg-set HIVEFILE KEY NAME DWORD    one write; exits 0, or 20 + the status
//   ini-write FILE SECTION PREFIX N    writes the keys PREFIX0 .. PREFIXn-1 = 0 .. n-1
//   ini-set FILE SECTION KEY VALUE     one write; exits 0, or 6 when it failed
//   ini-churn FILE SIZE                rewrites a value of SIZE characters until killed
//   post-many HWND N COUNTFILE        posts WM_USER+30 with wParam 0 .. N-1, writes how many
//                                     were accepted to COUNTFILE, waits for COUNTFILE.go,
//                                     and returns from main
//   write-args OUTFILE ARGS...         writes the arguments to OUTFILE, each ended by a NUL
//   exit CODE                          ends with that exit code
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/named_mutex.h"
#include "platform/profile.h"
#include "platform/registry.h"

int main(int argc, char** argv) {
  using namespace plat;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "hold-mutex" && argc == 4) {
    auto mutex = NamedMutex::Create(argv[2], true);
    if (!mutex || mutex->Wait(0) != NamedMutex::WaitResult::kAcquired) return 2;
    if (!WriteFileAtomic(argv[3], "ready")) return 3;
    for (;;) ::pause();
  }
  if (command == "reg-write" && argc == 6) {
    RegistryHive hive(argv[2], true);
    const int n = std::atoi(argv[5]);
    for (int i = 0; i < n; ++i) {
      if (hive.SetValue(argv[3], argv[4] + std::to_string(i),
                        RegValue::Dword(static_cast<std::uint32_t>(i))) != RegStatus::kOk) {
        return 4;
      }
    }
    return 0;
  }
  if (command == "reg-churn" && argc == 4) {
    RegistryHive hive(argv[2], true);
    std::string bytes(static_cast<std::size_t>(std::atol(argv[3])), 'x');
    for (std::uint32_t i = 0;; ++i) {
      bytes[i % bytes.size()] = static_cast<char>(i);
      if (hive.SetValue("Churn", "blob", RegValue::Binary(bytes)) != RegStatus::kOk) return 4;
    }
  }
  if (command == "reg-set" && argc == 6) {
    RegistryHive hive(argv[2], true);
    const RegStatus status = hive.SetValue(argv[3], argv[4],
                                           RegValue::Dword(static_cast<std::uint32_t>(std::atoi(argv[5]))));
    return status == RegStatus::kOk ? 0 : 20 + static_cast<int>(status);
  }
  if (command == "ini-write" && argc == 6) {
    const int n = std::atoi(argv[5]);
    for (int i = 0; i < n; ++i) {
      if (!WritePrivateProfileInt(argv[3], argv[4] + std::to_string(i), i, argv[2])) return 4;
    }
    return 0;
  }
  if (command == "ini-set" && argc == 6) {
    return WritePrivateProfileString(argv[3], std::string_view(argv[4]), std::string_view(argv[5]), argv[2]) ? 0 : 6;
  }
  if (command == "ini-churn" && argc == 4) {
    std::string text(static_cast<std::size_t>(std::atol(argv[3])), 'x');
    for (std::uint32_t i = 0;; ++i) {
      text[i % text.size()] = static_cast<char>('a' + i % 26);
      if (!WritePrivateProfileString("Churn", "text", std::string_view(text), argv[2])) return 4;
    }
  }
  if (command == "post-many" && argc == 5) {
    const auto hwnd = static_cast<HWND>(std::strtoul(argv[2], nullptr, 10));
    const long n = std::atol(argv[3]);
    long accepted = 0;
    for (long i = 0; i < n; ++i) {
      if (PostMessage(hwnd, WM_USER + 30, static_cast<WPARAM>(i), 0)) ++accepted;
    }
    if (!WriteFileAtomic(argv[4], std::to_string(accepted))) return 3;
    const std::string go = std::string(argv[4]) + ".go";
    for (int i = 0; i < 30000 && !FileExists(go); ++i) ::usleep(1000);
    return 0;
  }
  if (command == "write-args" && argc >= 3) {
    std::string bytes;
    for (int i = 3; i < argc; ++i) bytes.append(argv[i]).push_back('\0');
    return WriteFileAtomic(argv[2], bytes) ? 0 : 5;
  }
  if (command == "exit" && argc == 3) return std::atoi(argv[2]);
  std::fprintf(stderr, "unknown command\n");
  return 1;
}
