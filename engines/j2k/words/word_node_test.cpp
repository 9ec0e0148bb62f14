// Word nodes: construction defaults, the ending accessors, steps along the sentence, the
// punctuation features, the default choices and the phrase code.
#include "engines/j2k/words/word_node.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::Rec;
using fixture::WithEnding;
using fixture::Word;

TEST(WordNode, ConstructionDefaultsAndCandidates) {
  TWordNode w;
  EXPECT_EQ(w.GetSelected(), -1);
  EXPECT_EQ(w.CurrentCandidate(), -1);
  EXPECT_EQ(w.CurrentEnding(), -1);
  EXPECT_TRUE(w.Enabled(0) && w.Enabled(99));
  EXPECT_EQ(w.GetCandidateCount(), 0);
  EXPECT_EQ(w.GetKorean(0), "");
  EXPECT_EQ(static_cast<unsigned char>(w.GetInfoType()), 255);
  EXPECT_EQ(w.KoreanOutput()[0], '\0');

  std::unique_ptr<TWordNode> n(Word("山", {{"산"}, {"메", "N110", "XXX"}}));
  EXPECT_EQ(n->GetLength(), 2);
  EXPECT_EQ(n->CountByte(), 2);
  EXPECT_EQ(n->GetKorean(-1), "");
  n->SetSelected(0);
  EXPECT_EQ(n->GetKorean(-1), "");  // -1 is no index, even with a selection
}

// One mark per candidate place, each set and cleared alone; a new candidate set enables its
// first four places again and leaves the others as they were.
TEST(WordNode, EachCandidatePlaceIsEnabledOnItsOwn) {
  std::unique_ptr<TWordNode> w(Word("山", {{"산"}, {"메", "N110", "XXX"}}));
  for (const int place : {0, 3, 4, 7, 8, 63, 64, 99}) {
    w->SetEnabled(place, false);
    for (int i = 0; i < kMaxCandidates; ++i) EXPECT_EQ(w->Enabled(i), i != place) << place << " " << i;
    w->SetEnabled(place, true);
  }
  for (const int outside : {-1, kMaxCandidates}) {
    w->SetEnabled(outside, true);
    EXPECT_FALSE(w->Enabled(outside));
  }
  w->SetEnabled(2, false);
  w->SetEnabled(5, false);
  w->SetCandidates(std::make_unique<TCandidateSet>(fixture::Hits("山", {{"산"}}), ' '));
  EXPECT_TRUE(w->Enabled(2));
  EXPECT_FALSE(w->Enabled(5));
}

// The output may be set from a piece of itself (a rule keeps part of what was generated): the
// piece must come out whole, wherever in the output it lies; text from elsewhere is copied,
// longer or shorter than the output before it.
TEST(WordNode, KoreanOutputSetFromAPieceOfItself) {
  const std::string before = "generated output text, longer than a short string holds";
  struct Case {
    std::size_t from, length;
  };
  for (const Case c : {Case{0, 0}, Case{0, 9}, Case{10, 6}, Case{17, before.size() - 17},
                       Case{0, before.size()}, Case{before.size(), 0}}) {
    TWordNode w;
    w.SetKoreanOutput(before);
    w.SetKoreanOutput(w.KoreanOutputText().substr(c.from, c.length));
    EXPECT_EQ(w.KoreanOutputText(), before.substr(c.from, c.length)) << c.from << "+" << c.length;
    EXPECT_EQ(w.KoreanOutput()[c.length], '\0');
  }
  TWordNode w;
  for (const std::string& text : std::vector<std::string>{"short", "", before, "mid-sized text", "x"}) {
    w.SetKoreanOutput(text);
    EXPECT_STREQ(w.KoreanOutput(), text.c_str());
  }
}

