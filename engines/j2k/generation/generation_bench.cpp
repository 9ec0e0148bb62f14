// Speed of the Korean generation: word surfaces with conjugation, the output of a sentence with
// particle alternation, and katakana transliteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engines/common/literal.h"
#include "engines/j2k/generation/korean_surface.h"
#include "engines/j2k/generation/output_assembly.h"
#include "engines/j2k/generation/transliteration.h"
#include "engines/j2k/words/word_fixture.h"

namespace j2k {
namespace {

using fixture::Rec;

// A sentence of `phrases` phrases "学生は 本を 読みました" in one Japanese token.
struct Sentence {
  // The token must be in place before the first Add, which reads tokens[0].text.
  explicit Sentence(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Sjis("学生は本を読みました");
    tokens.push_back(TToken{kTokenJapanese, 0, text});
    int start = 0;
    for (int i = 0; i < count; ++i) {
      Phrase a, b, c;
      // Offsets are Shift_JIS bytes, two to a character: 学生 takes 0-3, は 4-5, 本 6-7, を 8-9, 読み
      // 10-13 and ました 14-19, so the next repetition starts 20 further on.
      a.push_back(Add(start, "学生", {Rec{"학생", "N110"}}, nullptr));
      a.push_back(Add(start + 4, "は", {Rec{"(은)는", "N210"}}, nullptr));
      b.push_back(Add(start + 6, "本", {Rec{"책", "N110"}}, nullptr));
      b.push_back(Add(start + 8, "を", {Rec{"(을)를", "N210"}}, nullptr));
      // The Korean text here is a verb marker of the conjugation tables rather than a finished
      // word, and the ending is attached to the same node, so it has no Add of its own.
      c.push_back(Add(start + 10, "読み", {Rec{"&M2@", "N410"}}, "5습니다"));
      phrases.push_back(a);
      phrases.push_back(b);
      phrases.push_back(c);
      start += 20;
    }
  }
  // Makes a node, selects its first record and chains it to the node before. The words vector owns
  // it; the returned pointer stays good when the vector grows, because only the unique_ptrs move.
  // A null ending means the word has none.
  TWordNode* Add(int start, const std::string& surface, const std::vector<Rec>& recs, const char* ending) {
    TWordNode* w = fixture::Word(surface, recs);
    if (ending) {
      fixture::WithEnding(w, "ました", {Rec{ending, "N510"}});
      w->SetEndingSelected(0);
    }
    w->SetSource(tokens[0].text, start, 0);
    w->SetSelected(0);
    // Linking comes before emplace_back, while words.back() is still the preceding word.
    if (!words.empty()) {
      words.back()->SetNext(w);
      w->SetPrev(words.back().get());
    }
    words.emplace_back(w);
    return w;
  }
  std::vector<TToken> tokens;
  std::vector<std::unique_ptr<TWordNode>> words;
  std::vector<Phrase> phrases;
};

void BM_SentenceOutput(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Sentence s(count);
    std::vector<MarkerRecord> markers;
    std::string map;
    SentenceOutput job;
    // The job only points at these locals, so they have to outlive both calls below.
    job.tokens = &s.tokens;
    job.phrases = &s.phrases;
    job.markers = &markers;
    job.positionMap = &map;
    job.notify = true;
    state.ResumeTiming();
    AssembleOutput(job);
    std::string text;
    AppendPositionMap(job, text, 0, 0, 1, 0);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  // Each repetition adds five words in three phrases, so Arg(20) counts 100 items a pass.
  state.SetItemsProcessed(state.iterations() * count * 5);  // words
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SentenceOutput)->Arg(1)->Arg(20);

void BM_VerbSurface(benchmark::State& state) {
  std::unique_ptr<TWordNode> w(fixture::Word("行", {Rec{"&A1@", "N410"}}));
  fixture::WithEnding(w.get(), "ました", {Rec{"7니다", "N510"}});
  w->SetEndingSelected(0);
  w->SetSelected(0);
  for (auto _ : state) {
    // Clears the output of the pass before, so that each pass starts from the same state.
    w->ClearKoreanOutput();
    benchmark::DoNotOptimize(MakeKorean(*w));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VerbSurface);

void BM_Katakana(benchmark::State& state) {
  const std::string text = Sjis("コンピューターのファイルをホテルでテストしてコーヒーを飲む");
  for (auto _ : state) {
    // The conversion works in place, so each pass needs a fresh copy of the Japanese text; the
    // time of that copy is part of the result.
    std::string t = text;
    KatakanaToHangul(t);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Katakana);

}  // namespace
}  // namespace j2k
