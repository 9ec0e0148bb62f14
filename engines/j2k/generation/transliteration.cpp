// Japanese kana rendered by sound in Hangul.
#include "engines/j2k/generation/transliteration.h"

#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "engines/common/per_thread.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/common/loanword_model.h"
#include "engines/j2k/generation/hangul_code.h"
#include "engines/j2k/generation/interjection_table.h"
#include "engines/j2k/generation/transliteration_tables.h"
#include "platform/codepage.h"

namespace j2k {
namespace {

constexpr int kColumns = 5;
constexpr int kGroupBytes = kColumns * 2;
// Byte offsets within a row's variant text.
constexpr int kSmallKanaGroup = kGroupBytes;         // group 2
constexpr int kFinalK = 2 * kGroupBytes;             // group 3: closed by ㄱ
constexpr int kFinalN = 3 * kGroupBytes;
constexpr int kFinalL = 4 * kGroupBytes;
constexpr int kFinalM = 5 * kGroupBytes;
constexpr int kFinalP = 6 * kGroupBytes;
constexpr int kFinalS = 7 * kGroupBytes;
constexpr int kFinalNg = 8 * kGroupBytes;
// Slots of group 2.
constexpr int kSlotYa = 0, kSlotLong = 1, kSlotYu = 2, kSlotInitialRu = 3, kSlotYo = 4;
// Rows and columns the rules name.
constexpr int kRowA = 0, kRowPa = 10, kRowRa = 12;
constexpr int kColumnI = 1, kColumnU = 2, kColumnE = 3;

// Shift_JIS characters of the rules.
struct Kana {
  std::string longMark = "\x81\x5B";  // ー
  std::string n, tsu, mu, gu, ru, ku, su, pu, smallYa, smallYu, smallYo;
  std::string velars, labials;  // カキクケコ, バビブベボパピプペポ
  std::vector<std::string> fRow;   // ファ フィ フュ フェ フォ
  std::string hangulI;             // 이 (KS X 1001)
  std::string hangulKu;            // 쿠
  std::string hiraganaN;           // ん
};

const Kana& K() {
  static const Kana k = [] {
    Kana t;
    auto s = [](const char* u) { return plat::Utf8ToSjis(u); };
    t.n = s("ン"); t.tsu = s("ッ"); t.mu = s("ム"); t.gu = s("グ"); t.ru = s("ル");
    t.ku = s("ク"); t.su = s("ス"); t.pu = s("プ");
    t.smallYa = s("ャ"); t.smallYu = s("ュ"); t.smallYo = s("ョ");
    t.velars = s("カキクケコ");
    t.labials = s("バビブベボパピプペポ");
    for (const char* f : {"ファ", "フィ", "フュ", "フェ", "フォ"}) t.fRow.push_back(s(f));
    t.hangulI = plat::Utf8ToKs("이");
    t.hangulKu = plat::Utf8ToKs("쿠");
    t.hiraganaN = s("ん");
    return t;
  }();
  return k;
}

// The 90-byte variant text of each row.
const std::array<std::string, std::size(KanaRowForms)>& RowTexts() {
  static const auto rows = [] {
    std::array<std::string, std::size(KanaRowForms)> r;
    for (std::size_t i = 0; i < r.size(); ++i) {
      for (const char* cell : KanaRowForms[i]) r[i] += cell;
    }
    return r;
  }();
  return rows;
}

bool At(std::string_view w, std::size_t p, std::string_view what) {
  return p + what.size() <= w.size() && w.compare(p, what.size(), what) == 0;
}

bool OneOf(std::string_view w, std::size_t p, std::string_view set) {
  for (std::size_t i = 0; i + 1 < set.size(); i += 2) {
    if (At(w, p, set.substr(i, 2))) return true;
  }
  return false;
}

// The first two-byte slot of the row text that holds the syllable, or -1.
int FindSlot(const std::string& row, std::string_view syllable) {
  for (std::size_t f = 0; f + 1 < row.size(); f += 2) {
    if (row.compare(f, 2, syllable) == 0) return static_cast<int>(f);
  }
  return -1;
}

// Closes the syllable at p with a following ン, ッ or ム, and drops a following ー.
void ApplyKanaFinal(std::string& w, std::size_t p, const std::string& row) {
  const Kana& k = K();
  if (p + 2 > w.size()) return;
  const int f = FindSlot(row, std::string_view(w).substr(p, 2));
  if (f < 0) return;
  auto variant = [&](int offset) -> std::optional<std::string> {
    if (f + offset + 2 > static_cast<int>(row.size())) return std::nullopt;
    return row.substr(static_cast<std::size_t>(f + offset), 2);
  };
  auto setSyllable = [&](int offset) {
    const auto v = variant(offset);
    if (v) w.replace(p, 2, *v);
    return v.has_value();
  };
  const std::size_t next = p + 2;
  if (At(w, next, k.n)) {
    if (At(w, next + 2, k.gu)) {
      if (setSyllable(kFinalNg)) w.erase(next, 4);
    } else if (setSyllable(kFinalN)) {
      w.erase(next, 2);
    }
  } else if (At(w, next, k.tsu)) {
    const std::size_t x = next + 2;
    if (OneOf(w, x, k.velars)) {
      if (setSyllable(kFinalK)) {
        w.erase(next, 2);
        if (At(w, next, k.ku) && At(w, next + 2, k.su)) w.erase(next, 2);
      }
    } else if (OneOf(w, x, k.labials)) {
      if (setSyllable(kFinalP)) w.erase(next, At(w, x, k.pu) ? 4 : 2);
    } else if (setSyllable(kFinalS)) {
      w.erase(next, 2);
    }
  }
  if (At(w, next, k.mu) && setSyllable(kFinalM)) w.erase(next, 2);
  if (At(w, next, k.longMark)) w.erase(next, 2);
}

struct Letter {
  int row = -1, column = -1;
};

// Katakana letters and sequences are looked up by their character's trail byte (every
// katakana letter has the lead byte 0x83).
constexpr unsigned char kKatakanaLead = 0x83;

struct KatakanaIndex {
  std::array<Letter, 256> letters{};
  std::array<std::vector<const TextPair*>, 256> sequences{};  // in table order
};

const KatakanaIndex& Index() {
  static const KatakanaIndex index = [] {
    KatakanaIndex ix;
    for (std::size_t r = 0; r < std::size(KanaRowLetters); ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const auto* letter = reinterpret_cast<const unsigned char*>(KanaRowLetters[r][c]);
        if (letter[0] == kKatakanaLead && ix.letters[letter[1]].row < 0) {
          ix.letters[letter[1]] = {static_cast<int>(r), c};
        }
      }
    }
    for (const TextPair& seq : KatakanaSequences) {
      const auto* found = reinterpret_cast<const unsigned char*>(seq.found);
      if (found[0] == kKatakanaLead) ix.sequences[found[1]].push_back(&seq);
    }
    return ix;
  }();
  return index;
}

Letter FindLetter(std::string_view w, std::size_t p) {
  if (p + 1 >= w.size() || static_cast<unsigned char>(w[p]) != kKatakanaLead) return {};
  return Index().letters[static_cast<unsigned char>(w[p + 1])];
}

// The sequences that may start at p, in table order.
const std::vector<const TextPair*>& SequencesAt(std::string_view w, std::size_t p) {
  static const std::vector<const TextPair*> kNone;
  if (p + 1 >= w.size() || static_cast<unsigned char>(w[p]) != kKatakanaLead) return kNone;
  return Index().sequences[static_cast<unsigned char>(w[p + 1])];
}

}  // namespace

