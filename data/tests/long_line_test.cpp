// A line of ten megabytes without a sentence end through each engine, as another program may
// hand the editor one: the memory a translation takes stays within twenty bytes for each byte
// of the line over what the engine held before (the line is translated in pieces). Prints the
// peak resident size per input byte. Not run under the sanitizers, whose own bookkeeping makes
// the figure meaningless and the run slow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLineBytes = 10u << 20;
constexpr double kMostBytesPerInputByte = 20;

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(key));
  return -1;
}

// The text repeated to `bytes` bytes, ended on a whole repetition.
std::string Line(const std::string& unit) {
  std::string line;
  line.reserve(kLineBytes + unit.size());
  while (line.size() + unit.size() <= kLineBytes) line += unit;
  return line;
}

struct Engine {
  const char* library;
  const char* prefix;
};

// Translates the line with the engine on a copy of the built data folder; the peak resident
// bytes the call added, per byte of the line.
double PeakBytesPerInputByte(const Engine& engine, const std::string& line) {
  plat::SharedLibrary lib;
  if (!lib.Load(TAV_BIN_DIR, engine.library)) {
    ADD_FAILURE() << lib.error();
    return 0;
  }
  const std::string prefix = engine.prefix;
  int (*initialize)(const char*) = nullptr;
  int (*terminate)() = nullptr;
  char* (*translate)(std::uint32_t, const char*, int, int) = nullptr;
  void (*freeMem)(void*) = nullptr;
  if (!lib.Bind((prefix + "_InitializeEx").c_str(), initialize) ||
      !lib.Bind((prefix + "_Terminate").c_str(), terminate) ||
      !lib.Bind((prefix + "_TranslateMMNT").c_str(), translate) ||
      !lib.Bind((prefix + "_FreeMem").c_str(), freeMem)) {
    ADD_FAILURE() << lib.error();
    return 0;
  }
  const fs::path folder = fs::temp_directory_path() / ("long_line_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& f : fs::directory_iterator(TAV_DATA_DIR)) fs::copy_file(f.path(), folder / f.path().filename());
  EXPECT_NE(initialize((folder.string() + "/").c_str()), 0);
  // The engine's caches warmed by a short text first: they are the engine's, not the line's.
  freeMem(translate(0, line.substr(0, 4096).c_str(), 0, 0));
  const long before = StatusKb("VmRSS:");
  // The peak is counted from here (writing 5 resets it).
  const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
  const auto from = std::chrono::steady_clock::now();
  char* out = translate(0, line.c_str(), 0, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  const long peak = StatusKb("VmHWM:");
  EXPECT_NE(out, nullptr);
  EXPECT_GT(out != nullptr ? std::char_traits<char>::length(out) : 0u, line.size() / 2);
  freeMem(out);
  terminate();
  fs::remove_all(folder);
  if (!reset || before < 0 || peak < 0) {
    ADD_FAILURE() << "the peak resident size cannot be read here";
    return 0;
  }
  const double perByte = static_cast<double>(peak - before) * 1024 / static_cast<double>(line.size());
  std::printf("%s: a line of %zu bytes in %.1f s; resident %.1f MB before, peak %.1f MB: %.1f bytes "
              "per input byte\n",
              engine.library, line.size(), seconds, before / 1024.0, peak / 1024.0, perByte);
  return perByte;
}

TEST(LongLine, OstrelTakesAtMostTwentyBytesPerInputByte) {
  const std::string line = Line(plat::Utf8ToKs("서울에서 부산까지 기차를 타고 친구와 함께 여행을 갔습니다 그리고 "));
  EXPECT_LE(PeakBytesPerInputByte({"libostrel.so", "K2J"}, line), kMostBytesPerInputByte);
}

TEST(LongLine, PyrandTakesAtMostTwentyBytesPerInputByte) {
  const std::string line = Line(plat::Utf8ToSjis("東京から大阪まで新幹線に乗って友達と一緒に旅行に行きました、そして"));
  EXPECT_LE(PeakBytesPerInputByte({"libpyrand.so", "J2K"}, line), kMostBytesPerInputByte);
}

}  // namespace
