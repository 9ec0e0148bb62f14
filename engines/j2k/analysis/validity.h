// The validity rules: compiled-in exceptions that refuse a cut of a segment into a word and
// the text after it ("でも" before "った" is not the particle でも), and the checker that scans them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engines/j2k/dict/rec_data.h"

namespace j2k {

class trie_record_jis;

// The verdicts of a check.
inline constexpr std::int8_t kCutRefused = 0;
inline constexpr std::int8_t kCutAllowed = -1;

// A word that begins with this stands for any word of the rule's first mark.
inline constexpr std::string_view kAnyWord = "XX";

// One rule. Marks: mark1 is the class character of the word ("1", "2", "3", "9", "0" for
// non-inflecting classes, "4" verb, "7" adjective, "8" adjectival noun, "5" ending, "6" the
// second adjective test); mark2 the class of the inflecting word an ending belongs to, or "X".
struct CValidityRule {
  CValidityRule() = default;
  CValidityRule(char type, std::string word, char mark1, char mark2, std::string condition,
                std::string result = {})
      : type(type), word(std::move(word)), mark1(mark1), mark2(mark2),
        condition(std::move(condition)), result(std::move(result)) {}

  char type = 0;           // only rules of type 0 are checked
  std::string word;        // Shift_JIS
  char mark1 = 'X';
  char mark2 = 'X';
  std::string condition;   // refusing contexts, separated by ";" or blanks
  std::string result;      // never read
};

// Width of the fields of the record form of a rule; longer words and conditions are cut there.
inline constexpr std::size_t kRuleWordBytes = 30;
inline constexpr std::size_t kRuleConditionBytes = 127;

// The compiled-in rules in their fixed order, built once: the rules with their words and marks,
// each given its condition.
const std::vector<CValidityRule>& CompiledValidityRules();
// The authored conditions that name no open rule, or a rule already named ("mark1 mark2 word");
// empty when each applies to a rule of its own.
std::vector<std::string> UnmatchedValidityConditions();

// Checks a cut against the rules in order. Only the rules of the word asked about and the rules
// for any word can refuse, so the checker finds them through an index by word; the verdict is
// the one a scan of every rule would give.
class CValidityChecker {
 public:
  // dict is used for the bracket items of a condition ("text[n]": a dictionary word of class
  // character n that begins the item's text followed by the text after the word); may be null.
  explicit CValidityChecker(trie_record_jis* dict,
                            const std::vector<CValidityRule>& rules = CompiledValidityRules());
  ~CValidityChecker();
  CValidityChecker(const CValidityChecker&) = delete;
  CValidityChecker& operator=(const CValidityChecker&) = delete;

  // kCutRefused when a rule refuses text after word with these marks, else kCutAllowed. The
  // first refusing item of the first refusing rule decides.
  std::int8_t Check(std::string_view text, std::string_view word, char mark1, char mark2);
  void ClearResults();

 private:
  // One context of a rule's condition: plain text that must begin the text after the word, or
  // a bracket item ("text[n]") whose '[' is at `open`.
  struct Item {
    std::string_view text;  // within the rule's condition
    std::size_t open = std::string_view::npos;
  };
  // The rules of one word, in table order.
  struct WordRules {
    std::string_view word;  // within the first rule's word
    std::uint32_t hash = 0;
    std::vector<std::size_t> rules;
  };

  bool BracketRefuses(std::string_view item, std::size_t open, std::string_view text);
  bool RuleRefuses(std::size_t rule, std::string_view text);
  void IndexWords();
  const std::vector<std::size_t>* RulesOf(std::string_view word) const;

  trie_record_jis* dict_;
  const std::vector<CValidityRule> rules_;
  // Each rule's condition split into its items once (table order, empty items left out).
  std::vector<std::vector<Item>> items_;
  // Rule indices in table order: by word (an open-addressed table of indices into words_ plus
  // one, 0 for a free slot; its size a power of two), and the rules that stand for any word.
  std::vector<WordRules> words_;
  std::vector<std::uint32_t> slots_;
  std::vector<std::size_t> anyWord_;
  // A word can have rules of a first mark only where its bit of Sieve is set; most words asked
  // about have none, and are answered without the look-up by word.
  static std::size_t Sieve(std::string_view word, char mark1);
  std::bitset<1u << 16> mayHaveRules_;
  std::array<bool, 256> anyWordOfMark_{};
  int matchCount_ = -1;
  CRecList results_;
};

}  // namespace j2k
