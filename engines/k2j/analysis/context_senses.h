// The senses of words that their neighbours decide where no sense rule of the catalogue does:
// the lexicon's context rules (data/k2j/context_senses.txt). Each names a word (a noun, or a
// predicate's stem), the Japanese it takes and the words (nouns or stems) that call for it
// when one of them stands near it in the sentence: 전원 is 全員 beside 참석 or 학생, 접근하
// アクセスする beside 파일 or 서버. Without such a neighbour the word keeps its usual reading.
#pragma once

class TSegment;

namespace k2j::reading {

// How many words before and after a word its context rules look at.
inline constexpr int kContextReach = 4;

// Applies the context rules to every word of the sentence that begins at `first` (its main
// chain, after the sense rules). The first rule of a word whose neighbour stands there wins.
void FitContextSenses(TSegment* first);

}  // namespace k2j::reading
