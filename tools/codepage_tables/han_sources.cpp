// Reads the Unicode and hanja data the code tables are derived from.
#include "tools/codepage_tables/han_sources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/common/data_file.h"
#include "tools/common/unicode_text.h"

namespace gen {
namespace {

// Loads character data from text files into in-memory lookup containers once, in the constructor,
// and answers const queries from them afterwards. Each source passes through a line loop that
// skips lines it cannot use, while an unreadable file or a bad entry in the hand-written list
// throws. The order of the loading steps matters: Japanese forms and Hangul readings are stored
// with emplace, so the first source to name a character wins and later ones only fill gaps.
// Lookups that miss return 0, an empty result or the character itself, depending on the query.
std::ifstream Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return in;
}

// Calls f(code point, field, value) for every "U+XXXX<TAB>kField<TAB>value" line.
template <typename F>
void ForEachUnihanLine(const std::string& path, F f) {
  std::ifstream in = Open(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab1 = line.find('\t');
    std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    // Zero marks a first column that is not a "U+" code point, so such a line is dropped without
    // an error.
    char32_t cp = ParseCodePoint(line.substr(0, tab1));
    if (cp == 0) continue;
    f(cp, line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1));
  }
}

// "U+7ECF U+26007<kHanYu" → the code points, sources dropped.
std::vector<char32_t> CodePointList(const std::string& value) {
  std::vector<char32_t> out;
  std::istringstream words(value);
  std::string word;
  while (words >> word) {
    // Without a '<', find gives npos and substr keeps the whole word, so plain and source-tagged
    // entries take the same path.
    char32_t cp = ParseCodePoint(word.substr(0, word.find('<')));
    if (cp != 0) out.push_back(cp);
  }
  return out;
}

bool IsHangulSyllable(char32_t cp) { return cp >= 0xAC00 && cp <= 0xD7A3; }

}  // namespace

