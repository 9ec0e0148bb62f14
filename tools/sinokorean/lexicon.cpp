// Reads and checks the Korean-to-Japanese lexicon sources.
#include "tools/sinokorean/lexicon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

namespace k2jlex {
namespace {

// The engine's 132 semantic codes.
constexpr std::string_view kSemanticCodes =
    "QCTQNPQHPQIDQMSQLGQMUQMMQPNQWKQNNQAAQABQACQADQAEQAFQAGQAHQALQAMQANQAOURtUTtUGsUSoUTs"
    "UDrUGuULwUSmUPpUCrUThUMnUSeUMeULmULgUArUHrUQfUClURcUAqUTiUSuVFnVBlVSnVTpVNnVSpVFrVQm"
    "VRwVPeVPaVAmVLtVTwVJwVLuVIvVDtVMaVPtVGnVBpVRyVLqVMdVQwVSsVFdVCpVHnVPlVAcVElVCkVSwVGt"
    "VMoVBkVCmVStVMySYpSFlSYsSXdSXlSYlSXeSYmSXbSYkSYaSYqSXwSYrSCrSXsSXfSXtSXgSYiSYhSXmSHr"
    "SYtWraWrbWrcWrdWreWrfWrgWrhWriWaaWabWacWbaWbbWbcWbdWbeWbfWbg";

// Field widths of the records, in bytes without the terminator.
constexpr std::size_t kMainS = 50, kMainD = 50, kMainG = 30, kMainM = 30, kMainF = 2;
// Hangul takes two bytes in the Korean code page, so a cache stem has room for 15 syllables where
// the main dictionary's S has room for 25.
constexpr std::size_t kCacheS = 30, kCacheD = 50, kCacheM = 30, kCacheG = 30, kCacheF = 2,
                      kCachePart = 30, kCacheTail = 4;

}  // namespace

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    // Empty fields in the middle are kept because the meaning of a field depends on its position:
    // "a<TAB><TAB>b<TAB>" gives "a", "" and "b".
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // Trailing empty fields are the same as omitted ones.
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

namespace {

bool IsSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
// Unicode orders the syllables by initial, then medial, then final, with 28 finals to a medial and
// 21 × 28 = 588 syllables to an initial. For 볼 (U+BCFC) the offset is 4348; 4348 % 588 is 232, and
// 232 / 28 gives medial 8, ㅗ.
int Medial(char32_t c) { return static_cast<int>((c - 0xAC00) % 588 / 28); }
// The same offset for 볼 gives 4348 % 28 = 8, the final ㄹ; 0 means no final. Both functions need a
// character that IsSyllable accepts, as a smaller code would wrap around in the unsigned
// subtraction.
int Final(char32_t c) { return static_cast<int>((c - 0xAC00) % 28); }

// Medial vowel indices in the standard order.
enum { kA = 0, kAe = 1, kYa = 2, kEo = 4, kE = 5, kYeo = 6, kO = 8, kOe = 11, kU = 13,
       kWe = 15, kWi = 16, kEu = 18, kUi = 19, kI = 20 };
// Final consonant indices.
enum { kNone = 0, kD = 7, kL = 8, kB = 17, kS = 19, kH = 27 };

bool IsOneOf(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}

// The conjugation class of a stem must fit its last syllable.
const char* CheckClass(char cls, const std::u32string& stem) {
  // The stem must not be empty, which the callers test first. The result is null when the class
  // fits, otherwise a constant text for the list of reasons.
  char32_t last = stem.back();
  if (!IsSyllable(last)) return "the stem must end in a Hangul syllable";
  int v = Medial(last), f = Final(last);
  switch (cls) {
    case '0':
      // The classes overlap, so this check refuses impossible tags but cannot choose between
      // possible ones: a stem in ㅐ passes as class 0 and as class 2.
      return f == kNone && IsOneOf(v, {kA, kAe, kYa, kEo, kE, kYeo}) ? nullptr
                                                                   : "class 0 needs a stem in ㅏ ㅓ ㅕ ㅐ ㅔ";
    case '1':
      return f == kNone && IsOneOf(v, {kI, kO, kU, kOe}) ? nullptr
                                                         : "class 1 needs a stem in ㅣ ㅗ ㅜ ㅚ";
    case '2':
      return f == kNone && IsOneOf(v, {kAe, kE, kWe}) ? nullptr : "class 2 needs a stem in ㅐ ㅔ ㅞ";
    case '3':
      // Class 3 puts no condition on the vowel or the final, but the syllable test above still
      // applies.
      return nullptr;
    case '5':
      // Finals ㅅ, ㄷ, ㅂ and ㅎ pass here as well as in classes A, B, C and H, so the author's tag
      // alone says which of the two conjugations a stem follows.
      return f != kNone && f != kL ? nullptr : "class 5 needs a final consonant other than ㄹ";
    case '7':
      return f == kL ? nullptr : "class 7 needs the final ㄹ";
    case '9':
      // A stem in 르 also passes here, not only under D and F.
      return f == kNone && v == kEu ? nullptr : "class 9 needs a stem in ㅡ";
    case 'A':
      return f == kS ? nullptr : "class A needs the final ㅅ";
    case 'B':
      return f == kD ? nullptr : "class B needs the final ㄷ";
    case 'C':
      return f == kB ? nullptr : "class C needs the final ㅂ";
    case 'D':
    case 'F':
      return last == U'르' ? nullptr : "classes D and F need a stem in 르";
    case 'E':
      return f == kNone && v == kU ? nullptr : "class E needs a stem in ㅜ";
    case 'G':
      return last == U'하' ? nullptr : "class G needs a stem in 하";
    case 'H':
      return f == kH ? nullptr : "class H needs the final ㅎ";
    default:
      return "unknown conjugation class";
  }
}

bool IsCodeChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'B'); }

