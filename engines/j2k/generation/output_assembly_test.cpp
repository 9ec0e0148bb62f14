// The sentence output: words written into their tokens with the blanks between them, the
// sentence text joined from the tokens, and the position map.
#include "engines/j2k/generation/output_assembly.h"

#include <gtest/gtest.h>

#include <memory>

#include "engines/common/literal.h"
#include "engines/j2k/generation/particle_choice.h"
#include "engines/j2k/generation/transliteration.h"
#include "engines/j2k/generation/word_spacing.h"
#include "engines/j2k/words/word_fixture.h"

namespace j2k {
namespace {

using fixture::Rec;

// A job over hand-built tokens and words; words are linked in the order they are added.
class Output : public ::testing::Test {
 protected:
  int AddToken(int type, const std::string& text, int position = 0) {
    tokens.push_back(TToken{type, position, text});
    return static_cast<int>(tokens.size()) - 1;
  }
  // A word of token `token` at byte `start` of its text, with its candidates.
  TWordNode* AddWord(int token, int start, const std::string& surface, const std::vector<Rec>& recs) {
    auto* w = fixture::Word(surface, recs);
    w->SetSource(tokens[static_cast<std::size_t>(token)].text, start, token);
    w->SetSelected(0);
    if (!words.empty()) {
      words.back()->SetNext(w);
      w->SetPrev(words.back().get());
    }
    words.emplace_back(w);
    return w;
  }
  std::string Sentence(int first, int last, int base = 0) {
    job.tokens = &tokens;
    job.phrases = &phrases;
    job.markers = &markers;
    job.positionMap = &map;
    job.script = &script;
    AssembleOutput(job);
    std::string text;
    AppendPositionMap(job, text, first, last, static_cast<int>(tokens.size()), base);
    return text;
  }

