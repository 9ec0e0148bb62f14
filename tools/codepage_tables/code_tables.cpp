// Builds the KS X 1001 / Shift_JIS conversion tables and writes them as C++.
#include "tools/codepage_tables/code_tables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/codepage.h"
#include "tools/common/cpp_writer.h"
#include "tools/common/data_file.h"
#include "tools/common/unicode_text.h"

namespace gen {
namespace {

const std::string kGeta = "\x81\xAC";        // 〓 in Shift_JIS
const std::string kIdeoSpace = "\x81\x40";   // ideographic space in Shift_JIS
const std::string kWhiteSquare = "\xA1\xE0";  // □ in KS X 1001

std::string Where(const std::string& file, const DataLine& line) {
  return file + ":" + std::to_string(line.lineNumber);
}

std::u16string ToU16(char32_t cp) {
  std::u16string s;
  if (cp >= 0x10000) {
    s += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    s += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    s += static_cast<char16_t>(cp);
  }
  return s;
}

// The KS X 1001 codes the code page defines, found by encoding every BMP character: bytes
// the code page does not define are never decoded (glibc's UHC decoder mishandles some).
const std::vector<bool>& DefinedKsCodes() {
  static const std::vector<bool> defined = [] {
    std::vector<bool> codes(0x10000, false);
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      std::size_t bad = 0;
      std::string s = plat::FromUtf16(std::u16string(1, static_cast<char16_t>(cp)),
                                      plat::kCpKorean, &bad);
      if (bad == 0 && s.size() == 2) {
        codes[static_cast<unsigned char>(s[0]) << 8 | static_cast<unsigned char>(s[1])] = true;
      }
    }
    return codes;
  }();
  return defined;
}

// The one Unicode character of a KS X 1001 code, or 0.
char32_t KsChar(unsigned lead, unsigned trail) {
  if (!DefinedKsCodes()[(lead & 0xFF) << 8 | (trail & 0xFF)]) return 0;
  std::size_t bad = 0;
  char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::u16string u = plat::ToUtf16(std::string_view(bytes, 2), plat::kCpKorean, &bad);
  return (bad == 0 && u.size() == 1) ? u[0] : 0;
}

// The two-byte Shift_JIS form of a character, or "".
std::string Sjis2(char32_t cp) {
  std::size_t bad = 0;
  std::string s = plat::FromUtf16(ToU16(cp), plat::kCpShiftJis, &bad);
  return (bad == 0 && s.size() == 2) ? s : std::string();
}

// The KS X 1001 (not UHC-extension) form of a character, or "".
std::string Ks2(char32_t cp) {
  std::size_t bad = 0;
  std::string s = plat::FromUtf16(ToU16(cp), plat::kCpKorean, &bad);
  if (bad != 0 || s.size() != 2) return {};
  auto b0 = static_cast<unsigned char>(s[0]), b1 = static_cast<unsigned char>(s[1]);
  return (b0 >= 0xA1 && b0 <= 0xFE && b1 >= 0xA1 && b1 <= 0xFE) ? s : std::string();
}

// A UTF-8 text in a code page; throws when a character does not map.
std::string Encode(const std::string& utf8, unsigned codePage, const std::string& where) {
  std::size_t bad = 0;
  std::string s = plat::Convert(utf8, plat::kCpUtf8, codePage, &bad);
  if (bad != 0) throw std::runtime_error(where + ": \"" + utf8 + "\" does not map to code page " +
                                         std::to_string(codePage));
  return s;
}

std::uint16_t KsCodeOf(const std::string& utf8Char, const std::string& where) {
  std::string ks = Ks2(SingleCodePoint(utf8Char));
  if (ks.empty()) throw std::runtime_error(where + ": " + utf8Char + " is not in KS X 1001");
  return static_cast<std::uint16_t>(static_cast<unsigned char>(ks[0]) << 8 |
                                    static_cast<unsigned char>(ks[1]));
}

std::vector<DataLine> Load(const std::string& dir, const std::string& name) {
  return ReadDataFile(dir + "/" + name);
}

void ExpectTokens(const DataLine& line, std::size_t n, const std::string& where) {
  if (line.tokens.size() != n) {
    throw std::runtime_error(where + ": expected " + std::to_string(n) + " fields");
  }
}

void WriteTextArray(std::ofstream& out, const char* decl, const std::vector<std::string>& texts) {
  out << decl << " = {\n";
  for (const std::string& t : texts) out << "    " << Literal(t) << ",\n";
  out << "};\n\n";
}

void WritePairArray(std::ofstream& out, const char* decl, const std::vector<std::string>& pairs) {
  out << decl << " = {\n";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    out << "    " << BytePair(pairs[i]) << "," << ((i % 6 == 5) ? "\n" : "");
  }
  out << "\n};\n\n";
}

