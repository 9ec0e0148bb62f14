// Byte and character tests on the Shift_JIS text of a segment, shared by the steps of segment
// analysis.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/dict/rec_data.h"

namespace j2k::segment_text {

inline char At(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }
inline unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(At(s, i)); }
inline char ClassDigit(const CRecData& r) { return At(r.class_code, 1); }

inline bool StartsWith(const std::string& text, std::size_t at, const std::string& prefix) {
  return at <= text.size() && text.compare(at, prefix.size(), prefix) == 0;
}

inline bool IsKanjiOrKatakana(const std::string& text, std::size_t at) {
  return Byte(text, at) >= 0x80 && JapaneseCharKind(text.c_str() + at, kKindKanji | kKindKatakana) != kCharNone;
}

}  // namespace j2k::segment_text
