// The tokenizer: run types and texts, positions, the run limit and bad input.
#include "engines/j2k/analysis/tokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engines/common/test_texts.h"

namespace {

std::vector<TToken> Tokens(std::string source, bool trim = false) {
  std::vector<TToken> tokens;
  Tokenize(source, tokens, trim);
  return tokens;
}

// "type:text" of every token in UTF-8, joined by "|".
std::string Describe(const std::vector<TToken>& tokens) {
  std::string out;
  for (const TToken& t : tokens) {
    if (!out.empty()) out += '|';
    out += std::to_string(t.type) + ":" + FromSjis(t.text);
  }
  return out;
}

struct TokenizerCase {
  const char* source;  // UTF-8, converted to Shift_JIS
  const char* tokens;
};

class TokenizeTest : public ::testing::TestWithParam<TokenizerCase> {};

TEST_P(TokenizeTest, Splits) {
  EXPECT_EQ(Describe(Tokens(Sjis(GetParam().source))), GetParam().tokens) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TokenizeTest,
    ::testing::Values(
        TokenizerCase{"abc", "2:abc|9:"},
        // Full-width digits and letters become ASCII; digits join the Japanese after them.
        TokenizerCase{"３月", "24:3月"
                    "|9:"},
        TokenizerCase{"ＡＢｃ１", "2:ABc1|9:"}, TokenizerCase{"１２３", "1:123|9:"},
        TokenizerCase{"日本語です。", "24:日本語です|17:。|9:"},
        TokenizerCase{"日本 語", "24:日本語|9:"}, TokenizerCase{"日本　語", "24:日本語|9:"},
        TokenizerCase{"日本 abc", "24:日本|7: |2:abc|9:"},
        TokenizerCase{"A,B", "2:A|24:、|2:B|9:"}, TokenizerCase{"1,000", "1:1,000|9:"},
        TokenizerCase{"3.14", "2:3.14|9:"}, TokenizerCase{"U.S", "2:U.S|9:"},
        TokenizerCase{"日本,語", "24:日本、語|9:"}, TokenizerCase{"日，本", "24:日、本|9:"},
        // A hyphen between Japanese words is their dash; before a letter it is an option's
        // hyphen and stays as written, the Japanese after it joining it as after any Latin run.
        TokenizerCase{"日-本", "24:日ー本|9:"}, TokenizerCase{"あ-abc", "24:あ|2:-abc|9:"},
        TokenizerCase{"は-fで", "24:は|24:-fで|9:"}, TokenizerCase{"は--help", "24:は|2:--help|9:"},
        TokenizerCase{"形式-v", "24:形式|2:-v|9:"},
        TokenizerCase{"日―本", "24:日ー本|9:"}, TokenizerCase{"―本", "22:―|24:本|9:"},
        TokenizerCase{"あ―abc", "24:あー|2:abc|9:"},  // the source's own dash
        // A dot between letters and digits is inside the token: versions, standards, addresses,
        // file names and patterns; before a blank or at the end it ends a sentence.
        TokenizerCase{"1.2.3", "2:1.2.3|9:"}, TokenizerCase{"v2.0.1", "2:v2.0.1|9:"},
        TokenizerCase{"X.509", "2:X.509|9:"}, TokenizerCase{"192.168.0.1", "2:192.168.0.1|9:"},
        TokenizerCase{"*.txt", "2:*.txt|9:"}, TokenizerCase{"~/.bashrc", "2:~/.bashrc|9:"},
        TokenizerCase{"1.2.3を", "24:1.2.3を|9:"}, TokenizerCase{"v2. 3", "2:v2|3:.|7: |1:3|9:"},
        TokenizerCase{"ok.", "2:ok|3:.|9:"}, TokenizerCase{"a?b", "2:a|3:?|2:b|9:"},
        TokenizerCase{"http://a.jp/x?id=1", "2:http://a.jp/x?id=1|9:"},
        // A dash before a digit is a minus sign, whatever comes before it.
        TokenizerCase{"は-3度", "24:は|8:-3|24:度|9:"}, TokenizerCase{"は－3", "24:は|22:－|1:3|9:"},
        TokenizerCase{"日―３", "24:日|22:―|1:3|9:"}, TokenizerCase{"は-3.5", "24:は|8:-3.5|9:"},
        TokenizerCase{"ｶﾞ", "24:ガ|9:"}, TokenizerCase{"ｱｲｳ", "24:アイウ|9:"},
        TokenizerCase{"｣､", "24:」|24:、|9:"},
        TokenizerCase{"<br>", "77:<br>|9:"}, TokenizerCase{"a<br>b", "2:a|77:<br>|2:b|9:"},
        TokenizerCase{"<b><i>", "77:<b>|77:<i>|9:"}, TokenizerCase{"&#CS日", "77:&#CS|24:日|9:"},
        TokenizerCase{"< a", "5:<|7: |2:a|9:"},
        TokenizerCase{"。。", "17:。|17:。|9:"}, TokenizerCase{"？。", "17:？|17:。|9:"},
        TokenizerCase{"。！", "17:。！|9:"},
        TokenizerCase{"あ・い", "24:あ・い|9:"}, TokenizerCase{"あ・", "24:あ|17:・|9:"},
        TokenizerCase{"そうだね～", "24:そうだね|17:～|9:"}, TokenizerCase{"そうだねー。", "24:そうだね|17:ー|17:。|9:"},
        TokenizerCase{"【本】", "18:【|24:本|18:】|9:"}, TokenizerCase{"「本」", "24:「本」|9:"},
        TokenizerCase{"Hello! World", "2:Hello|3:!|7: |2:World|9:"}, TokenizerCase{"?,", "3:?,|9:"},
        TokenizerCase{"a\r\nb", "2:a|6:\r\n|2:b|9:"}, TokenizerCase{"a\x01" "b", "2:a|7: |2:b|9:"},
        TokenizerCase{"x#y", "2:x#y|9:"}, TokenizerCase{"#1", "8:#1|9:"}, TokenizerCase{"\"", "4:\"|9:"},
        TokenizerCase{"☆", "22:☆|9:"},
        // Kana, kanji and half-width katakana joining a Japanese run; letters and digits
        // joining a run of them, but not inside markup.
        TokenizerCase{"のﾃﾞｰﾀ日本", "24:のデータ日本|9:"}, TokenizerCase{"日本ﾊﾟｽ｡", "24:日本パス|22:。|9:"},
        TokenizerCase{"ひらがなカタカナ漢字", "24:ひらがなカタカナ漢字|9:"},
        TokenizerCase{"abc123def", "2:abc123def|9:"}, TokenizerCase{"123abc", "2:123abc|9:"},
        TokenizerCase{"12<b>34", "1:12|77:<b>|1:34|9:"}, TokenizerCase{"a<font size=3>b", "2:a|77:<font size=3>|2:b|9:"},
        TokenizerCase{"x&#CSy", "2:x|77:&#CS|2:y|9:"}, TokenizerCase{"<aｂc>", "77:<a|2:b|77:c>|9:"}));

TEST(Tokenize, EmptyTextMakesNoToken) { EXPECT_TRUE(Tokens("").empty()); }

TEST(Tokenize, PositionsAreStartOffsetsInTheSource) {
  const std::vector<TToken> tokens = Tokens(Sjis("日本 abc。"));
  ASSERT_EQ(tokens.size(), 5u);
  const int positions[] = {0, 4, 5, 8, 10};
  for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].position, positions[i]);
}

