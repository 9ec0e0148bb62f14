// Hangul left in a Japanese output text, replaced by katakana readings.
#include "engines/k2j/generation/korean_readings.h"

#include "engines/common/literal.h"
#include "engines/k2j/generation/code_tables.h"
#include "engines/k2j/generation/ks_to_sjis.h"
#include "engines/k2j/hangul/hangul.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/threads.h"

namespace {

// Converts the readings of the table. They are written in a few dozen characters of the
// kana and symbol rows, which KsToSjisText converts one by one, each on its own: each such
// character is converted once and its form reused (the conversion of eleven thousand readings
// one by one costs more than all the text a translation reads aloud).
class ReadingConverter {
 public:
  // The reading in Shift_JIS. KS X 1001 has no long-vowel mark: the table writes the
  // full-width hyphen (－), which becomes the katakana ー where `longVowels` is set.
  std::string Convert(const char* ks, bool longVowels) {
    char out[64];
    std::size_t n = 0;
    for (const char* at = ks; *at != '\0'; at += 2) {
      const auto lead = static_cast<unsigned char>(at[0]), trail = static_cast<unsigned char>(at[1]);
      // A character of the symbol rows (KsToSjisText converts those by themselves); any other
      // text takes the whole conversion, and so does a reading longer than any in the table.
      if (lead < kFirstRow || lead > kLastRow || trail < kFirstCell || trail > kLastCell ||
          !IsConvertibleLead(lead))
        return Whole(ks, longVowels);
      const std::string& sjis = Char(lead, trail);
      if (n + sjis.size() > sizeof out) return Whole(ks, longVowels);
      sjis.copy(out + n, sjis.size());
      n += sjis.size();
    }
    if (longVowels) LengthenVowels(out, n);
    return std::string(out, n);
  }

 private:
  static constexpr unsigned kFirstRow = 0xA1, kLastRow = 0xAB, kFirstCell = 0xA1, kLastCell = 0xFE;
  static constexpr unsigned kCells = kLastCell - kFirstCell + 1;

  static void LengthenVowels(char* reading, std::size_t n) {
    for (std::size_t at = 0; at + 1 < n;) {
      if (reading[at] == '\x81' && reading[at + 1] == '\x7C') reading[at + 1] = '\x5B';
      at += static_cast<unsigned char>(reading[at]) >= 0x80 ? 2 : 1;
    }
  }

  static std::string Whole(const char* ks, bool longVowels) {
    std::string out = KsToSjisText(ks);
    if (longVowels) LengthenVowels(out.data(), out.size());
    return out;
  }

  const std::string& Char(unsigned lead, unsigned trail) {
    const std::size_t k = (lead - kFirstRow) * kCells + (trail - kFirstCell);
    if (!known_[k]) {
      const char one[3] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
      chars_[k] = KsToSjisText(one);
      known_[k] = true;
    }
    return chars_[k];
  }

  std::array<std::string, (kLastRow - kFirstRow + 1) * kCells> chars_;
  std::array<bool, (kLastRow - kFirstRow + 1) * kCells> known_{};
};

// The Shift_JIS readings, jamo names first, then the syllables: each is converted when it is
// first asked for and kept (a text reads a few hundred of the eleven thousand). A reading once
// made never changes, so it is read without the lock. The table holds a pointer for each, not
// a string: eleven thousand empty strings would fill some ninety pages of memory the first
// text has to touch.
class ReadingTable {
 public:
  static constexpr std::size_t kCount = kJamoNameCount + kSyllableCount;

  ReadingTable() = default;
  ReadingTable(const ReadingTable&) = delete;
  ReadingTable& operator=(const ReadingTable&) = delete;
  ~ReadingTable() {
    for (const auto& text : texts_) delete text.load(std::memory_order_relaxed);
  }

  const std::string& operator[](std::size_t i) {
    if (const std::string* made = texts_[i].load(std::memory_order_acquire)) return *made;
    std::lock_guard<plat::CriticalSection> lock(lock_);
    const std::string* made = texts_[i].load(std::memory_order_relaxed);
    if (made == nullptr) {
      made = new std::string(i < static_cast<std::size_t>(kJamoNameCount)
                                 ? converter_.Convert(JamoNames[i], false)
                                 : converter_.Convert(SyllableReadings[i - kJamoNameCount], true));
      texts_[i].store(made, std::memory_order_release);
    }
    return *made;
  }

