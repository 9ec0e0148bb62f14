// Evaluation of parsed fields over a small context of words, in both engines' dialects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/test_words.h"
#include "engines/common/ruledef/validator.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

namespace {

using namespace ruledef;
using ruledef::test::FakeContext;
using ruledef::test::FakeNode;
using ruledef::test::FakeWord;

// Both fixtures set up fake words, put a word array over them and build a validator on that array.
// Rule text is parsed into a field or a table, and the dialect's operators then decide the result.
// The K2J words belong to a context that is the array's parent, so an assignment stays visible to
// later evaluations in the same test, while the next test starts from a new fixture. The J2K nodes
// come in with the call instead and record the operator codes they receive, which shows which
// evaluator was reached.
FakeWord Word(std::string s, std::string d, std::string p) {
  FakeWord w;
  w.S = std::move(s);
  w.D = std::move(d);
  w.P = std::move(p);
  return w;
}

// The words: -1 "I", 0 (the anchor) "school", 1 "to", 2 another "school"; the anchor's
// governor "go"; the work word QF1.
class K2JEvaluation : public ::testing::Test {
 protected:
  // The context becomes the parent of the word array, which is how GetLValueObj gets from a
  // position or a name to a word.
  K2JEvaluation() : words(&context) {
    context.window[-1] = Word("I", "watashi", "KA20");
    context.window[0] = Word("school", "gakkou", "KA10");
    context.window[0].SegmentText = "abc";
    context.window[0].M = "#QCT";
    context.window[1] = Word("to", "ni", "KJ10");
    context.window[2] = Word("school", "gakkou", "KA10");
    context.governors[0] = Word("go", "iku", "KD10");
    // QF1 is on the list of IsK2JWorkWordName; a name outside that list would give null without
    // the context being asked.
    context.named["QF1"] = Word("q", "", "");
    validator = CreateValidator(DefValidator, &words, nullptr);
  }
  // The result of one field over the context.
  int Eval(const std::string& text) {
    // EXPECT_EQ does not stop the function, so a text that fails to parse is reported and its
    // field is still evaluated; the caller may then report a second failure for the same text.
    CDefRuleFld field;
    field.LoadFromString(text);
    CDefParser parser;
    EXPECT_EQ(parser.ParseField(&field), kParseOk) << text;
    return validator->ValidateFldLevel(&field);
  }

  // The order of these members matters: context exists before words takes its address, and
  // validator, which is built on words, is destroyed first.
  FakeContext context;
  CK2JWIArray words;
  std::unique_ptr<CValidator> validator;
};

// The rows only read the words, so their order is free and new ones can go anywhere. As an
// example, Y0 has field code 12: GetLValueObj takes the governor of word 0 because 12 is at least
// 10, and 12 - 10 = 2 compares its D with "iku".
TEST_F(K2JEvaluation, ConditionsOverTheWords) {
  struct Case {
    const char* field;
    int result;
  } cases[] = {
      {"S0==\"school\"", 1},
      {"S0!=\"school\"", 0},
      {"P1==\"KJ10\"", 1},
      {"D-1==\"watashi\"", 1},
      {"A0==\"#QCT\"", 1},        // A: the semantic codes
      {"S5==\"school\"", 0},      // no word there
      {"S0==S2", 1},
      {"S0!=S2", 0},
      {"S0==S1", 0},
      {"S0==P2", 0},              // different fields never compare
      {"U0==U0", 0},              // nor governor fields
      {"U0==\"go\"", 1},          // the governor's S
      {"Y0==\"iku\"", 1},         // the governor's D
      {"S0=={\"x\"|\"school\"}", 1},
      {"S0=={\"x\"|\"y\"}", 0},
      {"S0=={\"school\"&\"school\"}", 1},
      {"S0=={\"school\"&\"x\"}", 0},
      {"S0!={\"x\"&\"y\"}", 1},
      {"S0=={S2|S1}", 1},
      {"S0=={S9|\"school\"}", 0},  // a member word that is missing fails the set
      {"S0=={\"school\"}", 1},     // a set of one holds when its member matches
      {"S0=={\"x\"}", 0},
      {"X0==\"ab\"", 1},           // every byte occurs in the segment's text
      {"X0==\"az\"", 0},
      {"X0!=\"az\"", 1},
      {"X0!=\"ab\"", 0},
      {"S0==\"school\"&&P0==\"KA10\"", 1},
      {"S0==\"school\"&&P0==\"x\"", 0},
      {"S0==\"x\"||S0==\"school\"", 1},
      {"(S0==\"x\"||P0==\"y\")||S1==\"to\"", 1},
      {"S0==\"x\"||S0==\"y\"", 0},
      {"(S0==\"x\"||S0==\"school\")&&S1==\"to\"", 1},
      {"S0==\"school\" S1==\"to\"", 1},
      {"S0==\"school\" S1==\"x\"", 0},
      {"S0", 1},                   // a left value alone holds
      {"[QF1]==[QF1]", 0},         // a named word has no field to compare
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.field), c.result) << c.field;
}

