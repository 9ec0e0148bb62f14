// The validity checker over the compiled-in rules: which rules concern a word, and whether one
// of their contexts follows it.
#include "engines/j2k/analysis/validity.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "engines/common/text_hash.h"
#include "engines/j2k/analysis/validity_conditions.h"
#include "engines/j2k/analysis/validity_rules.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {
namespace {

constexpr char kItemSeparators[] = "; ";
constexpr std::string_view kBracketClasses = "1234789";

// Shift_JIS lead bytes come in two ranges; the gap between them, 0xA0 to 0xDF, holds the
// single-byte half-width katakana, which must step by one.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// At most limit bytes of text, never splitting a double-byte character.
std::string CutToField(std::string_view text, std::size_t limit) {
  // Walks whole characters from the start, since a byte's role depends on those before it. With
  // limit 127 and only double-byte text the result is 126 bytes, because a 64th character would
  // need 128. A lead byte that ends the text without its second byte is dropped too.
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + step > limit || end + step > text.size()) break;
    end += step;
  }
  return std::string(text.substr(0, end));
}

std::vector<CValidityRule> BuildRules() {
  // Keyed by both marks and the full word. The look-up below therefore uses the row's word before
  // it is cut to field width. If a key is repeated, the later row replaces the earlier one.
  std::map<std::tuple<char, char, std::string>, std::string> authored;
  for (const auto& row : ValidityConditions) authored[{row[0][0], row[1][0], row[2]}] = row[3];
  std::vector<CValidityRule> rules;
  rules.reserve(std::size(ValidityRuleSource));
  for (const auto& row : ValidityRuleSource) {
    std::string condition = row[3];
    // A condition in the rule table itself wins; an authored one only fills an empty field.
    if (condition.empty()) {
      auto it = authored.find({row[0][0], row[1][0], row[2]});
      if (it != authored.end()) condition = it->second;
    }
    rules.emplace_back(0, CutToField(row[2], kRuleWordBytes), row[0][0], row[1][0],
                       CutToField(condition, kRuleConditionBytes));
  }
  return rules;
}

}  // namespace

const std::vector<CValidityRule>& CompiledValidityRules() {
  static const std::vector<CValidityRule> rules = BuildRules();
  return rules;
}

std::vector<std::string> UnmatchedValidityConditions() {
  std::vector<std::string> unmatched;
  std::map<std::tuple<char, char, std::string>, int> seen;
  for (const auto& row : ValidityConditions) {
    // Testing for exactly 2 reports a repeated key once, however often it occurs.
    if (++seen[{row[0][0], row[1][0], row[2]}] == 2) {
      unmatched.push_back(std::string(row[0]) + " " + row[1] + " " + row[2] + " (twice)");
    }
    bool found = false;
    for (const auto& rule : ValidityRuleSource) {
      // Mirrors BuildRules: a rule that already has a condition would ignore the authored one, so
      // it does not count as a match.
      found = found || (rule[0][0] == row[0][0] && rule[1][0] == row[1][0] && rule[2] == std::string(row[2]) &&
                        rule[3][0] == 0);
    }
    if (!found) unmatched.push_back(std::string(row[0]) + " " + row[1] + " " + row[2]);
  }
  return unmatched;
}

// The items and the word index hold views into the strings of rules_, so the checker keeps its own
// const copy. rules_ must stay declared before items_, which is sized from it.
CValidityChecker::CValidityChecker(trie_record_jis* dict, const std::vector<CValidityRule>& rules)
    : dict_(dict), rules_(rules), items_(rules_.size()) {
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const std::string_view condition = rules_[i].condition;
    std::size_t pos = 0;
    while (pos < condition.size()) {
      // Either separator character ends an item, so "A; B" gives "A", an empty item and "B"; the
      // empty one is skipped below, as it would match every text. Both separators lie below 0x40,
      // where no Shift_JIS second byte falls, so the split cannot cut a character.
      const std::size_t end = std::min(condition.find_first_of(kItemSeparators, pos), condition.size());
      const std::string_view item = condition.substr(pos, end - pos);
      pos = end + 1;
      if (item.empty()) continue;
      const std::size_t open = item.find('[');
      const bool bracket = open != std::string_view::npos && item.find(']') != std::string_view::npos;
      items_[i].push_back({item, bracket ? open : std::string_view::npos});
    }
  }
  IndexWords();
}

void CValidityChecker::IndexWords() {
  std::vector<std::size_t> named;
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    if (rules_[i].type != 0) continue;
    // Only the beginning is compared, so a longer word starting with the marker also counts as a
    // rule for any word. Each rule of type 0 goes into exactly one of the two lists.
    if (rules_[i].word.compare(0, kAnyWord.size(), kAnyWord) == 0) {
      anyWord_.push_back(i);
      anyWordOfMark_[static_cast<unsigned char>(rules_[i].mark1)] = true;
    } else {
      named.push_back(i);
      mayHaveRules_.set(Sieve(rules_[i].word, rules_[i].mark1));
    }
  }
  // At least twice as many slots as named rules, so a free slot always remains to end a probe: 100
  // rules give 256 slots. The power of two lets a mask replace the modulo.
  std::size_t size = 16;
  while (size < 2 * named.size()) size *= 2;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t i : named) {
    const std::string_view word = rules_[i].word;
    const std::uint32_t hash = tav::TextHash32(word);
    std::size_t at = hash & mask;
    while (slots_[at] != 0 && words_[slots_[at] - 1].word != word) at = (at + 1) & mask;
    if (slots_[at] == 0) {
      words_.push_back({word, hash, {}});
      // Taken after the push, the size is the new index plus one, which keeps 0 for a free slot.
      slots_[at] = static_cast<std::uint32_t>(words_.size());
    }
    // Rules are visited in ascending order, so each word's list is sorted; the merge in Check
    // depends on that.
    words_[slots_[at] - 1].rules.push_back(i);
  }
}

