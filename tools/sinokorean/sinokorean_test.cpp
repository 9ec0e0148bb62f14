#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

#include "tools/sinokorean/assemble.h"
#include "tools/sinokorean/derive.h"
#include "tools/sinokorean/lexicon.h"
#include "tools/sinokorean/mecab_fixture.h"

namespace k2jlex {
namespace {

std::vector<std::string> Why(Target target, const char* line) {
  std::vector<Problem> problems;
  std::string text = std::string(target == Target::kMain       ? "@target main\n"
                                 : target == Target::kStems    ? "@target stems\n"
                                 : target == Target::kAttached ? "@target attached\n"
                                 : target == Target::kExclude  ? "@target exclude\n"
                                                               : "@target modality\n") +
                     line + "\n";
  SourceFile file = ParseSource("t.txt", text, &problems);
  std::vector<std::string> why;
  for (const Problem& p : problems) why.push_back(p.why);
  for (const Entry& e : file.entries) CheckEntry(file.target, e, &why);
  return why;
}

struct CheckCase {
  Target target;
  const char* line;
  bool ok;
};

class CheckEntryTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckEntryTest, AcceptsOrRejects) {
  const CheckCase& c = GetParam();
  std::vector<std::string> why = Why(c.target, c.line);
  std::string all;
  for (const std::string& w : why) all += w + "; ";
  EXPECT_EQ(why.empty(), c.ok) << c.line << " -> " << all;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckEntryTest,
    testing::Values(
        // Nouns, phrases, particles and endings of the main dictionary.
        CheckCase{Target::kMain, "학교\t学校\tKA10\tVBl", true},
        CheckCase{Target::kMain, "어머니\t母\tKA10\tVHn\tKACa", true},
        CheckCase{Target::kMain, "학교\t学校\tKA1", false},             // three-letter tag
        CheckCase{Target::kMain, "학교\t学校\tKA10\tPPL", false},       // unknown semantic code
        CheckCase{Target::kMain, "학교\t学校\tKA10\t\tKACz", false},    // unknown token class
        CheckCase{Target::kMain, "학교\t\tKA10", false},                // a word needs D
        CheckCase{Target::kMain, "학교\thが\tKA10", false},             // no output code on nouns
        CheckCase{Target::kMain, "뷁\t何\tKA10", false},                // not in KS X 1001
        CheckCase{Target::kMain, "말\t갈\tKA10", false},                // D not in Shift_JIS
        CheckCase{Target::kMain, "가\tが\tKJ12", true},
        CheckCase{Target::kMain, "가\tが\tKJ13", false},                // attachment digit
        CheckCase{Target::kMain, "가\tが\tKJ92", false},                // class digit
        CheckCase{Target::kMain, "니다\tkます\tKN19", true},
        CheckCase{Target::kMain, "세요\thください\tKN1A", true},
        CheckCase{Target::kMain, "니다\tkます\tKN49", false},            // ending class + 1 is 1-3
        CheckCase{Target::kMain, "니다\tkmasu\tKN19", false},            // one code letter only
        CheckCase{Target::kMain, "안녕하세요\tこんにちは\tKP01", true},
        CheckCase{Target::kMain, "가\tが\tKD05", false},                 // stems go to the caches
        CheckCase{Target::kMain, "학교\t学校\tKA10\t\t\tABC", false},    // F has two characters
        CheckCase{Target::kMain, "학교\t学校\tKA10\t\t\t\tx", false},    // T is decimal
        CheckCase{Target::kMain, "학교", false},                         // too few fields
        // Stems: conjugation class against the last syllable, D in dictionary form.
        CheckCase{Target::kStems, "먹\t食べる\tKD05", true},
        CheckCase{Target::kStems, "가\t行く\tKD00", true},
        CheckCase{Target::kStems, "마시\t飲む\tKD01", true},
        CheckCase{Target::kStems, "살\t住む\tKD07", true},
        CheckCase{Target::kStems, "쓰\t書く\tKD09", true},
        CheckCase{Target::kStems, "짓\t建てる\tKD0A", true},
        CheckCase{Target::kStems, "듣\t聞く\tKD0B", true},
        CheckCase{Target::kStems, "춥\t寒い\tKF1C", true},
        CheckCase{Target::kStems, "모르\t知らない\tKD0D", true},
        CheckCase{Target::kStems, "좋아하\t好きだ\tKD0G", true},
        CheckCase{Target::kStems, "푸\t汲む\tKD0E", true},
        CheckCase{Target::kStems, "공부하\t勉強する\tKD0G", true},
        CheckCase{Target::kStems, "파랗\t青い\tKF1H", true},
        CheckCase{Target::kStems, "조용하\t静かだ\tKF1G", true},
        CheckCase{Target::kStems, "먹\t食べる\tKD07", false},           // 먹 has no ㄹ
        CheckCase{Target::kStems, "살\t住む\tKD05", false},             // ㄹ stems are class 7
        CheckCase{Target::kStems, "듣\t聞く\tKD05\t", true},            // regular reading is allowed
        CheckCase{Target::kStems, "가\t行く\tKD01", false},             // ㅏ does not contract
        CheckCase{Target::kStems, "먹\t食べて\tKD05", false},           // not a dictionary form
        CheckCase{Target::kStems, "좋\t良く\tKF15", false},
        CheckCase{Target::kStems, "좋\t良かった\tKF15", false},
        CheckCase{Target::kStems, "먹다\t食べる\tKD05", false},         // written with 다
        CheckCase{Target::kStems, "먹\tk食べる\tKD05", false},
        CheckCase{Target::kStems, "먹\t食べる\tKA10", false},
        CheckCase{Target::kStems, "먹\t食べる\tKD0X", false},
        // Noun-attached stems and modality patterns.
        CheckCase{Target::kAttached, "하\tする\tKD0G", true},
        CheckCase{Target::kExclude, "가면", true},
        CheckCase{Target::kExclude, "가면\t仮面", false},
        CheckCase{Target::kModality, "0\t1\t고있\t고\t있\t\t\thいる\tKD05", true},
        CheckCase{Target::kModality, "0\tC\t고있\t고\t있\t\t\thいる\tKD05", false},  // slot
        CheckCase{Target::kModality, "3\t1\t고있\t고\t있\t\t\thいる\tKD05", false},  // kind
        // An empty first part (a connective without surface) needs the next word.
        CheckCase{Target::kModality, "0\t3\t있\t\t수\t있\t\taことができる\tKD05", true},
        CheckCase{Target::kModality, "0\t1\t고있\t\t\t\t\thいる\tKD05", false},
        CheckCase{Target::kModality, "0\t1\t고있\t고\t있\t\t\thいる\tKD07", false}));  // class

TEST(ParseSourceTest, CommentsBlankLinesAndTargets) {
  std::vector<Problem> problems;
  SourceFile f = ParseSource("a.txt",
                             "# words\n\n@target stems\r\n먹\t食べる\tKD05\t\t\t\t\r\n"
                             "  # indented comment\n@target nowhere\n",
                             &problems);
  ASSERT_EQ(f.entries.size(), 1u);
  EXPECT_EQ(f.target, Target::kStems);
  EXPECT_EQ(f.entries[0].s, "먹");
  EXPECT_EQ(f.entries[0].line, 4);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 6);
}

