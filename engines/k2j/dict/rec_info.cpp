// Construction of the exchange record from texts and numbers.
#include "engines/k2j/dict/rec_info.h"

#include <cstdio>
#include <cstdlib>

namespace {

template <std::size_t N>
void PutNumber(char (&field)[N], long value) {
  std::snprintf(field, N, "%ld", value);
}

}  // namespace

CRecInfoEx::CRecInfoEx() { std::memset(this, 0, sizeof(*this)); }

CRecInfoEx::CRecInfoEx(std::string_view s, std::string_view d, std::string_view p,
                       std::string_view m, std::string_view g, std::string_view f,
                       std::string_view rule, int next, int t)
    : CRecInfoEx(s, d, p, m, g, f, rule, 0, next, t) {}

CRecInfoEx::CRecInfoEx(std::string_view s, std::string_view d, std::string_view p,
                       std::string_view m, std::string_view g, std::string_view f,
                       std::string_view ruleText, int recordNumber, int next, int t)
    : CRecInfoEx() {
  // Texts that do not fit are left empty rather than cut into a different word.
  k2j::PutField(S, s);
  k2j::PutField(D, d);
  k2j::PutField(P, p);
  k2j::PutField(M, m);
  k2j::PutField(G, g);
  k2j::PutCode(F, f);
  k2j::PutField(rule, ruleText);
  PutNumber(recNum, recordNumber);
  PutNumber(nextNum, next);
  PutNumber(TNum, t);
}

void CRecInfoEx::GetRule() {
  if (std::atoi(k2j::GetField(TNum).c_str()) == 0) std::memset(rule, 0, sizeof(rule));
}
