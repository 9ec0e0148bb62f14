// Tests of the analysis caches: stem, particle and modality lists and the cache file.
#include "engines/k2j/dict/caches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engines/k2j/dict/cache_file.h"
#include "engines/k2j/dict/data_folder.h"
#include "engines/k2j/dict/test_support.h"

namespace k2j::test {
namespace {

CCWord Word(const std::string& s, const std::string& d = "") {
  CCWord w;
  w.SetS(s);
  w.SetD(d);
  return w;
}

CCYang Yang(const char* code, const std::string& p1, const std::string& p2, const std::string& d) {
  CCYang y;
  y.code = code;
  y.part1 = p1;
  y.part2 = p2;
  y.SetS(p1 + p2);
  y.SetD(d);
  return y;
}

std::vector<std::string> Ds(const CCacheItem& item) {
  std::vector<std::string> out;
  for (int i = 0; i < item.GetSize(); ++i) out.push_back(item.At(i).GetD());
  return out;
}

TEST(CacheItemTest, SurfacesInDescendingOrderEqualOnesByArrival) {
  const std::string ga = Ks("가"), na = Ks("나"), da = Ks("다");
  const std::vector<std::vector<std::string>> orders = {{ga, na, da}, {da, ga, na}, {na, da, ga}};
  for (const auto& order : orders) {
    CCacheItem item;
    for (const std::string& s : order) item.Add(Word(s, s));
    EXPECT_EQ(Ds(item), (std::vector<std::string>{da, na, ga}));
  }
  CCacheItem item;
  item.Add(Word(ga, "1"));
  item.Add(Word(na, "x"));
  item.Add(Word(ga, "2"));
  EXPECT_EQ(Ds(item), (std::vector<std::string>{"x", "1", "2"}));
}

// Stems of one first syllable fall into groups by the jamo of their second syllable; added in
// any order, each group keeps its own stems and a text finds the group of its own pair only.
TEST(CachesTest, StemGroupsOfOneSyllableStayApart) {
  // Second syllables whose jamo pairs lie far apart (ㄱ + ㅏ first, ㅎ + ㅣ last) and close.
  const std::vector<std::string> stems = {Ks("가하"), Ks("가기"), Ks("가까"), Ks("가히"),
                                          Ks("가다"), Ks("가마"), Ks("가가"), Ks("가뇨"),
                                          Ks("나가"), Ks("가닥")};
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {3, 6, 0, 9, 2, 5, 8, 1, 4, 7}};
  for (const auto& order : orders) {
    CUgan2Cache ugan2;
    for (int i : order) ASSERT_EQ(ugan2.Add(Word(stems[static_cast<std::size_t>(i)], stems[static_cast<std::size_t>(i)])), 1);
    const struct {
      std::string text;
      std::vector<std::string> group;
    } cases[] = {
        {Ks("가하다"), {Ks("가하")}},
        {Ks("가기"), {Ks("가기")}},
        {Ks("가까이"), {Ks("가까")}},
        {Ks("가힌"), {Ks("가히")}},
        {Ks("가단"), {Ks("가닥"), Ks("가다")}},  // ㄷ + ㅏ holds both
        {Ks("가마"), {Ks("가마")}},
        {Ks("가각"), {Ks("가가")}},
        {Ks("가뇨"), {Ks("가뇨")}},
        {Ks("나가서"), {Ks("나가")}},
        {Ks("가호"), {}},
        {Ks("가나"), {}},
        {Ks("나하"), {}},
        {Ks("다가"), {}},
    };
    for (const auto& c : cases) {
      CCacheItem* item = ugan2.Find(c.text);
      if (c.group.empty()) {
        EXPECT_EQ(item, nullptr) << c.text;
        continue;
      }
      ASSERT_NE(item, nullptr) << c.text;
      std::vector<std::string> found;
      for (int i = 0; i < item->GetSize(); ++i) found.push_back(item->At(i).GetS());
      EXPECT_EQ(found, c.group) << c.text;
    }
  }
}

// The text look-up takes the group apart from the text's own bytes: at the first and the last
// syllable of the table, and beside a group, it must name the group of the numbered look-up.
TEST(CachesTest, StemGroupsAtTheEndsOfTheSyllableTable) {
  CUgan2Cache ugan2;
  ASSERT_EQ(ugan2.Add(Word(Ks("가가"), "first")), 1);
  ASSERT_EQ(ugan2.Add(Word(Ks("힝히"), "last")), 1);
  const struct {
    std::string text;
    const char* d;  // null: no group
  } cases[] = {
      {Ks("가가"), "first"},
      {Ks("가갛다"), "first"},  // the final of the second syllable does not count
      {Ks("힝히다"), "last"},
      {Ks("힝하"), nullptr},     // same row and column, another jamo pair
      {Ks("힛히"), nullptr},     // the syllable before in the table
      {Ks("각가"), nullptr},     // the syllable after
      {Ks("가") + Ks("ㄱ"), nullptr},  // a lone jamo has no vowel
      {"É¡" + Ks("가"), nullptr},  // a lead byte past the syllables
      {"° " + Ks("가"), nullptr},  // a trail byte before them
  };
  for (const auto& c : cases) {
    const CCacheItem* item = ugan2.Find(c.text);
    if (c.d == nullptr) {
      EXPECT_EQ(item, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(item, nullptr) << c.text;
    EXPECT_EQ(item->At(0).GetD(), c.d) << c.text;
  }
  EXPECT_EQ(ugan2.Find(Ks("가가")), ugan2.Find(0, 0, 0, 0));
  EXPECT_EQ(ugan2.Find(Ks("힝히")), ugan2.Find(24, 93, 18, 20));
}

TEST(CachesTest, StemCachesBucketByJamo) {
  CUgan2Cache ugan2;
  EXPECT_EQ(ugan2.Add(Word(Ks("만들"), "make")), 1);
  EXPECT_EQ(ugan2.Add(Word(Ks("가"))), 0);           // too short: refused, not bucket 0
  EXPECT_EQ(ugan2.Add(Word("\xAF\xA1" + Ks("가"))), 0);  // not a Hangul lead byte
  ASSERT_NE(ugan2.Find(Ks("만드")), nullptr);        // same first syllable, ㄷ + ㅡ
  EXPECT_EQ(ugan2.Find(Ks("만들다"))->At(0).GetD(), "make");
  EXPECT_EQ(ugan2.Find(Ks("가")), nullptr);
  EXPECT_EQ(ugan2.Find(Ks("만나")), nullptr);
  EXPECT_EQ(ugan2.Find(0, 0, 0, 0), nullptr);

  CUgan1Cache ugan1;
  EXPECT_EQ(ugan1.Add(Word(Ks("먹"), "eat")), 1);
  EXPECT_EQ(ugan1.Add(Word("ab")), 0);
  ASSERT_NE(ugan1.Find(Ks("머")), nullptr);  // ㅁ + ㅓ, the final does not count
  EXPECT_EQ(ugan1.Find(Ks("먹")), ugan1.Find(6, 4));
  EXPECT_EQ(ugan1.Find("a"), nullptr);
}

TEST(CachesTest, ParticleCacheHoldsAHundredEntriesFoundByKey) {
  CPreJosaCache cache;
  EXPECT_EQ(cache.Add(Word(Ks("에서"), "de"))+ cache.Add(Word(Ks("에게"), "ni")) +
                cache.Add(Word(Ks("까지"), "made")),
            3);
  EXPECT_EQ(cache.Add(Word("x")), 0);
  ASSERT_EQ(cache.PreFind(Ks("에")), 1);
  TWord w;
  int pos = 0;
  std::vector<std::string> found;
  while (cache.Find(pos, w)) found.push_back(w.GetD());
  EXPECT_EQ(found, (std::vector<std::string>{"de", "ni"}));
  EXPECT_EQ(cache.PreFind("a"), 0);
  for (int i = cache.GetCount(); i < 100; ++i) EXPECT_EQ(cache.Add(Word(Ks("가"), "g")), 1);
  EXPECT_EQ(cache.Add(Word(Ks("나"), "101st")), 0);
  EXPECT_EQ(cache.GetCount(), 100);
}

TEST(CachesTest, ModalityListsOrderByTheirParts) {
  CYangSangCache cache;
  const std::string later = Ks("하"), earlier = Ks("가");
  EXPECT_EQ(cache.Add(0, Yang("A", later, "", "later")), 1);
  EXPECT_EQ(cache.Add(0, Yang("A", "", "", "empty")), 1);
  EXPECT_EQ(cache.Add(0, Yang("A", earlier, "", "earlier")), 1);
  EXPECT_EQ(cache.Add(0, Yang("A", earlier, Ks("다"), "earlier-da")), 1);
  EXPECT_EQ(cache.Add(3, Yang("A", "", "", "")), 0);
  EXPECT_EQ(cache.Add(0, Yang("C", "", "", "")), 0);
  CCacheYItem* list = cache.Find(0, 17);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, cache.Find(0, 10));
  std::vector<std::string> ds;
  for (int i = 0; i < list->GetSize(); ++i) ds.push_back(list->At(i).GetD());
  EXPECT_EQ(ds, (std::vector<std::string>{"earlier-da", "earlier", "later", "empty"}));
  EXPECT_EQ(cache.Find(1, 17), nullptr);
  EXPECT_EQ(cache.Find(0, 12), nullptr);
  EXPECT_EQ(cache.Find(3, 0), nullptr);
}

class CacheFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteEmptyCacheFile(dir_.path());
    k2j::SetDataFolder(dir_.path());
  }
  int Read() {
    std::FILE* f = std::fopen(dir_.File("YongUnKJ.dat").c_str(), "rb");
    const int r = CCacheFiles().ReadCacheFiles(nullptr, f, &ugan2_, &ugan1_, &josa_, &yang_);
    if (f) std::fclose(f);
    return r;
  }
  TempDir dir_;
  CUgan2Cache ugan2_;
  CUgan1Cache ugan1_;
  CPreJosaCache josa_;
  CYangSangCache yang_;
};

