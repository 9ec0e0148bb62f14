// The engine's sense rules, generated from the rule catalogue, run on hand-built windows: rules
// of every slice of the table (catalogue_cases.inc) and the cases the catalogue singles out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engines/common/literal.h"
#include "engines/k2j/rules/sense_rule_table.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/rule_table_fixture.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word_cursor.h"

namespace {

using k2j::Ks;
using k2j::Sjis;

// A word of a window: its position (0 the anchor), whether it is the ending word of the
// segment of the word at that position, and its texts (UTF-8).
struct WordSpec {
  int pos;
  bool ending;
  const char* s;
  const char* p;
  const char* d;
  const char* m;
  const char* g;
};

// A D value the rule leaves on the word at `pos` (or on its ending word).
struct Written {
  int pos;
  bool ending;
  const char* d;
};

struct Case {
  const char* name;
  int entry;
  std::vector<WordSpec> words;
  int result;
  std::vector<Written> written;  // every other word keeps its D
};

const Case kCatalogueCases[] = {
#include "engines/k2j/rules/catalogue_cases.inc"
};

// One reading of words, each in a segment of its own, with ending words hung on the segments.
class Window {
 public:
  explicit Window(const std::vector<WordSpec>& specs) {
    int first = 0;
    for (const WordSpec& w : specs) first = std::min(first, w.pos);
    std::vector<TWord*> reading;
    for (const WordSpec& w : specs) {
      if (w.ending) continue;
      auto* seg = new TSegment(&ctx_);
      segments_.emplace_back(seg);
      auto wordMade = std::make_unique<TWord>();
      auto* word = wordMade.get();
      Fill(word, w);
      seg->AppendWord(std::move(wordMade));
      words_[{w.pos, false}] = word;
      reading.push_back(word);
    }
    for (const WordSpec& w : specs) {
      if (!w.ending) continue;
      TWord* of = words_.at({w.pos, false});
      auto eMade = std::make_unique<TEomiWord>();
      auto* e = eMade.get();
      Fill(e, w);
      of->GetParent()->AppendWord(std::move(eMade));
      of->GetParent()->EndingWord = e;
      words_[{w.pos, true}] = e;
    }
    ctx_.Readings.assign(1, RuleWindowReading{0, reading});
    ctx_.CurrentReading = 0;
    ctx_.AnchorPosition = -first;
  }

  int Run(int entry) {
    InitWordCursors(0, &ctx_);
    return DispatchSenseRule(entry);
  }

  TWord* At(int pos, bool ending = false) { return words_.at({pos, ending}); }
  const std::map<std::pair<int, bool>, TWord*>& Words() const { return words_; }

 private:
  static void Fill(TWord* w, const WordSpec& word) {
    w->SetS(Ks(word.s));
    w->SetP(word.p);
    w->SetD(Sjis(word.d));
    w->SetM(word.m);
    w->SetG(word.g);
  }

