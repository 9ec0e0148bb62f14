// Rendering Japanese kana by sound: katakana runs rewritten into Hangul (with the long-vowel
// mark, small kana and the syllable-closing ン, ッ and ム), and hiragana interjections read
// through their table with ん folded into the syllable before it.
#pragma once

#include <string>
#include <string_view>

#include "engines/j2k/analysis/made_up_record.h"

namespace j2k {

// A Shift_JIS katakana character (ァ through ヶ) or the long-vowel mark.
bool IsKatakanaChar(std::string_view text, std::size_t at);

// Rewrites every katakana run of a Shift_JIS text into Hangul (KS X 1001) in place; katakana
// no rule covers, and stray long-vowel marks after a syllable, disappear; a run of long-vowel
// marks alone becomes dashes. Returns 0.
int KatakanaToHangul(std::string& text);
// One run of katakana (Shift_JIS) transliterated; the result may keep kana no rule covered.
std::string TransliterateKatakanaRun(std::string_view run);

// Katakana no dictionary holds, written after the Korean loanword orthography: every katakana
// run of a Shift_JIS text rewritten in place into KS X 1001 Hangul (ウィジェット 위젯, コミット
// 커밋); a run the orthography cannot spell within KS X 1001 is transliterated as
// KatakanaToHangul does. Returns 0.
int LoanwordToHangul(std::string& text);
// The loanword spelling (KS X 1001) of one katakana run (Shift_JIS), or "" when there is none.
std::string LoanwordSpelling(std::string_view run);
// Whether a Korean word (KS X 1001) spells the sound of a katakana word (Shift_JIS), as a
// loanword does (キー 키, タブ 탭, ボタン 버튼), rather than translating it (ミス 실수, イス
// 의자, チェック 확인): its consonants are those of one of the katakana's regular spellings.
bool SpellsTheSoundOf(std::string_view katakana, std::string_view korean);

class CKanaToHangul {
 public:
  virtual ~CKanaToHangul() = default;
  // The Hangul reading of a hiragana text; full-width digits and Latin letters become ASCII,
  // characters without a reading are dropped.
  std::string Convert(std::string_view text) const;
};

// The Hangul sources the analysis rewrites words with.
class HangulScriptSource : public KoreanScriptSource {
 public:
  void KatakanaToHangul(std::string& text) override;
  void LoanwordToHangul(std::string& text) override;
  std::string HanjaReading(std::string_view hanja) override;
  std::string InterjectionReading(std::string_view kana) override;
};

}  // namespace j2k
