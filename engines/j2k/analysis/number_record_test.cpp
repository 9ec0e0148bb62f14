// Number recognition, kanji numbers as digits and number records against a small dictionary.
#include "engines/j2k/analysis/number_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engines/common/test_texts.h"

namespace {

// One text and the number expected at its start position. The two offsets differ in kind: position
// counts Shift_JIS bytes, so 三 in あ三 is at 2, while number is compared after conversion back to
// UTF-8.
struct RecognizeCase {
  const char* text;      // UTF-8, converted to Shift_JIS
  std::size_t position;  // in Shift_JIS bytes
  const char* number;    // UTF-8 of the number taken, "" for none
  NumberKind kind;
};

TEST(RecognizeNumber, TakesTheLongestNumberForm) {
  // The rows without a number and the cut-off ones mark the limits. 百円 gives none because a number
  // begins with a numeral or 十. 三十百 stops after 三十, since 100 is not smaller than the multiplier
  // 10 before it. 一二 ends after 一, which no multiplier follows. 〇 is a numeral, but ○ is not when
  // read without the circle.
  const RecognizeCase cases[] = {
      {"三", 0, "三", kNumberKanji},         {"二十", 0, "二十", kNumberKanji},
      {"十五", 0, "十五", kNumberKanji},     {"三十五日", 0, "三十五", kNumberKanji},
      {"十", 0, "十", kNumberKanji},         {"三百", 0, "三百", kNumberKanji},
      {"三千五百円", 0, "三千五百", kNumberKanji}, {"十万", 0, "十", kNumberKanji},
      {"百円", 0, "", kNumberNone},          {"三十百", 0, "三十", kNumberKanji},
      {"一二", 0, "一", kNumberKanji},       {"〇", 0, "〇", kNumberKanji},
      {"○", 0, "", kNumberNone},            {"日", 0, "", kNumberNone},
      {"ア", 0, "", kNumberNone},            {"あ三", 2, "三", kNumberKanji},
      {"1,000.5円", 0, "1,000.5", kNumberDigits}, {"12,", 0, "12,", kNumberDigits},
      {"#", 0, "#", kNumberPunctuation},     {"a", 0, "", kNumberNone},
      {" ", 0, "", kNumberNone},             {"", 0, "", kNumberNone},
  };
  for (const RecognizeCase& c : cases) {
    const std::string text = Sjis(c.text);
    const NumberMatch m = RecognizeNumber(text, c.position);
    // A length of 0 makes the substring empty, which matches the "" of the rows without a number,
    // also for the empty text.
    EXPECT_EQ(FromSjis(text.substr(c.position, m.length)), c.number) << c.text;
    EXPECT_EQ(m.kind, c.kind) << c.text;
  }
}

TEST(RecognizeNumber, LoneLeadByteIsNoNumber) {
  // The answer comes before the character kind is asked, which takes a bare pointer and no length.
  EXPECT_EQ(RecognizeNumber("\x88", 0).length, 0u);
  const std::string cut = Sjis("三") + "\x8F";  // 十 cut after its lead byte
  // 三 still counts with its two bytes: a character is compared only when both its bytes lie inside
  // the text.
  EXPECT_EQ(RecognizeNumber(cut, 0).length, 2u);
}

TEST(KanjiNumberToDigits, Forms) {
  // The parts add up: 二千二十四 is 2 × 1000 + 2 × 10 + 4, and 八百五 leaves out the tens. 〇 gives "0"
  // because the end of the number, not its value, tells whether one was read; "12" and "" come
  // back as they are.
  const std::pair<const char*, const char*> cases[] = {
      {"三", "3"}, {"二十", "20"}, {"十五", "15"}, {"十", "10"}, {"九十九", "99"},
      {"〇", "0"}, {"12", "12"},   {"", ""},      {"三百", "300"}, {"五百", "500"},
      {"三千", "3000"}, {"二千二十四", "2024"}, {"八百五", "805"},
  };
  for (const auto& [kanji, digits] : cases) {
    EXPECT_EQ(KanjiNumberToDigits(Sjis(kanji)), digits) << kanji;
  }
}

// A look-up over a fixed map of texts to lists of (surface, Korean) hits.
RecordLookup Dictionary(std::multimap<std::string, std::pair<std::string, std::string>> hits) {
  // The map is copied into the function, so it lives as long as the look-up. The list is built
  // anew at each call, because the caller takes ownership and may drop records from it.
  return [hits](std::string_view text) {
    j2k::CRecList head;
    j2k::CRecData* tail = nullptr;
    // Hits under one text keep the order in which they were given, which the exact-surface test
    // relies on.
    auto [from, to] = hits.equal_range(std::string(text));
    for (auto it = from; it != to; ++it) {
      auto node = std::make_unique<j2k::CRecData>();
      node->surface = it->second.first;
      node->korean = it->second.second;
      // Taken before the node is moved into the list, to serve as the next tail.
      j2k::CRecData* raw = node.get();
      if (tail) tail->next = std::move(node); else head = std::move(node);
      tail = raw;
    }
    return head;
  };
}

TEST(MakeNumberRecord, MadeUpRecords) {
  const struct {
    const char* text;
    NumberKind kind;
    const char* korean;
    const char* classCode;
    const char* features;
  } cases[] = {
      {"三", kNumberKanji, "3", "N110", "Nj"},
      {"二十", kNumberKanji, "20", "N110", "Nj"},
      {"十五", kNumberKanji, "15", "N110", "Nj"},
      {"1,000.5", kNumberDigits, "1,000.5", "N110", "Nd"},
      {"#", kNumberPunctuation, "#", "N600", "Np"},
  };
  for (const auto& c : cases) {
    const std::string text = Sjis(c.text);
    j2k::CRecList r = MakeNumberRecord(Dictionary({}), text, c.kind);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->surface, text);
    EXPECT_EQ(r->korean, c.korean) << c.text;
    EXPECT_EQ(r->class_code, c.classCode) << c.text;
    EXPECT_EQ(r->features, c.features) << c.text;
    // MakeNumberRecord sets none of these three, so they show the defaults of a fresh record.
    EXPECT_EQ(r->semantic, "");
    EXPECT_EQ(r->next, nullptr);
    EXPECT_EQ(r->rec_num, 0);
  }
}

TEST(MakeNumberRecord, DictionaryHitWithExactSurfaceWins) {
  const std::string three = Sjis("三");
  // 三つ is found under 三 but has another surface, so it is dropped; the list then begins at "b"
  // with "c" still linked behind it.
  j2k::CRecList r = MakeNumberRecord(
      Dictionary({{three, {Sjis("三つ"), "a"}}, {three, {three, "b"}}, {three, {three, "c"}}}),
      three, kNumberKanji);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->korean, "b");
  ASSERT_TRUE(r->next);
  EXPECT_EQ(r->next->korean, "c");
  // Hits none of which is exact give a made-up record.
  r = MakeNumberRecord(Dictionary({{three, {Sjis("三つ"), "a"}}}), three, kNumberKanji);
  // With its only hit dropped the list is empty, and 三 is turned into digits.
  EXPECT_EQ(r->korean, "3");
}

}  // namespace
