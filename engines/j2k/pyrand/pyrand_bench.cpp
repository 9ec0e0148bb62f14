// Throughput of libpyrand.so as the editor uses it: 10,000 Japanese sentences translated one
// call each through J2K_TranslateMMNT, and the same text as one call, in sentences and bytes
// of Shift_JIS per second. The sentences are the authored Japanese sentence lists (everyday
// sentences and program text), cycled to 10,000. Varied text too: 4,000 distinct lines (the
// lists and their variations) one call per line, cold (right after the engine starts) and
// warm, and as one text. MB are 10^6 bytes. The data folder is the one TAV_DATA_DIR
// names, else the installation's ("dat" beside the library); without a Japanese-to-Korean
// dictionary there the run reports an error instead of a figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tests/sentence_lists.h"
#include "data/tests/varied_text.h"
#include "engines/j2k/include/j2k_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSentenceCount = 10000;
const char* const kSentenceLists[] = {J2K_SENTENCES, J2K_PROGRAM_SENTENCES};

struct Engine {
  plat::SharedLibrary lib;
  J2K_InitializeEx_t init = nullptr;
  J2K_Terminate_t terminate = nullptr;
  J2K_TranslateMMNT_t translate = nullptr;
  J2K_FreeMem_t freeMem = nullptr;
  std::string folder;
  std::string error;
  bool ready = false;

  Engine() {
    if (!lib.Load(TAV_BIN_DIR, "libpyrand.so")) {
      error = "libpyrand.so did not load: " + lib.error();
      return;
    }
    if (!lib.Bind("J2K_InitializeEx", init) || !lib.Bind("J2K_Terminate", terminate) ||
        !lib.Bind("J2K_TranslateMMNT", translate) || !lib.Bind("J2K_FreeMem", freeMem)) {
      error = "libpyrand.so lacks an entry point";
      return;
    }
    const char* data = std::getenv("TAV_DATA_DIR");
    folder = data != nullptr ? data : std::string(TAV_BIN_DIR) + "/dat";
    if (!fs::exists(folder + "/JisJK.da")) {
      error = "no Japanese-to-Korean dictionary in " + folder;
      return;
    }
    ready = init(folder.c_str()) != 0;
    if (!ready) error = "the engine did not start on " + folder;
  }
  ~Engine() {
    if (ready) terminate();
  }
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

// The Japanese of every well-formed list line, Shift_JIS, cycled to kSentenceCount.
const std::vector<std::string>& Sentences() {
  static const std::vector<std::string> sentences = [] {
    std::vector<std::string> authored;
    for (const char* path : kSentenceLists)
      for (const sentence_lists::Sentence& s : sentence_lists::ReadSentences(path))
        if (!s.category.empty()) authored.push_back(plat::Utf8ToSjis(s.source));
    std::vector<std::string> out;
    if (authored.empty()) return out;
    for (int k = 0; k < kSentenceCount; ++k) out.push_back(authored[k % authored.size()]);
    return out;
  }();
  return sentences;
}

// The engine and the sentences, or false with the reason given to the run.
bool Ready(benchmark::State& state) {
  const Engine& e = TheEngine();
  if (!e.ready) {
    state.SkipWithError(e.error.c_str());
    return false;
  }
  if (Sentences().empty()) {
    state.SkipWithError("no sentences in the Japanese sentence lists");
    return false;
  }
  return true;
}

void BM_SentenceBySentence(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = TheEngine();
  std::int64_t bytes = 0;
  for (const std::string& s : Sentences()) bytes += static_cast<std::int64_t>(s.size());
  for (auto _ : state) {
    for (const std::string& s : Sentences()) {
      char* korean = e.translate(0, s.c_str(), 0, 0);
      benchmark::DoNotOptimize(korean);
      e.freeMem(korean);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSentenceCount);
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetLabel(e.folder);
}
BENCHMARK(BM_SentenceBySentence)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Distinct lines of real-shaped Japanese, Shift_JIS.
const std::vector<std::string>& VariedLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> paths(std::begin(kSentenceLists), std::end(kSentenceLists));
    std::vector<std::string> out;
    for (const std::string& line :
         sentence_lists::VariedLines(paths, sentence_lists::SourceLanguage::kJapanese, 4000))
      out.push_back(plat::Utf8ToSjis(line));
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
  Engine& e = TheEngine();
  for (const std::string& line : lines) {
    char* korean = e.translate(0, line.c_str(), 0, 0);
    benchmark::DoNotOptimize(korean);
    e.freeMem(korean);
  }
}

// Every line once, on an engine just started.
void BM_VariedLinesCold(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = TheEngine();
  const std::vector<std::string>& lines = VariedLines();
  for (auto _ : state) {
    state.PauseTiming();
    e.terminate();
    e.ready = e.init(e.folder.c_str()) != 0;
    state.ResumeTiming();
    if (!e.ready) {
      state.SkipWithError("the engine did not start again");
      break;
    }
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
  Engine& e = TheEngine();
  std::string text;
  for (const std::string& line : VariedLines()) text += line + "\r\n";
  for (auto _ : state) {
    char* korean = e.translate(0, text.c_str(), 0, 0);
    benchmark::DoNotOptimize(korean);
    e.freeMem(korean);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_VariedText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WholeText(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = TheEngine();
  std::string text;
  for (const std::string& s : Sentences()) text += s + "\r\n";
  for (auto _ : state) {
    char* korean = e.translate(0, text.c_str(), 0, 0);
    benchmark::DoNotOptimize(korean);
    e.freeMem(korean);
  }
  state.SetItemsProcessed(state.iterations() * kSentenceCount);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetLabel(e.folder);
}
BENCHMARK(BM_WholeText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