bool ValidG(std::string_view g) {
  // The tokens follow one another without separators, so the length must be a multiple of four:
  // "KACaKAJ1" passes and "KACaKAJ" does not.
  if (g.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < g.size(); i += 4) {
    std::string_view u = g.substr(i, 4);
    bool ok = (u.substr(0, 3) == "KAC" && u[3] >= 'a' && u[3] <= 'o') ||
              (u.substr(0, 3) == "KAJ" && u[3] >= '1' && u[3] <= '8') ||
              (u.substr(0, 3) == "KAZ" && u[3] >= '0' && u[3] <= '4');
    if (!ok) return false;
  }
  return true;
}

bool ValidM(std::string_view m) {
  if (m.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < m.size(); i += 3)
    if (!IsSemanticCode(m.substr(i, 3))) return false;
  return true;
}

bool AllDigits(std::string_view s) {
  // Empty text is refused, and so is a sign, which strtol would otherwise accept.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void Width(std::vector<std::string>* why, const char* name, std::size_t bytes, std::size_t max) {
  // A text of exactly the maximum width fits, because the widths leave out the terminator.
  if (bytes > max)
    why->push_back(std::string(name) + " is " + std::to_string(bytes) + " bytes, at most " +
                   std::to_string(max) + " fit");
}

}  // namespace

bool IsSemanticCode(std::string_view code) {
  if (code.size() != 3) return false;
  if (code == "XXX") return true;
  // The step of three keeps the comparison on code boundaries. A plain search would also find
  // "CTQ", which is only the end of QCT and the start of QNP.
  for (std::size_t i = 0; i < kSemanticCodes.size(); i += 3)
    if (kSemanticCodes.substr(i, 3) == code) return true;
  return false;
}

std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so the three bytes of 한 count
  // once.
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

bool ToKs(std::string_view utf8, std::string* out) {
  std::size_t unmapped = 0;
  *out = plat::Convert(utf8, plat::kCpUtf8, plat::kCpKorean, &unmapped);
  // The converted text stays in `out` even when the result is false; CheckEntry still measures its
  // width.
  if (unmapped != 0) return false;
  // Code page 949 also has the Unified Hangul Code extension (the 8,822 syllables outside
  // KS X 1001); the engine's texts are KS X 1001 only, both bytes from 0xA1 to 0xFE.
  for (std::size_t i = 0; i < out->size(); ++i) {
    unsigned char c = static_cast<unsigned char>((*out)[i]);
    if (c < 0x80) continue;
    // A lead byte needs a trail byte after it, and a lead below 0xA1 belongs to the extension. A
    // syllable such as 똠 therefore converts without an unmapped character and is still refused.
    if (i + 1 >= out->size() || c < 0xA1 || c > 0xFE) return false;
    // The index moves on to the trail byte here, so the loop goes character by character and never
    // takes a trail byte for a lead.
    unsigned char t = static_cast<unsigned char>((*out)[++i]);
    if (t < 0xA1 || t > 0xFE) return false;
  }
  return true;
}

