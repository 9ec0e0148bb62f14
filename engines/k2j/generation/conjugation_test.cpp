// Tests of the Japanese conjugation by output code, and of the ending word's part in it.
#include "engines/k2j/generation/conjugation.h"

#include <gtest/gtest.h>

#include <string>

#include "engines/common/test_texts.h"

namespace {

// A word that is not an ending: only its D counts.
struct PlainCase {
  const char* predicate;
  const char* d;
  const char* result;
};

class ApplyOutputCodeTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(ApplyOutputCodeTest, Conjugates) {
  ConjugationWord word;
  word.D = Sjis(GetParam().d);
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis(GetParam().predicate), word)), GetParam().result)
      << GetParam().predicate << " + " << GetParam().d;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplyOutputCodeTest,
    ::testing::Values(
        PlainCase{"書く", "gから", "書いたから"}, PlainCase{"行く", "gから", "行ったから"},
        PlainCase{"死ぬ", "hしまう", "死んでしまう"}, PlainCase{"食べる", "iない", "食べない"},
        PlainCase{"帰る", "iない", "帰らない"}, PlainCase{"勉強する", "kましょう", "勉強しましょう"},
        PlainCase{"感ずる", "iない", "感じない"}, PlainCase{"高い", "gから", "高かったから"},
        PlainCase{"静かだ", "kなる", "静かになる"}, PlainCase{"静かだ", "lなので", "静かなので"},
        PlainCase{"静かだ", "lです", "静かです"}, PlainCase{"静かだ", "d", "静かならば"},
        PlainCase{"買う", "aこと", "買うこと"}, PlainCase{"書く", "bる", "書かれるる"},
        PlainCase{"読む", "cる", "読ませるる"}, PlainCase{"待つ", "fと", "待とうと"},
        PlainCase{"泳ぐ", "hいる", "泳いでいる"}, PlainCase{"話す", "jに", "話さずに"},
        PlainCase{"遊ぶ", "e", "遊べ"}, PlainCase{"見る", "e", "見られ"},
        // One-kanji vowel stems: 似る, 煮る and 居る keep their る row (were 似った, 煮らない)
        PlainCase{"似る", "gから", "似たから"}, PlainCase{"煮る", "iない", "煮ない"},
        PlainCase{"居る", "kます", "居ます"},
        PlainCase{"書く", "l", "書"}, PlainCase{"する", "gら", "したら"},
        PlainCase{"X", "g", "Xった"},
        // The honorific verbs' polite forms.
        PlainCase{"いらっしゃる", "kます", "いらっしゃいます"},
        PlainCase{"なさる", "kます", "なさいます"},
        PlainCase{"お待ちくださる", "kます", "お待ちくださいます"},
        // 颯 leads with the last byte of る, 城 ends with it: neither is the verb's end
        PlainCase{"颯城なさる", "kます", "颯城なさいます"},
        PlainCase{"城を見張る", "kます", "城を見張ります"},
        // Nothing to conjugate: the rest of the D is appended, never its code letter.
        PlainCase{"", "gから", "から"}, PlainCase{"本", "gから", "本から"},
        PlainCase{"着て", "hいる", "着ている"},
        PlainCase{"書く", "から", "書くから"}, PlainCase{"書く", "", "書く"},
        PlainCase{"書く", "mから", "書くmから"}));

TEST(ApplyOutputCode, KeepsTheFirstLetterOfACopiedLatinWord) {
  // Latin words are copied as nouns; their first letter is no code, even where it looks one.
  for (const char* latin : {"and", "easy", "HDMI"}) {
    ConjugationWord word;
    word.P = "KA10";
    word.D = latin;
    EXPECT_EQ(ApplyOutputCode("", word), latin);
    EXPECT_EQ(ApplyOutputCode(Sjis("本"), word), Sjis("本") + latin);
  }
}

TEST(ApplyOutputCode, LeavesTheLiteralPartInTheWord) {
  ConjugationWord word;
  word.D = Sjis("gから");
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), word)), "書いたから");
  EXPECT_EQ(FromSjis(word.D), "から");
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書いた"), word)), "書いたから");

  word.D = "g";
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), word)), "書いた");
  EXPECT_EQ(word.D, "");
}

// Ending words: P "KN1" + form code digit.
class EndingWordTest : public ::testing::Test {
 protected:
  ConjugationWord Ending(const char* d, int form) {
    ConjugationWord w;
    w.P = "KN10";
    w.D = Sjis(d);
    w.formCode = form;
    return w;
  }
};

TEST_F(EndingWordTest, VoiceTurnsThePredicateFirst) {
  ConjugationWord passive = Ending("g", 0);
  passive.voice = 1;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), passive)), "書かれた");
  ConjugationWord causative = Ending("g", 0);
  causative.voice = 2;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), causative)), "書かせた");
}

TEST_F(EndingWordTest, ImperativeEndingOverridesTheCode) {
  ConjugationWord imperative = Ending("gから", 6);
  const std::string raStop = Ks("라.");  // the word keeps its texts
  imperative.S = raStop;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), imperative)), "書け.");
  // Vowel-stem verbs keep their code.
  imperative.D = Sjis("gから");
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("食べる"), imperative)), "食べたから");
}

TEST_F(EndingWordTest, QuotedCommandBecomesToIu) {
  ConjugationWord quoted = Ending("g", 1);
  quoted.quotedCommand = true;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), quoted)), "書けと言った");
  quoted.D = Sjis("a");
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("食べる"), quoted)), "食べろと言う");
  quoted.D = Sjis("a");
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("勉強する"), quoted)), "勉強しろと言う");
}

TEST_F(EndingWordTest, FutureEndingAddsConjecture) {
  ConjugationWord future = Ending("g", 1);
  future.future = true;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), future)), "書いたろう");
  // After an adjective with the conjecture tense: だろう unless the text ends in た or だ.
  ConjugationWord adjective = Ending("k", 1);
  adjective.future = true;
  adjective.prevPredicateKind = 2;
  const std::string conjecture = Ks("추측");  // the word keeps its texts
  adjective.tenseName = conjecture;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("高い"), adjective)), "高くだろう");
  // Form 9 and the formal ending of form 5 take none.
  ConjugationWord form9 = Ending("g", 9);
  form9.future = true;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), form9)), "書いた");
  ConjugationWord formal = Ending("g", 5);
  formal.future = true;
  const std::string formalEnding = Ks("습니다");  // the word keeps its texts
  formal.S = formalEnding;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), formal)), "書いた");
}

TEST_F(EndingWordTest, PoliteConjectureBecomesDeshou) {
  ConjugationWord word = Ending("aですよ。", 6);
  word.future = true;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), word)), "書くでしょう。");
  // After だ the code letter becomes "l": the copula is dropped.
  ConjugationWord copula = Ending("aですよ", 6);
  copula.future = true;
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("静かだ"), copula)), "静かでしょう");
}

TEST(ConjugateJapanese, ShortAndOddTextsAreSafe) {
  struct Case {
    std::string text;
    const char* code;
    int result;
    std::string after;
  } cases[] = {
      {"", "g", 0, ""},
      {"a", "g", 0, "a"},
      {"b", "a", 1, "x" + Sjis("る")},
      {"c", "i", 1, "y"},
      {Sjis("る"), "i", 1, Sjis("ら")},
      {"\x82", "g", 0, "\x82"},
      {Sjis("書く"), "z", 0, Sjis("書く")},
      {Sjis("書く"), "", 0, Sjis("書く")},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::string code = c.code;
    EXPECT_EQ(ConjugateJapanese(nullptr, text, code, -1), c.result) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
