// The lexicon's context rules: a word takes the Japanese its neighbours call for.
#include "engines/k2j/analysis/context_senses.h"

#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engines/k2j/analysis/context_senses_table.h"
#include "engines/k2j/words/sentence.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j::reading {
namespace {

// One rule: the Japanese and the neighbours that call for it (each between blanks).
struct ContextRule {
  std::string japanese;
  std::string cues;  // " 참석 학생 " (KS X 1001), a blank before and after each word
};

// The rules by their word (KS X 1001), in the order of the file, and the first syllables of
// those words: asked of every word of every sentence, most words are passed at their first
// syllable, looked up in a table of the 2,350 syllables of KS X 1001 (a few hundred bytes).
struct ContextRules {
  static constexpr unsigned kSyllables = 25 * 94;  // leads 0xB0-0xC8, trails 0xA1-0xFE
  std::unordered_map<std::string, std::vector<ContextRule>> byWord;
  std::bitset<kSyllables> heads;
  // The place of the word's first syllable in the table, or kSyllables for another text.
  static unsigned Head(std::string_view w) {
    if (w.size() < 2) return kSyllables;
    const unsigned lead = static_cast<unsigned char>(w[0]), trail = static_cast<unsigned char>(w[1]);
    if (lead < 0xB0 || lead > 0xC8 || trail < 0xA1 || trail > 0xFE) return kSyllables;
    return (lead - 0xB0) * 94 + (trail - 0xA1);
  }
  const std::vector<ContextRule>* Find(const std::string& word) const {
    const unsigned head = Head(word);
    if (head == kSyllables || !heads[head]) return nullptr;
    const auto found = byWord.find(word);
    return found == byWord.end() ? nullptr : &found->second;
  }
};
const ContextRules& Rules() {
  static const ContextRules rules = [] {
    ContextRules r;
    for (const auto& row : ContextSenses) {
      r.byWord[row[0]].push_back({row[1], std::string(" ") + row[2] + " "});
      if (const unsigned head = ContextRules::Head(row[0]); head != ContextRules::kSyllables)
        r.heads.set(head);
    }
    return r;
  }();
  return rules;
}

// The words a rule may look for in a segment: its noun and its predicate's stem.
void AddWordsOf(const TSegment* s, std::vector<std::string_view>* words) {
  if (s->SenseWord != nullptr && !s->SenseWord->GetS().empty())
    words->push_back(s->SenseWord->GetS());
  if (s->PredicateWord != nullptr && !s->PredicateWord->GetS().empty())
    words->push_back(s->PredicateWord->GetS());
}

// Whether one of the words stands between blanks in `cues`.
bool Calls(const std::string& cues, const std::vector<std::string_view>& words) {
  for (const std::string_view w : words) {
    for (std::size_t at = cues.find(w); at != std::string::npos; at = cues.find(w, at + 1)) {
      if (cues[at - 1] == ' ' && cues[at + w.size()] == ' ') return true;
    }
  }
  return false;
}

// The neighbours' words of `s`, up to kContextReach segments on either side.
std::vector<std::string_view> NeighbourWords(TSegment* s) {
  std::vector<std::string_view> words;
  TSegment* before = s->PrevSegment();
  for (int k = 0; k < kContextReach && before != nullptr; ++k, before = before->PrevSegment())
    AddWordsOf(before, &words);
  TSegment* after = s->NextSegment();
  for (int k = 0; k < kContextReach && after != nullptr; ++k, after = after->NextSegment())
    AddWordsOf(after, &words);
  return words;
}

// Whether a rule's Japanese can be a predicate's: a verb or an adjective ends in a hiragana
// (開く, 多い, 静かだ). A noun's sense (列 of 열) is no reading of the stem 열 of 열다.
bool FitsPredicate(const std::string& japanese) {
  const std::size_t n = japanese.size();
  return n >= 2 && static_cast<unsigned char>(japanese[n - 2]) == 0x82 &&
         static_cast<unsigned char>(japanese[n - 1]) >= 0x9F &&
         static_cast<unsigned char>(japanese[n - 1]) <= 0xF1;
}

// Whether the noun of `s` is read as a counter after a numeral (두 배, 3회): that reading
// stays, whatever its neighbours (사과가 두 배 비싸요 stays 二倍, not 二梨); a noun that is no
// counter (두 자리 숫자) may still take a context's sense.
bool CountsAfterNumeral(TSegment* s) {
  if (s->SenseWord->GetP().compare(0, 4, "KA13") != 0) return false;
  const std::string& text = s->GetText();
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return true;
  TSegment* prev = s->PrevSegment();
  if (prev == nullptr || prev->JosaWord != nullptr || prev->PredicateWord != nullptr) return false;
  const std::string& before = prev->GetText();
  if (!before.empty() && before.back() >= '0' && before.back() <= '9') return true;
  return prev->SenseWord != nullptr && prev->SenseWord->GetP().compare(0, 4, "KA12") == 0;
}

}  // namespace

void FitContextSenses(TSegment* first) {
  const ContextRules& rules = Rules();
  for (TSegment* s = first; s != nullptr; s = s->NextSegment()) {
    if (s->Kind == kSegmentPlain) continue;
    // The predicate's stem first (접근하 of 접근할 수), then the noun.
    TWord* const words[] = {s->PredicateWord, s->SenseWord};
    for (TWord* word : words) {
      if (word == nullptr) continue;
      const std::vector<ContextRule>* found = rules.Find(word->GetS());
      if (found == nullptr) continue;
      if (word == s->SenseWord && CountsAfterNumeral(s)) break;
      const std::vector<std::string_view> neighbours = NeighbourWords(s);
      for (const ContextRule& rule : *found)
        if ((word != s->PredicateWord || FitsPredicate(rule.japanese)) &&
            Calls(rule.cues, neighbours)) {
          word->SetD(rule.japanese);
          break;
        }
      break;
    }
  }
}

}  // namespace k2j::reading
