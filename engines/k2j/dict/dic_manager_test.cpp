// Tests of the dictionary manager: user and specialist words, hits, known nouns, particles.
#include "engines/k2j/dict/dic_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engines/k2j/dict/data_folder.h"
#include "engines/k2j/dict/test_support.h"

namespace k2j::test {
namespace {

std::vector<std::string> Texts(const CRecData* list, std::string CRecData::*field) {
  std::vector<std::string> out;
  for (const CRecData* h = list; h; h = h->next.get()) out.push_back(h->*field);
  return out;
}

void WriteSpecialist(const std::string& folder, const char* stem, const std::vector<Entry>& entries) {
  trie_record_jis dic;
  dic.set_data_folder(folder);
  dic.SetRecordFile(folder + stem + ".inf", true);
  for (const Entry& e : entries) dic.InsertProDic(e.s, e.d, e.p, e.m, e.g, e.f, "0");
  dic.saveDatabase(folder + stem + ".kj");
}

class DicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDictionary(dir_.path(), {
        {Ks("한국"), "korea", "KA10", "", "", ""},
        {Ks("한"), "han", "KA10", "", "", ""},
        {"x", "1", "KA10", "", "", ""},
        {"x", "2", "KA10", "QAAXXX", "", ""},
        {"x", "3", "KB10", "", "", ""},
        {"x", "4", "KA10", "XXX", "", "SO"},
        {"end", "12", "KN12", "", "", ""},
        {"end", "13", "KN13", "", "", ""},
        {"end", "13b", "KN13", "", "KAJ2", ""},
        {Ks("학생"), "student", "KA10", "", "", "", 7},
        {Ks("골"), "main-goal", "KA10", "", "", ""},
        {Ks("을"), "wo", "KJ31", "", "", ""},
        {Ks("를"), "wo", "KJ32", "", "", ""},
        {Ks("에서"), "de", "KJ40", "", "", ""},
        // Particles that go after a final ㄹ as after no final consonant, unless their class
        // digit is 5.
        {Ks("로"), "he", "KJ42", "", "", ""},
        {Ks("랑"), "to", "KJ52", "", "", ""},
        // One-syllable nouns with and without a group tag.
        {Ks("강"), "river", "KA10", "QAAZ0", "", ""},
        {Ks("산"), "mountain", "KA10", "Z1", "", ""},
        {Ks("별"), "star", "KA10", "Z2QAA", "", ""},
        {Ks("달"), "moon", "KA10", "Z3", "", ""},
        {Ks("꽃"), "flower", "KA10", "Z4", "", ""},
        {Ks("물"), "water", "KA10", "QAA", "", ""},
        // Class-B records, one of them marked "Sc".
        {"sc", "marked", "KB10", "", "KACnSc", ""},
        {"sc", "plain", "KB10", "", "KACn", ""},
        // A preferred record behind a plain one, for particles and for another class.
        {"jx", "j-plain", "KJ10", "", "", ""},
        {"jx", "j-marked", "KJ10", "XXX", "", ""},
        {"cx", "c-plain", "KC10", "", "", ""},
        {"cx", "c-marked", "KC10", "AAXXXB", "", ""},
    });
    WriteSpecialist(dir_.path(), "sports",
                    {{Ks("골"), "goal", "XX99", "", "", ""}, {Ks("야구"), "baseball", "XX99", "", "", ""}});
    WriteSpecialist(dir_.path(), "finance", {{Ks("골"), "gold", "XX99", "", "", ""}});
    CUserRecord user;
    std::memset(&user, 0, sizeof(user));
    const std::string han = Ks("한");
    std::memcpy(user.source, han.data(), han.size());
    std::memcpy(user.translation, "user-han", 8);
    std::memcpy(user.pos, "KA10", 4);
    dir_.Write("userdict.kj", std::string(reinterpret_cast<const char*>(&user), sizeof(user)));
    manager_ = std::make_unique<CDicManager>(dir_.path());
    ASSERT_EQ(manager_->Load(1), 1);
  }
  void TearDown() override { k2j::PreferredTagPattern().clear(); }

  TempDir dir_;
  std::unique_ptr<CDicManager> manager_;
};

