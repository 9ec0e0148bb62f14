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

}  // namespace
