// The mark "XXX" of dictionary M fields and cache entries (a preferred entry).
#pragma once

#include <string>

// 3 when the text contains "XXX", else 0.
int GetXXXMark(const std::string& text);