TEST(SourceLineTest, MainAndCacheLines) {
  Entry e{.s = "학교", .d = "学校", .p = "KA10", .m = "VBl"};
  EXPECT_EQ(MainSourceLine(e), "학교\t学校\tKA10\tVBl\t\t\t0\t\n");

  // One syllable: the one-syllable stem cache (1); two syllables: cache 0.
  Entry stem{.s = "먹", .d = "食べる", .p = "KD05"};
  EXPECT_EQ(CacheSourceLine(Target::kStems, stem, 7),
            "7\t먹\t食べる\tKD05\t\t\t\t0\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t\n");
  stem.s = "마시";
  EXPECT_EQ(CacheSourceLine(Target::kStems, stem, 1),
            "1\t마시\t食べる\tKD05\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n");
  Entry attached{.s = "하", .d = "する", .p = "KD0G"};
  EXPECT_EQ(CacheSourceLine(Target::kAttached, attached, 2),
            "2\t하\tする\tKD0G\t\t\t\t0\t\t\t\t\t\t2\t0\t0\t0\t0\t0\t\n");
  Entry modal{.s = "고있", .d = "hいる", .p = "KD05", .kind = 2, .code = "1", .part1 = "고",
              .part2 = "있"};
  EXPECT_EQ(CacheSourceLine(Target::kModality, modal, 3),
            "3\t고있\thいる\tKD05\t\t\t\t0\t1\t고\t있\t\t\t4\t2\t0\t0\t0\t0\t\n");
}