bool IsKatakanaChar(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return false;
  const auto b = static_cast<unsigned char>(text[at]), c = static_cast<unsigned char>(text[at + 1]);
  if (b == 0x81 && c == 0x5B) return true;
  return b == 0x83 && ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0x96));
}

std::string TransliterateKatakanaRun(std::string_view run) {
  const Kana& k = K();
  const auto& rows = RowTexts();
  std::string w(run);
  for (std::size_t p = 0; p < w.size(); p += 2) {
    if (At(w, p, k.longMark)) continue;
    bool matched = false;
    for (const TextPair* seq : SequencesAt(w, p)) {
      if (!At(w, p, seq->found)) continue;
      const std::string found = seq->found;
      w.replace(p, found.size(), seq->replacement);
      bool fRow = false;
      for (const std::string& f : k.fRow) fRow = fRow || found == f;
      if (fRow || (std::strlen(seq->replacement) == 2 && At(w, p + 2, k.longMark))) {
        ApplyKanaFinal(w, p, rows[kRowPa]);
      }
      matched = true;
      break;
    }
    if (matched) continue;
    const Letter letter = FindLetter(w, p);
    if (letter.row < 0) continue;
    const std::string& s = rows[static_cast<std::size_t>(letter.row)];
    const std::string& ra = rows[kRowRa];
    const int c = letter.column;
    auto slot = [&](const std::string& row, int offset) { return row.substr(static_cast<std::size_t>(offset), 2); };
    const std::string plain = slot(s, 2 * c);
    const bool isRu = letter.row == kRowRa && c == kColumnU;
    const std::size_t n = p + 2;
    if (At(w, n, k.longMark) && c != kColumnE) {
      if (isRu && p == 0) {
        w.replace(p, 2, slot(ra, kSmallKanaGroup + 2 * kSlotInitialRu));
        w.erase(n, 2);
        ApplyKanaFinal(w, p, ra);
      } else if (c == 0 && n + 2 == w.size() && slot(s, kSmallKanaGroup + 2 * kSlotLong) != "  ") {
        // The word-final long form of the row (カー 커). A row without one (ア, ヤ) keeps
        // its plain syllable below, the mark adding nothing (アー 아), never a blank.
        w.replace(p, 2, slot(s, kSmallKanaGroup + 2 * kSlotLong));
        w.erase(n, 2);
      } else {
        w.replace(p, 2, plain);
        w.erase(n, 2);
        ApplyKanaFinal(w, p, s);
      }
    } else if (!(At(w, n, k.ru) && n + 2 == w.size())) {
      const int small = At(w, n, k.smallYa) ? kSlotYa : At(w, n, k.smallYu) ? kSlotYu
                        : At(w, n, k.smallYo) ? kSlotYo : -1;
      if (c == kColumnI && small >= 0) {
        w.replace(p, 2, slot(s, kSmallKanaGroup + 2 * small));
        w.erase(n, 2);
        ApplyKanaFinal(w, p, s);
      } else if (c == kColumnE && At(w, n, k.longMark)) {
        w.replace(p, 2, plain);
        w.replace(n, 2, k.hangulI);
        ApplyKanaFinal(w, n, rows[kRowA]);
      } else if (isRu && p == 0) {
        w.replace(p, 2, slot(ra, kSmallKanaGroup + 2 * kSlotInitialRu));
        ApplyKanaFinal(w, p, ra);
      } else if (At(w, p, k.ku) && p == 0) {
        w.replace(p, 2, k.hangulKu);
      } else {
        w.replace(p, 2, plain);
        ApplyKanaFinal(w, p, s);
      }
    } else {
      w.replace(p, 2, slot(s, kFinalL + 2 * c));
      w.erase(n, 2);
    }
  }
  return w;
}

