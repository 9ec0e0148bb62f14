/*
 * Runs small rule sources through ParseRuleSource and Emit and checks the generated C++ as plain
 * text. EmitText is the common path: it parses, expects no parse errors and emits with Identity as
 * the converter, so literals reach the output as written. The tests then search the files for
 * exact fragments, so a change of spacing, names or literal numbering in the emitter fails here
 * even if the generated code would behave the same. files[0] is the table file and the shards
 * follow it.
 */
#include "tools/rulegen/rule_emitter.h"

#include <gtest/gtest.h>

namespace rulegen {
namespace {

// Literals unchanged, except that the text "bad" cannot be converted.
bool Identity(char, const std::string& utf8, std::string& out) {
  // The text is copied out for "bad" too; the return value alone tells the emitter that the
  // conversion failed.
  out = utf8;
  return utf8 != "bad";
}

// The parse check is an EXPECT because ASSERT macros return without a value and cannot stand in a
// function that returns EmitResult. After a parse error the test is marked failed, but emission
// still runs on the entries that were read.
EmitResult EmitText(const std::string& text, EmitOptions options = {}) {
  std::vector<Entry> entries;
  std::vector<ParseError> errors;
  ParseRuleSource(text, "t.rules", entries, errors);
  EXPECT_TRUE(errors.empty());
  return Emit(entries, Identity, options);
}

TEST(RuleEmitter, EmptySourceGivesAFullTableOfNoSenseRule) {
  const EmitResult r = EmitText("0 [0/0/-1]: no clause\n");
  ASSERT_TRUE(r.errors.empty());
  EXPECT_EQ(r.functions, 0);
  // One table file plus the default eight shards; the shard files are listed even though there is
  // no function to put in them.
  ASSERT_EQ(r.files.size(), 9u);
  const std::string& table = r.files[0].text;
  std::size_t count = 0;
  // The comma in the search text ties each hit to a table cell, and searching on from at + 1 finds
  // the next one.
  for (std::size_t at = table.find("NoSenseRule,"); at != std::string::npos;
       at = table.find("NoSenseRule,", at + 1)) {
    ++count;
  }
  // The source defines entry 0 alone, so the other 9460 cells show that indexes without an entry
  // are filled with NoSenseRule as well.
  EXPECT_EQ(count, 9461u);
  EXPECT_EQ(r.files[0].name, "sense_rule_table.cpp");
  // Shard n stands at files[n + 1], after the table.
  EXPECT_EQ(r.files[8].name, "sense_rules_7.cpp");
}

TEST(RuleEmitter, IdenticalRulesShareOneFunction) {
  // Entries 5 and 6 differ in spelling alone: a set of one literal equals a plain "=". Entry 8 has
  // "KA*" instead of "KA**" and so needs a second function. Entry 9 reaches 8 through 10, which
  // covers both a chain and a reference to a later entry.
  const EmitResult r = EmitText(
      "5 [0/1/-1]: S+1\xE2\x88\x88{\"x\"} \xE2\x88\xA7 P+1=\"KA**\"\n"
      "6 [0/1/-1]: S+1=\"x\" and P+1=\"KA**\"\n"
      "7 [0/1/-1]: same as 6\n"
      "8 [0/1/+1]: S+1=\"x\" and P+1=\"KA*\"\n"
      "9 [0/1/-1]: same as 10\n"
      "10 [0/1/-1]: same as 8\n");
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  EXPECT_EQ(r.functions, 2);
  const std::string& table = r.files[0].text;
  EXPECT_NE(table.find("k2j_rules::SenseRule5,  // 6\n"), std::string::npos);
  EXPECT_NE(table.find("k2j_rules::SenseRule5,  // 7\n"), std::string::npos);
  EXPECT_NE(table.find("k2j_rules::SenseRule8,  // 9\n"), std::string::npos);
  // Sharing a function does not merge the windows: this one can come from entry 8 alone, since the
  // other five entries have -1 as their third number.
  EXPECT_NE(table.find("{0, 1, 1},"), std::string::npos);
}

TEST(RuleEmitter, StraightLineCodeWithEscapedLiterals) {
  // The lone byte B0 is not valid UTF-8, but Identity passes it on. It must come out as the octal
  // escape \260 (2*64 + 6*8 = 176 = 0xB0); an octal escape ends after three digits, while a hex
  // escape would swallow hex digits that follow it.
  const EmitResult r = EmitText(
      "3 [1/1/-1]:\n"
      "  1. S+1\xE2\x88\x89{\"a\",\"b\\\"c\"} \xE2\x88\xA7 M+1~M^-1 \xE2\x87\x92 D0:=\"\xB0\", "
      "D^+1:=\"\"\n"
      "  2. G-1=\"KACa\"\n",
      EmitOptions{2, "Sample"});
  ASSERT_TRUE(r.errors.empty());
  ASSERT_EQ(r.files.size(), 3u);
  EXPECT_EQ(r.files[0].name, "Samplesense_rule_table.cpp");
  EXPECT_NE(r.files[0].text.find("SenseRuleFn SampleSenseRuleTable[kSenseRuleCount]"),
            std::string::npos);
  // The shards are searched as one text, so the test does not depend on which of the two receives
  // the function.
  const std::string code = r.files[1].text + r.files[2].text;
  EXPECT_NE(code.find("namespace k2j_rules_Sample"), std::string::npos);
  // The length counts the bytes of the literal, not its escaped spelling: b, quote and c make 3.
  EXPECT_NE(code.find("{\"b\\\"c\", 3},"), std::string::npos);
  EXPECT_NE(code.find("{\"\\260\", 1},"), std::string::npos);
  // A list is one call over a table of its texts.
  EXPECT_NE(code.find("constexpr std::string_view kList0Texts[] = {L[0], L[1]};\n"
                      "constexpr rule_words::TextList kList0{kList0Texts};"),
            std::string::npos);
  EXPECT_NE(code.find("rule_words::NotEqualSAll(w.At(1), kList0)"), std::string::npos);
  // A position with '^' becomes EndingOf and one without it becomes At, both with the signed
  // offset.
  EXPECT_NE(code.find("rule_words::EqualMWith(w.At(1), w.EndingOf(-1))"),
            std::string::npos);
  EXPECT_NE(code.find("rule_words::SetD(w.EndingOf(1), "), std::string::npos);
  EXPECT_NE(code.find("rule_words::EqualG(w.At(-1), "), std::string::npos);
  EXPECT_EQ(code.find("for ("), std::string::npos);
}

// The same rule written in different ways is one function; rules that differ are not.
TEST(RuleEmitter, NormalFormOfRules) {
  // Each pair is written as entries 5 and 6 of one source. A text that starts with a line break
  // leaves the header's own rule empty, so its numbered clauses follow on indented lines.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      // a list of alternatives alone, without actions, and one clause per alternative
      {"S+1\xE2\x88\x88{\"x\",\"y\"}", "\n  1. S+1=\"x\"\n  2. S+1=\"y\"", true},
      {"S+1=\"x\" or P-1=\"KA**\"", "\n  1. S+1=\"x\"\n  2. P-1=\"KA**\"", true},
      // a list and the same alternatives written out
      {"S+1\xE2\x88\x88{\"x\",\"y\"} and P+1=\"KA**\"", "S+1=\"x\" or S+1=\"y\" and P+1=\"KA**\"", true},
      // a negated list and the group of its not-equal tests
      {"S+1\xE2\x88\x89{\"x\",\"y\"} and P+1=\"KA**\"", "[S+1!=\"x\" and S+1!=\"y\"] and P+1=\"KA**\"", true},
      // with actions the list is not split
      {"S+1\xE2\x88\x88{\"x\",\"y\"} => D0:=\"a\"", "\n  1. S+1=\"x\" => D0:=\"a\"\n  2. S+1=\"y\" => D0:=\"a\"", false},
      // order of alternatives, a group against a short-circuit conjunction, positions
      {"S+1\xE2\x88\x88{\"x\",\"y\"}", "S+1\xE2\x88\x88{\"y\",\"x\"} and S+1=\"x\"", false},
      {"[S+1=\"x\" and S+1=\"y\"]", "S+1=\"x\" and S+1=\"y\"", false},
      {"S^+1=\"x\"", "S+1=\"x\"", false},
      {"S+1\xE2\x88\x89{\"x\",\"y\"}", "S+1!=\"x\" or S+1!=\"y\"", false},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("5 [0/1/-1]: ") + c.a + "\n6 [0/1/-1]: " + c.b + "\n";
    const EmitResult r = EmitText(text);
    ASSERT_TRUE(r.errors.empty()) << text;
    // One function means that both spellings reached the same normal form; two means that they
    // were kept apart.
    EXPECT_EQ(r.functions, c.same ? 1 : 2) << text;
  }
}

TEST(RuleEmitter, GroupsEvaluateEveryTestAndActionsAloneHold) {
  // Literals are numbered by first use: "KACa" is L[0], "a" L[1], "b" and "c" L[2] and L[3],
  // "KJ**" L[4] and "x" L[5]. With a single shard, files[1] holds the whole code.
  const EmitResult r = EmitText(
      "3 [0/1/-1]:\n"
      "  1. G-1=\"KACa\" and [S+1=\"a\" and S+1\xE2\x88\x88{\"b\",\"c\"} and P+1!=\"KJ**\"]\n"
      "  2. => D0:=\"x\"\n",
      EmitOptions{1, ""});
  ASSERT_TRUE(r.errors.empty());
  const std::string& code = r.files[1].text;
  // Group members are joined by '&', each reading its window word itself.
  EXPECT_NE(code.find("(((rule_words::EqualS(w.At(1), L[1])) &\n"
                      "       (rule_words::EqualSAny(w.At(1), kList0)) &\n"
                      "       (rule_words::NotEqualP(w.At(1), L[4]))) != 0)"),
            std::string::npos)
      << code;
  // A clause without tests has its action as the whole condition, so the rule returns 1 when SetD
  // reports success.
  EXPECT_NE(code.find("  if (rule_words::SetD(w.At(0), L[5])) {\n    return 1;\n  }\n"),
            std::string::npos);
  EXPECT_NE(code.find("constexpr std::string_view kList0Texts[] = {L[2], L[3]};\n"
                      "constexpr rule_words::TextList kList0{kList0Texts};"),
            std::string::npos);
}

TEST(RuleEmitter, ReportsTableErrors) {
  // These texts are well formed for the parser, which EmitText checks, so the messages come from
  // Emit. The third case is a cycle of "same as" references, which has to end in an error instead
  // of being followed forever.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"3 [0/1/-1]: S+1=\"a\"\n3 [0/1/-1]: S+1=\"b\"\n", "given twice"},
      {"3 [0/1/-1]: same as 4\n", "names no entry"},
      {"3 [0/1/-1]: same as 4\n4 [0/1/-1]: same as 3\n", "names no entry"},
      {"3 [0/1/-1]: S+1=\"bad\"\n", "cannot be converted"},
      {"0 [0/1/-1]: S+1=\"a\"\n", "NoSenseRule"},
  };
  for (const auto& c : cases) {
    const EmitResult r = EmitText(c.text);
    // This has to be an ASSERT, because the next line reads errors[0].
    ASSERT_FALSE(r.errors.empty()) << c.text;
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
  }
}

}  // namespace
}  // namespace rulegen
