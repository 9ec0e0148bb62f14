// The special rules: each of the 43 fires on a small sentence and not on a near miss (one field
// of one word changed), and the matcher tries only the records of the kind, key and pass asked.
#include "engines/j2k/words/special_rules.h"

#include <gtest/gtest.h>

#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::Rec;

// One word: surface, its candidate, and (when es is given) an ending candidate.
struct W {
  const char* s = "x";
  const char* k = "x";
  const char* c = "N110";
  const char* m = "";
  const char* f = "";
  const char* es = nullptr;
  const char* ek = "1다";
  const char* ec = "V571";
};

// A near miss: one field of one word replaced.
struct Patch {
  int word;
  char field;  // s k c m f E(ending surface) K(ending Korean) C(ending class)
  const char* value;
};

struct Case {
  int record;
  std::vector<W> words;
  int anchor;
  Patch miss;
};

void Apply(W& w, const Patch& p) {
  switch (p.field) {
    case 's': w.s = p.value; break;
    case 'k': w.k = p.value; break;
    case 'c': w.c = p.value; break;
    case 'm': w.m = p.value; break;
    case 'f': w.f = p.value; break;
    case 'E': w.es = p.value; break;
    case 'K': w.ek = p.value; break;
    case 'C': w.ec = p.value; break;
  }
}

int Fire(const SpecialRuleRecord& rec, const std::vector<W>& words, int anchor) {
  fixture::Sentence s;
  for (const W& w : words) {
    TWordNode* node = fixture::Word(w.s, {{w.k, w.c, w.m, w.f}});
    if (w.es) fixture::WithEnding(node, w.es, {{w.ek, w.ec}});
    s.Add(node);
  }
  TWordNode* a = s[static_cast<std::size_t>(anchor)];
  a->SetCurrent(0, rec.kind == kSpecialEnding ? 0 : -1);
  return rec.rule(s.cursors, a);
}

const W kVerb{"書", "쓰", "V410", "", "", "き", "1고", "V571"};

