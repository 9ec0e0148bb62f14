// The line-start and line-end rules of Japanese and Korean text, which the panes and the
// printed pages both wrap by: closing punctuation and small kana never begin a line, opening
// brackets never end one, and a blank never begins a wrapped line.
#pragma once

#include <string_view>

namespace tav::doc {

// A character (its one or two bytes in the code page of `kind`: 949 for kind 1, 932 for the
// others) that may not begin a line: full stops, commas and the other closing marks, closing
// brackets and quotes, small kana, the iteration and prolonged-sound marks.
bool ProhibitedAtLineStart(std::string_view character, int kind);
// A character that may not end a line: opening brackets and quotes.
bool ProhibitedAtLineEnd(std::string_view character, int kind);

}  // namespace tav::doc
