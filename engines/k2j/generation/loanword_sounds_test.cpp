// Loanwords by sound: the slots of both spellings, their agreement, and the look-up over the
// katakana nouns of the Japanese lexicon.
#include "engines/k2j/generation/loanword_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engines/k2j/generation/loanword_slots.h"

#include "engines/common/test_texts.h"

namespace {

TEST(LoanwordSounds, BothSpellingsReadAsTheSameSlots) {
  struct Case {
    const char* hangul;
    const char* katakana;
  } const cases[] = {
      {"트랜잭션", "トランザクション"}, {"위젯", "ウィジェット"}, {"커밋", "コミット"},
      {"쿼리", "クエリ"},             {"포르투갈", "ポルトガル"},  {"몽골", "モンゴル"},
      {"텔레비전", "テレビジョン"},    {"컴퓨터", "コンピューター"}, {"인터넷", "インターネット"},
  };
  for (const Case& c : cases) {
    const std::string korean = k2j::HangulSoundSlots(c.hangul);
    const std::string katakana = k2j::KatakanaSoundSlots(c.katakana);
    EXPECT_GE(k2j::SoundAgreement(korean, katakana), 75)
        << c.hangul << " " << korean << " / " << c.katakana << " " << katakana;
  }
  // Different consonants never match, whatever the vowels.
  EXPECT_EQ(k2j::SoundAgreement(k2j::HangulSoundSlots("위젯"), k2j::KatakanaSoundSlots("ジェット")), -1);
  EXPECT_EQ(k2j::SoundAgreement(k2j::HangulSoundSlots("커밋"), k2j::KatakanaSoundSlots("カメラ")), -1);
  // Not Hangul, not katakana.
  EXPECT_EQ(k2j::HangulSoundSlots("abc"), "");
  EXPECT_EQ(k2j::KatakanaSoundSlots("ひらがな"), "");
}

// A KS X 1001 word is read straight off its syllables, as its Unicode text is read: every one
// of the 2,350 syllables gives the same slots both ways, alone and after a syllable ending in e
// (이 after e writes no slot of its own) or a final ㄹ (ㄹ after it is one sound).
TEST(LoanwordSounds, KsSyllablesReadAsTheirUnicodeText) {
  for (int lead = 0xB0; lead <= 0xC8; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string syllable{static_cast<char>(lead), static_cast<char>(trail)};
      for (const std::string& before : {std::string(), Ks("데"), Ks("텔")}) {
        const std::string ks = before + syllable;
        ASSERT_EQ(k2j::KsHangulSoundSlots(ks), k2j::HangulSoundSlots(FromKs(ks)))
            << std::hex << lead << " " << trail;
      }
    }
  // What is no Hangul syllable reads as nothing: a Latin letter, a KS X 1001 symbol or jamo,
  // a byte left over.
  for (const std::string& other :
       {std::string("ab"), Ks("트랜a"), Ks("ㄱ"), Ks("※"), Ks("트랜") + "\xB0"})
    EXPECT_EQ(k2j::KsHangulSoundSlots(other), "") << FromKs(other);
  EXPECT_EQ(k2j::KsHangulSoundSlots(Ks("트랜잭션")), k2j::HangulSoundSlots("트랜잭션"));
  EXPECT_NE(k2j::KsHangulSoundSlots(Ks("트랜잭션")), "");
}

// The index made at build time holds every katakana noun of three slots or more, once, with
// its own slots under its own key, sorted by key and the nouns of a key in table order: a noun
// left out, or a row out of order, is a loanword the bisection never finds.
TEST(LoanwordSounds, IndexHoldsEveryNounOfThreeSlotsByItsKey) {
  std::vector<std::size_t> nouns;
  std::string slots;
  for (std::size_t i = 0; i < k2j::kKatakanaNounCount; ++i)
    if (k2j::KatakanaSlotsInto(k2j::kKatakanaNouns[i].katakana, slots) && slots.size() >= 6)
      nouns.push_back(i);
  ASSERT_GT(nouns.size(), 1000u);
  ASSERT_EQ(k2j::kLoanwordRowCount, nouns.size());
  std::vector<std::size_t> indexed;
  for (std::size_t r = 0; r < k2j::kLoanwordRowCount; ++r) {
    const k2j::LoanwordRow& row = k2j::kLoanwordRows[r];
    ASSERT_LT(row.noun, k2j::kKatakanaNounCount);
    ASSERT_TRUE(k2j::KatakanaSlotsInto(k2j::kKatakanaNouns[row.noun].katakana, slots));
    EXPECT_EQ(std::string_view(k2j::kLoanwordSlots + row.at, row.size), slots) << row.noun;
    EXPECT_EQ(row.key, k2j::ConsonantKey(slots)) << row.noun;
    if (r > 0) {
      const k2j::LoanwordRow& before = k2j::kLoanwordRows[r - 1];
      EXPECT_TRUE(before.key < row.key || (before.key == row.key && before.noun < row.noun)) << r;
    }
    indexed.push_back(row.noun);
  }
  std::sort(indexed.begin(), indexed.end());
  EXPECT_EQ(indexed, nouns);
}

TEST(LoanwordSounds, FoundAmongTheKatakanaNounsOfTheLexicon) {
  struct Case {
    const char* hangul;
    const char* katakana;  // empty: nothing sounds like it
  } const cases[] = {
      {"트랜잭션", "トランザクション"},
      {"포르투갈", "ポルトガル"},
      {"인터페이스", "インタフェース"},  // the lexicon's spellings
      {"컴퓨터", "コンピュータ"},
      {"곤돌라", "ゴンドラ"},      // the initial keeps its voicing (not コントラ)
      {"우리나라", ""},  // a Korean word: no katakana noun sounds like it
      {"빨래터", ""},    // tense consonants: never a loanword (パレット)
      {"벚나무", ""},    // a final ㅈ: never a loanword (ベトナム)
      {"수컷", ""},      // two syllables are never enough (スカッド)
      {"커밋", ""},
  };
  for (const Case& c : cases) {
    std::string found;
    const bool ok = k2j::FindLoanwordBySound(Ks(c.hangul), &found);
    EXPECT_EQ(ok ? FromSjis(found) : std::string(), c.katakana) << c.hangul;
  }
  // A name before 어 (language) may have two syllables.
  std::string found;
  ASSERT_TRUE(k2j::FindLoanwordBySound(Ks("몽골"), &found, 2));
  EXPECT_EQ(FromSjis(found), "モンゴル");
}

}  // namespace
