#include "engines/common/double_array_trie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

std::string K(std::string_view word) { return std::string(word) + '\x7F'; }

// Inserts a key the way the record file does: a new key takes record rec_count() + 1.
int Insert(DoubleArrayTrie& trie, std::string_view word) {
  const int r = trie.P_DA_SEAR(K(word), kTrieInsert);
  if (r != 0) return r;
  const int n = trie.rec_count() + 1;
  trie.w_rec(0, n);
  return n;
}

int Find(DoubleArrayTrie& trie, std::string_view word) {
  return trie.P_DA_SEAR(K(word), kTrieFind);
}

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "trieXXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(std::string_view name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

// Records the message boxes shown while it lives.
class MessageRecorder {
 public:
  MessageRecorder() {
    old_ = plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
      texts.push_back(r.text);
      return plat::IDOK;
    });
  }
  ~MessageRecorder() { plat::SetMessageBoxHook(old_); }
  std::vector<std::string> texts;

 private:
  plat::MessageBoxHook old_;
};

std::string RandomWord(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(1, 6), kind(0, 3), lead(0xB0, 0xB3), trail(0xA1, 0xAC),
      ascii('a', 'f');
  std::string w;
  const int n = len(rng);
  for (int i = 0; i < n; ++i) {
    if (kind(rng) == 0) {
      w.push_back(static_cast<char>(ascii(rng)));
    } else {
      w.push_back(static_cast<char>(lead(rng)));
      w.push_back(static_cast<char>(trail(rng)));
    }
  }
  return w;
}

TEST(DoubleArrayTrieTest, EmptyTrieFindsNothing) {
  DoubleArrayTrie trie;
  EXPECT_EQ(Find(trie, "a"), 0);
  EXPECT_EQ(Find(trie, ""), 0);
  std::string matched = "x";
  EXPECT_EQ(trie.zuvP_DA_SEAR(K("abc"), 1, matched), 0);
  EXPECT_EQ(matched, "");
}

TEST(DoubleArrayTrieTest, InsertingAStoredKeyReturnsItsNumberAndChangesNothing) {
  DoubleArrayTrie trie;
  EXPECT_EQ(Insert(trie, "abc"), 1);
  const std::string before = trie.SerializeDa();
  EXPECT_EQ(trie.P_DA_SEAR(K("abc"), kTrieInsert), 1);
  // Only the length statistic moves.
  EXPECT_EQ(trie.rec_count(), 1);
  EXPECT_EQ(Find(trie, "abc"), 1);
  EXPECT_EQ(trie.SerializeDa().size(), before.size());
}

TEST(DoubleArrayTrieTest, SplittingASeparateNodeKeepsTheFirstRecord) {
  DoubleArrayTrie trie;
  ASSERT_EQ(Insert(trie, "AB"), 1);
  const auto& a = trie.arrays();
  // "AB": separate node right after 'A', tail "B\x7F".
  const int nodeA = trie.P_DA_SEAR(K("AB"), kTriePrefixNode);
  EXPECT_EQ(a.P.check[nodeA], 1);
  std::string tail;
  ASSERT_TRUE(trie.ReadTail(a.rec_la[1], &tail));
  EXPECT_EQ(tail, "B\x7F");

  ASSERT_EQ(Insert(trie, "AC"), 2);
  EXPECT_EQ(Find(trie, "AB"), 1);
  EXPECT_EQ(Find(trie, "AC"), 2);
  const int sepB = trie.P_DA_SEAR(K("AB"), kTriePrefixNode);
  const int sepC = trie.P_DA_SEAR(K("AC"), kTriePrefixNode);
  // Both separate nodes hang below the node reached by 'A' and share the tail 0x7F.
  EXPECT_EQ(a.P.check[sepB], a.P.check[sepC]);
  EXPECT_EQ(a.P.check[a.P.check[sepB]], 1);
  EXPECT_EQ(a.rec_la[1], a.rec_la[2]);
  ASSERT_TRUE(trie.ReadTail(a.rec_la[1], &tail));
  EXPECT_EQ(tail, "\x7F");
}

