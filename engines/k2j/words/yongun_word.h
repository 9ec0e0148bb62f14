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

  // --- conjugation analysis (implemented by the Korean analysis) ---

  // 1 when `text` is the stem entry `word` conjugated: this word takes word's fields and the
  // normalised ending as its extra text.
  int AnalyzeConjugation(const std::string& text, const TWord& word);
  // The same question without a word to fill: 1 with the normalised ending in `ending`. A
  // caller that tries many stems makes a word only for those that fit.
  static int ConjugatedEnding(const std::string& text, const TWord& word, std::string& ending);
  // The auxiliary-form match of the modality analysis.
  int AnalyzeEndingForm(const std::string& text, char formCode, const std::string& endingText,
                        const std::string& endingTail, const std::string& newSurface,
                        TYongunWord* word);
  // 1 when the text is the vowel stem S contracted or with a fused final ending.
  static int MatchVowelStem(const std::string& text, const std::string& s);
  // Makes this word a copy of `first` followed by new copies of `second` and `third`.
  void CopyChain(TYongunWord* first, TYongunWord* second, TYongunWord* third);

  static int MatchStem(const std::string& text, const std::string& s, const std::string& p,
                       std::string& ending);
  static int CheckStemClass(char cls, const std::string& text, const std::string& s, int k);
  static int SplitAfterStem(const std::string& text, const std::string& s, std::string& ending);
  static int AttachFinalEnding(const std::string& text, const std::string& s,
                               std::string& ending);
  static int MatchAbsorbedVowel(const std::string& text, const std::string& s, std::string& e);
  static int MatchContraction(const std::string& text, const std::string& s, std::string& e);
  static int MatchAeStem(const std::string& text, const std::string& s, std::string& e);
  static int MatchHarmonyEnding(const std::string& text, const std::string& s, std::string& e);
  static int MatchConsonantStem(const std::string& text, const std::string& s, std::string& e);
  static int MatchLStem(const std::string& text, const std::string& s, std::string& e);
  static int MatchEuStem(const std::string& text, const std::string& s, std::string& e);
  static int MatchSIrregular(const std::string& text, const std::string& s, std::string& e);
  static int MatchDIrregular(const std::string& text, const std::string& s, std::string& e);
  static int MatchBIrregular(const std::string& text, const std::string& s, std::string& e);
  static int MatchReuIrregular(const std::string& text, const std::string& s, std::string& e);
  static int MatchUIrregular(const std::string& text, const std::string& s, std::string& e);
  static int MatchReoIrregular(const std::string& text, const std::string& s, std::string& e);
  static int MatchHaStem(const std::string& text, const std::string& s, std::string& e);
  static int MatchHIrregular(const std::string& text, const std::string& s, std::string& e);

  std::string GetExtra() const { return Extra; }
  void SetExtra(std::string v) { Extra = std::move(v); }

 protected:
  std::string Extra;
};
