// The record layouts of the generated tables of the Korean generation.
#pragma once

#include <cstdint>

namespace j2k {

// One conjugated form: key (marker + form character, e.g. "&A1@6") and form, both KS X 1001,
// zero-terminated and zero-padded.
struct ConjugationRecord {
  char key[6];
  char form[16];
};

// A run of KS X 1001 hanja with one Hangul reading: the reading's Johab code, the number of
// hanja in the run and the ordinal of its first hanja among the 4,888 in code order.
struct HanjaReadingRecord {
  std::uint16_t johab;
  std::uint16_t count;
  std::uint16_t first;
};

}  // namespace j2k
