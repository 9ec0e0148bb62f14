// The Korean translation candidates of one word or of one ending, one per dictionary hit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/j2k/dict/rec_data.h"
#include "engines/j2k/include/j2k_export.h"

namespace j2k {

inline constexpr int kMaxCandidates = 100;
// The preferred-entry mark among a candidate's semantic codes.
inline constexpr std::string_view kPreferredMark = "XXX";

// Candidate kinds: a plain or preferred candidate, and the same for the auxiliary class "4?7".
enum CandidateKind : char { kKindPlain = 1, kKindPreferred = 2, kKindAuxPlain = 3, kKindAuxPreferred = 4 };

// What the text getters answer for a missing candidate, ending or word (inline, as the getters
// are: code outside the library reads them too).
inline const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// One candidate: the dictionary hit it was made from, kept whole (its texts are read where the
// look-up wrote them, not copied out), its class letter taken off the class code. A candidate
// may read a hit that another candidate keeps (ReadingFrom): it then takes a copy of its own
// the first time it is written to, so that the other never changes.
class J2K_EXPORT TCandidate {
 public:
  // An empty place of a set, holding no hit: never read.
  TCandidate() = default;
  // A copy of the hit's fields.
  explicit TCandidate(const CRecData& hit);
  // Takes over the hit (its `next` must be empty).
  explicit TCandidate(CRecList hit);
  // A candidate that reads other's hit where it is; other's hit must outlive it.
  static TCandidate ReadingFrom(const TCandidate& other);
  TCandidate(TCandidate&& other) noexcept
      : hit_(other.hit_), owned_(other.owned_), classLetter_(other.classLetter_), kind_(other.kind_) {
    other.hit_ = nullptr;
    other.owned_ = false;
  }
  TCandidate& operator=(TCandidate&& other) noexcept {
    if (this != &other) {
      Release();
      hit_ = other.hit_;
      owned_ = other.owned_;
      classLetter_ = other.classLetter_;
      kind_ = other.kind_;
      other.hit_ = nullptr;
      other.owned_ = false;
    }
    return *this;
  }
  TCandidate(const TCandidate&) = delete;
  TCandidate& operator=(const TCandidate&) = delete;
  ~TCandidate() { Release(); }

  const std::string& Korean() const { return hit_->korean; }
  const std::string& ClassCode() const { return hit_->class_code; }  // without its letter: "110"
  const std::string& Semantic() const { return hit_->semantic; }
  const std::string& DictCode() const { return hit_->dic_code; }
  const std::string& Features() const { return hit_->features; }
  const std::string& RuleText() const { return hit_->rule_text; }
  int Rule() const { return hit_->rule; }
  int RecordNumber() const { return hit_->rec_num; }
  char ClassLetter() const { return classLetter_; }
  char Kind() const { return kind_; }

  void SetKorean(const std::string& text) { Own().korean = text; }
  void SetFeatures(const std::string& text) { Own().features = text; }
  void AddFeatures(const std::string& text) { Own().features += text; }

 private:
  friend class TCandidateSet;
  // Takes over the hit (not null, its `next` empty) in place of the one held.
  void Adopt(CRecList hit);
  // The hit, made the candidate's own first when it reads another's.
  CRecData& Own();
  void Release() {
    if (owned_) delete hit_;
  }

  // The hit: the candidate's own (owned_), or one another candidate keeps; null only in an
  // empty place. Kept as a pointer and a flag, so that a candidate stays two words.
  CRecData* hit_ = nullptr;
  bool owned_ = false;
  char classLetter_ = 0;
  char kind_ = kKindPlain;
};

class J2K_EXPORT TCandidateSet {
 public:
  // Takes over the hit list: the hits of one word (grouped by the selection character g) become
  // candidates, the hits from the first that does not belong stay as the remaining hits.
  TCandidateSet(CRecList hits, char g);
  TCandidateSet(const TCandidateSet&) = delete;
  TCandidateSet& operator=(const TCandidateSet&) = delete;
  TCandidateSet(TCandidateSet&&) = default;
  TCandidateSet& operator=(TCandidateSet&&) = default;
  // A set of the same candidates that reads their hits in source, which it keeps alive; a
  // candidate written to takes a copy of its hit first, so source never changes. The remaining
  // hits of source are not shared.
  static TCandidateSet ReadingFrom(std::shared_ptr<const TCandidateSet> source);

