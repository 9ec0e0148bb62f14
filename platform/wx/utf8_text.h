// UTF-8 text of the programs' own strings as the toolkit's strings.
#pragma once

#include <wx/string.h>

#include <string>

namespace plat::gui {

inline wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }
inline wxString U(const std::string& utf8) { return wxString::FromUTF8(utf8); }

}  // namespace plat::gui
