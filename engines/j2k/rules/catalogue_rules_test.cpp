// The selection rules in force: rules of every catalogue slice run on small sentences of word
// nodes, straight through the table and through the selection pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/j2k/rules/selection_rule_table.h"
#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::WithEnding;
using fixture::Word;

// One word of a test sentence, with one candidate: surface, Korean text, class code, for an
// inflecting word the ending's surface, Korean text and class code, then the candidate's
// features and semantic codes. Korean "(" and ")" open and close a parenthesised stretch.
struct W {
  const char* surface;
  const char* korean = "말";
  const char* cls = "N110";
  const char* ending = nullptr;
  const char* endingKorean = "1고";
  const char* endingCls = "I571";
  const char* features = "";
  const char* semantic = "";
};

struct Built {
  explicit Built(const std::vector<W>& words) {
    for (const W& w : words) {
      TWordNode* node = Word(w.surface, {{w.korean, w.cls, w.semantic, w.features}});
      if (w.ending) WithEnding(node, w.ending, {{w.endingKorean, w.endingCls}});
      s.Add(node);
    }
  }
  TWordNode* operator[](std::size_t i) const { return s[i]; }
  fixture::Sentence s;
};

// Runs rule `rule` of the generated table on `node`, through the dispatcher the engine uses.
int Dispatch(TWordNode* node, int rule) { return SenseRuleDispatcher(SenseRuleTable).DispatchSenseRule(node, rule); }

// Runs rule `rule` on word `anchor` as the word pass does for its candidate 0.
int RunRule(int rule, Built& b, std::size_t anchor) {
  b[anchor]->SetCurrent(0, -1);
  return Dispatch(b[anchor], rule);
}

struct Case {
  const char* what;
  int rule;
  std::vector<W> words;
  std::size_t anchor;
  int expected;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Built b(c.words);
    EXPECT_EQ(RunRule(c.rule, b, c.anchor), c.expected) << c.what << " (rule " << c.rule << ")";
  }
}

TEST(SelectionRulesInForce, EveryNumberButZeroHasARule) {
  EXPECT_EQ(SenseRuleTable[0], &NoSenseRule);
  int without = 0;
  for (int i = 1; i < kSenseRuleCount; ++i) without += SenseRuleTable[i] == &NoSenseRule;
  EXPECT_EQ(without, 0);
  // Rules written alike share their function; "same as" names an equal rule.
  EXPECT_EQ(SenseRuleTable[47], SenseRuleTable[45]);
  EXPECT_EQ(SenseRuleTable[66], SenseRuleTable[45]);
  EXPECT_NE(SenseRuleTable[46], SenseRuleTable[45]);
}

TEST(SelectionRulesInForce, NeverAndNumbersOutsideTheTable) {
  Built b({{"本"}, {"を", "을", "N200"}});
  for (int n : {0, -1, 6071}) EXPECT_EQ(RunRule(n, b, 0), 0) << n;
  EXPECT_EQ(b[0]->GetKorean(0), Ks("말"));
}

// Words across a parenthesised stretch and before a "」" count as neighbours.
TEST(SelectionRulesInForce, StepsOverParenthesesAndClosingQuote) {
  RunCases({
      {"the word before", 18, {{"と"}, {"話"}}, 1, 1},
      {"another word before", 18, {{"の"}, {"話"}}, 1, 0},
      {"first word", 18, {{"話"}}, 0, 0},
      {"over 」", 18, {{"と"}, {"」", "」"}, {"話"}}, 2, 1},
      {"over a stretch", 18, {{"と"}, {"（", "("}, {"注", "주"}, {"）", ")"}, {"話"}}, 4, 1},
      {"last word", 2, {{"話"}}, 0, 1},
      {"a word follows", 2, {{"話"}, {"は"}}, 0, 0},
      {"only a stretch follows", 2, {{"話"}, {"（", "("}, {"注", "주"}, {"）", ")"}}, 0, 1},
      {"next after a stretch", 16, {{"本"}, {"（", "("}, {"注", "주"}, {"）", ")"}, {"。", "."}}, 0, 1},
      {"unclosed stretch", 16, {{"本"}, {"（", "("}, {"。", "."}}, 0, 0},
      {"negated test, no next word", 442, {{"本"}}, 0, 0},
      {"negated test, another next word", 442, {{"本"}, {"を", "을", "N200"}}, 0, 1},
      {"negated test, the word itself", 442, {{"本"}, {"が", "이", "N200"}}, 0, 0},
      // "当L" is a plain text, not a begins-with form.
      {"当L", 24, {{"学生"}, {"当L"}}, 0, 0},
      {"当L after a noun", 24, {{"学生", "학생", "N110"}, {"当L", "당", "N110"}}, 1, 0},
  });
  Built b({{"学生", "학생", "N110"}, {"本"}, {"当L", "당", "N110"}});
  EXPECT_EQ(RunRule(24, b, 1), 1);
  Built c({{"学生", "학생", "N110"}, {"本"}, {"当", "당", "N110"}});
  EXPECT_EQ(RunRule(24, c, 1), 0);
}

