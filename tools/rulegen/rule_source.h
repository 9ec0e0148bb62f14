// The rule-source format of the sense rules, and its parser.
//
// A rule source is UTF-8 text. '#' starts a comment to the end of the line. Each table entry
// starts with a header line
//
//   <index> [<left>/<right>/<third>]: <rule>
//
// where <rule> is one clause, "no clause", or "same as <index>" (the entry uses the rule of
// that entry), or is left empty, in which case the clauses follow on lines of their own,
// numbered in evaluation order ("1. ...", "2. ..."). A line that starts with blanks and no
// number continues the clause above it.
//
// A clause is its test slots joined by "∧" (or "and"), then optionally "⇒" (or "=>") and its
// actions separated by commas; a clause of actions alone starts with "⇒" (it has no test). A
// slot is one test, or alternatives joined by "∨" (or "or"), tried in order until one holds; or
// a group "[t ∧ t ...]" whose tests are all evaluated (no short cut) and must all hold.
// Tests, on the word at a position (0 the anchor, +n / -n its neighbours, ^p the ending word
// of the word at p):
//
//   S+1="관하"            equal              S+1≠"명"  (or !=)   not equal
//   S+1∈{"사람","편"}     one of (in)         S+1∉{"차례","전"}   none of (notin)
//   M+1~M-1               the semantic codes of two words compare equal
//
// Fields S, D, P, M and G. An action sets D: D0:="した", D^0:="". Literals are written in
// double quotes exactly as the rule has them (prefix letters included); \" and \\ escape.
#pragma once

#include <string>
#include <vector>

namespace rulegen {

struct Position {
  bool governor = false;
  int offset = 0;
  bool operator==(const Position&) const = default;
};

enum class TestKind { Equal, NotEqual, OneOf, NoneOf, SameCodes };

struct Test {
  TestKind kind = TestKind::Equal;
  char field = 'S';
  Position pos;
  std::vector<std::string> literals;  // UTF-8, as written
  Position other;                      // SameCodes only
};

// Alternatives tried in order (the first that holds ends the slot); or, for a group, tests
// that are all evaluated and must all hold.
struct Slot {
  bool group = false;
  std::vector<Test> tests;
};

struct Action {
  Position pos;
  std::string value;  // UTF-8
};

struct Clause {
  std::vector<Slot> slots;  // none: the clause always holds (it has actions)
  std::vector<Action> actions;
};

struct Entry {
  int index = 0;
  int left = 0;
  int right = 0;
  int third = -1;
  std::vector<Clause> clauses;  // empty: NoSenseRule
  int sameAs = -1;              // >= 0: the rule of that entry
  std::string where;            // file:line, for messages
};

struct ParseError {
  std::string message;  // "file:line: text"
};

// Parses one source; appends entries, or errors. `name` is used in messages.
void ParseRuleSource(const std::string& text, const std::string& name, std::vector<Entry>& entries,
                     std::vector<ParseError>& errors);

}  // namespace rulegen
