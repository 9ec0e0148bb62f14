// The members of TSegment that the generation reads and writes: the texts of its words.
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

// These getters give an empty string for a word the segment lacks, and the setters then do
// nothing. Callers need no null test, but cannot tell a missing word from an empty text.
std::string TSegment::GetSenseD() const { return SenseWord ? SenseWord->GetD() : std::string(); }
std::string TSegment::GetWordS() const { return SenseWord ? SenseWord->GetS() : std::string(); }
std::string TSegment::GetPredicateD() const {
  return PredicateWord ? PredicateWord->GetD() : std::string();
}
void TSegment::SetPredicateD(const std::string& d) {
  if (PredicateWord) PredicateWord->SetD(d);
}
std::string TSegment::GetEndingS() const { return EndingWord ? EndingWord->GetS() : std::string(); }
void TSegment::SetEndingD(const std::string& d) {
  if (EndingWord) EndingWord->SetD(d);
}

namespace {
// The word whose extra text stands for the predicate: the last of the run of predicate
// words that follows it along NextW.
TYongunWord* LastPredicateOfRun(TYongunWord* w) {
  if (w == nullptr) return nullptr;
  TYongunWord* last = w;
  // The first word of another class ends the run: in predicate, predicate, ending, predicate, the
  // second word is returned.
  for (TWord* n = w->GetNextW(); n != nullptr; n = n->GetNextW()) {
    auto* y = dynamic_cast<TYongunWord*>(n);
    if (y == nullptr) break;
    last = y;
  }
  return last;
}

std::string TrimTrailingMarks(std::string s) {
  while (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == '?')) s.pop_back();
  return s;
}
}  // namespace

// GetPredicateD reads PredicateWord itself, but the extra text is read and set on the last word of
// its run, so the two can concern different words.
std::string TSegment::GetPredicateExtra() const {
  TYongunWord* y = LastPredicateOfRun(PredicateWord);
  return y ? y->GetExtra() : std::string();
}
void TSegment::SetPredicateExtra(const std::string& extra) {
  if (TYongunWord* y = LastPredicateOfRun(PredicateWord)) y->SetExtra(extra);
}

bool TSegment::MatchWordPair(const std::string& pattern) const {
  // The spellings are joined with no separator: 공부 and 하 match the pattern 공부하. With neither word,
  // only an empty pattern matches.
  std::string s = SenseWord ? SenseWord->GetS() : std::string();
  s += PredicateWord ? PredicateWord->GetS() : std::string();
  return pattern == s;
}

bool TSegment::MatchEnding(const std::string& pattern) const {
  if (EndingWord == nullptr) return false;
  const std::string s = EndingWord->GetS();
  // Trailing commas, full stops and question marks are ignored on both sides, so 지? matches 지,
  // while an exclamation mark still counts. A pattern of marks alone matches an ending whose S is
  // empty.
  return pattern == s || TrimTrailingMarks(pattern) == TrimTrailingMarks(s);
}
