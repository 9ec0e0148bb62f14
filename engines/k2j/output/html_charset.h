// Rewriting the charset declarations of an HTML text.
#pragma once

#include <string>

// Replaces every charset declaration inside a tag by "charset=ks_c_5601-1987" (flag nonzero)
// or "charset=x-sjis" (flag 0). Returns 1, leaving the rest of the text as it is, at the
// first declaration of a "UTF-" charset; else 0.
int ChangeCharSet(std::string& text, int flag);
