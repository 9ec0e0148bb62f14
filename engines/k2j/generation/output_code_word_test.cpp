// Tests of applying an output code to a word of the sentence.
#include "engines/k2j/generation/output_code_word.h"

#include <gtest/gtest.h>

#include "engines/common/test_texts.h"
#include <initializer_list>
#include <typeinfo>

#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

TEST(ApplyOutputCodeOnWords, ReadsTheEndingWordAndUpdatesItsD) {
  TWord predicate;
  predicate.SetP("KD10");
  TEomiWord ending;
  ending.SetP("KN16");
  ending.SetS(Ks("라."));
  ending.SetD(Sjis("gから"));
  ending.SetFormCode(6);
  ending.SetPrevW(&predicate);

  ConjugationWord view = ConjugationWordOf(ending);
  EXPECT_EQ(view.formCode, 6);
  EXPECT_EQ(view.prevPredicateKind, 1);

  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("書く"), ending)), "書け.");
  EXPECT_EQ(ending.GetD(), ".");
}

TEST(ApplyOutputCodeOnWords, PlainWordKeepsNoEndingFacts) {
  TWord word;
  word.SetD(Sjis("iない"));
  EXPECT_EQ(ConjugationWordOf(word).formCode, -1);
  EXPECT_EQ(FromSjis(ApplyOutputCode(Sjis("見る"), word)), "見ない");
  EXPECT_EQ(FromSjis(word.GetD()), "ない");
}

// Only an ending word has ending facts: a word of another kind carrying an ending's tag, whose
// class too is made from the plain word, is read as a plain word.
TEST(ApplyOutputCodeOnWords, OtherWordKindsKeepNoEndingFactsUnderAnEndingTag) {
  TWord plain;
  TYongunWord predicate;
  TJosaWord particle;
  TSenseWord sense;
  for (TWord* word : std::initializer_list<TWord*>{&plain, &predicate, &particle, &sense}) {
    word->SetP("KN16");
    word->SetD(Sjis("gから"));
    const ConjugationWord view = ConjugationWordOf(*word);
    EXPECT_EQ(view.formCode, -1) << typeid(*word).name();
    EXPECT_EQ(view.voice, 0) << typeid(*word).name();
  }
}

}  // namespace
