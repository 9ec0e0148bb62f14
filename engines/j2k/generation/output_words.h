// How the output rules look at a word: its selected reading's features, Korean text and class
// code, and the marks and texts they test for.
#pragma once

#include <string>
#include <string_view>

#include "engines/j2k/words/literal_match.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

inline constexpr std::string_view kOpenQuoteKs = "\xA1\xB8";        // 「
inline constexpr std::string_view kMiddleDotKs = "\xA1\xA4";        // · (・ of a list: 파일·폴더)
inline constexpr std::string_view kCloseQuoteKs = "\xA1\xB9";       // 」
inline constexpr std::string_view kCloseDoubleQuoteKs = "\xA1\xB1";  // ”
inline constexpr std::string_view kTimeCode = "UMe";  // semantic code of the nouns of time

// Whether the piece occurs in the text: mostly a code of two or three letters among a word's
// features or meaning codes, told by a plain scan.
inline bool Contains(const std::string& s, std::string_view part) { return HasPiece(s, part); }

// Whether a text is the other, told byte by byte in place: the texts the rules compare with
// (a mark, a particle, a word of a character or two) are a few bytes long, and a word of the
// same length is common, for which the library's comparison costs a call.
[[gnu::always_inline]] inline bool SameText(const std::string& text, std::string_view other) {
  if (text.size() != other.size()) return false;
  for (std::size_t i = 0; i < other.size(); ++i)
    if (text[i] != other[i]) return false;
  return true;
}

// A word's selected reading, read in place: the rules that describe a word only read it.
struct Word {
  const TWordNode* node;
  const std::string& features;
  const std::string& korean;
  const std::string& classCode;
  char digit;  // a blank when there is no word
};

// Built in place at each caller: a call returned the five fields through memory, for rules that
// often read only one of them.
[[gnu::always_inline]] inline Word Describe(const TWordNode* w) {
  if (!w) return Word{nullptr, EmptyText(), EmptyText(), EmptyText(), ' '};
  const TCandidateSet* set = w->Candidates();
  const TCandidate* c = set ? set->Get(w->GetSelected()) : nullptr;
  if (!c) return Word{w, EmptyText(), EmptyText(), EmptyText(), '\0'};
  const std::string& classCode = c->ClassCode();
  return Word{w, c->Features(), c->Korean(), classCode, classCode.empty() ? '\0' : classCode[0]};
}

// Whether the features mark a number (written in digits or in kanji).
inline bool NumberMark(const std::string& features) { return Contains(features, "Nd") || Contains(features, "Nj"); }

}  // namespace j2k