TEST(Tokenize, TrimCutsTrailingBlanksOfTheSource) {
  std::string source = "abc   ";
  std::vector<TToken> tokens;
  Tokenize(source, tokens, true);
  EXPECT_EQ(source, "abc");
  EXPECT_EQ(Describe(tokens), "2:abc|9:");
  EXPECT_EQ(tokens.back().position, 3);
  EXPECT_EQ(Describe(Tokens("abc   ", false)), "2:abc|7:   |9:");
}

// A lead byte cut off at the end is dropped; a byte that begins no character stands alone.
TEST(Tokenize, LoneLeadByteAtTheEndIsDropped) {
  EXPECT_EQ(Describe(Tokens(Sjis("日本") + "\x88")), "24:日本|9:");
  EXPECT_EQ(Describe(Tokens("\x81")), "9:");
  EXPECT_EQ(Describe(Tokens("ab\xFF")), "2:ab|22:・|9:");
}

TEST(Tokenize, LongRunsAreCutWithinTheLimit) {
  std::string kanji;
  for (int i = 0; i < 5000; ++i) kanji += Sjis("漢");
  const std::vector<TToken> tokens = Tokens(kanji);
  std::size_t total = 0;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].type, kTokenJapanese);
    EXPECT_LE(tokens[i].text.size(), kTokenRunLimit + 1);
    total += tokens[i].text.size();
  }
  EXPECT_EQ(total, kanji.size());
  EXPECT_EQ(tokens.size(), 4u);  // 4002 + 4002 + 1996 bytes, then the end token
  // Single bytes are cut the same way.
  const std::vector<TToken> latin = Tokens(std::string(9000, 'a'));
  ASSERT_EQ(latin.size(), 4u);
  EXPECT_EQ(latin[0].text.size(), kTokenRunLimit);
  EXPECT_EQ(latin[1].position, static_cast<int>(kTokenRunLimit));
}