TEST_F(DicManagerTest, UserWordAnswersOnlyItsOwnKeyInExactLookups) {
  CRecList out;
  EXPECT_EQ(manager_->Search('A', Ks("한국"), &out), 1);
  EXPECT_EQ(out->D, "korea");
  EXPECT_EQ(manager_->Search('A', Ks("한"), &out), 1);
  EXPECT_EQ(out->D, "user-han");
  EXPECT_EQ(out->next, nullptr);
  // The run look-up keeps prefix matching: the user word begins the key.
  EXPECT_EQ(manager_->Search('P', Ks("한국"), &out), 1);
  EXPECT_EQ(out->D, "user-han");
  TWord word;
  EXPECT_EQ(manager_->IsKnownNoun(Ks("한국"), 1), 1);
  EXPECT_EQ(manager_->LookupExact(Ks("한국"), &word), 1);
  EXPECT_EQ(word.GetD(), "korea");
}

TEST_F(DicManagerTest, ClassLettersAndReordering) {
  CRecList out;
  // "XXX" records first, chain order kept among them and among the rest.
  EXPECT_EQ(manager_->Search('A', "x", &out), 3);
  EXPECT_EQ(Texts(out.get(), &CRecData::D), (std::vector<std::string>{"2", "4", "1"}));
  EXPECT_EQ(manager_->Search('B', "x", &out), 1);
  EXPECT_EQ(out->D, "3");
  EXPECT_EQ(manager_->Search('J', "x", &out), 0);
  EXPECT_EQ(out, nullptr);
  // Ending class numbers (0, 3): the first record tagged "KN13", and only that one.
  EXPECT_EQ(manager_->Search('N', "end", &out, 0, 3), 1);
  EXPECT_EQ(out->D, "13");
  TWord word;
  k2j::PreferredTagPattern() = "KAJ2";
  EXPECT_EQ(manager_->LookupPreferred(0, 3, "end", &word), 1);
  EXPECT_EQ(word.GetD(), "13");  // the mode gives one record only
  EXPECT_EQ(manager_->LookupPreferred(0, 5, "end", &word), 0);
}

// The joint look-up of several ending forms answers as their look-ups one after another: the
// first form with an entry, and that entry; also when answered again from memory, and after an
// edit that gives an earlier form an entry.
TEST_F(DicManagerTest, FirstOfSeveralEndingFormsAsLookedUpOneByOne) {
  struct Case {
    const char* key;
    int a;
    std::vector<int> forms;
    int place;          // -1: none
    const char* d;      // the entry's translation
  };
  const Case cases[] = {
      {"end", 0, {1, 2, 3}, 1, "12"},
      {"end", 0, {3, 2}, 0, "13"},  // the first record of the form in the chain
      {"end", 0, {1, 5, 3}, 2, "13"},
      {"end", 0, {5, 7}, -1, ""},
      {"end", 1, {2, 3}, -1, ""},   // the class number must match too
      {"none", 0, {1, 2, 10}, -1, ""},
  };
  k2j::PreferredTagPattern() = "KAJ2";
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " round " + std::to_string(round));
      TWord joint;
      joint.SetD("untouched");
      const int place =
          c.forms.size() == 2
              ? manager_->LookupPreferredOf(c.a, {c.forms[0], c.forms[1]}, c.key, &joint)
              : manager_->LookupPreferredOf(c.a, {c.forms[0], c.forms[1], c.forms[2]}, c.key,
                                            &joint);
      EXPECT_EQ(place, c.place);
      EXPECT_EQ(joint.GetD(), c.place < 0 ? "untouched" : c.d);
      // One by one.
      TWord single;
      int expected = -1;
      for (std::size_t i = 0; i < c.forms.size() && expected < 0; ++i)
        if (manager_->LookupPreferred(c.a, c.forms[i], c.key, &single)) expected = int(i);
      EXPECT_EQ(place, expected);
      if (expected >= 0) {
        EXPECT_EQ(joint.GetD(), single.GetD());
        EXPECT_EQ(joint.GetP(), single.GetP());
      }
    }
  }
  ASSERT_EQ(manager_->dictionary()->InsertRecord("end", "11", "KN11", "", "", "", "0"), 1);
  TWord word;
  EXPECT_EQ(manager_->LookupPreferredOf(0, {1, 2, 3}, "end", &word), 0);
  EXPECT_EQ(word.GetD(), "11");
}

TEST_F(DicManagerTest, NextHitWalksTheHitsAndStartsAgain) {
  TWord word;
  std::vector<int> results;
  std::vector<std::string> ds;
  for (int i = 0; i < 5; ++i) {
    results.push_back(manager_->NextHit('A', '=', "x", &word));
    ds.push_back(word.GetD());
  }
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 0, 1}));
  EXPECT_EQ(ds, (std::vector<std::string>{"2", "4", "1", "1", "2"}));
  MessageRecorder messages;
  EXPECT_EQ(manager_->NextHit('A', '<', Ks("학생"), &word), 0);
  EXPECT_EQ(messages.texts.size(), 1u);
}

