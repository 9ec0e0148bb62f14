// TAnalysisContext: what the Korean analysis needs of a translation. The sentence's segments
// (through the rule context it derives from), the dictionary manager, the state of the current
// word that the driver keeps for it (the chunk after it, a number before it, the end of its
// run of Korean words) and the state the analysis keeps between words (the last look-up and
// the untranslated-noun flag). The translation context derives from it; tests use it alone.
#pragma once

#include "engines/k2j/words/rule_context.h"

class CDicManager;

class TAnalysisContext : public TRuleContext {
 public:
  TAnalysisContext();
  ~TAnalysisContext() override;
  TAnalysisContext(const TAnalysisContext&) = delete;
  TAnalysisContext& operator=(const TAnalysisContext&) = delete;

  // A new segment of this context, appended at the end of the sentence's main chain.
  TSegment* NewSegment();
  // Deletes every segment of the sentence.
  void ClearSegments();

  void SetDicManager(CDicManager* m) { DicManager = m; }
  CDicManager* GetContextDicManager() const { return DicManager; }

  // Set by the driver before each Korean word.
  int GetFollowsNumber() const { return FollowsNumber; }
  int GetNextChunkType() const { return NextChunkType; }
  // Index of the last chunk of the current run of Korean words.
  int GetRunEnd() const { return RunEnd; }

  // The result of the last whole-word look-up (see TSegment::LookupEojeol).
  int GetLastLookupResult() const { return LastLookup; }
  void SetLastLookupResult(int v) { LastLookup = v; }
  int GetUntranslatedNoun() const { return UntranslatedNoun; }
  void SetUntranslatedNoun(int v) { UntranslatedNoun = v; }

 protected:
  friend class TSegment;
  // Set: a segment whose text equals the previous one's joins its chain (TSegment::SetText).
  int JoinFlag = 0;
  CDicManager* DicManager = nullptr;
  int UntranslatedNoun = 0;
  int LastLookup = 0;
  int RunEnd = 0;
};
