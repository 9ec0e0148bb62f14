// Candidate sets: which hits of a look-up become one word's candidates, their kinds, the cap of
// examined hits, and the hits kept back.
#include "engines/j2k/words/candidate_set.h"

#include <gtest/gtest.h>

#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::Hits;
using fixture::Rec;

int CountRemaining(const TCandidateSet& set) {
  int n = 0;
  for (const CRecData* h = set.RemainingHits(); h; h = h->next.get()) ++n;
  return n;
}

TEST(CandidateSet, GroupsByClassGroupOfTheSelectionCharacter) {
  struct Case {
    char g;
    const char* first;
    const char* second;
    int expected;
  } cases[] = {
      {'8', "I110", "I117", 1}, {'0', "I117", "I118", 2}, {'0', "I117", "I119", 1},
      {'1', "I11;", "I11=", 2}, {'2', "I117", "I113", 2}, {'2', "I113", "I117", 1},
      {'4', "I119", "I11:", 2}, {'4', "I117", "I119", 1}, {'5', "I11=", "I117", 2},
      {'6', "I110", "I118", 2}, {'6', "I115", "I11<", 2}, {'6', "I113", "I114", 1},
      {'>', "I117", "I119", 2}, {'A', "I114", "I118", 2}, {'A', "I113", "I115", 1},
      {' ', "I110", "I11;", 2}, {'8', "I115", "I115", 2},
  };
  for (const Case& c : cases) {
    TCandidateSet set(Hits("山", {{"산", c.first}, {"메", c.second}}), c.g);
    EXPECT_EQ(set.Count(), c.expected) << c.g << " " << c.first << " " << c.second;
    EXPECT_EQ(CountRemaining(set), 0);  // a dropped hit is deleted, not kept
  }
}

TEST(CandidateSet, StopsAtAnotherDigitOrSurfaceAndKeepsTheRest) {
  TCandidateSet set(Hits("山", {{"산", "N110"}, {"메", "V410"}, {"뫼", "N110"}}), ' ');
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(CountRemaining(set), 2);
  const CRecList taken = set.TakeRemainingHits();
  EXPECT_EQ(taken->Count(), 2);
  EXPECT_EQ(set.RemainingHits(), nullptr);

  CRecList two = Hits("山", {{"산", "N910"}, {"메", "N110"}});  // a first digit 9 also takes 1
  two->next->next = Hits("山川", {{"산천"}});
  TCandidateSet nine(std::move(two), ' ');
  EXPECT_EQ(nine.Count(), 2);
  EXPECT_EQ(CountRemaining(nine), 1);
}

// The set takes its surface from its first hit, and later hits still join only with that very
// surface, whether it is held in place or on the heap.
TEST(CandidateSet, TheFirstHitsSurfaceIsTheSetsAndJoinsTheHitsThatShareIt) {
  // 2, 15, 16 and 20 bytes
  for (const char* surface : {"山", "山川草木国土悉a", "山川草木国土悉皆", "山川草木国土悉皆成仏"}) {
    CRecList hits = Hits(surface, {{"산"}, {"메"}});
    hits->next->next = Hits("山山", {{"뫼"}});
    TCandidateSet set(std::move(hits), ' ');
    EXPECT_EQ(set.Surface(), Sjis(surface));
    EXPECT_EQ(set.SurfaceLength(), static_cast<int>(Sjis(surface).size()));
    EXPECT_EQ(set.Count(), 2) << surface;
    EXPECT_EQ(set.GetKorean(1), Ks("메"));
    ASSERT_NE(set.RemainingHits(), nullptr);
    EXPECT_EQ(set.RemainingHits()->surface, Sjis("山山"));
  }
}

