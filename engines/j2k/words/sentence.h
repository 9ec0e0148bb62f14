// A Japanese sentence as a list of word nodes in reading order, and the passes that run on it at
// the sentence end: the katakana-name and compound merges, the candidate selection with the
// selection rules and the special rules, and the adjustments after it.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engines/j2k/words/rule_table.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

class SentenceOwner;
struct SpecialRuleCursors;

class TSentence {
 public:
  TSentence(SentenceOwner* owner, SpecialRuleCursors* specialCursors, const SenseRuleDispatcher* dispatcher);
  ~TSentence();
  TSentence(const TSentence&) = delete;
  TSentence& operator=(const TSentence&) = delete;

  void Clear();
  // Inserts the node (taking ownership) in token and end order, first removing the nodes of its
  // token that it replaces: with flag 0 those starting where it starts, with flag 1 those ending
  // inside it. Answers its length minus the lengths removed. `near`, a listed node of the token
  // when the caller knows one, shortens the search for the token's nodes.
  int AddWord(TWordNode* node, int flag, TWordNode* near = nullptr);

  TWordNode* GetHead() const { return head_; }
  TWordNode* GetTail() const { return tail_; }
  TWordNode* GetCurrent() const { return current_; }
  TWordNode* First() { return current_ = head_; }
  TWordNode* Last() { return current_ = tail_; }
  // Inline: the passes over a sentence step through it by Seek(1).
  TWordNode* Seek(int n) {
    if (n < 0) return current_ = nullptr;
    TWordNode* w = current_;
    for (int k = 0; k < n && w; ++k) w = w->Next();
    return current_ = w;
  }
  TWordNode* Back(int n);

  TWordNode* ApplyRules(CJ2K_Resources* resources);
  int SelectCandidates(CJ2K_Resources* resources);
  void AfterSelection();

  int MergeKatakanaWords();
  // The next join of a katakana name with its neighbours, searched from `from` (or the tail)
  // towards the head.
  TWordNode* FindKatakanaMerge(TWordNode* from = nullptr);
  int MergeCompounds();
  // The next noun entry covering a word, searched from `from` (or the head) towards the tail;
  // `place` is set to the word it replaces.
  CRecList FindCompound(std::string& source, int& start, int& tokenIndex, TWordNode* from = nullptr,
                        TWordNode** place = nullptr);

  // Steps of the selection, public for the passes that share them.
  void FallbackCandidate(TWordNode* w);
  void FallbackEnding(TWordNode* w);
  void ApplyKjFeature(TWordNode* w);
  void ApplyZnAgreement(TWordNode* w);
  TWordNode* FindReadingMerge();

 private:
  void Unlink(TWordNode* n);
  struct TokenNodes;
  TokenNodes& NodesOf(int token);
  void NoteDescent(TWordNode* node);
  void LabelPlace(TWordNode* n);
  TWordNode* FirstCandidate(int tokenIndex, TWordNode* near = nullptr) const;
  void SelectWord(TWordNode* w);
  void SelectEnding(TWordNode* w);
  CRecList SearchWithEnding(TWordNode* u);
  CRecList SearchFollowingWord(TWordNode* u);
  CRecList SearchOwnText(TWordNode* u);

  SentenceOwner* owner_;
  SpecialRuleCursors* specialCursors_;
  const SenseRuleDispatcher* dispatcher_;
  TWordNode* head_ = nullptr;
  TWordNode* tail_ = nullptr;
  TWordNode* current_ = nullptr;
  bool inTokenOrder_ = true;  // every node's token index is at least its left neighbour's
  // What is known of the listed nodes of each token from tokenBase_ on: a sentence's tokens are
  // a short run of the text's, so they are indexed from the lowest token seen since Clear. The
  // lowest and highest starts and ends are bounds that removals leave as they are; they tell
  // most words of a long token, laid one after another, that they replace none of its nodes.
  // The first node is the token's leftmost while the list is in token order (its nodes then lie
  // together from it on); a listed node or null in any case.
  struct TokenNodes {
    int listed = 0;
    int minStart = INT_MAX;
    int maxStart = INT_MIN;
    int minEnd = INT_MAX;
    int maxEnd = INT_MIN;
    TWordNode* first = nullptr;
  };
  std::vector<TokenNodes> tokenNodes_;
  int tokenBase_ = 0;
  std::vector<TWordNode*> descents_;         // nodes whose right neighbour has a lower token
  // After AddWord: the rightmost node whose left neighbour changed; null for the tail.
  TWordNode* changedTo_ = nullptr;
  // After AddWord: the leftmost node whose right neighbour changed; null for the head.
  TWordNode* changedFrom_ = nullptr;
};

}  // namespace j2k
