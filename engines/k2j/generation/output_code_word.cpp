// Output codes applied to the words of the word model.
#include "engines/k2j/generation/output_code_word.h"

#include <typeinfo>
#include <utility>

#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/word.h"

namespace {

// ConjugationWordOf, made within its callers: every coded word of every segment asks it.
[[gnu::always_inline]] inline ConjugationWord ViewOf(const TWord& word,
                                                     std::string_view tenseName) {
  ConjugationWord view;
  view.D = word.GetD();
  view.P = word.GetP();
  view.S = word.GetS();
  // An ending word is of its own final class: its type alone tells it, without a search of
  // the class tree.
  if (typeid(word) == typeid(TEomiWord)) {
    const auto* ending = static_cast<const TEomiWord*>(&word);
    view.formCode = ending->GetFormCode();
    view.voice = ending->GetVoice();
    view.quotedCommand = ending->GetQuotedCommand() != 0;
    view.future = ending->IsFuture() != 0;
  }
  if (const TWord* prev = word.GetPrevW()) view.prevPredicateKind = prev->GetPredicateKind();
  view.tenseName = tenseName;
  return view;
}

}  // namespace

ConjugationWord ConjugationWordOf(const TWord& word, std::string_view tenseName) {
  return ViewOf(word, tenseName);
}

void AppendOutputCode(std::string& text, TWord& word, std::string_view tenseName) {
  // What only an ending word has is read by the conjugation of an ending alone (P "KN..."):
  // the word is asked whether it is one only then.
  ConjugationWord view = [&] {
    if (std::string_view(word.GetP()).starts_with("KN")) return ViewOf(word, tenseName);
    ConjugationWord plain;
    plain.D = word.GetD();
    plain.P = word.GetP();
    plain.S = word.GetS();
    if (const TWord* prev = word.GetPrevW()) plain.prevPredicateKind = prev->GetPredicateKind();
    plain.tenseName = tenseName;
    return plain;
  }();
  AppendOutputCode(text, view);
  word.SetD(std::move(view.D));
}

std::string ApplyOutputCode(std::string text, TWord& word, std::string_view tenseName) {
  AppendOutputCode(text, word, tenseName);
  return text;
}