TEST(CandidateSet, GoAndIOfVerbsTakeClassesZeroAndOneUnderSixAndSeven) {
  for (const char* surface : {"行", "い"}) {
    TCandidateSet six(Hits(surface, {{"가", "V41;"}, {"있", "V410"}, {"이", "V411"}}), '6');
    EXPECT_EQ(six.Count(), 3) << surface;
    TCandidateSet eight(Hits(surface, {{"가", "V41;"}, {"있", "V410"}}), '8');
    EXPECT_EQ(eight.Count(), 1) << surface;
  }
}

TEST(CandidateSet, ExaminesAtMostAHundredHits) {
  std::vector<Rec> recs(150, Rec{"가"});
  TCandidateSet set(Hits("か", recs), ' ');
  EXPECT_EQ(set.Count(), kMaxCandidates);
  EXPECT_EQ(CountRemaining(set), 50);
}

// Every candidate answers by its own index, in the order of its hits, whether it is among the
// first few or further on, also after the set has moved into a word.
TEST(CandidateSet, EachIndexAnswersItsOwnHitInOrder) {
  const std::vector<std::string> korean = {"가", "나", "다", "라", "마", "바", "사", "아", "자"};
  for (std::size_t count = 1; count <= korean.size(); ++count) {
    std::vector<Rec> recs;
    for (std::size_t i = 0; i < count; ++i) recs.push_back(Rec{korean[i].c_str()});
    TWordNode node;
    node.SetCandidates(std::make_unique<TCandidateSet>(Hits("か", recs), ' '));
    ASSERT_EQ(node.GetCandidateCount(), static_cast<int>(count));
    node.Candidates()->SetKorean(static_cast<int>(count - 1), Ks("끝"));
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(node.GetKorean(static_cast<int>(i)), Ks(i + 1 == count ? "끝" : korean[i].c_str()))
          << count << " " << i;
    }
    EXPECT_EQ(node.GetKorean(static_cast<int>(count)), "");
  }
}

TEST(CandidateSet, KindsFromClassCodeAndPreferredMark) {
  struct Case {
    const char* cls;
    const char* sem;
    char kind;
  } cases[] = {
      {"V417", "QCTXXX", kKindAuxPreferred}, {"V471", "", kKindPlain},  {"V407", "", kKindAuxPlain},
      {"V470", "XXX", kKindPreferred},
      {"N110", "XXX", kKindPreferred},       {"N170", "XX", kKindPlain},
      // the letter alone, codes on either side of eight bytes, and a code longer than a string
      // holds in place
      {"N", "", kKindPlain},                  {"V4071234", "", kKindAuxPlain},
      {"V40712345", "", kKindAuxPlain},       {"V4071234567890123456", "", kKindAuxPlain},
  };
  for (const Case& c : cases) {
    const TCandidate cand(*Hits("見", {{"보", c.cls, c.sem}}));
    EXPECT_EQ(cand.Kind(), c.kind) << c.cls << " " << c.sem;
    EXPECT_EQ(cand.ClassCode(), std::string(c.cls).substr(1));
    EXPECT_EQ(cand.ClassLetter(), c.cls[0]);
  }
}

TEST(CandidateSet, GettersAnswerEmptyOutsideAndSettersIgnoreBadIndices) {
  TCandidateSet set(Hits("山", {{"산", "N110", "QCT", "Kj", 7}}), ' ');
  for (int i : {-1, 1, 100}) {
    EXPECT_EQ(set.GetKorean(i), "");
    EXPECT_EQ(set.GetClassCode(i), "");
    EXPECT_EQ(set.GetRule(i), -1);
    EXPECT_EQ(set.GetRecordNumber(i), -1);
    EXPECT_EQ(set.SetKorean(i, "x"), 1);
    set.AddFeatures(i, "Zz");
  }
  EXPECT_EQ(set.GetKorean(0), Ks("산"));
  EXPECT_EQ(set.GetFeatures(0), "Kj");
  EXPECT_EQ(set.GetRule(0), 7);
  set.AddFeatures(0, "Tu");
  EXPECT_EQ(set.GetFeatures(0), "KjTu");
}

