// Segment analysis over a small fixture dictionary, with a stand-in for the inflection analyses
// that knows a few forms of verbs of the く class and endings from the dictionary.
#include "engines/j2k/analysis/segment_analysis.h"

#include "engines/j2k/analysis/inflection_analyses.h"
#include "engines/j2k/analysis/inflection_fixture.h"
#include "engines/j2k/analysis/reading_order.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "engines/j2k/dict/test_support.h"
#include "engines/common/literal.h"
#include "engines/j2k/words/special_rules.h"
#include "engines/common/test_texts.h"

namespace j2k {
namespace {

using test::Entry;

struct FakeVerb : TYougoWord {
  std::size_t formLength = 0;
};

// Verbs: the forms き (continuative, 10), く (0) and いた (past, 6) after the stem; their
// endings are the dictionary's class-5 hits after the form. Adjectives: the endings after the
// stem, or after すぎ for the excess form.
class FakeInflection : public InflectionAnalysis {
 public:
  RecordLookup lookup;
  std::set<std::string> refused;  // words the validity check refuses (Shift_JIS)
  std::vector<char> adjectiveForms;
  int irregularCalls = 0;
  int zeroLengthVerbs = 0;  // verbs that claim to cover nothing
  int voice = 0;            // the voice every verb is found with
  std::vector<std::pair<std::string, int>> forms = {{Sjis("き"), 10}, {Sjis("く"), 0}, {Sjis("いた"), 6}};

  std::unique_ptr<TYougoWord> NewVerb(int) override { return std::make_unique<FakeVerb>(); }
  bool AnalyzeVerbForm(TYougoWord& verb, const std::string& text, int offset, CRecList& records) override {
    const std::size_t after = static_cast<std::size_t>(offset) + records->surface.size();
    for (const auto& [form, column] : forms) {
      if (text.compare(after, form.size(), form) == 0) {
        verb.form = column;
        static_cast<FakeVerb&>(verb).formLength = form.size();
        return true;
      }
    }
    return false;
  }
  bool AnalyzeVerbEndings(TWordNode& node, const CRecData*) override {
    if (zeroLengthVerbs > 0) {
      node.SetLength(0);
      return true;
    }
    node.Yougo()->voice = voice;
    const auto* verb = static_cast<const FakeVerb*>(node.Info());
    return AttachEndings(node, node.GetSurface().size() + verb->formLength);
  }
  TWordNode* AnalyzeIrregularVerb(std::shared_ptr<const std::string>, int, int) override {
    ++irregularCalls;
    return nullptr;
  }
  std::unique_ptr<TYougoWord> NewAdjective(char) override { return std::make_unique<TYougoWord>(); }
  bool AnalyzeAdjectiveEndings(TWordNode& node, char) override {
    const char form = static_cast<char>(node.Yougo()->form);
    adjectiveForms.push_back(form);
    return AttachEndings(node, node.GetSurface().size() + (form == 'x' ? Sjis("すぎ").size() : 0));
  }
  bool CheckValidity(std::string_view, std::string_view word, char, char) override {
    return refused.count(std::string(word)) == 0;
  }

 private:
  bool AttachEndings(TWordNode& node, std::size_t stemAndForm) {
    const std::size_t at = static_cast<std::size_t>(node.Start()) + stemAndForm;
    CRecList hits = at < node.SourceText().size() ? lookup(std::string_view(node.SourceText()).substr(at)) : nullptr;
    while (hits && hits->class_code[1] != '5') hits = std::move(hits->next);
    int ending = 0;
    if (hits) {
      node.Yougo()->endings = std::make_unique<TCandidateSet>(std::move(hits), ' ');
      ending = node.Yougo()->endings->SurfaceLength();
    }
    node.SetLength(static_cast<int>(stemAndForm) + ending);
    return true;
  }
};

using Words = std::vector<std::string>;

// A segment (UTF-8) and the words it is analysed into.
struct SegmentCase {
  const char* text;
  Words words;
};

class SegmentAnalysisTest : public ::testing::Test {
 protected:
  // Writes the dictionary (surfaces and Korean texts in UTF-8) and makes the analyser.
  // With `direct`, the analyser calls the dictionary straight and `lookup` only makes the
  // records of numbers; lookUps_ counts what goes through `lookup`.
  void Open(std::vector<Entry> entries, bool direct = false) {
    for (Entry& e : entries) {
      e.surface = Sjis(e.surface);
      e.korean = Ks(e.korean);
      if (e.dic_code.empty()) e.dic_code = "GN";
    }
    test::WriteDictionary(dir_.path(), entries);
    dic_ = std::make_unique<trie_record_jis>(dir_.File("JisJK.da"));
    ASSERT_EQ(dic_->loaded(), 1);
    SegmentEnvironment env;
    env.lookup = [this](std::string_view text) {
      ++lookUps_;
      CRecList out;
      dic_->GetWordInfo(text, &out, kFilterAll);
      return out;
    };
    if (direct) env.dictionary = dic_.get();
    env.tokens = &tokens_;
    env.inflection = &inflection_;
    inflection_.lookup = [this](std::string_view text) {
      CRecList out;
      dic_->GetWordInfo(text, &out, kFilterAll);
      return out;
    };
    analyzer_ = std::make_unique<SegmentAnalyzer>(std::move(env));
  }