HanSources::HanSources(const HanSourcePaths& paths) {
  // Our own list of Japanese standard forms comes first; Unihan's Jinmeiyo mappings add to it.
  for (const DataLine& line : ReadDataFile(paths.japaneseForms)) {
    if (line.tokens.size() != 2) {
      throw std::runtime_error(paths.japaneseForms + ":" + std::to_string(line.lineNumber) +
                               ": expected two characters");
    }
    // ReadDataFile has already turned a "U+XXXX" token into UTF-8, so both spellings arrive here
    // as text. SingleCodePoint gives 0 for a token of several characters, which the next check
    // rejects.
    char32_t from = SingleCodePoint(line.tokens[0]);
    char32_t to = SingleCodePoint(line.tokens[1]);
    if (from == 0 || to == 0) {
      throw std::runtime_error(paths.japaneseForms + ":" + std::to_string(line.lineNumber) +
                               ": expected two characters");
    }
    // The reverse entry is added only when the forward one was new. A repeated traditional
    // character thus keeps its first form, and the two maps stay each other's inverse.
    if (japaneseForm_.emplace(from, to).second) traditional_.emplace(to, from);
  }
  ForEachUnihanLine(paths.unihanOtherMappings,
                    [&](char32_t cp, const std::string& field, const std::string& value) {
                      if (field == "kJoyoKanji") joyo_.insert(cp);
                      if (field == "kJinmeiyoKanji") {
                        std::size_t colon = value.find(':');
                        // This leaves only the lambda, so reading goes on with the next line. A
                        // value without a colon names no separate standard form.
                        if (colon == std::string::npos) return;
                        char32_t standard = ParseCodePoint(value.substr(colon + 1));
                        if (standard != 0 && japaneseForm_.emplace(cp, standard).second) {
                          traditional_.emplace(standard, cp);
                        }
                      }
                    });
  ForEachUnihanLine(paths.unihanVariants,
                    [&](char32_t cp, const std::string& field, const std::string& value) {
                      // Both fields append to one list in file order, so a variant named under
                      // both appears twice in it.
                      if (field == "kZVariant" || field == "kSemanticVariant") {
                        for (char32_t v : CodePointList(value)) variants_[cp].push_back(v);
                      }
                    });
  // Readings: libhangul's list (most common reading first), then Unihan's kHangul.
  {
    std::ifstream in = Open(paths.hanjaList);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::size_t c1 = line.find(':');
      std::size_t c2 = c1 == std::string::npos ? c1 : line.find(':', c1 + 1);
      if (c2 == std::string::npos) continue;
      std::u32string reading, han;
      try {
        reading = DecodeUtf8(line.substr(0, c1));
        han = DecodeUtf8(line.substr(c1 + 1, c2 - c1 - 1));
      } catch (const std::exception&) {
        continue;
      }
      // Only one-character entries count: a line "가:家:..." passes, while words of two or more
      // syllables are dropped.
      if (reading.size() != 1 || han.size() != 1 || !IsHangulSyllable(reading[0])) continue;
      // emplace ignores later lines for the same character, so the order of the file decides which
      // reading is kept.
      hangulReading_.emplace(han[0], EncodeUtf8(reading[0]));
    }
  }
  ForEachUnihanLine(paths.unihanReadings,
                    [&](char32_t cp, const std::string& field, const std::string& value) {
                      // A reading from the hanja list is never replaced. Moving this pass ahead of
                      // that list would reverse the priority.
                      if (field != "kHangul" || hangulReading_.count(cp)) return;
                      // Cuts at the first colon or blank: "가:0E 각:1" gives "가". With neither
                      // present, the whole value is taken.
                      std::string first = value.substr(0, value.find_first_of(": "));
                      try {
                        std::u32string syllable = DecodeUtf8(first);
                        if (syllable.size() == 1 && IsHangulSyllable(syllable[0])) {
                          hangulReading_.emplace(cp, first);
                        }
                      } catch (const std::exception&) {
                      }
                    });
  // UnicodeData.txt: field 5 is the decomposition.
  {
    std::ifstream in = Open(paths.unicodeData);
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> fields;
      std::size_t start = 0;
      // A field counts only when a semicolon closes it, so six rounds collect fields 0 to 5 and a
      // shorter line is skipped below.
      for (int i = 0; i < 6; ++i) {
        std::size_t semi = line.find(';', start);
        if (semi == std::string::npos) break;
        fields.push_back(line.substr(start, semi - start));
        start = semi + 1;
      }
      if (fields.size() < 6 || fields[5].empty()) continue;
      char32_t cp = ParseCodePoint("U+" + fields[0]);
      const std::string& decomposition = fields[5];
      if (decomposition.rfind("<narrow> ", 0) == 0) {
        // The tag with its blank is nine characters long. For U+FF71 the field "<narrow> 30A2"
        // leaves "30A2", so the half-width kana maps to U+30A2.
        wide_[cp] = ParseCodePoint("U+" + decomposition.substr(9));
      } else if (decomposition.find(' ') == std::string::npos && decomposition[0] != '<' &&
                 cp >= 0xF900 && cp <= 0xFAFF) {
        // Takes only an untagged, single-character decomposition in the U+F900 to U+FAFF block:
        // F900 with field "8C48" maps to U+8C48. Characters outside that block come back unchanged
        // from Canonical, even if they have such a decomposition.
        canonical_[cp] = ParseCodePoint("U+" + decomposition);
      }
    }
  }
}

char32_t HanSources::JapaneseForm(char32_t cp) const {
  auto it = japaneseForm_.find(cp);
  return it == japaneseForm_.end() ? 0 : it->second;
}

std::vector<char32_t> HanSources::TraditionalForms(char32_t cp) const {
  std::vector<char32_t> out;
  // A multimap keeps equal keys in insertion order, so forms from the hand-written list come
  // before those Unihan added.
  auto range = traditional_.equal_range(cp);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
  return out;
}

std::vector<char32_t> HanSources::Variants(char32_t cp) const {
  auto it = variants_.find(cp);
  return it == variants_.end() ? std::vector<char32_t>{} : it->second;
}

std::string HanSources::HangulReading(char32_t cp) const {
  auto it = hangulReading_.find(cp);
  return it == hangulReading_.end() ? std::string() : it->second;
}

char32_t HanSources::Canonical(char32_t cp) const {
  auto it = canonical_.find(cp);
  return it == canonical_.end() ? cp : it->second;
}

char32_t HanSources::Wide(char32_t cp) const {
  auto it = wide_.find(cp);
  return it == wide_.end() ? cp : it->second;
}

}  // namespace gen
