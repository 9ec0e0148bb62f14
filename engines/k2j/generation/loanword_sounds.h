// Loanwords the lexicon lacks, found by their sound among the katakana nouns of the Japanese
// lexicon: 트랜잭션 トランザクション, 위젯 ウィジェット. Both spellings are read as a chain of
// sound slots, a consonant class (k, s, t ...) with the vowel after it; a Korean word and a
// katakana word match when their consonant classes are the same, slot by slot, and their
// vowels agree in most slots, as the Korean loanword orthography and katakana write the same
// foreign sounds (ㅓ for a and o, ㅡ and a final consonant where katakana adds u or o).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace k2j {

// A katakana noun of the Japanese lexicon (UTF-8) with its word cost (the common word is the
// cheap one). The table is generated at build time.
struct KatakanaNoun {
  const char* katakana;
  int cost;
};
extern const KatakanaNoun kKatakanaNouns[];
extern const std::size_t kKatakanaNounCount;

// The sound slots of a Hangul word (UTF-8) or a katakana word (UTF-8): for each slot its
// consonant class letter followed by its vowel letter. Empty when the text holds something
// that is neither.
std::string HangulSoundSlots(std::string_view utf8);
std::string KatakanaSoundSlots(std::string_view utf8);
// The slots of a Hangul word in KS X 1001, read straight off its syllables; empty as above
// (a character other than a Hangul syllable, an odd byte).
std::string KsHangulSoundSlots(std::string_view ks);

// Slots of a Korean and a katakana word: the share of slots (0-100) whose vowels agree, or -1
// when the consonant classes differ.
int SoundAgreement(std::string_view korean, std::string_view katakana);

// The katakana noun (Shift_JIS) that sounds like the Hangul word (KS X 1001) of
// `minSyllables` or more (two match too many Korean words by chance: 수컷 スカッド; a name
// before 어 "language" is a name), written as the loanword orthography writes (no tense consonant, seven
// finals): the one whose vowels agree in every slot and match exactly in at least half, the
// closest and then the cheapest. False when none does.
bool FindLoanwordBySound(const std::string& hangulKs, std::string* katakanaSjis,
                         int minSyllables = 3);

}  // namespace k2j