// The memory of deleted nodes serves the next ones: each new node is a node of its own (no two
// share memory) and has nothing of the node that was there before it.
TEST(WordNode, NodesMadeWhereDeletedOnesWereStartFresh) {
  std::vector<TWordNode*> old;
  for (int i = 0; i < 3; ++i) {
    TWordNode* w = Word("山", {{"산"}, {"메", "N110", "XXX"}});
    w->SetSource(std::make_shared<const std::string>("text"), 2, 5);
    w->SetSelected(1);
    w->SetEnabled(0, false);
    w->SetKoreanOutput("out");
    w->SetCurrent(1, 0);
    w->SetLinks(w, w);
    old.push_back(w);
  }
  const std::vector<const void*> freed(old.begin(), old.end());
  for (TWordNode* w : old) delete w;
  std::vector<std::unique_ptr<TWordNode>> made;
  std::set<const void*> places;
  for (int i = 0; i < 4; ++i) {
    made.push_back(std::make_unique<TWordNode>());
    const TWordNode& w = *made.back();
    places.insert(&w);
    EXPECT_EQ(w.GetCandidateCount(), 0);
    EXPECT_EQ(w.Candidates(), nullptr);
    EXPECT_EQ(w.SourceText(), "");
    EXPECT_EQ(w.Start(), 0);
    EXPECT_EQ(w.TokenIndex(), 0);
    EXPECT_EQ(w.GetLength(), 0);
    EXPECT_EQ(w.GetSelected(), -1);
    EXPECT_TRUE(w.Enabled(0));
    EXPECT_STREQ(w.KoreanOutput(), "");
    EXPECT_EQ(w.CurrentCandidate(), -1);
    EXPECT_EQ(w.Prev(), nullptr);
    EXPECT_EQ(w.Next(), nullptr);
    EXPECT_EQ(w.Info(), nullptr);
  }
  EXPECT_EQ(places.size(), made.size());
  // The memory given back was taken again.
  for (const void* p : freed) EXPECT_EQ(places.count(p), 1u);
}

// Nodes start at a cache line however many are made, and what a node answers of its candidates
// follows every change of its set: to none, and to another.
TEST(WordNode, NodesStartAtACacheLineAndAnswerForTheSetTheyHold) {
  std::vector<std::unique_ptr<TWordNode>> made;
  for (int i = 0; i < 400; ++i) {  // more nodes than one chunk holds
    made.emplace_back(Word("山", {{"산"}, {"메", "N110", "XXX"}}));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back().get()) % kNodeAlignment, 0u);
  }
  TWordNode& w = *made.front();
  w.SetCandidates(std::unique_ptr<TCandidateSet>());
  EXPECT_EQ(w.Candidates(), nullptr);
  EXPECT_EQ(w.GetCandidateCount(), 0);
  EXPECT_EQ(w.GetSurface(), "");
  EXPECT_EQ(w.GetKorean(0), "");
  EXPECT_EQ(w.GetClassCode(0), "");
  EXPECT_EQ(w.GetRule(0), -1);
  w.SetCandidates(fixture::Hits("川", {{"천"}}), ' ');
  ASSERT_NE(w.Candidates(), nullptr);
  EXPECT_EQ(w.GetCandidateCount(), 1);
  EXPECT_EQ(w.GetSurface(), Sjis("川"));
  EXPECT_EQ(w.GetKorean(0), Ks("천"));
}

TEST(WordNode, PlainInformationIsKeptUntilOtherInformationReplacesIt) {
  TWordNode w;
  EXPECT_EQ(w.Info(), nullptr);
  TWordInfo plain;
  plain.nextTokenType = 7;
  plain.nextTokenText = "!";
  w.SetPlainInfo(plain);
  ASSERT_NE(w.Info(), nullptr);
  EXPECT_EQ(w.Info()->nextTokenType, 7);
  EXPECT_STREQ(w.Info()->nextTokenText, "!");
  EXPECT_EQ(w.Yougo(), nullptr);
  EXPECT_EQ(static_cast<unsigned char>(w.GetInfoType()), 255);

  auto verb = std::make_unique<TYougoWord>();
  verb->form = 3;
  TYougoWord* given = verb.get();
  w.SetInfo(std::move(verb));
  EXPECT_EQ(w.Info(), given);
  EXPECT_EQ(w.Yougo(), given);
  EXPECT_EQ(w.GetInfoType(), 3);

  w.SetPlainInfo(plain);
  EXPECT_EQ(w.Yougo(), nullptr);
  EXPECT_EQ(w.Info()->nextTokenType, 7);
  w.SetInfo(nullptr);
  EXPECT_EQ(w.Info(), nullptr);
}