// ---- the tables ----

std::vector<std::string> BuildSymbolTable(const std::string& dataDir) {
  const std::string file = "ks_symbol_deviations.txt";
  std::map<unsigned, std::string> deviations;
  for (const DataLine& line : Load(dataDir, file)) {
    const std::string where = Where(file, line);
    ExpectTokens(line, 3, where);
    unsigned code = static_cast<unsigned>(std::stoul(line.tokens[0], nullptr, 16));
    const bool checked = line.tokens[1] != "*";
    if (checked && KsChar(code >> 8, code & 0xFF) != SingleCodePoint(line.tokens[1])) {
      throw std::runtime_error(where + ": the character at " + line.tokens[0] + " is not " +
                               line.tokens[1]);
    }
    std::string sjis = Encode(line.tokens[2], plat::kCpShiftJis, where);
    if (sjis.size() != 2) throw std::runtime_error(where + ": replacement is not one character");
    deviations[code] = sjis;
  }
  std::vector<std::string> table;
  int geta = 0;
  for (unsigned lead = 0xA1; lead <= 0xAD; ++lead) {
    for (unsigned trail = 0xA0; trail <= 0xFF; ++trail) {
      auto dev = deviations.find(lead << 8 | trail);
      std::string entry;
      if (trail == 0xA0) {
        entry = lead == 0xA1 ? std::string("  ") : kIdeoSpace;
      } else if (dev != deviations.end()) {
        entry = dev->second;
      } else if (char32_t cp = KsChar(lead, trail)) {
        entry = Sjis2(cp);
      }
      if (entry.empty()) {
        entry = kGeta;
        ++geta;
      }
      table.push_back(entry);
    }
  }
  std::printf("symbol table: %zu entries, %d without a Shift_JIS form\n", table.size(), geta);
  return table;
}

std::vector<std::string> BuildHanjaTable(const HanSources& han) {
  std::vector<std::string> table;
  int standard = 0, variant = 0, none = 0;
  for (unsigned lead = 0xCA; lead <= 0xFD; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      char32_t cp = han.Canonical(KsChar(lead, trail));
      std::string entry;
      if (cp == 0) throw std::runtime_error("KS X 1001 hanja without Unicode form");
      if (char32_t form = han.JapaneseForm(cp)) {
        entry = Sjis2(form);
        if (!entry.empty()) ++standard;
      }
      if (entry.empty()) entry = Sjis2(cp);
      if (entry.empty()) {
        // A variant Japan uses: Joyo kanji first, then any variant in the code page.
        std::vector<char32_t> variants = han.Variants(cp);
        std::stable_partition(variants.begin(), variants.end(),
                              [&](char32_t v) { return han.IsJoyo(v); });
        for (char32_t v : variants) {
          entry = Sjis2(v);
          if (!entry.empty()) {
            ++variant;
            break;
          }
        }
      }
      if (entry.empty()) {
        entry = kGeta;
        ++none;
      }
      table.push_back(entry);
    }
  }
  std::printf("hanja table: %zu entries, %d Japanese standard forms, %d variants, %d without a "
              "Japanese counterpart\n",
              table.size(), standard, variant, none);
  return table;
}

std::vector<std::pair<std::uint16_t, std::string>> BuildSymbolTexts(const std::string& dataDir) {
  const std::string file = "ks_symbol_texts.txt";
  std::vector<std::pair<std::uint16_t, std::string>> texts;
  for (const DataLine& line : Load(dataDir, file)) {
    const std::string where = Where(file, line);
    ExpectTokens(line, 2, where);
    texts.emplace_back(KsCodeOf(line.tokens[0], where),
                       Encode(line.tokens[1], plat::kCpShiftJis, where));
  }
  std::sort(texts.begin(), texts.end());
  for (std::size_t i = 1; i < texts.size(); ++i) {
    if (texts[i].first == texts[i - 1].first) throw std::runtime_error(file + ": duplicate symbol");
  }
  return texts;
}