// A long run is cut at the last word boundary seen in it, so that no word is cut in two where
// one can be told: after a blank left out between two Japanese words, or where kana give way
// to kanji or katakana. A run with no boundary is cut at the limit.
TEST(Tokenize, LongRunsAreCutAtAWordBoundary) {
  struct TokenizerCase {
    const char* word;     // repeated
    const char* between;  // after each word
    bool cutBetweenWords;
    const char* cutInWord = "";  // where else in the word a piece may begin
  };
  for (const TokenizerCase& c : {TokenizerCase{"ファイル", " ", true}, TokenizerCase{"ファイル", "　", true},
                        TokenizerCase{"ひらがなと漢字", "", true, "漢字"}, TokenizerCase{"すべてのデータ", "", true, "データ"},
                        TokenizerCase{"データベースサーバー", "", false}}) {
    SCOPED_TRACE(c.word);
    const std::string word = Sjis(c.word);
    std::string source;
    for (int i = 0; i < 1500; ++i) source += (i > 0 ? Sjis(c.between) : std::string()) + word;
    const std::vector<TToken> tokens = Tokens(source);
    ASSERT_GE(tokens.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
      EXPECT_EQ(tokens[i].type, kTokenJapanese);
      EXPECT_LE(tokens[i].text.size(), kTokenRunLimit + 1);
      joined += tokens[i].text;
      // Each later piece begins a word (a word of kana then kanji is cut before its kanji), at
      // its place in the source.
      const std::string& t = tokens[i].text;
      if (i == 0) continue;
      const std::string inWord = Sjis(c.cutInWord);
      const bool atWord = t.compare(0, word.size(), word) == 0 || (!inWord.empty() && t.compare(0, inWord.size(), inWord) == 0);
      EXPECT_EQ(atWord, c.cutBetweenWords) << "piece " << i;
      EXPECT_EQ(source.compare(static_cast<std::size_t>(tokens[i].position), 4, t, 0, 4), 0);
    }
    std::string words;
    for (int i = 0; i < 1500; ++i) words += word;
    EXPECT_TRUE(joined == words);
  }
}

// The run buffer serves one text after another: nothing of a text (a long run cut at its
// limit, a walk ended by a cut lead byte) is left for the next one.
TEST(Tokenize, EachTextIsTokenizedOnItsOwn) {
  const std::string plain = Sjis("日本語です。abc");
  const std::string alone = Describe(Tokens(plain));
  std::string kanji;
  for (int i = 0; i < 2100; ++i) kanji += Sjis("漢");
  for (const std::string& before : {kanji, Sjis("日本") + "\x88", std::string(5000, 'a'), Sjis("ｱｲｳ")}) {
    Tokens(before);
    EXPECT_EQ(Describe(Tokens(plain)), alone) << before.size();
  }
}

// Whatever the bytes, the walk ends with the end token and every token stays within the run
// limit; the texts of the tokens cover the source but for a dropped trailing lead byte.
void ExpectSound(const std::string& source) {
  const std::vector<TToken> tokens = Tokens(source);
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens.back().type, kTokenEnd);
  for (const TToken& t : tokens) {
    EXPECT_LE(t.text.size(), kTokenRunLimit + 1);
    EXPECT_GE(t.position, 0);
    EXPECT_LE(t.position, static_cast<int>(source.size()));
  }
}

TEST(Tokenize, BadInputGivesAResult) {
  std::string kana;
  for (int i = 0; i < 50 * 1024; ++i) kana += Sjis("あ");
  ExpectSound(kana);
  ExpectSound(std::string(100 * 1024, '\xB1'));  // half-width ｱ
  std::mt19937 random(18);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(4096, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    ExpectSound(bytes);
  }
  ExpectSound(std::string(1000, '\x81'));  // lead bytes only
  ExpectSound(std::string("\x81\x00\x82", 3));
}

}  // namespace
