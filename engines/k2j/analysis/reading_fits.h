// The fits of a word's reading to its neighbours in the sentence, and the small tests of
// segments they share with the choice among readings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CDicManager;
class TSegment;

namespace k2j::reading {

// A word of up to four bytes (two syllables) as one number, its bytes and its length; 0 for a
// longer one. The short words the fits look for are compared with it at once.
inline std::uint64_t PackedWord(std::string_view t) {
  if (t.size() > 4) return 0;
  std::uint64_t v = t.size();
  for (const char c : t) v = v << 8 | static_cast<unsigned char>(c);
  return v;
}

// Whether `s` begins with `prefix`.
bool HasPrefix(const std::string& s, const char* prefix);
// A predicate reading whose stem lost its final ㄹ in the written word (사셨어요 as 살다).
bool DropsFinalL(const TSegment* s);
// A reading that continues with an object particle (을/를).
bool EndsWithObjectParticle(const TSegment* s);
// The segment before or after `s`, past the blanks between words.
TSegment* PreviousWord(TSegment* s);
TSegment* NextWord(TSegment* s);

// The particles of the readings a walk from the start of the sentence has passed: whether a
// subject particle (이/가) and an object particle (을/를) stood before the reading in hand. The
// walk notes each reading once, so that a fit that asks about the whole sentence before a
// word does not walk it again for every word.
struct ParticlesBefore {
  bool subject = false;
  bool object = false;
  // Whether the noun with a subject particle (이/가) of the clause in hand, and the last with
  // the topic's 은/는, names a person or an animal: -1 none yet, 0 no, 1 yes.
  int livingSubject = -1;
  int livingTopic = -1;
  // The same of the subject with 이/가 of a clause already ended, kept while the clause in
  // hand names none.
  int livingEarlier = -1;
  // Whether a subject or topic with the honorific 께서 / 께서는 stood before, in the clause of
  // the reading in hand (no predicate passed since).
  bool honorificSubject = false;
  // Notes the chosen reading `s` as passed.
  void Pass(const TSegment* s);
};

// The neighbour fits, in the order NeighbourFit::BeforeRules applies them to each segment. A
// Prefer function may replace the head reading `s` with one below it (the old one deleted);
// a Fit function rewrites the Japanese of the words it settles.
void PreferIntransitiveWithoutObject(TSegment*& s, TSegment* prev);
void PreferLostLBeforePlace(TSegment*& s, TSegment* prev, const TSegment* next);
void PreferVerbBeforeAFavour(TSegment*& s);
void PreferVerbOfBeingLate(TSegment*& s, const TSegment* prev);
void PreferHearingOfASound(TSegment*& s, TSegment* prev);
void FitNumberBeforeNoun(TSegment* s, const TSegment* next);
void FitCountOfNoun(TSegment* s, const TSegment* prev);
void FitCityOfAPlace(TSegment* s, const TSegment* prev);
void FitAfterAnAction(TSegment* s, const TSegment* prev);
void FitRightAfterASubject(TSegment* s, const TSegment* prev);
void FitGivingToTheSpeaker(TSegment* verb, TSegment* prev);
void FitFindingWhatWasLost(TSegment* verb, TSegment* prev);
void FitPassiveOfNounVerb(TSegment* s, CDicManager* dic);
void FitOrdinalParty(TSegment* s);
void FitAgainToTime(TSegment* s);
// The three fits below are asked of a noun without a particle or a predicate (`s`) followed by
// a noun (`next`), which the caller has made sure of.
void FitTimeBeforeEvent(TSegment* s, const TSegment* next);
void FitOwnerBeforeNoun(TSegment* s, const TSegment* next);
void FitParticleBeforeALittle(TSegment* s, TSegment* next);
void FitNearby(TSegment* s, const TSegment* prev, const TSegment* next);
void FitOwnerOfTheThing(TSegment* s, TSegment* next);
void FitTopicOfAQuestion(TSegment* question, TSegment* before);
void KeepPlaceOfAction(TSegment* s);
void FitDistanceFrom(TSegment* s);
void FitIntransitiveToSubject(TSegment* verb, const ParticlesBefore& before);
void FitBeingOfTheLiving(TSegment* verb, const ParticlesBefore& before);
void FitEatingRequest(TSegment* verb, const ParticlesBefore& before);
void FitHonorificStatement(TSegment* verb, const ParticlesBefore& before);
// The noun with its particle before a verb, past the adverbs between them.
TSegment* NounPastAdverbs(TSegment* verb);
void FitPhraseIdiom(TSegment* verb, const TSegment* noun);
void FitNextBeforeNoun(TSegment* s, const TSegment* next);
void FitVerbToProgramObject(TSegment* verb, const TSegment* object);
void FitResultParticle(TSegment* verb, TSegment* before);
void FitObjectOfMeeting(TSegment* object);
void FitSourceAndGoal(TSegment* verb, TSegment* before);

}  // namespace k2j::reading