// One rule of each slice of the rules 0 to 1399, on the context it asks for and on one that it
// does not.
TEST(SelectionRulesInForce, RulesOfTheFirstCatalogue) {
  RunCases({
      {"あら of class 3**", 1, {{"まあ"}, {"あら", "어머", "N310"}}, 0, 1},
      {"あら of class 1**", 1, {{"まあ"}, {"あら", "어머", "N110"}}, 0, 0},
      {"はぐれ after", 124, {{"道"}, {"はぐれ", "잃", "I410"}}, 0, 1},
      {"が before", 254, {{"が", "이", "N200"}, {"好き"}}, 1, 1},
      {"the noun before の", 466, {{"駅", "역", "N110", nullptr, "", "", "", "UMeVHn"}, {"の", "의", "N200"}, {"前"}}, 2, 1},
      {"a noun of other codes", 466, {{"駅", "역", "N110", nullptr, "", "", "", "VHn"}, {"の", "의", "N200"}, {"前"}}, 2, 0},
      {"the noun before に", 670, {{"法", "법", "N110", nullptr, "", "", "", "ULw"}, {"に", "에", "N200"}, {"従"}}, 2, 1},
      {"事件 + particle", 1060, {{"事件", "사건", "N110"}, {"を", "을", "N200"}, {"解決"}}, 2, 1},
      {"another noun", 1060, {{"問題", "문제", "N110"}, {"を", "을", "N200"}, {"解決"}}, 2, 0},
      {"counted", 1231, {{"三", "삼", "N110", nullptr, "", "", "NjNd"}, {"個", "개", "N110", nullptr, "", "", "Ct"}, {"目"}, {"に"}}, 2, 1},
      {"not counted", 1231, {{"三", "삼", "N110"}, {"個", "개", "N110", nullptr, "", "", "Ct"}, {"目"}, {"に"}}, 2, 0},
  });
  Built b({{"が", "이", "N200"}, {"好き"}});
  EXPECT_EQ(RunRule(254, b, 1), 1);
  EXPECT_EQ(b[0]->GetKorean(0), Ks("(을)를"));
}