  std::vector<TToken> tokens;
  std::vector<std::unique_ptr<TWordNode>> words;
  std::vector<Phrase> phrases;
  std::vector<MarkerRecord> markers;
  std::string map;
  HangulScriptSource script;
  SentenceOutput job;
};

// A particle that a rule of the assembly chooses is told by its whole surface: a word that
// begins or ends like one, or is one with more after it, is none of them.
TEST(RuledParticles, ToldByTheWholeSurface) {
  const struct Case {
    const char* surface;
    RuledParticle expected;
  } cases[] = {
      {"で", RuledParticle::kDe},     {"へ", RuledParticle::kHe},       {"の", RuledParticle::kNo},
      {"と", RuledParticle::kTo},     {"から", RuledParticle::kKara},   {"ほど", RuledParticle::kHodo},
      {"のほうが", RuledParticle::kNoHouGa}, {"の方が", RuledParticle::kNoHouGa}, {"のほう", RuledParticle::kNone},
      {"ほ", RuledParticle::kNone},   {"でも", RuledParticle::kNone},   {"からだ", RuledParticle::kNone},
      {"のほうがいい", RuledParticle::kNone}, {"山", RuledParticle::kNone},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TWordNode> w(fixture::Word(c.surface, {{"에"}}));
    EXPECT_EQ(RuledParticleOf(*w), c.expected) << c.surface;
  }
}

TEST_F(Output, TwoWordsOfOneToken) {
  AddToken(kTokenJapanese, Sjis("本を"));
  TWordNode* book = AddWord(0, 0, "本", {Rec{"책", "N110"}});
  TWordNode* object = AddWord(0, 2, "を", {Rec{"(을)를", "N210"}});
  phrases = {{book, object}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "책을");
  EXPECT_EQ(map, "");  // no window to tell
}

// Each word keeps the text written for it in the sentence: the particle as its notation was
// resolved, a word no rule changed as it was made.
TEST_F(Output, EachWordKeepsTheTextWrittenForIt) {
  AddToken(kTokenJapanese, Sjis("本を読"));
  TWordNode* book = AddWord(0, 0, "本", {Rec{"책", "N110"}});
  TWordNode* object = AddWord(0, 2, "を", {Rec{"(을)를", "N210"}});
  TWordNode* read = AddWord(0, 4, "読", {Rec{"읽", "N110"}});
  phrases = {{book, object}, {read}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "책을 읽");
  EXPECT_EQ(plat::KsToUtf8(book->KoreanOutput()), "책");
  EXPECT_EQ(plat::KsToUtf8(object->KoreanOutput()), "을");
  EXPECT_EQ(plat::KsToUtf8(read->KoreanOutput()), "읽");
}

// The words of a token are written from its last one back: each earlier word's Korean takes
// the place of its Japanese whether it is shorter (山田 산), as long (は 은) or longer (本 책상),
// and the Korean already written after it stays whole.
TEST_F(Output, EarlierWordsOfATokenShorterOrLongerThanTheirJapanese) {
  AddToken(kTokenJapanese, Sjis("山田は本を"));
  TWordNode* name = AddWord(0, 0, "山田", {Rec{"산", "N110"}});
  TWordNode* topic = AddWord(0, 4, "は", {Rec{"(은)는", "N210"}});
  TWordNode* book = AddWord(0, 6, "本", {Rec{"책상", "N110"}});
  TWordNode* object = AddWord(0, 8, "を", {Rec{"(을)를", "N210"}});
  phrases = {{name, topic}, {book, object}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "산은 책상을");
}

TEST_F(Output, PositionRecords) {
  AddToken(kTokenJapanese, Sjis("電算機"), 12);
  TWordNode* w = AddWord(0, 0, "電算", {Rec{"컴퓨터", "N110"}});
  phrases = {{w}};
  job.notify = true;
  EXPECT_EQ(Sentence(0, 0, 30), Ks("컴퓨터") + Sjis("機"));
  EXPECT_EQ(map, "0012,0004^0030,0006#");
}

// 本を 読む: two tokens of words and the blank between them, with a window to tell.
class Records : public Output {
 protected:
  void SetUp() override {
    AddToken(kTokenJapanese, Sjis("本を"), 0);
    AddToken(kTokenBlank, " ", 4);
    AddToken(kTokenJapanese, Sjis("読む"), 5);
    book = AddWord(0, 0, "本", {Rec{"책", "N110"}});
    object = AddWord(0, 2, "を", {Rec{"(을)를", "N210"}});
    read = AddWord(2, 0, "読む", {Rec{"읽는다", "N310"}});  // copied as it is
    job.notify = true;
  }
  TWordNode* book = nullptr;
  TWordNode* object = nullptr;
  TWordNode* read = nullptr;
};

TEST_F(Records, OfSeveralWordsAndTokens) {
  phrases = {{book, object}, {read}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 2)), "책을 읽는다");
  EXPECT_EQ(map, "0000,0002^0000,0002#0002,0002^0002,0002#0005,0004^0005,0006#");
}

// The records of a token come from the phrases that begin in it, in the order of the phrases,
// wherever the phrases of other tokens stand among them.
TEST_F(Records, OfATokenFollowItsPhrasesWhereverTheyStand) {
  phrases = {{read}, {book}, {object}};
  Sentence(0, 2);
  EXPECT_EQ(map, "0000,0002^0000,0002#0002,0002^0002,0002#0005,0004^0005,0006#");
}

TEST_F(Output, AlternativesFollowTheRecord) {
  AddToken(kTokenJapanese, Sjis("本"));
  TWordNode* w = AddWord(0, 0, "本", {Rec{"책", "N110"}, Rec{"서적", "N110"}});
  phrases = {{w}};
  job.notify = true;
  job.alternatives = true;
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "책");
  EXPECT_EQ(plat::KsToUtf8(map), "0000,0002^0000,0002#서적^");
  EXPECT_EQ(w->GetSelected(), 0);
  EXPECT_STREQ(w->KoreanOutput(), Ks("책").c_str());
}

