// Conversion throughput of a Korean text into UTF-16 and into Shift_JIS.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/codepage.h"

namespace {

// Appends the 19-byte sentence whole, so no character is cut and the text may exceed the request:
// 64 gives four copies, 76 bytes.
std::string KoreanText(std::size_t bytes) {
  // 한국어 문장입니다. repeated
  const std::string unit = "\xC7\xD1\xB1\xB9\xBE\xEE \xB9\xAE\xC0\xE5\xC0\xD4\xB4\xCF\xB4\xD9. ";
  std::string text;
  while (text.size() < bytes) text += unit;
  return text;
}

void BM_KsToUtf16(benchmark::State& state) {
  std::string text = KoreanText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(plat::ToUtf16(text, plat::kCpKorean));
  // Counts the real text size, not the requested one.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_KsToUtf16)->Arg(64)->Arg(1 << 20);

// Hangul has no Shift_JIS form, so 8 of every 19 input bytes' characters fail in iconv, which
// times the substitution path of FromUtf16.
void BM_KsToSjisWithSubstitution(benchmark::State& state) {
  std::string text = KoreanText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(plat::Convert(text, plat::kCpKorean, plat::kCpShiftJis));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_KsToSjisWithSubstitution)->Arg(64)->Arg(1 << 20);

}  // namespace