// Authored entries win over derived ones; faulty authored lines are reported, faulty derived
// lines are dropped.
TEST(AssembleTest, AuthoredWinsAndFaultsAreCounted) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{
      ParseSource("nouns.txt", "@target main\n공부\t勉強\tKA10\n학교\t学校\tKA1\n보고\tに\tKJ30\n",
                  &problems),
      ParseSource("verbs.txt", "@target stems\n공부하\t勉強する\tKD0G\n", &problems),
      ParseSource("exclude.txt", "@target exclude\n가면\n", &problems)};
  std::vector<SourceFile> derived{
      ParseSource("d1.txt",
                  "@target main\n공부\t工夫\tKA10\n경제\t経済\tKA10\n뷁\t何\tKA10\n보고\t報告\tKA10\n"
                  "가면\t仮面\tKA10\n",
                  &problems),
      ParseSource("d2.txt", "@target stems\n공부하\t工夫する\tKD0G\n경제하\t経済する\tKD0G\n",
                  &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, derived);
  ASSERT_EQ(a.problems.size(), 1u);
  EXPECT_EQ(a.problems[0].line, 3);
  EXPECT_EQ(a.derivedShadowed, 4);
  EXPECT_EQ(a.derivedRejected, 1);
  EXPECT_EQ(a.authoredCounts["noun"], 1);
  EXPECT_EQ(a.authoredCounts["particle"], 1);
  EXPECT_EQ(a.derivedCounts["noun"], 1);
  EXPECT_EQ(a.derivedCounts["verb"], 1);
  EXPECT_EQ(a.mainSource, "공부\t勉強\tKA10\t\t\t\t0\t\n보고\tに\tKJ30\t\t\t\t0\t\n"
                          "경제\t経済\tKA10\t\t\t\t0\t\n");
  EXPECT_EQ(a.cacheSource,
            "1\t공부하\t勉強する\tKD0G\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n"
            "2\t경제하\t経済する\tKD0G\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n");
}

// An excluded spelling drops the derived noun or the derived 하 stem of that spelling, and
// only that: 배추 stays a noun when 배추하 is excluded, and 가면 excluded keeps 가면하.
TEST(AssembleTest, ExclusionsDropDerivedNounsAndStems) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{
      ParseSource("exclude.txt", "@target exclude\n배추하\n가면\n", &problems)};
  std::vector<SourceFile> derived{
      ParseSource("d1.txt", "@target main\n배추\t拝趨\tKA10\n가면\t仮面\tKA10\n", &problems),
      ParseSource("d2.txt", "@target stems\n배추하\t拝趨する\tKD0G\n가면하\t仮眠する\tKD0G\n",
                  &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, derived);
  EXPECT_EQ(a.derivedShadowed, 2);
  EXPECT_EQ(a.mainSource, "배추\t拝趨\tKA10\t\t\t\t0\t\n");
  EXPECT_EQ(a.cacheSource,
            "1\t가면하\t仮眠する\tKD0G\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n");
}

// An authored noun in kanji corrects the derived 하 verb of its noun too (복원 復元, so
// 복원하 is 復元する, not the derived 復員する); a derived verb that is not the derived noun
// with する, and the verb of a noun whose authored Japanese is not kanji alone, are kept.
TEST(AssembleTest, AnAuthoredNounCorrectsItsDerivedHaVerb) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{ParseSource(
      "nouns.txt", "@target main\n복원\t復元\tKA10\n명령\tコマンド\tKA10\n조사\t調査\tKA10\n",
      &problems)};
  std::vector<SourceFile> derived{
      ParseSource("d1.txt", "@target main\n복원\t復員\tKA10\n명령\t命令\tKA10\n조사\t助詞\tKA10\n",
                  &problems),
      ParseSource("d2.txt",
                  "@target stems\n복원하\t復員する\tKD0G\n명령하\t命令する\tKD0G\n"
                  "조사하\t照射する\tKD0G\n",
                  &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, derived);
  EXPECT_EQ(a.cacheSource,
            "1\t복원하\t復元する\tKD0G\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n"
            "2\t명령하\t命令する\tKD0G\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n"
            "3\t조사하\t照射する\tKD0G\t\t\t\t0\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t\n");
}