 private:
  std::array<std::atomic<const std::string*>, kCount> texts_{};
  plat::CriticalSection lock_;
  ReadingConverter converter_;
};

ReadingTable& Readings() {
  static ReadingTable readings;
  return readings;
}

// Code page 949 puts its Hangul syllables under leads 0x81..0xC8 with trails 0x41..0xFE.
constexpr unsigned kFirstLead = 0x81, kLastLead = 0xC8, kFirstTrail = 0x41, kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;

// Syllable index + 1 by code, 0 where no syllable is.
const std::array<std::uint16_t, (kLastLead - kFirstLead + 1) * kTrails>& SyllableIndexByCode() {
  static const auto index = [] {
    std::array<std::uint16_t, (kLastLead - kFirstLead + 1) * kTrails> byCode{};
    for (int i = 0; i < kSyllableCount; ++i) {
      const unsigned lead = SyllableCodes[i][0], trail = SyllableCodes[i][1];
      byCode[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] =
          static_cast<std::uint16_t>(i + 1);
    }
    return byCode;
  }();
  return index;
}

// Johab parts that decide how a final consonant sounds before the next syllable.
constexpr int kInitialRieul = 7, kInitialIeung = 13, kFinalIeung = 23;

// The reading of a syllable as the loanword orthography has it before the syllable that
// follows (`next`: its two bytes, or none): a final ㄹ before an initial ㄹ is one l (스와힐리
// スワヒリ, 말라가시 マラガシ), a final ㅇ before a consonant is the n of ng (핑크 ピンク, 탱크
// タンク); at the end of a word and before a vowel ㅇ keeps its ング (링 リング).
std::string_view ReadingBefore(const std::string& reading, std::string_view here,
                               std::string_view next) {
  if (next.size() < 2 || !k2j::IsHangulSyllable(next)) return reading;
  const int final = k2j::GetJamoCode(here, 0, 3), initial = k2j::GetJamoCode(next, 0, 1);
  static const std::string ru = KsToSjisText("\xAB\xEB"), gu = KsToSjisText("\xAB\xB0");
  static const std::string ngu = KsToSjisText("\xAB\xF3\xAB\xB0");
  std::string_view r = reading;
  if (final == k2j::kFinalRieul && initial == kInitialRieul && r.ends_with(ru))
    r.remove_suffix(ru.size());
  else if (final == kFinalIeung && initial != kInitialIeung && r.ends_with(ngu))
    r.remove_suffix(gu.size());  // ング → ン
  return r;
}

// The reading of a loanword's last syllable where it differs from the one inside a word: the
// English -er is a long a (헤더 ヘダー, 스포일러 スポイラー, 오프너 オプナー), and -tal is タル
// (토털 トタル); empty for any other syllable.
std::string_view WordFinalReading(std::string_view here) {
  struct Ending {
    std::string ks, sjis;
  };
  static const std::array<Ending, 8> endings = {
      {{tav::Ks("더"), tav::Sjis("ダー")}, {tav::Ks("터"), tav::Sjis("ター")},
       {tav::Ks("러"), tav::Sjis("ラー")}, {tav::Ks("버"), tav::Sjis("バー")},
       {tav::Ks("너"), tav::Sjis("ナー")}, {tav::Ks("커"), tav::Sjis("カー")},
       {tav::Ks("퍼"), tav::Sjis("パー")}, {tav::Ks("털"), tav::Sjis("タル")}}};
  for (const Ending& ending : endings)
    if (here == ending.ks) return ending.sjis;
  return {};
}

}  // namespace

const std::string* HangulSyllableReading(unsigned char lead, unsigned char trail) {
  if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) {
    return nullptr;
  }
  const std::uint16_t i = SyllableIndexByCode()[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
  return i != 0 ? &Readings()[kJamoNameCount + i - 1] : nullptr;
}

int ConvertKoreanText(std::string& text) {
  const std::string source = text.substr(0, text.find('\0'));
  const auto* s = reinterpret_cast<const unsigned char*>(source.data());
  const std::size_t len = source.size();
  std::string out;
  out.reserve(len * 3);
  int replaced = 0;
  bool afterSyllable = false;  // the character before is a Hangul syllable
  std::size_t i = 0;
  while (i < len) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out += static_cast<char>(b);
      afterSyllable = false;
      ++i;
      continue;
    }
    if (i + 1 >= len) {  // a lead byte at the very end stays as it was
      out += static_cast<char>(b);
      break;
    }
    const unsigned char t = s[i + 1];
    if (b == 0xA4 && t >= 0xA1 && t <= 0xD3) {
      out += Readings()[t - 0xA1];
      replaced = 1;
    } else if (b >= 0xB0 && b <= 0xC8 && t >= 0xA1 && t <= 0xFE) {
      const std::string_view here = std::string_view(source).substr(i, 2);
      const std::string_view next = std::string_view(source).substr(i + 2, 2);
      // The last syllable of a word of two or more.
      const bool last = afterSyllable && (next.size() < 2 || !k2j::IsHangulSyllable(next));
      const std::string_view ending = last ? WordFinalReading(here) : std::string_view();
      out += ending.empty() ? ReadingBefore(*HangulSyllableReading(b, t), here, next) : ending;
      replaced = 1;
      afterSyllable = true;
      i += 2;
      continue;
    } else {
      out.append(source, i, 2);
    }
    afterSyllable = false;
    i += 2;
  }
  text = std::move(out);
  return replaced;
}
