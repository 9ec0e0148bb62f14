// The three conjugation tables of the Korean generation: the form of a predicate's marked stem
// for a form character, looked up by key (marker + form character, "&A1@6" gives 가).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engines/j2k/words/conjugation_forms.h"
#include "engines/j2k/generation/table_records.h"

namespace j2k {

// Table characters of the markers.
inline constexpr char kVerbMarker = '&';
inline constexpr char kAdjectivalMarker = '%';
inline constexpr char kAdjectiveMarker = '$';
// A marker: table character, two group characters, '@'.
inline constexpr std::size_t kMarkerLength = 4;

class CConjugationTable {
 public:
  enum Kind { kVerb = 0, kAdjectival = 1, kAdjective = 2 };
  explicit CConjugationTable(int kind);

  // The form of key (zero-terminated KS X 1001, pointing into the constant table), null when
  // the table has no such key.
  const char* Lookup(std::string_view key) const;
  int Size() const { return count_; }
  const ConjugationRecord& Record(int i) const { return records_[i]; }

 private:
  const ConjugationRecord* records_;
  int count_;
  // An open-addressed index of the keys: each slot holds a record number plus one (0 free), the
  // first record of its key; the size is a power of two.
  std::vector<std::uint32_t> slots_;
};

const CConjugationTable& VerbFormTable();
const CConjugationTable& AdjectivalFormTable();
const CConjugationTable& AdjectiveFormTable();

// The table a key's first character names ('&' verbs, '%' adjectival nouns, '$' adjectives);
// null for any other character.
const CConjugationTable* TableFor(std::string_view key);

// The tables as the engine's translation resources hold them.
std::unique_ptr<ConjugationForms> MakeConjugationForms();

}  // namespace j2k