bool ToSjis(std::string_view utf8, std::string* out) {
  std::size_t unmapped = 0;
  *out = plat::Convert(utf8, plat::kCpUtf8, plat::kCpShiftJis, &unmapped);
  return unmapped == 0;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // The returned views point into `text`, which must outlive them. A line end at the very end adds
  // no empty line, while an empty line in the middle is kept so that line numbers stay right.
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    std::string_view line = text.substr(pos, eol == std::string_view::npos ? eol : eol - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
  }
  return lines;
}

void ForEachSourceLine(std::string_view text,
                       const std::function<void(int lineNo, std::string_view line)>& each) {
  int lineNo = 0;
  for (std::string_view line : Lines(text)) {
    ++lineNo;
    std::size_t first = line.find_first_not_of(" \t");
    // The line is passed on with its leading blanks, because a leading TAB is an empty first
    // field.
    if (first == std::string_view::npos || line[first] == '#') continue;
    each(lineNo, line);
  }
}

SourceFile ParseSource(std::string_view path, std::string_view text,
                       std::vector<Problem>* problems) {
  // Until a directive is read the target is the main dictionary. The target is stored once for the
  // file and also selects the field layout of the lines that follow, so the directive belongs
  // before the entries.
  SourceFile file;
  file.path = std::string(path);
  // A return inside this function ends only the current line. Each bad line becomes one problem
  // and the reading goes on, so a single run reports them all.
  ForEachSourceLine(text, [&](int lineNo, std::string_view line) {
    auto problem = [&](std::string why) {
      problems->push_back({file.path, lineNo, std::string(line), std::move(why)});
    };
    if (line[0] == '@') {
      // Directives are compared whole: a trailing blank makes one unknown, and the target then
      // stays as it was.
      if (line == "@target main") file.target = Target::kMain;
      else if (line == "@target stems") file.target = Target::kStems;
      else if (line == "@target attached") file.target = Target::kAttached;
      else if (line == "@target modality") file.target = Target::kModality;
      else if (line == "@target exclude") file.target = Target::kExclude;
      else problem("unknown directive");
      return;
    }
    std::u32string decoded;
    // The decoded text serves only as a test; the fields are cut from the original bytes and stay
    // UTF-8.
    if (!DecodeUtf8(line, &decoded)) {
      problem("not UTF-8");
      return;
    }
    std::vector<std::string> f = SplitTabs(line);
    Entry e;
    e.file = file.path;
    e.line = lineNo;
    if (file.target == Target::kExclude) {
      if (f.size() != 1) {
        problem("an exclusion is one spelling");
        return;
      }
      e.s = f[0];
    } else if (file.target == Target::kModality) {
      // Trailing empty fields are already gone, so a line without P and anything after it falls
      // below the minimum. Empty fields before P still count, which lets part3 or the tail be left
      // blank.
      if (f.size() < 9 || f.size() > 12) {
        problem("a modality entry has 9 to 12 fields: kind code S part1 part2 part3 tail D P "
                "[M [G [F]]]");
        return;
      }
      if (f[0].size() != 1 || f[0][0] < '0' || f[0][0] > '2') {
        problem("the kind is 0, 1 or 2");
        return;
      }
      e.kind = f[0][0] - '0';
      e.code = f[1];
      e.s = f[2];
      e.part1 = f[3];
      e.part2 = f[4];
      e.part3 = f[5];
      e.tail = f[6];
      e.d = f[7];
      e.p = f[8];
      // The optional fields are filled from the left, so G can be given without M only by leaving
      // M's field empty. T does not exist here and keeps its default of 0.
      if (f.size() > 9) e.m = f[9];
      if (f.size() > 10) e.g = f[10];
      if (f.size() > 11) e.f = f[11];
    } else {
      if (f.size() < 3 || f.size() > 7) {
        problem("an entry has 3 to 7 fields: S D P [M [G [F [T]]]]");
        return;
      }
      e.s = f[0];
      e.d = f[1];
      e.p = f[2];
      if (f.size() > 3) e.m = f[3];
      if (f.size() > 4) e.g = f[4];
      if (f.size() > 5) e.f = f[5];
      if (f.size() > 6) {
        if (!AllDigits(f[6])) {
          problem("T is a decimal number");
          return;
        }
        // The digits were checked above, so strtol reads the whole field; a number too large for
        // long comes back as the largest long.
        e.t = std::strtol(f[6].c_str(), nullptr, 10);
      }
    }
    // Only a line that passed every test above gets here, so a reported line leaves no entry
    // behind.
    file.entries.push_back(std::move(e));
  });
  return file;
}

