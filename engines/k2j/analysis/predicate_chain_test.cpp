// Predicate word chains: the word before the first ending, the retagging of 않, the copies
// of a predicate chain and the insertion of a predicate copy before the endings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engines/common/literal.h"
#include "engines/k2j/words/yongun_word.h"

namespace {

using k2j::Ks;

void Link(const std::vector<TWord*>& words) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    words[i]->SetNextW(words[i + 1]);
    words[i + 1]->SetPrevW(words[i]);
  }
}

std::string Tags(TWord* first) {
  std::string out;
  for (TWord* w = first; w != nullptr; w = w->GetNextW()) out += w->GetP() + " ";
  return out;
}

TEST(PredicateChainTest, LastWordBeforeTheEndings) {
  TYongunWord p, a;
  TWord e;
  p.SetP("KD15");
  a.SetP("KD10");
  e.SetP("KN15");
  Link({&p, &a});
  EXPECT_EQ(p.LastOfKNRun(), &a);
  Link({&p, &e});
  EXPECT_EQ(p.LastOfKNRun(), &p);
}

TEST(PredicateChainTest, RetagsAnhAfterAVerb) {
  struct Case {
    const char* s;
    const char* p;
    int flag;
    const char* result;
  };
  const Case cases[] = {
      {"않", "KF05", 1, "KD05"},
      {"않", "KF05", 0, "KF05"},
      {"않", "KF25", 1, "KF25"},  // a copula tag stays
      {"좋", "KF05", 1, "KF05"},
  };
  for (const Case& c : cases) {
    TWord w;
    w.SetS(Ks(c.s));
    w.SetP(c.p);
    w.RetagAnhAsVerb(c.flag);
    EXPECT_EQ(w.GetP(), c.result) << c.p << c.flag;
  }
}

TEST(PredicateChainTest, DEndingClass) {
  TWord w;
  w.SetD(k2j::Sjis("静かだ"));
  EXPECT_EQ(w.GetDEndingClass(), 2);
  w.SetD(k2j::Sjis("良い"));
  EXPECT_EQ(w.GetDEndingClass(), 1);
  w.SetD(k2j::Sjis("食べる"));
  EXPECT_EQ(w.GetDEndingClass(), 0);
  w.SetD("");
  EXPECT_EQ(w.GetDEndingClass(), 0);
  // Only a whole character counts: a last byte equal to the trail byte of だ (0xBE) or い
  // (0xA2) after another lead byte, or alone, is another character.
  const struct {
    std::string d;
    int dClass;
  } cases[] = {
      {k2j::Sjis("だ"), 2},   {k2j::Sjis("い"), 1},   {k2j::Sjis("だい"), 1},
      {k2j::Sjis("いだ"), 2}, {"\xBE", 0},           {"\xA2", 0},
      {"a\xBE", 0},          {"\x83\xBE", 0},       {"\x83\xA2", 0},
  };
  for (const auto& c : cases) {
    w.SetD(c.d);
    EXPECT_EQ(w.GetDEndingClass(), c.dClass) << c.d;
  }
}

TEST(PredicateChainTest, CopyChainLinksCopies) {
  TYongunWord p, a, k;
  p.SetP("KD15");
  p.SetExtra("x");
  a.SetP("KD10");
  k.SetP("KF21");
  TYongunWord head;
  head.CopyChain(&p, &a, &k);
  EXPECT_EQ(head.GetExtra(), "x");
  EXPECT_EQ(Tags(&head), "KD15 KD10 KF21 ");
  ASSERT_NE(head.GetNextW(), nullptr);
  EXPECT_NE(head.GetNextW(), &a);
  EXPECT_EQ(head.GetNextW()->GetPrevW(), &head);
  delete head.GetNextW()->GetNextW();
  delete head.GetNextW();
  // Without a second word the third follows the head.
  TYongunWord head2;
  head2.CopyChain(&p, nullptr, &k);
  EXPECT_EQ(Tags(&head2), "KD15 KF21 ");
  delete head2.GetNextW();
}

TEST(PredicateChainTest, TransferEndingTagsInsertsBeforeTheEndings) {
  TYongunWord p;
  TWord e;
  p.SetP("KD15");
  e.SetP("KN15");
  Link({&p, &e});
  TYongunWord source, pred;
  source.SetP("KD10");
  pred.SetP("KD11");
  pred.SetExtra("ext");
  TWord predEnding;
  predEnding.SetP("KN11");
  Link({&pred, &predEnding});  // its next word is an ending: no follower is copied
  p.TransferEndingTags(&source, &pred);
  EXPECT_EQ(Tags(&p), "KD15 KD10 KN15 ");
  auto* copy = dynamic_cast<TYongunWord*>(p.GetNextW());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetExtra(), "ext");
  EXPECT_EQ(e.GetPrevW(), copy);
  delete copy;
}

}  // namespace
