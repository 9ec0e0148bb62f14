// The speaker's pronoun by the speech level of the sentence, and the short forms of the
// pronouns before 의 and 가.
#include "engines/j2k/generation/pronoun_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engines/common/literal.h"
#include "engines/j2k/words/word_fixture.h"

namespace j2k {
namespace {

using fixture::Rec;

struct Case {
  const char* name;
  std::vector<std::pair<const char*, Rec>> words;  // surface, reading
  std::vector<const char*> expected;               // Korean of each word afterwards
  int takenIn;                                     // index of the particle taken in, or -1
};

class PronounForms : public ::testing::TestWithParam<Case> {};

TEST_P(PronounForms, ShapedBySpeechLevelAndParticle) {
  const Case& c = GetParam();
  std::vector<std::unique_ptr<TWordNode>> owned;
  std::vector<TWordNode*> words;
  std::string text;  // the words side by side in one token
  for (const auto& [surface, rec] : c.words) text += Sjis(surface);
  int start = 0;
  for (const auto& [surface, rec] : c.words) {
    TWordNode* w = fixture::Word(surface, {rec});
    w->SetSource(text, start, 0);
    start += static_cast<int>(Sjis(surface).size());
    w->SetSelected(0);
    if (!words.empty()) {
      words.back()->SetNext(w);
      w->SetPrev(words.back());
    }
    owned.emplace_back(w);
    words.push_back(w);
  }
  const auto takenIn = ShapePronouns(words, words.back());
  for (std::size_t i = 0; i < words.size(); ++i)
    EXPECT_EQ(plat::KsToUtf8(words[i]->GetKorean(0)), c.expected[i]) << i;
  EXPECT_EQ(takenIn.size(), c.takenIn < 0 ? 0u : 1u);
  if (c.takenIn >= 0) {
    EXPECT_EQ(std::count(takenIn.begin(), takenIn.end(), words[static_cast<std::size_t>(c.takenIn)]), 1);
    // The pronoun now covers the particle's span too.
    EXPECT_EQ(words[0]->End(), words[static_cast<std::size_t>(c.takenIn)]->End());
  }
}

const Case kCases[] = {
    {"PoliteKeepsHumble",
     {{"私", Rec{"저", "N120"}}, {"は", Rec{"(은)는", "N200"}}, {"行きます", Rec{"갑니다", "N310"}}},
     {"저", "(은)는", "갑니다"}, -1},
    {"PoliteAfterAConsonant",
     {{"私", Rec{"저", "N120"}}, {"は", Rec{"(은)는", "N200"}}, {"食べます", Rec{"먹습니다", "N310"}}},
     {"저", "(은)는", "먹습니다"}, -1},
    {"PlainTakesNa",
     {{"私", Rec{"저", "N120"}}, {"は", Rec{"(은)는", "N200"}}, {"だ", Rec{"(이)다", "N200"}}},
     {"나", "(은)는", "(이)다"}, -1},
    {"HumbleBeforeNo",
     {{"私", Rec{"저", "N120"}}, {"の", Rec{"의", "N200"}}, {"です", Rec{"입니다", "N200"}}},
     {"제", "의", "입니다"}, 1},
    {"PlainBeforeNo",
     {{"私", Rec{"저", "N120"}}, {"の", Rec{"의", "N200"}}, {"ない", Rec{"아니다", "N200"}}},
     {"내", "의", "아니다"}, 1},
    {"BeforeGa",
     {{"君", Rec{"너", "N120"}}, {"が", Rec{"(이)가", "N200"}}, {"行きます", Rec{"갑니다", "N310"}}},
     {"네", "(이)가", "갑니다"}, -1},
    // が that a rule made (을)를 (私が好き) keeps the full form.
    {"GaReadAsObject",
     {{"私", Rec{"저", "N120"}}, {"が", Rec{"(을)를", "N200"}}, {"です", Rec{"입니다", "N200"}}},
     {"저", "(을)를", "입니다"}, -1},
    // Only pronouns: the adnominal あの (저) and a noun stay as they are.
    {"NotAPronoun",
     {{"あの", Rec{"저", "N000"}}, {"人", Rec{"사람", "N110"}}, {"だ", Rec{"(이)다", "N200"}}},
     {"저", "사람", "(이)다"}, -1},
};

INSTANTIATE_TEST_SUITE_P(Sentences, PronounForms, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace j2k
