// TJosaWord: the particle word of a segment.
#include "engines/k2j/words/josa_word.h"

#include "engines/common/literal.h"

// Both display strings get a leading "+" when PrevW is set; an unrecognised class leaves just that
// "+" here.
std::string TJosaWord::Get_PPP() { return (PrevW ? "+" : "") + GetJosaClassName(); }

std::string TJosaWord::Get_SSS() { return PrevW ? "+" + S : S; }

std::string TJosaWord::GetJosaClassName() const {
  static const std::string kNames[] = {
      k2j::Ks("격조사(주격)"), k2j::Ks("격조사(목적격)"), k2j::Ks("격조사(부사격)"),
      k2j::Ks("격조사(관형격)"), k2j::Ks("격조사(호격)"), k2j::Ks("보조사"),
      k2j::Ks("접속조사"),     k2j::Ks("기타조사")};
  // The digit counts from 1: "KJ31" gives index 2, 격조사(부사격). Short tags must fail before P[2] is
  // read.
  if (P.size() < 3 || P[2] < '1' || P[2] > '8') return std::string();
  return kNames[P[2] - '1'];
}