  // Analyses one Japanese token (UTF-8) and answers its words as "surface@start+length=korean"
  // in sentence order, with "+ending" for an inflecting word with endings.
  std::vector<std::string> Analyze(const std::string& utf8, std::string* result = nullptr) {
    tokens_ = {{kTokenJapanese, 0, Sjis(utf8)}, {kTokenEnd, 0, ""}};
    const std::string r = analyzer_->AnalyzeSegment(0, tokens_[0].text, sentence_);
    if (result) *result = r;
    return Placed();
  }
  // Each text analysed into a sentence of its own.
  void ExpectWords(const std::vector<SegmentCase>& cases) {
    for (const SegmentCase& c : cases) {
      sentence_.Clear();
      EXPECT_EQ(Analyze(c.text), c.words) << c.text;
    }
  }
  std::vector<std::string> Placed() {
    std::vector<std::string> out;
    for (TWordNode* w = sentence_.First(); w; w = sentence_.Seek(1)) {
      // A word without entry may keep its Japanese as its Korean text.
      const std::string korean = w->GetKorean(0);
      std::string s = FromSjis(w->GetSurface()) + "@" + std::to_string(w->Start()) + "+" +
                      std::to_string(w->GetLength()) + "=" +
                      (korean == w->GetSurface() ? FromSjis(korean) : FromKs(korean));
      if (w->GetEndingCandidateCount() > 0) s += "+" + FromSjis(w->GetEndingSurface());
      out.push_back(s);
    }
    return out;
  }

