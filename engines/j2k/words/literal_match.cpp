// Literal forms, class-code alternatives, code units and the shared string functions.
#include "engines/j2k/words/literal_match.h"

#include <array>

#include "engines/common/literal.h"

namespace j2k {

// Tests words and their codes byte by byte against the short patterns of the rules. MatchLiteral
// takes the kind of test from the pattern's first bytes. MatchClassOrPart tries the class code
// itself first and falls back to MatchPartMark, which turns the flags from FindPartMarks into a
// class digit. The remaining helpers search or trim texts, and nothing but a constant stem table
// outlives a call.
bool MatchLiteral(std::string_view value, std::string_view literal) {
  auto begins = [&](std::string_view t) { return value.substr(0, t.size()) == t && value.size() >= t.size(); };
  auto ends = [&](std::string_view t) {
    return value.size() >= t.size() && value.substr(value.size() - t.size()) == t;
  };
  // An empty literal has no first byte to switch on, so it is settled here.
  if (literal.empty()) return value.empty();
  // Most literals are plain texts: their first byte tells them from the forms.
  switch (literal[0]) {
    case 'L': return begins(literal.substr(1));
    case 'R': return ends(literal.substr(1));
    case '1':
      // A single digit is no form: "1고" leaves the switch and is compared whole below.
      if (literal.size() >= 2 && literal[1] == '1') return begins(literal.substr(2));
      break;
    case '2':
      if (literal.size() >= 2 && literal[1] == '2') return ends(literal.substr(2));
      break;
    case '9':
      if (literal.size() >= 2 && literal[1] == '9') return value == literal.substr(2);
      break;
    case '0':
      // The value is sought in the literal here, so an empty value is found at 0 and matches.
      if (literal.size() >= 2 && literal[1] == '0') return literal.substr(2).find(value) != std::string_view::npos;
      break;
    default: break;
  }
  return value == literal;
}

bool MatchClassCode(std::string_view code, std::string_view literal) {
  return AnyPiece(literal, 3, [&](std::string_view piece) {
    // A star needs a character too: code "4" fails "4**", while "571" passes the short piece "57".
    if (code.size() < piece.size()) return false;
    for (std::size_t k = 0; k < piece.size(); ++k) {
      if (piece[k] != '*' && piece[k] != code[k]) return false;
    }
    return true;
  });
}

PartMarks FindPartMarks(std::string_view features) {
  return {HasPiece(features, "Pn"), HasPiece(features, "Pe"), HasPiece(features, "Pj")};
}

bool MatchClassOrPart(std::string_view code, PartMarks marks, std::string_view literal) {
  return MatchClassCode(code, literal) || MatchPartMark(code, marks, literal);
}

bool MatchPartMark(std::string_view code, PartMarks marks, std::string_view literal) {
  // With several marks only one digit counts: noun before adverb before particle.
  const char digit = marks.noun ? '1' : marks.adverb ? '3' : marks.particle ? '2' : '\0';
  if (digit && AnyPiece(literal, 3, [&](std::string_view p) { return p[0] == digit; })) return true;
  // Pieces naming the digit have matched above, so this adds only pieces of stars: an empty code
  // with the noun mark alone becomes "1**" and passes "***".
  if (marks.noun + marks.adverb + marks.particle == 1 && (code.empty() || code[0] != digit)) {
    const char widened[] = {digit, '*', '*'};
    return MatchClassCode(std::string_view(widened, 3), literal);
  }
  return false;
}

bool IsPlaceFeature(std::string_view code) {
  return code.size() == 2 && ((code[0] == 'O' && code[1] == 'w') || (code[0] == 'H' && code[1] == 'z') ||
                              (code[0] == 'T' && code[1] == 'd'));
}

bool MatchCodeUnits(std::string_view unit, std::string_view text, std::size_t n) {
  if (unit.size() < n) return false;
  // A rest shorter than n at the end is not compared.
  for (std::size_t i = 0; i + n <= text.size(); i += n) {
    bool all = true;
    for (std::size_t k = 0; k < n && all; ++k) all = unit[k] == '*' || unit[k] == text[i + k];
    if (all) return true;
  }
  return false;
}

int StrFind(std::string_view text, std::string_view pattern) {
  const std::size_t at = text.find(pattern);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int StrFindChar(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int StrFindLastChar(std::string_view text, char c) {
  const std::size_t at = text.rfind(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Cutting bytes splits no Shift_JIS character, as 0x20 is not a trail byte there.
void CutTrailingBlanks(std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  text.resize(end);
}

int FindHonorificStem(std::string_view text) {
  // The order is part of the result: callers get the position in this array.
  static const std::array<std::string, 6> kStems = {Sjis("くださ"), Sjis("下さ"), Sjis("いらっしゃ"),
                                                    Sjis("おっしゃ"), Sjis("なさ"), Sjis("ござ")};
  for (std::size_t i = 0; i < kStems.size(); ++i) {
    if (text == kStems[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace j2k
