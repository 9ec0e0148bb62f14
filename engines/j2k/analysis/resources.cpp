// The translation resources: construction and the forwarding of checks and look-ups.
#include "engines/j2k/analysis/resources.h"

namespace j2k {

// The checker is made here, even for a null dict, and is never replaced, while forms may stay null
// until SetConjugationForms hands some over.
CJ2K_Resources::CJ2K_Resources(trie_record_jis* dict, std::unique_ptr<ConjugationForms> forms)
    : checker_(std::make_unique<CValidityChecker>(dict)), forms_(std::move(forms)) {}

CJ2K_Resources::~CJ2K_Resources() = default;

std::int8_t CJ2K_Resources::CheckValidity(std::string_view text, std::string_view word, char mark1,
                                          char mark2) {
  // The checker's code goes back unchanged; Valid() counts every value other than kCutRefused as
  // valid.
  return checker_->Check(text, word, mark1, mark2);
}

const char* CJ2K_Resources::LookupVerbForm(std::string_view key) const {
  // Tested at each call, as SetConjugationForms can swap or clear the tables after construction.
  return forms_ ? forms_->LookupVerbForm(key) : nullptr;
}
const char* CJ2K_Resources::LookupAdjectiveForm(std::string_view key) const {
  return forms_ ? forms_->LookupAdjectiveForm(key) : nullptr;
}
const char* CJ2K_Resources::LookupAdjectivalForm(std::string_view key) const {
  return forms_ ? forms_->LookupAdjectivalForm(key) : nullptr;
}

}  // namespace j2k
