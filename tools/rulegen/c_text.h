// C++ source text of generated code.
#pragma once

#include <string>

namespace rulegen {

// A C++ string literal holding exactly these bytes (octal escapes outside printable ASCII, and
// for '?', so that no trigraph or hex-escape run can form).
std::string CLiteral(const std::string& bytes);

}  // namespace rulegen
