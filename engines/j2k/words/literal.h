// Korean and Japanese literals of hand-written code. The source keeps them readable in UTF-8;
// call sites convert each once (a function-local static) to the engine's byte forms.
#pragma once

#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace j2k {

// KS X 1001 bytes of a UTF-8 literal.
inline std::string Ks(std::string_view utf8) { return plat::Utf8ToKs(utf8); }
// Shift_JIS bytes of a UTF-8 literal.
inline std::string Sjis(std::string_view utf8) { return plat::Utf8ToSjis(utf8); }

}  // namespace j2k
