// What the sentence model needs of the job that builds it: dictionary hits for a text taken as
// one word, word nodes made from hits, the tokens around a word, and kana transliteration.
// The job implements it over its dictionary's GetWordInfo; tests over a fixture dictionary.
#pragma once

#include <string>

#include "engines/j2k/dict/rec_data.h"

namespace j2k {

class TSentence;
class TWordNode;

inline constexpr int kTokenJapanesePunctuation = 17;
// The flag of MakeRecData for a record whose Korean text the caller writes itself.
inline constexpr int kWithoutKorean = 1;

class SentenceOwner {
 public:
  virtual ~SentenceOwner() = default;
  // A hit list that takes the text as one word; null when none can be made. The caller owns it.
  // With flag kWithoutKorean its Korean text is left empty.
  virtual CRecList MakeRecData(int tokenIndex, const std::string& text, int flag) = 0;
  // A new word node from the hits (always taken over), not yet in the sentence; null on failure.
  virtual TWordNode* MakeWordNode(const std::string& source, int start, int tokenIndex, CRecList hits,
                                  TSentence* sentence) = 0;
  virtual int TokenCount() const = 0;
  virtual int TokenType(int tokenIndex) const = 0;
  virtual std::string TokenText(int tokenIndex) const = 0;
  // Writes the katakana of a Shift_JIS text in Hangul, in place, as a loanword no dictionary
  // holds is written.
  virtual void KatakanaToHangul(std::string& text) = 0;
  // Whether the Korean (KS X 1001) of a katakana word (Shift_JIS) spells its sound, as a
  // loanword does (タブ 탭), rather than translating it (ミス 실수).
  virtual bool SpellsTheSoundOf(const std::string& katakana, const std::string& korean) {
    (void)katakana;
    (void)korean;
    return true;
  }
  // The Hangul transliteration of a kana text; "" when it does not apply.
  virtual std::string KanaToHangul(const std::string& kana) = 0;
};

}  // namespace j2k
