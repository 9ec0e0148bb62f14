// The inflection objects a word node carries: what follows the word and, for an inflecting word,
// its ending candidates. The analysis derives its verb and adjective kinds from TYougoWord.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engines/j2k/words/candidate_set.h"

namespace j2k {

class TWordInfo {
 public:
  virtual ~TWordInfo() = default;
  // The analysis makes and drops the information of its inflecting words by the thousand for
  // every page of text: each thread keeps the memory of dropped ones for the next, of every
  // kind in blocks of one size (a kind too large for them uses the heap).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  // The inflecting kind answers itself; every other kind null.
  virtual class TYougoWord* AsYougo() { return nullptr; }
  virtual const class TYougoWord* AsYougo() const { return nullptr; }

  // The punctuation class of the text's first character, or of the following token when the
  // text is empty: "," 1, "." 2, "?" 3, "!" 4, ")" 5, a closing quote or bracket 6, ":" or "<" 7.
  int GetPunctuationClass(const std::string& text) const;

  std::int32_t nextTokenType = 0;
  const char* nextTokenText = nullptr;  // not owned
};

class TYougoWord : public TWordInfo {
 public:
  TYougoWord() { endingEnabled.fill(1); }
  TYougoWord* AsYougo() override { return this; }
  const TYougoWord* AsYougo() const override { return this; }

  // Replaces the Korean text of an ending candidate; an index that names none changes nothing.
  int SetCandidateKorean(int i, const std::string& text);

  // Allows every ending candidate again and sets the punctuation class after the word, which
  // every ending candidate shares.
  void ResetEndingMarks(int punct);

  std::int32_t form = -1;  // the word's inflection type is its low byte
  std::int32_t punctClass = 0;  // punctuation class of the text after the chosen ending
  std::int32_t voice = 0;       // 1 passive, 2 causative, 4 potential stem; 0 none
  // The ending candidates, owned here so that replacing or dropping a set can never leave a
  // second owner; null without ending candidates.
  std::unique_ptr<TCandidateSet> endings;
  std::array<std::uint8_t, kMaxCandidates> endingEnabled{};
  std::uint8_t endingCount = 0;    // low byte of the ending set's count
  std::int32_t selectedEnding = -1;
  std::int32_t endingOffset = 0;   // bytes between an adjective's stem and its ending
};

}  // namespace j2k
