// Phrase grouping of a sentence's words.
#include "engines/j2k/analysis/phrase_grouping.h"

#include <algorithm>

#include "engines/j2k/analysis/symbol_text.h"

namespace j2k {
namespace {

int NodeClassDigit(const TWordNode* node) {
  const std::string& code = node->GetClassCode(0);
  return code.empty() ? 0 : code[0];
}

// One double-byte character of class 1: a single-kanji word that joins the noun before it.
bool SingleCharacterNoun(const TPhraseItem& item) {
  const std::string& s = item.GetNode()->GetSurface();
  return item.GetCode() == '1' && s.size() == 2 && static_cast<unsigned char>(s[0]) >= 0x80;
}

// Room for the words of a sentence made at once; a longer sentence grows it.
constexpr std::size_t kUsualSentenceWords = 16;

}  // namespace

TPhraseTree::TPhraseTree(TSentence* sentence, const std::vector<TToken>* tokens)
    : sentence_(sentence), tokens_(tokens) {}

void TPhraseTree::AppendPhrase(std::size_t from, std::size_t to) {
  TPhrase& p = phrases_.emplace_back();
  p.items = std::span<const TPhraseItem>(items_).subspan(from, to - from);
  if (!last_) {
    first_ = last_ = &p;
    return;
  }
  last_->next = &p;
  p.prev = last_;
  last_ = &p;
}

int TPhraseTree::TokenType(const TWordNode* node) const {
  const int t = node->TokenIndex();
  if (!tokens_ || t < 0 || static_cast<std::size_t>(t) >= tokens_->size()) return 0;
  return (*tokens_)[static_cast<std::size_t>(t)].type;
}

std::size_t TPhraseTree::AddNounHead(std::size_t i, bool& stop) const {
  const std::size_t n = items_.size();
  auto code = [&](std::size_t k) { return items_[k].GetNode()->GetPhraseCode(); };
  // A chain of words that continue the phrase.
  int c = code(i);
  if (c == kPhraseContinues) {
    while (i + 1 < n && (c = code(i + 1)) == kPhraseContinues) ++i;
    ++i;
    if (i >= n) return n;
  }
  if (c == 0) {
    if (TokenType(items_[i].GetNode()) == kTokenJapanese) {
      // Single-kanji words inside the same token join a noun before them, the token's last word
      // does not; after a predicate a single-kanji noun is a word of its own (입력한 값이).
      std::size_t k = i + 1;
      for (; k + 1 < n && items_[k + 1].GetNode()->TokenIndex() == items_[k].GetNode()->TokenIndex() &&
             SingleCharacterNoun(items_[k]) && NodeClassDigit(items_[k - 1].GetNode()) == '1';
           ++k) {
        if (IsSymbolText(items_[k].GetNode()->GetSurface())) {
          stop = true;
          break;
        }
      }
      i = k;
    } else {
      stop = true;
      ++i;
    }
  }
  if (i < n && !stop && code(i) == kPhraseZ7) {
    while (i + 1 < n && code(i + 1) == kPhraseZ7) ++i;
    ++i;
  }
  return i;
}

void TPhraseTree::Build(TSentence* sentence, const std::vector<TToken>* tokens) {
  sentence_ = sentence;
  tokens_ = tokens;
  Build();
}

void TPhraseTree::Build() {
  items_.clear();
  items_.reserve(kUsualSentenceWords);
  for (TWordNode* w = sentence_ ? sentence_->First() : nullptr; w; w = sentence_->Seek(1)) {
    items_.emplace_back(NodeClassDigit(w), w);
  }
  // Every phrase is the stretch of items from its first word up to the next phrase's.
  const std::size_t n = items_.size();
  phrases_.clear();
  first_ = last_ = nullptr;
  phrases_.reserve(n);  // a phrase takes at least one word
  for (std::size_t i = 0; i < n;) {
    bool stop = false;
    std::size_t j = i + 1;
    switch (items_[i].GetCode()) {
      case '0': case '3': case '4': case '5': case '7': case '8': case '9':
        break;
      case '1':
        j = std::max(AddNounHead(i, stop), i + 1);  // every phrase takes at least its first word
        break;
      default:  // a particle begins the sentence, or a word of another class
        stop = true;
        break;
    }
    // The particles of the same token that follow.
    for (; j < n && !stop; ++j) {
      if (items_[j].GetNode()->TokenIndex() != items_[j - 1].GetNode()->TokenIndex()) break;
      if (items_[j].GetCode() != '2') break;
    }
    AppendPhrase(i, j);
    i = j;
  }
}

}  // namespace j2k