  test::TempDir dir_;
  std::unique_ptr<trie_record_jis> dic_;
  int lookUps_ = 0;
  std::vector<TToken> tokens_;
  FakeInflection inflection_;
  std::unique_ptr<SegmentAnalyzer> analyzer_;
  SpecialRuleCursors cursors_;
  TSentence sentence_{nullptr, &cursors_, nullptr};
};

TEST_F(SegmentAnalysisTest, SentenceIntoWordsWithCandidatesAndEndings) {
  Open({{"私", "저", "N110"},       {"は", "는", "N200"},   {"学校", "학교", "N110"},
        {"学", "학", "N110"},       {"へ", "에", "N200"},   {"行", "가&A1@", "N401"},
        {"行", "행", "N110"},       {"ます", "1ㅂ니다", "N5:0"}, {"ま", "마", "N110"}});
  std::string result;
  EXPECT_EQ(Analyze("私は学校へ行きます", &result),
            (Words{"私@0+2=저", "は@2+2=는", "学校@4+4=학교", "へ@8+2=에", "行@10+8=가&A1@+ます"}));
  EXPECT_EQ(result, "1");
  TWordNode* verb = sentence_.GetTail();
  EXPECT_EQ(verb->GetInfoType(), 10);
  EXPECT_EQ(verb->GetCandidateCount(), 1);  // the noun reading 행 is another group
  EXPECT_EQ(FromKs(verb->GetEndingKorean(0)), "1ㅂ니다");
  EXPECT_EQ(verb->Info()->nextTokenType, kTokenEnd);
  // Every word knows its segment and token.
  for (TWordNode* w = sentence_.First(); w; w = sentence_.Seek(1)) {
    EXPECT_EQ(w->SourceText(), Sjis("私は学校へ行きます"));
    EXPECT_EQ(w->TokenIndex(), 0);
  }
}

// The analyser that calls the dictionary straight places the same words as the one that goes
// through the look-up function: every hit under no filter, and the longest hit of a place
// (which ends the runs of characters without entry) the same.
TEST_F(SegmentAnalysisTest, DictionaryCalledStraightPlacesWhatTheLookUpPlaces) {
  const std::vector<Entry> entries = {
      {"私", "저", "N110"},   {"は", "는", "N200"},  {"学校", "학교", "N110"},   {"学", "학", "N110"},
      {"へ", "에", "N200"},   {"行", "가&A1@", "N401"}, {"行", "행", "N110"},   {"ます", "1ㅂ니다", "N5:0"},
      {"はこ", "상자", "N110"}, {"こ", "고", "N110"},  {"の", "의", "N200"},    {"閾値", "역치", "N110"},
      {"設定", "설정", "N110"}, {"ここ", "여기", "N110"}, {"で", "에서", "N200"}, {"ー", "장음", "S110"}};
  const char* texts[] = {"私は学校へ行きます", "はこの学校", "閾設定", "ここでぬぬ学校", "カタカナ学校", "こーは"};
  std::vector<std::vector<std::string>> through;
  Open(entries);
  for (const char* t : texts) {
    sentence_.Clear();
    through.push_back(Analyze(t));
  }
  ASSERT_GT(lookUps_, 0);
  sentence_.Clear();
  Open(entries, true);
  lookUps_ = 0;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    sentence_.Clear();
    EXPECT_EQ(Analyze(texts[i]), through[i]) << texts[i];
  }
  EXPECT_EQ(lookUps_, 0);
}

// A placed word without inflection lets go of the other hits of its place (nothing reads them
// later); an inflecting word keeps them for the compound merges at the sentence end.
TEST_F(SegmentAnalysisTest, PlacedPlainWordsFreeTheirOtherHitsVerbsKeepThem) {
  Open({{"学校", "학교", "N110"}, {"学", "학", "N110"}, {"へ", "에", "N200"},
        {"行", "가&A1@", "N401"}, {"行", "행", "N110"}, {"ます", "1ㅂ니다", "N5:0"}});
  ASSERT_EQ(Analyze("学校へ行きます"), (Words{"学校@0+4=학교", "へ@4+2=에", "行@6+8=가&A1@+ます"}));
  const TWordNode* noun = sentence_.GetHead();
  const TWordNode* verb = sentence_.GetTail();
  ASSERT_NE(noun->Candidates(), nullptr);
  EXPECT_EQ(noun->Candidates()->RemainingHits(), nullptr);
  ASSERT_NE(verb->Candidates(), nullptr);
  const CRecData* kept = verb->Candidates()->RemainingHits();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(FromKs(kept->korean), "행");
}

// Every word reads the text of its own segment, also when the segments of a sentence are many
// and when a later sentence's segments take the place of an earlier one's.
TEST_F(SegmentAnalysisTest, EachWordKeepsTheTextOfItsOwnSegment) {
  Open({{"学校", "학교", "N110"}, {"へ", "에", "N200"}, {"本", "책", "N110"}});
  const auto analyzeAll = [&](const std::vector<std::string>& segments) {
    tokens_.clear();
    for (const std::string& s : segments) tokens_.push_back({kTokenJapanese, 0, Sjis(s)});
    tokens_.push_back({kTokenEnd, 0, ""});
    for (std::size_t i = 0; i < segments.size(); ++i)
      analyzer_->AnalyzeSegment(static_cast<int>(i), tokens_[i].text, sentence_);
    std::size_t words = 0;
    for (TWordNode* w = sentence_.First(); w; w = sentence_.Seek(1), ++words)
      EXPECT_EQ(w->SourceText(), tokens_[static_cast<std::size_t>(w->TokenIndex())].text) << FromSjis(w->GetSurface());
    return words;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back(i % 2 ? "本へ" : "学校へ本");
  EXPECT_EQ(analyzeAll(many), 100u);
  sentence_.Clear();
  EXPECT_EQ(analyzeAll({"本", "学校へ", "本へ学校"}), 6u);
  sentence_.Clear();
  EXPECT_EQ(analyzeAll({"へ", "学校"}), 2u);
}

// A run cut for its length ends its first piece where the run's words, read from its start,
// leave off before the cut: a word the cut would split goes whole into the next piece.
TEST_F(SegmentAnalysisTest, PieceOfALongRunEndsWhereAWordEnds) {
  Open({{"データ", "데이터", "N110"},     {"データベース", "데이터베이스", "N110"},
        {"サーバー", "서버", "N110"},     {"プロ", "프로", "N110"},
        {"プログラム", "프로그램", "N110"}, {"書", "쓰", "N401"}});
  const struct {
    const char* text;
    const char* piece;  // the piece the tokenizer cut
    const char* kept;   // what stays of it
  } cases[] = {
      // the longest word at each place: the cut inside プログラム moves before it
      {"データベースサーバープログラム", "データベースサーバープロ", "データベースサーバー"},
      {"データベースサーバープログラム", "データベースサーバープログ", "データベースサーバー"},
      {"データベースサーバープログラム", "データベースサーバー", "データベースサーバー"},
      {"データベースサーバープログラム", "データベ", "データベ"},  // nothing would be left
      // katakana without entry go one character at a time: any cut between them stands
      {"アイウエオ", "アイウ", "アイウ"},
      {"アイデータ", "アイデ", "アイ"},
      // no cut moved next to an ASCII letter, nor after an inflecting word's stem
      {"ABデータ", "ABデ", "ABデ"},
      {"書データ", "書デ", "書デ"},
  };
  for (const auto& c : cases) {
    const std::string text = Sjis(c.text);
    EXPECT_EQ(analyzer_->PieceEnd(text, Sjis(c.piece).size()), Sjis(c.kept).size()) << c.text << " " << c.piece;
  }
}

TEST_F(SegmentAnalysisTest, EmptySegmentAndWholeSegmentWord) {
  Open({{"学校", "학교", "N110"}, {"学", "학", "N110"}});
  std::string result = "x";
  EXPECT_EQ(Analyze("", &result), Words{});
  EXPECT_EQ(result, "");
  EXPECT_EQ(Analyze("学校"), Words{"学校@0+4=학교"});
}

TEST_F(SegmentAnalysisTest, CharactersWithoutEntry) {
  Open({{"学校", "학교", "N110"}});
  // A hiragana without entry and without anything else matching becomes a word of its own
  // (no Korean text: kana are dropped); a kanji without entry too; a Latin run inside the
  // Japanese is one word at the offset of its first letter; お is an honorific prefix.
  ExpectWords({{"ぬ学校", {"ぬ@0+2=", "学校@2+4=학교"}},
               {"学校ABC123学校", {"学校@0+4=학교", "ABC123@4+6=ABC123", "学校@10+4=학교"}},
               {"お峠", {"お@0+2=", "峠@2+2=峠"}}});
}

// A kana piece without entry late in a segment leaves the words before it as the search read
// them first: it never makes them fall apart into other words or single characters.
TEST_F(SegmentAnalysisTest, KanaWithoutEntryLaterKeepsTheWordsBeforeIt) {
  Open({{"ここ", "여기", "N120"}, {"こ", "고", "N110"}, {"で", "에서", "N200"}, {"で", "나&A1@", "N401"}});
  ExpectWords({{"ここでぬ", {"ここ@0+4=여기", "で@4+2=에서", "ぬ@6+2="}},
               {"ここでぬここ", {"ここ@0+4=여기", "で@4+2=에서", "ぬ@6+2=", "ここ@8+4=여기"}}});
}

// A word without inflection never ends right before a small kana or the long-vowel mark: the
// sound goes with the kana before it. Every such character against its neighbours of the code
// table, which do not join.
TEST_F(SegmentAnalysisTest, NoPlainWordEndsBeforeASmallKana) {
  Open({{"か", "가", "N110"}, {"カ", "카", "N110"}});
  // A kana and the characters after it in its own script.
  const std::pair<std::string, std::vector<std::string>> joining[] = {
      {"か", {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ"}},
      {"カ", {"ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ー"}}};
  const std::pair<std::string, std::vector<std::string>> apart[] = {
      {"か", {"あ", "い", "う", "え", "お", "つ", "て", "や", "ゆ", "よ", "わ", "ゐ", "、", "ヽ"}},
      {"カ", {"ア", "イ", "ウ", "エ", "オ", "ツ", "ヤ", "ユ", "ヨ", "ワ", "ヱ", "ヽ", "―"}}};
  const auto firstCut = [&](const std::string& text) {
    sentence_.Clear();
    const Words words = Analyze(text);
    return words.empty() ? std::string() : words[0].substr(0, words[0].find('='));
  };
  for (const auto& [kana, after] : joining) {
    for (const std::string& c : after) EXPECT_NE(firstCut(kana + c), kana + "@0+2") << c;
  }
  for (const auto& [kana, after] : apart) {
    for (const std::string& c : after) EXPECT_EQ(firstCut(kana + c), kana + "@0+2") << c;
  }
}

// A kanji without entry is one word with the kanji after it that begin no longer word and no
// number: one word read by its characters, never cut into characters.
TEST_F(SegmentAnalysisTest, KanjiRunWithoutEntryIsOneWord) {
  Open({{"学校", "학교", "N110"}, {"値", "값", "N110"}, {"を", "(을)를", "N200"}});
  const std::vector<SegmentCase> cases = {{"閾値を", {"閾値@0+4", "を@4+2"}},
                                          {"齟齬", {"齟齬@0+4"}},
                                          {"閾学校", {"閾@0+2", "学校@2+4"}},
                                          {"閾十", {"閾@0+2", "十@2+2"}}};
  for (const SegmentCase& c : cases) {
    sentence_.Clear();
    Words cuts = Analyze(c.text);
    for (std::string& w : cuts) w = w.substr(0, w.find('='));
    EXPECT_EQ(cuts, c.words) << c.text;
  }
}

TEST_F(SegmentAnalysisTest, NumbersAndLongerWordsOverThem) {
  Open({{"二十三夜", "이십삼야", "N110"}, {"月", "월", "N110"}, {"三月", "삼월", "N110"}});
  ExpectWords({// a kanji number that begins a longer dictionary word is that word; otherwise a number
               {"二十三夜", {"二十三夜@0+8=이십삼야"}},
               {"二十月", {"二十@0+4=20", "月@4+2=월"}},
               // 三月 beginning with a numeral right after a numeral is refused: 十 and 三 are numbers
               {"十三月", {"十三@0+4=13", "月@4+2=월"}},
               {"1,000円", {"1,000@0+5=1,000", "円@5+2=円"}}});
}

// A kanji number with a counter after it goes before a dictionary word over the number when it
// reaches further (一時間: 一 + 時間, not 一時 + 間), also when that word is only two characters.
TEST_F(SegmentAnalysisTest, NumberWithCounterReachingPastAWord) {
  Open({{"一時", "임시", "N110"}, {"時間", "시간", "N110", "", "Ct"}, {"間", "간", "N110"}, {"時", "시", "N110"}});
  const std::vector<SegmentCase> cases = {{"一時間", {"一@0+2", "時間@2+4"}},
                                          {"一時", {"一時@0+4"}},
                                          {"時間", {"時間@0+4"}}};
  for (const SegmentCase& c : cases) {
    sentence_.Clear();
    Words cuts = Analyze(c.text);
    for (std::string& w : cuts) w = w.substr(0, w.find('='));
    EXPECT_EQ(cuts, c.words) << c.text;
  }
}

// The fall-back at a number places the longer dictionary word over it and goes on after that
// word: when the rest behind the word cannot be placed with it, the rest is analysed on its own.
// Here the three verbs over 十 fail before the kana without entry until the retries run out, so
// the fall-back keeps the longest verb alone, and ぬ still becomes a word of its own.
TEST_F(SegmentAnalysisTest, NumberFallBackGoesOnAfterTheLongerWord) {
  Open({{"十行", "가&A1@", "N401"}, {"十行き", "다니&A1@", "N401"}, {"十行きく", "걷&A1@", "N401"}});
  inflection_.forms = {{"", 10}};
  EXPECT_EQ(Analyze("十行きくぬ"), (Words{"十行きく@0+8=걷&A1@", "ぬ@8+2="}));
}

TEST_F(SegmentAnalysisTest, ParticlePreferredAfterNoun) {
  // After the noun 雨, で is both a verb reading (listed first) and a particle.
  Open({{"雨", "비", "N110"}, {"で", "나&A1@", "N401", "", "", "", ""}, {"で", "에서", "N200"},
        {"き", "기", "N110"}});
  EXPECT_EQ(Analyze("雨でき"), (Words{"雨@0+2=비", "で@2+2=에서", "き@4+2=기"}));
}

// Kana words that begin with a particle's kana are listed with the particle by length alone;
// which goes first is decided by how far each reaches with the words after it.
TEST_F(SegmentAnalysisTest, LongerKanaWordGoesBeforeAParticleUnlessTheParticlesWordsReachPastIt) {
  Open({{"これ", "이것", "N120"}, {"は", "(은)는", "N200"}, {"はこ", "상자", "N110"}, {"この", "이", "N000"},
        {"こ", "고", "N110"}, {"を", "(을)를", "N200"}, {"本", "책", "N110"}, {"の", "의", "N200"},
        {"から", "맵&B1@", "N700"}, {"から", "에서", "N200"}, {"い", "0다", "N500"}, {"家", "집", "N110"},
        {"もう少し", "조금 더", "N300"}, {"もう", "이제", "N300"}, {"も", "도", "N200"}, {"少し", "조금", "N300"}});
  ExpectWords({// は + こ would fit too, but はこ reaches as far
               {"はこを", {"はこ@0+4=상자", "を@4+2=(을)를"}},
               // は + この + 本 reaches past はこ + の + 本
               {"これはこの本", {"これ@0+4=이것", "は@4+2=(은)는", "この@6+4=이", "本@10+2=책"}},
               // an adjective of the particle's spelling goes first only with its inflection after it
               {"からい", {"から@0+6=맵&B1@+い"}},
               {"家から本", {"家@0+2=집", "から@2+4=에서", "本@6+2=책"}},
               // a longer word listed before both keeps its place
               {"もう少し", {"もう少し@0+8=조금 더"}}});
}

// A look-up's hit list in the order given: (surface, class field) pairs, surfaces in UTF-8.
CRecList HitList(const std::vector<std::pair<const char*, const char*>>& words) {
  CRecList hits;
  CRecList* tail = &hits;
  for (auto [surface, cls] : words) {
    *tail = std::make_unique<CRecData>();
    (*tail)->surface = Sjis(surface);
    (*tail)->class_code = cls;
    tail = &(*tail)->next;
  }
  return hits;
}

TEST(PreferParticle, ReordersTheHitList) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> in;  // surface, class field
    std::string firstFeatures;
    std::vector<std::string> out;
    const char* text = "";  // the segment from this position
  };
  const Case cases[] = {
      {"verb of two characters before a particle",
       {{"いる", "N408"}, {"い", "N200"}, {"い", "N110"}}, "", {"い/N200", "い/N110", "いる/N408"}},
      {"one-character verb without a particle of its surface stays",
       {{"で", "N401"}, {"に", "N200"}}, "", {"で/N401", "に/N200"}},
      {"adjective before な is not cut", {{"よい", "N700"}, {"な", "N200"}}, "", {"よい/N700", "な/N200"}},
      {"a Pj verb ends the scan", {{"いる", "N408"}, {"い", "N200"}}, "Pj", {"いる/N408", "い/N200"}},
      {"a class letter A-F ends the scan", {{"いる", "C408"}, {"い", "N200"}}, "", {"いる/C408", "い/N200"}},
      {"a verb followed by its inflection stays first",
       {{"かか", "N408"}, {"か", "N200"}}, "", {"かか/N408", "か/N200"}, "かかります"},
      {"a verb whose inflection does not follow yields",
       {{"かか", "N408"}, {"か", "N200"}}, "", {"か/N200", "かか/N408"}, "かかばん"},
  };
  for (const Case& c : cases) {
    CRecList hits = HitList(c.in);
    hits->features = c.firstFeatures;
    const std::string text = Sjis(c.text);
    PreferParticle(hits, text);
    std::vector<std::string> got = test::Order(hits.get());
    for (std::string& g : got) g = FromSjis(g);
    EXPECT_EQ(got, c.out) << c.what;
  }
}

TEST(PreferVerbWithTheLongerInflection, OrdersTheReadingsOfOneSpelling) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> in;  // surface, class field
    const char* text;                                     // the segment from this position
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"the five-row verb whose te-form follows goes before the one-row stem",
       {{"出", "N407"}, {"出", "N110"}, {"出", "N403"}}, "出してください", {"出/N403", "出/N110", "出/N407"}},
      {"the one-row verb before ます keeps its place",
       {{"出", "N407"}, {"出", "N403"}}, "出ます", {"出/N407", "出/N403"}},
      {"the one-row verb before た keeps its place",
       {{"出", "N407"}, {"出", "N403"}}, "出た", {"出/N407", "出/N403"}},
      {"readings of other spellings are not moved",
       {{"出か", "N408"}, {"出", "N407"}, {"出", "N403"}}, "出かして",
       {"出か/N408", "出/N407", "出/N403"}},
      {"nothing follows: the order stays", {{"出", "N407"}, {"出", "N403"}}, "出", {"出/N407", "出/N403"}},
      {"a later reading goes before a middle one whose inflection is shorter",
       {{"出", "N403"}, {"出", "N407"}, {"出", "N403"}}, "出してください", {"出/N403", "出/N403", "出/N407"}},
      {"senses of one class measured once, then another class whose inflection is longer",
       {{"出", "N407"}, {"出", "N407"}, {"出", "N403"}}, "出してください", {"出/N403", "出/N407", "出/N407"}},
      {"a spelling out of order after one in order",
       {{"出", "N403"}, {"出", "N407"}, {"出し", "N403"}, {"出し", "N407"}}, "出してください",
       {"出/N403", "出/N407", "出し/N407", "出し/N403"}},
  };
  for (const Case& c : cases) {
    CRecList hits = HitList(c.in);
    PreferVerbWithTheLongerInflection(hits, Sjis(c.text));
    std::vector<std::string> got = test::Order(hits.get());
    for (std::string& g : got) g = FromSjis(g);
    EXPECT_EQ(got, c.out) << c.what;
  }
}

