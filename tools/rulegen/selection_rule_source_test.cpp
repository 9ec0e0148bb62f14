// The selection-rule dialect: what the parser reads from each form, the errors it reports with
// their place, and the code the emitter writes for each construct.
#include "tools/rulegen/selection_rule_source.h"

#include <gtest/gtest.h>

#include "tools/rulegen/selection_rule_emitter.h"

namespace rulegen {
namespace {

// Follows rule text from the parser to the generated C++. Parse reads a source under the name
// t.rules and fails the running test on any parse error, unless the caller passes a vector to
// receive the errors. Emit feeds Parse's rules to EmitSelectionRules with Identity as the
// converter, and Shards joins the generated rule files so that a test can search them without
// knowing which one holds a function. The SelectionRuleSource tests mostly inspect parsed rules
// and messages, the SelectionRuleEmitter tests the emitted text.
std::vector<SelRule> Parse(const std::string& text, std::vector<ParseError>* errorsOut = nullptr) {
  std::vector<SelRule> rules;
  std::vector<ParseError> errors;
  ParseSelectionRules(text, "t.rules", rules, errors);
  if (errorsOut) {
    *errorsOut = errors;
  } else {
    for (const ParseError& e : errors) ADD_FAILURE() << e.message;
  }
  return rules;
}

TEST(SelectionRuleSource, ReadsClausesAlternativesPairsAndActions) {
  const auto rules = Parse(
      "- 1033: C-1=\"2**\" & U-2=\"VPl\" | both(F0=\"Ow\", F0=\"Hz\") => select / always => K0:=\"a\"; EK-1:=EK+1\n"
      "17: same as 1033\n"
      "0: never\n"
      "16: (S+1=\"を\" | S+1=\"が\") & C+1!=\"2**\" => select   # comment \"x\"\n"
      "18: S0=S+1 & M-1=M0\n"
      "      => K0:=K+1\n");
  // ASSERT rather than EXPECT for sizes, because the lines below index into the vectors. The
  // continued line belongs to rule 18, so six source lines give five rules.
  ASSERT_EQ(rules.size(), 5u);
  const SelRule& r = rules[0];
  EXPECT_EQ(r.number, 1033);
  ASSERT_EQ(r.clauses.size(), 2u);
  ASSERT_EQ(r.clauses[0].alternatives.size(), 2u);
  // C-1 and U-2 form the first chain, and the both() pair stands alone in the second, since "&"
  // binds tighter than "|".
  EXPECT_EQ(r.clauses[0].alternatives[0].size(), 2u);
  const SelTerm& pair = r.clauses[0].alternatives[1][0];
  EXPECT_EQ(pair.kind, SelTerm::Kind::Both);
  EXPECT_EQ(pair.items[1].atom.literal, "Hz");
  // Empty actions stand for select, and the empty alternatives on the next line for always.
  EXPECT_TRUE(r.clauses[0].actions.empty());
  EXPECT_TRUE(r.clauses[1].alternatives.empty());
  ASSERT_EQ(r.clauses[1].actions.size(), 2u);
  EXPECT_EQ(r.clauses[1].actions[1].field, "EK");
  EXPECT_EQ(r.clauses[1].actions[1].offset, -1);
  EXPECT_TRUE(r.clauses[1].actions[1].withWord);
  EXPECT_EQ(r.clauses[1].actions[1].otherOffset, 1);
  EXPECT_EQ(rules[1].sameAs, 1033);
  EXPECT_TRUE(rules[2].never);
  const SelTerm& group = rules[3].clauses[0].alternatives[0][0];
  EXPECT_EQ(group.kind, SelTerm::Kind::Alternatives);
  EXPECT_EQ(group.items.size(), 2u);
  EXPECT_EQ(rules[3].clauses[0].alternatives[0][1].atom.op, SelOp::NotTest);
  EXPECT_EQ(rules[4].clauses[0].actions[0].field, "K");  // continued line
}

TEST(SelectionRuleSource, LiteralsKeepBlanksAndEscapes) {
  const auto rules = Parse("15: S+1=\"a \\\"b\\\\ \" => K0:=\"가만히    \"; EK0:=\"\"\n");
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].clauses[0].alternatives[0][0].atom.literal, "a \"b\\ ");
  EXPECT_EQ(rules[0].clauses[0].actions[0].literal, "가만히    ");
  EXPECT_EQ(rules[0].clauses[0].actions[1].literal, "");
}

