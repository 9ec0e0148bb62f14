// The Korean surface of hand-built word nodes: verbs and their voices, adjectives, other
// words, compound verbs and their inversion.
#include "engines/j2k/generation/korean_surface.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engines/common/literal.h"
#include "engines/j2k/words/word_fixture.h"

namespace j2k {
namespace {

using fixture::Rec;
using fixture::WithEnding;
using fixture::Word;

constexpr int kContinuative = 10;
constexpr int kNegative = 8;

std::string Utf8(const char* ks) { return ks ? plat::KsToUtf8(ks) : "<null>"; }
std::string Make(TWordNode* w) { return Utf8(MakeKorean(*w)); }

// A word with one candidate of this class and Korean text, and, when ending is given, one
// selected ending candidate with this ending class and text under the ending surface.
TWordNode* Node(const std::string& surface, const std::string& cls, const std::string& korean,
                const std::string& features = "", const char* ending = nullptr,
                const std::string& endingClass = "N510", int form = 0,
                const std::string& endingSurface = "た", const std::string& endingFeatures = "") {
  TWordNode* w = Word(surface, {Rec{korean, cls, "", features}});
  if (ending) {
    WithEnding(w, endingSurface, {Rec{ending, endingClass, "", endingFeatures}}, form);
    w->SetEndingSelected(0);
  } else if (form != 0) {
    WithEnding(w, endingSurface, {}, form);
  }
  w->SetSelected(0);
  return w;
}

class Surface : public ::testing::Test {
 protected:
  // Links the words in order, as a sentence does.
  template <typename... W>
  void Sentence(W*... words) {
    for (TWordNode* w : {words...}) s.Add(w);
  }
  fixture::Sentence s;
};

TEST_F(Surface, VerbEndings) {
  struct Case { const char* korean; const char* ending; const char* expected; } cases[] = {
      {"&A1@", "6서", "가서"},      {"&A1@", "1고", "가고"},     {"&A1@", "7니다", "갑니다"},
      {"&A1@", "5다", "갔다"},      {"&HN@", "5다", "있었다"},   {"&AV@", "5다", "했다"},
      {"&A1@", "5습니다", "갔습니다"}, {"&A1@", "3 것이다", "갈 것이다"}, {"&A1@", "B", "감"},
      {"&AV@", "0 것", "하는 것"},  {"&M1@", "6요", "먹어요"},  {"&L1@", "4다", "산다"},
      {"&CJ@", "C요", "줘요"},
      // A stem's final ㄹ goes before 네 only: 아네요 (알다), 사네 (살다), but 알고, 살았네요.
      {"&L2@", "1네요", "아네요"},  {"&L1@", "1네", "사네"},   {"&L2@", "1고", "알고"},
      {"&L1@", "5네요", "살았네요"}, {"&M1@", "1네요", "먹네요"},
      // A key the table lacks: the text without any syllable between.
      {"가지고 &A1@", "D다", "가지고 다"},
      {"(을)를 들 수 &M9@", "1다", "(을)를 들 수 없다"},
  };
  for (const Case& c : cases) {
    TWordNode* w = Node("行", "N410", c.korean, "", c.ending);
    EXPECT_EQ(Make(w), c.expected) << c.korean << " " << c.ending;
    delete w;
  }
}

TEST_F(Surface, VerbWithoutEndingOrKorean) {
  TWordNode* noEnding = Node("行", "N410", "&A1@");
  TWordNode* noKorean = Node("行", "N410", "", "", "1다");
  EXPECT_EQ(Make(noEnding), "<?}");
  EXPECT_EQ(MakeKorean(*noKorean), nullptr);
  EXPECT_STREQ(noKorean->KoreanOutput(), "");
  delete noEnding;
  delete noKorean;
}

TEST_F(Surface, VoicePeriphrases) {
  struct Case { int voice; const char* ending; const char* features; const char* expected; } cases[] = {
      {1, "5다", "", "가졌다"},
      {2, "1다", "", "가게 하다"},
      {4, "1다", "", "갈 수 있다"},
      {4, "1지 않다", "Yn", "갈 수 없다"},
      // The first 았 of the ending and every later one become 었 after 없.
      {4, "1지 않았았다", "Yn", "갈 수 없었었다"},
  };
  for (const Case& c : cases) {
    TWordNode* w = Node("行", "N410", "&A1@", "", c.ending, "N510", 0, "た", c.features);
    w->Yougo()->voice = c.voice;
    EXPECT_EQ(Make(w), c.expected) << c.voice << " " << c.ending;
    delete w;
  }
}

// The passive of a noun's 하다 is its 되다, or 받다 of what a person receives; a verb's infinitive
// before 하다 and a single syllable keep 지다.
TEST_F(Surface, PassiveOfANounsHada) {
  struct Case { const char* korean; const char* ending; const char* expected; } cases[] = {
      {"취소&AV@", "5습니다", "취소되었습니다"}, {"포함&AV@", "6 있다", "포함되어 있다"},
      {"인계&AV@", "7니다", "인계됩니다"},     {"사랑&AV@", "5다", "사랑받았다"},
      {"기뻐&AV@", "5다", "기뻐해졌다"},       {"말&AV@", "5다", "말해졌다"},
      {"바꿔 말&AV@", "5다", "바꿔 말해졌다"},
      // ている of such a passive is the state reached.
      {"포함&AV@", "1고 있습니다", "포함되어 있습니다"}, {"사랑&AV@", "1고 있다", "사랑받고 있다"},
  };
  for (const Case& c : cases) {
    TWordNode* w = Node("行", "N410", c.korean, "", c.ending, "N510", 0, "た");
    w->Yougo()->voice = 1;
    EXPECT_EQ(Make(w), c.expected) << c.korean << " " << c.ending;
    delete w;
  }
}

TEST_F(Surface, OutputIsMadeOnceAndABlankIsEmptiedOnTheNextRequest) {
  TWordNode* w = Node("行", "N410", "&A1@", "", "1고");
  Sentence(w);
  EXPECT_EQ(Make(w), "가고");
  w->SetEndingKorean(0, Ks("1다"));
  EXPECT_EQ(Make(w), "가고");  // already made
  w->SetKoreanOutput(" ");
  EXPECT_EQ(Make(w), "");
  EXPECT_EQ(Make(w), "가다");
}

TEST_F(Surface, LongOutputIsWhole) {
  std::string longText;
  for (int i = 0; i < 600; ++i) longText += "가";
  TWordNode* w = Node("長", "N110", longText);
  Sentence(w);
  EXPECT_EQ(plat::KsToUtf8(MakeKorean(*w)), longText);
}

TEST_F(Surface, VerbsWithTheSameMarkerJoin) {
  TWordNode* first = Node("走り", "N410", "달려&A1@", "", "1", "N510");
  TWordNode* second = Node("行", "N410", "&A1@", "", "5다", "N520");
  Sentence(first, second);
  EXPECT_EQ(Make(second), "갔다");
  EXPECT_EQ(Make(first), "달려");
  EXPECT_EQ(first->GetOutputFlag(), 1);
}

TEST_F(Surface, JoinsNextWordRules) {
  struct Case { const char* endingClass; const char* ending; const char* rightEndingClass; bool joins; } cases[] = {
      {"N510", "1", "N520", true},   {"N530", "1", "N520", false}, {"N5;0", "1", "N520", false},
      {"N510", "1", "N530", false},  {"N570", "1", "N520", true},  {"N570", "1고", "N520", false},
  };
  for (const Case& c : cases) {
    fixture::Sentence sentence;
    TWordNode* first = Node("走り", "N410", "달려&A1@", "", c.ending, c.endingClass);
    TWordNode* second = Node("行", "N410", "&A1@", "", "5다", c.rightEndingClass);
    sentence.Add(first);
    sentence.Add(second);
    EXPECT_EQ(JoinsNextWord(*first, "&A1@1"), c.joins) << c.endingClass << " " << c.ending;
    EXPECT_FALSE(JoinsNextWord(*first, "&AV@1"));
  }
}

// A verb that is its marker alone keeps its whole form before a verb of the same Korean
// (読みやすく読みます 읽기 쉽게 읽습니다): joining would leave it no text at all.
TEST_F(Surface, VerbOfMarkerAloneBeforeTheSameVerbKeepsItsForm) {
  struct Case { const char* ending; const char* endingClass; const char* made; } cases[] = {
      {"1기 쉽게", "N5:0", "가기 쉽게"}, {"1기 어려워서", "N5:0", "가기 어려워서"}, {"1", "N510", "가"},
  };
  for (const Case& c : cases) {
    fixture::Sentence sentence;
    TWordNode* first = Node("行き", "N410", "&A1@", "", c.ending, c.endingClass);
    TWordNode* second = Node("行", "N410", "&A1@", "", "5다", "N520");
    sentence.Add(first);
    sentence.Add(second);
    EXPECT_FALSE(JoinsNextWord(*first, "&A1@1")) << c.ending;
    EXPECT_EQ(Make(first), c.made);
    EXPECT_NE(first->GetOutputFlag(), 1) << c.ending;
    EXPECT_EQ(Make(second), "갔다");
  }
}

TEST_F(Surface, GiveVerbBeforePleaseJoins) {
  TWordNode* give = Node("て", "N410", "도와&CJ@", "", "6", "N510", 0, "て");
  TWordNode* please = Node("ください", "N210", "주세요");
  Sentence(give, please);
  EXPECT_EQ(Make(give), "도와");
  EXPECT_EQ(give->GetOutputFlag(), 1);
  EXPECT_FALSE(JoinsNextWord(*please, "&CJ@6"));
}

TEST_F(Surface, GiveVerbAfterWithoutDoingDoesNotJoin) {
  TWordNode* give = Node("て", "N410", "&CJ@", "", "6", "N510", 0, "ないで");
  TWordNode* please = Node("ください", "N210", "주세요");
  Sentence(give, please);
  EXPECT_FALSE(JoinsNextWord(*give, "&CJ@6"));
  EXPECT_EQ(Make(give), "주어");
}

TEST_F(Surface, EndingMovesToThePreviousVerb) {
  TWordNode* first = Node("食べ", "N410", "&M1@", "Va", "1", "N571");
  TWordNode* second = Node("てしまう", "N410", "버리&AQ@", "Da", "6요");
  Sentence(first, second);
  EXPECT_EQ(MakeKorean(*second), nullptr);
  EXPECT_STREQ(second->KoreanOutput(), "");
  EXPECT_EQ(Make(first), "먹어요");
}

TEST_F(Surface, ExistentialVerbsMarkedKe) {
  // "can do" written with 수 있다 and a negated ending: 없고 takes the place of 있지 않고.
  TWordNode* can = Node("でき", "N410", "갈 수 &HN@", "Ke", "1지 않고");
  EXPECT_EQ(Make(can), "갈 수 없고");
  delete can;
  // Before an adjective in な the existential verb keeps only its text before the marker.
  TWordNode* be = Node("あり", "N410", "문제&HN@", "Ke", "1", "N510", 0, "");
  TWordNode* nai = Node("ない", "N710", "$FA@", "", "1다");
  Sentence(be, nai);
  EXPECT_EQ(Make(be), "문제");
}

// A "Ke" verb with neither a negation after it nor 없고 to write conjugates its marker as any
// verb does.
TEST_F(Surface, KeVerbWithAnOrdinaryEndingConjugates) {
  TWordNode* can = Node("でき", "N410", "갈 수 &HN@", "Ke", "1지 않습니다");
  EXPECT_EQ(Make(can), "갈 수 있지 않습니다");
  delete can;
}

TEST(StrayMarkers, ConjugatedOrDropped) {
  struct Case { const char* text; const char* expected; } cases[] = {
      {"&A1@6서", "가서"},
      {"갈 수 &HN@1지 않습니다", "갈 수 있지 않습니다"},
      {"&A1@1고 &HN@5다", "가고 있었다"},
      {"&ZZ@1다", "다"},   // no such group: the marker and its form character go
      {"&A1@", ""},        // no form character: no form either
      {"&#CS", "&#CS"},    // not a marker
      {"a@b.c", "a@b.c"},
      {"50%", "50%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::KsToUtf8(ConjugateStrayMarkers(Ks(c.text))), c.expected) << c.text;
  }
}

// Whatever a rule hands it, the output buffer never holds a marker.
TEST(StrayMarkers, NeverWrittenToTheOutput) {
  TWordNode* w = Node("行", "N410", "&A1@", "", "1고");
  EXPECT_EQ(Utf8(WriteOutput(*w, Ks("&A1@7니다"))), "갑니다");
  delete w;
}

TEST_F(Surface, VerbBeforeAnExcessNaWritesTooMuch) {
  TWordNode* verb = Node("行", "N410", "&A1@", "", "1고");
  TWordNode* na = Node("な", "N710", "$AA@", "", "1", "N510", 'x');
  Sentence(verb, na);
  EXPECT_EQ(Make(verb), "너무");
}

TEST_F(Surface, CompletionAndExcess) {
  TWordNode* verb = Node("読み", "N410", "&M2@", "", "1지");
  TWordNode* finish = Node("きれ", "N410", "&AQ@", "", "1다");
  Sentence(verb, finish);
  EXPECT_EQ(Make(verb), "다 읽지");

  fixture::Sentence other;
  TWordNode* big = Node("大き", "N710", "$AA@", "", "1", "N510", 'x');
  TWordNode* tooMuch = Node("過ぎ", "N410", "&AL@", "", "5다");
  other.Add(big);
  other.Add(tooMuch);
  EXPECT_EQ(Make(tooMuch), "컸다");
  EXPECT_EQ(Make(big), "너무");

  fixture::Sentence third;
  TWordNode* quiet = Node("静か", "N810", "조용%A1@", "", "1", "N510", 'X');
  TWordNode* over = Node("すぎ", "N410", "&AL@", "", "4다");  // verb form 4 is adjective form 1
  third.Add(quiet);
  third.Add(over);
  EXPECT_EQ(Make(over), "조용하다");
  EXPECT_EQ(Make(quiet), "너무");
}

TEST_F(Surface, HumbleReceivingTakesOverTheCausative) {
  TWordNode* read = Node("読ま", "N410", "&M2@", "", "1다");
  read->Yougo()->voice = 2;
  TWordNode* receive = Node("頂", "N410", "&AQ@", "", "7니다");
  Sentence(read, receive);
  EXPECT_EQ(Make(receive), "");
  EXPECT_EQ(read->GetEndingValue(), 0);
  EXPECT_EQ(Make(read), "읽습니다");
}

TEST_F(Surface, CompoundVerbsInvert) {
  struct Case { const char* aux; int form; const char* expected; } cases[] = {
      {"続け", kContinuative, "계속 가다"}, {"過ぎ", kContinuative, "너무 가다"},
      {"直", kContinuative, "다시 가다"},   {"合", kContinuative, "서로 가다"},
      {"散ら", kContinuative, "마구 가다"}, {"尽く", kContinuative, "다 가다"},
      {"間違え", kContinuative, "잘못 가다"}, {"間違え", kNegative, "잘못 가다"},
  };
  for (const Case& c : cases) {
    fixture::Sentence sentence;
    TWordNode* main = Node("行き", "N410", "&A1@", "", "1", "N510", c.form, "");
    TWordNode* aux = Node(c.aux, "N410", "&AL@", "", "1다");
    sentence.Add(main);
    sentence.Add(aux);
    EXPECT_EQ(Make(aux), "") << c.aux;
    EXPECT_EQ(Make(main), c.expected) << c.aux;
  }
}

// The node's own member is the generator: a plain call fills the node's output; an inversion
// kind with an auxiliary's ending writes the inverted text into the
// main verb and answers null.
TEST_F(Surface, TheNodeMakesItsOwnKorean) {
  TWordNode* go = Node("行", "N410", "&A1@", "", "7니다");
  EXPECT_EQ(Utf8(go->MakeKorean()), "갑니다");
  EXPECT_EQ(Utf8(go->KoreanOutput()), "갑니다");
  EXPECT_EQ(go->GetOutputFlag(), 0);  // set only when the next word takes the conjugation
  delete go;

  TWordNode* main = Node("行き", "N410", "&A1@", "", "1", "N510", kContinuative, "");
  TWordNode* aux = Node("過ぎ", "N410", "&AL@", "", "1다");
  Sentence(main, aux);
  EXPECT_EQ(main->MakeKorean(kInvertExcess, Ks("1다")), nullptr);
  EXPECT_EQ(Utf8(main->KoreanOutput()), "너무 가다");
  // Made once: a second request gives the same text back.
  EXPECT_EQ(Utf8(main->MakeKorean()), "너무 가다");
}

TEST_F(Surface, NoInversionAfterTheWrongStem) {
  TWordNode* main = Node("行か", "N410", "&A1@", "", "1", "N510", kNegative, "");
  TWordNode* aux = Node("続け", "N410", "&AL@", "", "1다");
  Sentence(main, aux);
  EXPECT_EQ(Make(aux), "지다");
}

TEST_F(Surface, InversionWithoutEndingFails) {
  TWordNode* main = Node("行き", "N410", "&A1@", "", nullptr, "N510", kContinuative, "");
  main->Yougo()->endings = std::make_unique<TCandidateSet>(fixture::Hits("", {Rec{"1"}}), ' ');
  TWordNode* aux = Node("続け", "N410", "&AL@", "", "1다");
  Sentence(main, aux);
  EXPECT_EQ(Make(aux), "");
  EXPECT_EQ(Make(main), "<???:Word도치 실패>");
}

TEST_F(Surface, InversionMovesAnAdverbAndASuruNoun) {
  TWordNode* adverb = Node("もっと", "N310", "더");
  TWordNode* noun = Node("勉強", "N110", "공부", "Hd");
  TWordNode* main = Node("し", "N410", "&AV@", "Sk", "1", "N510", kContinuative, "");
  TWordNode* aux = Node("続け", "N410", "&AL@", "", "5다");
  Sentence(adverb, noun, main, aux);
  EXPECT_EQ(Make(aux), "");
  EXPECT_EQ(Make(main), "계속 더 공부했다");
  EXPECT_EQ(noun->GetKorean(0), "");
  EXPECT_EQ(Make(noun), "");
  EXPECT_STREQ(adverb->KoreanOutput(), " ");
  EXPECT_EQ(Make(adverb), "");  // the blank left behind is emptied
}

TEST_F(Surface, AdjectivalNounBeforeExcessInvertsWithoutFailing) {
  TWordNode* main = Node("行き", "N410", "&A1@", "", nullptr, "N510", kContinuative, "");
  TWordNode* excess = Node("過ぎ", "N810", "&AL@", "", "1다");
  Sentence(main, excess);
  EXPECT_EQ(Make(excess), "");
  EXPECT_EQ(Make(main), "너무 가다");
}

TEST_F(Surface, AdjectivesAndAdjectivalNouns) {
  struct Case { const char* cls; const char* korean; const char* ending; const char* expected; } cases[] = {
      {"N810", "%A1@", "5다", "했다"},
      {"N810", "%D4@", "5다", "(이었)였다"},
      {"N810", "조용%A1@", "4", "조용한"},
      {"N810", "자유%A3@", nullptr, "자유"},
      {"N710", "$FA@", "4", "없는"},
      {"N710", "좋$D2@", nullptr, "좋"},
      {"N710", "$EJ@", "8", "<none>"},  // no $EJ@ group: the key is missing
  };
  for (const Case& c : cases) {
    TWordNode* w = Node("語", c.cls, c.korean, "", c.ending);
    const std::string out = Make(w);
    if (std::string(c.expected) == "<none>") {
      EXPECT_EQ(out, "") << c.korean;
    } else {
      EXPECT_EQ(out, c.expected) << c.korean;
    }
    delete w;
  }
}

TEST_F(Surface, ExcessFormsWriteTooMuch) {
  TWordNode* quiet = Node("静か", "N810", "조용%A1@", "", "1다", "N510", 'X');
  TWordNode* big = Node("大き", "N710", "$AA@", "", "1다", "N510", 'x');
  Sentence(quiet, big);
  EXPECT_EQ(Make(quiet), "너무");
  EXPECT_EQ(Make(big), "너무");

  fixture::Sentence other;
  TWordNode* before = Node("大き", "N710", "$AA@", "", "1다");
  TWordNode* na = Node("な", "N710", "$AA@", "", "1", "N510", 'x');
  other.Add(before);
  other.Add(na);
  EXPECT_EQ(Make(before), "너무");
}

TEST_F(Surface, NaAdjectiveOfExcessTakesTheFormOfTheWordBefore) {
  TWordNode* left = Node("少", "N710", "$FA@", "", "5다");
  TWordNode* na = Node("な", "N710", "$AA@", "", "1", "N510", 'x');
  Sentence(left, na);
  EXPECT_EQ(Make(na), "없었다");
}

TEST_F(Surface, NaAfterANounMarkedKe) {
  TWordNode* noun = Node("仕方", "N110", "방법", "Ke");
  TWordNode* na = Node("な", "N710", "$F1@", "AvJsRiZ6", "1다", "N510", 0, "");
  Sentence(noun, na);
  EXPECT_EQ(Make(na), "없다");
  EXPECT_EQ(na->GetFeatures(0), "Z6");
}

TEST_F(Surface, PlainFormAfterAVerbDependsOnVa) {
  struct Case { const char* leftFeatures; const char* expected; } cases[] = {{"Va", "기다"}, {"", "긴다"}};
  for (const Case& c : cases) {
    fixture::Sentence sentence;
    TWordNode* verb = Node("行", "N410", "&A1@", c.leftFeatures, "1");
    TWordNode* na = Node("な", "N710", "$A1@", "Av", "1다");
    sentence.Add(verb);
    sentence.Add(na);
    EXPECT_EQ(Make(na), c.expected) << c.leftFeatures;
  }
}

TEST_F(Surface, AdjustPlainForm) {
  struct Case { const char* features; const char* form; const char* expected; } cases[] = {
      {"Av", "크", "큰"}, {"AvRi", "살", "산"}, {"AvJs", "먹", "먹는"},
      {"Va", "간", "가"}, {"Va", "갔", "갔"},   {"", "간", "간"},
  };
  for (const Case& c : cases) {
    TWordNode* w = Node("語", "N410", "&A1@", c.features);
    std::string form = Ks(c.form);
    AdjustPlainForm(*w, form);
    EXPECT_EQ(plat::KsToUtf8(form), c.expected) << c.features << " " << c.form;
    delete w;
  }
}

TEST_F(Surface, OtherWordsAreCopied) {
  TWordNode* noun = Node("本", "N110", "책(을)를");
  TWordNode* unselected = Word("の", {Rec{"의", "N210"}});
  Sentence(noun, unselected);
  EXPECT_EQ(Make(noun), "책(을)를");
  EXPECT_EQ(Make(unselected), "");  // no candidate selected
}

TEST_F(Surface, OneKanjiNounRegeneratesTheWordBefore) {
  TWordNode* verb = Node("行", "N410", "&A1@", "", "1고");
  TWordNode* kanji = Node("漾", "N110", "양");
  Sentence(verb, kanji);
  EXPECT_EQ(Make(kanji), "양");
  EXPECT_STREQ(verb->KoreanOutput(), "");
  EXPECT_EQ(Make(verb), "가고");
}

// Every verb of saying or thinking and every noun that says it with する is told; the same
// surfaces of another class, other verbs, particles and kana words are not.
TEST(SaysOrThinks, VerbsOfSayingAndNounsOfReportingOnly) {
  struct Case {
    const char* surface;
    const char* cls;
    bool says;
  } cases[] = {
      {"言", "V410", true},    {"話", "V410", true},    {"答え", "V410", true},  {"聞", "V410", true},
      {"書", "V410", true},    {"思", "V410", true},    {"考え", "V410", true},  {"決め", "V410", true},
      {"感じ", "V410", true},  {"叫", "V410", true},    {"伝え", "V410", true},  {"謝", "V410", true},
      {"断", "V410", true},    {"言い出", "V410", true}, {"報告", "N110", true},  {"説明", "N110", true},
      {"返事", "N110", true},  {"約束", "N110", true},  {"連絡", "N110", true},  {"主張", "N110", true},
      {"発表", "N110", true},  {"判断", "N110", true},  {"言", "N110", false},   {"報告", "V410", false},
      {"説明", "V710", false}, {"走", "V410", false},   {"言い", "V410", false}, {"と", "J210", false},
      {"いう", "V410", false}, {"ほうこく", "N110", false}, {"x", "N110", false},
  };
  for (const Case& c : cases) {
    fixture::Sentence s;
    TWordNode* w = Node(c.surface, c.cls, "x");
    s.Add(w);
    EXPECT_EQ(SaysOrThinks(*w), c.says) << c.surface << " " << c.cls;
  }
}

}  // namespace
}  // namespace j2k