  // The rules run from the generated table, handed to the runtime as the engine does.
  k2j::test::HandedSenseRules rules_{SenseRuleTable, SenseRuleWindow};
  TSentence ctx_;
  std::vector<std::unique_ptr<TSegment>> segments_;
  std::map<std::pair<int, bool>, TWord*> words_;
};

// One test over the whole table (each case named in its failure messages).
TEST(CatalogueRules, GiveTheResultAndWriteTheValues) {
  for (const Case& c : kCatalogueCases) {
    SCOPED_TRACE(c.name);
    Window window(c.words);
    std::map<std::pair<int, bool>, std::string> expected;
    for (const WordSpec& w : c.words) expected[{w.pos, w.ending}] = Sjis(w.d);
    for (const Written& w : c.written) expected[{w.pos, w.ending}] = Sjis(w.d);

    EXPECT_EQ(window.Run(c.entry), c.result);
    for (const auto& [key, word] : window.Words()) {
      EXPECT_EQ(word->GetD(), expected.at(key))
          << "D of " << (key.second ? "the ending word of " : "") << "word " << key.first;
    }
  }
}

TEST(CatalogueTable, CoversEverySliceOfTheTable) {
  // The slices of the rule catalogue, by their first entry; every one has cases above.
  const int kSliceStarts[] = {
      0,    114,  314,  422,  641,  880,  1040, 1214, 1372, 1472, 1583, 1674, 1764, 1892,
      2008, 2105, 2218, 2328, 2501, 2601, 2762, 2968, 3152, 3337, 3451, 3553, 3627, 3683,
      3793, 3933, 4057, 4199, 4334, 4490, 4655, 4828, 5009, 5227, 5445, 5650, 5929, 6213,
      6462, 6581, 6702, 6832, 6964, 7092, 7222, 7329, 7433, 7467, 7563, 7670, 7746, 7851,
      7940, 8048, 8169, 8233, 8369, 8528, 8698, 8894, 9097, 9272, 9461};
  std::set<int> covered;
  for (const Case& c : kCatalogueCases) {
    for (std::size_t s = 0; s + 1 < std::size(kSliceStarts); ++s) {
      if (c.entry >= kSliceStarts[s] && c.entry < kSliceStarts[s + 1]) {
        covered.insert(static_cast<int>(s));
      }
    }
  }
  EXPECT_EQ(covered.size(), std::size(kSliceStarts) - 1);
}

// The entries without a rule, and the table as a whole.
TEST(CatalogueTable, EntriesWithoutRuleAndSharedFunctions) {
  const std::set<int> kNoRule = {
      0,    398,  417,  505,  530,  605,  621,  634,  649,  754,  774,  775,  815,  830,
      833,  849,  859,  898,  975,  1005, 1034, 1057, 1083, 1097, 1099, 1105, 1163, 1182,
      1200, 1252, 1254, 1297, 1302, 1332, 1359, 1361};
  // Entries the catalogue gives only as a summary that assigns nothing, whose word nothing
  // tells: without a rule, but with their stated window.
  const std::set<int> kNoWordTold = {
        2,  17,  22,  41,  44,  46,  47,  48,  49,  55,  56,  59,  65,  66,
       69,  73,  74,  75,  78,  83,  87,  90,  92,  95, 101, 103, 106, 108,
      113, 116, 117, 124, 125, 126, 130, 133, 135, 139, 142, 144, 145, 149,
      150, 151, 153, 154, 157, 158, 160, 161, 163, 164, 166, 167, 168, 169,
      170, 171, 172, 173, 174, 176, 178, 183, 187, 192, 198, 201, 202, 204,
      207, 208, 209, 213, 214, 215, 218, 226, 236, 237, 238, 245, 247, 249,
      253, 254, 256, 257, 259, 260, 262, 263, 264, 265, 267, 270, 277, 278,
      280, 281, 287, 288, 291, 294, 295, 303, 304, 305, 309, 310, 311, 312,
  };
  std::set<SenseRuleFn> functions;
  for (int i = 0; i < kSenseRuleCount; ++i) {
    const SenseRuleWindowRec& w = SenseRuleWindow[i];
    EXPECT_EQ(SenseRuleTable[i] == &NoSenseRule, kNoRule.count(i) + kNoWordTold.count(i) == 1)
        << i;
    if (kNoRule.count(i)) {
      EXPECT_TRUE(w.left == 0 && w.right == 0 && w.third == -1) << i;
    }
    EXPECT_TRUE(w.left >= 0 && w.left <= 3 && w.right >= 0 && w.right <= 3) << i;
    EXPECT_TRUE(w.third == -1 || w.third == 1) << i;
    functions.insert(SenseRuleTable[i]);
  }
  // 8,107 distinct functions, NoSenseRule included (see CONVERSION.md for the stated 8,220).
  EXPECT_EQ(functions.size(), 8107u);
  // 49 [1/2/+1] and 264 [2/1/-1] keep the windows the catalogue states.
  EXPECT_TRUE(SenseRuleWindow[49].left == 1 && SenseRuleWindow[49].right == 2 &&
              SenseRuleWindow[49].third == 1);
  EXPECT_TRUE(SenseRuleWindow[264].left == 2 && SenseRuleWindow[264].right == 1 &&
              SenseRuleWindow[264].third == -1);

  // Entries that the catalogue gives by reference to another entry's rule, or ties to it in
  // prose; and the two rules that serve the most entries.
  EXPECT_EQ(SenseRuleTable[318], SenseRuleTable[70]);
  EXPECT_EQ(SenseRuleTable[325], SenseRuleTable[34]);
  EXPECT_NE(SenseRuleTable[34], SenseRuleTable[70]);
  EXPECT_EQ(SenseRuleTable[467], SenseRuleTable[2059]);
  EXPECT_EQ(SenseRuleTable[984], SenseRuleTable[2699]);
  EXPECT_EQ(SenseRuleTable[1423], SenseRuleTable[107]);
  int kj = 0, kaca = 0;
  for (int i = 0; i < kSenseRuleCount; ++i) {
    kj += SenseRuleTable[i] == SenseRuleTable[70];
    kaca += SenseRuleTable[i] == SenseRuleTable[107];
  }
  EXPECT_EQ(kj, 312);    // P+1="KJ**"
  EXPECT_EQ(kaca, 131);  // G-1="KACa": 145 less the entries the catalogue leaves unnamed
}

// A fixture with a window of named words for the cases the catalogue singles out.
class CatalogueRule : public ::testing::Test {
 protected:
  // Words at positions first, first + 1, ...: S, P, G; D starts as "元".
  void Make(int first, std::vector<std::vector<const char*>> words) {
    specs_.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
      const auto& w = words[i];
      specs_.push_back({first + static_cast<int>(i), false, w[0], w.size() > 1 ? w[1] : "",
                        "元", w.size() > 3 ? w[3] : "", w.size() > 2 ? w[2] : ""});
    }
  }
  void Ending(int pos, const char* s, const char* p) {
    specs_.push_back({pos, true, s, p, "元", "", ""});
  }
  std::unique_ptr<Window> Build() { return std::make_unique<Window>(specs_); }

