// TEomiWord: the ending word of a segment.
#include "engines/k2j/words/eomi_word.h"

#include "engines/common/literal.h"

// Resets an ending word to no form code (-1) and builds its display labels, where a leading "+"
// marks a word with PrevW set.
void TEomiWord::Init() {
  TWord::Init();
  Related = nullptr;
  FormCode = -1;
  Flags = Reserved = Voice = QuotedCommand = 0;
}

std::string TEomiWord::GetFormName() const {
  static const std::string kNominal = k2j::Ks("(명사형)");
  static const std::string kAdnominal = k2j::Ks("(관형사형)");
  if (FormCode == 18 || FormCode == 19 || FormCode == 20) return kNominal;
  // Codes 0 and 8 count as adnominal only while S is empty; with text they get no form name.
  if ((FormCode == 0 || FormCode == 8) && S.empty()) return kAdnominal;
  return std::string();
}

std::string TEomiWord::Get_PPP() {
  static const std::string kEnding = k2j::Ks("어미");
  return (PrevW ? "+" : "") + kEnding + GetFormName();
}

std::string TEomiWord::Get_SSS() {
  std::string out = PrevW ? "+" + S : S;
  out += '(';
  // Yields one character, not a decimal number: 8 gives '8', 18 gives 'B' (66), and Init's -1
  // gives '/'.
  out += static_cast<char>(48 + FormCode);
  out += ')';
  return out;
}