// What the rules lean on in the word operations: the class test counts a "Pj" candidate as a
// particle, the hierarchy test reaches the members of a code, a negated ending test holds for a
// word that does not inflect, the empty literal is compared exactly, and the candidate tried at
// word level is the one the tests at offset 0 read.
TEST(SelectionRulesInForce, OperationsTheRulesLeanOn) {
  RunCases({
      {"Pj counts as 2**", 1442, {{"まで", "까지", "N110", nullptr, "", "", "Pj"}, {"行"}}, 1, 1},
      {"Pj is not other than 2**", 1441, {{"まで", "까지", "N110", nullptr, "", "", "Pj"}, {"行"}}, 1, 0},
      {"first word: the negated test fails", 1441, {{"行"}}, 0, 0},
      {"member of VHn", 1499, {{"彼"}, {"人", "사람", "N110", nullptr, "", "", "", "QPN"}}, 0, 1},
      {"VHn itself", 1499, {{"彼"}, {"人", "사람", "N110", nullptr, "", "", "", "VHn"}}, 0, 1},
      {"outside VHn", 1499, {{"彼"}, {"人", "사람", "N110", nullptr, "", "", "", "UMe"}}, 0, 0},
      {"UMe has no members", 1418, {{"駅", "역", "N110", nullptr, "", "", "", "QPN"}, {"前"}}, 1, 0},
      {"no ending: EF0!= holds", 2209, {{"被", "피", "N110", nullptr, "", "", "Na"}}, 0, 1},
      {"an ending without Ow", 2209, {{"被", "피", "N110", "て", "6서", "I571", "Na"}, {"は"}}, 0, 1},
      {"empty surface before", 2765, {{"", "", "N200"}, {"行", "&A1@", "I410"}}, 1, 1},
      {"a surface before", 2765, {{"に", "", "N200"}, {"行", "&A1@", "I410"}}, 1, 0},
      {"F0!=Ow on the last word", 2641, {{"行"}}, 0, 0},
      {"F0!=Ow before a word", 2641, {{"行"}, {"く"}}, 0, 1},
  });
  // At word level the candidate being tried is read at offset 0, whatever is selected.
  fixture::Sentence s;
  s.Add(Word("前", {{"앞", "N110", "", "Dx"}, {"전", "N110", "", ""}}));
  s[0]->SetSelected(0);
  s[0]->SetCurrent(1, -1);
  EXPECT_EQ(Dispatch(s[0], 2123), 1);
  s[0]->SetCurrent(0, -1);
  EXPECT_EQ(Dispatch(s[0], 2123), 0);
  // A last clause of actions alone holds whenever it is reached.
  Built b({{"食べ", "먹", "I410", "る", "1는", "I571"}});
  EXPECT_EQ(RunRule(1579, b, 0), 1);
  EXPECT_EQ(b[0]->GetKorean(0), Ks("&HU@"));
}

// A clause whose action fails keeps what it wrote before; the rule then answers 0.
TEST(SelectionRulesInForce, PartialWritesStayWhenAnActionFails) {
  Built b({{"じっと", "가만"}, {"いられ", "있", "I410", "ません", "1지 않"}});
  EXPECT_EQ(RunRule(15, b, 0), 0);  // the anchor has no ending: EK0:="" fails
  EXPECT_EQ(b[0]->GetKorean(0), Ks("가만히    "));
  Built ok({{"じっと", "가만", "N110", "て"}, {"いられ", "있", "I410", "ません", "1지 않"}});
  EXPECT_EQ(RunRule(15, ok, 0), 1);
  EXPECT_EQ(ok[0]->GetKorean(0), Ks("가만히    "));
  EXPECT_EQ(ok[0]->GetEndingKorean(0), "");
}

// An action on a neighbour writes its selected candidate, or every enabled one without a
// selection.
TEST(SelectionRulesInForce, ActionOnANeighbourWritesItsSelectedOrEveryCandidate) {
  for (int selected : {-1, 1}) {
    fixture::Sentence s;
    s.Add(Word("に", {{"에", "N200"}, {"에게", "N200"}}));
    s.Add(Word("変化", {{"변화"}}));
    s.Add(Word("する", {{"하", "I410"}}));
    s[0]->SetSelected(selected);
    s[1]->SetCurrent(0, -1);
    EXPECT_EQ(Dispatch(s[1], 53), 1);
    EXPECT_EQ(s[0]->GetKorean(1), Ks("(으)로"));
    EXPECT_EQ(s[0]->GetKorean(0), selected < 0 ? Ks("(으)로") : Ks("에"));
    EXPECT_EQ(s[0]->CurrentCandidate(), -1);  // the step reset the neighbour's indices
  }
}

// Literals that are no text: their bytes are compared as they are.
TEST(SelectionRulesInForce, LiteralsOfBytes) {
  Built b({{"土地", "땅", "N110"}, {"の", "의", "N200"}, {"上"}});
  EXPECT_EQ(RunRule(786, b, 2), 0);
  b[0]->SetKorean(0, "\x93\x79\x92\x6E");
  EXPECT_EQ(RunRule(786, b, 2), 1);
}