// A literal with \xHH escapes is bytes that no code page gives a text for: read as written,
// never converted.
TEST(SelectionRuleSource, LiteralsOfBytes) {
  const auto rules = Parse("7: K-2=\"\\x93\\x79\\x92n\" & C+1=\"a\\\\x\" => select\n");
  ASSERT_EQ(rules.size(), 1u);
  const SelAtom& k = rules[0].clauses[0].alternatives[0][0].atom;
  EXPECT_TRUE(k.bytes);
  // Four bytes: an escape takes exactly two digits, so the n after \x92 is an ordinary character.
  EXPECT_EQ(k.literal, "\x93\x79\x92n");
  const SelAtom& c = rules[0].clauses[0].alternatives[0][1].atom;
  // The doubled backslash is an escaped backslash, so the x after it starts no byte escape and the
  // literal remains text.
  EXPECT_EQ(c.literal, "a\\x");
  // This converter refuses everything, so each literal passed to it should show up as an error; a
  // single error for two literals shows that the bytes were not converted.
  const EmitResult r = EmitSelectionRules(
      rules, [](char, const std::string&, std::string&) { return false; }, EmitOptions{1, ""});
  ASSERT_EQ(r.errors.size(), 1u);  // only the text literal goes through the converter
  EXPECT_NE(r.errors[0].find("field C"), std::string::npos) << r.errors[0];

  // The first has one digit after \x, the second mixes a byte escape with a non-ASCII character.
  for (const char* bad : {"7: K0=\"\\x9\" => select\n", "7: K0=\"\\x93말\" => select\n"}) {
    std::vector<ParseError> errors;
    Parse(bad, &errors);
    EXPECT_EQ(errors.size(), 1u) << bad;
  }
}

// Each text breaks one rule of the dialect and must give exactly one error. For 6071 the limit is
// the table size itself: valid numbers run from 0 to 6070.
TEST(SelectionRuleSource, ReportsErrorsWithTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"3: S+4=\"a\" => select\n", "offsets"},
      {"3: S1=\"a\" => select\n", "offsets"},
      {"3: U0!=\"VPl\" => select\n", "no such operator"},
      {"3: C0:=\"1**\" => select\n", "cannot assign"},
      {"3: S0=\"a\" => S0:=\"b\"\n", "no such operator"},
      {"3: S0=K+1 => select\n", "word-to-word"},
      {"3: K0=K+1 => select\n", "word-to-word"},
      {"3: S0=\"a\"\n", "=>"},
      {"3: S0=\"a => select\n", "unterminated"},
      {"3: S0=\"a\" => select S0=\"b\" => select\n", " / "},
      {"6071: never\n", "outside"},
      {"3:\n", "without clauses"},
      {"hello\n", "expected a rule line"},
  };
  for (const Case& c : cases) {
    std::vector<ParseError> errors;
    // Passing the vector keeps Parse from failing the test on the errors expected here.
    Parse(c.text, &errors);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_NE(errors[0].message.find("t.rules:1: "), std::string::npos) << errors[0].message;
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.text << " -> " << errors[0].message;
  }
}

// Copies the text unchanged and reports failure only for the literal "bad", which lets a test
// provoke a conversion error.
bool Identity(char, const std::string& utf8, std::string& out) {
  out = utf8;
  return utf8 != "bad";
}

EmitResult Emit(const std::string& text) {
  return EmitSelectionRules(Parse(text), Identity, EmitOptions{2, ""});
}

