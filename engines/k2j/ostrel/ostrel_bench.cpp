// Throughput of the synchronous translation entry: a Korean text of 12,000 sentences in one
// call and one call per sentence (as the editor translates); varied text (4,000 distinct lines:
// the sentence lists and their variations) one call per line, cold (right after the engine
// starts) and warm, and as one text; and, at three sizes each, the inputs whose cost must stay
// linear in their length: prose with no sentence marks, one long word with no blanks and a
// noun followed by a long chain of particles. Bytes are KS X 1001 bytes, MB 10^6 of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/tests/varied_text.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

constexpr int kSentences = 12000;

const char* const kLines[] = {
    "서울에서 부산까지 기차로 세 시간이 걸립니다.",
    "오늘은 날씨가 아주 좋습니다.",
    "이 책은 2003년에 출판되었다.",
    "회의는 오후 3시에 시작합니다.",
};

// The library, initialised once for every benchmark of the run on the data folder that
// TAV_DATA_DIR names, else on a small dictionary written for the run.
class Engine {
 public:
  static Engine& Get() {
    static Engine engine;
    return engine;
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  char* Translate(const std::string& ks) const { return translate_(0, ks.c_str(), 0, 0); }
  void Free(char* out) const { freeMem_(out); }
  // Ends the engine and starts it again on the same folder: nothing it learnt is left.
  void Restart() {
    term_();
    if (!init_(dataDir_.c_str())) error_ = "initialisation failed on " + dataDir_;
  }

 private:
  Engine() {
    const char* bin = std::getenv("TAV_BIN_DIR");
    std::string folder = bin != nullptr ? bin : TAV_BIN_DIR;
    if (!lib_.Load(folder, "libostrel.so")) {
      error_ = "libostrel.so: " + lib_.error();
      return;
    }
    if (!lib_.Bind("K2J_InitializeEx", init_) || !lib_.Bind("K2J_Terminate", term_) ||
        !lib_.Bind("K2J_TranslateMMNT", translate_) || !lib_.Bind("K2J_FreeMem", freeMem_)) {
      error_ = "entries missing";
      return;
    }
    const char* data = std::getenv("TAV_DATA_DIR");
    dataDir_ = data != nullptr ? data : scratch_.path();
    const std::string& dataDir = dataDir_;
    if (data == nullptr) {
      using k2j::test::Ks;
      using k2j::test::Sj;
      k2j::test::WriteDictionary(dataDir, {{Ks("서울"), Sj("ソウル"), "KA10", "", "", "", 0},
                                           {Ks("부산"), Sj("釜山"), "KA10", "", "", "", 0},
                                           {Ks("오늘은"), Sj("今日は"), "KA10", "", "", "", 0},
                                           {Ks("날씨가"), Sj("天気が"), "KA10", "", "", "", 0}});
    }
    if (!init_(dataDir.c_str())) error_ = "initialisation failed on " + dataDir;
  }
  ~Engine() {
    if (ok()) term_();
  }

  plat::SharedLibrary lib_;
  k2j::test::TempDir scratch_;
  std::string dataDir_;
  K2J_InitializeEx_t init_ = nullptr;
  K2J_Terminate_t term_ = nullptr;
  K2J_TranslateMMNT_t translate_ = nullptr;
  K2J_FreeMem_t freeMem_ = nullptr;
  std::string error_;
};

// The sentences, each in KS X 1001 with its line break.
std::vector<std::string> KoreanLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < kSentences; ++i) lines.push_back(plat::Utf8ToKs(kLines[i % 4]) + "\r\n");
  return lines;
}

// The Hangul syllables and blanks of the sample sentences, repeated to `bytes` (whole
// syllables); with `blanks` false, one word.
std::string HangulRun(std::size_t bytes, bool blanks) {
  std::string words;
  for (const char* line : kLines) {
    for (const char* p = line; *p != '\0'; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      const bool hangulLead = c == 0xEA || c == 0xEB || c == 0xEC || c == 0xED;
      if (hangulLead) {
        words.append(p, 3);
        p += 2;
      } else if (c == ' ' && blanks && !words.empty() && words.back() != ' ') {
        words += ' ';
      }
    }
    if (blanks && words.back() != ' ') words += ' ';
  }
  const std::string ks = plat::Utf8ToKs(words);
  std::string text;
  while (text.size() + ks.size() <= bytes) text += ks;
  for (std::size_t i = 0; text.size() + 2 <= bytes && i < ks.size(); i += 2)
    text.append(ks, i, 2);
  return text;
}