// Sets that read a shared set's hits: the same candidates, each written one a copy of its own,
// and the shared hits alive for as long as a reader is.
TEST(CandidateSet, ReadersOfASharedSetCopyAHitOnlyWhenTheyWriteIt) {
  std::vector<Rec> recs;
  for (int i = 0; i < 7; ++i) recs.push_back({"어" + std::to_string(i), "S500", i == 2 ? "XXX" : "", "Kj", i + 1});
  auto source = std::make_shared<const TCandidateSet>(Hits("", recs), ' ');
  ASSERT_EQ(source->Count(), 7);  // held in the set and after it
  TCandidateSet first = TCandidateSet::ReadingFrom(source);
  TCandidateSet second = TCandidateSet::ReadingFrom(source);
  const TCandidateSet* shared = source.get();
  source.reset();  // the readers keep the hits alive
  for (const TCandidateSet* set : {shared, static_cast<const TCandidateSet*>(&first), static_cast<const TCandidateSet*>(&second)}) {
    ASSERT_EQ(set->Count(), 7);
    EXPECT_EQ(set->Surface(), "");
    EXPECT_EQ(set->RemainingHits(), nullptr);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(set->GetKorean(i), Ks("어" + std::to_string(i)));
      EXPECT_EQ(set->GetClassCode(i), "500");
      EXPECT_EQ(set->GetRule(i), i + 1);
      EXPECT_EQ(set->Get(i)->Kind(), i == 2 ? kKindPreferred : kKindPlain);
    }
  }
  for (int i : {0, 6}) {  // one held in the set, one after it
    first.SetKorean(i, "x");
    first.AddFeatures(i, "Tu");
    second.SetFeatures(i, "Sp");
    EXPECT_EQ(first.GetKorean(i), "x");
    EXPECT_EQ(first.GetFeatures(i), "KjTu");
    EXPECT_EQ(second.GetKorean(i), Ks("어" + std::to_string(i)));
    EXPECT_EQ(second.GetFeatures(i), "Sp");
    EXPECT_EQ(shared->GetKorean(i), Ks("어" + std::to_string(i)));
    EXPECT_EQ(shared->GetFeatures(i), "Kj");
  }
  TCandidateSet moved = std::move(first);  // a moved set keeps its own copies
  EXPECT_EQ(moved.GetKorean(6), "x");
  EXPECT_EQ(moved.GetKorean(5), Ks("어5"));
}

// The shared set of a list is made again whenever the list or the state it was made under
// changes: a set made from hits that are gone is never handed out.
TEST(SharedCandidates, MadeAgainWhenTheHitsOrTheirStateChange) {
  TSharedCandidates shared;
  const CRecList hits = Hits("", {{"다", "S500"}, {"고", "S5:0"}});
  const TSharedCandidates::State state{1, 2, 3, 4};
  const std::shared_ptr<const TCandidateSet> made = shared.For(hits.get(), state);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Count(), 2);
  EXPECT_EQ(shared.For(hits.get(), state), made);

  // the same address, rewritten under a new state (a dictionary change)
  hits->korean = Ks("었다");
  for (std::size_t field = 0; field < state.size(); ++field) {
    TSharedCandidates::State changed = state;
    ++changed[field];
    const std::shared_ptr<const TCandidateSet> again = shared.For(hits.get(), changed);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, made) << "field " << field;
    EXPECT_EQ(again->GetKorean(0), Ks("었다")) << "field " << field;
    shared.For(hits.get(), state);  // back to the first state: made again as well
  }
  EXPECT_EQ(made->GetKorean(0), Ks("다"));  // a set handed out before never changes

  const CRecList other = Hits("", {{"지", "S580"}});
  EXPECT_EQ(shared.For(other.get(), state)->GetKorean(0), Ks("지"));
  EXPECT_EQ(shared.For(nullptr, state), nullptr);
}

}  // namespace
