// Particle splitting over the fixture dictionary: contraction normalisation, refused splits,
// the trailing split and the class and case names.
#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/words/josa_word.h"

namespace k2j::test {
namespace {

class JosaSplitTest : public AnalysisTest {};

TEST_F(JosaSplitTest, NormalisesContractionsBeforeSplitting) {
  struct Case {
    const char* word;
    int noNormalise;
    int result;
    const char* stem;
    const char* particle;
  };
  const Case cases[] = {
      {"이걸로", 0, 1, "이것", "으로"},     {"그걸", 0, 1, "그것", "을"},
      {"이걸로써", 0, 1, "이것", "으로써"}, {"저걸로서", 0, 1, "저것", "으로서"},
      {"난", 0, 1, "나", "는"},             {"넌", 0, 1, "너", "는"},
      {"전", 0, 1, "저", "는"},             {"친굴", 0, 1, "친구", "를"},
      {"학교에서", 0, 1, "학교", "에서"},   {"책을", 0, 1, "책", "을"},
      {"학교를", 0, 1, "학교", "를"},
      // 을 needs a final consonant before it, 를 none.
      {"학교을", 0, 0, "학교을", ""},
      // Without normalisation 난 is looked up as it stands.
      {"난", 1, 0, "난", ""},
  };
  for (const Case& c : cases) {
    std::string text = Ks(c.word);
    TJosaWord j;
    EXPECT_EQ(j.SplitJosa(dic.get(), text, c.noNormalise), c.result) << c.word;
    EXPECT_EQ(Utf8(text), c.stem) << c.word;
    if (c.result) {
      EXPECT_EQ(Utf8(j.GetS()), c.particle) << c.word;
    }
  }
}

TEST_F(JosaSplitTest, RefusesSplitsThatAreAdverbsOrAdnominals) {
  for (const char* word : {"많이", "많은", "같이", "젊은"}) {
    std::string text = Ks(word);
    TJosaWord j;
    EXPECT_EQ(j.SplitJosa(dic.get(), text, 0), 0) << word;
    EXPECT_EQ(Utf8(text), word);
  }
  EXPECT_EQ(TJosaWord::IsFalseJosaSplit("KJ11", Ks("많"), Ks("이")), 1);
  EXPECT_EQ(TJosaWord::IsFalseJosaSplit("KJ61", Ks("많"), Ks("이")), 0);
  EXPECT_EQ(TJosaWord::IsFalseJosaSplit("KJ61", Ks("같"), Ks("은")), 1);
  EXPECT_EQ(TJosaWord::IsFalseJosaSplit("KJ11", std::string(), Ks("이")), 0);
}

TEST_F(JosaSplitTest, SyllableListsMatchOnlyWholeSyllables) {
  // The bytes of 많젊같 read from the second byte on spell 뮌: a stem ending in 뮌 is no
  // adverb and keeps its particle.
  const std::string list = Ks("많젊같");
  const std::string hidden = list.substr(1, 2);
  ASSERT_EQ(Utf8(hidden), "뮌");
  EXPECT_EQ(TJosaWord::IsFalseJosaSplit("KJ11", Ks("뮌"), Ks("이")), 0);
}

TEST_F(JosaSplitTest, TrailingSplitRefusesRangRoDo) {
  for (const char* word : {"친구랑", "학교로", "학교도"}) {
    std::string text = Ks(word);
    TJosaWord j;
    EXPECT_EQ(j.SplitTrailingJosa(dic.get(), text), 0) << word;
    EXPECT_EQ(Utf8(text), word);
  }
  std::string text = Ks("학교에서");
  TJosaWord j;
  EXPECT_EQ(j.SplitTrailingJosa(dic.get(), text), 1);
  EXPECT_EQ(Utf8(text), "학교");
}

TEST(JosaNames, ClassAndCaseNames) {
  struct Case {
    const char* tag;
    const char* className;
    const char* caseName;
    int object;
  };
  const Case cases[] = {
      {"KJ11", "격조사(주격)", "주격", 0},     {"KJ21", "격조사(목적격)", "목적격", 1},
      {"KJ30", "격조사(부사격)", "부사격", 0}, {"KJ40", "격조사(관형격)", "관형격", 0},
      {"KJ50", "격조사(호격)", "호격", 0},     {"KJ60", "보조사", "", 0},
      {"KJ70", "접속조사", "", 0},             {"KJ80", "기타조사", "", 0},
      {"KJ90", "", "", 0},                     {"KJA0", "", "", 0},
      {"KJ", "", "", 0},
  };
  for (const Case& c : cases) {
    TJosaWord j;
    j.SetP(c.tag);
    EXPECT_EQ(Utf8(j.GetJosaClassName()), c.className) << c.tag;
    EXPECT_EQ(Utf8(j.GetCaseName()), c.caseName) << c.tag;
    EXPECT_EQ(j.IsObjectCase(), c.object) << c.tag;
  }
}

}  // namespace
}  // namespace k2j::test
