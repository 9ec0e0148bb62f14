// Time to load, segment and save a 5 MB document: opening the file (reading, code-page check,
// segmentation into the store) and saving it as plain text and as a bilingual document.
// The store holds at most 9,999 sentences, so the document is made of long sentences (about
// 1,000 bytes, three to a paragraph, some 5,400 sentences in all; each paragraph's line break
// is a row of its own that is no sentence) that fit whole; BM_OpenAtSentenceLimit measures the other
// case, a 5 MB text of short sentences that stops at the limit. BM_SegmentAsciiLine
// segments a text of ASCII sentences on one line, up to 1 MB, to show the time grows in
// proportion to the text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/document/document_file.h"
#include "editor/document/recording_host_test_support.h"
#include "editor/document/sentence_store.h"
#include "editor/document/text_segmenter.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::doc {
namespace {

constexpr std::size_t kDocumentBytes = 5 * 1024 * 1024;

// Sentences of about `sentenceBytes` bytes, three to a paragraph, paragraphs ending in CR LF.
std::string MakeDocument(std::size_t sentenceBytes) {
  const std::string clause =
      plat::Utf8ToSjis("本日は晴天なり、機械翻訳の文書層を測るために値3.14と時刻12時30分 1,000円を含む節を重ね、");
  std::string sentence;
  while (sentence.size() + clause.size() < sentenceBytes) sentence += clause;
  sentence += plat::Utf8ToSjis("以上です。");
  const std::string paragraph = sentence + sentence + sentence + "\r\n";
  std::string text;
  while (text.size() + paragraph.size() <= kDocumentBytes) text += paragraph;
  return text;
}

std::string ToUtf16File(const std::string& sjis) {
  const std::u16string units = plat::ToUtf16(sjis, plat::kCpShiftJis);
  std::string bytes("\xFF\xFE", 2);
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

// Status texts are dropped rather than recorded.
class QuietHost : public RecordingHost {
 public:
  void SetStatusBarText(std::string_view) override {}
};

class Workspace {
 public:
  Workspace() : folder_((std::filesystem::temp_directory_path() / "tavdoc_bench").string()) {
    std::filesystem::create_directories(folder_);
  }
  ~Workspace() { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return folder_ + "/" + name; }
  std::unique_ptr<CSentenceStore> NewStore() {
    auto store = std::make_unique<CSentenceStore>(host_);
    store->Setup(&window_, 0, folder_.c_str(), (folder_ + "/").c_str(), 1);
    return store;
  }

 private:
  std::string folder_;
  QuietHost host_;
  RecordingWindow window_;
};

std::uint64_t SizeOf(const std::string& path) { return plat::FileSize(path).value_or(0); }

// Opens the file; fails the benchmark unless the whole text came into the store.
bool OpenWhole(benchmark::State& state, CSentenceStore& store, const std::string& path,
               std::size_t textBytes, const std::string& check) {
  if (OpenDocumentFile(store, path, kFileKindText) <= 0) {
    state.SkipWithError("open failed");
    return false;
  }
  store.Segmenter()->WriteText(check, store.SourceKind(), 0, -1, false);
  if (SizeOf(check) != textBytes) {
    state.SkipWithError("the document was not loaded whole");
    return false;
  }
  return true;
}

void BM_LoadSegmentSave(benchmark::State& state) {
  Workspace ws;
  const std::string text = MakeDocument(1000);
  const std::string input = ws.Path("in.txt");
  plat::WriteFileAtomic(input, text);
  for (auto _ : state) {
    auto store = ws.NewStore();
    if (OpenDocumentFile(*store, input, kFileKindText) <= 0) {
      state.SkipWithError("open failed");
      break;
    }
    store->Segmenter()->WriteText(ws.Path("out.txt"), kKindJapanese, 0, -1, false);
    state.counters["sentences"] = store->GetSentenceCount();
  }
  if (SizeOf(ws.Path("out.txt")) != text.size()) state.SkipWithError("saved text differs in size");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadSegmentSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// The phases apart: opening a Shift_JIS or UTF-16 file (arg 1).
void BM_Open(benchmark::State& state) {
  Workspace ws;
  const std::string text = MakeDocument(1000);
  const bool unicode = state.range(0) != 0;
  const std::string input = ws.Path("in.txt");
  plat::WriteFileAtomic(input, unicode ? ToUtf16File(text) : text);
  for (auto _ : state) {
    state.PauseTiming();
    auto store = ws.NewStore();
    state.ResumeTiming();
    if (OpenDocumentFile(*store, input, kFileKindText) <= 0) {
      state.SkipWithError("open failed");
      break;
    }
    state.PauseTiming();
    state.counters["sentences"] = store->GetSentenceCount();
    if (unicode) {
      // UTF-16 lines are saved with CR LF, as they were read.
      store->Segmenter()->WriteText(ws.Path("check.txt"), kKindJapanese, 0, -1, true);
      if (SizeOf(ws.Path("check.txt")) != SizeOf(input)) {
        state.SkipWithError("not loaded whole");
        break;
      }
    } else if (SizeOf(ws.Path("check.txt")) == 0) {
      store->Segmenter()->WriteText(ws.Path("check.txt"), kKindJapanese, 0, -1, false);
      if (SizeOf(ws.Path("check.txt")) != text.size()) {
        state.SkipWithError("not loaded whole");
        break;
      }
    }
    store.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SizeOf(input)));
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving the loaded document: 0 plain Shift_JIS, 1 plain UTF-16, 2 bilingual bytes,
// 3 bilingual UTF-16.
void BM_Save(benchmark::State& state) {
  Workspace ws;
  const std::string text = MakeDocument(1000);
  const std::string input = ws.Path("in.txt");
  plat::WriteFileAtomic(input, text);
  auto store = ws.NewStore();
  if (!OpenWhole(state, *store, input, text.size(), ws.Path("check.txt"))) return;
  const std::string output = ws.Path("out");
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: store->Segmenter()->WriteText(output, kKindJapanese, 0, -1, false); break;
      case 1: store->Segmenter()->WriteText(output, kKindJapanese, 0, -1, true); break;
      case 2: store->Segmenter()->WriteBilingual(2, output, 0, -1, 0, false); break;
      default: store->Segmenter()->WriteBilingual(2, output, 0, -1, 0, true); break;
    }
  }
  state.counters["file_bytes"] = static_cast<double>(SizeOf(output));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SizeOf(output)));
}
BENCHMARK(BM_Save)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 5 MB text of short sentences: the open stops at the 9,999-sentence limit.
void BM_OpenAtSentenceLimit(benchmark::State& state) {
  Workspace ws;
  const std::string text = MakeDocument(60);
  const std::string input = ws.Path("in.txt");
  plat::WriteFileAtomic(input, text);
  for (auto _ : state) {
    auto store = ws.NewStore();
    OpenDocumentFile(*store, input, kFileKindText);
    state.counters["sentences"] = store->GetSentenceCount();
    if (store->GetSentenceCount() != kMaxSentences) {
      state.SkipWithError("limit not reached");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenAtSentenceLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

// ASCII sentences on a single line without a line end, `bytes` long.
std::string MakeAsciiLine(std::size_t bytes) {
  const std::string sentence =
      "The scanner reads plain ASCII text of 3.14 units, e.g. a word, a number and a time 12:30. ";
  std::string text;
  while (text.size() + sentence.size() <= bytes) text += sentence;
  text.append(bytes - text.size(), 'x');
  return text;
}

// Segmenting (scanner and sentence records, no store) of one long ASCII line.
void BM_SegmentAsciiLine(benchmark::State& state) {
  Workspace ws;
  auto store = ws.NewStore();
  const std::string text = MakeAsciiLine(static_cast<std::size_t>(state.range(0)));
  int sentences = 0;
  for (auto _ : state)
    sentences = store->Segmenter()->CountSentences(text.c_str(), static_cast<int>(text.size()));
  state.counters["sentences"] = sentences;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SegmentAsciiLine)
    ->RangeMultiplier(2)
    ->Range(128 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tav::doc