// Starts at 1 because files[0] is the table.
std::string Shards(const EmitResult& r) {
  std::string all;
  for (std::size_t i = 1; i < r.files.size(); ++i) all += r.files[i].text;
  return all;
}

TEST(SelectionRuleEmitter, AnEmptySourceGivesNoSenseRuleEverywhere) {
  const EmitResult r = Emit("0: never\n");
  ASSERT_TRUE(r.errors.empty());
  EXPECT_EQ(r.functions, 0);
  // The table and the two rule files requested by Emit are all written even though there are no
  // functions to put in them.
  ASSERT_EQ(r.files.size(), 3u);
  EXPECT_EQ(r.files[0].name, "selection_rule_table.cpp");
  EXPECT_EQ(r.files[2].name, "selection_rules_1.cpp");
  std::size_t count = 0;
  for (std::size_t at = r.files[0].text.find("NoSenseRule,"); at != std::string::npos;
       at = r.files[0].text.find("NoSenseRule,", at + 1)) {
    ++count;
  }
  // One entry for each rule number from 0 to 6070, whether or not the source mentions it.
  EXPECT_EQ(count, 6071u);
}

TEST(SelectionRuleEmitter, WritesEachConstruct) {
  const EmitResult r = Emit(
      "5: (S+1=\"x\" | S-1=\"y\") & C+1=\"4**\" | both(F0=\"Ow\", F-1=\"Hz\") => K0:=\"k\"; EK-1:=EK+1\n"
      "6: same as 5\n"
      "7: M0=M-1 => select / always => select\n");
  ASSERT_TRUE(r.errors.empty());
  // Rules 5 and 7 get a function each; rule 6 reuses that of rule 5, so its table entry names
  // SelectionRule5.
  EXPECT_EQ(r.functions, 2);
  EXPECT_NE(r.files[0].text.find("j2k_rules::SelectionRule5,  // 6"), std::string::npos);
  const std::string code = Shards(r);
  // Fragments are searched one by one, so their order is not checked. Offsets become cursor moves:
  // S+1 gives MoveRight(1), S-1 gives MoveLeft(1) and 0 gives MoveRight(0). The pair joins b0 and
  // b1 with a plain &, which unlike && does not skip its second side, and word-to-word forms use a
  // separate partner cursor.
  for (const char* part : {
           "InitWordCursors(anchor);",
           "c[kCursorSurface].MoveRight(1).EqualSurface(L[",
           "c[kCursorSurface].MoveLeft(1).EqualSurface(L[",
           "c[kCursorClass].MoveRight(1).EqualClass(L[",
           "(b0 = c[kCursorFeature].MoveRight(0).EqualFeature(L[",
           "b1 = c[kCursorFeature].MoveLeft(1).EqualFeature(L[",
           "(b0 & b1) != 0)",
           "c[kCursorKorean].MoveRight(0).SetKorean(L[",
           "c[kCursorEndingKorean].MoveLeft(1).CopyEndingKoreanWith(c[kCursorEndingKoreanPartner].MoveRight(1))",
           "c[kCursorSemantic].MoveRight(0).EqualSemanticWith(c[kCursorSemanticPartner].MoveLeft(1))",
           "  return 1;\n",
       }) {
    EXPECT_NE(code.find(part), std::string::npos) << part;
  }
}

// These sources all parse, or Emit would already fail the test through Parse; the errors come from
// the emitter.
TEST(SelectionRuleEmitter, ReportsWhatCannotBeGenerated) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"5: S0=\"bad\" => select\n", "cannot be converted"},
      {"5: same as 9\n", "names no rule"},
      {"5: S0=\"a\" => select\n5: never\n", "given twice"},
      {"0: S0=\"a\" => select\n", "rule 0"},
  };
  for (const Case& c : cases) {
    const EmitResult r = Emit(c.text);
    // Only the first error is compared, so further ones are tolerated, unlike in the parser's
    // error test.
    ASSERT_FALSE(r.errors.empty()) << c.text;
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
  }
}

}  // namespace
}  // namespace rulegen
