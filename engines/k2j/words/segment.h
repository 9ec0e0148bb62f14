// TSegment: one output unit of a sentence (a non-Korean chunk or one reading of a Korean
// word) with its word chain. Segments form a main chain in sentence order; alternative
// readings of the same source hang below the head of their chain. A segment owns its words.
//
// The rule stage uses the word slots, the kind, the text, the links, the neighbour walks and
// the head change; the Korean analysis (engines/k2j/analysis) adds the joining of equal
// readings, its entry points and the members that need its context; the translation
// pipeline (engines/k2j/pipeline) adds the texts of the generation.
#pragma once

#include <memory>
#include <string>
#include <vector>


class TWord;
class TSenseWord;
class TYongunWord;
class TEomiWord;
class TJosaWord;
class TRuleContext;
class TAnalysisContext;
class CDicManager;
struct RuleWindowReading;

class TSegment {
 public:
  // A segment of the owner that is not linked anywhere yet (TAnalysisContext::NewSegment links
  // one at the end of the sentence).
  explicit TSegment(TRuleContext* owner = nullptr) : Owner(owner) {}
  TSegment(const TSegment&) = delete;
  TSegment& operator=(const TSegment&) = delete;
  // Deletes the word chain, then leaves the chains: a segment below takes this one's place
  // (in the main chain and as the context's first or last segment); without one, the
  // neighbours are linked to each other.
  virtual ~TSegment();

  // The neighbours in the main chain of the head of this segment's chain; a blank segment
  // (blank mark -1) is stepped over. Null at the ends.
  TSegment* PrevSegment();
  TSegment* NextSegment();
  // Follows the up links to the head of the chain.
  TSegment* TopOfChain();
  // Makes this segment the head of its chain, in the main chain in place of the old head.
  void AdoptAsHead();
  // Deletes every segment above `above` (from just above it upwards; `above` takes the place
  // of any of them that was in the main chain or the context's first or last segment), and
  // `chainHead` with every segment below it. Either may be null.
  static void DeleteChains(TSegment* chainHead, TSegment* above);
  // The G text of the sense word, or empty.
  std::string GetSenseG() const;

  // Appends a word to the chain (the segment owns it) and sets its Parent.
  void AppendWord(std::unique_ptr<TWord> word);
  // Appends `first` with the words already linked after it (the segment owns them all) and
  // sets their Parent.
  void AppendChain(std::unique_ptr<TWord> first);
  // Makes `word` the whole chain (first and last word) and the sense word; the old chain is
  // deleted.
  void SetSingleWord(std::unique_ptr<TSenseWord> word);
  // Ends the chain with `word` after `anchor`: the words that followed `anchor` are deleted.
  // Without an anchor, `word` is appended.
  void EndChainWith(TWord* anchor, std::unique_ptr<TWord> word);

  // --- the rule stage ---

  // The special rules for the words of this segment; 1 when one held.
  int RunSpecialRules(TSegment* prev, TSegment* next);
  // The sense rules for the words of this segment; 1 when one held for one of its words.
  int RunSenseRules(TSegment* prev, TSegment* next);
  // Collect window words of this segment into `reading`, walking right from `start` (or the
  // first word) or left from `start` (or the last word); the number of words counted.
  int CollectRight(RuleWindowReading& reading, TWord* start, int count);
  int CollectLeft(RuleWindowReading& reading, TWord* start, int count);
  // "に" for the particle 로/으로 of a motion or change; 1 when it was set.
  int ResolveParticleRo(TWord* particle, TSegment* prev, TSegment* next);

  // --- the analysis context (engines/k2j/analysis) ---

  // The analysis context of the segment, or null when its owner is none.
  TAnalysisContext* Context() const;
  // Sets the text; with the context's join flag set, a segment whose text equals the
  // previous segment's is hung below it instead of standing in the main chain. Then sets
  // the flag.
  void SetText(const std::string& text);
  void SetJoinFlag(int v);
  int GetJoinFlag() const;
  void SetFirstSegment(TSegment* s);
  TSegment* GetFirstSegment() const;
  void SetLastSegment(TSegment* s);
  TSegment* GetLastSegment() const;
  CDicManager* GetDicManager() const;

  // --- the generation (engines/k2j/pipeline) ---