// A derived noun spelled like the 해-form of a 하 stem, authored or derived, is left out.
TEST(AssembleTest, NounsSpelledLikeAHaeFormAreLeftOut) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{
      ParseSource("adjectives.txt", "@target stems\n조용하\t静かだ\tKF1G\n", &problems)};
  std::vector<SourceFile> derived{
      ParseSource("d1.txt", "@target main\n조용해\t兆溶解\tKA10\n대해\t大海\tKA10\n"
                  "견해\t見解\tKA10\n해\t海\tKA10\n", &problems),
      ParseSource("d2.txt", "@target stems\n대하\t対する\tKD0G\n", &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, derived);
  EXPECT_EQ(a.derivedShadowed, 2);
  EXPECT_EQ(a.mainSource, "견해\t見解\tKA10\t\t\t\t0\t\n해\t海\tKA10\t\t\t\t0\t\n");
}

// Every 하 adjective, authored or derived, gives its -해지다 verb of becoming (조용해지 静かになる,
// 쌀쌀해지 肌寒くなる); a stem listed already of that spelling keeps its own entry, and a 하
// verb gives none.
TEST(AssembleTest, HaAdjectivesGiveTheirVerbsOfBecoming) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{
      ParseSource("adjectives.txt", "@target stems\n조용하\t静かだ\tKF1G\n따뜻하\t暖かい\tKF1G\n",
                  &problems),
      ParseSource("verbs.txt", "@target stems\n따뜻해지\t温まる\tKD01\n공부하\t勉強する\tKD0G\n",
                  &problems)};
  std::vector<SourceFile> derived{
      ParseSource("d2.txt", "@target stems\n쌀쌀하\t肌寒い\tKF1G\n", &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, derived);
  EXPECT_NE(a.cacheSource.find("\t조용해지\t静かになる\tKD01\t"), std::string::npos) << a.cacheSource;
  EXPECT_NE(a.cacheSource.find("\t쌀쌀해지\t肌寒くなる\tKD01\t"), std::string::npos) << a.cacheSource;
  EXPECT_NE(a.cacheSource.find("\t따뜻해지\t温まる\tKD01\t"), std::string::npos) << a.cacheSource;
  EXPECT_EQ(a.cacheSource.find("暖かくなる"), std::string::npos) << a.cacheSource;
  EXPECT_EQ(a.cacheSource.find("공부해지"), std::string::npos) << a.cacheSource;
  EXPECT_EQ(a.derivedCounts["verb"], 2);
}

TEST(AssembleTest, DuplicateAuthoredEntriesAreFaults) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{ParseSource(
      "n.txt", "@target main\n눈\t目\tKA10\n눈\t雪\tKA10\n눈\t目\tKA10\n", &problems)};
  Assembly a = Assemble(authored, {});
  ASSERT_EQ(a.problems.size(), 1u);
  EXPECT_EQ(a.problems[0].line, 4);
}

// A sense may be listed again with another rule that chooses it; listed again untied, or
// with a rule it already has, it is a fault.
TEST(AssembleTest, ASenseRepeatsOnlyWithAnotherRule) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{ParseSource("n.txt",
                                               "@target main\n"
                                               "눈\t目\tKA10\t\t\t\t1892\n"
                                               "눈\t目\tKA10\t\t\t\t77\n"
                                               "눈\t目\tKA10\t\t\t\t77\n"
                                               "눈\t目\tKA10\n"
                                               "비\t雨\tKA10\n"
                                               "비\t雨\tKA10\t\t\t\t9\n",
                                               &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, {});
  ASSERT_EQ(a.problems.size(), 3u);
  EXPECT_EQ(a.problems[0].line, 4);
  EXPECT_EQ(a.problems[1].line, 5);
  EXPECT_EQ(a.problems[2].line, 7);
}

// Modality entries of one stem and Japanese that match different surface parts are two
// entries (어 보 joined and 보 written apart); the same parts twice are a fault.
TEST(AssembleTest, ModalityEntriesDifferByTheirSurfaceParts) {
  std::vector<Problem> problems;
  std::vector<SourceFile> authored{ParseSource(
      "m.txt",
      "@target modality\n"
      "0\t3\t있\tㄹ\t수있\t\t\taことができる\tKD05\n"
      "0\t3\t있\t\t수\t있\t\taことができる\tKD05\n"
      "0\t3\t있\t\t수\t있\t\taことができる\tKD05\n",
      &problems)};
  ASSERT_TRUE(problems.empty());
  Assembly a = Assemble(authored, {});
  ASSERT_EQ(a.problems.size(), 1u);
  EXPECT_EQ(a.problems[0].line, 4);
}

