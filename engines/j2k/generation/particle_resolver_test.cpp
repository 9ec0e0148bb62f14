// Particle alternation by the sound before the notation.
#include "engines/j2k/generation/particle_resolver.h"

#include <gtest/gtest.h>

#include "engines/common/literal.h"

namespace j2k {
namespace {

// Resolves a text (UTF-8) with an optional preceding text; the result in UTF-8.
std::string Resolved(const std::string& text, const char* prev = nullptr) {
  std::string ks = Ks(text);
  // Kept in a named string because Resolve gets only a view of it. A null prev becomes nullopt,
  // which is not the same as an empty preceding text.
  const std::string before = prev ? Ks(prev) : std::string();
  CParticleResolver().Resolve(ks, prev ? std::optional<std::string_view>(before) : std::nullopt);
  return plat::KsToUtf8(ks);
}

// 책 ends in ㄱ and 나 in a vowel. Neither ends in ㄹ, so the (으)로 row follows the common rule here.
// The list is written by hand: a row added to ParticlePatterns needs a line here to be tested.
TEST(ParticleResolver, EveryPatternAfterAConsonantAndAfterAVowel) {
  struct Case { const char* pattern; const char* consonant; const char* vowel; } cases[] = {
      {"(이)가", "이", "가"},       {"(으)로", "으로", "로"},     {"(은)는", "은", "는"},
      {"(을)를", "을", "를"},       {"(이)다", "이다", "다"},     {"(이)라", "이라", "라"},
      {"(이)래", "이래", "래"},     {"(이)예", "이예", "예"},     {"(이)군", "이군", "군"},
      {"(이)구", "이구", "구"},     {"(이)지", "이지", "지"},     {"(이)면", "이면", "면"},
      {"(이)니", "이니", "니"},     {"(이)겠", "이겠", "겠"},     {"(이)야", "이야", "야"},
      {"(와)과", "과", "와"},       {"(이)든", "이든", "든"},     {"(이)란", "이란", "란"},
      {"(이)나", "이나", "나"},     {"(이에)예", "이에", "예"},   {"(이어)여", "이어", "여"},
      {"(이었)였", "이었", "였"},   {"(이)고", "이고", "고"},     {"(이)서", "이서", "서"},
      {"(이)던가", "이던가", "던가"}, {"(이)랍", "이랍", "랍"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resolved(std::string("책") + c.pattern), std::string("책") + c.consonant) << c.pattern;
    EXPECT_EQ(Resolved(std::string("나") + c.pattern), std::string("나") + c.vowel) << c.pattern;
  }
}

TEST(ParticleResolver, FinalRieulTakesTheVowelShapeOnlyForRo) {
  EXPECT_EQ(Resolved("길(으)로"), "길로");
  EXPECT_EQ(Resolved("길(이)가"), "길이");
  EXPECT_EQ(Resolved("길(을)를"), "길을");
}

// Each notation is judged by the syllable right before it: 생 gives 은, 사 gives 와, 책 gives 을.
TEST(ParticleResolver, SeveralPatternsInOneText) {
  EXPECT_EQ(Resolved("학생(은)는 의사(와)과 책(을)를"), "학생은 의사와 책을");
  EXPECT_EQ(Resolved("의사(이었)였다"), "의사였다");
  EXPECT_EQ(Resolved("학생(이었)였다"), "학생이었다");
  EXPECT_EQ(Resolved("학생(이)고"), "학생이고");
  EXPECT_EQ(Resolved("의사(이)고"), "의사고");
}

// 金 ends in ㅁ when read, so it keeps 으로, unlike a reading in ㄹ.
TEST(ParticleResolver, HanjaAreJudgedByTheirReading) {
  EXPECT_EQ(Resolved("學(이)가"), "學이");  // 학
  EXPECT_EQ(Resolved("家(이)가"), "家가");  // 가
  EXPECT_EQ(Resolved("金(으)로"), "金으로");
}

// Only the end of the word counts: "10" is judged by its 0 (영 or 공), and "BOOK" and "book" agree
// because letters are raised to upper case first.
TEST(ParticleResolver, NumbersAndLatinWords) {
  struct Case { const char* text; const char* expected; } cases[] = {
      {"3(은)는", "3은"},       {"2(은)는", "2는"},       {"10(이)가", "10이"},
      {"book(은)는", "book은"}, {"file(을)를", "file을"}, {"data(이)가", "data가"},
      {"BOOK(은)는", "BOOK은"}, {"call(을)를", "call을"}, {"DLL(을)를", "DLL을"},
      // 1, 7 and 8 end in ㄹ: (으)로 takes its vowel shape after them, the others do not.
      {"8(으)로", "8로"},       {"7(으)로", "7로"},       {"8(은)는", "8은"},
      {"3(으)로", "3으로"},     {"2(으)로", "2로"},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolved(c.text), c.expected) << c.text;
}

TEST(ParticleResolver, PrecedingTextDecidesAPatternAtTheStart) {
  EXPECT_EQ(Resolved("(이)가 있다"), "(이)가 있다");  // nothing before it: left as it is
  // No letter or double-byte character is in "123", so its last digit decides.
  EXPECT_EQ(Resolved("(이)가 있다", "123"), "이 있다");
  EXPECT_EQ(Resolved("(이)가 있다", "나"), "가 있다");
  EXPECT_EQ(Resolved("(이)다", "10%"), "다");  // a percent sign reads as a vowel
  EXPECT_EQ(Resolved("(은)는 좋다", "책"), "은 좋다");
}

// In the KS encoding these are 4 and 5 bytes, below the 6 of the shortest notation, so even the
// given prev changes nothing.
TEST(ParticleResolver, ShortTextsAreLeftAlone) {
  EXPECT_EQ(Resolved("(이)", "책"), "(이)");
  EXPECT_EQ(Resolved("가(이"), "가(이");
}

TEST(ParticleResolver, LatinWordClosedByAQuote) {
  // The closing mark after a Latin word is passed over: the word's last letter decides.
  EXPECT_EQ(Resolved("「book」(은)는"), "「book」은");
  EXPECT_EQ(Resolved("「data」(은)는"), "「data」는");
  // The mark is passed over after a Hangul syllable too: 책 decides, not the double-byte 」.
  EXPECT_EQ(Resolved("「책」(은)는"), "「책」은");
}

// The numbers are the LetterSound values: 0 a vowel, 1 a consonant, 2 not a letter. Since 'a'
// gives 1, callers must raise the case first.
TEST(ParticleResolver, ReadingRules) {
  EXPECT_EQ(IsVowelLetter('A'), 0);
  EXPECT_EQ(IsVowelLetter('a'), 1);  // upper case only
  EXPECT_EQ(IsVowelLetter('Y'), 1);
  EXPECT_EQ(IsVowelLetter('3'), 2);
  struct Case { const char* word; int consonant; } cases[] = {
      {"0", 1}, {"1", 1}, {"2", 0}, {"4", 0}, {"5", 0}, {"6", 1}, {"9", 0}, {"%", 0},
      {"book", 1}, {"data", 0}, {"call", 1}, {"name", 1}, {"team", 0}, {"bath", 0}, {"game", 1},
      {"rhythm", 1}, {"night", 0}, {"cup", 1}, {"bus", 0}, {"film", 1}, {"google", 1}, {"DLL", 1},
  };
  for (const Case& c : cases) {
    const std::string w = c.word;
    // Takes the last three characters as Resolve does, with '\0' where the word is too short: "0"
    // passes '0', '\0', '\0'.
    auto at = [&](std::size_t back) { return w.size() >= back ? w[w.size() - back] : '\0'; };
    EXPECT_EQ(EndsInConsonantSound(at(1), at(2), at(3)), c.consonant) << w;
  }
}

TEST(ParticleResolver, FindLastReadable) {
  const std::string s = Ks("책") + "12";
  ReadableChar r = FindLastReadable(s);
  EXPECT_EQ(r.kind, 2);
  // The 1 and 2 after 책 are counted but do not take its place as the last readable character.
  EXPECT_EQ(r.count, 2);
  r = FindLastReadable("ab1");
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.bytes[0], 'b');
  EXPECT_EQ(r.index, 1);
  // Digits alone leave the kind at none, which sends Resolve to its digit reading.
  EXPECT_EQ(FindLastReadable("123").kind, 0);
  // The closing mark follows b directly and ends the stretch, so b stays the result although 」 is
  // double-byte.
  r = FindLastReadable("ab" + Ks("」"));
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.bytes[0], 'b');
}

}  // namespace
}  // namespace j2k