  // Accessors of the generation; each gives empty, or does nothing, when the word is missing.
  std::string GetSenseD() const;
  std::string GetWordS() const;
  std::string GetPredicateD() const;
  void SetPredicateD(const std::string& d);
  std::string GetEndingS() const;
  void SetEndingD(const std::string& d);
  std::string GetPredicateExtra() const;
  void SetPredicateExtra(const std::string& extra);
  void AppendNote(const std::string& a, const std::string& b) { Note += a; Note += b; }
  // The segment's source text, replaced without joining any other reading.
  void ReplaceText(const std::string& text) { Text = text; }
  bool MatchWordPair(const std::string& pattern) const;
  bool MatchEnding(const std::string& pattern) const;

  // The Japanese of the word chain (noun-sense index n; 0 the chosen D), stored as the
  // output; returns output + suffix.
  std::string GenerateOutput(int n);
  // "^" + each sense not chosen with the rest of the chain and the suffix; or empty.
  std::string GenerateAlternatives();

  // Entry points of the Korean analysis, called on the context (engines/k2j/analysis).
  int LookupEojeol(const std::string& key, TWord* word, TAnalysisContext* ctx, int chunkIndex,
                   int wordsLeft);
  int LookupSenses(const std::string& text, TSegment* segment, int mode);
  int LookupChunkSegments(const std::string& text);
  int LookupChunkSenses(const std::string& text, TSegment* segment, int addFlag);
  int AddJosaReading(const std::string& rest);
  int SplitContraction(const std::string& text);
  int RestoreVowelContraction(const std::string& text);
  int AnalyzeNounJosa(const std::string& text, int afterSymbol);

  int FollowsSymbolChunk();

  // --- the Korean analysis behind the entry points (engines/k2j/analysis) ---

  int ExpandContractions(std::string& word);
  int RestoreCopula(std::string& word);
  int SplitNounPredicate(std::string& word);
  int AnalyzeStem(int cacheChoice, std::string candidate, const std::string& full,
                  const TWord* entry, const std::string& nounPrefix, int negated, int noAux);
  int AnalyzeEnding(const std::string& nounPrefix, TYongunWord* predicate, TYongunWord* aux,
                    const std::string& dPrefix, int noAux);
  int AnalyzeAuxiliary(const std::string& nounPrefix, TYongunWord* predicate, TEomiWord* ending);
  int AnalyzeNominalJosa(const std::string& text, TYongunWord* predicate, TYongunWord* aux,
                         TEomiWord* ending);
  int AddNounReading(int kind, const std::string& noun, TJosaWord* particle);
  int AddPredicateReading(int kind, const std::string& noun, TYongunWord* predicate,
                          TYongunWord* aux, TYongunWord* copula, TEomiWord* ending,
                          TJosaWord* particle, const std::string& note);
  int PrevIsVerb();
  int AllowsAuxiliary(const std::string& text, TSegment* segment);
  int MatchCopula(const std::string& text, TYongunWord* predicate);
  int FillEndingWord(TEomiWord* ending, TWord* predicate, const std::string& text);
  int CompleteEnding(const std::string& s, int formCode, TEomiWord* ending, int& flag);
  int GenNominalEnding(TEomiWord* ending, const std::string& text, int mode, int& flag);
  static int HasNoVoiceEnding(TSegment* segment);
  static void MarkCausativeByObject(TSegment* segment, TEomiWord* ending);

  TRuleContext* Owner = nullptr;
  TWord* FirstWord = nullptr;
  TWord* LastWord = nullptr;
  TSenseWord* SenseWord = nullptr;
  TYongunWord* PredicateWord = nullptr;
  TEomiWord* EndingWord = nullptr;
  TJosaWord* JosaWord = nullptr;
  int BlankMark = 0;  // -1 for a segment made from a blank chunk
  int SourceStart = 0;
  int SourceLength = 0;
  int Kind = 0;  // 0: takes no part in the rule stage and is output unchanged
  int FollowsNumber = 0;   // on the context: the current Korean word follows a digits chunk
  int NextChunkType = -1;  // on the context: type of the next non-blank chunk, -1 none
  std::string Text;
  std::string Output;  // the Japanese produced (Shift_JIS)
  std::string Suffix;  // appended after the output
  std::string Note;
  TSegment* Prev = nullptr;
  TSegment* Next = nullptr;
  TSegment* Down = nullptr;  // the next alternative below
  TSegment* Up = nullptr;    // the alternative above; null for the head

 protected:
  void DeleteWords();
};