// "S=D", followed by "/" and the field `extra` picks when it is given, for every entry.
std::vector<std::string> Listed(const std::vector<Entry>& entries,
                                std::string Entry::*extra = nullptr) {
  std::vector<std::string> out;
  for (const Entry& e : entries) out.push_back(e.s + "=" + e.d + (extra ? "/" + e.*extra : ""));
  return out;
}

TEST(DeriveTest, ReachesJapaneseFormsAndKeepsOnlyRealWords) {
  JapaneseLexicon lexicon;
  ASSERT_TRUE(ReadMecabDictionary(
      MecabDictionary({"名詞,サ変接続,*,*,*,*,勉強,ベンキョウ,ベンキョー",
                       "名詞,一般,*,*,*,*,学校,ガッコウ,ガッコー",
                       "名詞,形容動詞語幹,*,*,*,*,必要,ヒツヨウ,ヒツヨー",
                       "名詞,固有名詞,地域,国,*,*,日本,ニッポン,ニッポン",
                       "名詞,サ変接続,*,*,*,*,経済,ケイザイ,ケイザイ",
                       "動詞,自立,*,*,一段,基本形,見る,ミル,ミル"}),
      &lexicon));
  EXPECT_EQ(lexicon.count("見る"), 0u);
  CharForms forms;
  forms.AddAuthoredForms("# old new\n經 経\n");
  forms.AddUnihanMappings("U+5B78\tkJinmeiyoKanji\t2010:U+5B66\n");  // 學 -> 学
  forms.AddUnihanVariants("U+6FDF\tkSemanticVariant\tU+6E08<kMatthews\n");  // 濟 -> 済
  std::vector<Entry> nouns, stems;
  DeriveStats stats;
  Derive("# list\n학교:學校:\n학교:學敎:\n경제:經濟:\n필요:必要:\n일본:日本:\n"
         "공부:工夫:\n학교경영:학교經營:\n가:家:\n련필:必要:\n니본:日本:\n",
         forms, lexicon, &nouns, &stems, &stats);
  EXPECT_EQ(Listed(nouns, &Entry::m),
            (std::vector<std::string>{"경제=経済/", "일본=日本/VNn", "필요=必要/", "학교=学校/"}));
  EXPECT_EQ(Listed(stems, &Entry::p),
            (std::vector<std::string>{"경제하=経済する/KD0G", "필요하=必要だ/KF1G"}));
}

// The standard form wins over the character itself (Japanese keeps some old forms as rare
// words: 國語 beside 国語), and the character itself over its Chinese variants, which can be
// other Japanese characters (機 simplified is 机: 機上 must not become 机上).
TEST(DeriveTest, PrefersTheStandardFormThenTheCharacterThenItsVariants) {
  JapaneseLexicon lexicon{{"國語", kJaNoun}, {"国語", kJaNoun}, {"体育", kJaNoun},
                          {"體育", kJaNoun}, {"機上", kJaNoun}, {"机上", kJaNoun},
                          {"会話", kJaNoun}};
  CharForms forms;
  forms.AddUnihanMappings("U+570B\tkJinmeiyoKanji\t2010:U+56FD\n");  // 國 -> 国
  forms.AddAuthoredForms("體 体\n");
  forms.AddUnihanVariants(
      "U+6A5F\tkSimplifiedVariant\tU+673A\n"     // 機 -> 机
      "U+6703\tkSimplifiedVariant\tU+4F1A\n");   // 會 -> 会
  EXPECT_EQ(forms.Candidates("國"), (std::vector<std::string>{"国", "國"}));
  EXPECT_EQ(forms.Candidates("機"), (std::vector<std::string>{"機", "机"}));
  std::vector<Entry> nouns, stems;
  DeriveStats stats;
  Derive("국어:國語:\n체육:體育:\n기상:機上:\n회화:會話:\n", forms, lexicon, &nouns, &stems,
         &stats);
  EXPECT_EQ(Listed(nouns),
            (std::vector<std::string>{"국어=国語", "기상=機上", "체육=体育", "회화=会話"}));
}