TEST(DoubleArrayTrieTest, CommonEndingsShareTheirTail) {
  DoubleArrayTrie trie;
  Insert(trie, "xyz");
  Insert(trie, "qyz");
  const auto& a = trie.arrays();
  EXPECT_EQ(a.rec_la[1], a.rec_la[2]);
  EXPECT_EQ(a.LA[1], 2);  // one tail entry
}

TEST(DoubleArrayTrieTest, KeyWhollyInThePrefixArrayHasTheRootTail) {
  DoubleArrayTrie trie;
  Insert(trie, "ab");
  Insert(trie, "abc");  // "ab" now separates at its terminator
  const auto& a = trie.arrays();
  EXPECT_EQ(a.LA[a.rec_la[1]], 1);
  EXPECT_EQ(trie.P_DA_SEAR(K("ab"), kTrieDelete), 1);  // returns the record number
  EXPECT_EQ(Find(trie, "ab"), 0);
  EXPECT_EQ(Find(trie, "abc"), 2);
  EXPECT_EQ(a.rec_la[1], 0);
}

TEST(DoubleArrayTrieTest, ControlBytesCannotBeStored) {
  DoubleArrayTrie trie;
  EXPECT_EQ(trie.P_DA_SEAR(K("a\x01"), kTrieInsert), 0);
  EXPECT_GT(trie.error_count(), 0);
  EXPECT_EQ(trie.rec_count(), 0);
  EXPECT_EQ(Find(trie, "a\x01"), 0);
}

TEST(DoubleArrayTrieTest, LongestPrefix) {
  DoubleArrayTrie trie;
  Insert(trie, "ab");      // 1
  Insert(trie, "abcde");   // 2
  Insert(trie, "xyz");     // 3
  struct Case {
    const char* word;
    int record;
    const char* matched;
  };
  const Case cases[] = {
      {"abcdef", 2, "abcde"}, {"abcde", 2, "abcde"}, {"abcdx", 1, "ab"}, {"abc", 1, "ab"},
      {"ab", 1, "ab"},        {"a", 0, ""},          {"xyzw", 3, "xyz"}, {"xy", 0, ""},
      {"q", 0, ""},
  };
  for (const Case& c : cases) {
    std::string matched;
    EXPECT_EQ(trie.zuvP_DA_SEAR(K(c.word), 1, matched), c.record) << c.word;
    EXPECT_EQ(matched, c.matched) << c.word;
  }
}

TEST(DoubleArrayTrieTest, TenThousandRandomKeysSurviveSaveLoadAndDeletion) {
  std::mt19937 rng(20261214);
  std::map<std::string, int> expected;
  DoubleArrayTrie trie;
  while (expected.size() < 10000) {
    const std::string w = RandomWord(rng);
    const int r = Insert(trie, w);
    auto [it, added] = expected.emplace(w, r);
    ASSERT_EQ(it->second, r) << "key " << w;
    if (added) {
      ASSERT_EQ(r, static_cast<int>(expected.size()));
    }
  }
  EXPECT_EQ(trie.error_count(), 0);
  for (const auto& [w, r] : expected) {
    ASSERT_EQ(Find(trie, w), r) << w;
  }

  TempDir dir;
  ASSERT_EQ(trie.saveDatabase(dir.File("t.da")), 1);
  DoubleArrayTrie loaded;
  ASSERT_EQ(loaded.FirstLoadDatabase(dir.File("t.da")), 1);
  EXPECT_EQ(loaded.SerializeDa(), trie.SerializeDa());
  for (const auto& [w, r] : expected) {
    ASSERT_EQ(Find(loaded, w), r) << w;
  }

  // Delete every third key; the others stay, the deleted ones are gone.
  int i = 0;
  for (const auto& [w, r] : expected) {
    if (i++ % 3 == 0) {
      EXPECT_NE(loaded.P_DA_SEAR(K(w), kTrieDelete), 0) << w;
    }
  }
  i = 0;
  for (const auto& [w, r] : expected) {
    ASSERT_EQ(Find(loaded, w), i++ % 3 == 0 ? 0 : r) << w;
  }
  // Re-inserting a deleted key gives it a new number.
  const std::string first = expected.begin()->first;
  EXPECT_EQ(Insert(loaded, first), 10001);
  EXPECT_EQ(loaded.error_count(), 0);
}

