// The conjugation tables of the Korean generation: forms of a marked stem.
#include "engines/j2k/generation/conjugation_table.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "engines/common/text_hash.h"
#include "engines/j2k/generation/conjugation_tables.h"

namespace j2k {

namespace {

// A record's key read in place: up to its NUL, never past its field.
std::string_view KeyOf(const ConjugationRecord& r) {
  // A key may fill its whole field with no NUL, so the length is tested before the byte is read;
  // reversed, the test would read one byte past the field.
  std::size_t n = 0;
  while (n < sizeof(r.key) && r.key[n] != '\0') ++n;
  return {r.key, n};
}

}  // namespace

// Points the object at one of the constant record arrays, then indexes its keys. A kind that is
// neither adjectival nor adjective gets the verb records.
CConjugationTable::CConjugationTable(int kind) {
  switch (kind) {
    case kAdjectival:
      records_ = kAdjectivalFormRecords;
      count_ = static_cast<int>(std::size(kAdjectivalFormRecords));
      break;
    case kAdjective:
      records_ = kAdjectiveFormRecords;
      count_ = static_cast<int>(std::size(kAdjectiveFormRecords));
      break;
    default:
      records_ = kVerbFormRecords;
      count_ = static_cast<int>(std::size(kVerbFormRecords));
      break;
  }
  // The index is at least twice the record count, so half its slots or more stay free and every
  // probe ends: 1,217 records need 2,434 slots and get 4,096.
  std::size_t size = 16;
  while (size < 2 * static_cast<std::size_t>(count_)) size *= 2;
  slots_.assign(size, 0);
  for (int i = 0; i < count_; ++i) {
    const std::string_view key = KeyOf(records_[i]);
    // The mask equals a modulo only because the size is a power of two. Probing moves one slot at
    // a time, wrapping at the end, until it meets a free slot or the same key.
    std::size_t at = tav::TextHash32(key) & (size - 1);
    while (slots_[at] != 0 && KeyOf(records_[slots_[at] - 1]) != key) at = (at + 1) & (size - 1);
    // A slot already taken here holds an equal key, so a repeated key keeps its first record.
    if (slots_[at] == 0) slots_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

const char* CConjugationTable::Lookup(std::string_view key) const {
  const std::string_view k = key.substr(0, key.find('\0'));
  const std::size_t mask = slots_.size() - 1;
  // Must use the constructor's hash and step, or stored keys would be missed. A free slot proves
  // the key absent, since nothing is ever removed.
  for (std::size_t at = tav::TextHash32(k) & mask; slots_[at] != 0; at = (at + 1) & mask) {
    const ConjugationRecord& r = records_[slots_[at] - 1];
    if (KeyOf(r) == k) return r.form;
  }
  return nullptr;
}

// Built on the first call and kept for the rest of the program; C++ guarantees one initialization
// even with concurrent first calls.
const CConjugationTable& VerbFormTable() {
  static const CConjugationTable t(CConjugationTable::kVerb);
  return t;
}
const CConjugationTable& AdjectivalFormTable() {
  static const CConjugationTable t(CConjugationTable::kAdjectival);
  return t;
}
const CConjugationTable& AdjectiveFormTable() {
  static const CConjugationTable t(CConjugationTable::kAdjective);
  return t;
}

const CConjugationTable* TableFor(std::string_view key) {
  if (key.empty()) return nullptr;
  switch (key[0]) {
    case kVerbMarker: return &VerbFormTable();
    case kAdjectivalMarker: return &AdjectivalFormTable();
    case kAdjectiveMarker: return &AdjectiveFormTable();
    default: return nullptr;
  }
}

namespace {

class TableForms : public ConjugationForms {
 public:
  const char* LookupVerbForm(std::string_view key) const override { return VerbFormTable().Lookup(key); }
  const char* LookupAdjectiveForm(std::string_view key) const override { return AdjectiveFormTable().Lookup(key); }
  const char* LookupAdjectivalForm(std::string_view key) const override {
    return AdjectivalFormTable().Lookup(key);
  }
};

}  // namespace

std::unique_ptr<ConjugationForms> MakeConjugationForms() { return std::make_unique<TableForms>(); }

}  // namespace j2k
