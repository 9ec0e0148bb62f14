// The Japanese-to-Korean lexicon checks: each faulty line is refused with its reason, good
// lines pass, and the assembly lets authored words win over derived ones of their kind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/sinokorean/j2k_lexicon.h"

namespace {

using j2klex::ConjugationGroups;
using j2klex::Entry;

const ConjugationGroups& Groups() {
  static ConjugationGroups groups = [] {
    ConjugationGroups g;
    g.Load("# test tables\n[verb VerbForm & 0123456789AB]\ngroups A1-A2\nA1 = 가는 가\nA2 나\n"
           "[adjective AdjectivalForm % 12345678]\ngroups A1\nA1 = 하 하\n"
           "[adjective AdjectiveForm $ 12345678]\nF9 = 싶 싶\n");
    return g;
  }();
  return groups;
}

Entry Parse(const std::string& line) {
  std::vector<k2jlex::Problem> problems;
  j2klex::SourceFile f = j2klex::ParseSource("t.txt", line + "\n", &problems);
  EXPECT_TRUE(problems.empty()) << line;
  return f.entries.empty() ? Entry{} : f.entries[0];
}

TEST(J2kLexiconTest, GoodEntriesPass) {
  const char* lines[] = {
      "は\t(은)는\tA200",
      "行\t&A1@\tA401\t\t\tGN\t15",
      "た\t고 싶$F9@\tA701",
      "ます\tA습니다\tS5:0",
      "V\t0다\tS500",             // a default verb ending under its key
      "D\t0다\tU500",
      "I\t0다\tT500",
      "する\t&A1@\tV409",
      "ない\t1지 않다\tS580\t\tSh",
      "休み\t휴일\tO110",           // a noun after the verb it is made from
  };
  for (const char* line : lines) {
    std::vector<std::string> why;
    EXPECT_TRUE(j2klex::CheckEntry(Parse(line), Groups(), &why))
        << line << ": " << (why.empty() ? "" : why[0]);
  }
}

TEST(J2kLexiconTest, FaultyEntriesAreRefusedWithTheirReason) {
  struct Case {
    const char* line;
    const char* reason;  // a part of the first reason
  } cases[] = {
      {"は\t(은)는\tA20", "four characters"},
      {"は\t(은)는\tAX00", "digit"},
      {"は\t(은)는\tZ200", "A-V"},
      {"もの\t것\tO110", "letter O"},   // would always lose to も + の
      {"やり方\t방법\tO110", "letter O"},
      {"ゲーム\t게임\tO110", "letter O"},
      {"行\t가\tA401", "conjugation marker"},
      {"行\t&Z9@\tA401", "conjugation marker"},
      {"行\t&A1@\tA40?", "conjugation class"},
      {"ます\t습니다\tS5:0", "form character"},
      {"ます\tA습니다\tS4:0", "verb ending"},
      {"V\t0다\tT500", "default endings"},
      {"く\t1게\tT5y0", "T50 or T5x"},
      {"ない\t1지 않다\tA500", "letter S, T or U"},
      {"は\t(은)는\tA200\tAB", "three letters"},
      {"は\t(은)는\tA200\t\tSh1", "two characters"},
      {"は\t(은)는\tA200\t\t\tG", "two capital letters"},
      {"人\t명\tA110\t\t\tCt", "two capital letters"},  // a feature one field too far
      {"は\t(은)는\tA200\t\t\tGN\t6071", "1 to 6070"},
      {"は\t(은)는\tA200\t\t\tGN\t0", "1 to 6070"},
      {"は\t(은)는\tA200\t\t\tGN\t1x", "1 to 6070"},
      {"あいうえおかきくけこさしすせそた\t가\tA100", "surface has 32 bytes"},
      {"は\t똠\tA200", "KS X 1001"},                   // an extension syllable of code page 949
      {"\xea\xb0\x80\t가\tA100", "Shift_JIS"},         // Hangul in the surface
  };
  for (const Case& c : cases) {
    std::vector<std::string> why;
    EXPECT_FALSE(j2klex::CheckEntry(Parse(c.line), Groups(), &why)) << c.line;
    ASSERT_FALSE(why.empty()) << c.line;
    EXPECT_NE(why[0].find(c.reason), std::string::npos) << c.line << ": " << why[0];
  }
}

TEST(J2kLexiconTest, LinesThatCannotBeSplitAreReportedWithTheirLine) {
  std::vector<k2jlex::Problem> problems;
  j2klex::SourceFile f = j2klex::ParseSource(
      "p.txt", "# comment\n\nは\t(은)는\n\xff\n行\t&A1@\tA401\t\t\tGN\t1\textra\nを\t(을)를\tA200\n",
      &problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_EQ(problems[1].line, 4);
  EXPECT_EQ(problems[2].line, 5);
  ASSERT_EQ(f.entries.size(), 1u);
  EXPECT_EQ(f.entries[0].line, 6);
  EXPECT_EQ(f.entries[0].dic, "GN");
}

TEST(J2kLexiconTest, AuthoredWordsWinAndFaultsCarryTheirFileAndLine) {
  std::vector<k2jlex::Problem> problems;
  std::vector<j2klex::SourceFile> authored = {j2klex::ParseSource(
      "a.txt", "学校\t학교\tA110\nは\t(은)는\tA20\nた\t1다\tS560\t\t\tGN\t58\n", &problems)};
  std::vector<j2klex::SourceFile> derived = {j2klex::ParseSource(
      "d.txt", "学校\t학교\tA111\n経済\t경제\tA110\n悪\t악\tA1\nた\t다\tA100\n", &problems)};
  ASSERT_TRUE(problems.empty());
  j2klex::Assembly a = j2klex::Assemble(authored, derived, Groups());
  ASSERT_EQ(a.problems.size(), 1u);
  EXPECT_EQ(a.problems[0].file, "a.txt");
  EXPECT_EQ(a.problems[0].line, 2);
  EXPECT_EQ(a.source,
            "学校\t학교\tA110\t\t\tGN\t\t\n"
            "た\t1다\tS560\t\t\tGN\t57\t\n"  // rule 58 is written as 57
            "経済\t경제\tA110\t\t\tGN\t\t\n"
            "た\t다\tA100\t\t\tGN\t\t\n");  // an ending of the same spelling shadows no word
  EXPECT_EQ(a.derivedShadowed, 1);
  EXPECT_EQ(a.derivedRejected, 1);
  EXPECT_EQ(a.authoredCounts["noun"], 1);
  EXPECT_EQ(a.authoredCounts["verb ending"], 1);
  EXPECT_EQ(a.rules, (std::set<int>{58}));
}

// A derived record gives way to an authored word of its own kind. One of another kind stays where
// an authored word of the spelling says the same Korean (有効: the noun 유효 beside the authored
// adjectival noun 유효하다), and gives way where the authors chose another word (綺麗: not the
// character reading 기려 beside 깨끗하다). A verb ending of the same spelling replaces nothing.
TEST(J2kLexiconTest, AuthoredWordsReplaceDerivedRecordsOfTheirKindOrOfAnotherKorean) {
  std::vector<k2jlex::Problem> problems;
  std::vector<j2klex::SourceFile> authored = {j2klex::ParseSource(
      "a.txt",
      "有効\t유효%A1@\tA800\n"
      "綺麗\t깨끗%A1@\tA800\n"
      "私\t저\tA120\n"
      "本\t권\tP110\t\tCt\n"
      "不満\t불만\tA110\n"
      "静か\t조용%A1@\tA800\n"
      "て\t1고\tS560\n",
      &problems)};
  std::vector<j2klex::SourceFile> derived = {j2klex::ParseSource(
      "d.txt",
      "有効\t유효\tA110\n"
      "有効\t유%A1@\tA800\n"
      "綺麗\t기려\tA110\n"
      "私\t사\tA110\n"
      "本\t본\tA110\n"
      "不満\t불만%A1@\tA800\n"
      "不満\t부만\tA110\n"
      "静か\t정%A1@\tA800\n"
      "て\t수\tA110\n",
      &problems)};
  ASSERT_TRUE(problems.empty());
  j2klex::Assembly a = j2klex::Assemble(authored, derived, Groups());
  ASSERT_TRUE(a.problems.empty());
  const std::string derivedPart = a.source.substr(a.source.find("て\t1고"));
  EXPECT_EQ(derivedPart,
            "て\t1고\tS560\t\t\tGN\t\t\n"
            "有効\t유효\tA110\t\t\tGN\t\t\n"
            "不満\t불만%A1@\tA800\t\t\tGN\t\t\n"
            "て\t수\tA110\t\t\tGN\t\t\n");
  EXPECT_EQ(a.derivedShadowed, 6);
  EXPECT_EQ(a.derivedCounts["noun"], 2);
  EXPECT_EQ(a.derivedCounts["adjectival noun"], 1);
}

}  // namespace