  std::vector<WordSpec> specs_;
};

TEST_F(CatalogueRule, EntryZeroHoldsNothingAndChangesNothing) {
  Make(-1, {{"이", "KJ10"}, {"것", "KA10"}, {"은", "KJ10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(0), 0);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("元"));
  EXPECT_EQ(SenseRuleWindow[0].left, 0);
  EXPECT_EQ(SenseRuleWindow[0].right, 0);
  EXPECT_EQ(SenseRuleWindow[0].third, -1);
  // So does an entry the catalogue gives no rule.
  EXPECT_EQ(w->Run(398), 0);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("元"));
}

TEST_F(CatalogueRule, SharedEntriesAnswerAlike) {
  // 318 uses the rule of 70 (P+1="KJ**"), 325 that of 34 (P+1="KA**").
  Make(0, {{"때", "KA10"}, {"에", "KJ10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(70), 1);
  EXPECT_EQ(w->Run(318), 1);
  EXPECT_EQ(w->Run(34), 0);
  EXPECT_EQ(w->Run(325), 0);
  w->At(1)->SetP("KA10");
  EXPECT_EQ(w->Run(318), 0);
  EXPECT_EQ(w->Run(325), 1);
}

TEST_F(CatalogueRule, ActionOnAMissingEndingWordFailsMidClause) {
  // 2310: S0="보이" ⇒ D0:="御覧下さい", D^0:="". Without an ending word D0 is written, then
  // D^0 fails: the clause does not hold, the rule gives 0 and the first write stays.
  Make(0, {{"보이", "KD10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(2310), 0);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("御覧下さい"));

  Ending(0, "세요", "KN16");
  auto withEnding = Build();
  EXPECT_EQ(withEnding->Run(2310), 1);
  EXPECT_EQ(withEnding->At(0)->GetD(), Sjis("御覧下さい"));
  EXPECT_EQ(withEnding->At(0, true)->GetD(), "");
}

TEST_F(CatalogueRule, GovernorPositionsReadTheEndingWord) {
  // 8174: S^0="고" ∧ P^0="KN21" ⇒ D0:="ご遠慮なく", D^0:="".
  Make(0, {{"사양하", "KD10"}});
  Ending(0, "고", "KN21");
  auto w = Build();
  EXPECT_EQ(w->Run(8174), 1);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("ご遠慮なく"));
  EXPECT_EQ(w->At(0, true)->GetD(), "");

  specs_.pop_back();
  Ending(0, "고", "KN16");
  auto other = Build();
  EXPECT_EQ(other->Run(8174), 0);
  EXPECT_EQ(other->At(0)->GetD(), Sjis("元"));
  EXPECT_EQ(other->At(0, true)->GetD(), Sjis("元"));
}

TEST_F(CatalogueRule, GroupOfTestsThatCannotAllHold) {
  // 2141, clause 4: G-1="KACa" ∧ [S+1="뒤" ∧ S+1="후" ∧ S+1="전"] never holds; with the word
  // "후" after a numeral and nothing else of the rule matching, the rule gives 0.
  Make(-1, {{"3", "KA10", "KACa"}, {"주", "KA10"}, {"후", "KA10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(2141), 0);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("元"));
  // The third clause of the same rule: "KACa" before, "계속" after.
  w->At(1)->SetS(Ks("계속"));
  EXPECT_EQ(w->Run(2141), 1);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("週"));
}

TEST_F(CatalogueRule, ClauseOrderDecides) {
  // 2141: "R자" before and "생활" after give "註" (clause 5) before "住" (clause 8).
  Make(-1, {{"남자", "KA10"}, {"주", "KA10"}, {"생활", "KA10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(2141), 1);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("註"));
  w->At(-1)->SetS(Ks("자남"));  // "R자" needs 자 at the end
  EXPECT_EQ(w->Run(2141), 1);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("住"));
}

TEST_F(CatalogueRule, ClauseWithoutTestsAlwaysHolds) {
  // 6798: ⇒ D0:="できる".
  Make(0, {{"수", "KA10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(6798), 1);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("できる"));
}

TEST_F(CatalogueRule, PositionBeyondTheWindowFindsNoWord) {
  // 7259 (window 3/0): clause 2 tests S-4, which no window of the entry holds.
  // Clause 1: P-1="KJ**" ∧ S-2∈{"이어폰","보청기","귀"} ⇒ D0:="はさむ".
  Make(-3, {{"보청기", "KA10"}, {"귀", "KA10"}, {"에", "KJ10"}, {"끼", "KD10"}});
  auto w = Build();
  EXPECT_EQ(w->Run(7259), 1);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("はさむ"));
  w->At(-1)->SetP("KX10");
  w->At(0)->SetD(Sjis("元"));
  EXPECT_EQ(w->Run(7259), 0);
  EXPECT_EQ(w->At(0)->GetD(), Sjis("元"));
}

// Rules of entries that the catalogue gives only as a summary (window, clause count, values):
// each holds for its own word in the context written for it, and nowhere else.
TEST_F(CatalogueRule, SummaryRulesHoldInTheirOwnContextOnly) {
  struct Sample {
    int entry;
    int first;  // position of the first word
    std::vector<std::vector<const char*>> words;  // S, P, G
    int result;
    const char* d0;  // D of the anchor afterwards
  } samples[] = {
      {4, 0, {{"세", "KA10"}, {"명", "KA10"}}, 1, "三人の"},
      {4, -1, {{"21", "KA10", "KACa"}, {"세", "KA10"}, {"기", "KA10"}}, 1, "世"},
      {4, -1, {{"3", "KA10", "KACa"}, {"세", "KA10"}, {"이", "KJ10"}}, 1, "歳"},  // order decides
      {4, -1, {{"3", "KA10", "KACa"}, {"네", "KA10"}, {"기", "KA10"}}, 0, "元"},
      {33, 0, {{"뭐", "KA10"}, {"가", "KJ10"}}, 1, "何か"},
      {33, 0, {{"뭐", "KA10"}, {"하", "KD10"}}, 1, "何"},
      {9, 0, {{"네", "KA10"}, {"명", "KA10"}}, 1, "四"},
      {9, 0, {{"네", "KE10"}, {"알겠습니다", "KD10"}}, 1, "はい"},
      {9, 0, {{"세", "KA10"}, {"명", "KA10"}}, 0, "元"},  // another word
      {9, 0, {{"네", "KA10"}, {"가", "KJ10"}}, 0, "元"},
      {12, 0, {{"몇", "KA10"}, {"시", "KA10"}, {"입니까", "KF10"}}, 1, "何"},
      {12, 0, {{"몇", "KA10"}, {"가지", "KA10"}, {"를", "KJ10"}, {"고르", "KD10"}}, 1, "いくつか"},
      {12, 0, {{"몇", "KA10"}, {"가지", "KA10"}, {"를", "KJ10"}}, 0, "元"},  // no word at +3
      {14, 0, {{"새", "KA10"}, {"차", "KA10"}}, 1, "新しい"},
      {14, 0, {{"새", "KA10"}, {"벽", "KA10"}}, 0, "元"},  // 새벽 is not "new"
      {14, 0, {{"새", "KA10"}, {"해", "KA10"}}, 1, "元"},  // 새해 holds, sets nothing
      {127, -1, {{"3", "KA10", "KACa"}, {"살", "KA10"}, {"이", "KJ10"}}, 1, "歳"},
      {127, -1, {{"셋", "KA10"}, {"살", "KA10"}, {"이", "KJ10"}}, 0, "元"},
      {229, -1, {{"바로", "KB10"}, {"저쪽", "KA10"}}, 1, "あちら"},
      {229, -1, {{"이쪽", "KA10"}, {"저쪽", "KA10"}}, 0, "元"},
      {261, -1, {{"물", "KA10"}, {"고기", "KA10"}}, 1, "魚"},
      {261, 0, {{"고기", "KA10"}, {"를", "KJ10"}, {"잡", "KD10"}}, 1, "魚"},
      {261, 0, {{"고기", "KA10"}, {"를", "KJ10"}, {"굽", "KD10"}}, 1, "元"},
      {261, 0, {{"고래", "KA10"}, {"를", "KJ10"}, {"잡", "KD10"}}, 0, "元"},
      // Entries that assign nothing, their word told by the entries around them: each holds on
      // its word and not on another word in the same context.
      {5, -1, {{"3", "KA10", "KACa"}, {"세", "KA13"}, {"이하", "KA10"}}, 1, "元"},
      {5, -1, {{"3", "KA10", "KACa"}, {"살", "KA13"}, {"이하", "KA10"}}, 0, "元"},
      {5, -2, {{"만", "KA10"}, {"5", "KA10", "KACa"}, {"세", "KA13"}}, 1, "元"},
      {5, -2, {{"만", "KA10"}, {"5", "KA10", "KACa"}, {"개", "KA13"}}, 0, "元"},
      {29, 0, {{"저", "KA50"}, {"사람", "KA10"}}, 1, "元"},
      {29, 0, {{"그", "KA50"}, {"사람", "KA10"}}, 0, "元"},
      {99, -1, {{"3", "KA10", "KACa"}, {"만", "KA12"}, {"원", "KA13"}}, 1, "元"},
      {99, -1, {{"3", "KA10", "KACa"}, {"천", "KA12"}, {"원", "KA13"}}, 0, "元"},
      {99, -1, {{"오늘", "KA10"}, {"만", "KJ10"}, {"원", "KA13"}}, 0, "元"},  // no number
      {148, -3, {{"5", "KA10", "KACa"}, {"월", "KA13"}, {"3", "KA10", "KACa"}, {"일", "KA13"}}, 1, "元"},
      {148, -1, {{"3", "KA10", "KACa"}, {"일", "KA13"}, {"동안", "KA10"}}, 1, "元"},
      {148, -1, {{"3", "KA10", "KACa"}, {"달", "KA13"}, {"동안", "KA10"}}, 0, "元"},
      {148, 0, {{"일", "KA10"}, {"이", "KJ10"}, {"지나", "KD10"}}, 0, "元"},  // work, not a day
      {196, -1, {{"3", "KA10", "KACa"}, {"가지", "KA13"}}, 1, "元"},
      {196, -1, {{"여러", "KA50"}, {"가지", "KA13"}}, 1, "元"},
      {196, -1, {{"여러", "KA50"}, {"나라", "KA10"}}, 0, "元"},
      {220, 0, {{"개", "KA10"}, {"를", "KJ10"}, {"키우", "KD10"}}, 1, "元"},
      {220, 0, {{"고양이", "KA10"}, {"를", "KJ10"}, {"키우", "KD10"}}, 0, "元"},
      {221, -1, {{"애완", "KA10"}, {"개", "KA10"}}, 1, "元"},
      {221, -1, {{"애완", "KA10"}, {"동물", "KA10"}}, 0, "元"},
      {223, -1, {{"두", "KA12"}, {"개", "KA13"}}, 1, "元"},
      {223, -1, {{"두", "KA12"}, {"명", "KA13"}}, 0, "元"},
      {283, -2, {{"제", "KA10"}, {"3", "KA10", "KACa"}, {"과", "KA13"}}, 1, "元"},
      {283, -2, {{"제", "KA10"}, {"3", "KA10", "KACa"}, {"장", "KA13"}}, 0, "元"},
      // Entries whose word nothing tells have no rule: they no longer hold in contexts that
      // never looked at the word (49 before any object particle, 264 after any "인").
      {49, 0, {{"책", "KA10"}, {"을", "KJ10"}}, 0, "元"},
      {264, -1, {{"인", "KJ10"}, {"사람", "KA10"}}, 0, "元"},
  };
  for (const Sample& c : samples) {
    Make(c.first, c.words);
    auto w = Build();
    EXPECT_EQ(w->Run(c.entry), c.result) << "entry " << c.entry << ", anchor " << c.words[-c.first][0];
    EXPECT_EQ(w->At(0)->GetD(), Sjis(c.d0)) << "entry " << c.entry << ", anchor " << c.words[-c.first][0];
  }
}

// Lists that test several personal names give each its own stand-in, so each name holds and a
// name the list does not hold fails.
TEST_F(CatalogueRule, ListsOfPersonalNamesHoldForEachName) {
  struct Sample {
    int entry;
    int pos;  // position of the name; the anchor is at 0
    const char* before;  // the word at -1 when the name is at -2, else nullptr
    std::vector<const char*> names;
    const char* d0;  // D of the anchor when a name holds
  } samples[] = {
      {1349, -1, nullptr, {"최지훈", "오세진"}, "競技"},
      {3857, -1, nullptr, {"장수진", "배민호"}, "元"},
      {4207, -2, "와", {"이동현", "문지영", "서동욱"}, "元"},
      {5259, 1, nullptr, {"박은지", "홍예린", "권태호"}, "元"},
      {5911, 1, nullptr, {"임성민", "신유나"}, "元"},
  };
  for (const Sample& c : samples) {
    std::vector<const char*> names = c.names;
    names.push_back("김철수");  // a name none of the lists holds
    for (const char* name : names) {
      const bool listed = std::string(name) != "김철수";
      std::vector<std::vector<const char*>> words;
      int first = std::min(c.pos, 0);
      if (c.pos < 0) {
        words.push_back({name, "KA10"});
        if (c.before) words.push_back({c.before, "KJ10"});
        words.push_back({"사람", "KA10"});
      } else {
        words = {{"사람", "KA10"}, {name, "KA10"}};
      }
      Make(first, words);
      auto w = Build();
      EXPECT_EQ(w->Run(c.entry), listed ? 1 : 0) << "entry " << c.entry << ", " << name;
      EXPECT_EQ(w->At(0)->GetD(), Sjis(listed ? c.d0 : "元")) << "entry " << c.entry << ", " << name;
    }
  }
}

// The rules written for summary entries decide one word: every clause tests it at 0 (or the
// ending at ^0), so none holds in a context that never looks at the word. Entries the catalogue
// gives in full, or by reference, are as the catalogue writes them and are not checked.
TEST(CatalogueSources, SummaryRulesTestTheirWordInEveryClause) {
  const std::set<int> kGivenInFull = {
      0,   1,   3,   6,   7,   8,   20,  23,  24,  31,  34,  36,  38,  40,  70,  79,
      82,  86,  88,  96,  107, 111, 114, 119, 120, 128, 131, 141, 147, 152, 162, 181,
      188, 194, 203, 206, 210, 211, 222, 225, 227, 228, 232, 233, 240, 241, 244, 246,
      250, 258, 266, 271, 272, 273, 279, 284, 289, 292, 293, 300, 301, 302, 307, 308};
  auto testsTheWord = [](const std::string& clause) {
    const std::string tests = clause.substr(0, clause.find("⇒"));
    for (const char* t : {"S0=", "S0∈", "S^0=", "S^0∈"}) {
      if (tests.find(t) != std::string::npos) return true;
    }
    return false;
  };
  int written = 0;
  for (const char* file : {"senses_0000_0113.rules", "senses_0114_0313.rules"}) {
    std::ifstream in(std::string(K2J_RULE_SOURCES_DIR) + file);
    ASSERT_TRUE(in) << file;
    int entry = -1;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::string clause;
      if (line[0] != ' ') {
        entry = std::stoi(line);
        const std::string rule = line.substr(line.find("]:") + 2);
        if (kGivenInFull.count(entry) || rule.find("no clause") != std::string::npos) {
          entry = -1;
          continue;
        }
        ++written;
        clause = rule;
      } else {
        clause = line.substr(line.find('.') + 1);
      }
      if (entry < 0 || clause.find_first_not_of(' ') == std::string::npos) continue;
      EXPECT_TRUE(testsTheWord(clause)) << "entry " << entry << ":" << clause;
    }
  }
  EXPECT_EQ(written, 138);
}

// A summary that assigns only to the governor: the rule reads the ending the value implies.
TEST_F(CatalogueRule, SummaryRuleOfTheEndingWord) {
  Make(0, {{"먹", "KD10"}});
  Ending(0, "으면서", "KN16");
  auto w = Build();
  EXPECT_EQ(w->Run(21), 1);
  EXPECT_EQ(w->At(0, true)->GetD(), Sjis("ながら"));
  EXPECT_EQ(w->At(0)->GetD(), Sjis("元"));

  specs_.pop_back();
  Ending(0, "고", "KN16");
  auto other = Build();
  EXPECT_EQ(other->Run(21), 0);
  EXPECT_EQ(other->At(0, true)->GetD(), Sjis("元"));
}

}  // namespace
