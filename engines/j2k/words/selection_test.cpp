// The sentence's word list and the selection pass: insertion and replacement, the order in which
// rules, special rules, the single candidate, "Kj", the fallbacks, the ending, the spacing mark
// and the override decide, and the adjustments after the selection.
#include "engines/j2k/words/sentence.h"

#include <gtest/gtest.h>

#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::Rec;
using fixture::WithEnding;
using fixture::Word;

// A rule table for the tests: rule 1 holds, rule 2 holds for the candidate "메" only, rule 3
// writes the candidate's text and holds; every other number is NoSenseRule.
int Holds(TWordNode*) { return 1; }
int HoldsForMe(TWordNode* w) {
  InitWordCursors(w);
  return WordCursors[kCursorKorean].MoveRight(0).EqualKorean(Ks("메"));
}
int Writes(TWordNode* w) {
  InitWordCursors(w);
  return WordCursors[kCursorKorean].MoveRight(0).SetKorean("w");
}
struct TestRules {
  TestRules() {
    for (SenseRuleFn& f : table) f = NoSenseRule;
    table[1] = Holds;
    table[2] = HoldsForMe;
    table[3] = Writes;
  }
  SenseRuleFn table[kSenseRuleCount];
  SenseRuleDispatcher dispatcher{table};
};

TWordNode* Placed(const std::string& surface, const std::vector<Rec>& recs, int token, int start, int length) {
  TWordNode* w = Word(surface, recs, token);
  w->SetSource(w->SourceText(), start, token);
  (void)length;
  return w;
}

std::vector<TWordNode*> Words(const TSentence& s) {
  std::vector<TWordNode*> out;
  for (TWordNode* w = s.GetHead(); w; w = w->Next()) out.push_back(w);
  return out;
}

TEST(SentenceAddWord, OrdersByTokenThenEndAndReplaces) {
  TSentence s(nullptr, nullptr, nullptr);
  TWordNode* b = Placed("い", {{"a"}}, 0, 2, 2);  // token 0, 2-4
  TWordNode* a = Placed("あ", {{"a"}}, 0, 0, 2);  // token 0, 0-2
  TWordNode* c = Placed("う", {{"a"}}, 1, 0, 2);  // token 1
  EXPECT_EQ(s.AddWord(c, 0), 2);
  EXPECT_EQ(s.AddWord(b, 0), 2);
  EXPECT_EQ(s.AddWord(a, 0), 2);
  EXPECT_EQ(Words(s), (std::vector<TWordNode*>{a, b, c}));
  EXPECT_EQ(s.AddWord(nullptr, 0), 0);

  // Flag 0 replaces the word of the token that starts at the same place.
  TWordNode* a2 = Placed("あい", {{"a"}}, 0, 0, 4);
  EXPECT_EQ(s.AddWord(a2, 0), 2);
  EXPECT_EQ(Words(s), (std::vector<TWordNode*>{a2, b, c}));
  EXPECT_EQ(a2->Prev(), nullptr);
  EXPECT_EQ(c->Prev(), b);
}

TEST(SentenceAddWord, FlagOneReplacesTheWordsItCovers) {
  TSentence s(nullptr, nullptr, nullptr);
  for (int i = 0; i < 3; ++i) s.AddWord(Placed("ア", {{"a"}}, 0, i * 2, 2), 0);
  TWordNode* other = Placed("イ", {{"a"}}, 1, 0, 2);
  s.AddWord(other, 0);
  TWordNode* all = Placed("アアア", {{"a"}}, 0, 0, 6);
  EXPECT_EQ(s.AddWord(all, 1), 0);  // 6 minus the three words of 2
  EXPECT_EQ(Words(s), (std::vector<TWordNode*>{all, other}));
  EXPECT_EQ(s.GetTail(), other);
  EXPECT_EQ(s.First(), all);
  EXPECT_EQ(s.Seek(1), other);
  EXPECT_EQ(s.Seek(1), nullptr);
  EXPECT_EQ(s.Last(), other);
  EXPECT_EQ(s.Back(-1), nullptr);
}

TEST(SelectCandidates, OrderOfTheDecisions) {
  TestRules rules;
  struct Case {
    const char* name;
    std::vector<Rec> recs;
    int expected;
  } cases[] = {
      {"the first rule that holds", {{"산", "N110", "", "", 2}, {"메", "N110", "", "", 2}}, 1},
      {"rules before the preferred mark", {{"산", "N110", "XXX"}, {"메", "N110", "", "", 1}}, 1},
      {"one candidate even when its rule fails", {{"산", "N110", "", "", 2}}, 0},
      {"the preferred mark", {{"산"}, {"메", "N110", "XXX"}}, 1},
      {"fallback: the first", {{"산"}, {"메"}}, 0},
      {"no fallback for digit 5", {{"산", "N510"}, {"메", "N510"}}, -1},
      {"fallback of digit 4: first enabled", {{"가", "V410"}, {"가", "V410", "XXX"}}, 1},
  };
  for (const Case& c : cases) {
    fixture::Sentence s(&rules.dispatcher);
    s.Add(Word("山", c.recs));
    s.s.SelectCandidates(nullptr);
    EXPECT_EQ(s[0]->GetSelected(), c.expected) << c.name;
  }
}

