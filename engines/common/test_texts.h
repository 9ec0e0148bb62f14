// Test helpers: engine texts written readably in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/codepage.h"

inline std::string Ks(std::string_view utf8) { return plat::Utf8ToKs(utf8); }
inline std::string Sjis(std::string_view utf8) { return plat::Utf8ToSjis(utf8); }
// The way back: engine output becomes UTF-8 again, so a test can compare it with a readable
// literal.
inline std::string FromSjis(std::string_view sjis) { return plat::SjisToUtf8(sjis); }
inline std::string FromKs(std::string_view ks) { return plat::KsToUtf8(ks); }
