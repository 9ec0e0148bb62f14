// TSegment: one output unit of a sentence (a non-Korean chunk or one reading of a Korean
// word), and TTransContext, the per-translation context that derives from it.
//
// Segments form a main chain in sentence order (previous/next); alternative readings of the
// same source hang below the head of their chain (down/up). A segment owns its word chain.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/k2j/pipeline/chunk.h"
#include "engines/k2j/words/export.h"
#include "platform/threads.h"
#include "platform/window_types.h"

class TWord;
class TSenseWord;
class TYongunWord;
class TEomiWord;
class TJosaWord;
class TTransContext;
class CDicManager;
class CRule;
namespace k2j {
struct ModalityEntry;
}

class K2J_EXPORT TSegment {
 public:
  // Makes a segment owned by the context and appends it to the context's main chain.
  explicit TSegment(TTransContext* owner);
  virtual ~TSegment();
  TSegment(const TSegment&) = delete;
  TSegment& operator=(const TSegment&) = delete;

  // --- chains ---
  // Sets the text; with the context's join flag set, a segment whose text equals the previous
  // segment's is hung below it instead of standing in the main chain. Then sets the flag.
  void SetText(const std::string& text);
  TSegment* PrevSegment();
  TSegment* NextSegment();
  TSegment* TopOfChain();
  void AdoptAsHead();
  // Deletes every segment above `above` (from just above it upwards), and `chainHead` with
  // every segment below it. Either may be null.
  static void DeleteChains(TSegment* chainHead, TSegment* above);

  // --- the context, through the owner pointer ---
  TTransContext* GetOwner() const { return Owner; }
  void SetJoinFlag(int v);
  int GetJoinFlag() const;
  void SetFirstSegment(TSegment* s);
  TSegment* GetFirstSegment() const;
  void SetLastSegment(TSegment* s);
  TSegment* GetLastSegment() const;
  CDicManager* GetDicManager() const;

  // --- words ---
  TWord* GetFirstWord() const { return FirstW; }
  TWord* GetLastWord() const { return LastW; }
  TSenseWord* GetSenseWord() const { return SenseW; }
  TYongunWord* GetPredicateWord() const { return YongunW; }
  TEomiWord* GetEndingWord() const { return EomiW; }
  TJosaWord* GetParticleWord() const { return JosaW; }
  void SetFirstWord(TWord* w) { FirstW = w; }
  void SetLastWord(TWord* w) { LastW = w; }
  void SetSenseWord(TSenseWord* w) { SenseW = w; }
  void SetPredicateWord(TYongunWord* w) { YongunW = w; }
  void SetEndingWord(TEomiWord* w) { EomiW = w; }
  void SetParticleWord(TJosaWord* w) { JosaW = w; }
  // Makes `w` the whole word chain (first, last and, when given, sense word).
  void SetSingleWord(TWord* w, TSenseWord* sense);
  // Appends `w` to the word chain.
  void AppendWord(TWord* w);

  // --- plain fields ---
  int GetBlankMark() const { return BlankMark; }
  void SetBlankMark(int v) { BlankMark = v; }
  int GetSourceStart() const { return SrcStart; }
  int GetSourceLength() const { return SrcLen; }
  void SetSource(int start, int length) { SrcStart = start; SrcLen = length; }
  int GetKind() const { return Kind; }
  void SetKind(int v) { Kind = v; }
  const std::string& GetText() const { return Text; }
  void ReplaceText(const std::string& t) { Text = t; }
  const std::string& GetOutput() const { return Output; }
  void SetOutput(const std::string& t) { Output = t; }
  const std::string& GetSuffix() const { return Suffix; }
  void SetSuffix(const std::string& t) { Suffix = t; }
  const std::string& GetNote() const { return Note; }
  void SetNote(const std::string& t) { Note = t; }
  void AppendNote(const std::string& a, const std::string& b) { Note += a; Note += b; }
  TSegment* GetPrev() const { return Prev; }
  TSegment* GetNext() const { return Next; }
  TSegment* GetDown() const { return Down; }
  TSegment* GetUp() const { return Up; }

  // --- accessors of the generation ---
  std::string GetSenseD() const;
  std::string GetWordS() const;
  std::string GetPredicateD() const;
  void SetPredicateD(const std::string& d);
  std::string GetEndingS() const;
  void SetEndingD(const std::string& d);
  std::string GetPredicateExtra() const;
  void SetPredicateExtra(const std::string& extra);
  bool MatchWordPair(const std::string& pattern) const;
  bool MatchEnding(const std::string& pattern) const;

  // --- generation ---
  // The Japanese of the word chain (noun-sense index n; 0 the chosen D), stored as the output;
  // returns output + suffix.
  std::string GenerateOutput(int n);
  std::string GenerateAlternatives();

  // --- analysis entry points, called on the context ---
  int LookupEojeol(const std::string& key, TWord* word, TTransContext* ctx, int chunkIndex,
                   int wordsLeft);
  int LookupSenses(const std::string& text, TSegment* segment, int mode);
  int LookupChunkSegments(const std::string& text);
  int LookupChunkSenses(const std::string& text, TSegment* segment, int addFlag);
  int AddJosaReading(const std::string& rest);
  int SplitContraction(const std::string& text);
  int RestoreVowelContraction(const std::string& text);
  int AnalyzeNounJosa(const std::string& text, int afterSymbol);