bool CheckEntry(Target target, const Entry& e, std::vector<std::string>* why) {
  // The list may already hold reasons from earlier calls, so success is judged by whether it grew.
  std::size_t before = why->size();
  std::u32string s, d;
  // This failure ends the check at once, as the later tests need the code points. From here on
  // reasons are collected, and one call can give several.
  if (!DecodeUtf8(e.s, &s) || !DecodeUtf8(e.d, &d)) {
    why->push_back("not UTF-8");
    return false;
  }
  if (s.empty()) why->push_back("S is empty");
  for (char32_t c : s)
    if (c <= 0x20) why->push_back("S holds a space or control character");
  // Unlike S, D may contain a space. An empty D passes here and is refused below only for words
  // and stems.
  for (char32_t c : d)
    if (c < 0x20) why->push_back("D holds a control character");

  std::string ks, sj;
  if (!ToKs(e.s, &ks)) why->push_back("S has no KS X 1001 form");
  // An exclusion is a bare spelling, so neither a tag nor a field width is asked of it.
  if (target == Target::kExclude) return why->size() == before;
  if (!ToSjis(e.d, &sj)) why->push_back("D has no Shift_JIS form");

  const std::string& p = e.p;
  // The class tests below index the tag up to its fourth character, so they run only when this
  // holds. The width checks at the end run in either case.
  bool tagShape = p.size() == 4 && p[0] == 'K' && p[1] >= 'A' && p[1] <= 'Z';
  if (!tagShape) why->push_back("P must be four characters: K, a class letter, two more");
  if (!e.m.empty() && !ValidM(e.m)) why->push_back("M holds a text that is not a semantic code");
  if (!e.g.empty() && !ValidG(e.g)) why->push_back("G holds a text that is not a token class");

  // Japanese output codes: a lower-case letter a-l at the front of D.
  bool coded = !e.d.empty() && e.d[0] >= 'a' && e.d[0] <= 'l';
  // The scan goes over UTF-8 bytes. The bytes of kana and kanji are all above the ASCII range, so
  // they are not mistaken for letters.
  bool latin = false;
  for (char c : e.d)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) latin = true;

  if (tagShape) {
    char cls = p[1];
    switch (target) {
      case Target::kMain:
        if (cls == 'J') {
          if (p[2] < '1' || p[2] > '8') why->push_back("a particle's class digit is 1 to 8");
          if (p[3] < '0' || p[3] > '2') why->push_back("a particle's attachment digit is 0, 1 or 2");
          if (latin) why->push_back("a particle's D is Japanese only");
        } else if (cls == 'N') {
          if (p[2] < '1' || p[2] > '3')
            why->push_back("an ending's third character is 1, 2 or 3 (the ending class + 1)");
          if (!IsCodeChar(p[3])) why->push_back("an ending's fourth character is a mode, 0-9, A or B");
          // Letters are accepted only as a single output code at the front: "aて" passes, while
          // "abて" has a second letter and "mて" starts with one outside a-l.
          if (latin && !(coded && e.d.find_first_of(
                                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                      1) == std::string::npos))
            why->push_back("an ending's D is one output code letter and Japanese");
        } else if (cls == 'A' || cls == 'P' || cls == 'C' || cls == 'H') {
          if (e.d.empty()) why->push_back("D is empty");
          // Other Latin letters are allowed in a word, so Tシャツ passes; only a first letter from a
          // to l would be read as a code.
          if (coded) why->push_back("a word's D does not take an output code");
        } else {
          why->push_back("the main dictionary holds classes A, P, C, H, J and N");
        }
        break;
      case Target::kStems:
      case Target::kAttached: {
        if (cls != 'D' && cls != 'F') {
          why->push_back("a stem's tag begins KD (verb) or KF (adjective, copula)");
          // This leaves the switch, so a wrong class letter is not followed by stem messages that
          // would make no sense for it.
          break;
        }
        if (p[2] < '0' || p[2] > '9') why->push_back("a stem's third character is a digit");
        for (char32_t c : s)
          if (!IsSyllable(c)) why->push_back("a stem is written in Hangul syllables");
        // A single 다 is let through as a possible stem. Class G is left out because CheckClass
        // refuses such a stem anyway for not ending in 하.
        if (!s.empty() && s.back() == U'다' && p[3] != 'G' && s.size() > 1)
          why->push_back("a stem is written without 다");
        if (!s.empty()) {
          if (const char* bad = CheckClass(p[3], s)) why->push_back(bad);
        }
        // D in Japanese dictionary form: a verb ends in an u-row kana, or in い or だ where
        // Japanese says it with an adjective (知らない, 好きだ); an adjective ends in い or だ,
        // or in る or う where Japanese says it with a verb (疲れている, 違う).
        std::u32string_view ends = cls == 'D' ? U"うくぐすつぬぶむるいだ" : U"いだるう";
        // The emptiness test comes first because back() needs at least one character.
        if (d.empty() || coded || latin || ends.find(d.back()) == std::u32string_view::npos)
          why->push_back("a stem's D is a Japanese word in dictionary form");
        break;
      }
      case Target::kModality: {
        if (cls != 'D' && cls != 'F') why->push_back("a modality tag begins KD or KF");
        // S is the auxiliary's stem as the conjugation analysis matches it.
        if (!s.empty() && std::all_of(s.begin(), s.end(), IsSyllable)) {
          if (const char* bad = CheckClass(p[3], s)) why->push_back(bad);
        } else {
          why->push_back("the auxiliary stem is written in Hangul syllables");
        }
        if (e.code.size() != 1 || !IsCodeChar(e.code[0]))
          why->push_back("the modality code is one of 0-9, A, B");
        // An empty first part matches a connective whose own syllable the predicate absorbed
        // (볼 of 보 + ㄹ, 먹어 of 먹 + 어): the next word must then be given.
        if (e.part1.empty() && e.part2.empty())
          why->push_back("the first and second surface parts are empty");
        std::string tmp;
        for (const std::string* part : {&e.part1, &e.part2, &e.part3}) {
          // The same buffer serves each part and is overwritten by each conversion, so the width
          // must be measured before the next one.
          if (!ToKs(*part, &tmp)) why->push_back("a surface part has no KS X 1001 form");
          Width(why, "a surface part", tmp.size(), kCachePart);
        }
        if (!ToSjis(e.tail, &tmp)) why->push_back("the tail has no Shift_JIS form");
        Width(why, "the tail", tmp.size(), kCacheTail);
        break;
      }
      // Exclusions have already returned above; the case is listed so that the switch names each
      // target.
      case Target::kExclude:
        break;
    }
  }

  if (target == Target::kMain) {
    // S and D are measured after conversion, since the limits count code page bytes: a Hangul
    // syllable takes three bytes in UTF-8 but two here. M at 30 bytes holds ten codes, and G at 30
    // holds seven tokens.
    Width(why, "S", ks.size(), kMainS);
    Width(why, "D", sj.size(), kMainD);
    Width(why, "M", e.m.size(), kMainM);
    Width(why, "G", e.g.size(), kMainG);
    Width(why, "F", e.f.size(), kMainF);
  } else {
    Width(why, "S", ks.size(), kCacheS);
    Width(why, "D", sj.size(), kCacheD);
    Width(why, "M", e.m.size(), kCacheM);
    Width(why, "G", e.g.size(), kCacheG);
    Width(why, "F", e.f.size(), kCacheF);
  }
  return why->size() == before;
}

