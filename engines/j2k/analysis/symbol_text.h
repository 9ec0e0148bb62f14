// Symbol texts: words that are punctuation or symbols rather than language, for the blanks of
// the output and the phrase grouping.
#pragma once

#include <string_view>

// True for a text that begins with ASCII punctuation, that is one of （ ） ？ 。 in Shift_JIS or
// （ ） 「 」 in KS X 1001, or that occurs in the list of full-width symbols; the empty text is none.
bool IsSymbolText(std::string_view text);