TEST(DoubleArrayTrieTest, RecordIndexGrowsWithTheRecordCount) {
  // Follow-on records of a chain raise the count without a link of their own.
  DoubleArrayTrie trie;
  Insert(trie, "a");
  ASSERT_TRUE(trie.w_rec(0, 45000));
  EXPECT_GT(trie.rec_capacity(), 45000);
  Insert(trie, "b");
  EXPECT_EQ(Find(trie, "b"), 45001);
  const std::string image = trie.SerializeDa();
  TrieArrays parsed;
  ASSERT_TRUE(trie.ParseDa(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(), &parsed));
  EXPECT_EQ(parsed.rec_la[0], 45001);
}

TEST(DoubleArrayTrieTest, EmptyTrieFileLayout) {
  TempDir dir;
  DoubleArrayTrie trie;
  ASSERT_EQ(trie.saveDatabase(dir.File("e.da")), 1);
  std::ifstream f(dir.File("e.da"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), {});
  const std::int32_t want[] = {0, 0,            // n; rec_la[0]
                               1, 0, 1,         // m; LA[0], LA[1]
                               0, 1, 0, 1, -2, 1,  // stat, maxP, BASE[0..1], CHECK[0..1]
                               0, 1, 0, 1, -2, 1};
  ASSERT_EQ(bytes.size(), sizeof(want));
  EXPECT_EQ(std::memcmp(bytes.data(), want, sizeof(want)), 0);
}

TEST(DoubleArrayTrieTest, MissingFileLoadsNothing) {
  TempDir dir;
  DoubleArrayTrie trie;
  EXPECT_EQ(trie.loadDatabase(dir.File("none.da")), 0);
  EXPECT_EQ(Find(trie, "a"), 0);
}

// Damaged files: each is refused with a message and leaves an empty trie that still works.
class DamagedDaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Insert(good_, "abc");
    Insert(good_, "abd");
    Insert(good_, "xbd");
    image_ = good_.SerializeDa();
  }
  std::vector<std::int32_t> Ints() const {
    std::vector<std::int32_t> v(image_.size() / 4);
    std::memcpy(v.data(), image_.data(), v.size() * 4);
    return v;
  }
  void ExpectRefused(const std::string& bytes, const char* what) {
    const std::string path = dir_.File("bad.da");
    {
      std::ofstream f(path, std::ios::binary);
      f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    MessageRecorder messages;
    DoubleArrayTrie trie;
    EXPECT_EQ(trie.loadDatabase(path), 0) << what;
    EXPECT_EQ(messages.texts.size(), 1u) << what;
    EXPECT_EQ(Find(trie, "abc"), 0) << what;
    EXPECT_EQ(Insert(trie, "abc"), 1) << what;
  }
  static std::string Bytes(const std::vector<std::int32_t>& v) {
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 4);
  }
  DoubleArrayTrie good_;
  std::string image_;
  TempDir dir_;
};

TEST_F(DamagedDaTest, TruncatedFile) {
  ExpectRefused(image_.substr(0, image_.size() - 4), "truncated");
  ExpectRefused(image_.substr(0, 6), "six bytes");
  ExpectRefused(std::string(), "empty");
}

TEST_F(DamagedDaTest, SectionCountBeyondTheFile) {
  auto v = Ints();
  v[0] = 1 << 29;
  ExpectRefused(Bytes(v), "record count");
  v = Ints();
  const std::size_t m = static_cast<std::size_t>(v[0]) + 2;  // index of m
  v[m] = 0x7FFFFFF0;
  ExpectRefused(Bytes(v), "link count");
}

TEST_F(DamagedDaTest, IndexesOutOfRange) {
  auto v = Ints();
  v[2] = 999;  // rec_la[1] names a link entry that does not exist
  ExpectRefused(Bytes(v), "rec_la value");
  v = Ints();
  const std::size_t laStart = static_cast<std::size_t>(v[0]) + 2;
  v[laStart + 1 + 2] = 1 << 30;  // LA[2] beyond the suffix array
  ExpectRefused(Bytes(v), "LA value");
}

