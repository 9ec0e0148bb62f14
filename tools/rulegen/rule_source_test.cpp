/*
 * Checks the parser by giving ParseRuleSource short sources and comparing the resulting entries
 * field by field, or the place named by the first error. The Parse helper serves both uses:
 * without an error list it expects a clean parse, and with one it hands the errors to the test.
 * Operators are mostly written as UTF-8 byte escapes, while one test covers the ASCII spellings.
 */
#include "tools/rulegen/rule_source.h"

#include <gtest/gtest.h>

namespace rulegen {
namespace {

std::vector<Entry> Parse(const std::string& text, std::vector<ParseError>* errors = nullptr) {
  std::vector<Entry> entries;
  std::vector<ParseError> local;
  ParseRuleSource(text, "t.rules", entries, errors ? *errors : local);
  if (!errors) {
    EXPECT_TRUE(local.empty()) << (local.empty() ? "" : local[0].message);
  }
  return entries;
}

TEST(RuleSource, ReadsTheCatalogueNotation) {
  const auto entries = Parse(
      "# comment\n"
      "79 [1/1/-1]:\n"
      "  1. S^+1\xE2\x88\x88{\"서야\",\"야\"} \xE2\x88\xA7 D^+1=\"\" \xE2\x88\xA7 P^+1=\"KN16\" "
      "\xE2\x87\x92 D^0:=\"hからこそ\"\n"
      "  2. S0=\"말\" \xE2\x88\xA7 P-1=\"KD**\" \xE2\x88\xA7 M+1~M-1\n"
      "  3. S+1=\"결과\" \xE2\x88\xA8 S-1=\"문부성\" \xE2\x88\xA7 S+1\xE2\x88\x89{\"a\",\"#b\"}\n"
      "      \xE2\x88\xA7 G+1\xE2\x89\xA0\"KACa\"   # continued\n"
      "0 [0/0/-1]: no clause\n"
      "34 [0/1/-1]: same as 31\n");
  // The comment line yields no entry, and the entries keep the order of the source, not of their
  // indexes.
  ASSERT_EQ(entries.size(), 3u);
  const Entry& e = entries[0];
  EXPECT_EQ(e.index, 79);
  EXPECT_EQ(e.left, 1);
  EXPECT_EQ(e.third, -1);
  ASSERT_EQ(e.clauses.size(), 3u);

  const Clause& c1 = e.clauses[0];
  ASSERT_EQ(c1.slots.size(), 3u);
  // The qualified name is needed: inside a TEST body, plain Test would find the base class
  // testing::Test first.
  const rulegen::Test& t = c1.slots[0].tests[0];
  EXPECT_EQ(t.kind, TestKind::OneOf);
  EXPECT_EQ(t.field, 'S');
  // The caret gives true and "+1" gives 1.
  EXPECT_EQ(t.pos, (Position{true, 1}));
  EXPECT_EQ(t.literals, (std::vector<std::string>{"서야", "야"}));
  // An empty literal is kept as one empty string, which differs from having no literal.
  EXPECT_EQ(c1.slots[1].tests[0].literals, std::vector<std::string>{""});
  ASSERT_EQ(c1.actions.size(), 1u);
  EXPECT_EQ(c1.actions[0].pos, (Position{true, 0}));
  EXPECT_EQ(c1.actions[0].value, "hからこそ");

  const rulegen::Test& same = e.clauses[1].slots[2].tests[0];
  EXPECT_EQ(same.kind, TestKind::SameCodes);
  EXPECT_EQ(same.pos, (Position{false, 1}));
  EXPECT_EQ(same.other, (Position{false, -1}));

  const Clause& c3 = e.clauses[2];
  // Two "and" signs make three slots, the second of them at the start of the continuation line,
  // which shows that the line was joined to clause 3.
  ASSERT_EQ(c3.slots.size(), 3u);
  EXPECT_EQ(c3.slots[0].tests.size(), 2u);  // ∨ binds tighter than ∧
  EXPECT_EQ(c3.slots[0].tests[1].pos, (Position{false, -1}));
  EXPECT_EQ(c3.slots[1].tests[0].kind, TestKind::NoneOf);
  EXPECT_EQ(c3.slots[1].tests[0].literals[1], "#b");  // '#' inside a literal
  EXPECT_EQ(c3.slots[2].tests[0].kind, TestKind::NotEqual);

  EXPECT_TRUE(entries[1].clauses.empty());
  // "no clause" and "same as" both leave clauses empty; sameAs tells them apart. The parser does
  // not look the target up: 31 has no entry in this source and still gives no error.
  EXPECT_EQ(entries[1].sameAs, -1);
  EXPECT_EQ(entries[2].sameAs, 31);
}

TEST(RuleSource, AsciiSpellingsMeanTheSame) {
  const auto a = Parse("5 [0/1/-1]: S+1 in {\"a\"} and P+1 != \"KA**\" or G-1 = \"x\" => D0 := \"q\"\n");
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0].clauses.size(), 1u);
  const Clause& c = a[0].clauses[0];
  // The "or" joins the P and G tests into the second slot, so there are two slots and not three.
  // The blanks around the operators make no difference.
  ASSERT_EQ(c.slots.size(), 2u);
  EXPECT_EQ(c.slots[1].tests.size(), 2u);
  EXPECT_EQ(c.actions[0].value, "q");
}

