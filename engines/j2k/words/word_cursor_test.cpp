// The tests and actions that rules apply through word cursors: which candidates they concern,
// the class, semantic-code and feature tests, the positional features, and the actions.
#include "engines/j2k/words/word_cursor.h"

#include <gtest/gtest.h>

#include "engines/j2k/words/word_fixture.h"

namespace {

using namespace j2k;
using fixture::Rec;
using fixture::WithEnding;
using fixture::Word;

// Each test builds a short sentence from fixture words, fixes which candidate is named, selected
// or enabled, and compares the 0 or 1 that comes back. Most go through a cursor that already
// stands on its word, so nothing has to be moved first; the test of moves uses the process-wide
// cursors, and the last test calls the node's own evaluators by number. Setup calls are
// order-dependent: a named candidate outranks a selected one, which outranks the enabled flags, so
// later expectations rest on earlier calls.
WordCursor At(TWordNode* w) { return WordCursor{w, w}; }

// A negated test on a missing word also answers 0, so a rule that looks past the sentence edge
// cannot pass merely because nothing is there. The last three checks apply the same rule to a
// missing partner.
TEST(WordCursor, NullWordFailsEverythingNegationsIncluded) {
  const WordCursor none;
  EXPECT_EQ(none.EqualSurface(""), 0);
  EXPECT_EQ(none.NotEqualSurface("x"), 0);
  EXPECT_EQ(none.NotEqualClass("1**"), 0);
  EXPECT_EQ(none.NotEqualEndingFeature("Kj"), 0);
  EXPECT_EQ(none.SetKorean("x"), 0);
  EXPECT_EQ(none.SetEndingKorean("x"), 0);
  fixture::Sentence s;
  s.Add(Word("山", {{"산"}}));
  EXPECT_EQ(At(s[0]).EqualSurfaceWith(none), 0);
  EXPECT_EQ(At(s[0]).EqualSemanticWith(none), 0);
  EXPECT_EQ(At(s[0]).CopyEndingKoreanWith(none), 0);
}

TEST(WordCursor, MovesFromTheAnchor) {
  fixture::Sentence s;
  s.Add(Word("a", {{"가"}})).Add(Word("b", {{"나"}})).Add(Word("c", {{"다"}}));
  InitWordCursors(s[1]);
  EXPECT_EQ(WordCursors[kCursorSurface].MoveRight(1).Current, s[2]);
  // The move has changed the shared cursor itself as well as the returned copy.
  EXPECT_EQ(WordCursors[kCursorSurface].Current, s[2]);
  EXPECT_EQ(WordCursors[kCursorClass].MoveLeft(1).Current, s[0]);
  // The previous line left this cursor on the first word; zero steps lead back to the middle one,
  // so distances count from the anchor and do not add up.
  EXPECT_EQ(WordCursors[kCursorClass].MoveLeft(0).Current, s[1]);
  // Two steps right of the middle of three words run off the end, which leaves a null current
  // word.
  EXPECT_EQ(WordCursors[kCursorClass].MoveRight(2).Current, nullptr);
  EXPECT_EQ(WordCursors[0].Anchor, s[1]);
}

// The candidates a test concerns: the one named, the selected one, or any enabled one.
TEST(WordCursor, CandidatesConcerned) {
  fixture::Sentence s;
  s.Add(Word("山", {{"산"}, {"메"}, {"뫼"}}));
  TWordNode* w = s[0];
  const std::string me = Ks("메"), moe = Ks("뫼");
  // Names candidate 1 for the word and none for its ending; -1 means not named.
  w->SetCurrent(1, -1);
  EXPECT_EQ(At(w).EqualKorean(me), 1);
  w->SetCurrent(5, -1);  // past the last: the empty text
  EXPECT_EQ(At(w).EqualKorean(""), 1);
  w->SetCurrent(-1, -1);
  EXPECT_EQ(At(w).EqualKorean(moe), 1);  // nothing selected: any enabled one
  // With nothing named or selected, disabling the third candidate takes its text out of the
  // search.
  w->SetEnabled(2, false);
  EXPECT_EQ(At(w).EqualKorean(moe), 0);
  w->SetSelected(2);
  EXPECT_EQ(At(w).EqualKorean(moe), 1);  // the selected one, enabled or not
  EXPECT_EQ(At(w).EqualKorean(me), 0);
  EXPECT_EQ(At(w).NotEqualKorean(me), 1);
}

// Literals are read three characters at a time and one fitting group suffices: N810 passes 7**8**
// by its second group. A mark in the features can also supply the class, as Pn does for 1**. When
// Pn stands beside Pe or Pj, the groups 3** and 2** no longer match. An empty literal matches
// nothing.
TEST(WordCursor, ClassTest) {
  struct Case {
    const char* cls;
    const char* features;
    const char* literal;
    int expected;
  } cases[] = {
      {"N410", "", "4**", 1},   {"N410", "", "7**8**", 0}, {"N810", "", "7**8**", 1},
      {"N410", "Pn", "1**", 1}, {"N410", "PnPe", "3**", 0}, {"N410", "Pe", "3**", 1},
      {"N410", "Pj", "2**", 1}, {"N410", "PnPj", "2**", 0}, {"N410", "Pn", "***", 1},
      {"N110", "Pn", "***", 1}, {"N410", "PnPe", "***", 1}, {"N410", "", "", 0},
  };
  for (const Case& c : cases) {
    fixture::Sentence s;
    s.Add(Word("山", {{"산", c.cls, "", c.features}}));
    s[0]->SetCurrent(0, -1);
    EXPECT_EQ(At(s[0]).EqualClass(c.literal), c.expected) << c.cls << " " << c.features << " " << c.literal;
    // On an existing word with a named candidate the negation is the exact complement, unlike on a
    // null word.
    EXPECT_EQ(At(s[0]).NotEqualClass(c.literal), 1 - c.expected);
  }
}

// EqualSemantic needs one shared three-letter code: UQfVHn and QPNVHn meet in VHn. UnderSemantic
// goes through the hierarchy, so QCT passes for VPl although the texts differ, and VPl passes for
// QCT too. The unit XXX never counts, even against itself, while QC* and XXT both accept QCT.
TEST(WordCursor, SemanticOccurrenceAndHierarchy) {
  struct Case {
    const char* codes;
    const char* literal;
    bool under;  // UnderSemantic, else EqualSemantic
    int expected;
  } cases[] = {
      {"UQfVHn", "VHn", false, 1},  {"UQfVHn", "QPNVHn", false, 1}, {"UQf", "VHn", false, 0},
      {"QCT", "VPl", true, 1},      {"QHP", "VPl", true, 1},        {"QMS", "VPl", true, 1},
      {"VPl", "VPl", true, 1},      {"VPl", "QCT", true, 1},        {"QHP", "QCT", true, 1},
      {"QMS", "QCT", true, 1},      {"QNN", "QCT", true, 0},        {"Waa", "QAA", true, 1},
      {"QAH", "QAA", true, 1},      {"VAm", "QAA", true, 1},        {"XXX", "XXX", true, 0},
      {"QCTXXX", "QC*", true, 1},   {"QCT", "UFl", true, 0},        {"QCT", "XXT", true, 1},
  };
  for (const Case& c : cases) {
    fixture::Sentence s;
    s.Add(Word("山", {{"산", "N110", c.codes}}));
    s[0]->SetCurrent(0, -1);
    const int got = c.under ? At(s[0]).UnderSemantic(c.literal) : At(s[0]).EqualSemantic(c.literal);
    EXPECT_EQ(got, c.expected) << c.codes << (c.under ? " under " : " has ") << c.literal;
  }
}

TEST(WordCursor, EndingHierarchyTakesTheWholeCodeText) {
  fixture::Sentence s;
  s.Add(WithEnding(Word("書", {{"쓰", "V410"}}), "て", {{"1고", "V571", "XXXQCT"}}));
  // The ending test named for equality also follows the hierarchy: XXXQCT passes for VPl, though
  // that code is not in the text.
  EXPECT_EQ(At(s[0]).EqualEndingSemantic("VPl"), 1);
  EXPECT_EQ(At(s[0]).EqualEndingSemantic("XPl"), 0);  // X is no wildcard here
  EXPECT_EQ(At(s[0]).EqualEndingSemantic("QCT"), 1);
}

TEST(WordCursor, SemanticAgreementWithAPartner) {
  fixture::Sentence s;
  s.Add(Word("東京", {{"도쿄", "N130", "QCT"}}));
  s.Add(Word("都市", {{"도시", "N110", "VPl"}, {"시", "N110", "VHn"}}));
  s[1]->SetCurrent(0, -1);
  // VPl and QCT share no code but are related in the hierarchy, which is enough here; VHn below
  // has no such relation to QCT.
  EXPECT_EQ(At(s[1]).EqualSemanticWith(At(s[0])), 1);
  s[1]->SetCurrent(1, -1);
  EXPECT_EQ(At(s[1]).EqualSemanticWith(At(s[0])), 0);
  s[1]->SetCurrent(-1, -1);
  s[1]->SetEnabled(0, false);
  s[1]->SetEnabled(1, false);
  EXPECT_EQ(At(s[1]).EqualSemanticWith(At(s[0])), 0);  // no enabled candidate
}

TEST(WordCursor, FeatureTestAndPositionalFeatures) {
  fixture::Sentence s;
  s.Add(Word("a", {{"가", "N110", "", "HzKj"}}));
  // This word carries all three place codes itself, which lets the checks tell a code found in the
  // features from one decided by position.
  s.Add(Word("b", {{"나", "N110", "", "HzTdOw"}}));
  s.Add(Word("c", {{")"}}));
  s.Add(Word("d", {{"다", "N110", "", "Td"}}));
  s[1]->SetCurrent(0, -1);
  EXPECT_EQ(At(s[0]).EqualFeature("Hz"), 1);  // the first word, whatever its features
  EXPECT_EQ(At(s[1]).EqualFeature("Hz"), 1);  // a named candidate: looked up
  EXPECT_EQ(At(s[1]).EqualFeature("Ow"), 1);  // next word's Korean begins with ")"
  EXPECT_EQ(At(s[3]).EqualFeature("Ow"), 1);  // last word
  EXPECT_EQ(At(s[0]).EqualFeature("Ow"), 0);
  EXPECT_EQ(At(s[1]).EqualFeature("Td"), 1);
  s[1]->SetCurrent(-1, -1);
  // From here candidate 0 is reached by selection instead of by name, and the same Hz and Td that
  // passed above now fail.
  s[1]->SetSelected(0);
  EXPECT_EQ(At(s[1]).EqualFeature("Hz"), 0);  // a word with a selection: its place only
  EXPECT_EQ(At(s[1]).EqualFeature("Td"), 0);
  EXPECT_EQ(At(s[1]).EqualFeature("ZzKj"), 0);
  // One code of the literal is enough: Zz is absent, Kj is present.
  EXPECT_EQ(At(s[0]).EqualFeature("ZzKj"), 1);
  EXPECT_EQ(At(s[0]).NotEqualFeature("Zz"), 1);
  s[3]->SetCurrent(0, -1);
  EXPECT_EQ(At(s[3]).EqualFeature("Td"), 1);  // not alone, but carries Td

  fixture::Sentence one;
  one.Add(Word("a", {{"가"}}));
  EXPECT_EQ(At(one[0]).EqualFeature("Td"), 1);
  one[0]->SetEnabled(0, false);
  EXPECT_EQ(At(one[0]).EqualFeature("Td"), 0);  // no enabled candidate: fails, positions included
}

// The listed texts are the Korean of the words after the tested one. A stretch from ( to ) is
// skipped and the word behind it decides, so y gives 0 and = gives 1. A stretch that never closes,
// or closes at the sentence end, counts as an end. The text -x shows that only the beginning is
// compared.
TEST(WordCursor, PhraseEndAfterAParenthesisedStretch) {
  struct Case {
    std::vector<const char*> after;
    int expected;
  } cases[] = {
      {{}, 1},           {{"(", "x", ")"}, 1}, {{"(", "x"}, 1},     {{"(", "x", ")", "y"}, 0},
      {{"」"}, 1},       {{"!"}, 1},           {{"-x"}, 1},         {{"y"}, 0},
      {{"(", ")", "="}, 1},
  };
  for (const Case& c : cases) {
    fixture::Sentence s;
    s.Add(Word("a", {{"가"}}));
    for (const char* k : c.after) s.Add(Word("x", {{k}}));
    EXPECT_EQ(s[0]->IsPhraseEnd(), c.expected) << c.after.size();
  }
}

TEST(WordCursor, AnyFeatureAndEndingTests) {
  fixture::Sentence s;
  s.Add(WithEnding(Word("見", {{"보", "V410", "", "NdKj"}, {"보", "V410", "", "Hd"}}), "ません",
                   {{"1지 않", "V572", "", "Dx"}}));
  s[0]->SetCurrent(0, -1);
  // The candidate has NdKj and the literal NjNd; the common code Nd suffices.
  EXPECT_EQ(At(s[0]).AnyFeature("NjNd"), 1);
  s[0]->SetCurrent(1, -1);
  EXPECT_EQ(At(s[0]).AnyFeature("NjNd"), 0);
  // With a leading L the rest of the literal need only match the start of the text, here the first
  // two characters of three.
  EXPECT_EQ(At(s[0]).EqualEndingSurface(Sjis("Lませ")), 1);
  EXPECT_EQ(At(s[0]).NotEqualEndingSurface(Sjis("ません")), 0);
  EXPECT_EQ(At(s[0]).EqualEndingClass("57*"), 1);
  EXPECT_EQ(At(s[0]).EqualEndingKorean(Ks("L1지")), 1);
  EXPECT_EQ(At(s[0]).EqualEndingFeature("Dx"), 1);
  fixture::Sentence plain;
  plain.Add(Word("山", {{"산"}}));
  // Even an empty literal fails when the word has no ending.
  EXPECT_EQ(At(plain[0]).EqualEndingSurface(""), 0);
  EXPECT_EQ(At(plain[0]).NotEqualEndingSurface("x"), 1);  // no ending: the negation holds
  EXPECT_EQ(At(plain[0]).NotEqualEndingFeature("Dx"), 1);
}

TEST(WordCursor, ActionsWriteTheCandidatesConcerned) {
  fixture::Sentence s;
  s.Add(Word("山", {{"산"}, {"메"}, {"뫼"}}));
  s.Add(WithEnding(Word("書", {{"쓰", "V410"}}), "き", {{"1고"}, {"6서"}}));
  s.Add(WithEnding(Word("見", {{"보", "V410"}}), "", {}));
  s[0]->SetEnabled(1, false);
  EXPECT_EQ(At(s[0]).SetKorean("x"), 1);  // no selection: every enabled one
  EXPECT_EQ(s[0]->GetKorean(0), "x");
  EXPECT_EQ(s[0]->GetKorean(1), Ks("메"));
  EXPECT_EQ(s[0]->GetKorean(2), "x");
  s[0]->SetCurrent(7, -1);
  EXPECT_EQ(At(s[0]).SetKorean("y"), 1);  // an index past the last writes nothing
  EXPECT_EQ(At(s[0]).SetKoreanWith(At(s[1])), 0);
  EXPECT_EQ(At(s[0]).SetEndingKorean("1고"), 0);  // no inflection object
  EXPECT_EQ(At(s[2]).SetEndingKorean("1고"), 1);  // no ending set: nothing to write
  // A selected ending limits the write to itself, so ending 0 keeps its text below.
  s[1]->SetEndingSelected(1);
  EXPECT_EQ(At(s[1]).SetEndingKorean("z"), 1);
  EXPECT_EQ(s[1]->GetEndingKorean(0), Ks("1고"));
  EXPECT_EQ(s[1]->GetEndingKorean(1), "z");
  // The target inflects but has no ending set, so the copy answers 1 without writing.
  EXPECT_EQ(At(s[2]).CopyEndingKoreanWith(At(s[1])), 1);
  EXPECT_EQ(At(s[1]).CopyEndingKoreanWith(At(s[2])), 0);  // the source has no ending candidate
  EXPECT_EQ(At(s[0]).CopyEndingKoreanWith(At(s[1])), 0);  // the target does not inflect
}

TEST(WordNodeEvaluate, ByOperatorTypeAndAttributeKind) {
  fixture::Sentence s;
  s.Add(WithEnding(Word("書", {{"쓰", "V410", "VPl", "Kj"}}), "き", {{"1고", "V571", "QCT", "Dx"}}));
  s.Add(WithEnding(Word("書", {{"쓰", "V410", "QCT"}}), "き", {{"6서"}}));
  TWordNode* w = s[0];
  // Names candidate 0 of both the word and its ending, the two indexes that Evaluate reads.
  w->SetCurrent(0, 0);
  struct Case {
    int type, kind;
    const char* literal;
    int expected;
  } cases[] = {
      {2, 1, "書", 1}, {2, 3, "4**", 1}, {2, 4, "VPl", 1}, {2, 5, "Kj", 1}, {2, 6, "GN", 1},
      {2, 11, "き", 1}, {2, 13, "57*", 1}, {2, 14, "VPl", 1}, {2, 15, "Dx", 1}, {2, 7, "x", 0},
      {3, 3, "4**", 0}, {3, 7, "x", 1}, {5, 4, "QCT", 1}, {6, 5, "KjZz", 1}, {5, 15, "Dx", 1},
      {1, 1, "書", 0}, {4, 3, "x", 0},
  };
  // Type 3 is the complement of type 2, so kind 7, which type 2 answers with 0, gives 1 under type
  // 3.
  for (const Case& c : cases) {
    EXPECT_EQ(w->Evaluate(c.type, c.kind, Sjis(c.literal)), c.expected) << c.type << "/" << c.kind;
  }
  EXPECT_EQ(w->Evaluate(4, 2, "k"), 1);
  EXPECT_EQ(w->GetKorean(0), "k");
  EXPECT_EQ(w->EvaluateWith(2, 1, s[1]), 1);
  EXPECT_EQ(w->EvaluateWith(3, 11, s[1]), 0);
  EXPECT_EQ(w->EvaluateWith(2, 14, s[1]), 0);
  EXPECT_EQ(w->EvaluateWith(3, 14, s[1]), 1);
  EXPECT_EQ(w->EvaluateWith(5, 4, s[1]), 1);  // VPl lies under QCT's sub-entry
  // No ending is selected in the source, so its first one is copied.
  EXPECT_EQ(w->EvaluateWith(4, 12, s[1]), 1);
  EXPECT_EQ(w->GetEndingKorean(0), Ks("6서"));
}

}  // namespace
