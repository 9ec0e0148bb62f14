// Verb inflection: the form found after the stem, the context checks, the endings, the whole
// forms of する, くる and 来る, and the ownership of the ending sets the analysis tries.
#include "engines/j2k/analysis/verb_inflection.h"
#include "engines/j2k/analysis/verb_inflection_table.h"

#include <gtest/gtest.h>

#include <random>

#include "engines/j2k/analysis/inflection_fixture.h"
#include "platform/codepage.h"

namespace j2k {
namespace {

using test::DescribeVerb;
using test::TokensOf;
using test::VerbAt;

struct VerbCase {
  const char* text;  // UTF-8; the verb is read at its start
  const char* expected;
};

class VerbReading : public ::testing::TestWithParam<VerbCase> {};

TEST_P(VerbReading, FormAndEndings) {
  const std::string text = Sjis(GetParam().text);
  const auto tokens = TokensOf(text);
  EXPECT_EQ(DescribeVerb(VerbAt(text, 0, tokens).get()), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VerbReading,
    ::testing::Values(
        // the past いた of class 1; the default ending of form 6
        VerbCase{"書いた", "covers=書いた form=6 class=1 ending=(6) enabled=6었다"},
        // た before たい is the continuative; no ending is looked up for たい
        VerbCase{"食べたい", "covers=食べ form=10 class=7 ending=(6) enabled=1고"},
        // no column of class 8 fits います: the honorific stem reads い as the continuative
        VerbCase{"くださいます", "covers=くださいます form=10 class=8 ending=ます(1) enabled=A습니다"},
        // the continuative used as a noun before が, but not before がら
        VerbCase{"行きがか", "none"},
        VerbCase{"行きがら", "covers=行き form=10 class=1 ending=(6) enabled=1고"},
        VerbCase{"行きを", "none"},
        // a longer noun at the same place wins over the verb
        VerbCase{"行方", "none"},
        // the negative stem of class 7 before な, and as continuative before ます
        VerbCase{"食べない", "covers=食べない form=8 class=7 ending=ない(1) enabled=1지 않다"},
        VerbCase{"食べません", "covers=食べません form=10 class=7 ending=ません(1) enabled=A지 않습니다"},
        // ないで carries "Sh": not before more Japanese text; its group is dropped for ない's
        VerbCase{"食べないでね", "covers=食べない form=8 class=7 ending=ない(1) enabled=1지 않다"},
        // the ending ら is refused before しい by the validity rules; the default ending stays
        VerbCase{"食べらしい", "covers=食べ form=8 class=7 ending=(6) enabled=8지"},
        VerbCase{"食べらよ", "covers=食べら form=8 class=7 ending=ら(1) enabled=0라"},
        // passive, causative and potential stems give the voice and read on as class 7
        VerbCase{"書かれる", "covers=書かれる form=0 class=7 voice=1 ending=(6) enabled=0다"},
        VerbCase{"読ませる", "covers=読ませる form=0 class=7 voice=2 ending=(6) enabled=0다"},
        // られ after the causative stem: the causative passive, read on as class 7
        VerbCase{"読ませられる", "covers=読ませられる form=0 class=7 voice=3 ending=(6) enabled=0다"},
        // after the voice stem nothing of class 7 fits ば: the causative reading is restored
        VerbCase{"読ませば", "covers=読ませ form=2 class=5 voice=2 ending=(6) enabled="},
        // conditional of class 5, te-form of class 3
        VerbCase{"読めば", "covers=読めば form=3 class=5 ending=(6) enabled="},
        VerbCase{"話して", "covers=話して form=7 class=3 ending=(6) enabled=7서"},
        // する without a record: したい is not the past; it is the continuative し
        VerbCase{"したい", "covers=し form=10 class=9 whole=2 ending=(6) enabled=1고"},
        VerbCase{"しない", "covers=しない form=8 class=9 whole=2 ending=ない(1) enabled=1지 않다"},
        // 来ず: 来 before ず is discarded, 来ず is the whole form
        VerbCase{"来ず", "covers=来ず form=9 class=13 whole=4 ending=(6) enabled=9지 않고"},
        VerbCase{"来ます", "covers=来ます form=10 class=13 whole=2 ending=ます(1) enabled=A습니다"},
        VerbCase{"きた", "covers=きた form=6 class=11 whole=4 ending=(6) enabled=6었다"}));

// The analyses tell a verb's, an adjective's and an adjectival noun's information apart by
// kind: each kind answers only for itself.
TEST(InflectionKinds, InfoAsAnswersOnlyForItsOwnKind) {
  TVerbWord verb;
  TKeiyoWord adjective;
  TDakeiyoWord adjectivalNoun;
  TYougoWord inflecting;
  TWordInfo plain;
  EXPECT_EQ(InfoAs<TVerbWord>(&verb), &verb);
  EXPECT_EQ(InfoAs<TKeiyoWord>(&adjective), &adjective);
  EXPECT_EQ(InfoAs<TDakeiyoWord>(&adjectivalNoun), &adjectivalNoun);
  for (TWordInfo* other : std::initializer_list<TWordInfo*>{&adjective, &adjectivalNoun, &inflecting, &plain, nullptr})
    EXPECT_EQ(InfoAs<TVerbWord>(other), nullptr);
  for (TWordInfo* other : std::initializer_list<TWordInfo*>{&verb, &adjectivalNoun, &inflecting, &plain, nullptr})
    EXPECT_EQ(InfoAs<TKeiyoWord>(other), nullptr);
  EXPECT_EQ(InfoAs<TDakeiyoWord>(&adjective), nullptr);
}

TEST(VerbInflectionTable, KeepsItsPinnedCells) {
  EXPECT_EQ(VerbInflection(kFirstClassRow + kClassZuru, kFormPotential), "XX");
  EXPECT_EQ(VerbInflection(kFirstClassRow + kClassKuru, kFormPotentialNegative), Sjis("こららず"));
  EXPECT_EQ(VerbInflection(1, kFormPotential), "(-X8|)");
  EXPECT_EQ(VerbInflection(kFirstClassRow + kClassIchidan, kFormNegativeStem), "");
  EXPECT_EQ(VerbInflection(kFirstClassRow + kClassKu, kFormPast), Sjis("いた"));
  EXPECT_EQ(VerbInflection(-1, 0), "");
  EXPECT_EQ(VerbInflection(0, kVerbForms), "");
  // the cells at the ends of the table, and just outside them
  EXPECT_EQ(VerbInflection(kFirstClassRow + kConjugationClasses - 1, kVerbForms - 1),
            VerbInflectionTable[kFirstClassRow + kConjugationClasses - 1][kVerbForms - 1]);
  EXPECT_EQ(VerbInflection(kFirstClassRow + kConjugationClasses, 0), "");
  EXPECT_EQ(VerbInflection(1, -1), "");
  EXPECT_EQ(VerbInflection(0, 0), VerbInflectionTable[0][0]);
  for (int row = 0; row < kFirstClassRow + kConjugationClasses; ++row) {
    for (int column = 0; column < kVerbForms; ++column)
      EXPECT_EQ(VerbInflection(row, column), VerbInflectionTable[row][column]) << row << " " << column;
  }
}

struct FormCase {
  const char* stem;
  const char* cls;  // class field of the record
  const char* after;
  int form;         // -1: no form found
};

class AnalyzeForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(AnalyzeForm, Column) {
  const FormCase& c = GetParam();
  const std::string text = Sjis(c.stem) + Sjis(c.after);
  auto record = std::make_unique<CRecData>();
  record->surface = Sjis(c.stem);
  record->class_code = c.cls;
  CRecList records = std::move(record);
  TVerbWord v;
  const int found = v.AnalyzeForm(text, 0, records);
  EXPECT_EQ(found ? v.form : -1, c.form) << c.stem << c.after;
  EXPECT_EQ(found != 0, records != nullptr) << "a refused record is removed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyzeForm,
    ::testing::Values(
        FormCase{"書", "A401", "かない", kFormNegativeStem},
        FormCase{"書", "A401", "かれる", kFormPassive},
        FormCase{"書", "A401", "けず", kFormPotentialNegative},
        FormCase{"書", "A401", "け、", -1},
        FormCase{"書", "A401", "くまい", kFormMai},
        FormCase{"書", "A401", "きますまい", kFormMasumai},
        FormCase{"書", "A401", "いちゃ", kFormCha},
        FormCase{"書", "A401", "かず", kFormNegativeZu},
        FormCase{"書", "A401", "かせる", kFormCausative},
        // class 1 negative stem か only before な, ん, ざる, …
        FormCase{"書", "A401", "かも", -1},
        FormCase{"食べ", "A407", "られる", kFormPotential},
        FormCase{"食べ", "A407", "ろ", kFormImperative},
        FormCase{"食べ", "A407", "、", kFormTe},
        FormCase{"見", "A407", "、", kFormContinuative},
        FormCase{"食べ", "A407", "下さい", kFormContinuative},
        FormCase{"話", "A403", "したい", kFormContinuative},
        FormCase{"愛", "A409", "しろ", kFormImperative},
        FormCase{"愛", "A409", "したい", kFormContinuative},
        FormCase{"感", "A40:", "じる", kFormContinuative},
        FormCase{"死", "A40<", "んだ", kFormPast},
        FormCase{"来", "A40=", "ちゃ", -1}));

// A one-record list (surface in UTF-8).
CRecList OneRecord(const char* surface, const char* classCode) {
  auto record = std::make_unique<CRecData>();
  record->surface = Sjis(surface);
  record->class_code = classCode;
  return record;
}

TEST(AnalyzeForm, AWholeFormRecordNeedsNoColumn) {
  CRecList records = OneRecord("来た", "A40>");
  TVerbWord v;
  ASSERT_EQ(v.AnalyzeForm(Sjis("来た"), 0, records), 1);
  EXPECT_EQ(v.wholeForm, 1);
  EXPECT_EQ(v.matchedLength, 4);
  EXPECT_EQ(v.conjClass, kClassWholeForm);
}

TEST(AnalyzeForm, RejectsAStemBeyondTheText) {
  CRecList records = OneRecord("書く", "A401");
  TVerbWord v;
  EXPECT_EQ(v.AnalyzeForm(Sjis("書"), 0, records), 0);
  EXPECT_EQ(v.AnalyzeForm(Sjis("書"), 5, records), 0);
}

// Ending groups that fail are dropped while the reading goes on; the node ends up owning only
// the set it keeps, and a node whose analysis failed owns none. Run under the sanitizers, a
// set left attached after it was dropped shows as a double free.
TEST(VerbEndings, DroppedEndingSetsAreNeverAttached) {
  const std::string text = Sjis("食べらしい");
  const auto tokens = TokensOf(text);
  auto node = VerbAt(text, 0, tokens);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->Endings(), nullptr);
  EXPECT_EQ(node->GetEndingSurface(), "");
  node.reset();

  // every group fails and the default ending is missing: no set survives on the node
  CRecList records = OneRecord("食べ", "A407");
  auto verb = std::make_unique<TVerbWord>();
  const std::string failing = Sjis("食べらしい");
  ASSERT_EQ(verb->AnalyzeForm(failing, 0, records), 1);
  verb->form = kFormNiNa;  // no ending or default ending has this form character
  auto n = std::make_unique<TWordNode>(test::SharedDictionary().resources.get());
  n->SetCandidates(std::make_unique<TCandidateSet>(std::move(records), ' '));
  n->SetInfo(std::move(verb));
  n->SetSource(failing, 0, 0);
  EXPECT_EQ(AnalyzeVerbEndings(*n, *test::SharedDictionary().dict, nullptr), 1);
}

// The default endings of verbs with nothing after them are made once and shared: each verb still
// sees the dictionary's endings of the moment, and an ending one verb rewrites stays its own.
TEST(VerbEndings, SharedDefaultEndingsFollowTheDictionaryAndStayEachVerbsOwn) {
  test::InflectionDictionary d;  // changed below: not the shared one
  const std::string text = Sjis("食べる");
  const auto tokens = TokensOf(text);
  const auto verb = [&] {
    CRecList records = OneRecord("食べ", "A407");
    auto v = std::make_unique<TVerbWord>();
    SetFollowingToken(*v, tokens, 0);
    EXPECT_EQ(v->AnalyzeForm(text, 0, records), 1);
    auto node = std::make_unique<TWordNode>(d.resources.get());
    node->SetCandidates(std::make_unique<TCandidateSet>(std::move(records), ' '));
    node->SetInfo(std::move(v));
    node->SetSource(text, 0, 0);
    EXPECT_EQ(AnalyzeVerbEndings(*node, *d.dict, nullptr), 1);
    return node;
  };
  const auto first = verb();
  const std::string before = DescribeVerb(first.get());
  EXPECT_EQ(before, "covers=食べる form=0 class=7 ending=(6) enabled=0다");
  EXPECT_EQ(DescribeVerb(verb().get()), before);

  // one verb rewrites its ending: the next verb's is the dictionary's
  auto second = verb();
  ASSERT_EQ(second->GetEndingKorean(0), Ks("0다"));
  second->SetEndingKorean(0, Ks("0요"));
  EXPECT_EQ(second->GetEndingKorean(0), Ks("0요"));
  EXPECT_EQ(DescribeVerb(verb().get()), before);
  EXPECT_EQ(DescribeVerb(first.get()), before);

  // a default ending added to the dictionary shows at the next verb, not at the earlier ones
  ASSERT_EQ(d.dict->InsertRecord("V", Ks("0네"), "S500", "", "", "GN", ""), 1);
  EXPECT_EQ(DescribeVerb(verb().get()), "covers=食べる form=0 class=7 ending=(7) enabled=0다,0네");
  EXPECT_EQ(DescribeVerb(first.get()), before);
}

// The readings of する's whole forms come from one look-up kept while the dictionary stays: each
// node gets the dictionary's readings of the moment, its own copy of the other hits, and a
// reading one node rewrites stays its own.
TEST(IrregularVerbs, WholeFormReadingsFollowTheDictionaryAndStayEachNodesOwn) {
  test::InflectionDictionary d;  // changed below: not the shared one
  const std::string text = Sjis("した");
  const auto tokens = TokensOf(text);
  const auto node = [&] { return CIrregularVerbAnalyzer(tokens, *d.dict, d.resources.get()).Analyze(text, 0, 0); };
  const auto readings = [](const TWordNode& n) {
    std::string out;
    for (int i = 0; i < n.GetCandidateCount(); ++i) out += plat::KsToUtf8(n.GetKorean(i)) + ";";
    int rest = 0;
    for (const CRecData* r = n.Candidates()->RemainingHits(); r; r = r->next.get()) ++rest;
    return out + " rest " + std::to_string(rest);
  };
  const auto first = node();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(readings(*first), "하; rest 0");
  first->Candidates()->SetKorean(0, Ks("해"));
  EXPECT_EQ(readings(*node()), "하; rest 0");

  ASSERT_EQ(d.dict->InsertRecord(Sjis("する"), Ks("행하"), "V409", "", "", "GN", ""), 1);
  ASSERT_EQ(d.dict->InsertRecord(Sjis("す"), Ks("스"), "V403", "", "", "GN", ""), 1);
  const auto second = node(), third = node();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(readings(*second), "하;행하; rest 1");
  EXPECT_NE(second->Candidates()->RemainingHits(), third->Candidates()->RemainingHits());
  second->Candidates()->TakeRemainingHits();
  EXPECT_EQ(readings(*third), "하;행하; rest 1");
  EXPECT_EQ(readings(*first), "해; rest 0");
}

}  // namespace
}  // namespace j2k

