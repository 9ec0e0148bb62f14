/*
 * Checks the code-page conversions in both directions, against whole character sets, against
 * layouts computed without iconv, and against hand-written byte strings. The exhaustive tests also
 * compare a total, so a loop that skipped characters would fail. Other tests fix what happens to
 * input that does not map, at chunk borders and in buffers that are too small. Counters and output
 * strings often start with a value no right result has, such as 99, so that a call which leaves
 * them unset is noticed.
 */
#include "platform/codepage.h"
#include "platform/mime_charset.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace plat {
namespace {

// Takes numbers so that a byte can stand beside any text; in a literal, a hex escape would swallow
// a following hex digit such as the b in "\xFF" "b".
std::string Bytes(std::initializer_list<unsigned> list) {
  std::string s;
  for (unsigned b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(CodePage, EveryKsX1001SyllableRoundTrips) {
  std::set<char16_t> seen;
  // 25 lead bytes times 94 trail bytes make the 2350 expected below. The set proves that no two
  // codes decode to the same syllable.
  for (unsigned lead = 0xB0; lead <= 0xC8; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string ks = Bytes({lead, trail});
      std::size_t bad = 99;
      std::u16string wide = ToUtf16(ks, kCpKorean, &bad);
      ASSERT_EQ(bad, 0u) << std::hex << lead << trail;
      ASSERT_EQ(wide.size(), 1u);
      EXPECT_GE(wide[0], 0xAC00);
      EXPECT_LE(wide[0], 0xD7A3);
      seen.insert(wide[0]);
      EXPECT_EQ(FromUtf16(wide, kCpKorean), ks);
    }
  }
  EXPECT_EQ(seen.size(), 2350u);
}

TEST(CodePage, EveryJisX0208CharacterRoundTrips) {
  // Rows 1-8 and 16-84 in Shift_JIS form; the vendor rows in between are not JIS X 0208.
  std::size_t characters = 0;
  for (unsigned row = 1; row <= 84; ++row) {
    if (row > 8 && row < 16) continue;
    for (unsigned cell = 1; cell <= 94; ++cell) {
      // Two rows share a lead byte: odd rows take the lower trail bytes, even rows those from
      // 0x9F. Row 16, cell 1 gives 0x88 0x9F. The lead jumps from 0x9F at row 62 to 0xE0 at row
      // 63, and in odd rows the trail skips 0x7F, going from 0x7E at cell 63 to 0x80 at cell 64.
      unsigned lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
      unsigned trail = row % 2 ? cell + (cell < 64 ? 0x3F : 0x40) : cell + 0x9E;
      std::string sjis = Bytes({lead, trail});
      std::size_t bad = 0;
      std::u16string wide = ToUtf16(sjis, kCpShiftJis, &bad);
      if (bad != 0) continue;  // an unassigned cell
      ++characters;
      ASSERT_EQ(wide.size(), 1u);
      EXPECT_EQ(FromUtf16(wide, kCpShiftJis), sjis) << "row " << row << " cell " << cell;
    }
  }
  // Guards the skip above: if assigned cells began to fail, they would be passed over, and only
  // this total would show it.
  EXPECT_EQ(characters, 6879u);
}

// Johab code of a modern syllable computed from its Unicode position, independently of iconv.
std::uint16_t JohabOf(char16_t syllable) {
  // The vowel codes are not consecutive: 8, 9, 16, 17, 24 and 25 are left out, so a table is
  // needed.
  static const int kVowel[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15,
                                 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  // Unicode orders syllables by initial, vowel and final, with 588 = 21 * 28 to each initial. For
  // U+D55C the index is 10588, giving initial 18 + 2 = 20, vowel code 3 and final 4, so final code
  // 5; packed in five-bit fields under the top bit this is 0xD065.
  int index = syllable - 0xAC00;
  int initial = index / 588 + 2;
  int vowel = kVowel[(index % 588) / 28];
  int final = index % 28;
  // Code 1 means no final, and code 18 is skipped: final 16 gives 17, final 17 gives 19.
  int finalCode = final == 0 ? 1 : final <= 16 ? final + 1 : final + 2;
  return static_cast<std::uint16_t>(0x8000 | initial << 10 | vowel << 5 | finalCode);
}

TEST(CodePage, JohabOfAllKsSyllablesAgreesWithItsLayout) {
  int checked = 0;
  for (unsigned lead = 0xB0; lead <= 0xC8; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      std::u16string wide = ToUtf16(Bytes({lead, trail}), kCpKorean);
      std::uint16_t johab = KsToJohab(static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(trail));
      ASSERT_EQ(johab, JohabOf(wide[0])) << std::hex << lead << trail;
      EXPECT_EQ(JohabToKs(johab), lead << 8 | trail);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 2350);
  // Bytes below 0xA1 are refused before any conversion.
  EXPECT_EQ(KsToJohab('A', 'B'), 0);
}

struct SubstitutionCase {
  const char* name;
  std::string bytes;
  unsigned from;
  unsigned to;
  std::string expected;
  // Counts characters lost, not substitutions made. In InvalidUtf8 the stray byte becomes U+FFFD,
  // which Shift_JIS lacks too, so both halves of Convert report one, yet the result is 1.
  std::size_t unmapped;
};

class Substitution : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitution, ReplacesWhatDoesNotMap) {
  const SubstitutionCase& c = GetParam();
  std::size_t bad = 99;
  EXPECT_EQ(Convert(c.bytes, c.from, c.to, &bad), c.expected);
  EXPECT_EQ(bad, c.unmapped);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, Substitution,
    ::testing::Values(
        // 한국 has no Shift_JIS form: one '?' per character, nothing cut short.
        SubstitutionCase{"HangulToSjis", Bytes({0xC7, 0xD1, 0xB1, 0xB9}) + "!", kCpKorean,
                         kCpShiftJis, "?" "?!", 2},
        // 日本 exists in both.
        SubstitutionCase{"KanjiToKs", Bytes({0x93, 0xFA, 0x96, 0x7B}), kCpShiftJis, kCpKorean,
                         Bytes({0xEC, 0xED, 0xDC, 0xE2}), 0},
        // A lone lead byte at the end.
        SubstitutionCase{"LoneLeadAtEnd", "ab" + Bytes({0x81}), kCpShiftJis, kCpUtf8,
                         "ab\xE3\x83\xBB", 1},
        // A stray lead byte does not swallow the line break after it.
        SubstitutionCase{"StrayLeadKeepsAscii", Bytes({0x81}) + "\nx", kCpShiftJis, kCpUtf8,
                         "\xE3\x83\xBB\nx", 1},
        // An undefined KS X 1001 cell: glibc's decoder reports it only after consuming it.
        SubstitutionCase{"UndefinedKsCell", Bytes({0xA2, 0xE8}) + "ab", kCpKorean, kCpUtf8,
                         "?ab", 1},
        SubstitutionCase{"UndefinedKsCellAtEnd", "a" + Bytes({0xA2, 0xE8}), kCpKorean, kCpUtf8,
                         "a?", 1},
        SubstitutionCase{"BadKsPair", Bytes({0xC9, 0xA1}) + "x", kCpKorean, kCpUtf8, "?x", 1},
        SubstitutionCase{"InvalidUtf8", "a\xFF" "b", kCpUtf8, kCpShiftJis, "a?b", 1},
        SubstitutionCase{"AsciiUnchanged", "Tavlin 2.0\r\n", kCpKorean, kCpShiftJis,
                         "Tavlin 2.0\r\n", 0},
        SubstitutionCase{"EmbeddedNul", std::string("a\0b", 3), kCpShiftJis, kCpKorean,
                         std::string("a\0b", 3), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Long texts are converted in pieces: characters that straddle a piece's end, and texts
// where nearly every character is substituted, must come out the same as short ones.
TEST(CodePage, LongTextsConvertLikeShortOnes) {
  // Chunks hold 65536 bytes or units. With 65535 or 131071 letters in front, the two-byte
  // character straddles a chunk's end; with 65536 it starts a new chunk.
  for (std::size_t pad : {65535u, 65536u, 131071u}) {
    std::string ks = std::string(pad, 'a') + Bytes({0xC7, 0xD1}) + "b";
    std::size_t bad = 99;
    std::u16string wide = ToUtf16(ks, kCpKorean, &bad);
    EXPECT_EQ(bad, 0u) << pad;
    EXPECT_EQ(wide, std::u16string(pad, u'a') + u"한b") << pad;
    EXPECT_EQ(FromUtf16(wide, kCpKorean), ks) << pad;

    // The same paddings put the high surrogate last in a chunk, where FromUtf16 must take one unit
    // more to keep the pair whole.
    std::u16string pair = std::u16string(pad, u'a') + u"\U0001F600" + u"b";
    EXPECT_EQ(FromUtf16(pair, kCpUtf8, &bad), std::string(pad, 'a') + "\xF0\x9F\x98\x80" "b");
    EXPECT_EQ(bad, 0u);
  }
  std::string hangul;
  for (int i = 0; i < 100000; ++i) hangul += Bytes({0xB0, 0xA1}) + (i % 7 ? "" : " ");
  std::size_t bad = 0;
  std::string sjis = Convert(hangul, kCpKorean, kCpShiftJis, &bad);
  EXPECT_EQ(bad, 100000u);
  // A space follows every seventh syllable starting with the first, so their number is 100000 / 7
  // rounded up, 14286.
  EXPECT_EQ(sjis.size(), 100000u + (100000 + 6) / 7);
  // Read as Shift_JIS, 0xB0 and 0xA1 are two single-byte half-width katakana, so each syllable
  // gives two units where Korean gives one. Doubling the Korean length counts the spaces twice,
  // hence the subtraction.
  EXPECT_EQ(ToUtf16(hangul, kCpShiftJis, &bad).size(), ToUtf16(hangul, kCpKorean).size() * 2 -
                                                            (100000 + 6) / 7);
}

TEST(CodePage, UnpairedSurrogateIsSubstituted) {
  std::u16string text = u"a";
  text.push_back(static_cast<char16_t>(0xD800));
  text += u"b";
  std::size_t bad = 0;
  EXPECT_EQ(FromUtf16(text, kCpShiftJis, &bad), "a?b");
  EXPECT_EQ(bad, 1u);
  EXPECT_EQ(FromUtf16(u"\U0001F600", kCpUtf8), "\xF0\x9F\x98\x80");
}

TEST(CodePage, LeadBytes) {
  struct Case {
    unsigned cp;
    unsigned byte;
    bool lead;
  };
  // The values sit mostly on both sides of each range's edges. UTF-8 has no double-byte lead in
  // this sense, so 0xC3 is false.
  const Case cases[] = {
      {kCpShiftJis, 0x80, false}, {kCpShiftJis, 0x81, true},  {kCpShiftJis, 0x9F, true},
      {kCpShiftJis, 0xA0, false}, {kCpShiftJis, 0xB1, false}, {kCpShiftJis, 0xDF, false},
      {kCpShiftJis, 0xE0, true},  {kCpShiftJis, 0xFC, true},  {kCpShiftJis, 0xFD, false},
      {kCpKorean, 0x41, false},   {kCpKorean, 0x80, false},   {kCpKorean, 0x81, true},
      {kCpKorean, 0xB0, true},    {kCpKorean, 0xFE, true},    {kCpKorean, 0xFF, false},
      {kCpJohab, 0x83, false},    {kCpJohab, 0x84, true},     {kCpJohab, 0xD4, false},
      {kCpJohab, 0xD8, true},     {kCpUtf8, 0xC3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLeadByte(c.cp, static_cast<unsigned char>(c.byte)), c.lead)
        << c.cp << " " << std::hex << c.byte;
  }
}

TEST(CodePage, MimeCharsetsTakeOnlyWhatTheyHold) {
  std::string longUtf8, longJis;
  // Both strings grow by the same character each time round: three bytes in UTF-8, the two bytes
  // ":#" in ISO-2022-JP.
  for (int i = 0; i < 3000; ++i) longUtf8 += "\xE4\xBB\x8A", longJis += ":#";
  const struct {
    const char* charset;
    std::string utf8;
    bool converts;
    std::string expected;
  } cases[] = {
      // The text ends back in ASCII.
      {"ISO-2022-JP", "a\xE4\xBB\x8A", true, "a\x1B$B:#\x1B(B"},
      {"ISO-2022-JP", "", true, ""},
      {"EUC-KR", "\xEA\xB0\x80", true, Bytes({0xB0, 0xA1})},
      // Half-width katakana are not in ISO-2022-JP; the syllable U+B620 not in KS X 1001.
      {"ISO-2022-JP", "\xEF\xBD\xB1", false, ""},
      {"EUC-KR", "\xEB\x98\xA0", false, ""},
      {"no-such-charset", "a", false, ""},
      // Long texts grow the output as they go.
      {"ISO-2022-JP", longUtf8, true, "\x1B$B" + longJis + "\x1B(B"},
  };
  for (const auto& c : cases) {
    // A failed conversion must leave the caller's string as it was.
    std::string out = "untouched";
    EXPECT_EQ(Utf8ToCharset(c.utf8, c.charset, &out), c.converts) << c.charset;
    EXPECT_EQ(out, c.converts ? c.expected : "untouched") << c.charset;
  }
}

TEST(CodePage, WindowsShapedEntriesReportSizes) {
  const char* text = "\x93\xFA\x96\x7B";  // 日本
  EXPECT_EQ(MultiByteToWideChar(kCpShiftJis, text, -1, nullptr, 0), 3);  // with the NUL
  char16_t wide[3];
  EXPECT_EQ(MultiByteToWideChar(kCpShiftJis, text, -1, wide, 3), 3);
  EXPECT_EQ(wide[0], u'日');
  EXPECT_EQ(wide[2], 0);
  char16_t small[2];
  // Too small a buffer gives 0, not a shortened text.
  EXPECT_EQ(MultiByteToWideChar(kCpShiftJis, text, -1, small, 2), 0);
  char back[8];
  // Two double-byte characters and the NUL make 5 bytes.
  EXPECT_EQ(WideCharToMultiByte(kCpKorean, wide, -1, back, sizeof back), 5);
  EXPECT_STREQ(back, "\xEC\xED\xDC\xE2");
}

}  // namespace
}  // namespace plat