// The word pass tries the candidates in order and keeps the first whose rule holds; the ending
// pass then does the same over the ending candidates, and what the rules wrote stays.
TEST(SelectionRulesInForce, TheTwoSelectionPasses) {
  SenseRuleDispatcher table(SenseRuleTable);
  fixture::Sentence s(&table);
  s.Add(Word("の", {{"의", "N200"}}));
  TWordNode* w = WithEnding(Word("静か", {{"조용", "N810", "", "", 45}, {"고요", "N810", "", "", 49}}), "な",
                            {{"1는", "I560", "", "", 30}, {"1게", "I560", "", "", 85}});
  s.Add(w);
  s.s.SelectCandidates(nullptr);
  EXPECT_EQ(w->GetSelected(), 1);  // rule 45 wants a noun before, rule 49 an の
  EXPECT_EQ(w->GetEndingSelected(), 1);  // rule 30 wants class 57*, rule 85 the ending な
  EXPECT_EQ(w->GetEndingKorean(1), Ks(" 한"));
  EXPECT_EQ(w->GetEndingKorean(0), Ks("1는"));
}

// One rule of each slice of the rules 1400 to 2899 (written with " | " between clauses and "&"
// items), on the context it asks for and on one that it does not.
TEST(SelectionRulesInForce, RulesOfTheSecondCatalogue) {
  RunCases({
      {"車 + particle", 1403, {{"車", "차", "N110"}, {"に", "에", "N200"}, {"乗"}}, 2, 1},
      {"another noun", 1403, {{"家", "집", "N110"}, {"に", "에", "N200"}, {"乗"}}, 2, 0},
      {"すぐ before", 1510, {{"すぐ", "곧", "N310"}, {"来"}}, 1, 1},
      {"すぐ, another class", 1510, {{"すぐ", "곧", "N110"}, {"来"}}, 1, 0},
      {"ほし after", 1730, {{"何"}, {"ほし", "갖고 싶", "N710"}}, 0, 1},
      {"the anchor であ after a noun", 1917, {{"学生", "학생", "N110"}, {"であ", "이", "I410"}}, 1, 1},
      {"the anchor is another word", 1917, {{"学生", "학생", "N110"}, {"であっ", "이", "I410"}}, 1, 0},
      {"そう after", 2169, {{"降"}, {"そう", "것 같", "N810"}}, 0, 1},
      {"にな between", 2379, {{"本", "책", "N110"}, {"好き"}, {"にな", "가 되", "I410"}}, 1, 1},
      {"の before", 2548, {{"の", "의", "N200"}, {"中"}}, 1, 1},
      {"の of another class", 2548, {{"の", "의", "N110"}, {"中"}}, 1, 0},
      {"ends with 意", 2730, {{"注意", "주의", "N110"}, {"点"}}, 1, 1},
      {"ends with 意味", 2730, {{"意味", "의미", "N110"}, {"点"}}, 1, 1},
      {"begins with 意", 2730, {{"意見", "의견", "N110"}, {"点"}}, 1, 0},
  });
}

// A class literal that is no text (rule 1410's first clause) matches no class code: its clause
// fails at once and writes nothing.
TEST(SelectionRulesInForce, ClassLiteralOfBytesNeverMatches) {
  Built b({{"彼", "그", "N110", nullptr, "", "", "", "UAq"}, {"結婚"}, {"式", "식", "N120", nullptr, "", "", "", "VHn"}});
  EXPECT_EQ(RunRule(1410, b, 1), 1);  // the second clause holds
  EXPECT_EQ(b[1]->GetKorean(0), Ks("말"));  // the first clause's K0:="의" was never reached
  Built c({{"結婚"}, {"式", "식", "N120"}});
  EXPECT_EQ(RunRule(1410, c, 0), 0);
  EXPECT_EQ(c[0]->GetKorean(0), Ks("말"));
}

