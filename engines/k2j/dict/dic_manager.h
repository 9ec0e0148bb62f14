// The dictionary manager of the Korean-to-Japanese engine: the main dictionary (with its user
// dictionary and specialist dictionaries) and the four analysis caches. Every dictionary
// question of the analysis goes through one central search by class letter:
//   'A' content words: user dictionary first (exact match), else specialist hits before the
//       main dictionary's; "XXX" and preferred-dictionary records first;
//   'P' phrases: longest stored prefix of the key; user dictionary first (prefix match);
//   'Q' longest stored prefix, no user dictionary;
//   'N' verbal endings: the first record whose tag encodes the class numbers (a, b);
//   'J' particles; 'B', 'C', 'H' and the rest: records of that class letter.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engines/k2j/dict/cache_file.h"
#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/lookup_cache.h"
#include "engines/k2j/dict/phrase_starts.h"
#include "engines/k2j/dict/rec_data.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "engines/k2j/include/k2j_export.h"
#include "engines/k2j/words/sense_word.h"
#include "platform/threads.h"

class TAnalysisContext;

namespace k2j {
// The sentence-position tag ("KAJ1" to "KAJ7" or empty) that the translation driver sets
// before each chunk step; LookupPreferred prefers endings whose G holds it. Set and read at
// every chunk: a plain variable, without a call or a first-use check.
extern std::string g_preferredTagPattern;
inline std::string& PreferredTagPattern() { return g_preferredTagPattern; }
}  // namespace k2j

class K2J_EXPORT CDicManager {
 public:
  // Places a sense word made by LookupWord('A') in the translation (the analysis provides it).
  using SensePlacer = std::function<void(TSenseWord& word, TAnalysisContext* context)>;

  // The manager of the dictionaries in `dataFolder` (empty: the folder already set).
  explicit CDicManager(std::string dataFolder = {});
  ~CDicManager();
  CDicManager(const CDicManager&) = delete;
  CDicManager& operator=(const CDicManager&) = delete;

  // Opens "jiskj.da" and, when asked, reads "YongUnKJ.dat" into the caches: 1 when the cache
  // file was read, else 0 (the engine then refuses to start).
  int Load(int readCache);
  int Unload();

  // The hits of a look-up (a copy of them in `out`) and their count.
  int Search(char mode, const std::string& key, CRecList* out, int a = 0, int b = 0);
  // The same, shared with the look-up cache: never null.
  SharedHits Hits(char mode, std::string_view key, int a = 0, int b = 0);
  CRecList RetrieveAll(const std::string& key);
  int LookupWord(char mode, std::string_view key, TWord* word, TAnalysisContext* context,
                 int scFilter);
  // The phrase look-up of LookupWord('P') in its two steps, for a caller that makes the word
  // only when there may be a hit: PhraseMayBegin is false when no phrase can begin `key` (the
  // walk of NextHit is left as any look-up leaves it): no user word begins it and no phrase
  // key of the dictionary does (the table of their beginnings, rebuilt whenever the dictionary
  // has changed since it was built). FindPhrase then gives the hit.
  bool PhraseMayBegin(std::string_view key);
  int FindPhrase(std::string_view key, TWord* word);
  int NextHit(char mode, char comparison, const std::string& key, TWord* word);
  int LookupExact(const std::string& key, TWord* word);
  // Every hit that a walk of LookupExact over `key` gives, at once (none when the look-up
  // counts none), leaving the walks as that walk leaves them when it ends: no walk of class 'A'
  // under way, on `key`.
  SharedHits ExactHits(std::string_view key);
  // The lengths in bytes of the beginnings of `text` (bit n for n bytes, n < 64) that
  // ExactHits may find hits for, from one walk of the dictionary: a beginning whose bit is
  // clear has none. Every bit is set where the walk cannot tell.
  std::uint64_t ExactHitLengths(std::string_view text);
  // ExactHits(key), `lengths` being ExactHitLengths of a text that `key` begins: a key whose
  // length it rules out is not looked up, the walks being left as ExactHits leaves them.
  SharedHits ExactHits(std::string_view key, std::uint64_t lengths);
  int ExistsWord(const std::string& key, std::string* m, int wantM);
  int IsKnownNoun(const std::string& key, int strict);
  int FindJosaSplit(const std::string& word, TWord* out);
  int LookupPreferred(int a, int b, const std::string& key, TWord* word);
  // LookupPreferred of the first of `forms` (at most three, each under 64) that finds an
  // entry, their entries read in one walk: the form's place in `forms`, or -1 when none does
  // (the word is then left as it was).
  int LookupPreferredOf(int a, std::initializer_list<int> forms, const std::string& key,
                        TWord* word);

  void SetUserPriorDict(const std::string& list);
  const std::string& GetUserPriorDict() const;
  int GetWordDicType(const std::string& source, const std::string& translation) const;

