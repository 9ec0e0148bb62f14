// Forwards to the output conversions.
#include "engines/k2j/pipeline/output_bridge.h"

#include "engines/k2j/output/conjugation.h"
#include "engines/k2j/output/korean_readings.h"
#include "engines/k2j/output/ks_to_sjis.h"
#include "engines/k2j/output/phrase_corrections.h"
#include "engines/k2j/output/text_code_detect.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/word.h"

namespace k2j {

void ResetChunkConverter() {}

std::string ChunkToSjis(const std::string& ks) { return KsToSjisText(ks); }

std::string HangulToKatakana(const std::string& text) {
  std::string t = text;
  ConvertKoreanText(t);
  return t;
}

void CorrectPhrases(std::string& text) { ApplyPhraseCorrections(text); }

std::string ApplyOutputCodeOf(const std::string& text, TWord* word) {
  ConjugationWord cw;
  cw.D = word->GetD();
  cw.P = word->GetP();
  cw.S = word->GetS();
  if (auto* e = dynamic_cast<TEomiWord*>(word)) {
    cw.formCode = e->GetFormCode();
    cw.voice = e->GetVoice();
    cw.quotedCommand = e->GetQuotedCommand() != 0;
    cw.future = e->IsFuture() != 0;
  }
  if (word->GetPrevW() != nullptr) cw.prevPredicateKind = word->GetPrevW()->GetPredicateKind();
  std::string result = ApplyOutputCode(text, cw);
  word->SetD(cw.D);
  return result;
}

int DetectCode(const std::string& bytes) {
  return DetectTextCode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

int ChangeCharSetOf(std::string& text, int flag) { return ChangeCharSet(text, flag); }

}  // namespace k2j