// Fifteen comparisons joined by fourteen operators, first as a flat chain and then with a pair of
// parentheses around each step, so that both a long sequence and deep nesting are covered.
TEST_F(K2JEvaluation, MoreThanTenOperatorsInOneField) {
  std::string all = "S0==\"school\"";
  for (int i = 0; i < 14; ++i) all += "&&P0==\"KA10\"";
  EXPECT_EQ(Eval(all), 1);
  // Only the last term is false, so a result of 0 shows that evaluation gets to the end of the
  // long chain.
  EXPECT_EQ(Eval(all + "&&S1==\"x\""), 0);
  std::string nested = "S0==\"school\"";
  // Each pass wraps everything built so far, so the fourteen opening parentheses all stand at the
  // front and the innermost comparison is the first one.
  for (int i = 0; i < 14; ++i) nested = "(" + nested + "&&P0==\"KA10\")";
  EXPECT_EQ(Eval(nested), 1);
}

// The steps build on each other and cannot be reordered freely: word -1 is overwritten twice, and
// QF1 receives the S of word 0.
TEST_F(K2JEvaluation, AssignmentsChangeTheWords) {
  EXPECT_EQ(Eval("D0=\"school2\""), 1);
  EXPECT_EQ(context.window[0].D, "school2");
  EXPECT_EQ(Eval("X0=\"zzz\""), 1);  // changes nothing
  EXPECT_EQ(context.window[0].SegmentText, "abc");
  // The rule names only S, yet D changes from "watashi" to "gakkou" too, because a word-to-word
  // assignment looks only at the field code of the right side and otherwise calls CopyFrom.
  EXPECT_EQ(Eval("S-1=S2"), 1);  // the whole word is copied
  EXPECT_EQ(context.window[-1].S, "school");
  EXPECT_EQ(context.window[-1].D, "gakkou");
  // K has field code 7, which leads to AssignWordFrom instead of CopyFrom; the "+joined" after the
  // S of word 1 tells the two ways apart.
  EXPECT_EQ(Eval("S-1=K1"), 1);  // K: the word as a word, joined forms included
  EXPECT_EQ(context.window[-1].S, "to+joined");
  EXPECT_EQ(Eval("[QF1]=S0"), 1);
  EXPECT_EQ(context.named["QF1"].S, "school");
  EXPECT_EQ(Eval("[qf1]=S0"), 0);  // names are exact
  EXPECT_EQ(Eval("S9=\"x\""), 0);
  // Assignments after a failing test do not run.
  EXPECT_EQ(Eval("S0==\"x\"&&D1=\"changed\""), 0);
  // D1 still has the value from the constructor, so the assignment itself was skipped and not just
  // its result dropped.
  EXPECT_EQ(context.window[1].D, "ni");
}

// The endings are converted to Shift-JIS because the operator compares bytes in that code page.
// "iない" takes 5 bytes there and "a事ができない" 13; an ending is kept only when the old D is longer than
// it.
TEST_F(K2JEvaluation, AssignedTextKeepsTheNegationEnding) {
  const std::string nai = plat::Utf8ToSjis("iない");
  const std::string dekinai = plat::Utf8ToSjis("a事ができない");
  const std::string kaku = plat::Utf8ToSjis("書く");
  struct Case {
    std::string before;
    std::string after;
  } cases[] = {
      {kaku + nai, "x" + nai},
      {nai, "x"},  // exactly the ending: the text alone
      {kaku + dekinai, "x" + dekinai},
      {dekinai, "x"},
      {kaku, "x"},
  };
  for (const Case& c : cases) {
    // D is set again for each case, since the assignment of the case before has replaced it.
    context.window[0].D = c.before;
    EXPECT_EQ(Eval("D0=\"x\""), 1);
    EXPECT_EQ(context.window[0].D, c.after);
  }
}

