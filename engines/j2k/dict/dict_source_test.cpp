// Tests of the dictionary source: rebuilding from readable lines, dumping, the error file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engines/j2k/dict/test_support.h"
#include "platform/codepage.h"

namespace j2k::test {
namespace {

// Checks the way from source lines to a loaded dictionary and back, using real files in a
// temporary folder. RebuildAndOpen writes the source, runs GenDic, renames the results and opens
// them; Records then shows what was stored under a key. The tests cover refused and shortened
// lines, a dump that survives a rebuild unchanged, and an empty source.
class DictSourceTest : public ::testing::Test {
 protected:
  // Rebuilds from "JKDic.src" and installs the result under the names the engine loads.
  std::unique_ptr<trie_record_jis> RebuildAndOpen(const std::string& source) {
    dir_.Write("JKDic.src", source);
    trie_record_jis scratch;
    // GenDic takes only the folder from this path and builds in an object of its own, so the
    // scratch file's name does not matter.
    scratch.SetRecordFile(dir_.File("scratch.inf"), true);
    scratch.GenDic();
    std::filesystem::rename(dir_.File("JisJK_NEW.da"), dir_.File("JisJK.da"));
    std::filesystem::rename(dir_.File("JisJK_NEW.inf"), dir_.File("JisJK.inf"));
    return std::make_unique<trie_record_jis>(dir_.File("JisJK.da"));
  }
  // "korean/class/rule" of a key's records in chain order.
  static std::vector<std::string> Records(trie_record_jis& dic, const std::string& key) {
    std::vector<std::string> out;
    CRecList list = dic.RetrieveRecords(key);
    for (const CRecData* p = list.get(); p; p = p->next.get()) {
      out.push_back(p->korean + "/" + p->class_code + "/" + std::to_string(p->rule));
    }
    return out;
  }
  TempDir dir_;
};

TEST_F(DictSourceTest, RebuildLoadsAndUnusableLinesGoVerbatimToTheErrorFile) {
  const std::string surface = plat::Utf8ToSjis("学校");
  const std::string korean = plat::Utf8ToKs("학교");
  const std::string good = surface + "\t" + korean + "\tA110\tSEM\tFE\tGN\t4\t\r\n";
  // Only five fields end in a tab here; GN has none after it, so SplitLine returns false.
  const std::string sixTabs = "abc\tk\tA110\t\t\tGN\r\n";
  const std::string threeLetterClass = "abc\tk\tA11\t\t\tGN\t\t\r\n";
  const std::string emptySurface = "\tk\tA110\t\t\tGN\t\t\r\n";
  // A surface of 31 bytes is refused, while the 40-byte Korean text in `cut` is accepted and
  // shortened to 30: a shortened surface would be a different key.
  const std::string longSurface = std::string(31, 'x') + "\tk\tA110\t\t\tGN\t\t\r\n";
  const std::string hugeField = "abc\t" + std::string(1024, 'k') + "\tA110\t\t\tGN\t\t\r\n";
  const std::string cut = "abd\t" + std::string(40, 'k') + "\tA110\t\t\tGN\t\t\r\n";
  auto dic = RebuildAndOpen(good + sixTabs + threeLetterClass + emptySurface + longSurface +
                            hugeField + cut);
  ASSERT_EQ(dic->loaded(), 1);
  EXPECT_EQ(dir_.Read("JKDic.err"), sixTabs + threeLetterClass + emptySurface + longSurface + hugeField);
  CRecList out;
  ASSERT_EQ(dic->GetWordInfo(surface + plat::Utf8ToSjis("に"), &out, kFilterAll), 1);
  EXPECT_EQ(out->surface, surface);
  EXPECT_EQ(out->korean, korean);
  EXPECT_EQ(out->semantic, "SEM");
  // AppendRule stores the number plus one, so \"4\" becomes 5 and 0 is left to mean no rule;
  // ReadRule takes the one off again for rule_text.
  EXPECT_EQ(out->rule, 5);
  EXPECT_EQ(out->rule_text, "4");
  EXPECT_EQ(Records(*dic, "abc"), std::vector<std::string>{});
  // Texts longer than their field are cut to it.
  EXPECT_EQ(Records(*dic, "abd"), std::vector<std::string>{std::string(30, 'k') + "/A110/0"});
}

TEST_F(DictSourceTest, DumpThenRebuildKeepsKeysOrderAndRules) {
  WriteDictionary(dir_.path(), {{"ab", "k1", "A110", "S1", "F1", "GN", ""},
                                {"cd", "k2", "B110", "", "", "IT", "4"},
                                {"ab", "k3", "M000", "", "", "GN", "0"},
                                {"ab", "k4", "A120", "", "", "GN", ""}});
  {
    // The block closes this dictionary before RebuildAndOpen renames new files over the ones it
    // opened.
    trie_record_jis dic(dir_.File("JisJK.da"));
    dic.GenSrc();
  }
  const std::string src = dir_.Read("JKDic.src");
  // The dump follows the record file, not the keys, so \"cd\" stays between the \"ab\" records. An
  // empty rule and the rule \"0\" must stay apart: they are stored as 0 and 1.
  EXPECT_EQ(src,
            "ab\tk1\tA110\tS1\tF1\tGN\t\t\r\n"
            "cd\tk2\tB110\t\t\tIT\t4\t\r\n"
            "ab\tk3\tM000\t\t\tGN\t0\t\r\n"
            "ab\tk4\tA120\t\t\tGN\t\t\r\n");
  auto dic = RebuildAndOpen(src);
  ASSERT_EQ(dic->loaded(), 1);
  EXPECT_EQ(Records(*dic, "ab"), (std::vector<std::string>{"k1/A110/0", "k3/M000/1", "k4/A120/0"}));
  EXPECT_EQ(Records(*dic, "cd"), (std::vector<std::string>{"k2/B110/5"}));
  EXPECT_EQ(dir_.Read("JKDic.err"), "");
  dic->GenSrc();
  EXPECT_EQ(dir_.Read("JKDic.src"), src);
}

TEST_F(DictSourceTest, EmptySourceGivesAnEmptyDictionary) {
  // GenDic's line loop makes no pass here, yet saveDatabase must still write an index that loads.
  auto dic = RebuildAndOpen("");
  EXPECT_EQ(dic->loaded(), 1);
  EXPECT_EQ(dir_.Read("JisJK.inf"), "");
  EXPECT_EQ(dic->rec_count(), 0);
  CRecList out;
  EXPECT_EQ(dic->GetWordInfo("abc", &out, kFilterAll), 0);
}

}  // namespace
}  // namespace j2k::test
