// Completion of an ending word by its form code: its normalised surface, its tag and its
// Japanese output code, from the dictionary's ending entries or from the nominal forms; and
// the filling of an ending word with the voice decided by an object particle before it.
#pragma once

#include <string>

class TAnalysisContext;
class TEomiWord;
class TWord;

namespace k2j {

int FillEndingWord(TAnalysisContext& context, TEomiWord* ending, TWord* predicate,
                   const std::string& text);
int CompleteEnding(TAnalysisContext& context, const std::string& s, int formCode,
                   TEomiWord* ending, int& flag);
// The nominal form `mode` of the ending after `text`, from the dictionary of `ctx` (which
// may be null: then only the forms that need no look-up are made).
int GenNominalEnding(TAnalysisContext* ctx, TEomiWord* ending, const std::string& text, int mode,
                     int& flag);

}  // namespace k2j
