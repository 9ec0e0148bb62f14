// Look-up throughput on a dictionary of 10,000 keys, the load time of a dictionary of 200,000
// records (the ".da" file is mapped, the record file mapped and read on demand), and the
// user-dictionary look-ups of the dictionary manager with 200,000 user words.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "engines/k2j/dict/user_word_list.h"

namespace {

using k2j::test::TempDir;

// The keys are distinct and stay in the order they were drawn, so the benchmarks can step through
// them by index. The dictionary files built from them lie in dir.
struct Fixture {
  TempDir dir;
  std::vector<std::string> keys;
};

// A dictionary of `records` records over distinct random Korean keys, `perKey` records each.
std::unique_ptr<Fixture> Build(int records, int perKey) {
  auto f = std::make_unique<Fixture>();
  // The fixed seed gives the same keys on each run of the same build, so timings can be compared.
  std::mt19937 rng(42);
  // The byte ranges give 25 * 94 = 2350 two-byte characters, and a key of 1 to 4 of them is 2 to 8
  // bytes long.
  std::uniform_int_distribution<int> len(1, 4), lead(0xB0, 0xC8), trail(0xA1, 0xFE);
  std::set<std::string> seen;
  // Stops at the first key count that reaches the total: 30000 records at 3 per key give 10000
  // keys, 200000 at 2 give 100000.
  while (static_cast<int>(f->keys.size()) * perKey < records) {
    std::string k;
    for (int i = len(rng); i > 0; --i) {
      k.push_back(static_cast<char>(lead(rng)));
      k.push_back(static_cast<char>(trail(rng)));
    }
    // A repeated draw is dropped and the loop draws again. Short keys do collide, as only 2350
    // one-character keys exist.
    if (seen.insert(k).second) f->keys.push_back(k);
  }
  trie_record_jis dic;
  dic.set_data_folder(f->dir.path());
  dic.SetRecordFile(f->dir.File("jiskj.inf"), true);
  // Each pass inserts every key once, so the records of one key are not inserted one after
  // another.
  for (int copy = 0; copy < perKey; ++copy) {
    for (const std::string& k : f->keys) dic.InsertRecord(k, "d", "KA10", "", "", "", "0");
  }
  dic.saveDatabase(f->dir.File("jiskj.da"));
  return f;
}

Fixture& TenThousandKeys() {
  // Built on the first call and then shared, because the library may call a benchmark function
  // several times while it settles the iteration count.
  static std::unique_ptr<Fixture> f = Build(30000, 3);
  return *f;
}

Fixture& TwoHundredThousandRecords() {
  static std::unique_ptr<Fixture> f = Build(200000, 2);
  return *f;
}

void BM_RetrieveChain(benchmark::State& state) {
  Fixture& f = TenThousandKeys();
  trie_record_jis dic(f.dir.File("jiskj.da"));
  std::size_t i = 0;
  for (auto _ : state) {
    CRecList list = dic.RetrieveRecords(f.keys[i++ % f.keys.size()]);
    benchmark::DoNotOptimize(list.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RetrieveChain);

void BM_ExactKeySearch(benchmark::State& state) {
  Fixture& f = TenThousandKeys();
  trie_record_jis dic(f.dir.File("jiskj.da"));
  std::vector<std::string> keys;
  // P_DA_SEAR is given the key with a closing 0x7F byte, which RetrieveRecords is not. Adding it
  // here keeps the string work out of the timed loop.
  for (const std::string& k : f.keys) keys.push_back(k + '\x7F');
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dic.P_DA_SEAR(keys[i++ % keys.size()], tav::kTrieFind));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactKeySearch);

void BM_LongestPrefixSearch(benchmark::State& state) {
  Fixture& f = TenThousandKeys();
  trie_record_jis dic(f.dir.File("jiskj.da"));
  std::size_t i = 0;
  for (auto _ : state) {
    // The four extra bytes make the text longer than a stored key that is its prefix. This
    // concatenation is part of the measured time.
    std::string key = f.keys[i++ % f.keys.size()] + "\xB0\xA1\xB0\xA1";
    CRecList hit = dic.SearchRecord(key, 'P');
    benchmark::DoNotOptimize(hit.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LongestPrefixSearch);

void BM_Load200000Records(benchmark::State& state) {
  Fixture& f = TwoHundredThousandRecords();
  for (auto _ : state) {
    // The object is local to the loop body, so its destruction is timed along with the load.
    trie_record_jis dic(f.dir.File("jiskj.da"));
    benchmark::DoNotOptimize(dic.loaded());
  }
}
BENCHMARK(BM_Load200000Records)->Unit(benchmark::kMillisecond);

// The look-ups of one word: exact ('A') and by prefix ('P'), as the dictionary manager makes
// them, against 200,000 user words.
void BM_UserDictFind200000(benchmark::State& state) {
  TempDir dir;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> len(1, 4), lead(0xB0, 0xC8), trail(0xA1, 0xFE);
  std::set<std::string> seen;
  std::string bytes;
  std::vector<std::string> sources;
  while (sources.size() < 200000) {
    std::string k;
    for (int i = len(rng); i > 0; --i) {
      k.push_back(static_cast<char>(lead(rng)));
      k.push_back(static_cast<char>(trail(rng)));
    }
    if (!seen.insert(k).second) continue;
    // Zeroing first leaves the rest of each field as null bytes, since the copies below write no
    // terminator.
    CUserRecord rec{};
    std::memcpy(rec.source, k.data(), k.size());
    std::memcpy(rec.translation, "d", 1);
    std::memcpy(rec.pos, "KA10", 4);
    bytes.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    sources.push_back(k);
  }
  dir.Write("userdict.kj", bytes);
  CUserWordList list(dir.File("userdict.kj"));
  std::size_t i = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 200000, so every word is visited once before any repeats, in
    // scattered order: 0, 7919, and at step 26, 205894 % 200000 = 5894.
    const std::string& word = sources[i++ * 7919 % sources.size()];
    CUserRecord found;
    benchmark::DoNotOptimize(list.Find(word, &found, false));
    benchmark::DoNotOptimize(list.Find(word + "\xB0\xA1", &found, true));
  }
  // One item here is a pair of look-ups, exact and prefix.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserDictFind200000);

}  // namespace
