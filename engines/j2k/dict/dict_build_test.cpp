// Tests of the dictionary build: the readable source built into the installed dictionary files.
#include "engines/j2k/dict/dict_build.h"

#include <gtest/gtest.h>

#include "engines/j2k/dict/test_support.h"
#include "platform/codepage.h"

namespace j2k::test {
namespace {

// A readable source becomes the installed dictionary the engine loads, with its user files.
TEST(DictBuildTest, ReadableSourceBecomesTheInstalledDictionary) {
  TempDir src, data;
  src.Write("jisjk.src.txt",
            "# surface\tkorean\tclass\tsemantic\tfeatures\tcode\trule\n"
            "学校\t학교\tA110\t\t\tGN\t\t\n"
            "\n"
            "学校\t학원\tA120\t\t\tGN\t2\t\n");
  std::string report;
  BuildCounts counts;
  ASSERT_TRUE(BuildDataFolder(src.path(), data.path(), &report, &counts)) << report;
  EXPECT_EQ(counts.lines, 2);
  EXPECT_EQ(counts.rejected, 0);
  trie_record_jis dic(data.File("JisJK.da"));
  ASSERT_EQ(dic.loaded(), 1);
  CRecList out;
  ASSERT_EQ(dic.GetWordInfo(plat::Utf8ToSjis("学校へ"), &out, kFilterAll), 2);
  EXPECT_EQ(out->korean, plat::Utf8ToKs("학교"));
  EXPECT_EQ(out->next->rule, 3);
  for (const char* name : {"UserDict.jk", "EJKUserDict.jk", "study.jk"}) {
    EXPECT_EQ(data.Read(name), "") << name;
  }
}

// Lines the rebuild cannot use, or with characters the code pages lack, fail the build and
// are named in the report.
TEST(DictBuildTest, RejectedLinesFailTheBuild) {
  TempDir src, data;
  src.Write("jisjk.src.txt",
            "学校\t학교\tA11\t\t\tGN\t\t\n"
            "学校\t똠\tA110\t\t\tGN\t\t\n"
            "ok\t학교\tA110\t\t\tGN\t\t\n");
  std::string report;
  BuildCounts counts;
  EXPECT_FALSE(BuildDataFolder(src.path(), data.path(), &report, &counts));
  EXPECT_EQ(counts.lines, 3);
  EXPECT_EQ(counts.rejected, 2);
  EXPECT_NE(report.find("A11\t"), std::string::npos) << report;
}

}  // namespace
}  // namespace j2k::test
