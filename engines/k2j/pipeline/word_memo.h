// The readings of a Korean word form, remembered: real text repeats a few thousand word forms,
// and reading one (stems, endings, particles, compounds) is most of a translation's work.
//
// The memo keeps, for a word form and what its reading depends on besides the dictionaries
// (the number before it, the chunk after it, the sentence-position tag, what the reading
// before it holds), a copy of the segments the reading made and the context state it left.
// Its answers hold while the dictionaries are the ones they were read from: a change of the
// main dictionary, the user dictionary or the preferred specialist dictionaries empties it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/pipeline/memo_table.h"

class TAnalysisContext;
class TSegment;

namespace k2j {

class WordFormMemo final : public CDicManager::Derived {
 public:
  // Word forms kept in each of the two generations (a bound on the memo's memory).
  static constexpr std::size_t kGeneration = 8192;

  // The kinds of word a reading makes.
  enum class WordKind : std::uint8_t { kPlain, kSense, kPredicate, kEnding, kParticle };

  // How a kept reading is copied again, worked out once when it is kept: its segments in the
  // order of their chains, its words in the order of the segments, and every link between
  // them as a position in those lists.
  struct CopyPlan {
    static constexpr std::int32_t kNone = -1;
    struct Segment {
      const TSegment* source = nullptr;
      bool below = false;  // hangs below the segment before it; else heads a chain
      std::int32_t firstWord = 0;
      std::int32_t wordCount = 0;
      // The word slots, as positions in `words`.
      std::int32_t sense = kNone, predicate = kNone, ending = kNone, particle = kNone;
    };
    struct Word {
      const TWord* source = nullptr;
      WordKind kind = WordKind::kPlain;
      std::int32_t related = kNone;  // an ending word's predicate word, as a position
    };
    std::vector<Segment> segments;
    std::vector<Word> words;
    // Whether a word is an ending word (whose predicate link is set after all are made).
    bool hasEnding = false;
  };

  // The segments of one reading, in main-chain order, each with the readings below it; not
  // linked to any context.
  struct Reading {
    Reading() = default;
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    Reading(Reading&&) = default;
    // Frees the segments it held before taking the other's.
    Reading& operator=(Reading&& other) noexcept;
    ~Reading();
    std::vector<TSegment*> heads;
    CopyPlan plan;  // over the segments and words of `heads`
    std::string text;  // the context's current text after the reading
    int joinFlag = 0;
    int untranslatedNoun = 0;
    int lastLookup = 0;
  };

  // The memo of the manager, made on first use. Asked for every word: the kind is compared,
  // not searched for, in line.
  static WordFormMemo& Of(CDicManager& dic) {
    CDicManager::Derived* derived = dic.derived();
    if (derived != nullptr && typeid(*derived) == typeid(WordFormMemo))
      return *static_cast<WordFormMemo*>(derived);
    return Make(dic);
  }

  // Empties the memo when the dictionaries changed since its answers were kept. Asked for
  // every word, and they hardly ever have: the comparison is made in line.
  void Validate(const CDicManager& dic) {
    if (valid_ && dic.dictionary_revision() == dictionaryRevision_ &&
        dic.user_revision() == userRevision_ && dic.GetUserPriorDict() == prior_)
      return;
    Renew(dic);
  }
  // The reading kept under `key`, or null; it stays where it is until the next Find or Store.
  const Reading* Find(std::string_view key) { return readings_.Find(key); }
  void Store(std::string_view key, Reading reading) { readings_.Store(key, std::move(reading)); }
  std::size_t size() const { return readings_.size(); }

  // Whether words joined may read as a contraction at all, by the text of the join: an answer
  // of the stem tables alone (MayRestoreVowelContraction), which holds while
  // the dictionaries do. Null when not kept.
  const bool* FindJoin(std::string_view join) { return joins_.Find(join); }
  void StoreJoin(std::string_view join, bool may) { joins_.Store(join, may); }

  // Whether joins that begin with the two syllables `start` (four bytes) may read as a
  // contraction at all (MayBeginVowelContraction), asked of `ask` the first
  // time and then remembered while the dictionaries stay as they are.
  template <typename Ask>
  bool JoinMayBegin(std::string_view start, Ask ask) {
    std::uint32_t code;
    std::memcpy(&code, start.data(), sizeof code);
    JoinStart& kept = joinStarts_[(code * 0x9E3779B1u) >> (32 - kJoinStartBits)];
    if (kept.known && kept.code == code) return kept.may;
    kept.code = code;
    kept.may = ask();
    kept.known = true;
    return kept.may;
  }

  // A copy of the segments of `ctx` after `before` (from its first segment when null) to its
  // last one: false when they cannot be copied whole (a word or link of an unknown kind, or
  // one reaching outside them).
  static bool Capture(TAnalysisContext& ctx, TSegment* before, Reading* out);
  // Appends copies of the reading's segments to `ctx` and restores the state it left.
  void Replay(const Reading& reading, TAnalysisContext& ctx);

 private:
  // A memo made for `dic` and given to it.
  static WordFormMemo& Make(CDicManager& dic);
  // Empties the memo and takes the dictionaries' present revisions.
  void Renew(const CDicManager& dic);

  GenerationTable<Reading> readings_{kGeneration};
  GenerationTable<bool> joins_{kGeneration};
  // The answers of JoinMayBegin, one place for each code, the last code asked there.
  static constexpr unsigned kJoinStartBits = 12;
  struct JoinStart {
    std::uint32_t code = 0;
    bool known = false;
    bool may = false;
  };
  std::vector<JoinStart> joinStarts_ = std::vector<JoinStart>(std::size_t{1} << kJoinStartBits);
  std::uint64_t dictionaryRevision_ = 0;
  std::uint64_t userRevision_ = 0;
  std::string prior_;
  bool valid_ = false;
  // What a replay made, by position in the plan; kept from one replay to the next.
  std::vector<TWord*> replayedWords_;
  std::vector<TSegment*> replayedSegments_;
};

}  // namespace k2j