TEST_F(SegmentAnalysisTest, FailedVerbReadingDropsItsGroup) {
  // 行 followed by neither き, く nor いた: both verb readings of class 1 go, the noun stays.
  Open({{"行", "가&A1@", "N401"}, {"行", "다니&A1@", "N401"}, {"行", "행", "N110"}, {"列", "렬", "N110"}});
  EXPECT_EQ(Analyze("行列"), (Words{"行@0+2=행", "列@2+2=렬"}));
  EXPECT_EQ(inflection_.irregularCalls, 1);
}

TEST_F(SegmentAnalysisTest, VoiceAddsFeaturesToEveryCandidate) {
  Open({{"書", "쓰&A1@", "N401", "", "Vt"}, {"書", "적&A1@", "N401"}, {"ます", "1ㅂ니다", "N5:0"}});
  for (auto [voice, features] : {std::pair{1, "Pi"}, {2, "Sa"}, {4, "Ka"}, {0, ""}}) {
    inflection_.voice = voice;
    sentence_.Clear();
    Analyze("書きます");
    TWordNode* verb = sentence_.GetHead();
    ASSERT_NE(verb, nullptr);
    EXPECT_EQ(verb->GetFeatures(0), std::string("Vt") + features) << voice;
    EXPECT_EQ(verb->GetFeatures(1), features) << voice;
  }
}

