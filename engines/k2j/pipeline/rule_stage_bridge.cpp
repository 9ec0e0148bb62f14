// The rule stage of a sentence end: the special rules, then the sense rules, then the
// readings no rule may leave.
#include "engines/k2j/pipeline/rule_stage_bridge.h"

#include "engines/k2j/pipeline/bound_noun_readings.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/sense_word.h"

namespace {

// A determiner stands before a noun and takes no particle: a word read as one with a particle
// after it (새가 날아가요, where no rule found a noun after 새 新しい) is read as its first sense
// of another kind (鳥).
void NoParticleAfterADeterminer(TSegment* first) {
  for (TSegment* s = first; s != nullptr; s = s->NextSegment()) {
    TSenseWord* w = s->SenseWord;
    if (s->JosaWord == nullptr || w == nullptr || s->PredicateWord != nullptr ||
        !w->GetP().starts_with("KA50"))
      continue;
    for (int i = 0; i < w->GetSenseCount(); ++i)
      if (!w->GetSense(i).GetP().starts_with("KA50")) {
        w->SetAll(w->GetSense(i));
        break;
      }
  }
}

}  // namespace

void k2j::RuleStage::Run() {
  if (sentence_.FirstSegment == nullptr) return;
  sentence_.ApplyRules();
  NoParticleAfterADeterminer(sentence_.FirstSegment);
  k2j::ReadThingsToUse(sentence_.FirstSegment);
}