namespace j2k {
namespace {

// Random bytes, lone lead bytes and texts cut inside a character: a reading or none, never a
// read past the text.
TEST(InflectionInput, BadBytesGiveAResult) {
  std::mt19937 random(7);
  std::vector<std::string> texts = {Sjis("書") + "\x82", Sjis("食べ") + "\x81", Sjis("高") + "\x82",
                                    Sjis("静か") + "\xE0", Sjis("くださ") + "\x82\xA2\x82"};
  const std::string pieces[] = {Sjis("書"), Sjis("食べ"), Sjis("高"), Sjis("静か"), Sjis("くださ"), Sjis("い"),
                                Sjis("ます"), "\x82", "\x81", ",", "."};
  for (int n = 0; n < 300; ++n) {
    std::string t;
    const int parts = static_cast<int>(random() % 8);
    for (int p = 0; p < parts; ++p) {
      if (random() % 3 == 0) {
        t += static_cast<char>(random() % 256);
      } else {
        t += pieces[random() % std::size(pieces)];
      }
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const auto tokens = test::TokensOf(t);
    for (int at = 0; at < static_cast<int>(t.size()); ++at) {
      const auto verb = test::VerbAt(t, at, tokens);
      if (verb) {
        EXPECT_LE(verb->End(), static_cast<int>(t.size()));
      }
      for (const char digit : {'7', '8'}) {
        const auto adjective = test::AdjectiveAt(t, at, tokens, digit);
        if (adjective) {
          EXPECT_LE(adjective->End(), static_cast<int>(t.size()));
        }
      }
      test::SharedDictionary().resources->CheckValidity(std::string_view(t).substr(static_cast<std::size_t>(at)),
                                                        std::string_view(t).substr(0, static_cast<std::size_t>(at)), '1', 'X');
    }
  }
}

}  // namespace
}  // namespace j2k