// The limit applies to what would be stored, the ending included, and not to the text in the rule.
TEST_F(K2JEvaluation, AssignedTextThatDoesNotFitIsRefused) {
  // Exactly 50 bytes, the largest size accepted; D is still "gakkou" here, so no ending is added.
  const std::string fits(kMaxAssignedText, 'y');
  EXPECT_EQ(Eval("D0=\"" + fits + "\""), 1);
  EXPECT_EQ(context.window[0].D, fits);
  context.window[0].D = plat::Utf8ToSjis("書くiない");
  // 48 bytes and the 5 bytes of the ending make 53, over the limit of 50, so the assignment gives
  // 0 and D stays as it was.
  const std::string longText(kMaxAssignedText - 2, 'z');  // fits alone, not with the ending
  EXPECT_EQ(Eval("D0=\"" + longText + "\""), 0);
  EXPECT_EQ(context.window[0].D, plat::Utf8ToSjis("書くiない"));
}

// The hook stands in for the message box, so the test can run unattended and collect the texts in
// the order they are shown.
TEST_F(K2JEvaluation, ComparingTwoResultsShowsAMessageAndFails) {
  std::vector<std::string> shown;
  auto previous = plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
    shown.push_back(r.text);
    return plat::IDOK;
  });
  // No text parses so; the sequences are built by hand: two comparisons, then the operator.
  for (std::uint32_t code : {kOpEqual, kOpAssign}) {
    CDefRuleFld field;
    field.LoadFromString("S0==\"school\" P0==\"KA10\"");
    CDefParser().ParseField(&field);
    // Appended last, the operator finds the two comparison results as its operands. Its type word
    // joins kind and code: 256 | 2 = 258 for "==" and 256 | 4 = 260 for "=".
    field.Append(std::make_unique<CRFOOperator>(kRfoOperator | code));
    EXPECT_EQ(validator->ValidateFldLevel(&field), 0);
  }
  // The hook refers to the local vector shown, so the previous one has to be back in place before
  // the test ends.
  plat::SetMessageBoxHook(previous);
  EXPECT_EQ(shown, (std::vector<std::string>{"==연산자는 BOOLEAN type 피연자를 지원하지 않습니다.",
                                             "=연산자는 BOOLEAN type 피연자를 지원하지 않습니다."}));
}

TEST_F(K2JEvaluation, RecordsHoldWhenEveryFieldHolds) {
  // A single semicolon separates fields and a double one separates records, so this text gives two
  // records of two fields each.
  auto table = CreateRuleTable("S0==\"school\";P1==\"KJ10\";;S0==\"x\";P1==\"KJ10\"", kParse,
                               DefParser, RuleTable, SemanticRecord, DefField);
  // The validator gets a plain pointer and the test keeps ownership, so table must live as long as
  // records are being matched.
  validator->SetRuleTbl(table.get());
  EXPECT_EQ(validator->ValidateRecLevel(table->GetItem(0)), 1);
  EXPECT_EQ(validator->ValidateRecLevel(table->GetItem(1)), 0);
  EXPECT_EQ(validator->FindFirstMatch(0, nullptr), 0);
  // Record 1 fails on its first field although its second holds, and no further record follows.
  EXPECT_EQ(validator->FindNextMatch(), -1);
  EXPECT_EQ(validator->GetRuleScope(0), 2);
}

// Without a parent GetLValueObj returns null, which makes the comparison 0. The operators do not
// depend on words: all five, codes 0 to 4, are there.
TEST(K2JWordArray, WithoutWordsNothingIsFound) {
  CK2JWIArray lonely;
  auto v = CreateValidator(DefValidator, &lonely, nullptr);
  CDefRuleFld field;
  field.LoadFromString("S0==\"x\"");
  CDefParser().ParseField(&field);
  EXPECT_EQ(v->ValidateFldLevel(&field), 0);
  EXPECT_EQ(lonely.GetOperatorArray().size(), 5u);
}

// Covers sequences put together without the parser: an empty field holds, a lone integer is itself
// the result (7 gives 7, not 1), a lone text gives 0, and an operator short of operands gives 0.
TEST(Validator, HandBuiltSequences) {
  CK2JWIArray words;
  auto v = CreateValidator(DefValidator, &words, nullptr);
  struct Case {
    std::vector<std::pair<std::uint32_t, int>> objects;  // type word, number
    int result;
  } cases[] = {
      {{}, 1},
      {{{kRfoRightValue | kRightInteger, 0}}, 0},
      {{{kRfoRightValue | kRightInteger, 7}}, 7},
      {{{kRfoRightValue | kRightText, 0}}, 0},
      {{{kRfoOperator | kOpEqual, 0}}, 0},  // an operator without operands
      {{{kRfoRightValue | kRightInteger, 1}, {kRfoOperator | kOpAnd, 0}}, 0},
  };
  for (const Case& c : cases) {
    CRuleFld field;
    for (auto [type, n] : c.objects) {
      // The mask keeps the primary kind: 768 | 33 is 0x321, which leaves 0x300, the kind of right
      // values. The number of an operator entry is ignored.
      if ((type & 0xFF00u) == kRfoRightValue) {
        auto rv = std::make_unique<CRFORightValue>(type);
        rv->SetNumber(n);
        field.Append(std::move(rv));
      } else {
        field.Append(std::make_unique<CRFOOperator>(type));
      }
    }
    EXPECT_EQ(v->ValidateFldLevel(&field), c.result);
  }
}

