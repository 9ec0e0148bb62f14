// Varied, real-shaped text for measuring the engines' speed: the source sentences of the
// authored lists, followed by variations of them of the kinds a user's text holds (other
// numbers, a person named before the sentence, a loanword topic, a placeholder or an error
// number of program messages), until the wanted number of distinct lines is reached.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sentence_lists {

enum class SourceLanguage { kKorean, kJapanese };

// At least `count` distinct UTF-8 lines (fewer only when the lists hold no sentence): first
// every distinct source sentence of the list files, then their variations, in an order that
// keeps neighbouring lines different.
std::vector<std::string> VariedLines(const std::vector<std::string>& listPaths,
                                     SourceLanguage language, std::size_t count);

}  // namespace sentence_lists