  // A hit given to a word: S, D, P, M, G, F; the record's T becomes the word's rule number.
  static void CopyHit(const CRecData& hit, TWord* word);

  // What the stages above the dictionaries derive from them and keep while they stay the
  // same (the memo of word readings); it goes when another dictionary is loaded.
  struct Derived {
    virtual ~Derived() = default;
  };
  Derived* derived() const { return derived_.get(); }
  void set_derived(std::unique_ptr<Derived> d) { derived_ = std::move(d); }
  // Grow with every change of what the main and the user dictionary answer.
  std::uint64_t dictionary_revision() const { return dic_ ? dic_->revision() : 0; }
  std::uint64_t user_revision() const {
    return dic_ && dic_->user_list() != nullptr ? dic_->user_list()->revision() : 0;
  }
  // No walk over the hits of a key is under way (NextHit and the class-B look-up start afresh).
  bool AtRest() const { return count_a_ == 0 && count_b_ == 0 && count_other_ == 0; }

  void set_lock(plat::CriticalSection* lock) { lock_ = lock; }

  // Holds the dictionary lock over a run of look-ups of the calling thread (a sentence): each
  // look-up of that thread then takes it no more on its own, and whatever else takes the lock
  // (a reload of the user dictionary) waits for the end of the run. A manager without a lock,
  // or none, holds nothing. Holds of one thread end in the reverse order of their taking.
  class Hold {
   public:
    explicit Hold(CDicManager* manager) : manager_(manager) {}
    ~Hold() { Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // Takes the lock unless this hold has it already.
    void Take() {
      if (held_ == nullptr && manager_ != nullptr) TakeLock();
    }
    void Release() {
      if (held_ != nullptr) ReleaseLock();
    }

   private:
    void TakeLock();
    void ReleaseLock();
    CDicManager* manager_;
    plat::CriticalSection* held_ = nullptr;
    const CDicManager* before_ = nullptr;  // what the thread held before this hold
  };
  void set_sense_placer(SensePlacer placer) { placer_ = std::move(placer); }
  trie_record_jis* dictionary() { return dic_.get(); }
  CUgan2Cache* ugan2() { return ugan2_.get(); }
  CUgan1Cache* ugan1() { return ugan1_.get(); }
  CPreJosaCache* pre_josa() { return pre_josa_.get(); }
  CYangSangCache* yang_sang() { return yang_sang_.get(); }
  int loaded() const { return loaded_; }

 private:
  int& Counter(char mode);
  // The hits of the main and specialist dictionaries (no user dictionary), cached.
  SharedHits DictionaryHits(char mode, std::string_view key, int a, int b);
  // The endings of `word` from syllable i on (bit i, for the first 64) that may be particle
  // keys; the others find no particle.
  std::uint64_t ParticleEndings(std::string_view word);
  // True when `key` can have no hits of an exact look-up (any class letter but 'P' and 'Q'):
  // it begins the text that ExactHitLengths last walked, with a length that walk ruled out,
  // and nothing the walk depended on has changed since.
  bool RuledOut(std::string_view key) const;
  // ExactHitLengths; `remember`: the walk may become the one kept for the look-ups after it.
  std::uint64_t WalkLengths(std::string_view text, bool remember);
  // Forgets the hit that NextHit stands on.
  void ClearCursor() {
    cursor_chain_.reset();
    cursor_ = nullptr;
  }

  std::unique_ptr<CUgan2Cache> ugan2_;
  std::unique_ptr<CUgan1Cache> ugan1_;
  std::unique_ptr<CPreJosaCache> pre_josa_;
  std::unique_ptr<CYangSangCache> yang_sang_;
  std::unique_ptr<trie_record_jis> dic_;
  LookupCache cache_;
  // The text ExactHitLengths last walked (mostly the word being read) and what the walk gave:
  // the look-ups of the word's beginnings that follow (its noun, the word itself by other
  // class letters) are answered from it where it rules them out, and a later walk of one of
  // those beginnings, or of a part inside the word, reads it or leaves it in place.
  struct WalkedText {
    std::string text;
    std::uint64_t lengths = 0;
    std::uint64_t revision = 0;
    std::uint64_t user_revision = 0;
    bool valid = false;
  };
  WalkedText walked_;
  PhraseStarts phrase_starts_;
  // NextHit's place in the hits of its key.
  SharedHits cursor_chain_;
  const CRecData* cursor_ = nullptr;
  int count_a_ = 0;
  int count_b_ = 0;
  int count_other_ = 0;
  std::string last_key_;
  char last_mode_ = 0;
  int loaded_ = 0;
  plat::CriticalSection* lock_ = nullptr;
  friend class LookupLock;
  SensePlacer placer_;
  std::unique_ptr<Derived> derived_;
};