// --- the other engine's word nodes ---

class J2KEvaluation : public ::testing::Test {
 protected:
  // The row gets its full size at once, so the node addresses given to the validator stay valid.
  // All nodes write to the same calls vector, and fields[1] is S, whose field code is 1.
  J2KEvaluation() : row(3) {
    const char* s[] = {"a", "b", "a"};
    for (int i = 0; i < 3; ++i) {
      row[i].row = &row;
      row[i].index = i;
      row[i].fields[1] = s[i];
      row[i].calls = &calls;
    }
    validator = CreateValidator(DefValidator, &words, nullptr);
  }
  // The caller has to hold the returned table while it uses the validator, which has only a plain
  // pointer to it. The dialect argument is needed for the "->" and ">>" of the relation test.
  std::unique_ptr<CRuleTbl> Table(const char* text) {
    auto t = CreateRuleTable(text, kParse, DefParser, RuleTable, SemanticRecord, DefField,
                             kJ2KDialect);
    validator->SetRuleTbl(t.get());
    return t;
  }

  std::vector<FakeNode> row;
  std::vector<int> calls;
  CJ2KWIArray words;
  std::unique_ptr<CValidator> validator;
};

TEST_F(J2KEvaluation, RelationsGoToTheWordNodes) {
  auto t = Table("S1==\"b\";;S0->\"x\";;S0>>\"y\";;S0==S2");
  ASSERT_EQ(t->GetItemCount(), 4);
  EXPECT_EQ(words.GetOperatorArray().size(), 7u);
  // S1 is counted from the node passed in: from row[0] it is "b", from row[1] it is the "a" of
  // row[2].
  EXPECT_EQ(validator->ValidateRecLevel(t->GetItem(0), &row[0]), 1);
  EXPECT_EQ(validator->ValidateRecLevel(t->GetItem(0), &row[1]), 0);
  calls.clear();
  validator->ValidateRecLevel(t->GetItem(1), &row[0]);
  validator->ValidateRecLevel(t->GetItem(2), &row[0]);
  // The codes of "->" and ">>" in the order of the two calls; clearing the vector first removed
  // those of the "==" checks above.
  EXPECT_EQ(calls, (std::vector<int>{6, 5}));
  EXPECT_EQ(validator->ValidateRecLevel(t->GetItem(3), &row[0]), 1);
  EXPECT_EQ(validator->ValidateRecLevel(t->GetItem(3), &row[1]), 0);  // row[3] is missing
}

TEST_F(J2KEvaluation, MatchesAreFoundInOrder) {
  auto t = Table("S0==\"b\";;S0==\"a\";;S2==\"a\";;S0!=\"z\"");
  // Record 0 wants "b" where row[0] has "a", so the first match is record 1; the 7 is just an
  // index that the array keeps.
  EXPECT_EQ(validator->FindFirstMatch(7, &row[0]), 1);
  EXPECT_EQ(words.GetBaseIndex(), 7);
  EXPECT_EQ(validator->FindNextMatch(), 2);  // the array keeps the node
  EXPECT_EQ(validator->FindNextMatch(), 3);
  EXPECT_EQ(validator->FindNextMatch(), -1);
  calls.clear();
  EXPECT_EQ(validator->FindNextMatch(), -1);  // nothing is validated any more
  EXPECT_TRUE(calls.empty());
  // Record 2 has a single field, two nodes ahead, so its scope of 3 is not a count of fields.
  // Index 9 lies beyond the four records.
  EXPECT_EQ(validator->GetRuleScope(2), 3);
  EXPECT_EQ(validator->GetRuleScope(9), -1);
}

// Calls the word array directly: a name gives null even when a node is at hand, since this dialect
// resolves left values by offset alone.
TEST_F(J2KEvaluation, NamedLeftValuesReachNoNode) {
  CRFOLeftValue named;
  named.SetVarName("QF1");
  EXPECT_EQ(words.GetLValueObj(named, &row[0]), nullptr);
  CRFOLeftValue plain;
  EXPECT_EQ(words.GetLValueObj(plain, nullptr), nullptr);  // no node given or kept
}

}  // namespace
