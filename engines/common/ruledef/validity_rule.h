// Validity rule records: a word, two marks, a condition and a result, as a fixed-size record
// (texts scrambled when stored) and as a rule in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engines/common/engine_export.h"

class CValidityRuleMem;

#pragma pack(push, 1)
class TAV_ENGINE_EXPORT CValidityRule {
 public:
  static constexpr std::size_t kWordWidth = 31;
  static constexpr std::size_t kTextWidth = 128;
  // The rule in memory; with descramble, the record's texts are restored in place first.
  CValidityRuleMem GetValidityRuleMem(int descramble);
  // Scrambles the three texts in place.
  void Encrypt();

  std::uint8_t Kind = 0;
  char Word[kWordWidth] = {};
  char Mark1 = 'X';
  char Mark2 = 'X';
  char Condition[kTextWidth] = {};
  char Result[kTextWidth] = {};
};
#pragma pack(pop)
static_assert(sizeof(CValidityRule) == 290, "validity rule record");

class TAV_ENGINE_EXPORT CValidityRuleMem {
 public:
  // The record: word cut to 30 bytes, condition and result to 127, scrambled when asked.
  std::unique_ptr<CValidityRule> GetValidityRule(int scramble) const;

  std::uint8_t Kind = 0;
  std::string Word;
  char Mark1 = 'X';
  char Mark2 = 'X';
  std::string Condition;
  std::string Result;
};