TEST(SelectCandidates, SpecialRulesComeAfterRulesAndBeforeThePreferredMark) {
  TestRules rules;
  auto name = [] { return Word("田中", {{"논밭", "N110", "XXX"}, {"다나카", "N130", "QPN"}}); };
  fixture::Sentence s(&rules.dispatcher);
  s.Add(name()).Add(Word("さん", {{"씨"}}));
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[0]->GetSelected(), 1);  // the honorific after a personal name

  fixture::Sentence miss(&rules.dispatcher);
  miss.Add(name()).Add(Word("くん", {{"군"}}));
  miss.s.SelectCandidates(nullptr);
  EXPECT_EQ(miss[0]->GetSelected(), 0);

  fixture::Sentence ruled(&rules.dispatcher);
  ruled.Add(Word("田中", {{"논밭", "N110", "", "", 1}, {"다나카", "N130", "QPN"}})).Add(Word("さん", {{"씨"}}));
  ruled.s.SelectCandidates(nullptr);
  EXPECT_EQ(ruled[0]->GetSelected(), 0);
}

// The special rules are tried for the key of every enabled candidate, not only the first's (a
// set of class 9 may go on with nouns), and on a word of one candidate the rules that act still
// run.
TEST(SelectCandidates, SpecialRulesReachEachCandidatesKeyAndActOnASoleCandidate) {
  fixture::Sentence s;
  s.Add(Word("田中", {{"논밭", "N910"}, {"다나카", "N130", "QPN"}})).Add(Word("さん", {{"씨"}}));
  ASSERT_EQ(s[0]->GetCandidateCount(), 2);
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[0]->GetSelected(), 1);

  fixture::Sentence sole;
  sole.Add(Word("お", {{"오"}}));
  sole.Add(WithEnding(Word("書", {{"쓰", "V410"}}), "き", {{"1시", "V581"}}));
  sole.Add(WithEnding(Word("する", {{"하", "V410"}}), "ます", {{"1ㅂ니다"}}));
  sole.s.SelectCandidates(nullptr);
  EXPECT_EQ(sole[2]->GetSelected(), 0);
  EXPECT_EQ(sole[2]->GetKorean(0), "");  // the auxiliary took over the verb's ending
  EXPECT_EQ(sole[2]->GetEndingKorean(0), Ks("1시"));
}

TEST(SelectCandidates, DropsAWordWhoseOnlyCandidateHasNoClassAndKeepsRuleWrites) {
  TestRules rules;
  fixture::Sentence s(&rules.dispatcher);
  s.Add(Word("x", {{"x", ""}}));
  s.Add(Word("山", {{"산", "N110", "", "", 3}, {"메"}}));
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s.s.GetHead(), s.words[1]);
  EXPECT_EQ(s.words[1]->GetSelected(), 0);
  EXPECT_EQ(s.words[1]->GetKorean(0), "w");
}

TEST(SelectCandidates, FallbackByPunctuationFeature) {
  fixture::Sentence s;
  TWordNode* w = Word("山", {{"산", "N110", "", "J1"}, {"메", "N110", "", "J2"}, {"뫼", "N110", "XXX", "J2"}});
  w->SetSource(Sjis("山."), 0, 0);
  s.Add(w);
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(w->GetSelected(), 2);
}

// In the fallback a candidate whose "J" feature names the punctuation after the word wins over
// the first, wherever the feature stands among its features.
TEST(SelectCandidates, FallbackTakesTheCandidateNamingThePunctuation) {
  struct Case {
    std::vector<Rec> recs;
    int expected;
  } cases[] = {
      {{{"산", "N110", "", "J1"}, {"메", "N110", "", "HdJ2"}}, 1},
      {{{"산", "N110", "", "Hd"}, {"메", "N110", "", "J2"}, {"뫼", "N110", "", "J2"}}, 1},
      {{{"산", "N110", "", "J1"}, {"메", "N110", "", "J3"}}, 0},  // neither names "."
  };
  for (const Case& c : cases) {
    fixture::Sentence s;
    TWordNode* w = Word("山", c.recs);
    w->SetSource(Sjis("山."), 0, 0);
    s.Add(w);
    s.s.SelectCandidates(nullptr);
    EXPECT_EQ(w->GetSelected(), c.expected) << c.recs[0].feat << " " << c.recs[1].feat;
  }
}

