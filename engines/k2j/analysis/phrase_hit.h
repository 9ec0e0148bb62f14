// The phrase entry found by the last phrase look-up of a word, kept for the particle reading
// that follows it (the driver hands that reading only the rest of the word).
#pragma once

#include "engines/k2j/words/word.h"

namespace k2j {

TWord& LastPhraseHit();

}  // namespace k2j
