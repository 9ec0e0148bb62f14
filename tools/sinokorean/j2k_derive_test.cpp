// The Sino-Japanese derivation of the Japanese-to-Korean dictionary: on readings, character
// sounds, the initial sound rule and the choice between the word list and the characters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/sinokorean/character_sounds.h"
#include "tools/sinokorean/j2k_derive.h"
#include "tools/sinokorean/japanese_readings.h"
#include "tools/sinokorean/lexicon.h"
#include "tools/sinokorean/mecab_fixture.h"

namespace j2klex {
namespace {

using k2jlex::DecodeUtf8;
using k2jlex::EncodeUtf8;

std::u32string U32(const std::string& utf8) {
  std::u32string out;
  DecodeUtf8(utf8, &out);
  return out;
}

TEST(RomajiTest, UnihanReadingsBecomeKatakana) {
  const std::pair<const char*, const char*> cases[] = {
      {"GAKU", "ガク"},     {"KYOU", "キョウ"}, {"SHUTSU", "シュツ"}, {"JOU", "ジョウ"},
      {"NAN", "ナン"},      {"CHA", "チャ"},   {"FUN", "フン"},     {"HYAKU", "ヒャク"},
      {"X", ""},            {"KQ", ""}};
  for (const auto& [romaji, kana] : cases)
    EXPECT_EQ(EncodeUtf8(RomajiToKatakana(romaji)), kana) << romaji;
}

TEST(OnReadingsTest, TellsSinoJapaneseFromNativeReadings) {
  OnReadings on;
  on.AddUnihanReadings(
      "U+5B66\tkJapaneseOn\tGAKU\n"
      "U+6821\tkJapaneseOn\tKOU KYOU\n"
      "U+767A\tkJapaneseOn\tHATSU HOTSU\n"
      "U+8868\tkJapaneseOn\tHYOU\n"
      "U+4E09\tkJapaneseOn\tSAN\n"
      "U+968E\tkJapaneseOn\tKAI\n"
      "U+5834\tkJapaneseOn\tJOU\n"
      "U+5834\tkJapaneseKun\tBA\n"
      "U+5408\tkJapaneseOn\tGOU GATSU KATSU\n");
  struct Case {
    const char* word;
    const char* reading;
    bool on;
  } cases[] = {
      {"学校", "ガクコウ", true},
      {"学校", "ガッコウ", true},     // ク doubled before the next character
      {"発表", "ハッピョウ", true},   // ツ doubled, then the half-voiced ピ
      {"三階", "サンガイ", true},     // voiced after the first character
      {"場合", "バアイ", false},      // native readings
      {"学", "ガッ", false},          // no doubling at the end of the word
      {"階三", "ガイサン", false},    // the first character keeps its sound
      {"学期", "ガッキ", false},      // 期 has no known reading
  };
  for (const Case& c : cases)
    EXPECT_EQ(on.IsOnReading(U32(c.word), U32(c.reading)), c.on) << c.word << " " << c.reading;
}

TEST(InitialSoundRuleTest, FirstSyllableAndLinkedYeolYul) {
  const std::pair<const char*, const char*> cases[] = {
      {"력사", "역사"}, {"로인", "노인"}, {"녀자", "여자"}, {"량심", "양심"},
      {"락원", "낙원"}, {"비률", "비율"}, {"선률", "선율"}, {"법률", "법률"},
      {"진렬", "진열"}, {"학교", "학교"}, {"", ""}};
  for (const auto& [original, spelt] : cases)
    EXPECT_EQ(EncodeUtf8(ApplyInitialSoundRule(U32(original))), spelt) << original;
}

TEST(CharacterSoundsTest, TakesTheClearlyMostUsedSound) {
  CharacterSounds sounds;
  sounds.AddUnihanReadings("U+697D\tkHangul\t낙:0 락:0E 악:0N\nU+5712\tkHangul\t원:0E\n");
  sounds.CountUses(U32("快楽"), U32("쾌락"));
  sounds.CountUses(U32("娯楽"), U32("오락"));
  sounds.CountUses(U32("享楽"), U32("향락"));
  sounds.CountUses(U32("音楽"), U32("음악"));
  // 락 is used three times and 악 once: clear enough, and 락 at the start is spelt 낙.
  EXPECT_EQ(EncodeUtf8(sounds.Read(U32("楽園"))), "낙원");
  sounds.CountUses(U32("声楽"), U32("성악"));
  EXPECT_EQ(EncodeUtf8(sounds.Read(U32("楽園"))), "") << "three to two tells nothing";
  EXPECT_EQ(EncodeUtf8(sounds.Read(U32("楽器"))), "") << "器 has no sound";
}

TEST(CharacterSoundsTest, KoreanFormsLendTheirSoundsToJapaneseForms) {
  k2jlex::CharForms forms;
  forms.AddAuthoredForms("學 学\n");
  CharacterSounds sounds;
  sounds.AddHanjaList(k2jlex::Lines("학:學:배울 학\n생:生:날 생\n"), forms);
  EXPECT_EQ(EncodeUtf8(sounds.Read(U32("学生"))), "학생");
  EXPECT_EQ(EncodeUtf8(sounds.Read(U32("學生"))), "학생");
}

// The derivation on a small world: a word list, a lexicon, readings and sounds.
class DeriveJ2kTest : public testing::Test {
 protected:
  void SetUp() override {
    forms_.AddAuthoredForms("學 学\n數 数\n單 単\n");
    on_.AddUnihanReadings(
        "U+5B66\tkJapaneseOn\tGAKU\nU+751F\tkJapaneseOn\tSEI SHOU\n"
        "U+7C21\tkJapaneseOn\tKAN\nU+5358\tkJapaneseOn\tTAN\n"
        "U+624B\tkJapaneseOn\tSHU\nU+7D19\tkJapaneseOn\tSHI\n"
        "U+6570\tkJapaneseOn\tSUU\nU+5B57\tkJapaneseOn\tJI\n"
        "U+52C9\tkJapaneseOn\tBEN\nU+5F37\tkJapaneseOn\tKYOU GOU\n"
        "U+6B74\tkJapaneseOn\tREKI\nU+53F2\tkJapaneseOn\tSHI\n"
        "U+5148\tkJapaneseOn\tSEN\n");
    sounds_.AddUnihanReadings("U+6B74\tkHangul\t력:0E\nU+53F2\tkHangul\t사:0E\n");
    sounds_.AddHanjaList(k2jlex::Lines(kList), forms_);
  }