TEST_F(Output, AlternativeEndingsOfTheSameClass) {
  AddToken(kTokenJapanese, Sjis("行った"));
  TWordNode* w = AddWord(0, 0, "行った", {Rec{"&A1@", "N410"}});
  fixture::WithEnding(w, "った", {Rec{"5다", "N510"}, Rec{"5어요", "N510"}, Rec{"6서", "N520"}});
  w->SetEndingSelected(0);
  phrases = {{w}};
  job.notify = true;
  job.alternatives = true;
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "갔다");
  // The other ending of the same class follows the record; the one of another class does not.
  EXPECT_EQ(plat::KsToUtf8(map), "0000,0006^0000,0004#갔어요^");
  EXPECT_EQ(w->GetEndingSelected(), 0);
}

TEST_F(Output, BlankAfterTheLastWordIsCutBeforeThePeriod) {
  AddToken(kTokenJapanese, Sjis("行きます"));
  AddToken(kTokenJapaneseStop, ".");
  // An adverb's text is copied, and the blank rule of the other classes puts a blank after it.
  TWordNode* go = AddWord(0, 0, "行きます", {Rec{"갑니다", "N310"}});
  TWordNode* stop = AddWord(1, 0, ".", {Rec{".", "N900"}});
  phrases = {{go}, {stop}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 1)), "갑니다.");
}

// A sentence whose last word ends in the particle か asks: its period becomes "?".
TEST_F(Output, AQuestionEndsWithAQuestionMark) {
  struct Case {
    const char* japanese;
    const char* korean;
    bool periodIsAWord;
    const char* expected;
  };
  const Case cases[] = {
      {"行きますか", "갑니까", false, "갑니까?"},
      {"行きますか", "갑니까", true, "갑니까?"},
      {"行きます", "갑니다", false, "갑니다."},
      // ≠ then a half-width ｩ: the last two bytes read like か but are no such character.
      {"≠ｩ", "가", false, "가."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.japanese);
    tokens.clear();
    words.clear();
    AddToken(kTokenJapanese, Sjis(c.japanese));
    AddToken(kTokenJapaneseStop, ".");
    TWordNode* go = AddWord(0, 0, c.japanese, {Rec{c.korean, "N310"}});
    phrases = {{go}};
    if (c.periodIsAWord) phrases.push_back({AddWord(1, 0, ".", {Rec{".", "N900"}})});
    EXPECT_EQ(plat::KsToUtf8(Sentence(0, 1)), c.expected);
  }
}

// The Japanese comma after a clause or a word of time is left out in Korean, its blank kept;
// after any other word it stays.
TEST_F(Output, CommaAfterAClauseOrATimeIsLeftOut) {
  struct Case {
    const char* first;
    Rec record;
    const char* expected;
  };
  const Case cases[] = {
      {"行って", Rec{"&A1@", "N410"}, "가서 밥"},
      {"昨日", Rec{"어제", "N110", "UMe"}, "어제 밥"},
      {"お客様", Rec{"손님", "N110", "VHn"}, "손님, 밥"},
      {"だから", Rec{"(이)니까", "N200"}, "(이)니까 밥"},
      {"と", Rec{"(와)과", "N200"}, "(와)과, 밥"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    tokens.clear();
    words.clear();
    const std::string first = Sjis(c.first);
    AddToken(kTokenJapanese, first + Sjis("、ご飯"));
    TWordNode* w = AddWord(0, 0, c.first, {c.record});
    if (c.record.cls == "N410") {
      fixture::WithEnding(w, "て", {Rec{"6서", "N570"}});
      w->SetEndingSelected(0);
    }
    TWordNode* comma = AddWord(0, static_cast<int>(first.size()), "、", {Rec{",", "N600"}});
    TWordNode* rice = AddWord(0, static_cast<int>(first.size()) + 2, "ご飯", {Rec{"밥", "N110"}});
    phrases = {{w, comma}, {rice}};
    job.notify = true;
    map.clear();
    EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), c.expected);
    // A comma left out has no record.
    EXPECT_EQ(map.find(std::to_string(first.size()) + ",0002^") == std::string::npos,
              std::string(c.expected).find(',') == std::string::npos) << map;
  }
}

