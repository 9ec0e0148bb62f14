// TJosaWord: the particle word of a segment. Its tag is "KJ", a class digit and an
// attachment digit.
#pragma once

#include "engines/k2j/words/word.h"

class K2J_EXPORT TJosaWord : public TWord {
 public:
  std::string Get_PPP() override;
  std::string Get_SSS() override;

  // The name of the particle class of this word's tag (third character), or empty.
  std::string GetJosaClassName() const;
};
