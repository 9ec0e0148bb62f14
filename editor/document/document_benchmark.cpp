// Time to load, segment and save a 5 MB Japanese document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "editor/document/recording_host_test_support.h"
#include "editor/document/sentence_store.h"
#include "editor/document/text_segmenter.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::doc {
namespace {

// About 5 MB in long paragraphs, so that the sentences stay below the store's limit.
std::string MakeDocument() {
  const std::string sentence = plat::Utf8ToSjis(
      "本日は晴天なり、機械翻訳の文書層を測るための長い文を繰り返して書いています。"
      "値は3.14で、時刻は12:30、金額は$1,000です。");
  std::string paragraph;
  while (paragraph.size() < 1200) paragraph += sentence;
  paragraph += "\r\n\r\n";
  std::string text;
  while (text.size() < 5 * 1024 * 1024) text += paragraph;
  return text;
}

// Status texts are dropped rather than recorded.
class QuietHost : public RecordingHost {
 public:
  void SetStatusBarText(std::string_view) override {}
};

void BM_LoadSegmentSave(benchmark::State& state) {
  const std::string text = MakeDocument();
  const std::string folder = (std::filesystem::temp_directory_path() / "tavdoc_bench").string();
  std::filesystem::create_directories(folder);
  const std::string input = folder + "/in.txt";
  plat::WriteFileAtomic(input, text);
  QuietHost host;
  RecordingWindow window;
  for (auto _ : state) {
    CSentenceStore store(host);
    store.Setup(&window, 0, folder.c_str(), (folder + "/").c_str(), 1);
    std::string bytes;
    plat::ReadWholeFile(input, &bytes);
    store.Segmenter()->ReadPlainText(static_cast<int>(bytes.size()), bytes.c_str(), 0, 1, false);
    std::string out;
    for (int r = 1; r <= store.GetRowCount(); ++r) out += store.GetText(r, 0, 0);
    plat::WriteFileAtomic(folder + "/out.txt", out);
    store.Segmenter()->WriteBilingual(2, folder + "/out.out", 0, -1, 0, true);
    state.counters["sentences"] = store.GetSentenceCount();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSegmentSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tav::doc
