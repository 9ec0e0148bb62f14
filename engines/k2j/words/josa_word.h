// TJosaWord: the particle word of a segment. Its tag is "KJ", a class digit and an
// attachment digit.
#pragma once

#include "engines/k2j/words/word.h"

class CDicManager;

class K2J_EXPORT TJosaWord : public TWord {
 public:
  std::string Get_PPP() override;
  std::string Get_SSS() override;

  // --- particle splitting (implemented by the Korean analysis) ---

  // Splits the final particle off `text` (normalising contractions first unless asked not
  // to); 1 when one was split off: `text` is then the part before it.
  int SplitJosa(CDicManager* dic, std::string& text, int noNormalise);
  int SplitTrailingJosa(CDicManager* dic, std::string& text);
  static int IsFalseJosaSplit(const std::string& tag, const std::string& stem,
                              const std::string& particle);
  std::string GetCaseName() const;
  int IsObjectCase() const;

  // The name of the particle class of this word's tag (third character), or empty.
  std::string GetJosaClassName() const;
};
