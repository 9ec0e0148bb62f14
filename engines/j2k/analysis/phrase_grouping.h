// Phrase grouping: the word nodes of a sentence grouped into phrases, each a content word with
// the particles and suffixes that belong to it, for the output and the caller's word choices.
#pragma once

#include <memory>
#include <vector>

#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/words/sentence.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

// One word of a phrase: the class digit of its first candidate, and the node (not owned).
class TPhraseItem {
 public:
  TPhraseItem(int code, TWordNode* node) : code_(code), node_(node) {}
  int GetCode() const { return code_; }
  void SetCode(int code) { code_ = code; }
  TWordNode* GetNode() const { return node_; }
  void SetNode(TWordNode* node) { node_ = node; }

 private:
  int code_;
  TWordNode* node_;
};

struct TPhrase {
  std::vector<TPhraseItem> items;  // in sentence order
  TPhrase* next = nullptr;
  TPhrase* prev = nullptr;
};

class TPhraseTree {
 public:
  // Neither the sentence nor the tokens (for the token types of the words) are owned.
  TPhraseTree(TSentence* sentence, const std::vector<TToken>* tokens);
  TPhraseTree(const TPhraseTree&) = delete;
  TPhraseTree& operator=(const TPhraseTree&) = delete;

  // Groups the sentence's words; called once per tree.
  void Build();
  void AppendPhrase(std::unique_ptr<TPhrase> phrase);

  TPhrase* First() const { return first_; }
  TPhrase* Last() const { return last_; }
  const std::vector<TPhraseItem>& Items() const { return items_; }

 private:
  int TokenType(const TWordNode* node) const;
  // Adds to the phrase, from item i, the words of a class-1 phrase head; answers the first item
  // not added.
  std::size_t AddNounHead(std::size_t i, std::vector<TPhraseItem>& phrase, bool& stop) const;

  TSentence* sentence_;
  const std::vector<TToken>* tokens_;
  std::vector<TPhraseItem> items_;
  std::vector<std::unique_ptr<TPhrase>> phrases_;  // owns the phrases of the list
  TPhrase* first_ = nullptr;
  TPhrase* last_ = nullptr;
};

}  // namespace j2k