// し read as the verb する with the ending に stands only before another に.
TEST_F(SegmentAnalysisTest, ShiWithEndingNiNeedsAnotherNi) {
  Open({{"し", "&HT@", "N403"}, {"に", "1러", "N5:0"}, {"に", "에", "N200"}, {"く", "오", "N110"}});
  inflection_.forms = {{"", 10}};
  ExpectWords({{"しにく", {"し@0+2=", "に@2+2=에", "く@4+2=오"}}, {"しにに", {"し@0+4=&HT@+に", "に@4+2=에"}}});
}

TEST_F(SegmentAnalysisTest, WholeTokensAreOneWord) {
  Open({{"学校", "학교", "N110"}});
  tokens_ = {{kTokenBracket, 0, Sjis("「")}, {kTokenAsciiOpening, 0, "("}, {kTokenSymbol, 0, Sjis("☆")},
             {kTokenEnd, 0, ""}};
  for (int i = 0; i < 3; ++i) analyzer_->AnalyzeWholeToken(i, sentence_);
  std::vector<std::string> got;
  for (TWordNode* w = sentence_.First(); w; w = sentence_.Seek(1)) {
    got.push_back(std::to_string(w->TokenIndex()) + ":" + w->GetClassCode(0) + ":" + std::to_string(w->GetLength()));
  }
  EXPECT_EQ(got, (Words{"0:110:2", "1:600:1", "2:110:2"}));
  EXPECT_EQ(sentence_.GetHead()->GetKorean(0), "\xA1\xB8");  // 「 in KS X 1001
  EXPECT_EQ(analyzer_->CoveredLength(), 5);
}

