// The merge passes: katakana names joined with their katakana neighbours, and the four modes of
// the compound merge.
#include <gtest/gtest.h>

#include <map>

#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::Rec;
using fixture::WithEnding;
using fixture::Word;

// Words laid one after another over one source text of one token (or of the tokens given).
class Laid {
 public:
  Laid() : s(&owner, nullptr, nullptr) {}
  TWordNode* Add(TWordNode* w, int token = 0) {
    w->SetSource(std::string(), 0, token);  // sources are set by Finish
    laid.push_back(w);
    return w;
  }
  // Gives every word of a token the token's whole text as source and its offset as start.
  void Finish() {
    std::map<int, std::string> texts;
    for (TWordNode* w : laid) texts[w->TokenIndex()] += w->GetSurface() + w->GetEndingSurface();
    std::map<int, int> at;
    for (TWordNode* w : laid) {
      const int token = w->TokenIndex();
      w->SetSource(texts[token], at[token], token);
      at[token] += w->GetLength() + w->GetEndingLength();
      s.AddWord(w, 0);
    }
  }
  std::vector<std::string> Surfaces() const {
    std::vector<std::string> out;
    for (TWordNode* w = s.GetHead(); w; w = w->Next()) out.push_back(w->GetSurface());
    return out;
  }

  fixture::Owner owner;
  TSentence s;
  std::vector<TWordNode*> laid;
};

std::vector<std::string> Sj(std::initializer_list<const char*> texts) {
  std::vector<std::string> out;
  for (const char* t : texts) out.push_back(Sjis(t));
  return out;
}

TEST(KatakanaMerge, JoinsTheNeighboursOfANameInOneToken) {
  Laid l;
  l.owner.dictionary["ジョンスミス"] = {{"", "N130", "", "Nm"}};
  l.owner.katakana["ジョンスミス"] = "존스미스";
  l.owner.katakana["スミ"] = "스미";
  l.Add(Word("ジョン", {{"존", "N130"}}));
  l.Add(Word("スミ", {{"스미", "N130", "", "Nm"}}));
  l.Add(Word("ス", {{"스", "N130"}}));
  l.Add(Word("さん", {{"씨"}}), 1);
  l.Finish();
  EXPECT_EQ(l.s.MergeKatakanaWords(), 1);
  EXPECT_EQ(l.Surfaces(), Sj({"ジョンスミス", "さん"}));
  EXPECT_EQ(l.s.GetHead()->GetKorean(0), Ks("존스미스"));
}

// A name at the end of a run of katakana words without entry is joined with its left
// neighbour, the joined word again with the next, and so on: the run becomes one word, spelt
// once as a whole; the words between (joined, then joined again) are never spelt.
TEST(KatakanaMerge, ARunJoinedStepByStepIsSpeltOnceAsAWhole) {
  Laid l;
  for (const char* span : {"ウエ", "イウエ", "アイウエ"}) l.owner.dictionary[span] = {{"", "N130", "", "Nm"}};
  l.owner.katakana["アイウエ"] = "아이우에";
  l.Add(Word("ア", {{"아", "N130", "", "Nm"}}));
  l.Add(Word("イ", {{"이", "N130", "", "Nm"}}));
  l.Add(Word("ウ", {{"우", "N130", "", "Nm"}}));
  l.Add(Word("エ", {{"에", "N130", "", "Nm"}}));
  l.Add(Word("さん", {{"씨"}}), 1);
  l.Finish();
  EXPECT_EQ(l.s.MergeKatakanaWords(), 1);
  EXPECT_EQ(l.Surfaces(), Sj({"アイウエ", "さん"}));
  EXPECT_EQ(l.owner.wordNodesMade, 3);
  EXPECT_EQ(l.s.GetHead()->GetKorean(0), Ks("아이우에"));
  EXPECT_EQ(l.owner.spelt, Sj({"アイウエ"}));
}

// A word the dictionary knows keeps its Korean when unknown katakana joins it, and the joined
// word keeps it in a later join; spelling the whole run anew would give 프라그인.
TEST(KatakanaMerge, KeepsTheKoreanOfAKnownWord) {
  struct Case {
    std::vector<const char*> unknown;  // words without entry, each laid before the known word
    const char* korean;
  } cases[] = {{{}, "플러그인"}, {{"ア"}, "아플러그인"}};
  for (const Case& c : cases) {
    Laid l;
    for (const char* k : {"イン", "プラグイン", "アプラグイン"}) l.owner.dictionary[k] = {{"", "N110", "", "Nm"}};
    l.owner.katakana = {{"ア", "아"}, {"イン", "인"}, {"プラグイン", "프라그인"}, {"アプラグイン", "아프라그인"}};
    for (const char* u : c.unknown) l.Add(Word(u, {{"아", "N110", "", "Nm"}}));
    l.Add(Word("プラグ", {{"플러그"}}));
    l.Add(Word("イン", {{"인", "N110", "", "Nm"}}));
    l.Finish();
    EXPECT_EQ(l.s.MergeKatakanaWords(), 1);
    ASSERT_EQ(l.Surfaces().size(), 1u) << c.korean;
    EXPECT_EQ(l.s.GetHead()->GetKorean(0), Ks(c.korean));
  }
}

