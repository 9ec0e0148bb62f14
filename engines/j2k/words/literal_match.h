// The literal forms of the selection rules and the small string functions the engine shares.
#pragma once

#include <string>
#include <string_view>

namespace j2k {

// Text tests: "L"/"11" begins with, "R"/"22" ends with, "99" equals, "00" occurs inside the
// rest (a list of alternatives written one after the other); anything else equals the literal.
bool MatchLiteral(std::string_view value, std::string_view literal);

// The code matches some three-character piece of the literal ("*" any character); a shorter
// last piece counts with its own length. An empty literal matches nothing.
bool MatchClassCode(std::string_view code, std::string_view literal);

// The part-of-speech marks among a candidate's features that stand for a class digit: "Pn" a
// noun (1), "Pe" an adverb (3), "Pj" a particle (2).
struct PartMarks {
  bool noun = false, adverb = false, particle = false;
};
PartMarks FindPartMarks(std::string_view features);

// The class test of one candidate: the code matches the literal's alternatives, or a
// part-of-speech mark among its features stands for a class digit the literal names.
bool MatchClassOrPart(std::string_view code, PartMarks marks, std::string_view literal);
// Its second half, for a code that does not match the literal itself.
bool MatchPartMark(std::string_view code, PartMarks marks, std::string_view literal);

// A feature that tells the word's place rather than a code of its own: "Ow" (nothing but
// closing marks follow), "Hz" (the first word), "Td" (the only word).
bool IsPlaceFeature(std::string_view code);

// The piece occurs in the text. The pieces tested are codes of one to three letters in texts of
// a few codes, where a plain scan is several times cheaper than the library's search.
inline bool HasPiece(std::string_view text, std::string_view piece) {
  const std::size_t n = piece.size();
  if (n == 0 || n > 3) return text.find(piece) != std::string_view::npos;
  for (std::size_t i = 0; i + n <= text.size(); ++i) {
    if (text[i] == piece[0] && (n < 2 || text[i + 1] == piece[1]) && (n < 3 || text[i + 2] == piece[2])) {
      return true;
    }
  }
  return false;
}

// Some whole n-character unit of the text agrees with the unit ("*" in the unit: any character).
bool MatchCodeUnits(std::string_view unit, std::string_view text, std::size_t n = 3);

// Byte position of the first occurrence, -1 when absent (an empty pattern is found at 0).
int StrFind(std::string_view text, std::string_view pattern);
int StrFindChar(std::string_view text, char c);
int StrFindLastChar(std::string_view text, char c);
// Cuts a trailing run of ASCII blanks off the text.
void CutTrailingBlanks(std::string& text);
// Index 0-5 of the text among the honorific stems, -1 when it is none of them.
int FindHonorificStem(std::string_view text);

// The literal cut into pieces of n characters; the last piece may be shorter.
template <typename F>
bool AnyPiece(std::string_view literal, std::size_t n, F f) {
  for (std::size_t i = 0; i < literal.size(); i += n) {
    if (f(literal.substr(i, n))) return true;
  }
  return false;
}

}  // namespace j2k