std::vector<Case> Cases() {
  W verb58 = kVerb;
  verb58.ec = "V581";
  W verb5c = kVerb;
  verb5c.ec = "V5:0";
  W aux{"x", "하", "V410", "", "", "る", "1다"};
  auto auxNamed = [&](const char* s) {
    W w = aux;
    w.s = s;
    return w;
  };
  return {
      {0, {{"a", "x", "N110", "", "Gi"}, {}, {"c", "x", "N110", "", "Ga"}}, 0, {2, 'f', "Gb"}},
      {1, {{"田中", "다나카", "N130", "QPN"}, {"さん"}}, 0, {1, 's', "くん"}},
      {2, {{"田中", "다나카", "N130", "QPN"}, {"社長", "사장", "N110", "UQf"}}, 0, {1, 'm', "UTs"}},
      {3, {{"山"}, {"x", "x", "N110", "", "Z7"}}, 1, {0, 'f', "Pn"}},
      {4, {{"x", "x", "N110", "", "Z6"}, {"山"}}, 0, {1, 'c', "J210"}},
      {5, {{"x", "x", "N110", "", "Wa"}, {"x", "x", "N130", "", "Wb"}}, 0, {1, 'c', "N131"}},
      {6, {{"x", "x", "N130", "", "Wa"}, {"x", "x", "N110", "", "Wb"}}, 1, {0, 'f', "Wc"}},
      {7, {{"x", "x", "N110", "", "Mo"}, {"、", ","}, {"x", "x", "N110", "", "Mo"}}, 0, {1, 'k', "x"}},
      {8, {{"3", "3", "N110", "", "Nd"}, {"個", "개", "N110", "", "Ct"}}, 1, {0, 'f', "Hd"}},
      {9, {{"町", "x", "N110", "QCT"}, {"に", "에", "J210"}, {"住", "살", "V410", "VPl"}}, 0, {0, 'm', "UTs"}},
      {10, {{"x", "x", "N110", "", "On"}}, 0, {0, 'f', "Od"}},
      {11, {{"3", "3", "N110", "", "Nd"}, {"x", "x", "N110", "", "Z7"}}, 1, {0, 'f', "Hd"}},
      {12, {{"x", "x", "N110", "", "On"}, {"、", ","}, {"x", "x", "N110", "", "On"}, {"、", ","}}, 0, {3, 'k', "x"}},
      {13, {{"x", "x", "N110", "", "On"}, {"・"}, {"x", "x", "N110", "", "On"}}, 2, {1, 's', "、"}},
      {14, {{"北", "북", "N110", "UDr"}, {"京", "경", "N110", "QCT"}}, 0, {1, 'm', "QPN"}},
      {15, {{"大阪", "오사카", "N130", "QCT"}, {"市", "시"}}, 0, {1, 's', "町"}},
      {16, {{"x", "x", "N110", "", "On"}, {"x", "x", "N110", "", "On"}}, 0, {1, 'f', "Od"}},
      {17, {{"x", "x", "N110", "", "On"}, {"x", "x", "N110", "", "On"}}, 1, {0, 'f', "Od"}},
      {18, {{"x", "*가", "N110", "", "Mk"}, {"君", "x", "N110", "", "On"}}, 1, {1, 's', "私"}},
      {19, {{"東京", "x", "N130", "QCT"}, {"と", "x", "N600"}, {"大阪", "x", "N130", "VPl"}}, 0, {2, 'm', "UTs"}},
      {20, {{"山"}, {"x", "해 주세요", "J210"}}, 1, {0, 'c', "V410"}},
      {21, {{"、", ","}, {"x", "x", "N110", "", "Z0"}}, 1, {0, 'k', "x"}},
      {22, {{"x", "x", "N310", "", "Zn"}, {"な", "없", "V410", "", "", "い", "1다", "V590"}}, 0, {1, 'C', "V591"}},
      {23, {{"お"}, verb58, auxNamed("する")}, 2, {0, 's', "ご"}},
      {24, {{"お"}, verb58, auxNamed("いた")}, 2, {1, 'C', "V571"}},
      {25, {verb5c, auxNamed("上げ")}, 1, {0, 'c', "N110"}},
      {26, {{"書", "쓰", "V410", "", "Xj", "いて", "6서", "V571"}, auxNamed("い")}, 1, {0, 'f', ""}},
      {27, {verb5c, auxNamed("込")}, 1, {0, 'C', "V571"}},
      {28, {{"x", "가&CJ@", "V410", "", "", "て", "6서"}, auxNamed("くださ")}, 1, {0, 'k', "가"}},
      {29, {{"行きた", "가", "V710", "", "", "いと", "1고"}, auxNamed("思"), {"人"}}, 1, {2, 'c', "V410"}},
      {30, {kVerb, {"見た", "보", "V710", "", "", "いと", "1고"}, auxNamed("思")}, 2, {0, 'c', "N110"}},
      {31, {{"町", "x", "N110", "VPl"}, {"住", "x", "V410", "QCT"}}, 1, {0, 'm', "UTs"}},
      {32, {{"町", "x", "N110", "VPl"}, {"に", "x", "J210"}, {"住", "x", "V410", "QCT"}}, 2, {1, 'c', "N110"}},
      {33, {{"町", "x", "N110", "VPl"}, {"に", "x", "J210"}, {"もう", "x", "N310"}, {"住", "x", "V410", "QCT"}},
       3, {2, 'c', "N110"}},
      {34, {{"書", "쓰", "V410", "", "", "い", "6", "V571"}, {"見", "보", "V410", "", "Ds"}}, 0, {1, 'f', ""}},
      {35, {{"だんだん", "x", "N310"}, {"x", "x", "N110", "", "Hd"}, {"x", "x", "V410", "", "Dx", "い", "6", "V571"},
            {"x", "x", "V410", "", "Da"}}, 2, {0, 's', "ときどき"}},
      {36, {{"x", "x", "V410", "", "Dx", "い", "6", "V571"}, {"見", "보", "V410"}}, 0, {1, 'c', "N110"}},
      {37, {{"x", "x", "V410", "", "", "い", "1고", "V571"}, {"x", "x", "V710", "", "Da"}}, 0, {0, 'f', "Dx"}},
      {38, {{"a", "x", "N110", "", "Gi"}, {}, {"c", "x", "V410", "", "Ga", "い", "1다"}}, 2, {0, 'f', ""}},
      {39, {{"x", "x", "V410", "", "", "て", "6서", "V571"}, {"x", "가&C6@", "V410"}}, 0, {1, 'k', "가"}},
      {40, {{"x", "x", "V410", "", "", "て", "6", "V571"}}, 0, {0, 'K', "6서"}},
      {41, {{"高", "높", "V710", "", "", "くて", "1고"}, {"安", "싸", "V710", "", "", "くて", "6서"}}, 0, {1, 'K', "1고"}},
      {42, {{"静か", "조용하", "V810", "", "", "で", "1고"}, {"楽", "편하", "V810", "", "", "で", "6서"}}, 0,
       {1, 'E', "に"}},
  };
}