namespace {

// Rewrites every katakana run of the text with `spell` (run -> Hangul), as KatakanaToHangul
// says.
template <class Spell>
void RewriteKatakanaRuns(std::string& text, Spell spell) {
  for (std::size_t i = 0; i < text.size();) {
    if (IsKatakanaChar(text, i)) {
      std::size_t end = i;
      while (IsKatakanaChar(text, end)) end += 2;
      const std::string_view run = std::string_view(text).substr(i, end - i);
      // Long-vowel marks with no kana before them lengthen nothing: they stand as a dash, as
      // the mark does after other words, instead of leaving nothing of the run.
      bool marksOnly = true;
      for (std::size_t m = 0; m < run.size() && marksOnly; m += 2) marksOnly = At(run, m, K().longMark);
      const std::string hangul = marksOnly ? ConvertJapaneseSymbols(run) : spell(run);
      text.replace(i, end - i, hangul);
      i += hangul.size();
    } else {
      i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
    }
  }
  // Katakana no rule covered, and stray long-vowel marks, are left out; characters are taken
  // whole so that a single-byte character never pairs with the next character's first byte.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    if (!IsKatakanaChar(text, i)) out.append(text, i, width);
    i += width;
  }
  text = std::move(out);
}

// Runs longer than this many characters are left to the transliteration: the spellings the
// model weighs grow with the run, and no loanword is that long.
constexpr std::size_t kLongestLoanword = 24;
// The model's spellings up to this penalty are tried, the most regular first.
constexpr int kLoanwordPenalty = 2;

