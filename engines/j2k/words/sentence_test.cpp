// The sentence's ordered insertion with replacement, against a plain model of it: a list
// walked whole from its head for every word.
#include "engines/j2k/words/sentence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using j2k::TSentence;
using j2k::TWordNode;

struct Item {
  int id, token, start, end;
  bool operator==(const Item&) const = default;
};

// The insertion as a plain walk over the whole list: the words of the token that the new word
// replaces are removed (flag 0: those starting where it starts; flag 1: those ending inside it),
// then it goes before the first word of its token ending where it ends or later, or before the
// first word of a later token whose left neighbour ends before it ends (ends of different tokens
// are compared as they are), or last.
int ModelAdd(std::vector<Item>& list, const Item& n, int flag) {
  int result = 0;
  for (std::size_t i = 0; i < list.size();) {
    const Item& p = list[i];
    const bool replaced = p.token == n.token &&
                          (flag == 0 ? p.start == n.start : n.start < p.end && p.end <= n.end);
    if (replaced) {
      result -= p.end - p.start;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  std::size_t q = 0;
  for (; q < list.size(); ++q) {
    if (list[q].token > n.token && (q == 0 || list[q - 1].end < n.end)) break;
    if (list[q].token == n.token && list[q].end >= n.end) break;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(q), n);
  return result + n.end - n.start;
}

std::vector<Item> Listed(const TSentence& s, const std::vector<TWordNode*>& made) {
  std::vector<Item> out;
  for (TWordNode* w = s.GetHead(); w; w = w->Next()) {
    int id = -1;
    for (std::size_t i = 0; i < made.size(); ++i)
      if (made[i] == w) id = static_cast<int>(i);
    out.push_back({id, w->TokenIndex(), w->Start(), w->End()});
  }
  return out;
}

// Random words over a few tokens, laid mostly in reading order (as the analysis lays them) with
// words of earlier tokens now and then (as the merges at the sentence end do), with and without
// a listed word of the token as the place to search from. One sentence is cleared and reused for
// every round; a round starts at any token, and its earlier words may lie below its first. In
// every other round most words of a token start where its last word ended or just after (a
// long run read word by word), now and then one starts or ends inside the words before it.
TEST(SentenceAddWord, PlacesAndReplacesAsTheWholeListWalk) {
  std::mt19937 random(20240611);
  TSentence sentence(nullptr, nullptr, nullptr);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    sentence.Clear();
    std::vector<Item> model;
    std::vector<TWordNode*> made;
    const std::string text(512, 'a');
    const bool readingOrder = round % 2 == 1;
    const int first = static_cast<int>(random() % 8);
    const int lowest = std::max(0, first - 3);
    int reading = first;
    std::vector<int> read(8 + 60, 0);  // where each token's last word ended
    for (int step = 0; step < 60; ++step) {
      const int kind = static_cast<int>(random() % 10);
      int token = reading;
      if (kind < 3) token = lowest + static_cast<int>(random() % (reading - lowest + 1));
      if (kind == 9) reading += 1;
      int& at = read[static_cast<std::size_t>(token)];
      const bool inOrder = readingOrder && random() % 5 != 0;
      const int start = inOrder ? at + static_cast<int>(random() % 2)
                                : static_cast<int>(random() % static_cast<unsigned>(readingOrder ? std::max(at, 24) : 24));
      const int length = 1 + static_cast<int>(random() % 8);
      at = std::max(at, start + length);
      const int flag = static_cast<int>(random() % 2);
      auto* w = new TWordNode;
      w->SetSource(text, start, token);
      w->SetLength(length);
      const Item item{static_cast<int>(made.size()), token, start, start + length};
      made.push_back(w);
      TWordNode* near = nullptr;
      if (random() % 2 == 0) {
        for (TWordNode* v = sentence.GetHead(); v; v = v->Next())
          if (v->TokenIndex() == token && random() % 3 == 0) near = v;
      }
      const int expected = ModelAdd(model, item, flag);
      ASSERT_EQ(sentence.AddWord(w, flag, near), expected) << "step " << step;
      ASSERT_EQ(Listed(sentence, made), model) << "step " << step;
      for (TWordNode*& m : made)
        if (std::find_if(model.begin(), model.end(), [&](const Item& i) { return made[static_cast<std::size_t>(i.id)] == m; }) == model.end())
          m = nullptr;  // deleted by the sentence: never compared again
    }
  }
}

}  // namespace