TEST(SpecialRules, TableHoldsTheFortyThreeRecordsInOrder) {
  EXPECT_STREQ(SpecialRuleTable[0].code, "01000");
  EXPECT_STREQ(SpecialRuleTable[22].code, "31");
  EXPECT_STREQ(SpecialRuleTable[34].code, "45200");
  EXPECT_EQ(SpecialRuleTable[34].kind, kSpecialEnding);
  EXPECT_STREQ(SpecialRuleTable[42].code, "81001");
  EXPECT_EQ(SpecialRuleNumber(SpecialRuleTable[1]), 1002);
  EXPECT_EQ(SpecialRuleNumber(SpecialRuleTable[23]), 1);
}

TEST(SpecialRules, EachFiresOnItsSentenceAndNotOnANearMiss) {
  const std::vector<Case> cases = Cases();
  ASSERT_EQ(cases.size(), static_cast<std::size_t>(kSpecialRuleCount));
  for (const Case& c : cases) {
    const SpecialRuleRecord& rec = SpecialRuleTable[c.record];
    EXPECT_EQ(Fire(rec, c.words, c.anchor), 1) << "record " << c.record << " " << rec.code;
    std::vector<W> miss = c.words;
    Apply(miss[static_cast<std::size_t>(c.miss.word)], c.miss);
    EXPECT_EQ(Fire(rec, miss, c.anchor), 0) << "near miss of record " << c.record << " " << rec.code;
  }
}

// The matcher makes a test on the word itself once for all the rules of a call; each rule still
// fires on its sentence through the whole list of its key and pass, whatever the rules before it
// asked of the word (GoBeforeDa asks "not Dx" after three rules asked "Dx").
TEST(SpecialRules, EachFiresThroughTheMatcherAfterTheRulesBeforeIt) {
  const std::vector<Case> cases = Cases();
  for (std::size_t i = 1; i < cases.size(); ++i) {  // record 0 lies in neither pass
    const Case& c = cases[i];
    const SpecialRuleRecord& rec = SpecialRuleTable[c.record];
    fixture::Sentence s;
    for (const W& w : c.words) {
      TWordNode* node = fixture::Word(w.s, {{w.k, w.c, w.m, w.f}});
      if (w.es) fixture::WithEnding(node, w.es, {{w.ek, w.ec}});
      s.Add(node);
    }
    TWordNode* a = s[static_cast<std::size_t>(c.anchor)];
    a->SetCurrent(0, rec.kind == kSpecialEnding ? 0 : -1);
    const int n = SpecialRuleNumber(rec);
    const bool override = rec.kind == kSpecialCandidate && n < 1000;
    EXPECT_EQ(MatchSpecialRule(s.cursors, a, rec.kind, rec.code[0], override), 1)
        << "record " << c.record << " " << rec.code;
  }
}

// Each call asks the word afresh: the candidate under test changes between calls.
TEST(SpecialRules, MatcherAsksEachCandidateAfresh) {
  fixture::Sentence s;
  s.Add(fixture::Word("x", {{"x", "N110"}, {"y", "N110", "", "On"}}));
  s.Add(fixture::Word("y", {{"y", "N110", "", "On"}}));
  for (const int candidate : {0, 1, 0}) {
    s[0]->SetCurrent(candidate, -1);
    EXPECT_EQ(MatchSpecialRule(s.cursors, s[0], kSpecialCandidate, '1', false), candidate) << candidate;
  }
}

