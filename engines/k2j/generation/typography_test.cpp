// Japanese typography over the outputs of a sentence's segments.
#include "engines/k2j/generation/typography.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/test_texts.h"

namespace {

using k2j::OutputEnd;

// Segments written "|"-separated in UTF-8; the result joined the same way, so that a test
// also shows which segment each change stays in.
std::string Apply(const std::string& segments, OutputEnd& end) {
  std::vector<std::string> texts;
  std::size_t start = 0;
  for (std::size_t bar; (bar = segments.find('|', start)) != std::string::npos; start = bar + 1)
    texts.push_back(Sjis(segments.substr(start, bar - start)));
  texts.push_back(Sjis(segments.substr(start)));
  std::vector<std::string*> outputs;
  for (std::string& t : texts) outputs.push_back(&t);
  // Each output is handed over once, in order, and only when it is final.
  std::vector<std::string> handed;
  k2j::ApplyJapaneseTypography(outputs, end,
                               [&handed](const std::string& out) { handed.push_back(out); });
  EXPECT_EQ(handed, texts) << segments;
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) joined += (i ? "|" : "") + FromSjis(texts[i]);
  return joined;
}

struct TypographyCase {
  const char* segments;
  const char* expected;
};

TEST(JapaneseTypography, PunctuationAndBlanksOfOneSentence) {
  const TypographyCase cases[] = {
      {"はい|,| |分かりました|.", "はい|、||分かりました|。"},
      {"容量は| |2|GB|で| |HDMI| |端子があります|.", "容量は||2|GB|で||HDMI||端子があります|。"},
      {"待ってください|.|.|.", "待ってください|…||"},
      {"待ってください|...", "待ってください|…"},
      // Left as they are: numbers, file names, Latin text and its blanks, symbols.
      {"1|.|5|倍", "1|.|5|倍"},
      {"ファイル|.|txt|を開きます|.", "ファイル|.|txt|を開きます|。"},
      {"Hello| |world|.", "Hello| |world|."},
      {"ソウル| |┌─┐", "ソウル| |┌─┐"},
      {"ソウル| |トム", "ソウル| |トム"},  // only beside a number or a Latin word
      {"(| |ソウル", "(| |ソウル"},
      {"ソウル|,|1", "ソウル|、|1"},
      {"", ""},
      // Question and exclamation marks after Japanese are full-width, a run each.
      {"保存しますか|?", "保存しますか|？"},
      // a polite question asks with か, in the segment of the predicate
      {"忙しかったです|?", "忙しかったですか|？"},
      {"行きません|?", "行きませんか|？"},
      {"食べる|?", "食べる|？"},
      {"何ですか|?", "何ですか|？"},
      {"本当ですか|?!| |はい", "本当ですか|？！||はい"},
      {"できました|!|)", "できました|！|)"},
      {"OK|?", "OK|?"},
      {"(|?|)", "(|?|)"},
      // A placeholder stands where a number does: no blank between it and Japanese.
      {"最大| |%d|文字", "最大||%d|文字"},
      {"ポート| |{0}", "ポート||{0}"},
      // A percent sign ends its number: no blank after it either.
      {"50%| |完了", "50%||完了"},
      {"%d%%| |完了", "%d%%||完了"},
      // What a text ends with is its last character, though its second byte be a letter (ア is
      // 83 41) or bytes that may begin a character stand before it (り is 82 E8).
      {"ア| |HDMI", "ア||HDMI"},
      {"りア| |HDMI", "りア||HDMI"},
      {"りa| |ソウル", "りa||ソウル"},
      {"りり| |2", "りり||2"},
      // A full-width mark the generation wrote is a mark as those made here: no blank after it.
      {"行きます|。| |Next", "行きます|。||Next"},
      {"はい|、| |2", "はい|、||2"},
      {"本当|？| |OK", "本当|？||OK"},
      {"本当|！| |OK", "本当|！||OK"},
      {"本当|。|。", "本当|。|。"},
      // A blank that ends the line stays, after a mark too.
      {"空白がある| ", "空白がある| "},
      {"終わり|.| ", "終わり|。| "},
      {"終わり|.|\t", "終わり|。|\t"},
  };
  for (const TypographyCase& c : cases) {
    OutputEnd end = OutputEnd::kNothing;
    EXPECT_EQ(Apply(c.segments, end), c.expected) << c.segments;
  }
}

TEST(JapaneseTypography, CarriesOverToTheNextSentence) {
  OutputEnd end = OutputEnd::kNothing;
  EXPECT_EQ(Apply("行きます|.", end), "行きます|。");
  EXPECT_EQ(Apply(" |はい", end), "|はい");  // no blank after 。
  end = OutputEnd::kNothing;
  EXPECT_EQ(Apply("ええと|.|.", end), "ええと|…|");
  EXPECT_EQ(Apply(".| |そうです", end), "||そうです");  // the run goes on, then its blank
  end = OutputEnd::kNothing;
  EXPECT_EQ(Apply("OK|.", end), "OK|.");
  EXPECT_EQ(Apply(" |Next", end), " |Next");
}

}  // namespace
