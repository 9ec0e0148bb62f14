// The Korean forms of the personal pronouns in a sentence: the speech level of the sentence
// chooses 나 or 저 for the speaker, and the pronouns that Korean contracts with a particle take
// their short forms (저의 책 is 제 책, 나가 is 내가).
#pragma once

#include <vector>

#include "engines/j2k/words/word_node.h"

namespace j2k {

// Rewrites the selected Korean texts of the sentence's pronouns, before any word of the
// sentence is generated; `last` is the sentence's last word (its Korean tells the speech level).
// Returns the particles の that a short form has taken in, each once, in the order of the
// sentence: the pronoun's span now covers them (私の is 제) and they print nothing. Most
// sentences have none, and the few others one or two: a list, which costs nothing while empty.
std::vector<const TWordNode*> ShapePronouns(const std::vector<TWordNode*>& words, TWordNode* last);

}  // namespace j2k
