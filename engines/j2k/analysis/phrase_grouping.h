// Phrase grouping: the word nodes of a sentence grouped into phrases, each a content word with
// the particles and suffixes that belong to it, for the output and the caller's word choices.
#pragma once

#include <span>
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

// A phrase's words are a stretch of the tree's items, in sentence order: a phrase holds no
// storage of its own.
struct TPhrase {
  std::span<const TPhraseItem> items;
  TPhrase* next = nullptr;
  TPhrase* prev = nullptr;
};

class TPhraseTree {
 public:
  // Neither the sentence nor the tokens (for the token types of the words) are owned.
  TPhraseTree(TSentence* sentence, const std::vector<TToken>* tokens);
  // A tree whose sentence is given when it is built.
  TPhraseTree() : TPhraseTree(nullptr, nullptr) {}
  TPhraseTree(const TPhraseTree&) = delete;
  TPhraseTree& operator=(const TPhraseTree&) = delete;

  // Groups the sentence's words, in place of the phrases built before.
  void Build();
  // The same over another sentence: one tree serves sentence after sentence, its storage kept.
  void Build(TSentence* sentence, const std::vector<TToken>* tokens);

  TPhrase* First() const { return first_; }
  TPhrase* Last() const { return last_; }
  const std::vector<TPhraseItem>& Items() const { return items_; }

 private:
  int TokenType(const TWordNode* node) const;
  // The end of the words of a class-1 phrase head that begins at item i: the first item not
  // taken.
  std::size_t AddNounHead(std::size_t i, bool& stop) const;
  // Makes items [from, to) the next phrase of the list.
  void AppendPhrase(std::size_t from, std::size_t to);

  TSentence* sentence_;
  const std::vector<TToken>* tokens_;
  std::vector<TPhraseItem> items_;
  // The phrases of the list, made in one block: room for one per word is kept before the first
  // is made, so that the links between them stay valid.
  std::vector<TPhrase> phrases_;
  TPhrase* first_ = nullptr;
  TPhrase* last_ = nullptr;
};

}  // namespace j2k
