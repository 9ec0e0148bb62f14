// The selection-rule dialect of the rule sources (the Japanese-to-Korean engine's rules), and
// its parser. The format is described in engines/j2k/rules/README.md:
//
//   15: S+1="いられ" & C+1="4**" & ES+1="Lません" => K0:="가만히    "; EK0:=""
//   16: (S+1="を" | S+1="が") & C+1="2**" => select / S+1="。" => select
//   17: same as 15
#pragma once

#include <string>
#include <vector>

#include "tools/rulegen/rule_source.h"

namespace rulegen {

enum class SelOp { Test, NotTest, Assign };

// One operation: a field at an offset, an operator, and a literal or (word to word) a second
// field at an offset.
struct SelAtom {
  std::string field;  // S K C M U F A ES EK EC EM EF
  int offset = 0;
  SelOp op = SelOp::Test;
  bool withWord = false;
  std::string literal;  // UTF-8, as written; the engine's bytes when `bytes`
  bool bytes = false;   // written with \xHH escapes: taken as bytes, not converted
  int otherOffset = 0;
};

// An atom; a group of alternatives tried in order; or a pair whose two sides are both evaluated.
struct SelTerm {
  enum class Kind { Atom, Alternatives, Both } kind = Kind::Atom;
  SelAtom atom;
  std::vector<SelTerm> items;
};

struct SelClause {
  std::vector<std::vector<SelTerm>> alternatives;  // of &-chains; empty: always
  std::vector<SelAtom> actions;                    // empty: select
};

struct SelRule {
  int number = 0;
  bool never = false;
  int sameAs = -1;
  std::vector<SelClause> clauses;
  std::string where;
};

inline constexpr int kSelectionTableSize = 6071;
inline constexpr int kMaxSelectionOffset = 3;

void ParseSelectionRules(const std::string& text, const std::string& name, std::vector<SelRule>& rules,
                         std::vector<ParseError>& errors);

}  // namespace rulegen