bool IsKsHangul(std::string_view ks) {
  if (ks.empty() || ks.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < ks.size(); i += 2) {
    const auto b = static_cast<unsigned char>(ks[i]), c = static_cast<unsigned char>(ks[i + 1]);
    if (b < 0xB0 || b > 0xC8 || c < 0xA1 || c > 0xFE) return false;
  }
  return true;
}

}  // namespace

int KatakanaToHangul(std::string& text) {
  RewriteKatakanaRuns(text, TransliterateKatakanaRun);
  return 0;
}

std::string LoanwordSpelling(std::string_view run) {
  if (run.size() / 2 > kLongestLoanword) return std::string();
  static const loan::LoanwordModel model(nullptr, loan::LoanwordModel::Ranking::kOrthography);
  std::size_t unmapped = 0;
  const std::string utf8 = plat::Convert(run, plat::kCpShiftJis, plat::kCpUtf8, &unmapped);
  if (unmapped != 0) return std::string();
  for (const loan::Transcription& t : model.Transcribe(utf8, kLoanwordPenalty)) {
    std::string ks = plat::Convert(t.hangul, plat::kCpUtf8, plat::kCpKorean, &unmapped);
    if (unmapped == 0 && IsKsHangul(ks)) return ks;
  }
  return std::string();
}

namespace {

// The consonants of a Hangul word (UTF-8) in order: each syllable's initial but the silent ㅇ,
// and its final (a double final by its first consonant). Initials are numbered 0-18 as Unicode
// orders them, the final ㅇ 19. 탭 and 타브 both give ㅌ ㅂ. False for a text not all Hangul.
bool ConsonantsOf(std::string_view utf8, std::u32string& out) {
  // Unicode's finals 1-27 as the initial of the same sound.
  static constexpr char32_t kFinalAsInitial[] = {0,  0,  1,  0,  2,  2,  2,  3,  5,  5,  5,  5,  5,  5,
                                                 5,  5,  6,  7,  7,  9,  10, 19, 12, 14, 15, 16, 17, 18};
  constexpr char32_t kFirst = 0xAC00, kLast = 0xD7A3, kSilent = 11;
  std::u32string syllables;
  out.clear();
  if (!loan::DecodeUtf8(utf8, &syllables) || syllables.empty()) return false;
  for (const char32_t c : syllables) {
    if (c < kFirst || c > kLast) return false;
    const char32_t index = c - kFirst;
    const char32_t initial = index / (21 * 28), final = index % 28;
    if (initial != kSilent) out += initial;
    if (final != 0) out += kFinalAsInitial[final];
  }
  return true;
}

}  // namespace

