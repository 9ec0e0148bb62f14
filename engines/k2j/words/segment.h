// TSegment: one output unit of a sentence (a non-Korean chunk or one reading of a Korean
// word) with its word chain. Segments form a main chain in sentence order; alternative
// readings of the same source hang below the head of their chain. A segment owns its words.
//
// The class holds what the rule stage works on: the word slots, the kind, the text, the links,
// the neighbour walks and the head change. The analysis places segments through its context
// and the generation reads and writes them through these members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/k2j/words/sparse_text.h"

class TWord;
class TSenseWord;
class TYongunWord;
class TEomiWord;
class TJosaWord;
class TSentence;

// What a segment holds; the analysis sets it, the rule stage and the generation read it.
enum SegmentKind : int {
  kSegmentPlain = 0,             // takes no part in the rule stage and is output unchanged
  kSegmentWord = 1,              // one noun word: a look-up, a "KP01" phrase, a symbol chunk
  kSegmentClassH = 2,            // one word of the dictionary's class H (P "KH10")
  kSegmentClassC = 3,            // one word of the dictionary's class C (P "KC10")
  kSegmentPredicateParticle = 7, // a nominal form of a predicate with a particle
  kSegmentNounParticle = 8,      // a noun with a particle
  kSegmentPredicate = 9,         // a predicate with its ending, a noun before it or not
  kSegmentNounCopula = 10,       // a noun, a particle split off it and the copula
  kSegmentPhrase = 11,           // a phrase of any other tag
};

class TSegment {
 public:
  // A segment of the owner that is not linked anywhere yet (TSentence::NewSegment links
  // one at the end of the sentence).
  explicit TSegment(TSentence* owner = nullptr) : Owner(owner) {}
  TSegment(const TSegment&) = delete;
  TSegment& operator=(const TSegment&) = delete;
  // Deletes the word chain, then leaves the chains: a segment below takes this one's place
  // (in the main chain and as the context's first or last segment); without one, the
  // neighbours are linked to each other.
  virtual ~TSegment();

  // Segments take their storage from the engine's recycler while a translation runs.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // The neighbours in the main chain of the head of this segment's chain; a blank segment
  // (blank mark -1) is stepped over. Null at the ends. Every walk over a sentence steps with
  // them, so they are inline; the step forwards reads the owner's fetch-ahead flag and is
  // defined with the sentence (sentence.h).
  TSegment* PrevSegment() {
    TSegment* s = TopOfChain()->Prev;
    if (s && s->BlankMark == -1) s = s->Prev;
    return s;
  }
  inline TSegment* NextSegment();
  // Ask the processor early for the storage a walk over the sentence reaches some segments
  // further on (forwards or backwards). Segments and their words are allocated in the order
  // the sentence is read, and the recycler hands a cleared sentence's pieces back in that
  // order, so what a walk reaches next lies next in memory. A long sentence does not fit the
  // caches and a walk over it would wait on memory at every step. A prefetch changes nothing
  // and never faults: where the storage holds something else, one fetch is wasted.
  static void PrefetchAhead(const TSegment* s) { Prefetch(s, kWalkReach); }
  static void PrefetchBehind(const TSegment* s) { Prefetch(s, -kWalkReach); }
  // Follows the up links to the head of the chain.
  TSegment* TopOfChain() {
    TSegment* s = this;
    while (s->Up) s = s->Up;
    return s;
  }
  // Makes this segment the head of its chain, in the main chain in place of the old head.
  void AdoptAsHead();
  // Deletes every segment above `above` (from just above it upwards; `above` takes the place
  // of any of them that was in the main chain or the context's first or last segment), and
  // `chainHead` with every segment below it. Either may be null.
  static void DeleteChains(TSegment* chainHead, TSegment* above);
  // The G text of the sense word, or empty.
  std::string GetSenseG() const;
  // The Korean source text of the segment; replacing it joins no other reading (the analysis
  // sets it through its context, which may hang the segment below an equal one).
  const std::string& GetText() const { return Text; }
  void ReplaceText(const std::string& text) { Text = text; }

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
  // Append window words of this segment to `words` in text order, walking right from `start`
  // (or the first word) or left from `start` (or the last word); the number of words counted.
  int CollectRight(std::vector<TWord*>& words, TWord* start, int count);
  int CollectLeft(std::vector<TWord*>& words, TWord* start, int count);
  // "に" for the particle 로/으로 of a motion or change; 1 when it was set.
  int ResolveParticleRo(TWord* particle, TSegment* prev, TSegment* next);

  // What every walk over the sentence reads comes first, so that it shares a cache line: a
  // sentence without an end holds tens of thousands of segments, far more than the caches.
  // A step to the next segment reads the links, the blank mark and the owner (whether to fetch
  // ahead), and nothing else of the segment it leaves.
  TSegment* Prev = nullptr;
  TSegment* Next = nullptr;
  TSegment* Down = nullptr;  // the next alternative below
  TSegment* Up = nullptr;    // the alternative above; null for the head
  int Kind = kSegmentPlain;  // a SegmentKind
  int BlankMark = 0;  // -1 for a segment made from a blank chunk
  TWord* FirstWord = nullptr;
  TSentence* Owner = nullptr;
  TSenseWord* SenseWord = nullptr;
  TWord* LastWord = nullptr;
  TYongunWord* PredicateWord = nullptr;
  TEomiWord* EndingWord = nullptr;
  TJosaWord* JosaWord = nullptr;
  int SourceStart = 0;
  int SourceLength = 0;
  std::string Text;
  std::string Output;  // the Japanese produced (Shift_JIS)
  k2j::SparseText Suffix;  // appended after the output
  k2j::SparseText Note;

 protected:
  void DeleteWords();

 private:
  // About sixteen segments with their words, and the storage of one of them.
  static constexpr std::intptr_t kWalkReach = 8192;
  static constexpr int kWalkLines = 8;
  static void Prefetch(const TSegment* s, std::intptr_t offset) {
    // Computed as a number: the address may lie outside any object.
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(s) + static_cast<std::uintptr_t>(offset);
    for (int line = 0; line < kWalkLines; ++line)
      __builtin_prefetch(reinterpret_cast<const void*>(at + 64u * static_cast<unsigned>(line)));
  }
};