std::vector<std::pair<std::uint16_t, std::string>> BuildCyrillic(const std::string& dataDir) {
  const std::string file = "cyrillic_lookalikes.txt";
  std::vector<std::pair<std::uint16_t, std::string>> texts;
  for (const DataLine& line : Load(dataDir, file)) {
    const std::string where = Where(file, line);
    ExpectTokens(line, 2, where);
    std::uint16_t code = KsCodeOf(line.tokens[0], where);
    if ((code >> 8) != 0xAC) {
      throw std::runtime_error(where + ": not a Cyrillic letter of row 0xAC");
    }
    texts.emplace_back(code, Encode(line.tokens[1], plat::kCpShiftJis, where));
  }
  return texts;
}

std::vector<std::string> BuildJamoNames(const std::string& dataDir) {
  const std::string file = "jamo_names.txt";
  std::vector<std::string> names;
  for (const DataLine& line : Load(dataDir, file)) {
    const std::string where = Where(file, line);
    ExpectTokens(line, 2, where);
    if (KsCodeOf(line.tokens[0], where) != 0xA4A1 + names.size()) {
      throw std::runtime_error(where + ": jamo out of code order");
    }
    names.push_back(Encode(line.tokens[1], plat::kCpKorean, where));
  }
  return names;
}

// The readings of all 11,172 Hangul syllables in Unicode order, and their code page 949 codes.
struct SyllableTable {
  std::vector<std::string> readings;  // code page 949 (KS X 1001 katakana)
  std::vector<std::string> codes;     // two bytes each
};

SyllableTable BuildSyllableReadings(const std::string& dataDir) {
  const std::string file = "syllable_readings.txt";
  std::vector<DataLine> lines = Load(dataDir, file);
  constexpr int kInitials = 19, kVowels = 21, kFinals = 28;
  const std::string kNone = "—";
  // [open]: 19 initials x 21 vowels, in Unicode order.
  std::vector<std::vector<std::string>> open;
  std::map<char32_t, int> initialOf, vowelOf;  // compatibility jamo → index
  for (const DataLine& line : Section(lines, "open")) {
    ExpectTokens(line, kVowels + 1, Where(file, line));
    initialOf[SingleCodePoint(line.tokens[0])] = static_cast<int>(open.size());
    open.emplace_back(line.tokens.begin() + 1, line.tokens.end());
  }
  if (open.size() != kInitials) throw std::runtime_error(file + ": [open] needs 19 initials");
  for (int v = 0; v < kVowels; ++v) vowelOf[0x314F + v] = v;  // ㅏ .. ㅣ
  auto jamoIndex = [&](const std::map<char32_t, int>& of, const DataLine& line, std::size_t i) {
    auto it = of.find(SingleCodePoint(line.tokens[i]));
    if (it == of.end()) throw std::runtime_error(Where(file, line) + ": not a jamo of the table");
    return it->second;
  };
  // [like-initial] and [like-vowel]: the partners a "—" cell reads like.
  std::vector<int> initialPartner(kInitials, -1);
  for (const DataLine& line : Section(lines, "like-initial")) {
    ExpectTokens(line, 2, Where(file, line));
    initialPartner[jamoIndex(initialOf, line, 0)] = jamoIndex(initialOf, line, 1);
  }
  std::vector<std::vector<int>> vowelPartners(kVowels);
  for (const DataLine& line : Section(lines, "like-vowel")) {
    if (line.tokens.size() < 2) throw std::runtime_error(Where(file, line) + ": no partner");
    std::vector<int>& partners = vowelPartners[jamoIndex(vowelOf, line, 0)];
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      partners.push_back(jamoIndex(vowelOf, line, i));
    }
  }
  // Every cell gets a reading: its own, else the same vowel under the initial's partner, else
  // each partner vowel under the initial and under its partner, in list order.
  auto cell = [&](int l, int v) -> const std::string& {
    static const std::string none;
    return (l >= 0 && open[l][v] != kNone) ? open[l][v] : none;
  };
  std::vector<std::vector<std::string>> filled = open;
  std::vector<std::vector<bool>> wasEmpty(kInitials, std::vector<bool>(kVowels, false));
  for (int l = 0; l < kInitials; ++l) {
    for (int v = 0; v < kVowels; ++v) {
      if (open[l][v] != kNone) continue;
      wasEmpty[l][v] = true;
      std::string reading = cell(initialPartner[l], v);
      for (std::size_t k = 0; reading.empty() && k < vowelPartners[v].size(); ++k) {
        reading = cell(l, vowelPartners[v][k]);
        if (reading.empty()) reading = cell(initialPartner[l], vowelPartners[v][k]);
      }
      if (reading.empty()) {
        throw std::runtime_error(file + ": no partner gives a reading to an empty cell of " +
                                 EncodeUtf8(0xAC00 + (l * kVowels + v) * kFinals));
      }
      filled[l][v] = reading;
    }
  }
  std::map<char32_t, std::string> finals;  // compatibility jamo → text
  for (const DataLine& line : Section(lines, "final")) {
    ExpectTokens(line, 2, Where(file, line));
    finals[SingleCodePoint(line.tokens[0])] = line.tokens[1];
  }
  std::map<char32_t, std::string> closedBase, whole;
  for (const DataLine& line : Section(lines, "closed-base")) {
    ExpectTokens(line, 2, Where(file, line));
    closedBase[SingleCodePoint(line.tokens[0])] = line.tokens[1];
  }
  for (const DataLine& line : Section(lines, "syllable")) {
    ExpectTokens(line, 2, Where(file, line));
    whole[SingleCodePoint(line.tokens[0])] = line.tokens[1];
  }
  // Final consonants T = 1..27 in Unicode order, as compatibility jamo.
  static const char32_t kFinalJamo[kFinals] = {
      0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
      0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145,
      0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
  SyllableTable table;
  for (char32_t cp = 0xAC00; cp <= 0xD7A3; ++cp) {
    const unsigned index = cp - 0xAC00, L = index / 588, V = index / 28 % 21, T = index % 28;
    const std::string where = file + ": " + EncodeUtf8(cp);
    const std::string code = Encode(EncodeUtf8(cp), plat::kCpKorean, where);
    if (code.size() != 2) throw std::runtime_error(where + ": not two bytes in code page 949");
    std::string reading;
    if (auto it = whole.find(cp); it != whole.end()) {
      reading = it->second;
    } else {
      // KS X 1001 syllables read by the table's own cells only, so that the partners change
      // none of them.
      if (wasEmpty[L][V] && !Ks2(cp).empty()) {
        throw std::runtime_error(where + ": KS X 1001 has it but the table has no reading");
      }
      reading = filled[L][V];
      if (T != 0) {
        char32_t openSyllable = cp - T;
        if (auto base = closedBase.find(openSyllable); base != closedBase.end()) {
          reading = base->second;
        }
        auto fin = finals.find(kFinalJamo[T]);
        if (fin == finals.end()) throw std::runtime_error(where + ": no text for its final");
        reading += fin->second;
      }
    }
    table.readings.push_back(Encode(reading, plat::kCpKorean, where));
    table.codes.push_back(code);
  }
  return table;
}

