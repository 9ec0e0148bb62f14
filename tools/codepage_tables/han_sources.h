// What the generator takes from Debian's Unicode data (Unihan, UnicodeData.txt) and from
// libhangul's hanja list: variants, Japanese standard forms, Hangul readings, decompositions.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gen {

struct HanSourcePaths {
  std::string unihanVariants;       // Unihan_Variants.txt
  std::string unihanReadings;       // Unihan_Readings.txt
  std::string unihanOtherMappings;  // Unihan_OtherMappings.txt
  std::string unicodeData;          // UnicodeData.txt
  std::string hanjaList;            // libhangul hanja.txt
  std::string japaneseForms;        // our own list: traditional form, Japanese standard form
};

class HanSources {
 public:
  explicit HanSources(const HanSourcePaths& paths);

  // The Japanese standard form of a traditional character (經 → 経), or 0.
  char32_t JapaneseForm(char32_t cp) const;
  // The traditional forms whose Japanese standard form is cp (亜 → 亞), best first.
  std::vector<char32_t> TraditionalForms(char32_t cp) const;
  // Z and semantic variants, in the order Unihan lists them.
  std::vector<char32_t> Variants(char32_t cp) const;
  bool IsJoyo(char32_t cp) const { return joyo_.count(cp) != 0; }
  // The Korean reading of a character as one Hangul syllable (UTF-8), or "".
  std::string HangulReading(char32_t cp) const;
  // The canonical form of a compatibility ideograph, else cp itself.
  char32_t Canonical(char32_t cp) const;
  // The full-width character of a half-width form, else cp itself.
  char32_t Wide(char32_t cp) const;

 private:
  std::map<char32_t, char32_t> japaneseForm_;
  std::multimap<char32_t, char32_t> traditional_;
  std::map<char32_t, std::vector<char32_t>> variants_;
  std::set<char32_t> joyo_;
  std::map<char32_t, std::string> hangulReading_;
  std::map<char32_t, char32_t> canonical_;
  std::map<char32_t, char32_t> wide_;
};

}  // namespace gen