// The cells of the two double arrays: each value that a search would follow out of its array
// (or that would make a later insertion grow or link the arrays wrongly) refuses the file.
TEST_F(DamagedDaTest, CellsThatLeadOutOfTheirArrays) {
  const auto good = Ints();
  // Offsets of the sections: n, rec_la[0..n], m, LA[0..m], stat, mp, base[0..mp],
  // check[0..mp], stat, ms, base[0..ms], check[0..ms].
  const std::size_t n = static_cast<std::size_t>(good[0]);
  const std::size_t m = static_cast<std::size_t>(good[n + 2]);
  const std::size_t pMaxAt = n + 3 + m + 1 + 1;
  const std::int32_t mp = good[pMaxAt];
  const std::size_t pBase = pMaxAt + 1;
  const std::size_t pCheck = pBase + static_cast<std::size_t>(mp) + 1;
  const std::size_t sMaxAt = pCheck + static_cast<std::size_t>(mp) + 1 + 1;
  const std::int32_t ms = good[sMaxAt];
  const std::size_t sBase = sMaxAt + 1;
  const std::size_t sCheck = sBase + static_cast<std::size_t>(ms) + 1;
  ASSERT_EQ(sCheck + static_cast<std::size_t>(ms) + 1, good.size());
  ASSERT_GE(mp, 2);
  ASSERT_GE(ms, 2);
  {
    // The image as it is loads.
    DoubleArrayTrie trie;
    const std::string path = dir_.File("good.da");
    std::ofstream(path, std::ios::binary) << Bytes(good);
    ASSERT_EQ(trie.loadDatabase(path), 1);
    EXPECT_NE(Find(trie, "abc"), 0);
  }
  struct Case {
    const char* what;
    std::size_t at;
    std::int32_t value;
  };
  const std::int32_t huge = 0x7FFFFFF0;
  const Case cases[] = {
      {"prefix check[1] is not the highest index", pCheck + 1, mp + 1},
      {"suffix check[1] is not the highest index", sCheck + 1, ms - 1},
      {"prefix free-list head is not a free mark", pCheck, 0},
      {"suffix free-list head points before cell 2", sCheck, -1},
      {"prefix parent beyond the array", pCheck + 2, mp + 1},
      {"suffix parent beyond the array", sCheck + 2, ms + 1},
      {"prefix cell without parent or free mark", pCheck + 2, 0},
      {"suffix free link back to an earlier cell", sCheck + 2, -2},
      {"prefix free link beyond the capacity", pCheck + 2, -huge},
      {"prefix base beyond the capacity", pBase + 2, huge},
      {"suffix base beyond the capacity", sBase + 2, huge},
      {"record number in the suffix array", sBase + 2, -1},
      {"record number beyond the record index", pBase + 2, -huge},
  };
  for (const Case& c : cases) {
    auto v = good;
    v[c.at] = c.value;
    ExpectRefused(Bytes(v), c.what);
  }
}

TEST_F(DamagedDaTest, SuffixCycleStopsTheSearch) {
  // A sound-looking file whose suffix parents form a cycle: loading may accept it, but a
  // search must end (with nothing found) rather than walk forever.
  DoubleArrayTrie trie;
  Insert(trie, "abcdef");
  auto arrays = trie.arrays();
  const std::int32_t node = arrays.LA[arrays.rec_la[1]];
  const std::int32_t parent = arrays.S.check[node];
  arrays.S.check[parent] = node;  // parent's parent is the node itself
  TrieArrays copy = arrays;
  trie.SwapArrays(copy);
  EXPECT_EQ(Find(trie, "abcdef"), 0);
  std::string matched;
  EXPECT_EQ(trie.zuvP_DA_SEAR(K("abcdefg"), 1, matched), 0);
  EXPECT_GT(trie.error_count(), 0);
}

}  // namespace
}  // namespace tav