 protected:
  // The context's own segment part: not linked into any chain.
  TSegment();
  void DeleteWords();

  friend class TTransContext;

  TTransContext* Owner = nullptr;
  TWord* FirstW = nullptr;
  TWord* LastW = nullptr;
  TSenseWord* SenseW = nullptr;
  TYongunWord* YongunW = nullptr;
  TEomiWord* EomiW = nullptr;
  TJosaWord* JosaW = nullptr;
  int BlankMark = 0;
  int SrcStart = 0;
  int SrcLen = 0;
  int Kind = 0;
  int FollowsNumber = 0;
  int NextChunkType = -1;
  std::string Text;
  std::string Output;
  std::string Suffix;
  std::string Note;
  TSegment* Prev = nullptr;
  TSegment* Next = nullptr;
  TSegment* Down = nullptr;
  TSegment* Up = nullptr;
};

// Notification sink of a context. The engine's jobs send through the platform's window
// messages; tests may record.
class K2J_EXPORT TTransContext : public TSegment {
 public:
  TTransContext();
  ~TTransContext() override;

  void Reset();
  void ClearSegments();

  // Runs the driver under the translation lock; the result, or empty on failure.
  std::string TranslateLocked(const std::string& text);
  // The per-text driver: 1 when the text was walked, 0 when an error ended it.
  int Translate(const std::string& text);

  // Stops the translation before its next chunk; sticky, so a translation that has not
  // started yet (waiting for the lock) stops at once too.
  void StopRunning() {
    StopRequested = 1;
    Running = 0;
  }
  int IsRunning() const { return Running; }

  void SetWindow(plat::HWND w) { Window = w; }
  plat::HWND GetWindow() const { return Window; }
  void SetDicManager(CDicManager* m) { DicManager = m; }
  CDicManager* GetContextDicManager() const { return DicManager; }
  void SetRule(CRule* r) { Rule = r; }
  CRule* GetRule() const { return Rule; }
  void SetLock(plat::CriticalSection* lock) { Lock = lock; }
  void SetMessagePump(int v) { MessagePump = v; }
  int GetMessagePump() const { return MessagePump; }
  void SetPositionMapOption(int v) { PosMapOption = v; }
  int GetPositionMapOption() const { return PosMapOption; }

  const std::string& GetResult() const { return Result; }
  const std::string& GetPositionMap() const { return PosMap; }
  const std::vector<k2j::TChunk>& GetChunks() const { return Chunks; }

  int GetFollowsNumber() const { return FollowsNumber; }
  int GetNextChunkType() const { return NextChunkType; }
  int GetLastLookupResult() const { return LastLookup; }
  void SetLastLookupResult(int v) { LastLookup = v; }
  int GetRunEnd() const { return RunEnd; }
  int GetUntranslatedNoun() const { return UntranslatedNoun; }
  void SetUntranslatedNoun(int v) { UntranslatedNoun = v; }
  int GetCurrentReading() const { return CurrentReading; }
  void SetCurrentReading(int v) { CurrentReading = v; }
  int GetAnchor() const { return Anchor; }
  void SetAnchor(int v) { Anchor = v; }

  void SplitChunks(const std::string& text);
  static const char* ChunkTokenClass(int type) { return k2j::ChunkTokenClass(type); }
  void SendNotification(std::uint32_t code, const std::string& text);
  void SendProgress(int done, int count);

  // Stages of a sentence end.
  void ApplyRulesStage(TSegment* first);
  void MergeModalityPhrases(TSegment* first);
  TSegment* MergeModalityAt(TSegment*& m);
  void RewriteMergedSegment(TSegment* m, const std::string& joined,
                            const k2j::ModalityEntry& entry, TSegment* follower);
  void OutputSentence();
  void AppendPositionMap();
  std::string AlternativesText(TSegment* s);

  static int StartsWithHangul(const std::string& text);
  static int SegmentStartsWithHangul(TSegment* s);

 private:
  friend class TSegment;
  // Steps of the driver.
  struct Walk;
  void ChunkSegment(const k2j::TChunk& chunk, const std::string& tag);
  void PlainSegment(const k2j::TChunk& chunk);
  int KoreanWord(Walk& w);
  void SentenceEnd(Walk& w);
  void AfterKoreanReadings(int r);

  int MessagePump = 0;
  int CurrentReading = 0;
  int Anchor = 0;
  plat::CriticalSection* Lock = nullptr;
  std::atomic<int> Running{0};
  std::atomic<int> StopRequested{0};
  std::vector<k2j::TChunk> Chunks;
  TSegment* FirstSeg = nullptr;
  TSegment* LastSeg = nullptr;
  int JoinFlag = 0;
  CDicManager* DicManager = nullptr;
  CRule* Rule = nullptr;
  plat::HWND Window = 0;
  std::string Result;
  int UntranslatedNoun = 0;
  int LastLookup = 0;
  int RunEnd = 0;
  std::string PosMap;
  int PosMapOption = 0;
  // Set while Translate runs: a nested call on the same context is refused.
  int InTranslate = 0;
};

// The stop-all flag: set by K2J_StopTranslation with no job, cleared when a translation
// starts, read by every running translation's sentence loop.
extern std::atomic<int> g_K2jStopAll;
// Sets the sentence-position tag (read by the dictionary's preferred look-up) before each
// chunk step.
void SetSentencePositionTag(const std::string& tag);
