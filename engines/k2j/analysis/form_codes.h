// The encodings of the form codes of verbal endings in tags and texts.
//
// An ending word's tag is "KN1" followed by the character '0' + its form code ("KN10",
// "KN18", "KN1B" for 18 ...), and the auxiliary-form marks of a predicate's extra text use the
// same character. Ending entries of the dictionary are found by their tag "KN" + c3 + c4, whose
// digits are read as 0-10 for '0' to ':' and as 10 and up from 'A': c3 is the D-ending class
// + 1 and c4 the form code.
#pragma once

#include <string>

namespace k2j {

// '0' + code: the character of a form code in an ending word's tag.
inline char FormCodeChar(int code) { return static_cast<char>('0' + code); }
// "KN1" + FormCodeChar(code).
inline std::string EndingTag(int code) { return std::string("KN1") + FormCodeChar(code); }
// The digit of a value in a dictionary ending tag: '0'-'9', then 'A' for 10 and up.
inline char LookupDigit(int value) {
  return value < 10 ? static_cast<char>('0' + value) : static_cast<char>('A' + value - 10);
}
// The dictionary tag of an ending entry of D-ending class `dClass` and form code `code`.
inline std::string EndingEntryTag(int dClass, int code) {
  return std::string("KN") + LookupDigit(dClass + 1) + LookupDigit(code);
}

}  // namespace k2j