TEST(WordNode, EndingAccessorsWithAndWithoutEndingCandidates) {
  std::unique_ptr<TWordNode> plain(Word("山", {{"산"}}));
  plain->SetInfo(std::make_unique<TWordInfo>());
  std::unique_ptr<TWordNode> bare(WithEnding(Word("書", {{"쓰", "V410"}}), "", {}, 3));
  std::unique_ptr<TWordNode> verb(WithEnding(Word("書", {{"쓰", "V410"}}), "いた", {{"6었", "V571", "", "", 9}}, 3));
  for (TWordNode* w : {plain.get(), bare.get()}) {
    EXPECT_EQ(w->GetEndingSelected(), -1);
    EXPECT_EQ(w->GetEndingCandidateCount(), 0);
    EXPECT_EQ(w->GetEndingSurface(), "");
    EXPECT_EQ(w->GetEndingKorean(0), "");
    EXPECT_EQ(w->GetEndingRule(0), -1);
    EXPECT_EQ(w->GetEndingRecordNumber(0), 0);
    w->SetEndingSelected(0);
    EXPECT_EQ(w->GetEndingSelected(), -1);
  }
  EXPECT_EQ(bare->GetEndingChoice(), -1);
  EXPECT_EQ(plain->GetEndingChoice(), -1);
  EXPECT_EQ(bare->GetInfoType(), 3);
  EXPECT_EQ(verb->GetEndingKorean(0), Ks("6었"));
  EXPECT_EQ(verb->GetEndingRule(0), 9);
  EXPECT_EQ(verb->GetEndingLength(), 4);
  verb->SetEndingSelected(0);
  EXPECT_EQ(verb->GetEndingChoice(), 0);
  EXPECT_EQ(verb->Yougo()->SetCandidateKorean(5, "x"), 1);  // out of range: nothing written
  EXPECT_EQ(verb->GetEndingKorean(0), Ks("6었"));
}

// Words with the Korean texts given, in one sentence.
struct Chain {
  explicit Chain(std::initializer_list<const char*> koreans) {
    int i = 0;
    for (const char* k : koreans) s.Add(Word(std::string("語") + std::to_string(i++), {{k}}));
  }
  fixture::Sentence s;
};