// All the hits at once, and the walks left as a finished walk of LookupExact leaves them: one
// under way on another key is over, so that asking for that key again starts from its first hit.
TEST_F(DicManagerTest, ExactHitsEndsTheWalkUnderWay) {
  EXPECT_EQ(Texts(manager_->ExactHits("x")->head.get(), &CRecData::D),
            (std::vector<std::string>{"2", "4", "1"}));
  EXPECT_EQ(manager_->ExactHits(Ks("없음"))->head, nullptr);
  TWord word;
  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  ASSERT_EQ(word.GetD(), "2");
  EXPECT_FALSE(manager_->AtRest());
  EXPECT_EQ(Texts(manager_->ExactHits(Ks("한국"))->head.get(), &CRecData::D),
            (std::vector<std::string>{"korea"}));
  EXPECT_TRUE(manager_->AtRest());
  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  EXPECT_EQ(word.GetD(), "2");
  // The same after a walk on the key itself.
  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  ASSERT_EQ(word.GetD(), "4");
  manager_->ExactHits("x");
  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  EXPECT_EQ(word.GetD(), "2");
}

TEST_F(DicManagerTest, HitGivesItsRuleNumberToTheWord) {
  TWord word;
  word.SetT("old rule text");
  ASSERT_EQ(manager_->LookupExact(Ks("학생"), &word), 1);
  EXPECT_EQ(word.GetRuleNumber(), 7);
  EXPECT_EQ(word.GetTText(), "");
  EXPECT_EQ(word.GetP(), "KA10");
}

TEST_F(DicManagerTest, KnownNouns) {
  EXPECT_EQ(manager_->IsKnownNoun(Ks("학생"), 1), 1);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("학생들"), 1), 0);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("학생들"), 0), 1);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("남학생"), 0), 1);  // the last two syllables
  EXPECT_EQ(manager_->IsKnownNoun(Ks("사과"), 0), 0);
  // Known by its last two or three syllables, whatever word was walked before, and as soon as
  // those become a key; a walk under way ends as after any look-up.
  const char* walkedFirst[] = {"남학생", "큰한국", "학생", "사과"};
  for (const char* walked : walkedFirst) {
    SCOPED_TRACE(walked);
    manager_->ExactHitLengths(Ks(walked));
    EXPECT_EQ(manager_->IsKnownNoun(Ks("남학생"), 0), 1);
    EXPECT_EQ(manager_->IsKnownNoun(Ks("큰한국"), 0), 1);
    EXPECT_EQ(manager_->IsKnownNoun(Ks("작은한국"), 0), 1);
    EXPECT_EQ(manager_->IsKnownNoun(Ks("새사과"), 0), 0);
    TWord word;
    ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
    EXPECT_EQ(manager_->IsKnownNoun(Ks("새사과"), 0), 0);
    EXPECT_TRUE(manager_->AtRest());
  }
  ASSERT_EQ(manager_->dictionary()->InsertRecord(Ks("사과"), "apple", "KA10", "", "", "", "0"), 1);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("새사과"), 0), 1);
  manager_->ExactHitLengths(Ks("아주빨간별"));
  EXPECT_EQ(manager_->IsKnownNoun(Ks("아주빨간별"), 0), 0);
  ASSERT_EQ(manager_->dictionary()->InsertRecord(Ks("빨간별"), "red star", "KA10", "", "", "", "0"),
            1);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("아주빨간별"), 0), 1);
}

TEST_F(DicManagerTest, ParticleSplitFollowsTheFinalConsonant) {
  TWord word;
  EXPECT_EQ(manager_->FindJosaSplit(Ks("학교에서"), &word), 1);
  EXPECT_EQ(word.GetS(), Ks("에서"));
  EXPECT_EQ(manager_->FindJosaSplit(Ks("책을"), &word), 1);
  EXPECT_EQ(word.GetS(), Ks("을"));
  EXPECT_EQ(manager_->FindJosaSplit(Ks("학교를"), &word), 1);
  EXPECT_EQ(manager_->FindJosaSplit(Ks("책를"), &word), 0);
  EXPECT_EQ(manager_->FindJosaSplit(Ks("학교을"), &word), 0);
}

