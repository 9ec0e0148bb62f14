// Numbers in the Korean output: native counts before counters, days in words, thousands set
// apart, and 度 of degrees against 度 of times.
#pragma once

#include <string>
#include <vector>

#include "engines/j2k/words/word_node.h"

namespace j2k {

// Writes the number `l` (digits) natively before its counter (세 권, 열한 시, 첫 번째); false,
// leaving `l` alone, where it is no native count. degrees: the sentence speaks of degrees.
bool WriteNativeCount(const TWordNode& number, std::string& l, bool degrees);

// Writes a day in kanji after a month in kanji in Sino-Korean words (오월 오일); false where not.
bool WriteDayInWords(const TWordNode& number, std::string& l);

// Sets the thousands of a number in kanji apart (3,000), a year's excepted.
void GroupThousands(const TWordNode& number, std::string& l);

// Whether a word of the sentence names a temperature or an angle.
bool SpeaksOfDegrees(const std::vector<TWordNode*>& words);

// Whether 度 after a number, made as 번, is the 도 of degrees in this sentence.
bool IsDegree(const TWordNode& counter, const std::string& korean, bool temperature);

}  // namespace j2k