TEST(SelectCandidates, EndingByRuleSpecialRuleSingleAndFallback) {
  TestRules rules;
  struct Case {
    const char* name;
    std::vector<Rec> endings;
    int form;
    int expected;
  } cases[] = {
      {"rule", {{"1고", "V571"}, {"6서", "V571", "", "", 1}}, 0, 1},
      {"single", {{"1고", "V571", "", "", 2}}, 0, 0},
      {"preferred", {{"1고", "V571"}, {"6서", "V571", "XXX"}}, 0, 1},
      {"fallback: class character of the form", {{"1고", "V571"}, {"6서", "V581"}}, 8, 1},
      {"fallback: punctuation feature", {{"1고", "V531"}, {"6서", "V531", "", "J2"}}, 3, 1},
      {"fallback: a matching ending over an unmarked one", {{"1고", "V531", "", "J1"}, {"6서", "V531", "", "J2"}}, 3, 0},
      {"fallback: nothing fits", {{"1고", "V571"}, {"6서", "V581"}}, 2, 0},
  };
  for (const Case& c : cases) {
    fixture::Sentence s(&rules.dispatcher);
    s.Add(WithEnding(Word("書", {{"쓰", "V410"}}), "く", c.endings, c.form));
    s.s.SelectCandidates(nullptr);
    EXPECT_EQ(s[0]->GetEndingSelected(), c.expected) << c.name;
  }
}

TEST(SelectCandidates, SpacingMarkIsAddedOnce) {
  fixture::Sentence s;
  s.Add(Word("山", {{"산", "N110", "", "Hd"}}));
  s.Add(Word("様", {{"님", "N110", "", "Sk"}}));
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[1]->GetFeatures(0), "SkTu");
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[1]->GetFeatures(0), "SkTu");
}

TEST(SelectCandidates, KjGivesTheSubjectParticle) {
  fixture::Sentence s;
  s.Add(Word("先生", {{"선생", "N110", "VHn"}}));
  s.Add(Word("に", {{"에게", "J200"}}));
  s.Add(Word("分か", {{"알", "V410", "", "KeKj"}}));
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[1]->GetKorean(0), Ks("(이)가"));

  fixture::Sentence miss;  // the noun lies under neither VHn nor VGt
  miss.Add(Word("本", {{"책", "N110", "UTs"}}));
  miss.Add(Word("に", {{"에게", "J200"}}));
  miss.Add(Word("分か", {{"알", "V410", "", "KeKj"}}));
  miss.s.SelectCandidates(nullptr);
  EXPECT_EQ(miss[1]->GetKorean(0), Ks("에게"));
}

TEST(SelectCandidates, OverrideReplacesARuleSelection) {
  TestRules rules;
  fixture::Sentence s(&rules.dispatcher);
  s.Add(WithEnding(Word("お", {{"오", "V410"}}), "", {}));
  s.Add(WithEnding(Word("書", {{"쓰", "V410"}}), "き", {{"1고", "V581"}}));
  s.Add(WithEnding(Word("する", {{"하", "V410", "", "", 1}, {"하", "V410"}}), "", {}));
  s[2]->SetEnabled(0, false);
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[2]->GetSelected(), 1);  // rule 1 chose 0; the override took the enabled one
  EXPECT_EQ(s[2]->GetKorean(1), "");
}

// もう is 이제 where nothing after it is in the past, wherever it stands among the words the
// adjustments look for (here after まだ), and stays 벌써 before a past.
TEST(AfterSelection, MouIsNowWhereNothingAfterItIsPast) {
  struct Case {
    const char* ending;
    const char* expected;
  } cases[] = {{"1다", "이제"}, {"5다", "벌써"}};
  for (const Case& c : cases) {
    fixture::Sentence s;
    s.Add(Word("まだ", {{"아직", "N310"}}));
    s.Add(Word("もう", {{"벌써", "N310"}}));
    s.Add(WithEnding(Word("帰", {{"돌아가", "V410"}}), "る", {{c.ending, "V571"}}));
    s.s.SelectCandidates(nullptr);
    s.s.AfterSelection();
    EXPECT_EQ(s[1]->GetKorean(s[1]->GetSelected()), Ks(c.expected)) << c.ending;
  }
}

