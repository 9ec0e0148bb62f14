// The blanks of the Korean output: whether a blank follows a word, from the two words' classes,
// features and texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

// Appends the blank after word p to its Korean text l (or, in a few places, sets one before it
// or rewrites l itself). lastOfPhrase: p ends its phrase; commaMark: a Japanese comma follows p in
// its token; after: the rest of p's token after its span.
void DecideBlank(const std::vector<TToken>& tokens, const TWordNode& p, bool lastOfPhrase, bool commaMark,
                 std::string_view after, std::string& l);

}  // namespace j2k