// The KS X 1001 form of one Japanese character, by the rules of the Shift_JIS converter.
std::string KsFormOfJapanese(char32_t cp, const std::map<char32_t, std::string>& fixed,
                             const HanSources& han, int& traditional, int& reading,
                             int& square) {
  if (auto it = fixed.find(cp); it != fixed.end()) return it->second;
  cp = han.Wide(cp);
  if (auto it = fixed.find(cp); it != fixed.end()) return it->second;
  std::string ks = Ks2(cp);
  if (!ks.empty()) return ks;
  bool ideograph = (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF);
  if (ideograph) {
    std::vector<char32_t> older = han.TraditionalForms(cp);
    for (char32_t v : han.Variants(cp)) older.push_back(v);
    for (char32_t v : older) {
      ks = Ks2(v);
      if (!ks.empty()) {
        ++traditional;
        return ks;
      }
    }
    std::string syllable = han.HangulReading(cp);
    if (!syllable.empty()) {
      ks = Ks2(SingleCodePoint(syllable));
      if (!ks.empty()) {
        ++reading;
        return ks;
      }
    }
  }
  ++square;
  return kWhiteSquare;
}

void BuildJisToKs(const std::string& dataDir, const HanSources& han,
                  std::vector<std::string>& jis, std::vector<std::string>& halfKana) {
  const std::string file = "jis_to_ks_deviations.txt";
  std::map<char32_t, std::string> fixed;
  for (const DataLine& line : Load(dataDir, file)) {
    const std::string where = Where(file, line);
    ExpectTokens(line, 2, where);
    std::string ks = Encode(line.tokens[1], plat::kCpKorean, where);
    if (ks.size() != 2) throw std::runtime_error(where + ": replacement is not two bytes");
    fixed[SingleCodePoint(line.tokens[0])] = ks;
  }
  int traditional = 0, reading = 0, square = 0;
  for (unsigned row = 1; row <= 94; ++row) {
    for (unsigned cell = 1; cell <= 94; ++cell) {
      unsigned lead = ((row - 1) >> 1) + (row <= 62 ? 0x81 : 0xC1);
      unsigned trail = (row & 1) ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
      char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::size_t bad = 0;
      std::u16string u = plat::ToUtf16(std::string_view(bytes, 2), plat::kCpShiftJis, &bad);
      if (bad != 0 || u.size() != 1) {
        jis.push_back(kWhiteSquare);
        continue;
      }
      jis.push_back(KsFormOfJapanese(u[0], fixed, han, traditional, reading, square));
    }
  }
  for (unsigned b = 0xA1; b <= 0xDF; ++b) {
    char byte = static_cast<char>(b);
    std::size_t bad = 0;
    std::u16string u = plat::ToUtf16(std::string_view(&byte, 1), plat::kCpShiftJis, &bad);
    if (bad != 0 || u.size() != 1) throw std::runtime_error("half-width katakana do not decode");
    halfKana.push_back(KsFormOfJapanese(u[0], fixed, han, traditional, reading, square));
  }
  std::printf("JIS to KS table: %d kanji by their traditional form, %d by their Korean reading, "
              "%d shown as a white square\n",
              traditional, reading, square);
}

}  // namespace

