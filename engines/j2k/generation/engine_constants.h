// Constant texts and switches of the Japanese-to-Korean engine that the tokenizer, the number
// records, the segment analysis and the output read: kanji numerals, honorific prefixes.
#pragma once

#include <string_view>

#include "engines/j2k/generation/engine_texts.h"

namespace j2k {

// Cutting trailing blanks of a source text ending in ASCII, and the ending-punctuation test
// after the last word: on for the whole life of the engine.
int GetTrimSwitch();

// 0, 1 or 2 for the Shift_JIS texts お, ご, 御 (HonorificPrefixes); -1 otherwise.
int FindHonorificPrefix(std::string_view sjis);

}  // namespace j2k
