// Japanese conjugation by output codes.
#include "engines/k2j/generation/conjugation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>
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

// Where each pair of bytes first occurs in a text, at any byte (the first byte of a kana is the
// first byte of nearly every other, so a pair may stand across two characters), kept by the
// pair's two bytes: a pair is then found in one step. -1 where it does not occur. A row of
// places is kept only for a first byte of the text: the rows of a short text stay in the cache.
class PairPlaces {
 public:
  explicit PairPlaces(std::string_view text) {
    rows_.emplace_back().fill(-1);  // row 0: a first byte the text does not hold
    for (std::size_t i = text.size() - 1; i-- > 0;) {
      const auto first = static_cast<unsigned char>(text[i]);
      if (rowOf_[first] == 0) {
        rows_.emplace_back().fill(-1);
        rowOf_[first] = static_cast<std::uint8_t>(rows_.size() - 1);
      }
      rows_[rowOf_[first]][static_cast<unsigned char>(text[i + 1])] = static_cast<std::int8_t>(i);
    }
  }
  int Find(std::string_view pair) const {
    return rows_[rowOf_[static_cast<unsigned char>(pair[0])]][static_cast<unsigned char>(pair[1])];
  }

 private:
  std::array<std::uint8_t, 256> rowOf_{};
  std::vector<std::array<std::int8_t, 256>> rows_;
};

// The row of the table whose ending is the pair of bytes, where the pair first occurs in the
// endings; -1 where no ending is.
int RowOfEnding(std::string_view pair) {
  static const PairPlaces endings(kConjugationEndings);
  const int at = endings.Find(pair);
  return at < 0 ? -1 : at / 2;
}

// Whether the pair of bytes occurs among the characters a vowel stem of る ends with.
bool IsVowelStemChar(std::string_view pair) {
  static const PairPlaces vowelStems(kVowelStemChars);
  return vowelStems.Find(pair) >= 0;
}

// Bytes the row's ending takes from the predicate.
std::size_t EndingLength(int row) { return (row == kRowSuru || row == kRowZuru) ? 4 : 2; }

bool KeepsRu(int row) { return row == kRowRuVowel || row == kRowSuru || row == kRowZuru; }

}  // namespace

