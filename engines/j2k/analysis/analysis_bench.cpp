// Throughput of the Japanese front end, in bytes of Shift_JIS per second: tokenizing a long
// Japanese text, the tokenizer with the number scan and the KS X 1001 conversion of symbol
// tokens that the drivers run on every token, the validity checks of every cut, and the whole
// analysis into word nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engines/j2k/analysis/inflection_analyses.h"
#include "engines/j2k/analysis/inflection_fixture.h"
#include "engines/j2k/analysis/number_record.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/segment_analysis.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/words/special_rules.h"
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

// Builds the text on the first call and keeps it for the rest of the run. The benchmarks fetch it
// before their timed loops, so neither the conversion nor the repetition enters the throughput.
const std::string& LongText() {
  static const std::string text = [] {
    // The paragraphs are converted once and repeated as Shift_JIS bytes, since the tokenizer reads
    // that encoding and the byte counts reported below are meant in it.
    const std::string paragraph = plat::Utf8ToSjis(kParagraphs);
    // Only whole copies are appended, so no two-byte character is cut at the end. The size passes
    // 2,097,152 bytes by less than one copy.
    std::string out;
    while (out.size() < 2 * 1024 * 1024) out += paragraph;
    return out;
  }();
  return text;
}

void BM_Tokenize(benchmark::State& state) {
  const std::string& text = LongText();
  for (auto _ : state) {
    // The tokenizer gets a string of its own in each round, so the shared text stays the same for
    // every benchmark. The copy is made inside the loop and therefore counts in the measured time.
    std::string source = text;
    std::vector<TToken> tokens;
    Tokenize(source, tokens, true);
    // Makes the result observable, so that the compiler cannot drop the work as unused.
    benchmark::DoNotOptimize(tokens.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);

// Times tokenizing plus one more pass over the tokens: text tokens are scanned for numbers at each
// position, and the others go through the symbol conversion.
void BM_TokenizeNumbersSymbols(benchmark::State& state) {
  const std::string& text = LongText();
  // Kept outside the loop so that its capacity is reused; it grows to the largest symbol token and
  // is seldom allocated again.
  std::vector<char> buffer;
  for (auto _ : state) {
    std::string source = text;
    std::vector<TToken> tokens;
    Tokenize(source, tokens, true);
    std::size_t found = 0;
    for (const TToken& token : tokens) {
      if (token.type == kTokenJapanese || token.type == kTokenDigits ||
          token.type == kTokenLatin) {
        // The step has no fixed size, so the loop header leaves it out and the body advances i.
        for (std::size_t i = 0; i < token.text.size();) {
          const NumberMatch m = RecognizeNumber(token.text, i);
          found += m.length;
          // A match is skipped as a whole, otherwise one character is: two bytes from 0x80 up, one
          // below. A match of 4 bytes at 0 continues at 4, and a failed try at a Latin letter
          // moves on by 1. Without the fallback a length of 0 would never end the loop.
          i += m.length ? m.length : (static_cast<unsigned char>(token.text[i]) >= 0x80 ? 2 : 1);
        }
      } else {
        // Gives two output bytes for each input byte and one more: a token of 2 bytes gets 5.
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

// The whole analysis of the long text as the drivers run it: the tokenizer, then segment
// analysis with the verb, adjective and adjectival-noun analyses and the validity rules for
// every Japanese, digit and Latin token, one sentence per sentence-ending token. The dictionary
// holds the words of the text, the endings of the inflection tests and 100,000 other words.
struct AnalysisFixture {
  AnalysisFixture() {
    // The inflection tests' entries come first because they hold the endings; the words below add
    // mostly stems and particles.
    std::vector<j2k::test::Entry> entries = j2k::test::InflectionEntries();
    struct Word {
      const char* surface;
      const char* korean;
      const char* cls;
    };
    // Verbs and adjectives stand here by their stem, with the kind in the second character of the
    // class and, for verbs, the conjugation class in the fourth. 食べる would be 食べ with A407; 買 with
    // A400 leaves った to be found as its inflection.
    const Word words[] = {
        {"昨日", "어제", "A110"}, {"午後", "오후", "A110"}, {"駅前", "역앞", "A110"}, {"小さな", "작은", "A110"},
        {"本屋", "서점", "A110"}, {"地図", "지도", "A110"}, {"冊", "권", "A110"}, {"店主", "주인", "A110"},
        {"歳", "세", "A110"}, {"男性", "남성", "A110"}, {"町", "마을", "A110"}, {"年", "년", "A110"},
        {"以上", "이상", "A110"}, {"昔", "옛날", "A110"}, {"通り", "거리", "A110"}, {"川", "강", "A110"},
        {"彼", "그", "A110"}, {"枚", "장", "A110"}, {"帰り道", "귀갓길", "A110"}, {"雨", "비", "A110"},
        {"近く", "근처", "A110"}, {"カフェ", "카페", "A110"}, {"コーヒー", "커피", "A110"}, {"注文", "주문", "A110"},
        {"窓", "창", "A110"}, {"外", "밖", "A110"}, {"傘", "우산", "A110"}, {"学生", "학생", "A110"},
        {"店内", "가게안", "A110"}, {"テレビ", "텔레비전", "A110"}, {"経済", "경제", "A110"},
        {"見通し", "전망", "A110"}, {"専門家", "전문가", "A110"}, {"意見", "의견", "A110"},
        {"成長率", "성장률", "A110"}, {"程度", "정도", "A110"}, {"見込み", "전망", "A110"}, {"家", "집", "A110"},
        {"机", "책상", "A110"}, {"上", "위", "A110"}, {"紙", "종이", "A110"}, {"端", "끝", "A110"},
        {"線", "선", "A110"}, {"文字", "문자", "A110"}, {"中心", "중심", "A110"}, {"大きな", "큰", "A110"},
        {"寺", "절", "A110"}, {"周り", "주변", "A110"}, {"市場", "시장", "A110"}, {"職人", "장인", "A110"},
        {"明日", "내일", "A110"}, {"図書館", "도서관", "A110"}, {"歴史", "역사", "A110"}, {"検索", "검색", "A110"},
        {"資料", "자료", "A110"}, {"手", "손", "A110"}, {"別", "별", "A110"}, {"もの", "것", "A110"},
        {"こと", "것", "A110"}, {"たち", "들", "A110"}, {"少し", "조금", "A110"}, {"まだ", "아직", "A110"},
        {"もっと", "더", "A110"}, {"はっきり", "분명히", "A110"}, {"この", "이", "A110"}, {"その", "그", "A110"},
        {"また", "또", "A110"}, {"の", "의", "A200"}, {"で", "에서", "A200"}, {"を", "을", "A200"},
        {"は", "는", "A200"}, {"に", "에", "A200"}, {"と", "와", "A200"}, {"が", "이", "A200"},
        {"へ", "에", "A200"}, {"から", "부터", "A200"}, {"も", "도", "A200"}, {"や", "나", "A200"},
        {"という", "라는", "A200"}, {"ながら", "면서", "A200"}, {"ので", "므로", "A200"}, {"について", "에 대해", "A200"},
        {"ん", "", "A200"}, {"です", "입니다", "A200"}, {"よ", "요", "A200"}, {"だ", "이다", "A200"},
        {"そう", "그렇게", "A200"}, {"買", "사", "A400"}, {"過ぎ", "지나", "A407"}, {"住", "살", "A405"},
        {"い", "있", "A407"}, {"流れ", "흐르", "A407"}, {"指さ", "가리키", "A403"}, {"くれ", "주", "A407"},
        {"降", "내리", "A408"}, {"始め", "시작하", "A407"}, {"入", "들어가", "A408"}, {"持", "가지", "A404"},
        {"走", "달리", "A408"}, {"伝え", "전하", "A407"}, {"な", "되", "A408"}, {"着", "도착하", "A401"},
        {"広げ", "펼치", "A407"}, {"み", "보", "A407"}, {"変わ", "변하", "A408"}, {"破れ", "찢어지", "A407"},
        {"読め", "읽을 수 있", "A407"}, {"あ", "있", "A408"}, {"並", "늘어서", "A406"}, {"わか", "알", "A408"},
        {"調べ", "조사하", "A407"}, {"思", "생각하", "A400"}, {"取", "잡", "A408"}, {"し", "하", "A403"},
        {"古", "낡", "A701"}, {"黄色", "노랗", "A701"}, {"詳し", "자세하", "A701"}, {"楽し", "즐겁", "A701"},
        {"便利", "편리하", "A801"}, {"さ", "함", "A110"},
    };
    for (const Word& w : words) {
      // Both sides are converted because the look-up compares the bytes of the Shift_JIS text, and
      // the Korean is kept in the KS code page.
      entries.push_back({plat::Utf8ToSjis(w.surface), plat::Utf8ToKs(w.korean), w.cls, "", "", "GN", ""});
    }
    // A fixed seed repeats the same draws in each run with the same standard library, so timings
    // are taken against the same dictionary.
    std::mt19937 rng(42);
    // Lead and trail bytes stay within valid Shift_JIS ranges, and the trail stops before 0x7F,
    // which is no trail byte.
    std::uniform_int_distribution<int> len(2, 4), lead(0x88, 0x9F), trail(0x40, 0x7E);
    for (int i = 0; i < 100000; ++i) {
      std::string key;
      // The length is drawn once, when the loop starts, and counts characters: a draw of 3 gives a
      // key of 6 bytes. Equal keys may come up and are added again.
      for (int n = len(rng); n > 0; --n) {
        key.push_back(static_cast<char>(lead(rng)));
        key.push_back(static_cast<char>(trail(rng)));
      }
      entries.push_back({key, "\xB0\xA1", "A110", "", "", "GN", ""});
    }
    // The order matters: the file must exist before the dictionary opens it, and the resources
    // take a pointer to the opened dictionary.
    j2k::test::WriteDictionary(dir.path(), entries);
    dict = std::make_unique<j2k::trie_record_jis>(dir.File("JisJK.da"));
    resources = std::make_unique<j2k::CJ2K_Resources>(dict.get());
  }
  // Members are destroyed in reverse order, so the resources go before the dictionary they point
  // to, and the directory with its file goes last.
  j2k::test::TempDir dir;
  std::unique_ptr<j2k::trie_record_jis> dict;
  std::unique_ptr<j2k::CJ2K_Resources> resources;
};

void BM_AnalyzeText(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the number
  // of iterations; the large dictionary is then built once, before the timed loop.
  static AnalysisFixture fixture;
  const std::string& text = LongText();
  std::size_t words = 0;
  for (auto _ : state) {
    std::string source = text;
    std::vector<TToken> tokens;
    Tokenize(source, tokens, true);
    // Made anew in each round, since it keeps the address of this round's tokens.
    j2k::InflectionAnalyses inflection(*fixture.dict, fixture.resources.get(), tokens);
    j2k::SegmentEnvironment env;
    env.lookup = [&](std::string_view t) {
      j2k::CRecList out;
      fixture.dict->GetWordInfo(t, &out, j2k::kFilterAll);
      return out;
    };
    // The environment holds plain addresses of objects declared before the analyzer, so they are
    // still alive when the analyzer is destroyed.
    env.tokens = &tokens;
    env.resources = fixture.resources.get();
    env.inflection = &inflection;
    j2k::SegmentAnalyzer analyzer(std::move(env));
    j2k::SpecialRuleCursors cursors;
    j2k::TSentence sentence(nullptr, &cursors, nullptr);
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
      const TToken& t = tokens[static_cast<std::size_t>(i)];
      if (t.type == kTokenJapanese || t.type == kTokenDigits || t.type == kTokenLatin) {
        // A segment that yields no words falls back to one node for the whole token, so that its
        // text is not lost from the sentence.
        if (analyzer.AnalyzeSegment(i, t.text, sentence).empty()) analyzer.AnalyzeWholeToken(i, sentence);
      } else if (t.type == kTokenJapaneseStop || t.type == kTokenLineBreak) {
        // The nodes are counted before Clear empties the sentence for the next one. The stop or
        // line break itself adds no node.
        for (j2k::TWordNode* w = sentence.First(); w; w = sentence.Seek(1)) ++words;
        sentence.Clear();
      } else {
        analyzer.AnalyzeWholeToken(i, sentence);
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  // The total runs over all iterations; the averaging flag divides it, so the counter shows the
  // words of one pass.
  state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnalyzeText)->Unit(benchmark::kMillisecond);

}  // namespace

// The validity checks the analysis makes at every cut: here one per character, of the one- and
// two-character words there against the text after them, as a noun, a particle and a verb stem.
void BM_ValidityChecks(benchmark::State& state) {
  const std::string& text = LongText();
  j2k::CJ2K_Resources resources(nullptr);
  for (auto _ : state) {
    int refused = 0;
    // The bound leaves at least 4 bytes in rest, so substr(4) cannot go past the end and throw.
    // With 10 bytes of text the last possible start is 6, where the text after the verb stem is
    // empty.
    for (std::size_t i = 0; i + 4 <= text.size();) {
      const std::size_t step = static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
      const std::string_view rest(text.data() + i, text.size() - i);
      // The text after the cut comes first and the word before it second. The comparison adds 1
      // for a refusal and 0 otherwise.
      refused += resources.CheckValidity(rest.substr(step), rest.substr(0, step), '1', 'X') == j2k::kCutRefused;
      refused += resources.CheckValidity(rest.substr(step), rest.substr(0, step), '2', 'X') == j2k::kCutRefused;
      // The verb stem is always 4 bytes, two full-width characters, while the position moves by
      // one character, so successive stems overlap.
      refused += resources.CheckValidity(rest.substr(4), rest.substr(0, 4), '4', 'X') == j2k::kCutRefused;
      i += step;
    }
    benchmark::DoNotOptimize(refused);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValidityChecks)->Unit(benchmark::kMillisecond);
