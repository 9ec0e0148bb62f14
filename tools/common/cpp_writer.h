// Writing generated C++: byte strings as escaped literals.
#pragma once

#include <string>
#include <string_view>

namespace gen {

// A C string literal of the bytes, every non-ASCII byte (and quote and backslash) escaped.
std::string Literal(std::string_view bytes);
// "{0xHH, 0xHH}" for a two-byte table entry.
std::string BytePair(std::string_view twoBytes);

}  // namespace gen
