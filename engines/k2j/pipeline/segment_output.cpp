// The texts of a segment's words that the generation reads and writes.
#include "engines/k2j/pipeline/segment_output.h"

#include <string_view>

#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j {

namespace {
// The word whose extra text stands for the predicate: the last of the run of predicate
// words that follows it along NextW.
TYongunWord* LastPredicateOfRun(TYongunWord* w) {
  if (w == nullptr) return nullptr;
  TYongunWord* last = w;
  for (TWord* n = w->GetNextW(); n != nullptr; n = n->GetNextW()) {
    auto* y = dynamic_cast<TYongunWord*>(n);
    if (y == nullptr) break;
    last = y;
  }
  return last;
}
}  // namespace

std::string SenseD(const TSegment& s) { return s.SenseWord ? s.SenseWord->GetD() : std::string(); }
std::string WordS(const TSegment& s) { return s.SenseWord ? s.SenseWord->GetS() : std::string(); }
std::string EndingS(const TSegment& s) {
  return s.EndingWord ? s.EndingWord->GetS() : std::string();
}

std::string PredicateExtra(const TSegment& s) {
  TYongunWord* y = LastPredicateOfRun(s.PredicateWord);
  return y ? y->GetExtra() : std::string();
}
void SetPredicateExtra(TSegment& s, const std::string& extra) {
  if (TYongunWord* y = LastPredicateOfRun(s.PredicateWord)) y->SetExtra(extra);
}

bool MatchWordPair(const TSegment& seg, const std::string& pattern) {
  std::string s = seg.SenseWord ? seg.SenseWord->GetS() : std::string();
  s += seg.PredicateWord ? seg.PredicateWord->GetS() : std::string();
  return pattern == s;
}

std::string_view EndingKey(std::string_view s) {
  while (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == '?')) s.remove_suffix(1);
  return s;
}

// Equal texts have equal keys: comparing the keys alone is enough.
bool MatchEnding(const TSegment& seg, const std::string& pattern) {
  if (seg.EndingWord == nullptr) return false;
  return EndingKey(pattern) == EndingKey(seg.EndingWord->GetS());
}

}  // namespace k2j
