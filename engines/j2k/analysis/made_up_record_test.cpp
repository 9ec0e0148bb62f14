// Made-up records and the Korean-script rewriting, with a small fake of the Hangul sources.
#include "engines/j2k/analysis/made_up_record.h"
#include "engines/j2k/analysis/symbol_conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engines/common/test_texts.h"

namespace {

// Readings for 日 本 三 亞 連 邦 老 女, ア → 아, the interjection あ → 아.
class FakeScript : public KoreanScriptSource {
 public:
  void KatakanaToHangul(std::string& text) override {
    const std::string a = Sjis("ア");
    for (std::size_t at; (at = text.find(a)) != std::string::npos;) text.replace(at, 2, Ks("아"));
  }
  std::string HanjaReading(std::string_view hanja) override {
    static const std::map<std::string, std::string> readings = {
        {Ks("日"), Ks("일")}, {Ks("本"), Ks("본")}, {Ks("亞"), Ks("아")}, {Ks("三"), Ks("삼")},
        {Ks("連"), Ks("련")}, {Ks("邦"), Ks("방")}, {Ks("老"), Ks("로")},  {Ks("女"), Ks("녀")}};
    auto it = readings.find(std::string(hanja));
    return it == readings.end() ? "" : it->second;
  }
  std::string InterjectionReading(std::string_view kana) override {
    return kana == Sjis("あ") ? Ks("아") : "";
  }
};

std::string Script(const char* utf8, KoreanScriptOptions options = {}) {
  FakeScript fake;
  std::string text = Sjis(utf8);
  const std::size_t before = text.size();
  ToKoreanScript(text, options, fake);
  EXPECT_LE(text.size(), before);
  return text;
}

TEST(ToKoreanScript, RewritesCharacterByCharacter) {
  // Converted characters are KS X 1001; the others stay as they were.
  EXPECT_EQ(Script("日本"), Ks("일본"));
  EXPECT_EQ(Script("亜"), Ks("아"));            // through its KS X 1001 hanja
  EXPECT_EQ(Script("日本です"), Ks("일본"));    // kana dropped
  EXPECT_EQ(Script("日、本"), Ks("일, 본"));   // 、 kept as ", "
  EXPECT_EQ(Script("a日☆"), Ks("a일☆"));
  EXPECT_EQ(Script("日です", {false, false}), Ks("日です"));
  EXPECT_EQ(Script("日です", {true, false}), Ks("일です"));
  // No reading: the kanji as KS X 1001 writes it, never its Shift_JIS bytes.
  EXPECT_EQ(Script("峠"), JapaneseToKsText(Sjis("峠")));
  EXPECT_NE(Script("峠"), Sjis("峠"));
}

// A word read by its characters begins by the initial sound rule: 연방, not 련방; the same
// sounds later in the word keep their ㄹ and ㄴ.
TEST(ToKoreanScript, FirstCharacterByTheInitialSoundRule) {
  EXPECT_EQ(Script("連邦"), Ks("연방"));
  EXPECT_EQ(Script("老女"), Ks("노녀"));
  EXPECT_EQ(Script("女"), Ks("여"));
  EXPECT_EQ(Script("邦連"), Ks("방련"));
}

struct RecordCase {
  const char* text;
  const char* korean;
  const char* classCode;
  const char* features;
};

TEST(MakeRecData, FieldsByFirstCharacter) {
  const RecordCase cases[] = {
      {"日", "일", "N110", "NmOn"},  {"日本", "일본", "N110", "Nm"},
      {"三", "삼", "N110", "NjOn"},  {"アア", "아아", "N110", "Nm"},
      {"イ", "", "N110", "Nm"},      {"ほげ", "", "N110", "Nm"},
      {"ABC123", "ABC123", "N110", "Nm"}, {"12a", "12a", "N110", "Nd"},
      {"「", "「", "N110", "Nm"},   {"』", "」", "N600", "Nm"},  // a closing mark, not a noun
      {"、", ",", "N110", "Nm"},     {"（", "(", "N110", "Nm"},
      {"(", "(", "N600", "Nm"},      {"#", "#", "N110", "Nm"},
  };
  FakeScript fake;
  for (const RecordCase& c : cases) {
    const std::string text = Sjis(c.text);
    j2k::CRecList r = MakeRecData(text, false, {}, {}, fake);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->surface, text);
    EXPECT_EQ(FromKs(r->korean), c.korean) << c.text;
    EXPECT_EQ(r->class_code, c.classCode) << c.text;
    EXPECT_EQ(r->features, c.features) << c.text;
  }
  // KS X 1001 parentheses left by an earlier conversion are closing classes too.
  EXPECT_EQ(MakeRecData("\xA3\xA8", false, {}, {}, fake)->class_code, "N600");
}

TEST(MakeRecData, HonorificPrefixAndInterjection) {
  FakeScript fake;
  EXPECT_EQ(MakeRecData(Sjis("御"), true, {}, {}, fake)->korean, "");
  const std::string a = Sjis("あ");
  EXPECT_EQ(FromKs(MakeRecData(a, false, {"<a href=x>", "</A>"}, {}, fake)->korean), "아");
  // Any other hiragana word is written in Hangul by the sounds of its katakana.
  EXPECT_EQ(FromKs(MakeRecData(a, false, {"<b>", "</A>"}, {}, fake)->korean), "아");
  EXPECT_EQ(FromKs(MakeRecData(Sjis("ああ"), false, {}, {}, fake)->korean), "아아");
  // Without an interjection reading or a Hangul spelling, the kana goes through the rewriting
  // (and is dropped).
  EXPECT_EQ(MakeRecData(Sjis("い"), false, {"<A", "</a>"}, {}, fake)->korean, "");
}

}  // namespace
