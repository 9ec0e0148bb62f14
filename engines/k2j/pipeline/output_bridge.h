// The services of the output conversions that the pipeline uses, behind one small interface:
// KS X 1001 to Shift_JIS for the text passed through, katakana readings for Hangul left in an
// output, the phrase corrections, and the output codes that conjugate a predicate.
#pragma once

#include <string>

class TWord;

namespace k2j {

// Converts a KS X 1001 / ASCII chunk text to Shift_JIS (Hangul syllables have no Shift_JIS
// form and vanish). `fresh` restarts the converter's state (once per translation).
std::string ChunkToSjis(const std::string& ks);
void ResetChunkConverter();
// Replaces the Hangul of a Shift_JIS output text by katakana readings.
std::string HangulToKatakana(const std::string& text);
// The output phrase corrections, in place.
void CorrectPhrases(std::string& text);
// text + the word's D with its output code applied (the word's D becomes the literal part).
std::string ApplyOutputCodeOf(std::string text, TWord* word);
// The same in place.
void AppendOutputCodeOf(std::string& text, TWord* word);
// The same, the word left as it is.
std::string ConjugatedBy(std::string text, const TWord& word);

// The character code of an HTML page (7 for UTF-8, declared or not), its charset
// declarations rewritten for an EUC-KR page.
int DetectHtmlCodeOf(std::string& text, int flag);

}  // namespace k2j