// The first listed spelling that Japanese has wins, unless Japanese has it only as a place
// name and a later spelling is a common noun or a country; a spelling led by a numeral is
// never passed over, nor taken for a place (Japanese has no entry for a number and its
// counter).
TEST(DeriveTest, PassesOverPlaceNamesForLaterCommonNouns) {
  JapaneseLexicon lexicon{{"方田", kJaPlace},  {"放電", kJaNoun | kJaVerbalNoun},
                          {"新正", kJaPlace},  {"大宅", kJaPlace},
                          {"大沢", kJaPlace},  {"三日", kJaPlace},
                          {"三一", kJaNoun},   {"中国", kJaCountry},
                          {"中局", kJaPlace},  {"記事", kJaNoun},
                          {"騎射", kJaNoun | kJaVerbalNoun}};
  CharForms forms;
  std::vector<Entry> nouns, stems;
  DeriveStats stats;
  Derive("방전:方田:\n방전:放電:\n신정:新正:\n대택:大宅:\n대택:大澤:\n대택:大沢:\n"
         "삼일:三日:\n삼일:三一:\n중국:中局:\n중국:中國:\n중국:中国:\n기사:記事:\n기사:騎射:\n",
         forms, lexicon, &nouns, &stems, &stats);
  EXPECT_EQ(Listed(nouns, &Entry::m),
            (std::vector<std::string>{"기사=記事/", "대택=大宅/VPl", "방전=放電/", "삼일=三日/",
                                      "신정=新正/VPl", "중국=中国/VNn"}));
  EXPECT_EQ(Listed(stems), (std::vector<std::string>{"방전하=放電する"}));
  EXPECT_EQ(stats.considered, 6);
}

// The list's one-character lines give the readings. A word under another sound is passed
// over for a later Sino-Korean spelling (선상 is 船上, the dialect 先生 aside), except as a
// foreign place name read by its own sound (교토 京都, 지바 千葉 though it begins with a
// numeral). The initial sound rule and a linking ㅅ
// keep a reading Sino-Korean (역사 歷史 from 력, 숫자 數字 from 수).
TEST(DeriveTest, PassesOverWordsUnderAnotherSound) {
  // 驛舍 and 殊字 would replace 歷史 and 數字 if these were not taken as Sino-Korean (殊 has
  // no reading in the list, so any sound passes for it).
  JapaneseLexicon lexicon{{"先生", kJaNoun}, {"船上", kJaNoun}, {"京都", kJaPlace},
                          {"狡兎", kJaNoun}, {"歴史", kJaNoun}, {"駅舎", kJaNoun},
                          {"千葉", kJaPlace},
                          {"数字", kJaNoun}, {"殊字", kJaNoun}, {"木瓜", kJaNoun}};
  CharForms forms;
  forms.AddAuthoredForms("歷 歴\n數 数\n驛 駅\n");
  std::vector<Entry> nouns, stems;
  DeriveStats stats;
  Derive("선:先:먼저 선\n생:生:\n선:船:\n상:上:\n경:京:\n도:都:\n교:狡:\n토:兎:\n력:歷:\n"
         "사:史:\n역:驛:\n사:舍:\n수:數:\n자:字:\n목:木:\n과:瓜:\n천:千:\n엽:葉:\n"
         "선상:先生:\n선상:船上:\n교토:京都:\n교토:狡兎:\n역사:歷史:\n역사:驛舍:\n"
         "숫자:數字:\n숫자:殊字:\n모과:木瓜:\n지바:千葉:\n",
         forms, lexicon, &nouns, &stems, &stats);
  EXPECT_EQ(Listed(nouns, &Entry::m),
            (std::vector<std::string>{"교토=京都/VPl", "모과=木瓜/", "선상=船上/", "숫자=数字/",
                                      "역사=歴史/", "지바=千葉/VPl"}));
}

