// Throughput of the synchronous translation entry on a Korean text of 12,000 sentences.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

constexpr int kSentences = 12000;

std::string KoreanText() {
  const char* lines[] = {
      "서울에서 부산까지 기차로 세 시간이 걸립니다.",
      "오늘은 날씨가 아주 좋습니다.",
      "이 책은 2003년에 출판되었다.",
      "회의는 오후 3시에 시작합니다.",
  };
  std::string text;
  for (int i = 0; i < kSentences; ++i) {
    text += plat::Utf8ToKs(lines[i % 4]);
    text += "\r\n";
  }
  return text;
}

void BM_TranslateMMNT(benchmark::State& state) {
  plat::SharedLibrary lib;
  const char* bin = std::getenv("TAV_BIN_DIR");
  std::string folder = bin != nullptr ? bin : std::filesystem::current_path().string() + "/../bin";
  if (!lib.Load(folder, "libostrel.so")) {
    state.SkipWithError(("libostrel.so: " + lib.error()).c_str());
    return;
  }
  K2J_InitializeEx_t init = nullptr;
  K2J_Terminate_t term = nullptr;
  K2J_TranslateMMNT_t translate = nullptr;
  K2J_FreeMem_t freeMem = nullptr;
  if (!lib.Bind("K2J_InitializeEx", init) || !lib.Bind("K2J_Terminate", term) ||
      !lib.Bind("K2J_TranslateMMNT", translate) || !lib.Bind("K2J_FreeMem", freeMem)) {
    state.SkipWithError("entries missing");
    return;
  }
  // A data folder given by TAV_DATA_DIR, else a small dictionary written for the run.
  k2j::test::TempDir scratch;
  const char* data = std::getenv("TAV_DATA_DIR");
  std::string dataDir = data != nullptr ? data : scratch.path();
  if (data == nullptr) {
    using k2j::test::Ks;
    using k2j::test::Sj;
    k2j::test::WriteDictionary(dataDir, {{Ks("서울"), Sj("ソウル"), "KA10", "", "", "", 0},
                                         {Ks("부산"), Sj("釜山"), "KA10", "", "", "", 0},
                                         {Ks("오늘은"), Sj("今日は"), "KA10", "", "", "", 0},
                                         {Ks("날씨가"), Sj("天気が"), "KA10", "", "", "", 0}});
  }
  if (!init(dataDir.c_str())) {
    state.SkipWithError(("initialisation failed on " + dataDir).c_str());
    return;
  }
  const std::string text = KoreanText();
  for (auto _ : state) {
    char* out = translate(0, text.c_str(), 0, 0);
    benchmark::DoNotOptimize(out);
    freeMem(out);
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(kSentences) * state.iterations(),
                         benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
  term();
}
BENCHMARK(BM_TranslateMMNT)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
