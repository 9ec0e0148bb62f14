// How the output rules look at a word: its selected reading's features, Korean text and class
// code, and the marks and texts they test for.
#pragma once

#include <string>
#include <string_view>

#include "engines/j2k/words/word_node.h"

namespace j2k {

inline constexpr std::string_view kOpenQuoteKs = "\xA1\xB8";        // 「
inline constexpr std::string_view kMiddleDotKs = "\xA1\xA4";        // · (・ of a list: 파일·폴더)
inline constexpr std::string_view kCloseQuoteKs = "\xA1\xB9";       // 」
inline constexpr std::string_view kCloseDoubleQuoteKs = "\xA1\xB1";  // ”
inline constexpr std::string_view kTimeCode = "UMe";  // semantic code of the nouns of time

inline bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// A word's selected reading.
struct Word {
  const TWordNode* node = nullptr;
  std::string features, korean, classCode;
  char digit = ' ';  // a blank when there is no word
};

inline Word Describe(const TWordNode* w) {
  Word d;
  d.node = w;
  if (!w) return d;
  d.features = w->GetFeatures(w->GetSelected());
  d.korean = w->GetKorean(w->GetSelected());
  d.classCode = w->GetClassCode(w->GetSelected());
  d.digit = d.classCode.empty() ? '\0' : d.classCode[0];
  return d;
}

// Whether the features mark a number (written in digits or in kanji).
inline bool NumberMark(const std::string& features) { return Contains(features, "Nd") || Contains(features, "Nj"); }

}  // namespace j2k