void WriteCodeTables(const std::string& dataDir, const HanSources& han,
                     const std::string& outPath) {
  std::vector<std::string> symbols = BuildSymbolTable(dataDir);
  std::vector<std::string> hanja = BuildHanjaTable(han);
  auto symbolTexts = BuildSymbolTexts(dataDir);
  auto cyrillic = BuildCyrillic(dataDir);
  std::vector<std::string> jamo = BuildJamoNames(dataDir);
  SyllableTable syllables = BuildSyllableReadings(dataDir);

  if (symbolTexts.size() != 199 || cyrillic.size() != 24 || jamo.size() != 51 ||
      syllables.readings.size() != 11172 || hanja.size() != 4888 || symbols.size() != 13 * 96) {
    throw std::runtime_error("a table does not have the size the engine expects");
  }

  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + outPath);
  out << "// Generated by codepage_tables from the code pages, Debian's Unicode data and the\n"
         "// lists in engines/k2j/generation/data. Do not edit.\n"
         "#include \"engines/k2j/generation/code_tables.h\"\n\n";
  WritePairArray(out, "const unsigned char KsSymbolTable[(kKsSymbolLastLead - kKsSymbolFirstLead "
                      "+ 1) * kKsSymbolRowSize][2]", symbols);
  WritePairArray(out, "const unsigned char KsHanjaTable[kKsHanjaCount][2]", hanja);
  out << "const KsCodeText KsSymbolTexts[kKsSymbolTextCount] = {\n";
  for (auto& [code, text] : symbolTexts) {
    out << "    {0x" << std::hex << code << std::dec << ", " << Literal(text) << "},\n";
  }
  out << "};\n\n";
  out << "const KsCodeText CyrillicLookalikes[kCyrillicLookalikeCount] = {\n";
  for (auto& [code, text] : cyrillic) {
    out << "    {0x" << std::hex << code << std::dec << ", " << Literal(text) << "},\n";
  }
  out << "};\n\n";
  WriteTextArray(out, "const char* const JamoNames[kJamoNameCount]", jamo);
  WriteTextArray(out, "const char* const SyllableReadings[kSyllableCount]", syllables.readings);
  WritePairArray(out, "const unsigned char SyllableCodes[kSyllableCount][2]", syllables.codes);
  if (!out.flush()) throw std::runtime_error("cannot write " + outPath);
}

void WriteJisToKsTables(const std::string& dataDir, const HanSources& han,
                        const std::string& outPath) {
  std::vector<std::string> jis, halfKana;
  BuildJisToKs(dataDir, han, jis, halfKana);

  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + outPath);
  out << "// Generated by codepage_tables from the code pages, Debian's Unicode data and the\n"
         "// lists in engines/common/data. Do not edit.\n"
         "#include \"engines/common/jis_to_ks_tables.h\"\n\n";
  WritePairArray(out, "const unsigned char JisToKsTable[kJisRowCount * 94][2]", jis);
  WritePairArray(out, "const unsigned char HalfWidthKanaToKs[kHalfWidthKanaCount][2]", halfKana);
  if (!out.flush()) throw std::runtime_error("cannot write " + outPath);
}

}  // namespace gen
