// For tests: texts written in UTF-8 in the test's source, as the code-page bytes the engines and
// the editor take (KS X 1001 for Korean, Shift_JIS for Japanese).
#pragma once

#include <string>

#include "platform/codepage.h"

namespace plat::test {

inline std::string Ks(const char* utf8) { return plat::Utf8ToKs(utf8); }
inline std::string Sj(const char* utf8) { return plat::Utf8ToSjis(utf8); }

// The same, under the one-letter names of the editor's tests (K Korean, J Japanese).
inline std::string K(const char* utf8) { return Ks(utf8); }
inline std::string J(const char* utf8) { return Sj(utf8); }

}  // namespace plat::test
