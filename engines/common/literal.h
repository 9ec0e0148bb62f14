// Korean and Japanese literals of hand-written engine code. The source keeps them readable in
// UTF-8; call sites convert each once (a function-local static) to the engines' byte forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace tav {

// KS X 1001 bytes of a UTF-8 literal.
inline std::string Ks(std::string_view utf8) { return plat::Utf8ToKs(utf8); }
// Shift_JIS bytes of a UTF-8 literal.
inline std::string Sjis(std::string_view utf8) { return plat::Utf8ToSjis(utf8); }

// A UTF-8 literal as a template argument, so that each literal has a converted form of its own.
template <std::size_t N>
struct Utf8Literal {
  constexpr Utf8Literal(const char (&utf8)[N]) {  // NOLINT: made from a literal by design
    for (std::size_t i = 0; i < N; ++i) text[i] = utf8[i];
  }
  char text[N]{};
};

// "する"_sj: the Shift_JIS bytes of the literal; "가"_ks: its KS X 1001 bytes. Each literal is
// converted on its first use and kept (a function-local static per literal).
template <Utf8Literal L>
const std::string& operator""_sj() {
  static const std::string bytes = Sjis(L.text);
  return bytes;
}
template <Utf8Literal L>
const std::string& operator""_ks() {
  static const std::string bytes = Ks(L.text);
  return bytes;
}

}  // namespace tav

// Each engine's code names them as its own.
namespace k2j {
using tav::Ks;
using tav::Sjis;
using tav::operator""_ks;
using tav::operator""_sj;
}  // namespace k2j

namespace j2k {
using tav::Ks;
using tav::Sjis;
using tav::operator""_ks;
using tav::operator""_sj;
}  // namespace j2k
