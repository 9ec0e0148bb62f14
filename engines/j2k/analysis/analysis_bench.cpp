// Throughput of the Japanese front end, in bytes of Shift_JIS per second: tokenizing a long
// Japanese text, and the tokenizer with the number scan and the KS X 1001 conversion of
// symbol tokens that the drivers run on every token; the validity checks of every cut.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engines/j2k/analysis/number_record.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "platform/codepage.h"

namespace {

// A few paragraphs of plain Japanese prose with the usual mix of kanji, kana, digits, Latin
// words and punctuation, repeated to about 2 MB.
const char kParagraphs[] =
    "昨日の午後、駅前の小さな本屋で古い地図を三冊買った。店主は七十歳を過ぎた男性で、"
    "この町に五十年以上住んでいるという。「昔はこの通りに川が流れていたんですよ」と、"
    "彼は地図の一枚を指さしながら話してくれた。\r\n"
    "帰り道、雨が降り始めたので、近くのカフェに入ってコーヒーを注文した。窓の外では、"
    "傘を持たない学生たちが走っていた。店内のテレビは、2025年の経済見通しについて"
    "専門家の意見を伝えていた。ＧＤＰの成長率は１．５％程度になる見込みだそうだ。\r\n"
    "家に着いてから、買った地図を机の上に広げてみた。紙は黄色く変わり、端は少し破れて"
    "いるが、線や文字はまだはっきりと読める。町の中心には大きな寺があり、その周りに"
    "市場や職人の家が並んでいたことがわかる。明日は図書館へ行って、この町の歴史をもっと"
    "詳しく調べてみようと思う。Webで検索するのも便利だが、古い資料を手に取って読む"
    "楽しさは、また別のものだ。\r\n";

const std::string& LongText() {
  static const std::string text = [] {
    const std::string paragraph = plat::Utf8ToSjis(kParagraphs);
    std::string out;
    while (out.size() < 2 * 1024 * 1024) out += paragraph;
    return out;
  }();
  return text;
}

void BM_Tokenize(benchmark::State& state) {
  const std::string& text = LongText();
  for (auto _ : state) {
    std::string source = text;
    std::vector<TToken> tokens;
    Tokenize(source, tokens, true);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);

void BM_TokenizeNumbersSymbols(benchmark::State& state) {
  const std::string& text = LongText();
  std::vector<char> buffer;
  for (auto _ : state) {
    std::string source = text;
    std::vector<TToken> tokens;
    Tokenize(source, tokens, true);
    std::size_t found = 0;
    for (const TToken& token : tokens) {
      if (token.type == kTokenJapanese || token.type == kTokenDigits ||
          token.type == kTokenLatin) {
        for (std::size_t i = 0; i < token.text.size();) {
          const NumberMatch m = RecognizeNumber(token.text, i);
          found += m.length;
          i += m.length ? m.length : (static_cast<unsigned char>(token.text[i]) >= 0x80 ? 2 : 1);
        }
      } else {
        buffer.resize(token.text.size() * 2 + 1);
        found += ConvertJapaneseSymbols(token.text.data(), token.text.size(), buffer.data());
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizeNumbersSymbols)->Unit(benchmark::kMillisecond);

}  // namespace

// The validity checks the analysis makes at every cut: here one per character, of the one- and
// two-character words there against the text after them, as a noun, a particle and a verb stem.
void BM_ValidityChecks(benchmark::State& state) {
  const std::string& text = LongText();
  j2k::CJ2K_Resources resources(nullptr);
  for (auto _ : state) {
    int refused = 0;
    for (std::size_t i = 0; i + 4 <= text.size();) {
      const std::size_t step = static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
      const std::string_view rest(text.data() + i, text.size() - i);
      refused += resources.CheckValidity(rest.substr(step), rest.substr(0, step), '1', 'X') == j2k::kCutRefused;
      refused += resources.CheckValidity(rest.substr(step), rest.substr(0, step), '2', 'X') == j2k::kCutRefused;
      refused += resources.CheckValidity(rest.substr(4), rest.substr(0, 4), '4', 'X') == j2k::kCutRefused;
      i += step;
    }
    benchmark::DoNotOptimize(refused);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValidityChecks)->Unit(benchmark::kMillisecond);