// 私の is one word in Korean (제): the pronoun's record covers the particle, which has none.
TEST_F(Output, PronounTakesInTheParticleNo) {
  AddToken(kTokenJapanese, Sjis("私の本です"));
  TWordNode* i = AddWord(0, 0, "私", {Rec{"저", "N120"}});
  TWordNode* no = AddWord(0, 2, "の", {Rec{"의", "N200"}});
  TWordNode* book = AddWord(0, 4, "本", {Rec{"책", "N110"}});
  TWordNode* is = AddWord(0, 6, "です", {Rec{"입니다", "N200"}});
  phrases = {{i, no}, {book, is}};
  job.notify = true;
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "제 책입니다");
  EXPECT_EQ(map, "0000,0004^0000,0002#0004,0002^0003,0002#0006,0004^0005,0006#");
}

TEST_F(Output, MarkersGoBackInPlace) {
  AddToken(kTokenJapanese, Sjis("本本"));
  AddToken(kTokenLatin, "abc");
  TWordNode* first = AddWord(0, 0, "本", {Rec{"책", "N110"}});
  TWordNode* second = AddWord(0, 2, "本", {Rec{"책", "N110"}});
  phrases = {{first}, {second}};
  markers = {{0, 2, kMarkerCs}, {0, 4, kMarkerAnchorEnd}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "책&#CS책</a>");
  EXPECT_EQ(markers[0].kind, kMarkerUsed);
  EXPECT_EQ(markers[1].kind, kMarkerUsed);
}

TEST_F(Output, AMarkerInsideTheWordBeforeGoesInFrontOfTheNextWord) {
  AddToken(kTokenJapanese, Sjis("本本"));
  TWordNode* first = AddWord(0, 0, "本", {Rec{"책", "N110"}});
  TWordNode* second = AddWord(0, 2, "本", {Rec{"집", "N110"}});
  phrases = {{first}, {second}};
  markers = {{0, 1, kMarkerCs}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), "책&#CS집");
}

TEST_F(Output, UpAfterAWordWithoutKoreanTakesABlankInFront) {
  AddToken(kTokenJapanese, Sjis("の上に"));
  TWordNode* of = AddWord(0, 0, "の", {Rec{"", "N210"}});
  TWordNode* up = AddWord(0, 2, "上", {Rec{"위", "N110"}});
  TWordNode* at = AddWord(0, 4, "に", {Rec{"에", "N210"}});
  phrases = {{of}, {up, at}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), " 위에");
}

TEST_F(Output, ATokenAfterACsMarkerIsSeparated) {
  AddToken(kTokenMarkup, "&#CS");
  AddToken(kTokenLatin, "abc");
  EXPECT_EQ(Sentence(0, 1), "&#CS abc");
}

TEST_F(Output, DiagnosticTextsReachTheTranslation) {
  AddToken(kTokenJapanese, Sjis("行き続ける"));
  TWordNode* go = AddWord(0, 0, "行き", {Rec{"&A1@", "N410"}});
  fixture::WithEnding(go, "", {Rec{"1", "N510"}}, 10);  // a stem with no ending chosen
  TWordNode* keep = AddWord(0, 4, "続け", {Rec{"&AL@", "N410"}});
  fixture::WithEnding(keep, "る", {Rec{"1다", "N510"}});
  keep->SetEndingSelected(0);
  phrases = {{go, keep}};
  EXPECT_EQ(Sentence(0, 0), Ks("<???:Word도치 실패>") + Sjis("る"));

  tokens.clear();
  words.clear();
  AddToken(kTokenJapanese, Sjis("行"));
  TWordNode* bare = AddWord(0, 0, "行", {Rec{"&A1@", "N410"}});
  phrases = {{bare}};
  EXPECT_EQ(Sentence(0, 0), "<?}");
}

TEST_F(Output, YenSignAfterANumberBecomesY) {
  AddToken(kTokenJapanese, Sjis("百円"));
  TWordNode* number = AddWord(0, 0, "百", {Rec{"100", "N110", "", "Nd"}});
  TWordNode* yen = AddWord(0, 2, "円", {Rec{"\\", "N110"}});
  TWordNode* after = AddWord(0, 4, "", {Rec{"입니다", "N310"}});
  phrases = {{number, yen, after}};
  Sentence(0, 0);
  EXPECT_STREQ(yen->KoreanOutput(), "\\");
  EXPECT_EQ(yen->OutputLength(), 1);
  EXPECT_EQ(plat::KsToUtf8(tokens[0].text), "100Y입니다");
}

