// Tests of the trie dictionary file: keys, chains, saving, reloading and damaged files.
#include "engines/k2j/dict/trie_record_jis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "engines/k2j/dict/test_support.h"

namespace k2j::test {
namespace {

std::string RandomKey(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(1, 5), lead(0xB0, 0xB4), trail(0xA1, 0xB0);
  std::string k;
  for (int i = len(rng); i > 0; --i) {
    k.push_back(static_cast<char>(lead(rng)));
    k.push_back(static_cast<char>(trail(rng)));
  }
  return k;
}

TEST(TrieRecordJisTest, TenThousandKeysWithChainsSurviveSaveAndReload) {
  TempDir dir;
  std::mt19937 rng(7);
  std::map<std::string, std::vector<int>> chains;  // key -> record numbers in chain order
  {
    trie_record_jis dic;
    dic.set_data_folder(dir.path());
    ASSERT_TRUE(dic.SetRecordFile(dir.File("jiskj.inf"), true));
    std::uniform_int_distribution<int> copies(1, 3);
    int record = 0;
    while (chains.size() < 10000) {
      const std::string key = RandomKey(rng);
      const int n = copies(rng);
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(dic.InsertRecord(key, "d" + std::to_string(record + 1), "KA10", "", "", "",
                                   std::to_string(record + 1)),
                  1);
        chains[key].push_back(++record);
      }
    }
    ASSERT_EQ(dic.saveDatabase(dir.File("jiskj.da")), 1);
    EXPECT_EQ(dic.error_count(), 0);
  }
  trie_record_jis loaded(dir.File("jiskj.da"));
  ASSERT_EQ(loaded.loaded(), 1);
  for (const auto& [key, numbers] : chains) {
    CRecList list = loaded.RetrieveRecords(key);
    std::vector<int> got;
    for (const CRecData* h = list.get(); h; h = h->next.get()) {
      got.push_back(h->recNum);
      ASSERT_EQ(h->T, h->recNum);
      ASSERT_EQ(h->D, "d" + std::to_string(h->recNum));
      ASSERT_EQ(h->S, key);
    }
    ASSERT_EQ(got, numbers);
  }
}

TEST(TrieRecordJisTest, KeysAreStoredComplementedAndFillTheirField) {
  TempDir dir;
  const std::string key50(50, '\xB0');
  WriteDictionary(dir.path(), {{key50, "x", "KA10", "", "", ""}, {Ks("가"), "y", "KA10", "", "", ""}});
  const std::string inf = dir.Read("jiskj.inf");
  ASSERT_EQ(inf.size(), 2 * 188u);
  EXPECT_EQ(static_cast<unsigned char>(inf[1]), 0x4F);   // ~0xB0
  EXPECT_EQ(inf[51], '\0');                               // the field's terminator
  trie_record_jis dic(dir.File("jiskj.da"));
  auto rec = dic.GetRecInfo(1);
  ASSERT_TRUE(rec);
  EXPECT_EQ(GetField(rec->S), key50);
  EXPECT_EQ(dic.GetRecInfo(3), nullptr);
  EXPECT_EQ(dic.GetRecInfo(0), nullptr);
  // A 51-byte key does not fit and is refused without touching the dictionary.
  EXPECT_EQ(dic.InsertRecord(std::string(51, '\xB0'), "x", "KA10", "", "", "", "0"), 0);
  EXPECT_EQ(dic.rec_count(), 2);
}

TEST(TrieRecordJisTest, PrefixModeRewritesTheKeyToTheStoredWord) {
  TempDir dir;
  WriteDictionary(dir.path(), {{Ks("한국"), "k", "KP10", "", "", ""}, {Ks("한"), "h", "KP10", "", "", ""}});
  trie_record_jis dic(dir.File("jiskj.da"));
  std::string key = Ks("한국어로");
  CRecList hit = dic.SearchRecord(key, 'P');
  ASSERT_TRUE(hit);
  EXPECT_EQ(key, Ks("한국"));
  EXPECT_EQ(hit->S, Ks("한국"));
  EXPECT_EQ(hit->recNum, 1);
}

// A chain that links back is damage the load finds: the dictionary is refused with one
// message, and a look-up finds nothing instead of walking the loop.
TEST(TrieRecordJisTest, ChainCycleIsRefusedAtLoadWithOneMessage) {
  TempDir dir;
  WriteDictionary(dir.path(), {{"ab", "1", "KA10", "", "", ""}, {"ab", "2", "KA10", "", "", ""}});
  // Record 2 points back at record 1.
  std::string inf = dir.Read("jiskj.inf");
  const std::int32_t one = 1;
  std::memcpy(inf.data() + 188 + 180, &one, 4);
  dir.Write("jiskj.inf", inf);
  MessageRecorder messages;
  trie_record_jis dic(dir.File("jiskj.da"));
  EXPECT_EQ(dic.loaded(), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(dic.RetrieveRecords("ab"), nullptr);
}

TEST(TrieRecordJisTest, DamagedTrieFileIsRefusedWithAMessage) {
  TempDir dir;
  WriteDictionary(dir.path(), {{"ab", "1", "KA10", "", "", ""}});
  const std::string da = dir.Read("jiskj.da");
  dir.Write("jiskj.da", da.substr(0, da.size() / 2));
  MessageRecorder messages;
  trie_record_jis dic(dir.File("jiskj.da"));
  EXPECT_EQ(dic.loaded(), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(dic.RetrieveRecords("ab"), nullptr);
}

TEST(TrieRecordJisTest, MissingRecordFileShowsAMessageAndFindsNothing) {
  TempDir dir;
  MessageRecorder messages;
  trie_record_jis dic(dir.File("jiskj.da"));
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(dic.RetrieveRecords("ab"), nullptr);
}

TEST(TrieRecordJisTest, SavesReplaceTheFilesWhole) {
  TempDir dir;
  WriteDictionary(dir.path(), {{"ab", "1", "KA10", "", "", ""}});
  namespace fs = std::filesystem;
  const std::string before = dir.Read("jiskj.da");
  // A second name for the old file: a save in place would change what it shows.
  fs::create_hard_link(dir.File("jiskj.da"), dir.File("old.da"));
  trie_record_jis dic(dir.File("jiskj.da"));
  ASSERT_EQ(dic.InsertRecord("cd", "2", "KA10", "", "", "", "0"), 1);
  ASSERT_EQ(dic.saveDatabase(dir.File("jiskj.da")), 1);
  EXPECT_EQ(dir.Read("old.da"), before);
  EXPECT_NE(dir.Read("jiskj.da"), before);

  // Saving under a new name copies the records first; when that cannot be done the trie
  // file is left alone.
  ASSERT_EQ(dic.saveDatabase(dir.File("copy.da")), 1);
  EXPECT_EQ(dir.Read("copy.inf"), dir.Read("jiskj.inf"));
  fs::remove(dir.File("copy.inf"));
  dir.Write("other.da", "keep");
  MessageRecorder messages;
  EXPECT_EQ(dic.saveDatabase(dir.File("other.da")), 0);
  EXPECT_EQ(dir.Read("other.da"), "keep");
}

}  // namespace
}  // namespace k2j::test
