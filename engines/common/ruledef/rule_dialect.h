// What sets one engine's rule language apart from the other's: field letters, relation
// operators, text limits and the white space that the loaders trim.
#pragma once

#include <cstddef>

namespace ruledef {

struct RuleDialect {
  bool fieldLetterX;        // X (containment in the word's segment) is a field letter
  bool arrowOperators;      // ">>" and "->" are relation operators (codes 5 and 6)
  std::size_t maxQuoted;    // longest quoted text constant, in bytes
  bool trimAllWhitespace;   // loaders trim tabs and line ends too, not only spaces
};

// The Korean-to-Japanese engine's language.
inline constexpr RuleDialect kK2JDialect{true, false, 255, false};
// The Japanese-to-Korean engine's language.
inline constexpr RuleDialect kJ2KDialect{false, true, 1023, true};

// The longest variable name written in brackets, in bytes (both engines).
inline constexpr std::size_t kMaxVarName = 255;

}  // namespace ruledef