// Rule 1531 writes the anchor's text and then fails on the missing ending; the text stays.
TEST(SelectionRulesInForce, PartialWriteOfTheSecondCatalogue) {
  for (const char* next : {"なくな", "無くな", "な", "無"}) {
    Built b({{"見え", "보이", "I410"}, {next, "없", "N710"}});
    EXPECT_EQ(RunRule(1531, b, 0), 0) << next;
    EXPECT_EQ(b[0]->GetKorean(0), Ks("보일 수    ")) << next;
  }
  Built ok({{"見え", "보이", "I410", "ません", "1지 않"}, {"よ"}});
  EXPECT_EQ(RunRule(1531, ok, 0), 1);
  EXPECT_EQ(ok[0]->GetKorean(0), Ks("보일 수 &M9@"));
}

// One rule of each slice of the rules 2900 to 4499 (clauses separated by " ; ", groups of
// alternatives, short lists of literals).
TEST(SelectionRulesInForce, RulesOfTheThirdCatalogue) {
  RunCases({
      {"与え before", 2901, {{"与え", "주", "I410"}, {"影響"}}, 1, 1},
      {"与え of another class", 2901, {{"与え", "주", "N110"}, {"影響"}}, 1, 0},
      {"来る after", 3208, {{"春"}, {"来る", "오", "I410"}}, 0, 1},
      {"くる after", 3208, {{"春"}, {"くる", "오", "I410"}}, 0, 1},
      {"の 分 after", 3637, {{"三"}, {"の", "의", "N200"}, {"分"}}, 0, 1},
      {"知 after", 3850, {{"名"}, {"知", "알", "I410"}}, 0, 1},
      {"の ひとつ after", 4272, {{"理由"}, {"の", "의", "N200"}, {"ひとつ"}}, 0, 1},
      {"の ふたつ after", 4272, {{"理由"}, {"の", "의", "N200"}, {"ふたつ"}}, 0, 0},
  });
}

// S-1!="に"|"から" is a group of two negated tests: any word before the anchor passes one of
// them; no word before it fails both.
TEST(SelectionRulesInForce, ShortFormOfANegatedTest) {
  RunCases({
      {"に before", 2982, {{"に", "에", "N200"}, {"来"}}, 1, 1},
      {"から before", 2982, {{"から", "에서", "N200"}, {"来"}}, 1, 1},
      {"another word before", 2982, {{"を", "을", "N200"}, {"来"}}, 1, 1},
      {"first word", 2982, {{"来"}}, 0, 0},
  });
}

// Rule 4244's last group evaluates both negated feature tests of the next word.
TEST(SelectionRulesInForce, BothEvaluatedPairOfTheThirdCatalogue) {
  RunCases({
      {"neither feature", 4244, {{"本"}, {"読", "읽", "I410", nullptr, "", "", "Xn"}}, 0, 1},
      {"Pj", 4244, {{"本"}, {"読", "읽", "I410", nullptr, "", "", "Pj"}}, 0, 0},
      {"Pn", 4244, {{"本"}, {"読", "읽", "I410", nullptr, "", "", "Pn"}}, 0, 0},
      {"no next word", 4244, {{"本"}}, 0, 0},
  });
}

// EK-1:=EK+1 copies the next word's selected ending text (its first one without a selection)
// into the ending of the word before the anchor, after K0:="" emptied the anchor's text.
TEST(SelectionRulesInForce, EndingCopy) {
  for (int selected : {-1, 1}) {
    fixture::Sentence s;
    s.Add(Word("お", {{"", "N900"}}));
    s.Add(WithEnding(Word("待", {{"기다리", "I410"}}), "ち", {{"1고", "I5:0"}}));
    s.Add(Word("する", {{"하", "I410"}}));
    s.Add(WithEnding(Word("て", {{"", "I410"}}), "いる", {{"1고 있", "I571"}, {"6서", "I572"}}));
    s[3]->SetEndingSelected(selected);
    s[2]->SetCurrent(0, -1);
    EXPECT_EQ(Dispatch(s[2], 3456), 1);
    EXPECT_EQ(s[2]->GetKorean(0), "");
    EXPECT_EQ(s[1]->GetEndingKorean(0), selected < 0 ? Ks("1고 있") : Ks("6서"));
  }
  fixture::Sentence last;  // nothing to copy from: the copy fails after K0:="" was done
  last.Add(Word("お", {{"", "N900"}}));
  last.Add(WithEnding(Word("待", {{"기다리", "I410"}}), "ち", {{"1고", "I5:0"}}));
  last.Add(Word("する", {{"하", "I410"}}));
  last[2]->SetCurrent(0, -1);
  EXPECT_EQ(Dispatch(last[2], 3456), 0);
  EXPECT_EQ(last[2]->GetKorean(0), "");
  EXPECT_EQ(last[1]->GetEndingKorean(0), Ks("1고"));
}

