// Numbers found in Japanese segments (kanji numbers, ASCII digit runs, lone ASCII
// punctuation) and the word records made for them when the dictionary has none.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engines/j2k/dict/rec_data.h"

enum NumberKind : int {
  kNumberNone = 0,
  kNumberKanji = 12,
  kNumberDigits = 15,
  kNumberPunctuation = 50,
};

struct NumberMatch {
  std::size_t length = 0;  // bytes of the number; 0 when none begins there
  NumberKind kind = kNumberNone;
};

// The number that begins at position of text: a kanji number of thousands, hundreds, tens and
// units (三, 二十, 十五, 三千五百) beginning with a numeral or 十; an ASCII digit followed by
// digits, commas and full stops; or one ASCII punctuation character.
NumberMatch RecognizeNumber(std::string_view text, std::size_t position);

// Value 0..9 of the kanji numeral at position of text, or -1; ○ counts only withCircle.
int KanjiNumeralAt(std::string_view text, std::size_t position, bool withCircle);

// Digits of a kanji number (三 gives "3", 二十 "20", 十五 "15", 三千 "3000"); a text beginning
// with an ASCII byte is returned as it is.
std::string KanjiNumberToDigits(std::string_view text);

// Dictionary look-up of a text: the list of hits, or none.
using RecordLookup = std::function<j2k::CRecList(std::string_view text)>;

// The dictionary's record for the number text when a hit's surface is exactly the text (the
// hits after it stay linked behind it), otherwise a made-up record.
j2k::CRecList MakeNumberRecord(const RecordLookup& lookup, std::string_view text,
                               NumberKind kind);
