// The passes that read a Korean word as a predicate: contracted vowels, an elided ㅡ, the
// negation prefixes 안 and 못, an omitted copula, a noun followed by a predicate; and the
// particle after a phrase hit.
#pragma once

#include <string>
#include <string_view>

class TAnalysisContext;

namespace k2j {

int AddJosaReading(TAnalysisContext& context, const std::string& rest);
int SplitContraction(TAnalysisContext& context, const std::string& text);
int RestoreVowelContraction(TAnalysisContext& context, const std::string& text);
// False when RestoreVowelContraction reads nothing in `text` for certain: no stem of the
// caches conjugates to it and no negation prefix begins it. It changes nothing and reads
// only the text and the stem tables (the answer holds while they do), where the reading
// costs an analysis.
bool MayRestoreVowelContraction(const TAnalysisContext& context, const std::string& text);
// False when MayRestoreVowelContraction is false for every text of three syllables or more
// that begins with the two syllables `start` holds: it reads only those two.
bool MayBeginVowelContraction(const TAnalysisContext& context, std::string_view start);
int ExpandContractions(TAnalysisContext& context, std::string& word);
int RestoreCopula(TAnalysisContext& context, std::string& word);
int SplitNounPredicate(TAnalysisContext& context, std::string& word);

}  // namespace k2j