TEST(RuleSource, GroupsAndClausesOfActionsAlone) {
  const auto a = Parse(
      "5 [0/1/-1]:\n"
      "  1. G-1=\"KACa\" \xE2\x88\xA7 [S+1=\"a\" \xE2\x88\xA7 S+1=\"b\"] \xE2\x88\xA7 S-4=\"c\"\n"
      "  2. \xE2\x87\x92 D0:=\"x\", D^0:=\"\"\n");
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0].clauses.size(), 2u);
  const Clause& c = a[0].clauses[0];
  ASSERT_EQ(c.slots.size(), 3u);
  EXPECT_FALSE(c.slots[0].group);
  EXPECT_TRUE(c.slots[1].group);
  EXPECT_EQ(c.slots[1].tests.size(), 2u);
  EXPECT_EQ(c.slots[1].tests[1].literals[0], "b");
  // The slot after the group shows that parsing goes on past ']' and that offsets are not limited
  // to direct neighbours.
  EXPECT_EQ(c.slots[2].tests[0].pos, (Position{false, -4}));
  const Clause& d = a[0].clauses[1];
  EXPECT_TRUE(d.slots.empty());
  ASSERT_EQ(d.actions.size(), 2u);
  // D^0 has a caret but no sign, so the offset is read as a plain 0.
  EXPECT_EQ(d.actions[1].pos, (Position{true, 0}));
}

TEST(RuleSource, ReportsErrorsWithTheirLine) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"3 [0/4/-1]: S+1=\"a\"\n", "t.rules:1"},             // right outside 0-3
      {"3 [0/1/0]: S+1=\"a\"\n", "t.rules:1"},              // third must be -1 or +1
      {"9461 [0/1/-1]: S+1=\"a\"\n", "t.rules:1"},          // index outside the table
      {"3 [0/1/-1]:\n  1. S+1=\"a\" \xE2\x88\xA7\n", "t.rules:2"},  // dangling ∧
      {"3 [0/1/-1]:\n  1. S+1=\"a\n", "t.rules:2"},         // unterminated literal
      {"3 [0/1/-1]:\n  1. P+1:=\"a\"\n", "t.rules:2"},      // an action needs ⇒ and D
      {"3 [0/1/-1]: S+1=\"a\" => P0:=\"x\"\n", "t.rules:1"},  // only D is set
      {"3 [0/1/-1]:\n  2. S+1=\"a\"\n", "t.rules:2"},       // numbering
      {"3 [0/1/-1]: S+1=\"a\"\n  1. S+1=\"b\"\n", "t.rules:2"},
      {"S+1=\"a\"\n", "t.rules:1"},                         // no header
      {"3 [0/1/-1]:\n", "t.rules:1"},                       // no clauses
      {"3 [0/1/-1]: M+1~S-1\n", "t.rules:1"},
      {"3 [0/1/-1]: S+123=\"a\"\n", "t.rules:1"},
      {"3 [0/1/-1]: [S+1=\"a\" or S+1=\"b\"]\n", "t.rules:1"},  // a group joins with ∧
      {"3 [0/1/-1]: [S+1=\"a\"\n", "t.rules:1"},                  // unclosed group
      {"3 [0/1/-1]: =>\n", "t.rules:1"},                            // ⇒ without actions
      {"3 [0/1/-1]: S+1=\"a\" and => D0:=\"x\"\n", "t.rules:1"},
  };
  for (const Case& c : cases) {
    std::vector<ParseError> errors;
    // The returned entries are ignored, since they are filled in even after errors.
    Parse(c.text, &errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    // rfind with position 0 matches at the start alone, so this tests for a prefix and leaves the
    // wording of the message free.
    EXPECT_EQ(errors[0].message.rfind(c.where, 0), 0u) << errors[0].message;
  }
}

}  // namespace
}  // namespace rulegen