TEST_F(SegmentAnalysisTest, AdjectiveBeforeExcessGetsItsForm) {
  Open({{"高", "높&B1@", "N700"}, {"い", "0다", "N500"}, {"る", "0다", "N500"}});
  ExpectWords({{"高すぎる", {"高@0+8=높&B1@+る"}}, {"高い", {"高@0+4=높&B1@+い"}}});
  EXPECT_EQ(inflection_.adjectiveForms, (std::vector<char>{'x', '0'}));
}

TEST_F(SegmentAnalysisTest, ValidityRuleRefusesAPlainWord) {
  Open({{"学校", "학교", "N110"}, {"学", "학", "N110"}, {"校", "교", "N110"}});
  inflection_.refused.insert(Sjis("学校"));
  EXPECT_EQ(Analyze("学校"), (Words{"学@0+2=학", "校@2+2=교"}));
}

// A command's label of several words is one word where the text is the label: nothing after it
// but its access key or brackets, the dots of a dialog, a colon, a blank, the next label of a
// list or the end. Elsewhere a label ending in a verb gives way before anything; one ending in a
// noun or a particle only before a form of する or a verb, and stays before a noun or particle.
TEST_F(SegmentAnalysisTest, CommandLabelIsOneWordOnlyWhereTheTextIsTheLabel) {
  Open({{"ファイル", "파일", "N110"}, {"を", "를", "N200"}, {"開", "열&AQ@", "N401"},
        {"ファイルを開く", "파일 열기", "N110", "", "Lb"}, {"こと", "것", "N110"},
        {"ダイアログ", "대화 상자", "N110"}, {"全員", "전원", "N110"}, {"に", "에게", "N200"},
        {"返信", "답장", "N110"}, {"全員に返信", "전체 답장", "N110", "", "Lb"}, {"ボタン", "버튼", "N110"},
        {"します", "합니다", "N900"}, {"次", "다음", "N110"}, {"へ", "로", "N200"},
        {"次へ", "다음", "N110", "", "Lb"}, {"進", "나아&AQ@", "N401"}});
  const struct {
    const char* run;      // the run of Japanese
    TToken next;          // the token after it
    const char* label;    // the label it holds
    bool labelIsOneWord;
  } cases[] = {
      {"ファイルを開く", {kTokenEnd, 0, ""}, "ファイルを開く", true},
      {"ファイルを開く(", {kTokenAsciiOther, 0, "&"}, "ファイルを開く", true},
      {"「ファイルを開く」ダイアログ", {kTokenEnd, 0, ""}, "ファイルを開く", true},
      {"ファイルを開く", {kTokenAsciiStop, 0, "..."}, "ファイルを開く", true},
      {"ファイルを開く", {kTokenSymbol, 0, Sjis("…")}, "ファイルを開く", true},
      {"ファイルを開く", {kTokenAsciiOther, 0, "/"}, "ファイルを開く", true},
      {"ファイルを開く", {kTokenBlank, 0, " "}, "ファイルを開く", true},
      {"ファイルを開く", {kTokenLineBreak, 0, "\n"}, "ファイルを開く", true},
      {"ファイルを開く", {kTokenAsciiStop, 0, "."}, "ファイルを開く", false},
      {"ファイルを開く", {kTokenJapaneseStop, 0, Sjis("。")}, "ファイルを開く", false},
      {"ファイルを開くこと", {kTokenEnd, 0, ""}, "ファイルを開く", false},
      {"ファイルを開くダイアログ", {kTokenEnd, 0, ""}, "ファイルを開く", false},
      {"全員に返信ボタン", {kTokenEnd, 0, ""}, "全員に返信", true},
      {"全員に返信を", {kTokenEnd, 0, ""}, "全員に返信", true},
      {"全員に返信します", {kTokenEnd, 0, ""}, "全員に返信", false},
      {"次へボタン", {kTokenEnd, 0, ""}, "次へ", true},
      {"次へ進く", {kTokenEnd, 0, ""}, "次へ", false},
  };
  for (const auto& c : cases) {
    sentence_.Clear();
    tokens_ = {{kTokenJapanese, 0, Sjis(c.run)}, c.next, {kTokenEnd, 0, ""}};
    analyzer_->AnalyzeSegment(0, tokens_[0].text, sentence_);
    bool labelWord = false;
    for (TWordNode* w = sentence_.First(); w; w = sentence_.Seek(1)) labelWord |= w->GetSurface() == Sjis(c.label);
    std::string words;
    for (const std::string& w : Placed()) words += " " + w;
    EXPECT_EQ(labelWord, c.labelIsOneWord) << c.run << " before " << FromSjis(c.next.text) << ":" << words;
  }
}

