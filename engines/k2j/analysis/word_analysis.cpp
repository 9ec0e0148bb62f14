// Per-word analysis entry points: the exact look-up of a whole word and the sense word it
// yields. The other readings (phrases, contractions, particles, compounds) find nothing yet.
#include "engines/k2j/analysis/word_analysis.h"

#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/words/sense_word.h"

namespace {

// Binds a filled sense word to a new kind-1 segment of the context.
int PlaceInSegment(TSenseWord* word, const std::string& text, TSegment* segment,
                   TTransContext* ctx) {
  if (word->GetSenseCount() == 0 || word->GetSense(0).GetS() != text) return 0;
  int chosen = 0;
  if (word->GetJuckYuck()) {
    for (int i = 0; i < word->GetSenseCount(); ++i)
      if (word->GetSense(i).GetG().find("KACn") != std::string::npos) {
        chosen = i;
        break;
      }
  }
  word->SetAll(word->GetSense(chosen));
  word->SetCompound(0);
  if (segment == nullptr) {
    TSegment* seg = ctx->NewSegment();
    seg->Kind = 1;
    seg->SetSingleWord(word, word);
    seg->SetText(text);
  }
  return 1;
}

}  // namespace

int TSegment::LookupSenses(const std::string& text, TSegment* segment, int mode) {
  TTransContext* ctx = Context();
  if (ctx == nullptr) return 0;
  TSenseWord* word = segment != nullptr ? segment->SenseWord : nullptr;
  const bool made = word == nullptr;
  if (made) word = new TSenseWord();
  word->SetJuckYuck(ctx->GetFollowsNumber() ? 1 : 0);
  int found = 0;
  if (mode != 2) {
    for (const TWord& hit : k2j::LookupExactNouns(ctx->GetContextDicManager(), text))
      word->AddSense(hit);
    if (word->GetSenseCount() > 0) found = PlaceInSegment(word, text, segment, ctx);
  }
  if (!found && made) delete word;
  return found;
}

int TSegment::LookupEojeol(const std::string& key, TWord*, TTransContext* ctx, int, int wordsLeft) {
  int r = (key.size() > 32 || wordsLeft == 1) ? -1 : 0;
  if (ctx != nullptr) ctx->SetLastLookupResult(r);
  return r;
}

int TSegment::LookupChunkSegments(const std::string&) { return 0; }
int TSegment::LookupChunkSenses(const std::string&, TSegment*, int) { return 0; }
int TSegment::AddJosaReading(const std::string&) { return 0; }
int TSegment::SplitContraction(const std::string&) { return 0; }
int TSegment::RestoreVowelContraction(const std::string&) { return 0; }
int TSegment::AnalyzeNounJosa(const std::string&, int) { return 0; }