// A noun and then particles, one after the other, to `bytes`.
std::string ParticleChain(std::size_t bytes) {
  const std::string noun = plat::Utf8ToKs("학교");
  const std::string particles = plat::Utf8ToKs("에서부터까지도만의");
  std::string text = noun;
  while (text.size() + particles.size() <= bytes) text += particles;
  return text;
}

bool Ready(benchmark::State& state) {
  if (Engine::Get().ok()) return true;
  state.SkipWithError(Engine::Get().error().c_str());
  return false;
}

void BM_TranslateMMNT(benchmark::State& state) {
  if (!Ready(state)) return;
  std::string text;
  for (const std::string& line : KoreanLines()) text += line;
  for (auto _ : state) {
    char* out = Engine::Get().Translate(text);
    benchmark::DoNotOptimize(out);
    Engine::Get().Free(out);
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(kSentences) * state.iterations(),
                         benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_TranslateMMNT)->Unit(benchmark::kMillisecond);

void BM_TranslateMMNTPerLine(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::vector<std::string> lines = KoreanLines();
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  for (auto _ : state) {
    for (const std::string& line : lines) {
      char* out = Engine::Get().Translate(line);
      benchmark::DoNotOptimize(out);
      Engine::Get().Free(out);
    }
  }
  state.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(kSentences) * state.iterations(),
                         benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_TranslateMMNTPerLine)->Unit(benchmark::kMillisecond);

// Distinct lines of real-shaped Korean, KS X 1001.
const std::vector<std::string>& VariedLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    for (const std::string& line : sentence_lists::VariedLines(
             {K2J_SENTENCES, K2J_PROGRAM_SENTENCES}, sentence_lists::SourceLanguage::kKorean, 4000))
      out.push_back(plat::Utf8ToKs(line));
    return out;
  }();
  return lines;
}

std::int64_t Bytes(const std::vector<std::string>& lines) {
  std::int64_t bytes = 0;
  for (const std::string& line : lines) bytes += static_cast<std::int64_t>(line.size());
  return bytes;
}

void TranslateEach(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    char* out = Engine::Get().Translate(line);
    benchmark::DoNotOptimize(out);
    Engine::Get().Free(out);
  }
}

// Every line once, on an engine just started.
void BM_VariedLinesCold(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::vector<std::string>& lines = VariedLines();
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Get().Restart();
    state.ResumeTiming();
    TranslateEach(lines);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(state.iterations() * Bytes(lines));
}
BENCHMARK(BM_VariedLinesCold)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Every line again, on an engine that has translated them all.
void BM_VariedLinesWarm(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::vector<std::string>& lines = VariedLines();
  TranslateEach(lines);
  for (auto _ : state) TranslateEach(lines);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(state.iterations() * Bytes(lines));
}
BENCHMARK(BM_VariedLinesWarm)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The lines as one text, one line each.
void BM_VariedText(benchmark::State& state) {
  if (!Ready(state)) return;
  std::string text;
  for (const std::string& line : VariedLines()) text += line + "\r\n";
  for (auto _ : state) {
    char* out = Engine::Get().Translate(text);
    benchmark::DoNotOptimize(out);
    Engine::Get().Free(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_VariedText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One call on a text made by `make` of state.range(0) bytes.
template <std::string (*make)(std::size_t)>
void TranslateLongInput(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::string text = make(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    char* out = Engine::Get().Translate(text);
    benchmark::DoNotOptimize(out);
    Engine::Get().Free(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

std::string ProseWithoutMarks(std::size_t bytes) { return HangulRun(bytes, true); }
std::string OneLongWord(std::size_t bytes) { return HangulRun(bytes, false); }

constexpr int kSmall = 10 << 10, kMedium = 100 << 10, kLarge = 1 << 20;

BENCHMARK(TranslateLongInput<ProseWithoutMarks>)
    ->Name("BM_ProseWithoutMarks")
    ->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TranslateLongInput<OneLongWord>)
    ->Name("BM_OneLongWord")
    ->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TranslateLongInput<ParticleChain>)
    ->Name("BM_ParticleChain")
    ->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);

}  // namespace
