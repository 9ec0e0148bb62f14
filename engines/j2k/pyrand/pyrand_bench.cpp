// Throughput of libpyrand.so as the editor uses it: 10,000 Japanese sentences translated one
// call each through J2K_TranslateMMNT, and the same text as one call, in sentences and bytes
// of Shift_JIS per second. The data folder is the one TAV_DATA_DIR names, else the
// installation's ("dat" beside the library), when it holds a Japanese-to-Korean dictionary;
// else a small one written for the run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/j2k/dict/test_support.h"
#include "engines/j2k/include/j2k_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

// Everyday sentences written for the benchmark, cycled to 10,000.
const char* const kSentences[] = {
    "私は学生です。",
    "昨日、駅の近くの本屋で新しい辞書を買いました。",
    "明日の会議は午前十時から始まる予定です。",
    "この町には古い寺がたくさんあります。",
    "雨が降っているので、傘を持って行ってください。",
    "彼女は毎朝コーヒーを飲みながら新聞を読む。",
    "日本語の勉強は難しいですが、とても面白いです。",
    "来週、友達と一緒に山へ行くつもりだ。",
    "このプログラムはファイルを自動的に保存します。",
    "２０２５年の計画について、部長に説明しました。",
};
constexpr int kSentenceCount = 10000;

struct Engine {
  plat::SharedLibrary lib;
  J2K_InitializeEx_t init = nullptr;
  J2K_Terminate_t terminate = nullptr;
  J2K_TranslateMMNT_t translate = nullptr;
  J2K_FreeMem_t freeMem = nullptr;
  std::string folder;
  bool ready = false;

  Engine() {
    if (!lib.Load(TAV_BIN_DIR, "libpyrand.so")) return;
    if (!lib.Bind("J2K_InitializeEx", init) || !lib.Bind("J2K_Terminate", terminate) ||
        !lib.Bind("J2K_TranslateMMNT", translate) || !lib.Bind("J2K_FreeMem", freeMem))
      return;
    const char* data = std::getenv("TAV_DATA_DIR");
    folder = data != nullptr ? data : std::string(TAV_BIN_DIR) + "/dat";
    if (!fs::exists(folder + "/JisJK.da")) {
      folder = (fs::temp_directory_path() / "pyrand_bench").string();
      fs::create_directories(folder);
      std::vector<j2k::test::Entry> entries;
      const char* words[][2] = {{"私", "저"},   {"は", "는"},     {"学生", "학생"},
                                {"です", "입니다"}, {"本屋", "서점"}, {"辞書", "사전"},
                                {"会議", "회의"}, {"町", "마을"},   {"寺", "절"},
                                {"雨", "비"},     {"傘", "우산"},   {"新聞", "신문"},
                                {"日本語", "일본어"}, {"友達", "친구"}, {"山", "산"}};
      for (const auto& w : words)
        entries.push_back({plat::Utf8ToSjis(w[0]), plat::Utf8ToKs(w[1]), "A100", "", "", "GN", ""});
      j2k::test::WriteDictionary(folder + "/", entries);
    }
    ready = init(folder.c_str()) != 0;
  }
  ~Engine() {
    if (terminate != nullptr) terminate();
  }
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

const std::vector<std::string>& Sentences() {
  static const std::vector<std::string> sentences = [] {
    std::vector<std::string> out;
    for (int k = 0; k < kSentenceCount; ++k)
      out.push_back(plat::Utf8ToSjis(kSentences[k % std::size(kSentences)]));
    return out;
  }();
  return sentences;
}

void BM_SentenceBySentence(benchmark::State& state) {
  Engine& e = TheEngine();
  if (!e.ready) {
    state.SkipWithError("the engine did not start");
    return;
  }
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

void BM_WholeText(benchmark::State& state) {
  Engine& e = TheEngine();
  if (!e.ready) {
    state.SkipWithError("the engine did not start");
    return;
  }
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
