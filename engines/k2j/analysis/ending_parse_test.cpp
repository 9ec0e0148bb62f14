// Ending parsing (voice suffix, pre-final endings, form code), the connective test, tense
// names, and the completion of endings through the fixture dictionary.
#include <tuple>

#include "engines/k2j/analysis/analysis_fixture.h"
#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/xxx_mark.h"
#include "engines/k2j/analysis/ending_completion.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j::test {
namespace {

// The conversions matter because the parser compares Korean text two bytes per syllable, while the
// literals here are UTF-8; the tag is plain ASCII and goes in as it is. An ending keeps only a
// pointer to its predicate, so the word returned here must be held in a variable that outlives the
// ending.
TYongunWord Stem(const char* s, const char* d, const char* p) {
  TYongunWord w;
  w.SetS(Ks(s));
  w.SetD(Sj(d));
  w.SetP(p);
  return w;
}

// One parse and what it must leave behind. When result is 0 only voice is compared as well; form,
// flags and rest then go unchecked.
struct ParseCase {
  const char* stem;
  const char* tag;
  const char* ending;
  int result;
  int form;
  // A sum of bits: 1 past, 2 future, 4 retrospective. 았더라 gives 5, as 았 sets 1 and the 더 left at
  // the front sets 4.
  int flags;
  int voice;
  const char* rest;  // S after parsing
};

TEST(EndingParseTest, VoiceTenseAndForm) {
  // 겠다 shows how the predicate's kind steers the parse. After the verb 가, 겠 is replaced by ㄴ, and
  // ㄴ다 is then classified as form 14 with no flag. After the adjective 좋, 겠 is dropped and,
  // because just 다 follows, the future bit is set; the remaining 다 is cleared as form 20.
  const ParseCase cases[] = {
      // passive suffixes
      {"먹", "KD15", "혀서", 1, -1, 0, 1, "혀서"},
      {"먹", "KD15", "히고", 1, 1, 0, 1, "고"},
      {"모르", "KD1D", "리고", 1, 1, 0, 1, "고"},
      // after a ㄹ stem 려 is the passive 리 + 어, except in the endings of intention
      {"열", "KD17", "려서", 1, -1, 0, 1, "려서"},
      {"열", "KD17", "려면", 1, -1, 0, 0, "려면"},
      {"만들", "KD17", "려고", 1, -1, 0, 0, "려고"},
      // 웃기 is no 웃 + passive 기 (the step is skipped and the contraction test fails)
      {"웃", "KD15", "기다", 1, -1, 0, 0, "기다"},
      // a passive suffix on a plain adjective is refused
      {"밝", "KF15", "히고", 0, -1, 0, 1, "고"},
      {"밝", "KF05", "히고", 1, 1, 0, 1, "고"},
      // future and conjecture
      {"가", "KD10", "겠다", 1, 14, 0, 0, "ㄴ다"},
      {"좋", "KF05", "겠다", 1, 20, 2, 0, ""},
      // past, honorific and retrospective
      {"하", "KD1G", "셨어요", 1, 5, 1, 0, "어요"},
      {"하", "KD1G", "았더라", 1, 5, 5, 0, "더라"},
      // 시어요 is 세요 written out (ExpandContractions makes it of 가세요); 시어서 loses 시
      {"가", "KD10", "시어요", 1, 30, 0, 0, "세요"},
      {"가", "KD10", "시어서", 1, 26, 0, 0, "어서"},
      {"가", "KD10", "랬다", 1, 5, 1, 0, "다"},
      // final endings
      {"먹", "KD15", "어요", 1, 1, 0, 0, "어요"},
      {"먹", "KD15", "다", 1, 20, 0, 0, ""},
      {"먹", "KD15", "는다", 1, 20, 0, 0, ""},
      {"먹", "KD15", "면서", 1, 2, 0, 0, "면서"},
      {"먹", "KD15", "며", 1, 2, 0, 0, "며"},
      {"먹", "KD15", "ㄹ", 1, 3, 0, 0, "ㄹ"},
      {"먹", "KD15", "고", 1, 1, 0, 0, "고"},
      {"먹", "KD15", "ㄴ", 1, 8, 1, 0, "ㄴ"},
      {"먹", "KD15", "는", 1, 0, 0, 0, "는"},
      {"좋", "KF05", "ㄴ", 1, 0, 0, 0, "ㄴ"},
      {"먹", "KD15", "어서", 1, 26, 0, 0, "어서"},
      {"먹", "KD15", "ㅁ", 1, 11, 0, 0, "ㅁ"},
      {"먹", "KD15", "ㅂ시다", 1, 7, 0, 0, "ㅂ시다"},
      {"먹", "KD15", "ㅂ니다", 1, 9, 0, 0, "ㅂ니다"},
      {"가", "KD10", "십시오", 1, 40, 0, 0, "ㅂ시오"},
      {"먹", "KD15", "니까", 1, 2, 0, 0, "니까"},
      {"좋", "KF05", "군", 1, 1, 0, 0, "군"},
      {"먹", "KD15", "군", 1, 10, 0, 0, "군"},
      {"먹", "KD15", "세요", 1, 30, 0, 0, "세요"},
      {"먹", "KD15", "xyz", 1, -1, 0, 0, "xyz"},
  };
  for (const ParseCase& c : cases) {
    TYongunWord p = Stem(c.stem, "x", c.tag);
    // Each case needs a fresh ending: ParseEnding replaces the text and the predicate, but only
    // adds to the flags and never resets the voice, so a reused word would carry both over from
    // the case before.
    TEomiWord e;
    e.Init();
    // The ASCII case skips the conversion in both directions. It matches none of the ending
    // literals and so falls through to the unknown form, -1.
    const std::string text = std::string(c.ending) == "xyz" ? "xyz" : Ks(c.ending);
    const std::string label = std::string(c.stem) + "+" + c.ending;
    EXPECT_EQ(e.ParseEnding(&p, text), c.result) << label;
    EXPECT_EQ(e.GetVoice(), c.voice) << label;
    // A refused voice suffix ends the parse before any form code is chosen. The voice is already
    // set by then, which is why 밝 with KF15 expects result 0 together with voice 1.
    if (c.result == 0) continue;
    EXPECT_EQ(e.GetFormCode(), c.form) << label;
    EXPECT_EQ(e.GetFlags(), c.flags) << label;
    EXPECT_EQ(std::string(c.rest) == "xyz" ? e.GetS() : Utf8(e.GetS()), c.rest) << label;
  }
}

// 세요 requests, except directly before a question mark, where it asks like the polite 어요
// (어디 가세요? 行きます?).
TEST(EndingParseTest, SeyoBeforeAQuestionMarkAsks) {
  struct Case {
    const char* tag;  // the sentence-position tag of the word
    const char* ending;
    int form;
    const char* rest;
  };
  // 시어요 is first rewritten to 세요 and then, under KAJ3, to 어요 with form 1. 셨어요 keeps form 5 under
  // the same tag because a past ending is classified before the question mark is looked at.
  const Case cases[] = {
      {"", "세요", 30, "세요"},
      {"KAJ2", "세요", 30, "세요"},
      {"KAJ3", "세요", 1, "어요"},
      {"KAJ3", "시어요", 1, "어요"},
      {"KAJ3", "셨어요", 5, "어요"},
  };
  for (const Case& c : cases) {
    TYongunWord p = Stem("가", "x", "KD10");
    TEomiWord e;
    e.Init();
    // The pattern lives outside the ending word and is read during the parse, so it must be set
    // before the call and emptied after it, or later parses would still see the tag.
    PreferredTagPattern() = c.tag;
    // EXPECT rather than ASSERT matters here: a fatal failure would leave the test before the
    // pattern is cleared.
    EXPECT_EQ(e.ParseEnding(&p, Ks(c.ending)), 1);
    PreferredTagPattern().clear();
    EXPECT_EQ(e.GetFormCode(), c.form) << c.tag << " " << c.ending;
    EXPECT_EQ(Utf8(e.GetS()), c.rest) << c.tag << " " << c.ending;
  }
}

TEST(EndingParseTest, ConnectivesThatTakeAnAuxiliary) {
  struct Case {
    const char* stem;
    const char* tag;
    const char* s;
    int form;
    int result;
    int newForm;
    const char* newS;
  };
  // The order of the checks decides these. 다가 passes at once because its form is already 5. 보다
  // after 가 gets 아 put in front and form 6, while 내 is on the list of exceptions and leaves
  // everything unchanged. In ㄹ것같다 the second syllable 것 is a noun that follows an adnominal, so ㄹ
  // is dropped and the form becomes 0.
  const Case cases[] = {
      {"먹", "KD15", "고있다", 1, 1, 1, "고있다"},
      {"가", "KD10", "보다", 1, 1, 6, "아보다"},
      {"내", "KD10", "보다", 1, 0, 1, "보다"},
      {"먹", "KD15", "어서", 26, 1, 6, "어서"},
      {"먹", "KD15", "ㄹ것같다", 3, 1, 0, "것같다"},
      {"먹", "KD15", "면서", 2, 1, 2, "면서"},
      {"먹", "KD15", "다가", 5, 1, 5, "다가"},
  };
  for (const Case& c : cases) {
    TYongunWord p = Stem(c.stem, "x", c.tag);
    TEomiWord e;
    e.Init();
    // The connective test reads just the predicate, the text and the form code, so these are set
    // directly without a parse.
    e.SetRelated(&p);
    e.SetS(Ks(c.s));
    e.SetFormCode(c.form);
    EXPECT_EQ(e.TakesAuxiliary(), c.result) << c.s;
    EXPECT_EQ(e.GetFormCode(), c.newForm) << c.s;
    EXPECT_EQ(Utf8(e.GetS()), c.newS) << c.s;
  }
}

TEST(EndingParseTest, TenseAndFormNames) {
  TYongunWord verb = Stem("가", "x", "KD10"), adjective = Stem("좋", "x", "KF05");
  TEomiWord e;
  e.Init();
  e.SetRelated(&verb);
  // Past and future together (1 + 2) are tested before either alone, so they yield the conjecture
  // name instead of the past one.
  e.SetFlags(3);
  EXPECT_EQ(Utf8(e.GetTenseName()), "추측");
  e.SetFlags(1);
  EXPECT_EQ(Utf8(e.GetTenseName()), "과거");
  e.SetFlags(2);
  EXPECT_EQ(Utf8(e.GetTenseName()), "미래");
  // The future bit alone is named by the predicate's tag: KD gives the future, KF05 the
  // conjecture.
  e.SetRelated(&adjective);
  EXPECT_EQ(Utf8(e.GetTenseName()), "추측");
  e.SetFlags(4);
  EXPECT_EQ(Utf8(e.GetTenseName()), "회상");
  e.SetFlags(0);
  EXPECT_EQ(e.GetTenseName(), "");
  EXPECT_EQ(GetXXXMark("abXXXcd"), 3);
  EXPECT_EQ(GetXXXMark("XX"), 0);
}

TEST(FormCodes, Encodings) {
  // The last character of these tags fits '0' plus the stored code in ASCII: 18 gives B, 27 gives
  // K. Modes from 10 up are stored 7 higher to skip the signs between 9 and A, so mode 11 and
  // stored form 18 both end in B.
  EXPECT_EQ(EndingTag(0), "KN10");
  EXPECT_EQ(EndingTag(18), "KN1B");
  EXPECT_EQ(EndingTag(19), "KN1C");
  EXPECT_EQ(EndingTag(20), "KN1D");
  EXPECT_EQ(EndingTag(23), "KN1G");
  EXPECT_EQ(EndingTag(27), "KN1K");
  EXPECT_EQ(EndingEntryTag(0, 9), "KN19");
  EXPECT_EQ(EndingEntryTag(2, 10), "KN3A");
  EXPECT_EQ(EndingEntryTag(1, 11), "KN2B");
}

class EndingCompletionTest : public AnalysisTest {};

TEST_F(EndingCompletionTest, CompletesByFormCode) {
  struct Case {
    const char* stemD;
    const char* ending;
    int form;
    const char* tag;
    const char* d;
    const char* s;
  };
  // The form in a row is the one after completion, which may differ from the parsed one. 어서 parses
  // as 26, then loses its first syllable and is looked up as 서 in form 6. 다 parses as 20 with an
  // empty text, needs no dictionary entry and is stored as 20 + 7 = 27.
  const Case cases[] = {
      {"食べる", "ㅂ니다", 9, "KN19", "kます", "니다"},
      {"良い", "ㅂ니다", 9, "KN29", "aです", "니다"},
      {"だ", "예요", 1, "KN31", "lです", "예요"},
      {"食べる", "어서", 6, "KN16", "h", "서"},
      {"食べる", "다", 27, "KN1K", "a", ""},
      {"食べる", "었다", 5, "KN15", "g", "다"},
      {"食べる", "었어요", 5, "KN15", "kました", "어요"},
  };
  for (const Case& c : cases) {
    StartWord("x");
    TYongunWord p = Stem("먹", c.stemD, "KD15");
    TEomiWord e;
    e.Init();
    ASSERT_EQ(k2j::FillEndingWord(*ctx, &e, &p, Ks(c.ending)), 1) << c.ending;
    int flag = 1;
    ASSERT_EQ(k2j::CompleteEnding(*ctx, e.GetS(), e.GetFormCode(), &e, flag), 1) << c.ending;
    EXPECT_EQ(e.GetFormCode(), c.form) << c.ending;
    EXPECT_EQ(e.GetP(), c.tag) << c.ending;
    EXPECT_EQ(Utf8(e.GetD()), c.d) << c.ending;
    EXPECT_EQ(Utf8(e.GetS()), c.s) << c.ending;
  }
}

// An ending word used before (its counters and tags from an earlier reading) comes out of the
// completion as a fresh one does; a look-up that finds nothing leaves it as it was.
TEST_F(EndingCompletionTest, EntryReplacesWhatTheWordHeld) {
  StartWord("x");
  TYongunWord p = Stem("먹", "食べる", "KD15");
  TEomiWord fresh;
  fresh.Init();
  ASSERT_EQ(k2j::FillEndingWord(*ctx, &fresh, &p, Ks("ㅂ니다")), 1);
  // Copied after the fill, so both words share text, form code and predicate, and differ only in
  // the fields set below.
  TEomiWord used = fresh;
  used.SetM("old");
  used.SetG("old");
  used.SetT("old");
  used.SetRuleNumber(9);
  used.SetMULTY(6);
  used.SetJuckYuck(1);
  used.SetTotPoint(4);
  used.SetPoint(3);
  used.SetID(5);
  used.Inc_W();
  int flag = 1;
  ASSERT_EQ(k2j::CompleteEnding(*ctx, fresh.GetS(), fresh.GetFormCode(), &fresh, flag), 1);
  ASSERT_EQ(k2j::CompleteEnding(*ctx, used.GetS(), used.GetFormCode(), &used, flag), 1);
  // The position that GetT takes is left out of the comparison; only its return value counts.
  auto fields = [](TEomiWord& w) {
    int position = 0;
    const int rule = w.GetT(position);
    return std::make_tuple(w.GetFormCode(), w.GetS(), w.GetD(), w.GetP(), w.GetM(), w.GetG(),
                           w.GetF(), rule, w.GetMULTY(), w.GetJuckYuck(), w.GetTotPoint(),
                           w.GetPoint(), w.GetW(), w.GetID());
  };
  EXPECT_EQ(fields(used), fields(fresh));
  EXPECT_EQ(Utf8(used.GetD()), "kます");
  const auto before = fields(used);
  // Mode 9 with a text goes to the dictionary. With no entry found, the call returns before the
  // form code and counters are reset.
  EXPECT_EQ(k2j::GenNominalEnding(ctx.get(), &used, Ks("쀍"), 9, flag), 0);
  EXPECT_EQ(fields(used), before);
}

TEST_F(EndingCompletionTest, NominalFormsWithoutEntries) {
  struct Case {
    const char* stemD;
    int mode;
    int form;
    const char* tag;
    const char* d;
  };
  // The end of the Japanese predicate picks the output: だ, い or anything else. Mode 11 thus gives
  // l, lさ and k for the three stems, each stored as form 18.
  const Case cases[] = {
      {"静かだ", 0, 0, "KN10", "lな"},  {"良い", 0, 0, "KN10", "a"},
      {"静かだ", 11, 18, "KN1B", "l"},  {"良い", 11, 18, "KN1B", "lさ"},
      {"食べる", 11, 18, "KN1B", "k"},  {"良い", 6, 6, "KN16", "hて"},
      {"食べる", 13, 20, "KN1D", "aこと"}, {"食べる", 16, 23, "KN1G", "aと"},
      {"食べる", 8, 8, "KN18", "g"},
  };
  for (const Case& c : cases) {
    StartWord("x");
    TYongunWord p = Stem("먹", c.stemD, "KD15");
    TEomiWord e;
    e.Init();
    e.SetRelated(&p);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    int flag = 1;
    ASSERT_EQ(k2j::GenNominalEnding(ctx.get(), &e, std::string(), c.mode, flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(e.GetFormCode(), c.form) << c.mode;
    EXPECT_EQ(e.GetP(), c.tag) << c.mode;
    EXPECT_EQ(Utf8(e.GetD()), c.d) << c.mode;
  }
  // Mode 5 without a text keeps D and still succeeds.
  TYongunWord p = Stem("먹", "食べる", "KD15");
  TEomiWord e;
  e.Init();
  e.SetRelated(&p);
  e.SetD("keep");
  int flag = 1;
  EXPECT_EQ(k2j::GenNominalEnding(ctx.get(), &e, std::string(), 5, flag), 1);
  EXPECT_EQ(e.GetD(), "keep");
  // An ending the dictionary does not have is rejected.
  EXPECT_EQ(k2j::GenNominalEnding(ctx.get(), &e, Ks("쀍"), 9, flag), 0);
}

}  // namespace
}  // namespace k2j::test
