// One word of a Japanese sentence: its place in the source, its Korean candidates, which of them
// may be chosen and which is chosen, its inflection object (with the ending candidates of an
// inflecting word), and the steering indices and tests through which the selection rules read
// and rewrite it.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engines/common/ruledef/j2k_dialect.h"
#include "engines/j2k/include/j2k_export.h"
#include "engines/j2k/words/candidate_set.h"
#include "engines/j2k/words/word_info.h"

namespace j2k {

// The translation resources of a job; the word model only carries the pointer.
class CJ2K_Resources;

inline constexpr int kOutputBytes = 1024;
// GetPhraseCode: the word continues the phrase ("Z6"), or the other phrase mark ("Z7").
inline constexpr int kPhraseContinues = 500;
inline constexpr int kPhraseZ7 = 510;

// The operators of a rule on a word, by their code in the rule tables.
enum RuleOperator : int {
  kRuleEqual = 2,     // "=="
  kRuleNotEqual = 3,  // "!="
  kRuleAssign = 4,    // "="
  kRuleUnderAny = 5,  // ">>": a code or feature of the word lies under or among the literal's
  kRuleUnderAll = 6,  // "->": the same test as ">>"
};

// What of a word a rule tests or sets, by its field code in the rule tables; the ending's
// fields are the word's plus kFieldOfEnding.
enum RuleField : int {
  kFieldSurface = 1,
  kFieldKorean = 2,
  kFieldClass = 3,
  kFieldSemantic = 4,
  kFieldFeatures = 5,
  kFieldDictCode = 6,
  kFieldOfEnding = 10,
  kFieldEndingSurface = kFieldOfEnding + kFieldSurface,
  kFieldEndingKorean = kFieldOfEnding + kFieldKorean,
  kFieldEndingClass = kFieldOfEnding + kFieldClass,
  kFieldEndingSemantic = kFieldOfEnding + kFieldSemantic,
  kFieldEndingFeatures = kFieldOfEnding + kFieldFeatures,
  kFieldEndingDictCode = kFieldOfEnding + kFieldDictCode,
};

// A word node is also the word of the rule-definition framework: its left values step from it
// and its relations are its own evaluators.
// Nodes start at a cache line, so that what the passes read of a node (see the members) lies in
// its first two lines.
inline constexpr std::size_t kNodeAlignment = 64;

class J2K_EXPORT __attribute__((aligned(kNodeAlignment))) TWordNode : public IJ2KRuleWord {
 public:
  explicit TWordNode(CJ2K_Resources* resources = nullptr);
  ~TWordNode() override;
  TWordNode(const TWordNode&) = delete;
  TWordNode& operator=(const TWordNode&) = delete;
  // The analysis makes and drops nodes by the thousand for every page of text: each thread lays
  // its nodes out one after the other in chunks it keeps, in the order they are made.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  // --- construction ---
  void SetCandidates(std::unique_ptr<TCandidateSet> set);
  // The same made in place from the hits (TCandidateSet's constructor says which it takes).
  void SetCandidates(CRecList hits, char g);
  void SetInfo(std::unique_ptr<TWordInfo> info);
  // Gives the node a copy of the information of a word without inflection, kept in the node
  // itself (most words have no inflection); SetInfo replaces it.
  void SetPlainInfo(const TWordInfo& info);
  void SetSource(const std::string& text, int start, int tokenIndex);
  // The same with a text the words of one segment share.
  void SetSource(std::shared_ptr<const std::string> text, int start, int tokenIndex);

  // --- place ---
  CJ2K_Resources* Resources() const { return resources_; }
  TCandidateSet* Candidates() const { return hasCandidates_ ? &*candidates_ : nullptr; }
  TWordInfo* Info() const { return info_ ? info_.get() : plain_ ? &plainInfo_ : nullptr; }
  // Kept apart from info_: the rules and the output ask every word for its inflection, most
  // often through the ending getters, and a virtual call each time would be wasted.
  TYougoWord* Yougo() const { return yougo_; }
  // The ending candidates of an inflecting word; null without them.
  TCandidateSet* Endings() const { return yougo_ ? yougo_->endings.get() : nullptr; }
  const std::string& SourceText() const { return source_ ? *source_ : EmptyText(); }
  int Start() const { return start_; }
  int FirstStart() const { return firstStart_; }
  int TokenIndex() const { return tokenIndex_; }
  int GetLength() const { return length_; }
  // The bytes of source text the word covers, as the inflection analyses grow it.
  void SetLength(int length) { length_ = length; }
  int End() const { return start_ + length_; }
  int OutputOffset() const { return outputOffset_; }
  void SetOutputOffset(int offset) { outputOffset_ = offset; }
  // Bytes of Korean the output wrote for the word; 0 until written and for a word left out.
  int OutputLength() const { return outputLength_; }
  void SetOutputLength(int length) { outputLength_ = length; }
  TWordNode* Prev() const { return prev_; }
  TWordNode* Next() const { return next_; }
  void SetLinks(TWordNode* prev, TWordNode* next) { prev_ = prev; next_ = next; }
  void SetPrev(TWordNode* prev) { prev_ = prev; }
  void SetNext(TWordNode* next) { next_ = next; }
  // The sentence's label for the node's place: greater than its left neighbour's.
  std::uint64_t Order() const { return order_; }
  void SetOrder(std::uint64_t order) { order_ = order; }