// What the speaker means to do after a clause of condition and its comma takes 겠, wherever the
// comma stands after the other words the adjustments look for (here まだ and もう).
TEST(AfterSelection, IntentionAfterAConditionAndItsComma) {
  for (const bool comma : {true, false}) {
    fixture::Sentence s;
    s.Add(Word("まだ", {{"아직", "N310"}}));
    s.Add(Word("もう", {{"벌써", "N310"}}));
    s.Add(WithEnding(Word("あれ", {{"있", "V410"}}), "ば", {{"2면", "V571"}}));
    if (comma) s.Add(Word("、", {{",", "N900"}}));
    TWordNode* verb = WithEnding(Word("手伝", {{"돕", "V410"}}), "います", {{"7니다", "V571"}});
    s.Add(verb);
    s.s.SelectCandidates(nullptr);
    s.s.AfterSelection();
    EXPECT_EQ(verb->GetEndingKorean(verb->GetEndingSelected()), Ks(comma ? "1겠습니다" : "7니다")) << comma;
  }
}

TEST(AfterSelection, ZnAgreementAndReadingMerge) {
  fixture::Sentence s;
  s.Add(Word("全然", {{"전혀", "N310", "", "Zn"}, {"완전", "N310", "XXX"}}));
  s.Add(Word("ない", {{"없", "V410", "", "Xn"}}));
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(s[0]->GetSelected(), 1);
  s.s.AfterSelection();
  EXPECT_EQ(s[0]->GetSelected(), 0);

  // Negation said by the Korean of what follows, unmarked: an ending of 않다 or of 수 없다, a
  // set phrase of 없다, or a verb leading into one (うまくいかない). An adjective that says
  // nothing negative keeps the preferred reading.
  struct Follow { const char* surface; const char* korean; const char* cls; const char* ending; bool negative; };
  const Follow follows[] = {
      {"来", "&A1@", "V410", "1지 않는다", true},      {"取れ", "&A1@", "V410", "3 수 없습니다", true},
      {"できない", "할 수 없다", "V900", nullptr, true}, {"おいし", "맛있$A1@", "V710", "1다", false},
      {"分かりません", "모르겠습니다", "V900", nullptr, true},
      {"来", "&A1@", "V410", "5습니다", false},
  };
  for (const Follow& f : follows) {
    fixture::Sentence n;
    n.Add(Word("なかなか", {{"꽤", "N310", "XXX"}, {"좀처럼", "N310", "", "Zn"}}));
    n.Add(f.ending ? WithEnding(Word(f.surface, {{f.korean, f.cls}}), "x", {{f.ending, "V570"}})
                   : Word(f.surface, {{f.korean, f.cls}}));
    n.s.SelectCandidates(nullptr);
    n.s.AfterSelection();
    EXPECT_EQ(n[0]->GetSelected(), f.negative ? 1 : 0) << f.surface << " " << (f.ending ? f.ending : "");
  }
  {
    fixture::Sentence n;
    n.Add(Word("なかなか", {{"꽤", "N310", "XXX"}, {"좀처럼", "N310", "", "Zn"}}));
    n.Add(WithEnding(Word("うま", {{"잘$A1@", "V710"}}), "く", {{"1게", "V570"}}));
    n.Add(WithEnding(Word("いか", {{"&A1@", "V410"}}), "ない", {{"1지 않는다", "V580"}}));
    n.s.SelectCandidates(nullptr);
    n.s.AfterSelection();
    EXPECT_EQ(n[0]->GetSelected(), 1);
  }

  // A following word whose ending carries "Sp" turns the agreement away from the candidate.
  fixture::Sentence sp;
  sp.Add(Word("全然", {{"전혀", "N310", "", "Zn"}, {"완전", "N310"}, {"아주", "N310", "XXX"}}));
  sp.Add(WithEnding(Word("よ", {{"좋", "V710"}}), "い", {{"1다", "V571", "", "Sp"}}));
  sp.s.SelectCandidates(nullptr);
  sp[0]->SetSelected(0);
  sp.s.AfterSelection();
  EXPECT_EQ(sp[0]->GetSelected(), 2);

  fixture::Owner owner;
  owner.kana["たなか"] = "다나카";
  owner.dictionary["たなか"] = {{"", "N130"}};
  TSentence t(&owner, nullptr, nullptr);
  const std::string src = Sjis("田中(たなか)");
  auto place = [&](const char* surface, Rec rec, int start) {
    TWordNode* w = Word(surface, {rec}, 0);
    w->SetSource(src, start, 0);
    w->SetSelected(0);
    t.AddWord(w, 0);
    return w;
  };
  place("田中", {"다나카", "N130"}, 0);
  place("(", {"(", "N600"}, 4);
  place("たな", {"타나", "N110"}, 5);
  place("か", {"카", "N110"}, 9);
  place(")", {")", "N600"}, 11);
  t.AfterSelection();
  std::vector<std::string> koreans;
  for (TWordNode* w = t.GetHead(); w; w = w->Next()) koreans.push_back(w->GetKorean(w->GetSelected()));
  EXPECT_EQ(koreans, (std::vector<std::string>{Ks("다나카"), "(", Ks("다나카"), ")"}));
}

}  // namespace
