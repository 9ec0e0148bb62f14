// Sound slots of katakana words and the key of their consonant classes, shared by the loanword
// look-up and the build step that makes the index of the katakana nouns (loanword_sounds.h
// tells what a slot is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k2j {

// Reads the code point at `i` of a UTF-8 text and moves `i` past it; false when the text is
// not valid UTF-8 of up to three bytes a character there.
bool NextCodePoint(std::string_view s, std::size_t& i, char32_t& c);

// The slots of a katakana word (UTF-8) written into `slots` (which a caller may keep for the
// next word); false when the text holds anything else.
bool KatakanaSlotsInto(std::string_view utf8, std::string& slots);

// The consonant class without voicing and aspiration (ㄱ ガ and ㅋ カ alike).
char Coarse(char consonant);

// The key the katakana nouns are found by: a hash of the consonant classes of the slots. Two
// different classes may share a key.
std::uint64_t ConsonantKey(std::string_view slots);

// A row of the index of the katakana nouns of three slots or more, made at build time: the
// noun's key, its slots in kLoanwordSlots and its place in kKatakanaNouns. The rows are sorted
// by key, the nouns of a key in table order.
struct LoanwordRow {
  std::uint64_t key;
  std::uint32_t at, size;
  std::uint32_t noun;
};
extern const char kLoanwordSlots[];
extern const LoanwordRow kLoanwordRows[];
extern const std::size_t kLoanwordRowCount;

}  // namespace k2j