// A particle whose attachment digit is 2 goes after no final consonant and after a final ㄹ,
// except when its class digit is 5; a whole-text particle needs no test.
TEST_F(DicManagerTest, ParticlesAfterAFinalRieul) {
  struct Case {
    const char* word;
    int found;
    const char* particle;
  };
  const Case cases[] = {
      {"학교로", 1, "로"}, {"길로", 1, "로"},   {"집로", 0, ""},   {"로", 1, "로"},
      {"사과랑", 1, "랑"}, {"길랑", 0, ""},     {"책랑", 0, ""},   {"랑", 1, "랑"},
      {"길을", 1, "을"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TWord word;
    EXPECT_EQ(manager_->FindJosaSplit(Ks(c.word), &word), c.found);
    if (c.found) { EXPECT_EQ(word.GetS(), Ks(c.particle)); }
  }
}

// The particle split asks the dictionary only for the endings that may be particle keys: a
// particle of any length, one behind another class's record of its key, and one added after
// look-ups must all be found, with and without the look-up caches.
TEST_F(DicManagerTest, ParticleSplitFindsEveryParticleKey) {
  trie_record_jis* dic = manager_->dictionary();
  auto split = [&](const char* word) {
    TWord found;
    return manager_->FindJosaSplit(Ks(word), &found) != 0 ? found.GetS() : std::string("-");
  };
  auto want = [](const char* particle) {
    return std::string(particle) == "-" ? std::string("-") : Ks(particle);
  };
  EXPECT_EQ(split("학교까지"), "-");
  EXPECT_EQ(split("학교에서부터는"), "-");
  ASSERT_EQ(dic->InsertRecord(Ks("까지"), "made", "KJ10", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("에서부터는"), "karawa", "KJ40", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("마저"), "noun", "KA10", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("마저"), "sae", "KJ10", "", "", "", "0"), 1);
  const struct {
    const char* word;
    const char* particle;
  } cases[] = {
      {"학교까지", "까지"},     {"학교에서부터는", "에서부터는"}, {"너마저", "마저"},
      {"학교에서", "에서"},     {"학교지", "-"},                  {"학교", "-"},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : cases)
      EXPECT_EQ(split(c.word), want(c.particle)) << c.word << " pass " << pass;
  k2j::SetLookupCaching(false);
  for (const auto& c : cases)
    EXPECT_EQ(split(c.word), want(c.particle)) << c.word << " uncached";
  k2j::SetLookupCaching(true);
}

// A noun not in the dictionary counts as known through its last syllable only when that
// syllable's entry carries a group tag Z0 to Z3: for two-syllable keys, and for a plural of
// three syllables whose first two are no word.
TEST_F(DicManagerTest, GroupTagsMakeOneSyllableEndingsKnown) {
  struct Case {
    const char* noun;
    int known;
  };
  const Case cases[] = {
      {"큰강", 1},   {"큰산", 1},   {"큰별", 1},   {"큰달", 1},   {"큰꽃", 0},   {"큰물", 0},
      {"큰강들", 1}, {"큰달등", 1}, {"큰꽃들", 0}, {"큰물들", 0}, {"큰강이", 0},
      // Longer keys never go by one syllable.
      {"아주큰강", 0}, {"아주큰강들", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noun);
    EXPECT_EQ(manager_->IsKnownNoun(Ks(c.noun), 0), c.known);
    EXPECT_EQ(manager_->IsKnownNoun(Ks(c.noun), 1), 0);
  }
}

// The filter drops records whose G carries "Sc" for the one look-up that asks for it, and is
// off again afterwards.
TEST_F(DicManagerTest, ScFilterHoldsForTheLookupThatAsksForIt) {
  TWord word;
  ASSERT_EQ(manager_->LookupWord('B', "sc", &word, nullptr, 1), 1);
  EXPECT_EQ(word.GetD(), "plain");
  // The 'B' look-up answers every other call.
  EXPECT_EQ(manager_->LookupWord('B', "sc", &word, nullptr, 1), 0);
  ASSERT_EQ(manager_->LookupWord('B', "sc", &word, nullptr, 0), 1);
  EXPECT_EQ(word.GetD(), "marked");
  CRecList out;
  EXPECT_EQ(manager_->Search('B', "sc", &out), 2);
  EXPECT_EQ(Texts(out.get(), &CRecData::D), (std::vector<std::string>{"marked", "plain"}));
  manager_->dictionary()->set_sc_filter(true);
  EXPECT_EQ(manager_->Search('B', "sc", &out), 1);
  manager_->dictionary()->set_sc_filter(false);
}

// Records marked "XXX" come first for every class except particles (and endings, which give
// one record).
TEST_F(DicManagerTest, PreferredMarkReordersEveryClassButParticles) {
  struct Case {
    char mode;
    const char* key;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {'J', "jx", {"j-plain", "j-marked"}},
      {'C', "cx", {"c-marked", "c-plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CRecList out;
    EXPECT_EQ(manager_->Search(c.mode, c.key, &out), static_cast<int>(c.order.size()));
    EXPECT_EQ(Texts(out.get(), &CRecData::D), c.order);
  }
}

TEST_F(DicManagerTest, SpecialistDictionariesComeFirst) {
  manager_->SetUserPriorDict("SOFI");
  EXPECT_EQ(manager_->dictionary()->pro_dic_count(), 2);
  CRecList out;
  EXPECT_EQ(manager_->Search('A', Ks("골"), &out), 2);
  EXPECT_EQ(Texts(out.get(), &CRecData::D), (std::vector<std::string>{"goal", "main-goal"}));
  EXPECT_EQ(out->P, "KA10");
  manager_->SetUserPriorDict("FI");
  EXPECT_EQ(manager_->Search('A', Ks("골"), &out), 2);
  EXPECT_EQ(out->D, "gold");
  EXPECT_EQ(out->F, "FI");  // a one-code list marks its hits
  // The main dictionary's own "SO" record is preferred while "SO" is the list.
  manager_->SetUserPriorDict("SO");
  EXPECT_EQ(manager_->Search('A', "x", &out), 3);
  EXPECT_EQ(out->D, "4");
  manager_->SetUserPriorDict("GN");
  EXPECT_EQ(manager_->GetUserPriorDict(), "");
  EXPECT_EQ(manager_->dictionary()->pro_dic_count(), 0);
  EXPECT_EQ(manager_->Search('A', Ks("골"), &out), 1);
}

// Look-ups are answered from memory once made: every edit of the dictionary must show in the
// next look-up of the key it touched, and a walk of a key's hits outlives the edit.
TEST_F(DicManagerTest, LookupsSeeEveryEditOfTheDictionary) {
  trie_record_jis* dic = manager_->dictionary();
  CRecList out;
  TWord word;
  EXPECT_EQ(manager_->Search('A', Ks("사과"), &out), 0);
  EXPECT_EQ(manager_->ExistsWord(Ks("사과"), nullptr, 0), 0);
  ASSERT_EQ(dic->InsertRecord(Ks("사과"), "apple", "KA10", "", "", "", "0"), 1);
  ASSERT_EQ(manager_->Search('A', Ks("사과"), &out), 1);
  EXPECT_EQ(out->D, "apple");
  EXPECT_EQ(manager_->ExistsWord(Ks("사과"), nullptr, 0), 1);
  const std::int32_t apple = out->recNum;

  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  EXPECT_EQ(word.GetD(), "2");
  ASSERT_EQ(dic->InsertRecord("x", "5", "KA10", "", "", "", "0"), 1);
  EXPECT_EQ(manager_->Search('A', "x", &out), 4);
  // The walk begun before the edit goes on over the hits it started with.
  std::vector<std::string> rest;
  while (manager_->NextHit('A', '=', "x", &word) == 1) rest.push_back(word.GetD());
  EXPECT_EQ(rest, (std::vector<std::string>{"4", "1"}));

  ASSERT_EQ(dic->DeleteRecordsWithSrcAndRecNum(Ks("사과"), apple), 1);
  EXPECT_EQ(manager_->Search('A', Ks("사과"), &out), 0);
  EXPECT_EQ(manager_->IsKnownNoun(Ks("사과"), 1), 0);

  // A reloaded dictionary answers from its files, as a manager that never looked up does.
  ASSERT_EQ(manager_->Load(1), 1);
  CDicManager fresh(dir_.path());
  ASSERT_EQ(fresh.Load(1), 1);
  CRecList expected;
  EXPECT_EQ(manager_->Search('A', "x", &out), fresh.Search('A', "x", &expected));
  EXPECT_EQ(Texts(out.get(), &CRecData::D), Texts(expected.get(), &CRecData::D));
}

// The phrase look-up takes running text as its key and is kept under the bytes that decide
// its answer: keys that share a word but go on differently (to a longer phrase, or into a
// stored word's tail) keep answers of their own, and an edit shows at once.
TEST_F(DicManagerTest, PhraseLookupsOfRunningTextAnswerAsWithoutMemory) {
  trie_record_jis* dic = manager_->dictionary();
  ASSERT_EQ(dic->InsertRecord(Ks("가나"), "noun", "KA10", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("가나다"), "phrase", "KP01", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("가나다라마"), "long", "KP01", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("가나바"), "other", "KA10", "", "", "", "0"), 1);
  const char* const keys[] = {"가나다라마바", "가나다라바", "가나다라마", "가나다라", "가나다",
                              "가나마바",     "가나마",     "가나",       "가나바다", "가",
                              "다라마",       "가나다라바", "가나다라마바", "가나마"};
  using Answer = std::pair<int, std::vector<std::string>>;
  auto answers = [&] {
    std::vector<Answer> out;
    for (const char* key : keys) {
      CRecList hits;
      const int count = manager_->Search('P', Ks(key), &hits);
      std::vector<std::string> texts = Texts(hits.get(), &CRecData::S);
      for (std::string& d : Texts(hits.get(), &CRecData::D)) texts.push_back(d);
      out.emplace_back(count, texts);
    }
    return out;
  };
  auto fresh = [&] {
    k2j::SetLookupCaching(false);
    std::vector<Answer> out = answers();
    k2j::SetLookupCaching(true);
    return out;
  };
  std::vector<Answer> expected = fresh();
  EXPECT_EQ(expected[0], Answer(1, {Ks("가나다라마"), "long"}));
  EXPECT_EQ(expected[1], Answer(1, {Ks("가나다"), "phrase"}));
  EXPECT_EQ(expected[6].first, 0);
  for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(answers(), expected) << "pass " << pass;

  ASSERT_EQ(dic->InsertRecord(Ks("가나마"), "new", "KP01", "", "", "", "0"), 1);
  expected = fresh();
  EXPECT_EQ(expected[6], Answer(1, {Ks("가나마"), "new"}));
  EXPECT_EQ(answers(), expected);
}

// The phrase look-up of running text turns away at once a text that no phrase key begins. A
// phrase of any length (one syllable, two or five ASCII bytes, four syllables, a record behind
// others in its chain)
// must still be found, a longer stored key that is no phrase still hides the phrase within it,
// and a phrase added to the dictionary or the user dictionary after look-ups shows at once.
TEST_F(DicManagerTest, PhraseLookupOfRunningTextFindsEveryPhrase) {
  trie_record_jis* dic = manager_->dictionary();
  ASSERT_EQ(dic->InsertRecord(Ks("가"), "ga", "KP01", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("가나"), "noun", "KA10", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("가나다"), "phrase", "KP01", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord("ab", "ab-phrase", "KP02", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord("x", "x-phrase", "KP03", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord("hello", "hello-phrase", "KP04", "", "", "", "0"), 1);
  ASSERT_EQ(dic->InsertRecord(Ks("다라마바"), "long-phrase", "KP05", "", "", "", "0"), 1);
  auto lookup = [&](const std::string& key) {
    TWord word;
    const int found = manager_->LookupWord('P', key, &word, nullptr, 0);
    return found != 0 ? word.GetD() : std::string("-");
  };
  const struct {
    std::string key;
    const char* found;
  } cases[] = {
      {Ks("가나다라"), "phrase"},   // a phrase with a stored tail
      {Ks("가나라"), "-"},          // the longest stored key is a noun
      {Ks("가라"), "ga"},           // a phrase of one syllable
      {Ks("가"), "ga"},
      {"abc", "ab-phrase"},         // of two bytes
      {"ab", "ab-phrase"},
      {"a", "-"},
      {"xyz", "x-phrase"},          // behind the other records of its key
      {"hello!", "hello-phrase"},   // of five bytes, in a longer text
      {"hello", "hello-phrase"},
      {"hell", "-"},
      {Ks("다라마바사"), "long-phrase"},  // of eight bytes
      {Ks("다라마사"), "-"},
      {Ks("나다라"), "-"},
      {Ks("한국어"), "user-han"},   // a user word begins it
      {Ks("학생들"), "-"},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : cases) EXPECT_EQ(lookup(c.key), c.found) << c.key << " pass " << pass;
  k2j::SetLookupCaching(false);
  for (const auto& c : cases) EXPECT_EQ(lookup(c.key), c.found) << c.key << " uncached";
  k2j::SetLookupCaching(true);

  EXPECT_EQ(lookup(Ks("후추가루")), "-");
  ASSERT_EQ(dic->InsertRecord(Ks("후추"), "pepper", "KP01", "", "", "", "0"), 1);
  EXPECT_EQ(lookup(Ks("후추가루")), "pepper");

  EXPECT_EQ(lookup(Ks("바다에서")), "-");
  CUserRecord user;
  std::memset(&user, 0, sizeof(user));
  const std::string sea = Ks("바다");
  std::memcpy(user.source, sea.data(), sea.size());
  std::memcpy(user.translation, "user-sea", 8);
  std::memcpy(user.pos, "KP10", 4);
  ASSERT_EQ(dic->InsertUserDict(0, &user), 1);
  EXPECT_EQ(lookup(Ks("바다에서")), "user-sea");
}

// One walk tells which beginnings of a text may have exact hits. It must rule out none that has
// some (a key of the arrays or of a stored tail, one added since, a user word, a word of a
// specialist dictionary in use) and still rule out those that have none; a look-up it rules out
// leaves the walks as a look-up that finds nothing does.
TEST_F(DicManagerTest, ExactHitLengthsRuleOutOnlyBeginningsWithoutHits) {
  auto bits = [](std::initializer_list<int> lengths) {
    std::uint64_t b = 0;
    for (int n : lengths) b |= std::uint64_t{1} << n;
    return b;
  };
  // The lengths of the beginnings of `text` that have hits, asked one by one.
  auto withHits = [&](const std::string& text) {
    std::uint64_t have = 0;
    for (std::size_t n = 1; n <= text.size(); ++n)
      if (manager_->ExactHits(std::string_view(text).substr(0, n))->head) have |= bits({int(n)});
    return have;
  };
  auto user = [&](const char* word) {
    CUserRecord rec;
    std::memset(&rec, 0, sizeof(rec));
    const std::string source = Ks(word);
    std::memcpy(rec.source, source.data(), source.size());
    std::memcpy(rec.translation, "user", 4);
    std::memcpy(rec.pos, "KA10", 4);
    ASSERT_EQ(manager_->dictionary()->InsertUserDict(0, &rec), 1);
  };
  struct Case {
    const char* text;
    std::uint64_t may;
  };
  const Case before[] = {
      {"한국어", bits({2, 4})},  // 한 (also a user word), 한국
      {"학생회관", bits({4})},
      {"학", 0},
      {"야구장", 0},             // a specialist word, with no specialist dictionary in use
      {"없는말", 0},
  };
  for (const Case& c : before) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(manager_->ExactHitLengths(Ks(c.text)), c.may);
    EXPECT_EQ(withHits(Ks(c.text)), c.may);
  }
  ASSERT_EQ(manager_->dictionary()->InsertRecord(Ks("한국어"), "korean", "KA10", "", "", "", "0"), 1);
  user("학생회");
  user("없는");
  const Case after[] = {
      {"한국어", bits({2, 4, 6})},
      {"학생회관", bits({4, 6})},
      {"없는말", bits({4})},
  };
  for (const Case& c : after) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(manager_->ExactHitLengths(Ks(c.text)), c.may);
    EXPECT_EQ(withHits(Ks(c.text)), c.may);
  }
  // Specialist dictionaries in use, or no look-up caching: every look-up is made.
  manager_->SetUserPriorDict("SO");
  EXPECT_EQ(manager_->ExactHitLengths(Ks("야구장")), ~std::uint64_t{0});
  EXPECT_EQ(withHits(Ks("야구장")), bits({4}));
  manager_->SetUserPriorDict("GN");
  k2j::SetLookupCaching(false);
  EXPECT_EQ(manager_->ExactHitLengths(Ks("없다")), ~std::uint64_t{0});
  k2j::SetLookupCaching(true);

  // The look-up given the lengths: made where they allow hits, else none, ending a walk.
  const std::string text = Ks("한국어사전");
  const std::uint64_t may = manager_->ExactHitLengths(text);
  EXPECT_EQ(Texts(manager_->ExactHits(std::string_view(text).substr(0, 6), may)->head.get(),
                  &CRecData::D),
            (std::vector<std::string>{"korean"}));
  TWord word;
  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  ASSERT_FALSE(manager_->AtRest());
  EXPECT_EQ(manager_->ExactHits(std::string_view(text).substr(0, 8), may)->head, nullptr);
  EXPECT_TRUE(manager_->AtRest());
  ASSERT_EQ(manager_->NextHit('A', '=', "x", &word), 1);
  EXPECT_EQ(word.GetD(), "2");
}

// The look-ups that follow a walk of a word are answered from it where it rules a key out:
// every beginning of the word, by every exact class letter, answers as a manager that walked
// nothing answers, also after a walk of a part inside the word; and an edit made after the
// walk (a record, a user word) shows in the next look-up.
TEST_F(DicManagerTest, LookupsAfterAWalkAnswerAsWithoutIt) {
  struct Ask {
    char letter;
    int a, b;
  };
  const Ask asks[] = {{'A', 0, 0}, {'B', 0, 0}, {'C', 0, 0}, {'J', 0, 0}, {'N', 0, 2}, {'N', 0, 3}};
  // Count and translations of each look-up of each beginning of `text`.
  auto answers = [&](CDicManager& m, const std::string& text) {
    std::vector<std::string> out;
    for (const Ask& ask : asks) {
      for (std::size_t n = 1; n <= text.size(); ++n) {
        CRecList list;
        const int count = m.Search(ask.letter, text.substr(0, n), &list, ask.a, ask.b);
        std::string line = std::string(1, ask.letter) + std::to_string(n) + ":" + std::to_string(count);
        for (const std::string& d : Texts(list.get(), &CRecData::D)) line += " " + d;
        out.push_back(line);
      }
    }
    return out;
  };
  CDicManager fresh(dir_.path());
  ASSERT_EQ(fresh.Load(1), 1);
  for (const std::string& text : {Ks("한국어사전"), Ks("한"), std::string("jxend"), std::string("cx"),
                                  std::string("end")}) {
    SCOPED_TRACE(text);
    manager_->ExactHitLengths(text);
    if (text.size() > 2) manager_->ExactHitLengths(std::string_view(text).substr(2));
    EXPECT_EQ(answers(*manager_, text), answers(fresh, text));
  }
  const std::string word = Ks("한국어사전");
  manager_->ExactHitLengths(word);
  ASSERT_EQ(manager_->dictionary()->InsertRecord(Ks("한국어"), "korean-c", "KC10", "", "", "", "0"), 1);
  CRecList out;
  EXPECT_EQ(manager_->Search('C', Ks("한국어"), &out), 1);
  manager_->ExactHitLengths(word);
  CUserRecord rec;
  std::memset(&rec, 0, sizeof(rec));
  const std::string source = Ks("한국어사");
  std::memcpy(rec.source, source.data(), source.size());
  std::memcpy(rec.translation, "user", 4);
  std::memcpy(rec.pos, "KA10", 4);
  ASSERT_EQ(manager_->dictionary()->InsertUserDict(0, &rec), 1);
  EXPECT_EQ(manager_->ExistsWord(source, nullptr, 0), 1);
  // A reloaded dictionary forgets the walk with the rest.
  manager_->ExactHitLengths(word);
  ASSERT_EQ(manager_->Load(1), 1);
  CDicManager reloaded(dir_.path());
  ASSERT_EQ(reloaded.Load(1), 1);
  EXPECT_EQ(answers(*manager_, word), answers(reloaded, word));
}

// A hold of the dictionary lock for a sentence: the holding thread's look-ups go on without
// taking it, another thread's wait for the end of the hold, and the lock is free after it.
TEST_F(DicManagerTest, SentenceHoldMakesOtherThreadsWait) {
  plat::CriticalSection lock;
  manager_->set_lock(&lock);
  auto lockIsFree = [&lock] {
    bool free = false;
    std::thread([&] {
      free = lock.TryLock();
      if (free) lock.Unlock();
    }).join();
    return free;
  };
  {
    CDicManager::Hold hold(manager_.get());
    hold.Take();
    hold.Take();  // taken once however often asked
    EXPECT_FALSE(lockIsFree());
    CRecList out;
    EXPECT_EQ(manager_->Search('A', Ks("한국"), &out), 1);
    std::atomic<bool> done{false};
    std::thread other([&] {
      CRecList hits;
      manager_->Search('A', "x", &hits);
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    hold.Release();
    other.join();
    EXPECT_TRUE(done.load());
    EXPECT_TRUE(lockIsFree());
    hold.Take();  // a hold taken again after its release, then left to its end
  }
  EXPECT_TRUE(lockIsFree());
  CDicManager::Hold none(nullptr);  // a translation without a manager holds nothing
  none.Take();
  EXPECT_TRUE(lockIsFree());
  manager_->set_lock(nullptr);
}

TEST(DicManagerLoadTest, MissingCacheFileFailsTheLoad) {
  TempDir dir;
  WriteDictionary(dir.path(), {{"a", "b", "KA10", "", "", ""}});
  std::filesystem::remove(dir.File("YongUnKJ.dat"));
  CDicManager manager(dir.path());
  EXPECT_EQ(manager.Load(1), 0);
  dir.Write("YongUnKJ.dat", "not a cache file");
  MessageRecorder messages;
  EXPECT_EQ(manager.Load(1), 1);  // read but reported
  EXPECT_EQ(messages.texts.size(), 1u);
}

}  // namespace
}  // namespace k2j::test
