// Forwards to the output conversions.
#include "engines/k2j/pipeline/output_bridge.h"

#include "engines/common/html_charset.h"
#include "engines/k2j/generation/korean_readings.h"
#include "engines/k2j/generation/output_code_word.h"
#include "engines/k2j/generation/ks_to_sjis.h"
#include "engines/k2j/generation/phrase_corrections.h"
#include "engines/k2j/words/word.h"

#include <utility>

namespace k2j {

void ResetChunkConverter() {}

std::string ChunkToSjis(const std::string& ks) {
  // Most chunks that are no Korean word are ASCII (blanks, digits, Latin words, marks), which
  // the conversion leaves as they are: only a double-byte character changes, or an ASCII mark
  // after a kana, and a chunk holds no NUL.
  for (const char c : ks)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return KsToSjisText(ks);
  return ks;
}

std::string HangulToKatakana(const std::string& text) {
  std::string t = text;
  ConvertKoreanText(t);
  return t;
}

void CorrectPhrases(std::string& text) { ApplyPhraseCorrections(text); }

std::string ApplyOutputCodeOf(std::string text, TWord* word) {
  return ApplyOutputCode(std::move(text), *word);
}

void AppendOutputCodeOf(std::string& text, TWord* word) { AppendOutputCode(text, *word); }

std::string ConjugatedBy(std::string text, const TWord& word) {
  ConjugationWord view = ConjugationWordOf(word);
  return ApplyOutputCode(std::move(text), view);
}

int DetectHtmlCodeOf(std::string& text, int flag) { return DetectHtmlCode(text, flag); }

}  // namespace k2j
