// Fixed corrections of Japanese phrases that word-by-word generation gets wrong.
#pragma once

#include <string>

// Applies the correction table once, pair by pair in table order, to a Shift_JIS text.
// Matches start on character boundaries only.
void ApplyPhraseCorrections(std::string& text);
