// The engine-wide translation resources of the Japanese-to-Korean analysis and generation: the
// validity checker, the conjugation forms of the Korean generation and two output options.
// Created once at engine initialisation; nothing in it changes during a translation.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engines/j2k/analysis/validity.h"
#include "engines/j2k/words/conjugation_forms.h"

namespace j2k {

class trie_record_jis;

class CJ2K_Resources {
 public:
  // dict may be null (a dictionary that failed to load): the bracket items then refuse nothing.
  explicit CJ2K_Resources(trie_record_jis* dict, std::unique_ptr<ConjugationForms> forms = nullptr);
  virtual ~CJ2K_Resources();
  CJ2K_Resources(const CJ2K_Resources&) = delete;
  CJ2K_Resources& operator=(const CJ2K_Resources&) = delete;

  // kCutRefused when a validity rule refuses the cut of word before text (see CValidityChecker).
  std::int8_t CheckValidity(std::string_view text, std::string_view word, char mark1, char mark2);
  bool Valid(std::string_view text, std::string_view word, char mark1, char mark2) {
    return CheckValidity(text, word, mark1, mark2) != kCutRefused;
  }

  // The conjugation tables; null without them or when the key is not found.
  const char* LookupVerbForm(std::string_view key) const;
  const char* LookupAdjectiveForm(std::string_view key) const;
  const char* LookupAdjectivalForm(std::string_view key) const;
  void SetConjugationForms(std::unique_ptr<ConjugationForms> forms) { forms_ = std::move(forms); }

  CValidityChecker& Checker() { return *checker_; }

  std::int32_t HanjaToHangul = 1;  // write kanji left in the output as Hangul
  std::int32_t DeleteJapan = 1;    // drop kana left in the output

 private:
  std::unique_ptr<CValidityChecker> checker_;
  std::unique_ptr<ConjugationForms> forms_;
};

}  // namespace j2k
