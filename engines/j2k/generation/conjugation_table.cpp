// The conjugation tables of the Korean generation: forms of a marked stem.
#include "engines/j2k/generation/conjugation_table.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engines/j2k/generation/conjugation_tables.h"

namespace j2k {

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
}

namespace {

// A record's key against k (which holds no NUL), ordered as strcmp orders them: keys are a few
// bytes, compared here rather than by a call.
int CompareKey(const ConjugationRecord& r, std::string_view k) {
  for (std::size_t i = 0; i < sizeof(r.key); ++i) {
    const auto a = static_cast<unsigned char>(r.key[i]);
    const auto b = static_cast<unsigned char>(i < k.size() ? k[i] : '\0');
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) return 0;
  }
  return k.size() > sizeof(r.key) ? -1 : 0;  // a key filling its field
}

}  // namespace

const char* CConjugationTable::Lookup(std::string_view key) const {
  const std::string_view k = key.substr(0, key.find('\0'));
  const ConjugationRecord* end = records_ + count_;
  const ConjugationRecord* it = std::lower_bound(
      records_, end, k, [](const ConjugationRecord& r, std::string_view s) { return CompareKey(r, s) < 0; });
  if (it == end || CompareKey(*it, k) != 0) return nullptr;
  return it->form;
}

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