// The segment loop moves on even when a step's words replace longer ones already in the
// sentence (its placed length is then negative) or a word claims to cover nothing.
TEST_F(SegmentAnalysisTest, SegmentLoopAlwaysAdvances) {
  Open({{"学", "학", "N110"}, {"校", "교", "N110"}, {"行", "가&A1@", "N401"}});
  tokens_ = {{kTokenJapanese, 0, Sjis("学校学校")}, {kTokenEnd, 0, ""}};
  auto* wide = new TWordNode;
  CRecList hit = std::make_unique<CRecData>();
  hit->surface = Sjis("学校学校学校");
  hit->class_code = "N110";
  wide->SetCandidates(std::make_unique<TCandidateSet>(std::move(hit), ' '));
  wide->SetSource(Sjis("学校学校学校"), 0, 0);
  sentence_.AddWord(wide, 0);
  const std::string r = analyzer_->AnalyzeSegment(0, tokens_[0].text, sentence_);
  EXPECT_FALSE(r.empty());
  EXPECT_EQ(Placed(), (Words{"学@0+2=학", "校@2+2=교", "学@4+2=학", "校@6+2=교"}));

  sentence_.Clear();
  inflection_.zeroLengthVerbs = 1;
  EXPECT_EQ(Analyze("行き"), (Words{"行@0+2=行", "き@2+2="}));
}