TEST(SpecialRules, AuxiliaryTakesOverTheEndingOfTheVerbBefore) {
  fixture::Sentence s;
  s.Add(fixture::Word("お", {{"오"}}));
  s.Add(fixture::WithEnding(fixture::Word("書", {{"쓰", "V410"}}), "き", {{"1시", "V581"}}));
  s.Add(fixture::WithEnding(fixture::Word("する", {{"하", "V410"}}), "ます", {{"1ㅂ니다"}}));
  s[2]->SetCurrent(0, -1);
  EXPECT_EQ(MatchSpecialRule(s.cursors, s[2], kSpecialCandidate, '4', true), 1);
  EXPECT_EQ(s[2]->GetKorean(0), "");
  EXPECT_EQ(s[2]->GetEndingKorean(0), Ks("1시"));
}

void Fill(fixture::Sentence& s, const std::vector<W>& words) {
  for (const W& w : words) {
    TWordNode* node = fixture::Word(w.s, {{w.k, w.c, w.m, w.f}});
    if (w.es) fixture::WithEnding(node, w.es, {{w.ek, w.ec}});
    s.Add(node);
  }
}

// The matcher passes a rule by when the word's own class or features fail the rule's gate.
// Whatever the word, it answers as the rules of the kind, key and pass called one by one on
// a sentence of their own do: every sentence of the cases, its near miss, and a few sentences
// where a rule holds by a clause the cases leave untried, with every word as the one tested.
TEST(SpecialRules, GatesNeverHideARuleThatHolds) {
  std::vector<std::vector<W>> sentences;
  for (const Case& c : Cases()) {
    sentences.push_back(c.words);
    std::vector<W> miss = c.words;
    Apply(miss[static_cast<std::size_t>(c.miss.word)], c.miss);
    sentences.push_back(miss);
  }
  sentences.push_back({{"田中", "다나카", "N130", "QPN", "Wa"}, {"家", "가"}});           // WbAfterWa, its 2nd clause
  sentences.push_back({{"x", "x", "N110", "", "MoOn"}, {"、", ","}, {"x", "x", "N110", "", "OnMo"}});
  sentences.push_back({{"田中", "다나카", "N110", "QPN", "Pn"}, {"さん"}});  // a part mark widens the class
  sentences.push_back({{"x", "x", "N310", "", "PnOn"}, {"x", "x", "N110", "", "On"}});
  // The auxiliaries by their other surfaces.
  sentences.push_back({{"書", "쓰", "V410", "", "Xj", "いて", "6서", "V571"}, {"おり", "하", "V410", "", "", "る", "1다"}});
  sentences.push_back({{"静か", "조용하", "V810", "", "", "で", "1고"}, {"あ", "하", "V410", "", "", "る", "1다"}});
  sentences.push_back({{"書", "쓰", "V410", "", "", "き", "1고", "V5:0"}, {"上げ", "하", "V410", "", "", "る", "1다"}});
  sentences.push_back({{"書", "쓰", "V410", "", "", "き", "1고", "V571"}, {"見た", "보", "V710", "", "", "いと", "1고"},
                       {"思ってお", "하", "V410", "", "", "る", "1다"}});
  // Meaning codes laid beside the other word's: behind the preference mark, and that mark alone.
  sentences.push_back({{"町", "x", "N110", "VPl"}, {"住", "x", "V410", "XXXQCT"}});
  sentences.push_back({{"町", "x", "N110", "VPl"}, {"に", "x", "J210"}, {"住", "x", "V410", "XXXQCT"}});
  sentences.push_back({{"町", "x", "N110", "VPl"}, {"に", "x", "J210"}, {"住", "x", "V410", "XXX"}});
  sentences.push_back({{"町", "x", "N110", "XXXQCT"}, {"に", "x", "J210"}, {"住", "x", "V410", "VPl"}});
  sentences.push_back({{"東京", "x", "N130", "XXXQCT"}, {"と", "x", "N600"}, {"大阪", "x", "N130", "VPl"}});
  // Features read two letters at a time: "Z7" split across a pair is no Z7, a last single "Z"
  // or "7" counts as one; a Korean that says more than the rule's literal.
  sentences.push_back({{"山"}, {"x", "x", "N110", "", "XZ7Y"}});
  sentences.push_back({{"山"}, {"x", "x", "N110", "", "XXZ"}});
  sentences.push_back({{"3", "3", "N110", "", "Nd"}, {"x", "x", "N110", "", "Xy7"}});
  sentences.push_back({{"山"}, {"x", "해 주세요요", "J210"}});
  int holding = 0;
  for (const std::vector<W>& words : sentences) {
    for (std::size_t at = 0; at < words.size(); ++at) {
      for (const int kind : {kSpecialCandidate, kSpecialEnding}) {
        for (const bool override : {false, true}) {
          if (kind == kSpecialEnding && override) continue;
          const char key = words[at].c[1];
          int alone = 0;
          for (const SpecialRuleRecord& rec : SpecialRuleTable) {
            const int n = SpecialRuleNumber(rec);
            const bool inPass = rec.kind == kSpecialEnding || (override ? n > 0 && n < 1000 : n > 1000 && n < 5000);
            if (rec.kind != kind || rec.code[0] != key || !inPass) continue;
            fixture::Sentence s;
            Fill(s, words);
            s[at]->SetCurrent(0, kind == kSpecialEnding ? 0 : -1);
            if (rec.rule(s.cursors, s[at])) {
              alone = 1;
              break;
            }
          }
          fixture::Sentence s;
          Fill(s, words);
          s[at]->SetCurrent(0, kind == kSpecialEnding ? 0 : -1);
          EXPECT_EQ(MatchSpecialRule(s.cursors, s[at], kind, key, override), alone)
              << "sentence of " << words.size() << " words, word " << at << ", kind " << kind << ", override "
              << override << ", first surface " << words[0].s;
          holding += alone;
        }
      }
    }
  }
  EXPECT_GT(holding, 40);
}

