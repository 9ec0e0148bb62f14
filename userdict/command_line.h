// Soraby's command line: "/KJ" or "/JK" for the tab it opens on, "/ME" when the editor started
// it, and the word, written as the decimal codes of its bytes, three digits a byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/program_contract.h"

namespace soraby {

struct CSorabyCommandLineInfo {
  tav::contract::Direction direction = tav::contract::Direction::kJapaneseToKorean;
  bool bStartedByEditor = false;
  std::string strWord;        // bytes of the word's code page
  bool bWordAsTyped = false;  // the word came as a plain parameter, not as byte codes

  // Takes one parameter (quotes already removed), as the arguments come.
  void ParseParam(std::string_view param);
  // Every argument after the program's name. A word given as a plain parameter in UTF-8, as
  // the desktop and the shell pass it, is then turned into the code page of the direction's
  // source words; one that is no UTF-8 is taken as code-page bytes.
  void Parse(const std::vector<std::string>& args);
};

// The bytes of a word written as three-digit decimal codes: each group of three characters
// (the last may be shorter) read as atol reads it, its low byte kept.
std::string DecodeWordArgument(std::string_view digits);

}  // namespace soraby