TEST_F(CacheFileTest, EmptyFileLoadsAndEntriesAreAppendedAndRead) {
  EXPECT_EQ(Read(), 1);
  CCWord stem = Word(Ks("만들"), "make");
  stem.SetRuleNumber(9);
  CCacheItem::SaveFile(stem, 0, 0);
  EXPECT_EQ(stem.GetFilePos(), 48);
  CCWord gone = Word(Ks("먹"), "eat");
  CCacheItem::SaveFile(gone, 1, 1);  // marked deleted
  CCYang yang = Yang("2", Ks("고"), Ks("있"), "teiru");
  CCacheYItem::SaveFile(yang, 4, 1, 0, 0);
  const std::string bytes = dir_.Read("YongUnKJ.dat");
  ASSERT_EQ(bytes.size(), 48u + 3 * 264);
  std::int32_t count;
  std::memcpy(&count, bytes.data() + 44, 4);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Read(), 1);
  ASSERT_NE(ugan2_.Find(Ks("만들")), nullptr);
  const CCWord& read = ugan2_.Find(Ks("만들"))->At(0);
  EXPECT_EQ(read.GetD(), "make");
  EXPECT_EQ(read.GetRuleNumber(), 9);
  EXPECT_EQ(read.GetFilePos(), 48);
  EXPECT_EQ(ugan1_.Find(Ks("먹")), nullptr);
  ASSERT_NE(yang_.Find(1, 2), nullptr);
  EXPECT_EQ(yang_.Find(1, 2)->At(0).GetID(), 1);
  // Rewriting an entry overwrites its record.
  stem.SetD("made");
  CCacheItem::SaveFile(stem, 0, 0);
  EXPECT_EQ(dir_.Read("YongUnKJ.dat").size(), bytes.size());
}