namespace {

// ConjugateJapanese, made within the output code's application, which asks it of every coded
// word (twice for a passive or causative ending).
[[gnu::always_inline]] inline int Conjugate(const ConjugationWord* word, std::string& text,
                                            std::string& code, int formCode) {
  if (code.empty() || !IsCodeLetter(code[0])) return 0;
  // The predicate is conjugated where it stands; X stands for a verb in う.
  const bool placeholder = text.size() == 1 && text[0] == 'X';
  if (placeholder) text += kCharU;

  int row = -1;
  if (text.size() >= 2) row = RowOfEnding(std::string_view(text).substr(text.size() - 2));
  const bool shortForm = text.size() == 1 && (text[0] == 'b' || text[0] == 'c');
  if (row < 0 && !shortForm) {
    if (placeholder) text = "X";  // left as it came
    return 0;
  }
  if (row < 0) row = kRowU;

  switch (row) {
    case kRowKu:
      if (EndsWith(text, kVerbIku)) row = kRowIku;
      break;
    case kRowRuVowel: {
      const std::string_view before =
          text.size() >= 4 ? std::string_view(text).substr(text.size() - 4, 2) : "";
      if (!before.empty() && IsVowelStemChar(before)) {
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
      if (EndsWith(text, kVerbShinu)) row = kRowShinu;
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
    text = std::string(text == "b" ? "x" : "y") + kCharRu;
    row = kRowRuVowel;
  }

  // An imperative that ends the sentence (라. and .) takes the e-row with its stop.
  bool stopCode = false;
  if (word != nullptr) {
    if (formCode == 6 && (word->S == kEndingRaStop || word->S == ".") && !KeepsRu(row)) {
      stopCode = true;
    }
    if (formCode != -1 && word->quotedCommand) {
      const std::size_t ending = KeepsRu(row) ? EndingLength(row) : 2;
      if (text.size() >= ending) text.resize(text.size() - ending);
      text.append(ConjugationTable[row][KeepsRu(row) ? kColumnK : kColumnE])
          .append(KeepsRu(row) ? kRoToIu : kToIu);
      row = kRowU;
    }
  }

  const int column = (stopCode ? 'e' : code[0]) - 'a';
  if (text.size() >= EndingLength(row)) text.resize(text.size() - EndingLength(row));
  text += ConjugationTable[row][column];
  if (stopCode) code = "e.";
  return 1;
}

}  // namespace

int ConjugateJapanese(const ConjugationWord* word, std::string& text, std::string& code,
                      int formCode) {
  return Conjugate(word, text, code, formCode);
}

namespace {

// Whether the text holds one of the honorific verbs whose polite forms are fixed after the
// conjugation. The verbs are dictionary forms, which end in る: the text is searched for that
// last byte, and a verb is looked for only where it would end, by its first two bytes and the
// character before る first (a predicate's text often ends in る too).
bool HoldsHonorificVerb(std::string_view text) {
  struct Verbs {
    std::string_view all[4] = {kHonorificKudasaru, kHonorificIrassharu, kHonorificOssharu,
                               kHonorificNasaru};
    char last = all[0].back();
    bool sameLast = std::all_of(std::begin(all), std::end(all), [this](std::string_view v) {
      return v.size() >= 4 && v.back() == last;
    });
  };
  static const Verbs verbs;
  const char last = verbs.last;
  for (std::size_t end = text.find(last); end != std::string_view::npos;
       end = text.find(last, end + 1)) {
    for (const std::string_view verb : verbs.all) {
      if (verb.back() != last || verb.size() < 4 || end + 1 < verb.size()) continue;
      const std::size_t at = end + 1 - verb.size();
      if (text[at] == verb[0] && text[at + 1] == verb[1] &&
          text[end - 2] == verb[verb.size() - 3] &&
          text.compare(at, verb.size(), verb) == 0)
        return true;
    }
  }
  if (!verbs.sameLast)
    for (const std::string_view verb : verbs.all)
      if ((verb.back() != last || verb.size() < 4) && text.find(verb) != std::string_view::npos)
        return true;
  return false;
}

}  // namespace

void AppendOutputCode(std::string& text, ConjugationWord& word) {
  if (word.D.empty()) return;
  const bool honorific = HoldsHonorificVerb(text);
  std::string code = word.D;
  // Where the code of an ending or predicate cannot conjugate (no predicate before it, or one
  // a rule already wrote inflected), the text goes on without it: a code letter is never
  // printed. A noun's or a copied chunk's text (tag "KA..": "an", "easy") is kept whole.
  const auto withoutCode = [&] {
    const bool coded = IsCodeLetter(code[0]) && !StartsWith(word.P, "KA");
    text.append(code, coded ? 1 : 0);
  };
  if (text.empty()) return withoutCode();

  int form = -1;
  if (StartsWith(word.P, "KN")) {
    form = word.formCode;
    if (word.voice > 0) {
      std::string voiceCode = word.voice == 2 ? "c" : "b";
      Conjugate(&word, text, voiceCode, -1);
    }
    if (form == 6 && code[0] == 'a' && std::string_view(code).substr(1).starts_with(kDesuyo) &&
        EndsWith(text, kCharDa)) {
      code[0] = 'l';
    }
  }

  if (!IsCodeLetter(code[0]) || !Conjugate(&word, text, code, form)) return withoutCode();

  std::string_view extra;
  const bool conjecture = form != -1 && word.future && form != 9 &&
                          !(form == 5 && StartsWith(word.S, kSyllableSeup));
  if (conjecture) {
    extra = kRou;
    if (word.prevPredicateKind == 2 && word.tenseName == kTenseConjecture) {
      extra = (EndsWith(text, kCharTa) || EndsWith(text, kCharDa)) ? kRou : kDarou;
    }
    const std::string_view desuyo = kDesuyo;
    if (form == 6 && code.compare(1, desuyo.size(), desuyo) == 0) {
      extra = {};
      code = code.substr(0, 1) + std::string(kDeshou) +
             (code.size() > 1 + desuyo.size() ? code.substr(1 + desuyo.size()) : std::string());
    }
  }
  // The conjugated predicate goes on with the rest of the D, in the same text.
  const std::size_t conjugated = text.size();
  text.append(extra).append(code, 1);
  if (honorific) {
    for (const TextPair& fix : HonorificPoliteFixes) {
      const std::string_view found = fix.found;
      std::size_t at = text.find(found);
      if (at != std::string::npos) {
        text.replace(at, found.size(), fix.replacement);
        break;
      }
    }
  }
  if (text.size() > conjugated)
    word.D.assign(text, conjugated);
  else
    word.D.clear();
}

std::string ApplyOutputCode(std::string text, ConjugationWord& word) {
  AppendOutputCode(text, word);
  return text;
}
