// ConjugationForms: the three conjugation tables of the Korean generation ("&" verbs, "$"
// adjectives, "%" adjectival nouns). The generation provides them; the analysis reads them
// through the engine's resources.
#pragma once

#include <string_view>

namespace j2k {

class ConjugationForms {
 public:
  virtual ~ConjugationForms() = default;
  virtual const char* LookupVerbForm(std::string_view key) const = 0;
  virtual const char* LookupAdjectiveForm(std::string_view key) const = 0;
  virtual const char* LookupAdjectivalForm(std::string_view key) const = 0;
};

}  // namespace j2k
