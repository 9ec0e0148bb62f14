// Records made by the analysis for words without a dictionary entry and for whole tokens, and
// the rewriting of such a Japanese word into Korean script that gives them their Korean text.
#pragma once

#include <string>
#include <string_view>

#include "engines/j2k/dict/rec_data.h"

// The Hangul sources the rewriting needs; generation provides them.
class KoreanScriptSource {
 public:
  virtual ~KoreanScriptSource() = default;
  // Katakana of text (Shift_JIS) rewritten into Hangul in place.
  virtual void KatakanaToHangul(std::string& text) = 0;
  // Katakana of a word no dictionary holds rewritten into Hangul in place, after the Korean
  // loanword orthography where the source has it.
  virtual void LoanwordToHangul(std::string& text) { KatakanaToHangul(text); }
  // The Hangul reading (two KS X 1001 bytes) of one KS X 1001 hanja, or "" when unknown.
  virtual std::string HanjaReading(std::string_view hanja) = 0;
  // The interjection reading of a one-kana word, or "".
  virtual std::string InterjectionReading(std::string_view kana) = 0;
};

struct KoreanScriptOptions {
  bool hanjaToHangul = true;   // kanji become their Hangul reading
  bool deleteJapanese = true;  // kana are dropped
};

// Rewrites a Japanese word into Korean script in place, character by character; the result
// is never longer than the text.
void ToKoreanScript(std::string& text, const KoreanScriptOptions& options,
                    KoreanScriptSource& source);

// The tokens around the word, for the interjection between an "<A" token and a "</A>" token.
struct RecordContext {
  std::string_view previousToken;
  std::string_view nextToken;
};

// A record for text; withoutKorean gives a Japanese word an empty Korean text (honorific
// prefixes).
j2k::CRecList MakeRecData(std::string_view text, bool withoutKorean, const RecordContext& context,
                          const KoreanScriptOptions& options, KoreanScriptSource& source);