TEST(WordNode, StepPassesOverParenthesesAndClosingCorners) {
  struct Case {
    std::initializer_list<const char*> words;
    int from;
    int n;
    int expected;  // index reached, -1 for none
  } cases[] = {
      {{"a", "(", "x", ")", "y"}, 0, 1, 4},
      {{"a", ")", "y"}, 0, 1, 2},
      {{"a", "(", "x"}, 0, 1, -1},
      {{"a", "(", "x", ")", ")", "y"}, 0, 1, 5},
      {{"w", "(", "x", ")", "a"}, 4, -1, 0},
      {{"w", "」", "a"}, 2, -1, 0},
      {{"w", "(", "a"}, 2, -1, 1},
      {{"a", "b", "c"}, 1, 2, -1},
      {{"a", "b", "c"}, 0, 0x10001, 1},
      {{"a", "b", "c"}, 1, 0xFFFF, 0},
      {{"a", "b", "c"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Chain ch(c.words);
    TWordNode* from = ch.s[static_cast<std::size_t>(c.from)];
    TWordNode* reached = from->Step(c.n);
    TWordNode* want = c.expected < 0 ? nullptr : ch.s[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(reached, want) << c.from << " by " << c.n;
  }
}

TEST(WordNode, StepResetsTheSteeringIndicesOfTheWordReached) {
  Chain ch({"a", "b"});
  ch.s[1]->SetCurrent(2, 3);
  ch.s[0]->SetCurrent(1, 0);
  EXPECT_EQ(ch.s[0]->Step(1), ch.s[1]);
  EXPECT_EQ(ch.s[1]->CurrentCandidate(), -1);
  EXPECT_EQ(ch.s[1]->CurrentEnding(), -1);
  EXPECT_EQ(ch.s[1]->StepCount(), 1);
  EXPECT_EQ(ch.s[0]->Step(0), ch.s[0]);
  EXPECT_EQ(ch.s[0]->CurrentCandidate(), 1);
}

TEST(WordNode, PunctuationFeatures) {
  struct Case {
    const char* features;
    const char* after;
    int expected;
  } cases[] = {
      {"J2", ".", 1}, {"J2", ",", -1}, {"KjJ1J2", ",", 1}, {"J8J1", ",", -1}, {"", ".", -1}, {"J7", "<", 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TWordNode> w(Word("山", {{"산", "N110", "", c.features}}));
    w->SetSource(Sjis(std::string("山") + c.after), 0, 0);
    EXPECT_EQ(w->MatchPunctuationFeature(0), c.expected) << c.features << " " << c.after;
  }
  std::unique_ptr<TWordNode> v(WithEnding(Word("書", {{"쓰", "V410"}}), "く",
                                          {{"1다", "V571", "", "J2"}, {"1고", "V571", "", "J1"}, {"1", "V571"}}));
  v->Yougo()->ResetEndingMarks(1);
  EXPECT_EQ(v->EndingMatchesPunctuationFeature(0), 1);  // nothing after the word: J2 holds
  EXPECT_EQ(v->EndingMatchesPunctuationFeature(1), 0);
  EXPECT_EQ(v->EndingMatchesPunctuationFeature(2), -1);
  v->SetSource(Sjis("書く、"), 0, 0);
  EXPECT_EQ(v->EndingMatchesPunctuationFeature(1), 1);
  EXPECT_EQ(v->EndingMatchesPunctuationFeature(0), 0);
}

TEST(WordNode, DefaultChoicesAndPhraseCode) {
  std::unique_ptr<TWordNode> w(Word("山", {{"산", "N110", "", "Z7Z6"}, {"메", "N110", "XXX", "Z7"}, {"뫼", "N110", "XXX"}}));
  w->SetEnabled(1, false);
  w->SelectDefaultCandidate();
  EXPECT_EQ(w->GetSelected(), 1);  // enabled or not
  EXPECT_EQ(w->GetPhraseCode(), kPhraseZ7);
  w->SetSelected(0);
  EXPECT_EQ(w->GetPhraseCode(), kPhraseContinues);
  w->SetSelected(2);
  EXPECT_EQ(w->GetPhraseCode(), 0);

  std::unique_ptr<TWordNode> v(WithEnding(Word("書", {{"쓰", "V410"}}), "く", {{"1다", "V571", "XXX"}, {"1고", "V571", "XXX"}}));
  v->Yougo()->endingEnabled[0] = 0;
  EXPECT_EQ(v->SelectDefaultEnding(), 1);
}

TEST(WordNode, PhraseCodeReadsTheFeaturesByteByByte) {
  const struct {
    const char* features;
    int code;
  } cases[] = {{"Z7Z6", kPhraseContinues}, {"Z6Z7", kPhraseContinues}, {"XZ6", kPhraseContinues},
               {"ZZ7", kPhraseZ7},         {"KeZ7", kPhraseZ7},        {"Z", 0},
               {"Ke", 0},                  {"", 0}};
  for (const auto& c : cases) {
    std::unique_ptr<TWordNode> w(Word("山", {{"산", "N110", "", c.features}}));
    w->SetSelected(0);
    EXPECT_EQ(w->GetPhraseCode(), c.code) << c.features;
  }
}

// Kinds of word information as the analysis derives them: one with a text of its own, one too
// large for the memory the dropped ones leave behind.
struct WithMarker final : TYougoWord {
  std::string marker;
};
struct Oversized final : TYougoWord {
  std::array<unsigned char, 512> extra{};
};

// Information of every kind, made where dropped information of any kind was, starts fresh, and
// each keeps what it is given however the kinds follow one another.
TEST(WordInfo, InformationMadeWhereDroppedInformationWasStartsFresh) {
  const std::function<std::unique_ptr<TWordInfo>()> kinds[] = {
      [] { return std::make_unique<TWordInfo>(); },
      [] { return std::make_unique<TYougoWord>(); },
      [] { return std::make_unique<WithMarker>(); },
      [] { return std::make_unique<Oversized>(); },
  };
  // Gives every field something, the whole of a large kind's bytes included.
  auto fill = [](TWordInfo& info, int n) {
    info.nextTokenType = n;
    info.nextTokenText = "x";
    if (TYougoWord* y = info.AsYougo()) {
      y->form = n;
      y->selectedEnding = n;
      y->endingEnabled.fill(0);
      y->endings = std::make_unique<TCandidateSet>(fixture::Hits("山", {{"산"}}), ' ');
    }
    if (auto* m = dynamic_cast<WithMarker*>(&info)) m->marker = std::string(40, static_cast<char>('a' + n));
    if (auto* o = dynamic_cast<Oversized*>(&info)) o->extra.fill(static_cast<unsigned char>(n));
  };
  std::set<const void*> dropped;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<TWordInfo>> made;
    for (int i = 0; i < 12; ++i) {
      // Each round makes the kinds in another order.
      made.push_back(kinds[static_cast<std::size_t>(i + round) % std::size(kinds)]());
      TWordInfo& info = *made.back();
      EXPECT_EQ(info.nextTokenType, 0);
      EXPECT_EQ(info.nextTokenText, nullptr);
      if (const TYougoWord* y = info.AsYougo()) {
        EXPECT_EQ(y->form, -1);
        EXPECT_EQ(y->selectedEnding, -1);
        EXPECT_EQ(y->endings, nullptr);
        EXPECT_EQ(y->endingEnabled[0] + y->endingEnabled[kMaxCandidates - 1], 2);
      }
      if (auto* m = dynamic_cast<WithMarker*>(&info)) {
        EXPECT_EQ(m->marker, "");
      }
      if (auto* o = dynamic_cast<Oversized*>(&info)) {
        EXPECT_EQ(o->extra[511], 0);
      }
      fill(info, i);
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
      const int n = static_cast<int>(i);
      EXPECT_EQ(made[i]->nextTokenType, n);
      if (auto* m = dynamic_cast<WithMarker*>(made[i].get())) {
        EXPECT_EQ(m->marker, std::string(40, static_cast<char>('a' + n)));
      }
      if (auto* o = dynamic_cast<Oversized*>(made[i].get())) {
        EXPECT_EQ(o->extra[511], n);
      }
      if (const TYougoWord* y = made[i]->AsYougo()) {
        EXPECT_EQ(y->endings->GetKorean(0), Ks("산"));
      }
    }
    for (const auto& info : made) dropped.insert(info.get());
  }
  // The memory of dropped information served the rounds after the first.
  EXPECT_LT(dropped.size(), 36u);
}

TEST(WordInfo, PunctuationClassOfTextOrFollowingToken) {
  TWordInfo info;
  EXPECT_EQ(info.GetPunctuationClass(","), 1);
  EXPECT_EQ(info.GetPunctuationClass("\"a"), 6);
  EXPECT_EQ(info.GetPunctuationClass(Sjis("」")), 0);
  EXPECT_EQ(info.GetPunctuationClass(Ks("」")), 6);
  struct Case {
    int type;
    const char* text;
    int expected;
  } cases[] = {{17, "。", 2}, {17, "？", 3}, {3, ",", 1}, {24, "本", 2}, {9, "", 2}, {3, "", 0}};
  for (const Case& c : cases) {
    const std::string text = Sjis(c.text);
    info.nextTokenType = c.type;
    info.nextTokenText = text.c_str();
    EXPECT_EQ(info.GetPunctuationClass(""), c.expected) << c.type << " " << c.text;
  }
}

}  // namespace