// Mixes the first and last byte, the length and the mark into 16 bits. For でも (82 C5 82 E0) with
// mark '1': 0x82E0 ^ 0x2794 ^ 0xB4E1 = 0x1195. Different words may share a bit, which costs only a
// needless look-up; a word with a rule always finds its bit set, as long as IndexWords and Check
// both use this function.
std::size_t CValidityChecker::Sieve(std::string_view word, char mark1) {
  const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(word[i])); };
  const std::size_t ends = word.empty() ? 0 : byte(0) << 8 | byte(word.size() - 1);
  return (ends ^ word.size() * 0x9E5 ^ static_cast<std::size_t>(static_cast<unsigned char>(mark1)) * 0x3B1) & 0xFFFF;
}

// Probes from the same start slot as IndexWords and stops at the first free slot, which proves the
// word absent. Comparing hashes first spares most string comparisons. Returns null for a word
// without rules.
const std::vector<std::size_t>* CValidityChecker::RulesOf(std::string_view word) const {
  const std::uint32_t hash = tav::TextHash32(word);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
    const WordRules& w = words_[slots_[at] - 1];
    if (w.hash == hash && w.word == word) return &w.rules;
  }
  return nullptr;
}

CValidityChecker::~CValidityChecker() { ClearResults(); }

void CValidityChecker::ClearResults() {
  results_.reset();
  matchCount_ = -1;
}

bool CValidityChecker::BracketRefuses(std::string_view item, std::size_t open, std::string_view text) {
  if (open + 1 >= item.size() || !dict_) return false;
  const char n = item[open + 1];
  if (kBracketClasses.find(n) == std::string_view::npos) return false;
  // The item "て[4]" before the text "いる" looks up "ている", and refuses if a record of class '4'
  // begins that key.
  std::string key(item.substr(0, open));
  key.append(text);
  ClearResults();
  matchCount_ = dict_->GetWordInfo(key, &results_, kFilterAll);
  for (const CRecData* r = results_.get(); r; r = r->next.get()) {
    // The class character is the third of the code, hence the length check. An empty surface is
    // excluded because it would count as a beginning of any key.
    if (r->class_code.size() >= 3 && r->class_code[2] == n && !r->surface.empty() &&
        key.compare(0, r->surface.size(), r->surface) == 0) {
      return true;
    }
  }
  return false;
}

bool CValidityChecker::RuleRefuses(std::size_t rule, std::string_view text) {
  for (const Item& item : items_[rule]) {
    // A bracket item that does not refuse falls through to the next item; one match is enough to
    // refuse.
    if (item.open != std::string_view::npos) {
      if (BracketRefuses(item.text, item.open, text)) return true;
    } else if (text.size() >= item.text.size() && text[0] == item.text[0] &&
               text.compare(0, item.text.size(), item.text) == 0) {
      // Items are never empty; most differ from the text in their first byte.
      return true;
    }
  }
  return false;
}

// Uses results_ as working storage, so one checker must not run two checks at the same time.
std::int8_t CValidityChecker::Check(std::string_view text, std::string_view word, char mark1, char mark2) {
  ClearResults();
  // Only named rules of this first mark can refuse besides the rules for any word, and the sieve
  // tells most words they have none, without the look-up by word.
  const bool named = mayHaveRules_[Sieve(word, mark1)];
  if (!anyWordOfMark_[static_cast<unsigned char>(mark1)] && !named) return kCutAllowed;
  static const std::vector<std::size_t> kNone;
  const std::vector<std::size_t>* found = named ? RulesOf(word) : nullptr;
  const std::vector<std::size_t>& ofWord = found ? *found : kNone;
  // The two lists in table order, as a scan of the whole table meets them.
  std::size_t a = 0, n = 0;
  std::int8_t verdict = kCutAllowed;
  while (verdict == kCutAllowed && (a < anyWord_.size() || n < ofWord.size())) {
    // Merges two ascending index lists: with any-word rules 3 and 10 and word rules 5, the order
    // is 3, 5, 10. Once one list is used up, the other supplies the rest.
    const bool takeAny = n >= ofWord.size() || (a < anyWord_.size() && anyWord_[a] < ofWord[n]);
    const std::size_t r = takeAny ? anyWord_[a++] : ofWord[n++];
    const CValidityRule& rule = rules_[r];
    // The index is by word alone, so a word's list can hold rules of other marks, and both are
    // compared here. Rules for any word are held to the first mark only.
    if (rule.mark1 != mark1 || (!takeAny && rule.mark2 != mark2)) continue;
    if (RuleRefuses(r, text)) verdict = kCutRefused;
  }
  // Releases the records of the last bracket look-up, so none are kept between checks.
  ClearResults();
  return verdict;
}

}  // namespace j2k
