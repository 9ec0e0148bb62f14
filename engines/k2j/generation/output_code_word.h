// Output codes applied to the words of the word model.
#pragma once

#include <string>
#include <string_view>

#include "engines/k2j/generation/conjugation.h"

class TWord;

// What the conjugation reads of a word: D, P, S, and for an ending word (TEomiWord) its form
// code, voice, quoted-command flag and future bit; the predicate kind of its PrevW. The tense
// name comes from the Korean analysis, which the caller asks.
ConjugationWord ConjugationWordOf(const TWord& word, std::string_view tenseName = {});

// The text followed by the word's D with its output code applied; the word's D becomes the
// literal part that was appended.
std::string ApplyOutputCode(std::string text, TWord& word, std::string_view tenseName = {});
// The same in place.
void AppendOutputCode(std::string& text, TWord& word, std::string_view tenseName = {});
