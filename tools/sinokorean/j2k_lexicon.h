// The Japanese-to-Korean lexicon sources: reading the authored and derived UTF-8 files, checking
// every entry against the record formats the Japanese analysis and the Korean generation read,
// and writing the source text "jisjk.src.txt" that the dictionary builder compiles.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/sinokorean/lexicon.h"

namespace j2klex {

using k2jlex::Problem;

// One record: surface (Japanese), Korean text, class field (attribute letter and class code),
// semantic codes, features, dictionary code and rule number (empty for none). UTF-8.
struct Entry {
  std::string surface, korean, cls, semantic, features, dic = "GN", rule;
  std::string file;  // provenance, for messages
  int line = 0;
};

struct SourceFile {
  std::string path;
  std::vector<Entry> entries;
};

// Parses one source file. Lines: "# comment", blank, or an entry of TAB-separated fields
//   SURFACE  KOREAN  CLASS  [SEMANTIC  [FEATURES  [DIC  [RULE]]]]
// (DIC "GN" when omitted; RULE the number of a selection rule as the rule sources give it,
// 1 to 6070, or empty). Lines that cannot be split are reported; entries are checked later.
SourceFile ParseSource(std::string_view path, std::string_view text,
                       std::vector<Problem>* problems);

// The markers of the Korean generation's conjugation tables ("&A1@" verbs, "$11@" adjectives,
// "%11@" adjectival nouns), read from its group list.
class ConjugationGroups {
 public:
  // False when the text holds no table.
  bool Load(std::string_view text);
  // True when `marker` (4 characters: table character, group, "@") names a group of the table
  // of that character.
  bool Has(std::string_view marker) const;

 private:
  std::set<std::string> markers_;
};

// Checks one entry (field widths after conversion to Shift_JIS and KS X 1001, the class field,
// the keys of the default endings, conjugation classes and markers of predicates, features,
// semantic codes, dictionary code and rule number). Appends the reasons to `why` and returns
// true when there are none.
bool CheckEntry(const Entry& e, const ConjugationGroups& groups, std::vector<std::string>* why);

// One line of "jisjk.src.txt": seven fields, each followed by TAB (a rule as its number minus
// one, as the dictionary's dump writes it).
std::string SourceLine(const Entry& e);

// What an entry is, for the counts: "particle", "verb ending", "noun", ...
std::string KindOf(const Entry& e);

struct Assembly {
  std::string source;              // "jisjk.src.txt", UTF-8
  std::vector<Problem> problems;   // in authored files: each one fails the build
  int derivedRejected = 0;         // derived lines that did not pass the checks
  int derivedShadowed = 0;         // derived words authored words replace
  std::map<std::string, int> authoredCounts, derivedCounts;  // by kind of entry
  std::set<int> rules;  // the selection rules the written entries name
};

// Checks every entry and writes the source text: the authored entries in file order, then the
// derived ones that no authored word of their spelling replaces. An authored word (a record
// outside the ending letters S-V) replaces the derived records of its kind (its class digit);
// one of another kind stays where an authored word of the spelling has its Korean word (the
// derived noun 유효 beside the authored adjectival noun 유효하다 of 有効).
Assembly Assemble(const std::vector<SourceFile>& authored, const std::vector<SourceFile>& derived,
                  const ConjugationGroups& groups);

}  // namespace j2klex