// The engine's own inflection analyses and validity rules over the inflection tests' verbs,
// adjectives and endings, with a few nouns and particles.
class SegmentWithInflectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<Entry> entries = test::InflectionEntries();
    for (auto [surface, korean, cls] : {std::tuple{"私", "저", "A110"}, {"は", "는", "A200"}, {"学校", "학교", "A110"},
                                        {"へ", "에", "A200"}, {"本", "책", "A110"}, {"を", "을", "A200"},
                                        {"山", "산", "A110"}, {"が", "이", "A200"},
                                        {"し", "시", "A405"}}) {
      entries.push_back({Sjis(surface), Ks(korean), cls, "", "", "GN", ""});
    }
    dir_ = new test::TempDir;
    test::WriteDictionary(dir_->path(), entries);
    dict_ = new trie_record_jis(dir_->File("JisJK.da"));
    resources_ = new CJ2K_Resources(dict_);
  }
  static void TearDownTestSuite() {
    delete resources_;
    delete dict_;
    delete dir_;
  }

  std::vector<std::string> Analyze(const std::string& utf8) {
    std::vector<TToken> tokens = test::TokensOf(Sjis(utf8));
    InflectionAnalyses inflection(*dict_, resources_, tokens);
    SegmentEnvironment env;
    env.lookup = [](std::string_view text) {
      CRecList out;
      dict_->GetWordInfo(text, &out, kFilterAll);
      return out;
    };
    env.tokens = &tokens;
    env.resources = resources_;
    env.inflection = &inflection;
    SegmentAnalyzer analyzer(std::move(env));
    SpecialRuleCursors cursors;
    TSentence sentence(nullptr, &cursors, nullptr);
    EXPECT_EQ(tokens[0].type, kTokenJapanese);
    analyzer.AnalyzeSegment(0, tokens[0].text, sentence);
    std::vector<std::string> out;
    for (TWordNode* w = sentence.First(); w; w = sentence.Seek(1)) {
      std::string s = FromSjis(w->GetSurface()) + "+" + std::to_string(w->GetLength()) + "=" + FromKs(w->GetKorean(0));
      if (w->GetEndingCandidateCount() > 0) s += "/" + FromSjis(w->GetEndingSurface());
      if (w->Resources() != resources_) s += " (no resources)";
      out.push_back(s);
    }
    return out;
  }

  // Every token of a Shift_JIS text into one sentence, as the drivers do: segment analysis for
  // Japanese, digits and Latin, the whole token for the others. Answers the bytes the words cover.
  static std::size_t AnalyzeAll(std::string sjis) {
    std::vector<TToken> tokens;
    Tokenize(sjis, tokens, false);
    InflectionAnalyses inflection(*dict_, resources_, tokens);
    SegmentEnvironment env;
    env.lookup = [](std::string_view text) {
      CRecList out;
      dict_->GetWordInfo(text, &out, kFilterAll);
      return out;
    };
    env.tokens = &tokens;
    env.resources = resources_;
    env.inflection = &inflection;
    SegmentAnalyzer analyzer(std::move(env));
    SpecialRuleCursors cursors;
    TSentence sentence(nullptr, &cursors, nullptr);
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
      const TToken& t = tokens[static_cast<std::size_t>(i)];
      const bool segment = t.type == kTokenJapanese || t.type == kTokenDigits || t.type == kTokenLatin;
      if (!segment || analyzer.AnalyzeSegment(i, t.text, sentence).empty()) analyzer.AnalyzeWholeToken(i, sentence);
    }
    std::size_t covered = 0;
    for (TWordNode* w = sentence.First(); w; w = sentence.Seek(1)) covered += static_cast<std::size_t>(w->GetLength());
    return covered;
  }

  static test::TempDir* dir_;
  static trie_record_jis* dict_;
  static CJ2K_Resources* resources_;
};
test::TempDir* SegmentWithInflectionTest::dir_ = nullptr;
trie_record_jis* SegmentWithInflectionTest::dict_ = nullptr;
CJ2K_Resources* SegmentWithInflectionTest::resources_ = nullptr;

TEST_F(SegmentWithInflectionTest, SentencesWithVerbsAndAdjectives) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"私は学校へ行きます", {"私+2=저", "は+2=는", "学校+4=학교", "へ+2=에", "行+8=가/ます"}},
      {"本を書いた", {"本+2=책", "を+2=을", "書+6=쓰/"}},  // the default ending of the past form
      {"山が高い", {"山+2=산", "が+2=이", "高+4=높/い"}},
      {"学校は静かだ", {"学校+4=학교", "は+2=는", "静か+6=조용하/だ"}},
      {"本をした", {"本+2=책", "を+2=을", "する+4=하/"}},  // a verb reading fails: the whole forms of する
      {"三本", {"三+2=3", "本+2=책"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Analyze(c.text), c.words) << c.text;
}

// Bad input gives a result: every byte that is not cut as a lone lead byte at the end is
// covered by exactly one word.
TEST_F(SegmentWithInflectionTest, BadInputIsCoveredWithoutCrashOrHang) {
  const std::string kana(100 * 1024, '\0');
  std::string a;
  while (a.size() < kana.size()) a += Sjis("あ");
  EXPECT_EQ(AnalyzeAll(a), a.size());
  std::string kanji;
  while (kanji.size() < 20 * 1024) kanji += Sjis("書");
  EXPECT_EQ(AnalyzeAll(kanji), kanji.size());

  std::mt19937 rng(7);
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise.push_back(static_cast<char>(rng() % 255 + 1));
  EXPECT_GT(AnalyzeAll(noise), 0u);

  // Lone lead bytes inside and at the end of Japanese text.
  for (const std::string& text : {Sjis("私は") + "\x88" + Sjis("学校"), Sjis("学校") + "\x88",
                                  Sjis("行") + "\x82"}) {
    EXPECT_GT(AnalyzeAll(text), 0u) << FromSjis(text);
  }
  EXPECT_EQ(AnalyzeAll("\x88"), 0u);  // the tokenizer drops a lead byte that ends the text
}

}  // namespace
}  // namespace j2k