std::string MainSourceLine(const Entry& e) {
  std::string line;
  // The order of this list is the record layout, and empty fields are written too. 학교, 学校 and KA10
  // alone give three filled fields, three empty ones and "0", each with its TAB.
  for (const std::string& field : {e.s, e.d, e.p, e.m, e.g, e.f, std::to_string(e.t)}) {
    line += field;
    line += '\t';
  }
  line += '\n';
  return line;
}

std::string CacheSourceLine(Target target, const Entry& e, int id) {
  // Cache numbers: 0 stems of two or more syllables, 1 one-syllable stems, 2 the stems that
  // attach to nouns, 4 modality patterns.
  int cache = 0;
  int kind = 0;
  switch (target) {
    case Target::kStems:
      // The length is counted in characters, not bytes: 하 goes to cache 1 and 공부하 to cache 0.
      cache = CharCount(e.s) == 1 ? 1 : 0;
      break;
    case Target::kAttached:
      cache = 2;
      break;
    case Target::kModality:
      cache = 4;
      kind = e.kind;
      break;
    // These targets have no cache of their own and would be written with number 0, so a caller has
    // to keep them apart beforehand.
    case Target::kMain:
    case Target::kExclude:
      break;
  }
  std::string line;
  // The modality fields are written for stems as well, empty, so that the cache number is the 14th
  // field and the kind the 15th in each record.
  for (const std::string& field :
       {std::to_string(id), e.s, e.d, e.p, e.m, e.g, e.f, std::to_string(e.t), e.code, e.part1,
        e.part2, e.part3, e.tail, std::to_string(cache), std::to_string(kind), std::string("0"),
        std::string("0"), std::string("0"), std::string("0")}) {
    line += field;
    line += '\t';
  }
  line += '\n';
  return line;
}

}  // namespace k2jlex