  const std::string& Surface() const { return surface_; }
  int SurfaceLength() const { return surfaceLength_; }
  int Count() const { return count_; }

  // By index; "" (or -1) for -1 or an index not below the count. The rules read them for every
  // candidate of every word, so they are inline.
  const std::string& GetKorean(int i) const { return At(i) ? At(i)->Korean() : EmptyText(); }
  const std::string& GetClassCode(int i) const { return At(i) ? At(i)->ClassCode() : EmptyText(); }
  const std::string& GetSemanticCodes(int i) const { return At(i) ? At(i)->Semantic() : EmptyText(); }
  const std::string& GetDictionaryCode(int i) const { return At(i) ? At(i)->DictCode() : EmptyText(); }
  const std::string& GetFeatures(int i) const { return At(i) ? At(i)->Features() : EmptyText(); }
  const std::string& GetRuleText(int i) const { return At(i) ? At(i)->RuleText() : EmptyText(); }
  int GetRule(int i) const { return At(i) ? At(i)->Rule() : -1; }
  int GetRecordNumber(int i) const { return At(i) ? At(i)->RecordNumber() : -1; }
  const TCandidate* Get(int i) const { return At(i); }

  // Replaces the candidate's Korean text; an index that names no candidate changes nothing.
  int SetKorean(int i, const std::string& text);
  void AddFeatures(int i, const std::string& text);
  // Replaces the candidate's features (the selection pass's spacing mark).
  void SetFeatures(int i, const std::string& text);

  // The hits that followed the ones examined; the set keeps none afterwards.
  CRecList TakeRemainingHits();
  // Hands the set hits to keep as its remaining hits (the irregular verbs' nodes).
  void SetRemainingHits(CRecList hits) { remaining_ = std::move(hits); }
  const CRecData* RemainingHits() const { return remaining_.get(); }
  // Frees the remaining hits once nothing will read them.
  void DropRemainingHits() { remaining_.reset(); }

 private:
  void ReserveForTheRest(const CRecData* from);
  const TCandidate* At(int i) const {
    // One unsigned comparison for both bounds (the count is never negative): every getter of
    // every rule passes here.
    const auto at = static_cast<std::size_t>(static_cast<unsigned>(i));
    if (at >= static_cast<unsigned>(count_)) return nullptr;
    return at < kHeldCandidates ? &held_[at] : &more_[at - kHeldCandidates];
  }
  TCandidate* At(int i) { return const_cast<TCandidate*>(static_cast<const TCandidateSet*>(this)->At(i)); }

  // The count, the surface and the first candidates come first: the passes over a sentence
  // read them for every word.
  int count_ = 0;
  int surfaceLength_ = 0;
  std::string surface_;
  // The first candidates are kept in the set itself: most words have one to three, and a set is
  // made for every reading tried; the others follow in more_. At most kMaxCandidates in all.
  static constexpr std::size_t kHeldCandidates = 4;
  std::array<TCandidate, kHeldCandidates> held_;
  std::vector<TCandidate> more_;
  CRecList remaining_;
  std::shared_ptr<const TCandidateSet> source_;  // whose hits the candidates read, if any
};

// The candidate set of a list of hits (its first group under the selection character ' '),
// made once and shared while the hits stay the same: the endings a verb takes when none
// follows it are the same few dozen hits for every such verb of every sentence.
class TSharedCandidates {
 public:
  // What the hits were made under (the owner's counts of its changes); the same hits at the
  // same address under the same state are the same hits.
  using State = std::array<std::uint64_t, 4>;

  // The set made from hits, made again when the hits or the state differ from those of the
  // last call; null for no hits.
  const std::shared_ptr<const TCandidateSet>& For(const CRecData* hits, const State& state);

 private:
  const CRecData* hits_ = nullptr;
  State state_{};
  std::shared_ptr<const TCandidateSet> set_;
};

// True when h0 and h (fourth characters of two hits' class codes) may share one candidate set
// under the selection character g.
bool SameCandidateGroup(char g, char h0, char h);

}  // namespace j2k
