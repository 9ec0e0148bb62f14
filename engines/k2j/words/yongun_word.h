// TYongunWord: the predicate word of a segment (a verb or adjective stem), with the ending
// text attached to the stem as its extra text.
#pragma once

#include "engines/k2j/words/word.h"

class K2J_EXPORT TYongunWord : public TWord {
 public:
  void Init() override;
  std::string Get_PPP() override;
  std::string Get_SSS() override;

  // "서술격조사", "보조용언", "동사", "형용사" or "몰라".
  std::string GetPredClassName() const;

  std::string GetExtra() const { return Extra; }
  void SetExtra(std::string v) { Extra = std::move(v); }

 protected:
  std::string Extra;
};