// The personal name that rule 3026 writes is one fixed text.
TEST(SelectionRulesInForce, WithheldNameHasAFixedStandIn) {
  Built b({{"様"}, {"金", "김", "N110", nullptr, "", "", "", "UAq"}});
  EXPECT_EQ(RunRule(3026, b, 0), 1);
  EXPECT_EQ(b[0]->GetKorean(0), Ks("김 전"));
}

// One rule of each slice of the rules 4500 to 6070 (written as calls joined by && and ||).
TEST(SelectionRulesInForce, RulesOfTheFourthCatalogue) {
  RunCases({
      {"原稿用紙 after", 4500, {{"枚"}, {"原稿用紙", "원고지", "N110"}}, 0, 1},
      {"SK of class 110", 4665, {{"社"}, {"SK", "SK", "N110"}}, 0, 1},
      {"SK of class 111", 4665, {{"社"}, {"SK", "SK", "N111"}}, 0, 0},
      {"平気 last", 4937, {{"平気"}}, 0, 1},
      {"平気 not last", 4937, {{"平気"}, {"だ"}}, 0, 0},
      {"な after", 5206, {{"静か"}, {"な", "한", "N710"}}, 0, 1},
      {"い after", 5754, {{"来て"}, {"い", "있", "I410"}}, 0, 1},
      // (Ow & Hz) || Ow holds exactly when Ow holds.
      {"Ow and Hz", 4698, {{"はい"}}, 0, 1},
      {"Ow alone", 4698, {{"で"}, {"はい"}}, 1, 1},
      {"neither", 4698, {{"はい"}, {"で"}}, 0, 0},
      // SetKoreanWith answers 0: the clause never holds.
      {"a clause with K:=K", 5177, {{"前"}, {"行", "가", "I410"}, {"行", "가", "I410", "って", "6서", "I571"}}, 1, 0},
  });
}

// Word-to-word test and actions: 5782 compares the anchor with the word before it.
TEST(SelectionRulesInForce, WordToWordTestOfTheFourthCatalogue) {
  Built same({{"言う", "말하", "I410", "か", "1ㄹ까", "I590"}, {"言う", "말하", "I410"}});
  EXPECT_EQ(RunRule(5782, same, 1), 1);
  EXPECT_EQ(same[1]->GetKorean(0), Ks("말까하는 사이에    "));
  Built other({{"聞く", "듣", "I410", "か", "1ㄹ까", "I590"}, {"言う", "말하", "I410"}});
  EXPECT_EQ(RunRule(5782, other, 1), 0);
}

// Rule 5534 empties three texts and then fails on its ending copy onto an anchor without
// ending candidates: the rule answers 0 and the texts stay empty.
TEST(SelectionRulesInForce, PartialWritesOfTheFourthCatalogue) {
  Built b({{"た", "았", "N710", "いと", "1다고", "I500"}, {"思", "생각하", "I410", "い", "1고", "I571"}, {"つつ", "면서"}});
  EXPECT_EQ(RunRule(5534, b, 2), 0);
  EXPECT_EQ(b[2]->GetKorean(0), "");
  EXPECT_EQ(b[1]->GetKorean(0), "");
  EXPECT_EQ(b[1]->GetEndingKorean(0), "");
  Built ok({{"た", "았", "N710", "いと", "1다고", "I500"}, {"思", "생각하", "I410", "い", "1고", "I571"},
            {"つつ", "면서", "N110", "", "1", "I500"}});
  EXPECT_EQ(RunRule(5534, ok, 2), 1);
  EXPECT_EQ(ok[0]->GetEndingKorean(0), Ks("1"));  // the anchor's ending text copied two places left
}

}  // namespace
