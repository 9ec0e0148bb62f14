// Stems, endings and reading segments: a candidate predicate stem matched against the stems
// of the analysis caches, its ending parsed (a nominal ending with a particle, or a
// connective with an auxiliary predicate), and every fitting analysis made a reading segment
// of the word; and the noun + particle pass.
#pragma once

#include <string>
#include <string_view>

class TAnalysisContext;
class TEomiWord;
class TJosaWord;
class TSegment;
class TWord;
class TYongunWord;

namespace k2j {

int AnalyzeNounJosa(TAnalysisContext& context, const std::string& text, int afterSymbol);
// With `ownGroupsTried`, the caller has just tried the stem groups that the candidate's
// first two syllables lead to, for the same `full` and with nothing found and nothing
// changed since: only the 르 retry, which reads the candidate's length, is left to try.
int AnalyzeStem(TAnalysisContext& context, int cacheChoice, const std::string& candidate,
                const std::string& full, const TWord* entry, const std::string& nounPrefix,
                int negated, int noAux, bool ownGroupsTried = false);
// False when AnalyzeStem(context, 0, candidate, full, nullptr, ...) finds no stem for certain.
bool MayAnalyzeStem(const TAnalysisContext& context, const std::string& candidate,
                    const std::string& full);
// The same, asked further: false also when stems begin the text but none of them conjugates
// to `full`, which costs a match of each stem of the groups. It reads only the text and the
// stem tables.
bool AnyStemConjugates(const TAnalysisContext& context, const std::string& candidate,
                       const std::string& full);
// False when AnyStemConjugates is false for every text of three syllables or more that
// begins with the two syllables `start` holds (candidate and full text alike).
bool AnyStemMayBegin(const TAnalysisContext& context, std::string_view start);
int AnalyzeEnding(TAnalysisContext& context, const std::string& nounPrefix,
                  TYongunWord* predicate, TYongunWord* aux, const std::string& dPrefix,
                  int noAux);
int AnalyzeAuxiliary(TAnalysisContext& context, const std::string& nounPrefix,
                     TYongunWord* predicate, TEomiWord* ending);
int AnalyzeNominalJosa(TAnalysisContext& context, const std::string& text,
                       TYongunWord* predicate, TYongunWord* aux, TEomiWord* ending);
int AddNounReading(TAnalysisContext& context, int kind, const std::string& noun,
                   TJosaWord* particle);
int AddPredicateReading(TAnalysisContext& context, int kind, const std::string& noun,
                        TYongunWord* predicate, TYongunWord* aux, TYongunWord* copula,
                        TEomiWord* ending, TJosaWord* particle, const std::string& note);
int PrevIsVerb(TAnalysisContext& context);
int AllowsAuxiliary(TAnalysisContext& context, const std::string& text, TSegment* segment);
int MatchCopula(TAnalysisContext& context, const std::string& text, TYongunWord* predicate);

}  // namespace k2j