TEST(KatakanaMerge, LeavesANameAloneInItsToken) {
  Laid l;
  l.owner.dictionary["ジョンスミス"] = {{"", "N130"}};
  l.Add(Word("ジョン", {{"존", "N130"}}), 0);
  l.Add(Word("スミス", {{"스미스", "N130", "", "Nm"}}), 1);
  l.Add(Word("ス", {{"스", "N130"}}), 2);
  l.Finish();
  EXPECT_EQ(l.s.MergeKatakanaWords(), 0);
  EXPECT_EQ(l.Surfaces().size(), 3u);
  EXPECT_EQ(l.owner.wordNodesMade, 0);
}

// A hit list whose first hit is the word's own candidate and whose other hits stay as the
// candidate set's remaining hits.
TWordNode* WithRemaining(const std::string& surface, Rec own, const std::string& longer, std::vector<Rec> rest) {
  CRecList hits = fixture::Hits(surface, {own});
  hits->next = fixture::Hits(longer, rest);
  auto* w = new TWordNode;
  w->SetCandidates(std::make_unique<TCandidateSet>(std::move(hits), ' '));
  return w;
}

std::vector<Rec> Endings(int n, const char* first) {
  std::vector<Rec> out(static_cast<std::size_t>(n), Rec{"1", "V5:0"});
  out[0].cls = first;
  return out;
}

TEST(CompoundMerge, OwnTextWithFewEndings) {
  Laid l;
  // fewer than 20 endings: own text, even with an ending of class ':'
  TWordNode* u = l.Add(WithEnding(WithRemaining("話", {"말하", "V411"}, "話", {{"이야기", "N110"}}), "", {{"1", "V5:0"}}));
  l.Add(Word("が", {{"가", "J210"}}));
  l.Finish();
  std::string source;
  int start = -1, token = -1;
  const CRecList hits = l.s.FindCompound(source, start, token);
  ASSERT_NE(hits, nullptr);
  EXPECT_EQ(hits->korean, Ks("이야기"));
  EXPECT_EQ(start, u->Start());
  EXPECT_EQ(l.s.FindCompound(source, start, token), nullptr);  // searched once only
}

TEST(CompoundMerge, FollowingWordMode) {
  Laid l;
  l.Add(WithEnding(Word("見", {{"보", "V410"}}), "て", Endings(20, "V560")));
  l.Add(WithEnding(WithRemaining("歩", {"걷", "V410"}, "歩き", {{"산책", "N110"}}), "き", {{"1"}}));
  l.Finish();
  EXPECT_EQ(l.s.MergeCompounds(), 1);
  EXPECT_EQ(l.Surfaces(), Sj({"見", "歩き"}));  // the first word stays
}

// After a merge the word before it has a new right neighbour and is searched again: here its
// mode turns from the following word's to its own text, and its own entry is taken.
TEST(CompoundMerge, TheWordBeforeAMergeIsSearchedAgain) {
  Laid l;
  l.Add(WithEnding(WithRemaining("見", {"보", "V411"}, "見", {{"견학", "N110"}}), "て", Endings(20, "V560")));
  l.Add(WithEnding(WithRemaining("歩", {"걷", "V410"}, "歩き", {{"산책", "N110", "", "Pj"}}), "き", {{"1"}}));
  l.Finish();
  EXPECT_EQ(l.s.MergeCompounds(), 1);
  EXPECT_EQ(l.Surfaces(), Sj({"見", "歩き"}));
  EXPECT_EQ(l.s.GetHead()->GetKorean(0), Ks("견학"));
  EXPECT_EQ(l.owner.wordNodesMade, 2);
}

TEST(CompoundMerge, WithEndingModeAndTheUMvGuard) {
  for (bool guard : {false, true}) {
    Laid l;
    l.Add(Word("本", {{"책"}}));
    l.Add(Word("の", {{"의", "J210"}}));
    TWordNode* u = l.Add(WithEnding(WithRemaining("読", {"읽", "V410"}, "読み", {{"독서", "N110"}}), "み",
                                    Endings(20, "V5:0")));
    l.Add(Word("に", {{"에", "J210"}}));
    l.Add(WithEnding(Word("行", {{"가", "V410", guard ? "UMv" : ""}}), "く", {{"1다"}}));
    l.Finish();
    std::string source;
    int start = -1, token = -1;
    const CRecList hits = l.s.FindCompound(source, start, token);
    EXPECT_EQ(hits != nullptr, !guard) << guard;
    EXPECT_EQ(start, guard ? -1 : u->Start());
    EXPECT_EQ(u->Candidates()->RemainingHits(), nullptr);  // taken away either way
  }
}

TEST(CompoundMerge, NoneModeAfterAnAdverb) {
  Laid l;
  l.Add(Word("よく", {{"잘", "N310"}}));
  TWordNode* u = l.Add(WithEnding(WithRemaining("読", {"읽", "V410"}, "読み", {{"독서", "N110"}}), "み",
                                  Endings(20, "V5:0")));
  l.Finish();
  EXPECT_EQ(l.s.MergeCompounds(), 0);
  EXPECT_NE(u->Candidates()->RemainingHits(), nullptr);  // kept
}

}  // namespace