// What every word of a sentence says: the Korean of each candidate and each ending candidate.
std::vector<std::string> Texts(const fixture::Sentence& s, std::size_t words) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < words; ++i) {
    for (int c = 0; c < s[i]->GetCandidateCount(); ++c) texts.push_back(s[i]->GetKorean(c));
    for (int e = 0; e < s[i]->GetEndingCandidateCount(); ++e) texts.push_back(s[i]->GetEndingKorean(e));
  }
  return texts;
}

// A record marked as acting changes a text of its sentence when it holds; every other record
// leaves the sentence as it was (the selection pass skips a one-candidate word's rules that only
// test, as its choice does not depend on them).
TEST(SpecialRules, OnlyTheRecordsMarkedActingChangeTheSentence) {
  const std::vector<Case> cases = Cases();
  for (const Case& c : cases) {
    const SpecialRuleRecord& rec = SpecialRuleTable[c.record];
    fixture::Sentence s;
    Fill(s, c.words);
    const std::vector<std::string> before = Texts(s, c.words.size());
    TWordNode* a = s[static_cast<std::size_t>(c.anchor)];
    a->SetCurrent(0, rec.kind == kSpecialEnding ? 0 : -1);
    ASSERT_EQ(rec.rule(s.cursors, a), 1) << "record " << c.record;
    EXPECT_EQ(Texts(s, c.words.size()) != before, rec.acts) << "record " << c.record << " " << rec.code;
  }
}