bool SpellsTheSoundOf(std::string_view katakana, std::string_view korean) {
  if (katakana.size() / 2 > kLongestLoanword) return false;
  static const loan::LoanwordModel model(nullptr, loan::LoanwordModel::Ranking::kRegular);
  std::size_t unmapped = 0;
  const std::string kana = plat::Convert(katakana, plat::kCpShiftJis, plat::kCpUtf8, &unmapped);
  const std::string hangul = plat::Convert(korean, plat::kCpKorean, plat::kCpUtf8, &unmapped);
  std::u32string consonants, spelt;
  if (unmapped != 0 || !ConsonantsOf(hangul, consonants)) return false;
  for (const loan::Transcription& t : model.Transcribe(kana, loan::LoanwordModel::kMaxPenalty))
    if (ConsonantsOf(t.hangul, spelt) && spelt == consonants) return true;
  return false;
}

int LoanwordToHangul(std::string& text) {
  // The analysis spells a katakana word when it makes the word's record and the joining of
  // katakana words spells the joined text again: the last answer of the thread is kept.
  struct Last {
    std::string text, spelled;
    bool valid = false;
  };
  Last& last = tav::PerThread<Last, Last>();
  if (last.valid && text == last.text) {
    text = last.spelled;
    return 0;
  }
  last.valid = false;
  last.text = text;
  RewriteKatakanaRuns(text, [](std::string_view run) {
    std::string spelling = LoanwordSpelling(run);
    return spelling.empty() ? TransliterateKatakanaRun(run) : spelling;
  });
  last.spelled = text;
  last.valid = true;
  return 0;
}

std::string CKanaToHangul::Convert(std::string_view text) const {
  const Kana& k = K();
  auto lookUp = [](std::string_view s, std::size_t at) -> const TextPair* {
    for (const TextPair& r : KanaInterjections) {
      if (At(s, at, r.found)) return &r;
    }
    return nullptr;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const auto c = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const bool fullWidth = b == 0x82 && ((c >= 0x4F && c <= 0x58) || (c >= 0x60 && c <= 0x79) ||
                                         (c >= 0x81 && c <= 0x95) || (c >= 0x97 && c <= 0x9A));
    if (fullWidth) {
      out += static_cast<char>(c <= 0x7F ? c - 0x1F : c - 0x20);
      i += 2;
    } else if (At(text, i, k.hiraganaN)) {
      // ん closes the syllable before it by the consonant that follows it.
      int final = kJohabFinalN;
      if (const TextPair* next = lookUp(text, i + 2)) {
        const std::string h = next->replacement;
        if (h.size() >= 2) {
          const std::uint16_t j = ConvertHangulCode(
              kCodeKs, kCodeJohab,
              static_cast<std::uint16_t>(static_cast<unsigned char>(h[h.size() - 2]) << 8 |
                                         static_cast<unsigned char>(h[h.size() - 1])));
          const int initial = j >> 10 & 0x1F;
          constexpr int kG = 2, kM = 8, kB = 9, kK = 17, kH = 20;  // Johab initial fields
          constexpr int kJohabFinalM = 0x11, kJohabFinalNg = 0x17;
          if (initial == kG || initial == kK || initial == kH) final = kJohabFinalNg;
          else if (initial == kM || initial == kB) final = kJohabFinalM;
        }
      }
      out = WithLastFinal(out, final);
      i += 2;
    } else if (const TextPair* r = lookUp(text, i)) {
      out += r->replacement;
      i += std::strlen(r->found);
    } else {
      i += 2;
    }
  }
  return out;
}

void HangulScriptSource::KatakanaToHangul(std::string& text) { j2k::KatakanaToHangul(text); }

void HangulScriptSource::LoanwordToHangul(std::string& text) { j2k::LoanwordToHangul(text); }

std::string HangulScriptSource::HanjaReading(std::string_view hanja) { return HanjaReadingKs(hanja); }

std::string HangulScriptSource::InterjectionReading(std::string_view kana) {
  return CKanaToHangul().Convert(kana);
}

}  // namespace j2k
