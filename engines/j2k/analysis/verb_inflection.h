// Verb inflection analysis: which inflected form follows a verb stem, which endings the
// dictionary offers after it, and the whole conjugated forms of する, くる and 来る.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/dict/rec_data.h"

namespace j2k {

class CJ2K_Resources;
class TCandidateSet;
class TWordNode;
class trie_record_jis;

// The verb inflection table: row 0 a model verb (never consulted), rows 1-3 the whole forms of
// する, くる and 来る, rows 4-17 the inflected endings of conjugation classes 0-13; the columns are
// the forms. Shift_JIS texts.
inline constexpr int kIrregularRows = 3;       // rows 1-3
inline constexpr int kFirstClassRow = 4;       // row of conjugation class 0
inline constexpr int kVerbInflectionRows = kFirstClassRow + kConjugationClasses;
// The cells of the table row by row, then one empty text.
const std::string* VerbInflectionCells();
// A cell; the empty text for a row or column outside the table. The analyses read cells by the
// thousand for every sentence, so the look-up is inline.
inline const std::string& VerbInflection(int row, int column) {
  static const std::string* const cells = VerbInflectionCells();
  const bool inside = row >= 0 && row < kVerbInflectionRows && column >= 0 && column < kVerbForms;
  return cells[inside ? row * kVerbForms + column : kVerbInflectionRows * kVerbForms];
}

// Checks the verb reading of node (its candidate set holds the verb records, its inflection
// object is the TVerbWord that AnalyzeForm filled) against the validity rules and the context,
// settles the form and voice, and builds the ending candidates from the text after the
// inflected form. remaining: the other records at the word's position (a longer word among
// them is preferred). 1 when the reading stands, else 0 (the caller drops the node).
int AnalyzeVerbEndings(TWordNode& node, trie_record_jis& dict, const CRecData* remaining);

// Recognises the whole conjugated forms of する, くる and 来る where no verb record fits.
class CIrregularVerbAnalyzer {
 public:
  CIrregularVerbAnalyzer(const std::vector<TToken>& tokens, trie_record_jis& dict,
                         CJ2K_Resources* resources)
      : tokens_(tokens), dict_(dict), resources_(resources) {}

  // A word node for the whole form at position of text (token tokenIndex), or null. The node
  // shares the text given as a shared string, and has a copy of one given otherwise.
  std::unique_ptr<TWordNode> Analyze(std::shared_ptr<const std::string> text, int position, int tokenIndex);
  std::unique_ptr<TWordNode> Analyze(const std::string& text, int position, int tokenIndex);
  // 1 when the match just recorded (group, column) must be discarded; may change the column.
  int RejectForm(std::string_view rest, std::string_view before);

  int Group() const { return group_; }
  int Column() const { return column_; }

 private:
  // The candidates of the dictionary form of group (1 する, 2 くる, 3 来る) under the verb
  // filter, with the other hits of its look-up as the remaining hits; null when none.
  std::unique_ptr<TCandidateSet> DictionaryFormCandidates(int group);

  const std::vector<TToken>& tokens_;
  trie_record_jis& dict_;
  CJ2K_Resources* resources_;
  int group_ = 0;   // 1 する, 2 くる, 3 来る
  int column_ = 0;  // the form
};

}  // namespace j2k
