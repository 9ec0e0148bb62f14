// Forwards to the output conversions.
// TODO(merge): until the code-conversion tables land, these use the platform's code pages.
#include "engines/k2j/pipeline/output_bridge.h"

#include "engines/k2j/words/word.h"
#include <cctype>

#include "platform/codepage.h"

namespace k2j {

void ResetChunkConverter() {}

std::string ChunkToSjis(const std::string& ks) {
  // Hangul syllables have no Shift_JIS form: they vanish.
  std::string kept;
  for (std::size_t i = 0; i < ks.size();) {
    unsigned char c = static_cast<unsigned char>(ks[i]);
    if (c >= 0x80 && i + 1 < ks.size()) {
      if (!(c >= 0xB0 && c <= 0xC8)) kept.append(ks, i, 2);
      i += 2;
    } else {
      if (c < 0x80) kept += ks[i];
      ++i;
    }
  }
  return plat::Convert(kept, plat::kCpKorean, plat::kCpShiftJis);
}

std::string HangulToKatakana(const std::string& text) { return text; }

void CorrectPhrases(std::string&) {}

std::string ApplyOutputCodeOf(const std::string& text, TWord* word) {
  std::string d = word->GetD();
  if (!d.empty() && d[0] >= 'a' && d[0] <= 'l') d.erase(0, 1);
  word->SetD(d);
  return text + d;
}

int DetectCode(const std::string& bytes) {
  int syllables = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(bytes[i]);
    unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
    if (a >= 0x80) {
      if (a >= 0xB0 && a <= 0xC8 && b >= 0xA1 && b <= 0xFE) ++syllables;
      ++i;
    }
  }
  return syllables > 5 ? 6 : 0;
}

int ChangeCharSetOf(std::string& text, int flag) {
  bool inTag = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (inTag && (c == 'c' || c == 'C') && i + 8 < text.size()) {
      std::string k = text.substr(i, 8);
      for (char& x : k) x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
      if (k != "charset=") continue;
      std::string v = text.substr(i + 8, 4);
      for (char& x : v) x = static_cast<char>(std::toupper(static_cast<unsigned char>(x)));
      if (v == "UTF-") return 1;
      std::size_t end = text.find_first_of("\">", i + 8);
      if (end == std::string::npos) end = text.size();
      std::string decl = flag ? "charset=ks_c_5601-1987" : "charset=x-sjis";
      text.replace(i, end - i, decl);
      i += decl.size() - 1;
    }
  }
  return 0;
}

}  // namespace k2j
