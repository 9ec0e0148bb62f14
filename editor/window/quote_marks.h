// Removal of quotation marks at line starts (as in quoted mail) from pasted text.
#pragma once

#include <string>
#include <string_view>

namespace tav::win {

// The marks are a set of single-byte characters. At the start of every line, a mark found
// before the first white-space byte is dropped with everything before it and with further
// copies of the same mark right after it. Double-byte characters are stepped over whole.
// With no marks the result is empty.
std::string StripQuoteMarks(std::string_view text, std::string_view marks);

}  // namespace tav::win
