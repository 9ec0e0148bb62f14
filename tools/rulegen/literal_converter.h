// The conversion of rule literals to the engine's bytes: S to KS X 1001 (the Hangul and
// symbols of code page 949 without its extension syllables), D to Shift_JIS (code page 932);
// P, M and G are ASCII.
#pragma once

#include <string>

namespace rulegen {

// False when the literal has a character the field's code cannot hold.
bool ConvertLiteral(char field, const std::string& utf8, std::string& out);

}  // namespace rulegen