// Among spellings that Japanese has, one of the field wins (전원 電源 over the commoner 全員);
// else the lexicon's costs decide, but only against a spelling it shows no sign of use for
// (a cost at its subclass's usual one) and for one of the same subclass clearly in use (歴史
// over 駅舎); costs of another subclass, or a cheaper spelling against one in use, leave the
// first listed (出張 stays though 出場 is cheaper, 地球 though 地区 is).
TEST(DeriveTest, ChoosesTheFieldsSpellingThenTheOneInUse) {
  JapaneseLexicon lexicon;
  JapaneseCosts costs;
  // Most nouns of a subclass have its usual cost (5622 and 4467 here): they set it.
  std::vector<std::string> features;
  std::vector<int> costList;
  for (const char* rare : {"甲乙", "丙丁", "戊己", "庚辛"}) {
    features.push_back(std::string("名詞,一般,*,*,*,*,") + rare + ",,");
    costList.push_back(5622);
    features.push_back(std::string("名詞,サ変接続,*,*,*,*,") + rare + "する,,");
    costList.push_back(4467);
  }
  const std::pair<const char*, int> words[] = {
      {"名詞,一般,*,*,*,*,全員,,", 3756},  {"名詞,一般,*,*,*,*,電源,,", 4727},
      {"名詞,一般,*,*,*,*,駅舎,,", 5622},  {"名詞,一般,*,*,*,*,歴史,,", 1615},
      {"名詞,サ変接続,*,*,*,*,出張,,", 4853}, {"名詞,サ変接続,*,*,*,*,出場,,", 1325},
      {"名詞,一般,*,*,*,*,地球,,", 3914},  {"名詞,一般,*,*,*,*,地区,,", 2704},
      {"名詞,一般,*,*,*,*,精髄,,", 5714},  {"名詞,サ変接続,*,*,*,*,浄水,,", 1000}};
  for (const auto& [feature, cost] : words) {
    features.push_back(feature);
    costList.push_back(cost);
  }
  ASSERT_TRUE(ReadMecabDictionary(MecabDictionary(features, costList), &lexicon, &costs));
  EXPECT_EQ(costs["駅舎"].relative, 0);
  EXPECT_EQ(costs["出場"].relative, 1325 - 4467);
  EXPECT_EQ(costs["出場"].subclass, "サ変接続");
  const FieldSpellings field = ReadFieldSpellings("# field\n電源\n  整数 # integer\n");
  EXPECT_EQ(field, (FieldSpellings{"電源", "整数"}));
  CharForms forms;
  std::vector<Entry> nouns, stems;
  DeriveStats stats;
  Derive("전원:全員:\n전원:電源:\n역사:駅舎:\n역사:歴史:\n출장:出張:\n출장:出場:\n"
         "지구:地球:\n지구:地區:\n지구:地区:\n정수:精髓:\n정수:精髄:\n정수:淨水:\n",
         forms, lexicon, &nouns, &stems, &stats, &costs, &field);
  EXPECT_EQ(Listed(nouns), (std::vector<std::string>{"역사=歴史", "전원=電源", "정수=精髄",
                                                     "지구=地球", "출장=出張"}));
}

TEST(DeriveTest, RejectsFilesThatAreNoMecabDictionary) {
  JapaneseLexicon lexicon;
  EXPECT_FALSE(ReadMecabDictionary("short", &lexicon));
  std::string b = MecabDictionary({"名詞,一般,*,*,*,*,学校,ガッコウ,ガッコー"});
  b[4] = 99;  // another version
  EXPECT_FALSE(ReadMecabDictionary(b, &lexicon));
}

}  // namespace
}  // namespace k2jlex

namespace k2jlex {
namespace {

// The sentence list of the translation test: every line must reach the engine intact.
TEST(SentenceListTest, EveryLineHasACategoryAndConvertibleTexts) {
  std::string path = K2J_SENTENCE_LIST;
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(path, &text)) << path;
  const std::set<std::string> categories{"greeting", "statement", "question", "negation",
                                         "past",     "future",    "polite",   "plain",
                                         "number",   "sino"};
  std::map<std::string, int> perCategory;
  std::set<std::string> korean;
  int lineNo = 0, sentences = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    std::string line = text.substr(pos, eol == std::string::npos ? eol : eol - pos);
    pos = eol == std::string::npos ? text.size() : eol + 1;
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    ASSERT_EQ(f.size(), 3u) << "line " << lineNo;
    // "pending-" marks a sentence the translation test reports but does not assert yet.
    if (f[0].rfind("pending-", 0) == 0) f[0].erase(0, 8);
    EXPECT_TRUE(categories.count(f[0])) << "line " << lineNo << ": " << f[0];
    std::string bytes;
    EXPECT_TRUE(ToKs(f[1], &bytes)) << "line " << lineNo << ": " << f[1];
    EXPECT_TRUE(ToSjis(f[2], &bytes)) << "line " << lineNo << ": " << f[2];
    EXPECT_TRUE(korean.insert(f[1]).second) << "line " << lineNo << " repeats " << f[1];
    ++perCategory[f[0]];
    ++sentences;
  }
  EXPECT_GE(sentences, 150);
  for (const std::string& c : categories) EXPECT_GE(perCategory[c], 10) << c;
}

}  // namespace
}  // namespace k2jlex