  // --- candidates ---
  // Inline: the rules read them for every candidate of every word.
  int GetCandidateCount() const { return hasCandidates_ ? candidates_->Count() : 0; }
  const std::string& GetSurface() const { return hasCandidates_ ? candidates_->Surface() : EmptyText(); }
  const std::string& GetKorean(int i) const { return hasCandidates_ ? candidates_->GetKorean(i) : EmptyText(); }
  const std::string& GetClassCode(int i) const { return hasCandidates_ ? candidates_->GetClassCode(i) : EmptyText(); }
  const std::string& GetSemanticCodes(int i) const {
    return hasCandidates_ ? candidates_->GetSemanticCodes(i) : EmptyText();
  }
  const std::string& GetFeatures(int i) const { return hasCandidates_ ? candidates_->GetFeatures(i) : EmptyText(); }
  const std::string& GetDictionaryCode(int i) const {
    return hasCandidates_ ? candidates_->GetDictionaryCode(i) : EmptyText();
  }
  int GetRule(int i) const { return hasCandidates_ ? candidates_->GetRule(i) : -1; }
  int GetRecordNumber(int i) const { return hasCandidates_ ? candidates_->GetRecordNumber(i) : -1; }
  unsigned char CountByte() const { return countByte_; }
  bool Enabled(int i) const { return i >= 0 && i < kMaxCandidates && enabled_[static_cast<std::size_t>(i)]; }
  void SetEnabled(int i, bool on);
  int GetSelected() const { return selected_; }
  void SetSelected(int i) { selected_ = i; }
  int FixedFlag() const { return fixed_; }
  void SetFixedFlag(int f) { fixed_ = f; }
  char GetInfoType() const;

  // --- ending candidates ---
  void SetEndingSelected(int i);
  int GetEndingSelected() const;
  int GetEndingChoice() const;
  int GetEndingCandidateCount() const;
  const std::string& GetEndingSurface() const;
  int GetEndingLength() const;
  const std::string& GetEndingKorean(int i) const;
  const std::string& GetEndingClassCode(int i) const;
  const std::string& GetEndingSemanticCodes(int i) const;
  const std::string& GetEndingFeatures(int i) const;
  const std::string& GetEndingDictionaryCode(int i) const;
  int GetEndingRule(int i) const;
  int GetEndingRecordNumber(int i) const;
  int GetEndingPunctuationClass(int i) const;
  int GetEndingValue() const;
  bool EndingEnabled(int i) const;

  // --- punctuation features, default choices, phrase code ---
  // 1 when a "J<digit>" feature of candidate i names the punctuation class after the word,
  // -1 when none does.
  int MatchPunctuationFeature(int i) const;
  int EndingMatchesPunctuationFeature(int i) const;
  void SelectDefaultCandidate();
  int SelectDefaultEnding();
  int GetPhraseCode() const;

  // --- generation output: the word's Korean text, as long as it is; empty until generated ---
  const char* KoreanOutput() const { return output_.c_str(); }
  std::string_view KoreanOutputText() const { return output_; }
  // Most texts come from elsewhere and are copied by clear + append, which costs less than the
  // general replace of assign; a text inside this word's own output would be cut by the clear
  // and is left to assign, which copies overlapping text with care.
  void SetKoreanOutput(std::string_view text) {
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto own = reinterpret_cast<std::uintptr_t>(output_.data());
    if (at - own <= output_.size()) {
      output_.assign(text);
      return;
    }
    output_.clear();
    output_.append(text);
  }
  void ClearKoreanOutput() { output_.clear(); }
  char* SecondOutput() { return OutputBuffer(second_); }
  int GetOutputFlag() const { return outputFlag_; }
  void SetOutputFlag(int f) { outputFlag_ = f; }
  // The word's Korean surface made by the generation (engines/j2k/generation, MakeKorean
  // there): kind 0 fills the output text when it is empty and returns it, null when the word
  // produces nothing; another kind inverts this verb before an auxiliary with that ending.
  const char* MakeKorean(int kind = 0, const std::string& ending = {});

  // --- rule steering ---
  int CurrentCandidate() const { return currentCandidate_; }
  int CurrentEnding() const { return currentEnding_; }
  void SetCurrent(int candidate, int ending) { currentCandidate_ = candidate; currentEnding_ = ending; }
  void SetCurrentCandidate(int i) { currentCandidate_ = i; }
  void SetCurrentEnding(int i) { currentEnding_ = i; }
  int StepCount() const { return stepCount_; }
  void SetStepCount(int n) { stepCount_ = n; }
  // The word n places after (n > 0) or before (n < 0) this one; only the low 16 bits of n count.
  // A stretch in parentheses counts as nothing; backwards a "」" is passed over. The word
  // reached gets the steering indices -1 (n != 0) and n as its step count; null past either end.
  TWordNode* Step(int n) final;

