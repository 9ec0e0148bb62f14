// All-prefix look-up throughput and load time on a dictionary of 200,000 records, and the
// user-dictionary search with 200,000 user words.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engines/j2k/dict/test_support.h"

namespace {

using j2k::test::TempDir;

// Times three operations on generated data sized by kRecords: looking up a text's prefixes,
// opening the dictionary, and searching the user words. The first two share the files that
// Dictionary() writes on its first call, and each opens them for itself; the third writes its own
// user file. All set-up comes before the timed loops, and fixed seeds let runs with the same
// standard library use the same data.
constexpr int kRecords = 200000;

struct Fixture {
  TempDir dir;
  std::vector<std::string> keys;
};

// Distinct random Shift_JIS keys of one to four characters (kana and kanji).
std::vector<std::string> RandomKeys(int count, unsigned seed) {
  std::mt19937 rng(seed);
  // 24 lead bytes and 63 trail bytes make 1,512 characters, so one-character keys run out early;
  // the loop below draws again until enough distinct keys exist.
  std::uniform_int_distribution<int> len(1, 4), lead(0x88, 0x9F), trail(0x40, 0x7E);
  std::set<std::string> seen;
  std::vector<std::string> keys;
  while (static_cast<int>(keys.size()) < count) {
    std::string k;
    for (int i = len(rng); i > 0; --i) {
      k.push_back(static_cast<char>(lead(rng)));
      k.push_back(static_cast<char>(trail(rng)));
    }
    if (seen.insert(k).second) keys.push_back(k);
  }
  return keys;
}

// 200,000 records, two per key, of several class letters.
Fixture& Dictionary() {
  // The benchmark library may call a benchmark several times while it settles the iteration count;
  // the static keeps the build to one.
  static std::unique_ptr<Fixture> f = [] {
    auto fx = std::make_unique<Fixture>();
    fx->keys = RandomKeys(kRecords / 2, 42);
    j2k::trie_record_jis dic;
    dic.SetRecordFile(fx->dir.File("JisJK.inf"), true);
    const char* classes[] = {"A110", "I120", "M003", "F100"};
    for (int copy = 0; copy < 2; ++copy) {
      for (std::size_t i = 0; i < fx->keys.size(); ++i) {
        // Key 0 gets A110 and then I120, key 3 gets F100 and then A110: a key's two records differ
        // in class.
        dic.InsertRecord(fx->keys[i], "\xB0\xA1", classes[(i + copy) % 4], "", "", "GN", "");
      }
    }
    dic.saveDatabase(fx->dir.File("JisJK.da"));
    return fx;
  }();
  return *f;
}

void BM_GetWordInfo(benchmark::State& state) {
  Fixture& f = Dictionary();
  j2k::trie_record_jis dic(f.dir.File("JisJK.da"));
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < 4096; ++i) {
    texts.push_back(f.keys[i * 17 % f.keys.size()] + f.keys[i * 31 % f.keys.size()] + "\x82\xCD");
  }
  std::size_t i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    j2k::CRecList out;
    hits += dic.GetWordInfo(texts[i++ % texts.size()], &out, j2k::kFilterAll);
    benchmark::DoNotOptimize(out.get());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetWordInfo);

void BM_Load200000Records(benchmark::State& state) {
  Fixture& f = Dictionary();
  for (auto _ : state) {
    j2k::trie_record_jis dic(f.dir.File("JisJK.da"));
    benchmark::DoNotOptimize(dic.loaded());
  }
}
BENCHMARK(BM_Load200000Records)->Unit(benchmark::kMillisecond);

// One search of the user dictionary per sentence position, 200,000 user words.
void BM_UserDictSearch200000(benchmark::State& state) {
  TempDir dir;
  const std::vector<std::string> words = RandomKeys(kRecords, 7);
  std::vector<j2k::CUserRecord> records;
  for (const std::string& w : words) records.push_back(j2k::test::UserRecord(w, "\xB0\xA1"));
  dir.Write("UserDict.jk", j2k::test::Bytes(records));
  j2k::CUserWordList list(dir.File("UserDict.jk"));
  std::size_t i = 0;
  for (auto _ : state) {
    j2k::CRecList out;
    // 7919 shares no factor with 200,000, so the searches visit every word once before repeating,
    // in scattered order: 0, 7919, 15838 and so on.
    benchmark::DoNotOptimize(list.Search(words[i++ * 7919 % words.size()] + "\x82\xCD", &out));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserDictSearch200000);

}  // namespace
