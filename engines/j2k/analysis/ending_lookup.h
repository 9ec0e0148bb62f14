// What the verb and adjective analyses share: the ending groups found in the dictionary after a
// stem, the token after the word, and the character tests on the text around it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engines/j2k/analysis/sjis_text.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/words/candidate_set.h"
#include "engines/j2k/words/word_info.h"

namespace j2k {

class trie_record_jis;

// Where the endings after a stem come from: every word that begins the text, in the dictionary's
// hit order, under a look-up filter (WordInfoFilter).
using EndingLookup = std::function<void(std::string_view text, int filter, CRecList* out)>;
// The look-up of a dictionary.
EndingLookup DictionaryEndings(trie_record_jis& dict);

// The words that begin a text, handed out one reading group at a time as candidate sets (no
// class filter). A set handed out no longer holds the records of the later groups.
// The groups of a dictionary's look-up are made once per thread for the bytes of the text the
// look-up reads, while the dictionary and its user dictionary stay as they were (at most
// kKeptEndingTexts texts): the sets handed out read their hits there (TCandidateSet::ReadingFrom).
class EndingGroups {
 public:
  using Groups = std::vector<std::shared_ptr<const TCandidateSet>>;
  static constexpr std::size_t kKeptEndingTexts = 2048;

  EndingGroups(trie_record_jis& dict, std::string_view text, int filter);
  EndingGroups(const EndingLookup& lookup, std::string_view text, int filter);
  // The next group's candidate set; null when none is left.
  std::unique_ptr<TCandidateSet> Next();

 private:
  CRecList records_;
  std::shared_ptr<const Groups> kept_;  // the groups made before, when there are
  std::size_t next_ = 0;
};

// The type and text of the token after tokenIndex (none past the end).
void SetFollowingToken(TWordInfo& info, const std::vector<TToken>& tokens, int tokenIndex);

// Byte length of the character at the start of text (0 for an empty text).
std::size_t CharLength(std::string_view text);
// True when text begins with a kanji, kana or one of ・ 々 ー.
bool IsJapaneseAt(std::string_view text);

}  // namespace j2k