// 度 after a number is a degree, in Sino-Korean, where the sentence speaks of a temperature, and
// a count, in native numbers, elsewhere; the 度 may lie outside the phrases written, as the
// word after the number.
TEST_F(Output, NumberBeforeDoIsADegreeOnlyWhereTheSentenceSpeaksOfOne) {
  struct Case {
    const char* name;
    const char* semantic;  // of the noun before the number
    bool doWritten;        // whether the 度 is among the phrases
    const char* number;    // the number as written
  };
  const Case cases[] = {
      {"temperature", "UXt", true, "3"},
      {"temperature, 度 left out", "UXt", false, "3"},
      {"a count", "UAa", true, "세"},
      {"a count, 度 left out", "UAa", false, "세"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tokens.clear();
    words.clear();
    AddToken(kTokenJapanese, Sjis("気温三度"));
    TWordNode* noun = AddWord(0, 0, "気温", {Rec{"기온", "N110", c.semantic}});
    TWordNode* three = AddWord(0, 4, "三", {Rec{"3", "N110", "", "Nj"}});
    TWordNode* degree = AddWord(0, 6, "度", {Rec{"번", "N110", "", "Ct"}});
    phrases = c.doWritten ? std::vector<Phrase>{{noun, three, degree}} : std::vector<Phrase>{{noun, three}};
    Sentence(0, 0);
    EXPECT_EQ(plat::KsToUtf8(three->KoreanOutput()), c.number);
  }
}

// P and R of one token in one phrase or in two; the text of the token shows the blank.
struct SpacingCase {
  const char* name;
  Rec p, r;
  bool samePhrase;
  const char* expected;
  const char* rSurface = "語";
};

void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class Spacing : public Output, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(Spacing, BlankAfterAWord) {
  const SpacingCase& c = GetParam();
  AddToken(kTokenJapanese, Sjis(std::string("語") + c.rSurface));
  TWordNode* p = AddWord(0, 0, "語", {c.p});
  TWordNode* r = AddWord(0, 2, c.rSurface, {c.r});
  if (c.samePhrase) phrases = {{p, r}};
  else phrases = {{p}, {r}};
  EXPECT_EQ(plat::KsToUtf8(Sentence(0, 0)), c.expected) << c.name;
}

const SpacingCase kSpacingCases[] = {
    {"opening quote after", Rec{"사람", "N110"}, Rec{"「", "N610"}, false, "사람 「"},
    {"percent after", Rec{"10", "N110"}, Rec{"%", "N110"}, false, "10%"},
    {"Tu after", Rec{"사람", "N110"}, Rec{"들", "N110", "", "Tu"}, false, "사람들"},
    {"comma before Tu", Rec{",", "N610"}, Rec{"들", "N110", "", "Tu"}, false, ", 들"},
    {"Ha after", Rec{"사람", "N310"}, Rec{"은", "N210", "", "Ha"}, false, "사람 은"},
    {"Wa words", Rec{"사람", "N110", "", "Wa"}, Rec{"나라", "N110", "", "Wb"}, false, "사람 나라"},
    {"Wa before Z7", Rec{"사람", "N110", "", "Wa"}, Rec{"국", "N210", "", "WaZ7"}, false, "사람국"},
    {"two nouns of class 13x", Rec{"서울", "N130"}, Rec{"시", "N130"}, true, "서울 시"},
    {"Z7 before an honorific prefix", Rec{"책", "N110", "", "Z7"}, Rec{"님", "N110"}, false, "책 님", "お"},
    {"Bt keeps it close", Rec{"제", "N110", "", "Bt"}, Rec{"일", "N110"}, false, "제일"},
    {"Bh puts a blank", Rec{"각", "N310", "", "Bh"}, Rec{"나라", "N310"}, false, "각 나라"},
    {"closing quote after", Rec{"사람", "N310"}, Rec{"」", "N610"}, false, "사람」"},
    // A closing quote that ends the next word's Korean keeps it close as well; 가방 holds the
    // bytes of 」 across its two syllables (B0A1 B9E6) and is spaced as any other noun.
    {"closing quote ending the next word", Rec{"사람", "N310"}, Rec{"책」", "N310"}, false, "사람책」"},
    {"noun holding the bytes of a closing quote", Rec{"사람", "N310"}, Rec{"가방", "N310"}, false, "사람 가방"},
    {"noun without them", Rec{"사람", "N310"}, Rec{"가수", "N310"}, false, "사람 가수"},
    {"Tm between nouns", Rec{"오늘", "N110", "", "Tm"}, Rec{"날", "N110"}, true, "오늘 날"},
    {"inside a phrase", Rec{"책", "N110"}, Rec{"나라", "N110"}, true, "책 나라"},
    {"inside a phrase with Z6", Rec{"책", "N110", "", "Z6"}, Rec{"나라", "N110"}, true, "책나라"},
    // Two nouns of two syllables each are two words (준비 완료), in a phrase too.
    {"inside a phrase, long words", Rec{"사람", "N110"}, Rec{"나라", "N110"}, true, "사람 나라"},
    {"particle before a noun", Rec{"의", "N210"}, Rec{"나라", "N110"}, false, "의 나라"},
    {"particle before a particle", Rec{"에", "N210"}, Rec{"는", "N210"}, false, "에는"},
    {"noun before a particle", Rec{"사람", "N110"}, Rec{"이", "N210"}, false, "사람이"},
    {"nouns in two phrases", Rec{"사람", "N110"}, Rec{"나라", "N110"}, false, "사람 나라"},
    {"short nouns of one class", Rec{"책", "N110"}, Rec{"집", "N110"}, false, "책집"},
    {"number before a counter", Rec{"3", "N110"}, Rec{"개", "N110"}, false, "3 개"},
    {"number before Ct", Rec{"3", "N110"}, Rec{"개", "N110", "", "Ct"}, false, "3개"},
    {"noun before a number word", Rec{"사람", "N110"}, Rec{"셋", "N110", "", "Nd"}, false, "사람 셋"},
    {"adverb before a particle", Rec{"가고", "N310"}, Rec{"는", "N210"}, false, "가고는"},
    {"adverb before a noun", Rec{"가는", "N310"}, Rec{"사람", "N110"}, false, "가는 사람"},
    {"Z7 before a long noun", Rec{"책", "N110", "", "Z7"}, Rec{"사람", "N110"}, false, "책 사람"},
};

INSTANTIATE_TEST_SUITE_P(Rules, Spacing, ::testing::ValuesIn(kSpacingCases));

TEST(BracketParticles, ResolvedAgainstTheWordBefore) {
  fixture::Sentence s;
  TWordNode* student = fixture::Word("学生", {Rec{"학생", "N110"}});
  TWordNode* topic = fixture::Word("は", {Rec{"(은)는", "N210"}});
  s.Add(student);
  s.Add(topic);
  student->SetSelected(0);
  topic->SetSelected(0);
  std::string text = Ks("(은)는");
  ResolveBracketParticles(text, *topic);
  EXPECT_EQ(text, Ks("은"));
  std::string alone = Ks("(은)는");
  ResolveBracketParticles(alone, *student);  // nothing before it: left as it is
  EXPECT_EQ(alone, Ks("(은)는"));
}

TEST(BracketParticles, AfterAClosingQuoteTheWordBeforeTheQuoteDecides) {
  fixture::Sentence s;
  TWordNode* doctor = fixture::Word("医者", {Rec{"의사", "N110"}});
  TWordNode* quote = fixture::Word("」", {Rec{"」", "N610"}});
  TWordNode* topic = fixture::Word("は", {Rec{"(은)는", "N210"}});
  for (TWordNode* w : {doctor, quote, topic}) {
    s.Add(w);
    w->SetSelected(0);
  }
  std::string text = Ks("(은)는");
  ResolveBracketParticles(text, *topic);
  EXPECT_EQ(text, Ks("는"));
}

}  // namespace
}  // namespace j2k