TEST(CacheYangTest, ALongEntryTextIsCutBetweenCharacters) {
  // "1234^2^" and 22 syllables: the 50 bytes of the field end inside the 22nd syllable.
  CCYang yang = Yang("2", Ks("가나다라마바사아자차카타파하가나다라마바사아"), Ks("있"), "x");
  yang.SetID(1234);
  CRecInfoEx rec;
  yang.GetRecInfoExYang(&rec);
  const std::string full = "1234^2^" + yang.part1 + "^" + yang.part2 + "^^";
  EXPECT_EQ(GetField(rec.S), full.substr(0, 49));
  // A short one stays whole.
  CCYang shortOne = Yang("2", Ks("고"), Ks("있"), "teiru");
  shortOne.SetID(7);
  shortOne.GetRecInfoExYang(&rec);
  EXPECT_EQ(GetField(rec.S), "7^2^" + Ks("고") + "^" + Ks("있") + "^^");
}

TEST_F(CacheFileTest, WrongSignatureOrCountIsRefused) {
  std::string bytes = dir_.Read("YongUnKJ.dat");
  bytes[0] = 'X';
  dir_.Write("YongUnKJ.dat", bytes);
  EXPECT_EQ(Read(), 0);
  bytes[0] = 'Q';
  const std::int32_t negative = -1;
  std::memcpy(bytes.data() + 44, &negative, 4);
  dir_.Write("YongUnKJ.dat", bytes);
  EXPECT_EQ(Read(), 0);
  dir_.Write("YongUnKJ.dat", bytes.substr(0, 46));
  EXPECT_EQ(Read(), 0);
}

}  // namespace
}  // namespace k2j::test