// The keys the selection pass asks about answer for the records of the table: a key is tried
// where a record of the kind and pass begins with it, and acts where one of those acts.
TEST(SpecialRules, KeysAnswerForTheRecordsOfEachKindAndPass) {
  for (const int kind : {kSpecialEnding, kSpecialCandidate}) {
    for (const bool override : {false, true}) {
      for (char key = '0'; key <= '9'; ++key) {
        bool tried = false, acting = false;
        for (const SpecialRuleRecord& rec : SpecialRuleTable) {
          const int n = SpecialRuleNumber(rec);
          const bool inPass = rec.kind == kSpecialEnding || (override ? n > 0 && n < 1000 : n > 1000 && n < 5000);
          if (rec.kind != kind || rec.code[0] != key || !inPass) continue;
          tried = true;
          acting = acting || rec.acts;
        }
        EXPECT_EQ(SpecialRulesFor(kind, key, override), tried) << kind << key << override;
        EXPECT_EQ(SpecialRulesAct(kind, key, override), acting) << kind << key << override;
      }
      EXPECT_FALSE(SpecialRulesFor(kind, '\0', override));
      EXPECT_FALSE(SpecialRulesAct(kind, ':', override));
    }
  }
  EXPECT_TRUE(SpecialRulesAct(kSpecialCandidate, '4', true));
  EXPECT_TRUE(SpecialRulesAct(kSpecialEnding, '4', false));
  EXPECT_FALSE(SpecialRulesAct(kSpecialCandidate, '1', false));
}

// The gate on the ending reads the ending under test, not the first of the word's endings.
TEST(SpecialRules, EndingGateReadsTheEndingUnderTest) {
  fixture::Sentence s;
  s.Add(fixture::WithEnding(fixture::Word("書", {{"쓰", "V410"}}), "いて", {{"1다", "V590"}, {"6", "V571"}}));
  for (const int ending : {0, 1}) {
    s[0]->SetCurrent(0, ending);
    EXPECT_EQ(MatchSpecialRule(s.cursors, s[0], kSpecialEnding, '4', false), ending) << ending;
  }
}

// A noun's part mark among the features makes the word's own class test answer for the noun
// class whatever its code: a common noun marked "Pn" takes a name's honorific.
TEST(SpecialRules, PartMarkWidensTheWordsOwnClass) {
  const SpecialRuleRecord& honorific = SpecialRuleTable[1];
  EXPECT_EQ(Fire(honorific, {{"田中", "다나카", "N110", "QPN", "Pn"}, {"さん"}}, 0), 1);
  EXPECT_EQ(Fire(honorific, {{"田中", "다나카", "N110", "QPN", "Pe"}, {"さん"}}, 0), 0);
  EXPECT_EQ(Fire(honorific, {{"田中", "다나카", "N110", "QPN"}, {"さん"}}, 0), 0);
}

TEST(SpecialRules, MatcherTriesOnlyTheKindKeyAndPassAsked) {
  const std::vector<Case> cases = Cases();
  auto fires = [&](int record, int kind, char key, bool override) {
    fixture::Sentence s;
    for (const W& w : cases[static_cast<std::size_t>(record)].words) {
      TWordNode* node = fixture::Word(w.s, {{w.k, w.c, w.m, w.f}});
      if (w.es) fixture::WithEnding(node, w.es, {{w.ek, w.ec}});
      s.Add(node);
    }
    TWordNode* a = s[static_cast<std::size_t>(cases[static_cast<std::size_t>(record)].anchor)];
    a->SetCurrent(0, kind == kSpecialEnding ? 0 : -1);
    return MatchSpecialRule(s.cursors, a, kind, key, override);
  };
  EXPECT_EQ(fires(1, kSpecialCandidate, '1', false), 1);
  EXPECT_EQ(fires(1, kSpecialCandidate, '1', true), 0);   // 1002 is no override
  EXPECT_EQ(fires(23, kSpecialCandidate, '4', true), 1);  // "41" only in the override
  EXPECT_EQ(fires(23, kSpecialCandidate, '4', false), 0);
  EXPECT_EQ(fires(0, kSpecialCandidate, '0', false), 0);  // 1000 lies in neither pass
  EXPECT_EQ(fires(0, kSpecialCandidate, '0', true), 0);
  EXPECT_EQ(fires(40, kSpecialEnding, '4', false), 1);
  EXPECT_EQ(fires(40, kSpecialCandidate, '4', false), 0);
  EXPECT_EQ(fires(1, kSpecialCandidate, '5', false), 0);  // no code begins with 5
}

}  // namespace
