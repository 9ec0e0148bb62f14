// Japanese conjugation by output codes.
#include "engines/k2j/generation/conjugation.h"

#include <iterator>
#include <string_view>

#include "engines/k2j/generation/conjugation_texts.h"

namespace {

constexpr int kColumns = static_cast<int>(std::size(ConjugationTable[0]));
constexpr int kRows = static_cast<int>(std::size(ConjugationTable));
static_assert(kRows == 15 && kColumns == 12, "the conjugation table is 15 rows of 12 forms");

// Rows named in the rules.
enum Row {
  kRowU = 0, kRowKu = 1, kRowRuVowel = 7, kRowRuConsonant = 8, kRowNu = 8, kRowI = 9,
  kRowSuru = 9, kRowDa = 10, kRowZuru = 10, kRowIku = 11, kRowShinu = 12, kRowAdjective = 13,
  kRowCopula = 14,
};
constexpr int kColumnE = 4;
constexpr int kColumnK = 10;

bool EndsWith(std::string_view text, std::string_view tail) { return text.ends_with(tail); }

bool StartsWith(std::string_view text, std::string_view head) { return text.starts_with(head); }

bool IsCodeLetter(char c) { return c >= 'a' && c <= 'l'; }

// Bytes the row's ending takes from the predicate.
std::size_t EndingLength(int row) { return (row == kRowSuru || row == kRowZuru) ? 4 : 2; }

bool KeepsRu(int row) { return row == kRowRuVowel || row == kRowSuru || row == kRowZuru; }

}  // namespace

int ConjugateJapanese(const ConjugationWord* word, std::string& text, std::string& code,
                      int formCode) {
  if (code.empty() || !IsCodeLetter(code[0])) return 0;
  static const std::string_view endings = kConjugationEndings, vowelStems = kVowelStemChars;
  std::string result = text;
  if (result == "X") result += kCharU;

  int row = -1;
  if (result.size() >= 2) {
    std::size_t pos = endings.find(std::string_view(result).substr(result.size() - 2));
    if (pos != std::string_view::npos) row = static_cast<int>(pos / 2);
  }
  const bool shortForm = result == "b" || result == "c";
  if (row < 0 && !shortForm) return 0;
  if (row < 0) row = kRowU;

  switch (row) {
    case kRowKu:
      if (EndsWith(result, kVerbIku)) row = kRowIku;
      break;
    case kRowRuVowel: {
      const std::string_view before =
          result.size() >= 4 ? std::string_view(result).substr(result.size() - 4, 2) : "";
      if (!before.empty() && vowelStems.find(before) != std::string_view::npos) {
        row = kRowRuVowel;
      } else if (before == kCharSu) {
        row = kRowSuru;
      } else if (before == kCharZu) {
        row = kRowZuru;
      } else {
        row = kRowRuConsonant;
      }
      break;
    }
    case kRowNu:
      if (EndsWith(result, kVerbShinu)) row = kRowShinu;
      break;
    case kRowI:
      row = kRowAdjective;
      break;
    case kRowDa:
      row = kRowCopula;
      break;
    default:
      break;
  }

  if (shortForm) {
    result = std::string(result == "b" ? "x" : "y") + kCharRu;
    row = kRowRuVowel;
  }

  // An imperative that ends the sentence (라. and .) takes the e-row with its stop.
  bool stopCode = false;
  if (word != nullptr) {
    if (formCode == 6 && (word->S == kEndingRaStop || word->S == ".") && !KeepsRu(row)) {
      stopCode = true;
    }
    if (formCode != -1 && word->quotedCommand) {
      if (!KeepsRu(row)) {
        result = result.substr(0, result.size() - 2) + ConjugationTable[row][kColumnE] + kToIu;
      } else {
        result = result.substr(0, result.size() - EndingLength(row)) +
                 ConjugationTable[row][kColumnK] + kRoToIu;
      }
      row = kRowU;
    }
  }

  const int column = (stopCode ? 'e' : code[0]) - 'a';
  if (result.size() >= EndingLength(row)) result.resize(result.size() - EndingLength(row));
  result += ConjugationTable[row][column];
  text = std::move(result);
  if (stopCode) code = "e.";
  return 1;
}

std::string ApplyOutputCode(const std::string& predicate, ConjugationWord& word) {
  std::string text = predicate;
  bool honorific = false;
  for (const char* verb : {kHonorificKudasaru, kHonorificIrassharu, kHonorificOssharu,
                           kHonorificNasaru}) {
    honorific = honorific || text.find(verb) != std::string::npos;
  }
  std::string code = word.D;
  // Where the code of an ending or predicate cannot conjugate (no predicate before it, or one
  // a rule already wrote inflected), the text goes on without it: a code letter is never
  // printed. A noun's or a copied chunk's text (tag "KA..": "an", "easy") is kept whole.
  auto withoutCode = [&] {
    const bool coded = IsCodeLetter(code[0]) && !StartsWith(word.P, "KA");
    return text + (coded ? code.substr(1) : code);
  };
  if (code.empty()) return text;
  if (text.empty()) return withoutCode();

  int form = -1;
  if (StartsWith(word.P, "KN")) {
    form = word.formCode;
    if (word.voice > 0) {
      std::string voiceCode = word.voice == 2 ? "c" : "b";
      ConjugateJapanese(&word, text, voiceCode, -1);
    }
    if (EndsWith(text, kCharDa) && form == 6 && StartsWith(code, std::string("a") + kDesuyo)) {
      code[0] = 'l';
    }
  }

  if (!IsCodeLetter(code[0]) || !ConjugateJapanese(&word, text, code, form)) return withoutCode();

  std::string extra;
  const bool conjecture = form != -1 && word.future && form != 9 &&
                          !(form == 5 && StartsWith(word.S, kSyllableSeup));
  if (conjecture) {
    extra = kRou;
    if (word.prevPredicateKind == 2 && word.tenseName == kTenseConjecture) {
      extra = (EndsWith(text, kCharTa) || EndsWith(text, kCharDa)) ? kRou : kDarou;
    }
    const std::string desuyo = kDesuyo;
    if (form == 6 && code.compare(1, desuyo.size(), desuyo) == 0) {
      extra.clear();
      code = code.substr(0, 1) + kDeshou + (code.size() > 1 + desuyo.size()
                                                ? code.substr(1 + desuyo.size())
                                                : std::string());
    }
  }
  std::string result;
  result.reserve(text.size() + extra.size() + code.size());
  result.append(text).append(extra).append(code, 1);
  if (honorific) {
    for (const TextPair& fix : HonorificPoliteFixes) {
      std::size_t at = result.find(fix.found);
      if (at != std::string::npos) {
        result.replace(at, std::string(fix.found).size(), fix.replacement);
        break;
      }
    }
  }
  if (result.size() > text.size())
    word.D.assign(result, text.size());
  else
    word.D.clear();
  return result;
}