  // --- tests (index: the steering index; -1 = the selected candidate, or any enabled one) ---
  int SurfaceIs(std::string_view literal) const;
  int KoreanIs(std::string_view literal, int index) const;
  int ClassIs(std::string_view literal, int index) const;
  int HasSemantic(std::string_view literal, int index) const;
  int SemanticUnder(std::string_view literal, int index) const;
  int HasFeature(std::string_view literal, int index) const;
  int AnyFeatureIn(std::string_view literal, int index) const;
  int DictCodeIs(std::string_view literal, int index) const;
  int EndingSurfaceIs(std::string_view literal) const;
  int EndingKoreanIs(std::string_view literal, int index) const;
  int EndingClassIs(std::string_view literal, int index) const;
  int EndingSemanticIs(std::string_view literal, int index) const;
  int EndingSemanticUnder(std::string_view literal, int index) const;
  int EndingHasFeature(std::string_view literal, int index) const;
  int EndingAnyFeatureIn(std::string_view literal, int index) const;
  int EndingDictCodeIs(std::string_view literal, int index) const;
  int SameSurface(const TWordNode* other) const;
  int SameEndingSurface(const TWordNode* other) const;
  // kRuleEqual: the partner's codes occur among this word's; kRuleUnderAny and kRuleUnderAll:
  // this word's codes lie under a code of the partner's enabled candidates.
  int SemanticWith(const TWordNode* other, int form) const;
  // True when nothing but closing marks follow the word (the positional feature "Ow").
  int IsPhraseEnd() const;

  // --- actions ---
  int SetKorean(int index, const std::string& text);
  int SetEndingKorean(int index, const std::string& text);
  int CopyEndingKorean(const TWordNode* source, int index);
  // The text becomes the features of the selected candidate, or of every enabled one.
  void SetFeatures(const std::string& text);

  // Evaluation by operator type (RuleOperator) and attribute kind (RuleField).
  int Evaluate(int type, int kind, const std::string& literal);
  int EvaluateWith(int type, int kind, TWordNode* other);
  // The same for the rule-definition framework: the operator code is the type, the field
  // number of the left value the kind; another word that is no word node gives 0.
  int EvalWord(int opCode, int field, IJ2KRuleWord* other) final;
  int EvalText(int opCode, int field, const std::string& text) final;

 private:
  template <typename Pred>
  int AnyConcerned(int index, Pred pred) const;
  template <typename Pred>
  int AnyEndingConcerned(int index, Pred pred) const;
  int FeatureTest(std::string_view literal, int index, bool ending) const;
  // The length, the first choices and the count byte of a set just given.
  void CandidatesChanged();
  using OutputBytes = std::array<char, kOutputBytes>;
  static char* OutputBuffer(std::unique_ptr<OutputBytes>& buffer) {
    if (!buffer) buffer = std::make_unique<OutputBytes>();
    return buffer->data();
  }

  // What the passes over a sentence read of every node comes first, in its first two cache
  // lines: the links, the inflection, the place, the choice and the candidate set's count,
  // surface and first two candidates (a long sentence's nodes do not all stay in the cache, so
  // each pass pays for every line of a node it reads). What only the rules and the output read
  // follows the set.
  TWordNode* prev_ = nullptr;
  TWordNode* next_ = nullptr;
  std::unique_ptr<TWordInfo> info_;
  TYougoWord* yougo_ = nullptr;  // info_ as an inflecting word's object; null for any other
  int tokenIndex_ = 0;
  int start_ = 0;
  int length_ = 0;
  int selected_ = -1;
  int fixed_ = 0;
  unsigned char countByte_ = 0;
  bool plain_ = false;
  // Whether candidates_ holds a set, kept here so that the getters do not read the optional's
  // own flag, which lies after the whole set.
  bool hasCandidates_ = false;
  // Held in the node, not apart from it: every word has its set. Mutable as a pointer to it
  // would be: a const node hands out its set for changes, as the rules expect.
  mutable std::optional<TCandidateSet> candidates_;
  std::bitset<kMaxCandidates> enabled_;
  std::uint64_t order_ = 0;
  int currentCandidate_ = -1;
  int currentEnding_ = -1;
  int stepCount_ = 0;
  int outputFlag_ = 0;
  CJ2K_Resources* resources_ = nullptr;
  mutable TWordInfo plainInfo_;  // the information when info_ is null and plain_ is set
  int outputOffset_ = 0;
  int outputLength_ = 0;
  int firstStart_ = 0;
  std::shared_ptr<const std::string> source_;  // null: no text
  std::string output_;
  std::unique_ptr<OutputBytes> second_;
};

}  // namespace j2k