  std::vector<std::string> Derive(const std::vector<std::string>& mecab,
                                  J2kDeriveStats* stats = nullptr,
                                  const KoreanPredicates* korean = nullptr) {
    KanjiNouns nouns;
    EXPECT_TRUE(ReadKanjiNouns(k2jlex::MecabDictionary(mecab), &nouns));
    std::vector<DerivedWord> words;
    J2kDeriveStats local;
    DeriveJapaneseToKorean(kList, forms_, nouns, on_, sounds_, &words, stats ? stats : &local,
                           korean);
    std::vector<std::string> out;
    for (const DerivedWord& w : words)
      out.push_back(w.surface + "=" + w.korean + "/" + w.cls + (w.features.empty() ? "" : "/") +
                    w.features + (w.byCharacters ? " (characters)" : ""));
    return out;
  }

  static constexpr const char* kList =
      "학:學:배울 학\n생:生:날 생\n선:先:먼저 선\n수:數:셈 수\n자:字:글자 자\n"
      "수:手:손 수\n지:紙:종이 지\n간:簡:간략할 간\n단:單:홑 단\n단:単:\n"
      "면:勉:힘쓸 면\n강:強:강할 강\n"
      "선상:先生:\n"          // a dialect spelling, listed before the standard one
      "선생:先生:\n"
      "학생:學生:\n"
      "수자:數字:\n숫자:數字:\n"  // the standard spelling has the linking ㅅ
      "학생:學生:\n학샛:學生:\n"  // but a word never ends in it
      "수지:手紙:\n"          // a Korean word with other senses
      "간단:簡單:\n"
      "면강:勉強:\n";
  k2jlex::CharForms forms_;
  OnReadings on_;
  CharacterSounds sounds_;
};

TEST_F(DeriveJ2kTest, ReadsListedWordsAndKeepsTheirKinds) {
  EXPECT_EQ(Derive({"名詞,一般,*,*,*,*,学生,ガクセイ,ガクセイ",
                    "名詞,一般,*,*,*,*,先生,センセイ,センセイ",
                    "名詞,一般,*,*,*,*,数字,スウジ,スージ",
                    "名詞,形容動詞語幹,*,*,*,*,簡単,カンタン,カンタン",
                    "名詞,サ変接続,*,*,*,*,勉強,ベンキョウ,ベンキョー"}),
            (std::vector<std::string>{"先生=선생/N110", "勉強=면강/N110/HdZ6", "学生=학생/N110",
                                      "数字=숫자/N110", "簡単=간단%A1@/N800", "簡単=간단/N110"}));
}

TEST_F(DeriveJ2kTest, LeavesOutNativelyReadWordsAndReadsOthersByCharacters) {
  J2kDeriveStats stats;
  EXPECT_EQ(Derive({"名詞,一般,*,*,*,*,手紙,テガミ,テガミ",        // listed, but native
                    "名詞,一般,*,*,*,*,歴史,レキシ,レキシ",        // not listed: 력사 spelt 역사
                    "名詞,一般,*,*,*,*,学,ガク,ガク",              // one kanji: not taken
                    "名詞,固有名詞,地域,一般,*,*,先生,センセイ,センセイ",  // not a common noun
                    "名詞,一般,*,*,*,*,生学,セイガク,セイガク"},   // 生 and 学 have sounds
                   &stats),
            (std::vector<std::string>{"歴史=역사/N110 (characters)", "生学=생학/N110 (characters)"}));
  EXPECT_EQ(stats.nouns, 3);
  EXPECT_EQ(stats.nativeReadings, 1);
  EXPECT_EQ(stats.fromCharacters, 2);
  EXPECT_EQ(stats.fromWordList, 0);
}

// A number with a counter Korean counts natively is left to the engine (七時 일곱 시, not 칠시);
// a month keeps its Sino-Korean reading (七月 칠월).
// An adjectival noun in 的 takes the copula (일반적인), any other the 하 of 간단한.
TEST_F(DeriveJ2kTest, AdjectivalNounsInTekiTakeTheCopula) {
  on_.AddUnihanReadings("U+7684\tkJapaneseOn\tTEKI\n");
  sounds_.AddUnihanReadings("U+7684\tkHangul\t적:0E\n");
  EXPECT_EQ(Derive({"名詞,形容動詞語幹,*,*,*,*,学的,ガクテキ,ガクテキ",
                    "名詞,形容動詞語幹,*,*,*,*,簡単,カンタン,カンタン"}),
            (std::vector<std::string>{"学的=학적%D4@/N800 (characters)",
                                      "学的=학적/N110 (characters)", "簡単=간단%A1@/N800",
                                      "簡単=간단/N110"}));
}

// With the Korean word list, an adjectival noun takes the adjective Korean has for its reading
// (하다 before 스럽다 before 롭다) and, where Korean has none, stays a noun only (a 하다 verb of
// the list is no adjective); a verbal noun takes 하다 only where Korean has that word; a word
// read by its characters' sounds that Korean has as no such predicate is left out.
TEST_F(DeriveJ2kTest, AdjectivalAndVerbalNounsTakeThePredicateKoreanHas) {
  const KoreanPredicates korean = ReadKoreanPredicates(
      "7\n"
      "깨끗하다/49\n"
      // 간단하다 as the list writes it, in conjoining jamo
      "\u1100\u1161\u11ab\u1103\u1161\u11ab\u1112\u1161\u1103\u1161/49\n"
      "간단스럽다/57\n"
      "학생스럽다/57\n"
      "선생롭다/57\n"
      "숫자하다/44\n"   // flags of a verb
      "학생하다/44\n");
  EXPECT_EQ(korean.adjectives, (std::set<std::string>{"간단스럽다", "간단하다", "깨끗하다",
                                                      "선생롭다", "학생스럽다"}));
  J2kDeriveStats stats;
  EXPECT_EQ(Derive({"名詞,形容動詞語幹,*,*,*,*,簡単,カンタン,カンタン",
                    "名詞,形容動詞語幹,*,*,*,*,学生,ガクセイ,ガクセイ",
                    "名詞,形容動詞語幹,*,*,*,*,先生,センセイ,センセイ",
                    "名詞,形容動詞語幹,*,*,*,*,数字,スウジ,スウジ",
                    "名詞,サ変接続,*,*,*,*,学生,ガクセイ,ガクセイ",
                    "名詞,サ変接続,*,*,*,*,先生,センセイ,センセイ",
                    "名詞,一般,*,*,*,*,歴史,レキシ,レキシ"},
                   &stats, &korean),
            (std::vector<std::string>{"先生=선생%A3@/N800", "先生=선생/N110",
                                      "学生=학생%A4@/N800", "学生=학생/N110/HdZ6",
                                      "数字=숫자/N110", "簡単=간단%A1@/N800", "簡単=간단/N110"}));
  EXPECT_EQ(stats.adjectivalNouns, 3);
  EXPECT_EQ(stats.adjectivalNounsUnattested, 1);
  EXPECT_EQ(stats.verbalNounsUnattested, 1);
  EXPECT_EQ(stats.unvouchedByCharacters, 1);
  // Without the word list, the word read by its characters stays.
  EXPECT_EQ(Derive({"名詞,一般,*,*,*,*,歴史,レキシ,レキシ"}),
            (std::vector<std::string>{"歴史=역사/N110 (characters)"}));
}

// A word the hanja list spells more than one way takes the first spelling, unless the Korean
// word list lacks it and has a later one that differs only where it writes the initial sound
// rule or a character's clearly most used sound, counted over the words spelt one way only.
TEST_F(DeriveJ2kTest, TakesTheSpellingKoreanUsesAmongTheListed) {
  static constexpr const char* kSpellings =
      "거:車:\n차:車:\n량:両:\n마:馬:\n고:庫:\n도:道:\n비:比:\n률:率:\n율:率:\n"
      "차고:車庫:\n"             // 車 read 차 in the words of one spelling
      "거량:車両:\n차량:車両:\n"  // Korean uses the later spelling
      "거마:車馬:\n차마:車馬:\n"  // Korean has neither: the first stays
      "차도:車道:\n거도:車道:\n"  // Korean has the first
      "비률:比率:\n비율:比率:\n"; // the initial sound rule
  on_.AddUnihanReadings(
      "U+8ECA\tkJapaneseOn\tSHA\nU+4E21\tkJapaneseOn\tRYOU\nU+99AC\tkJapaneseOn\tBA\n"
      "U+5EAB\tkJapaneseOn\tKO\nU+9053\tkJapaneseOn\tDOU\nU+6BD4\tkJapaneseOn\tHI\n"
      "U+7387\tkJapaneseOn\tRITSU\n");
  KanjiNouns nouns;
  ASSERT_TRUE(ReadKanjiNouns(k2jlex::MecabDictionary({"名詞,一般,*,*,*,*,車庫,シャコ,シャコ",
                                                      "名詞,一般,*,*,*,*,車両,シャリョウ,シャリョー",
                                                      "名詞,一般,*,*,*,*,車馬,シャバ,シャバ",
                                                      "名詞,一般,*,*,*,*,車道,シャドウ,シャドー",
                                                      "名詞,一般,*,*,*,*,比率,ヒリツ,ヒリツ"}),
                             &nouns));
  const KoreanPredicates korean = ReadKoreanPredicates("4\n차량\n차도\n거도\n비율\n");
  CharacterSounds sounds;
  sounds.AddHanjaList(k2jlex::Lines(kSpellings), forms_);
  std::vector<DerivedWord> words;
  J2kDeriveStats stats;
  DeriveJapaneseToKorean(kSpellings, forms_, nouns, on_, sounds, &words, &stats, &korean);
  std::vector<std::string> out;
  for (const DerivedWord& w : words) out.push_back(w.surface + "=" + w.korean);
  EXPECT_EQ(out, (std::vector<std::string>{"比率=비율", "車両=차량", "車庫=차고", "車道=차도", "車馬=거마"}));
  EXPECT_EQ(stats.spellingsKoreanUses, 2);
}

TEST_F(DeriveJ2kTest, LeavesOutNumbersWithANativeCounter) {
  on_.AddUnihanReadings("U+4E03\tkJapaneseOn\tSHICHI\nU+6642\tkJapaneseOn\tJI\n"
                        "U+6708\tkJapaneseOn\tGETSU GATSU\nU+500B\tkJapaneseOn\tKO\n");
  sounds_.AddUnihanReadings("U+4E03\tkHangul\t칠:0E\nU+6642\tkHangul\t시:0E\n"
                            "U+6708\tkHangul\t월:0E\nU+500B\tkHangul\t개:0E\n");
  J2kDeriveStats stats;
  EXPECT_EQ(Derive({"名詞,一般,*,*,*,*,七時,シチジ,シチジ", "名詞,一般,*,*,*,*,七月,シチガツ,シチガツ",
                    "名詞,一般,*,*,*,*,七七個,シチシチコ,シチシチコ"},
                   &stats),
            (std::vector<std::string>{"七月=칠월/N110 (characters)"}));
  EXPECT_EQ(stats.counts, 2);
}

TEST_F(DeriveJ2kTest, WritesTheSourceFormatListedWordsFirst) {
  std::vector<DerivedWord> words = {{"歴史", "역사", "N110", "", true},
                                    {"勉強", "공부", "N110", "HdZ6", false},
                                    {"学生", "학생", "N110", "", false}};
  EXPECT_EQ(FormatDerivedSource(words, "one\ntwo"),
            "# one\n# two\n勉強\t공부\tN110\t\tHdZ6\n学生\t학생\tN110\n"
            "\n# Read by their characters' sounds: the hanja list has no such word.\n"
            "歴史\t역사\tN110\n");
}

TEST(ReadKanjiNounsTest, RejectsFilesThatAreNoMecabDictionary) {
  KanjiNouns nouns;
  EXPECT_FALSE(ReadKanjiNouns("short", &nouns));
}

}  // namespace
}  // namespace j2klex
