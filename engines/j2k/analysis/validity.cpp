// The validity checker over the compiled-in rules: which rules concern a word, and whether one
// of their contexts follows it.
#include "engines/j2k/analysis/validity.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "engines/j2k/analysis/validity_conditions.h"
#include "engines/j2k/analysis/validity_rules.h"
#include "engines/j2k/dict/trie_record_jis.h"

namespace j2k {
namespace {

constexpr char kItemSeparators[] = "; ";
constexpr std::string_view kBracketClasses = "1234789";

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// At most limit bytes of text, never splitting a double-byte character.
std::string CutToField(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + step > limit || end + step > text.size()) break;
    end += step;
  }
  return std::string(text.substr(0, end));
}

std::vector<CValidityRule> BuildRules() {
  std::map<std::tuple<char, char, std::string>, std::string> authored;
  for (const auto& row : ValidityConditions) authored[{row[0][0], row[1][0], row[2]}] = row[3];
  std::vector<CValidityRule> rules;
  rules.reserve(std::size(ValidityRuleSource));
  for (const auto& row : ValidityRuleSource) {
    std::string condition = row[3];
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
    if (++seen[{row[0][0], row[1][0], row[2]}] == 2) {
      unmatched.push_back(std::string(row[0]) + " " + row[1] + " " + row[2] + " (twice)");
    }
    bool found = false;
    for (const auto& rule : ValidityRuleSource) {
      found = found || (rule[0][0] == row[0][0] && rule[1][0] == row[1][0] && rule[2] == std::string(row[2]) &&
                        rule[3][0] == 0);
    }
    if (!found) unmatched.push_back(std::string(row[0]) + " " + row[1] + " " + row[2]);
  }
  return unmatched;
}

CValidityChecker::CValidityChecker(trie_record_jis* dict, const std::vector<CValidityRule>& rules)
    : dict_(dict), rules_(rules) {
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    if (rules_[i].type != 0) continue;
    if (rules_[i].word.compare(0, kAnyWord.size(), kAnyWord) == 0) {
      anyWord_.push_back(i);
    } else {
      byWord_[rules_[i].word].push_back(i);
    }
  }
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
  std::string key(item.substr(0, open));
  key.append(text);
  ClearResults();
  matchCount_ = dict_->GetWordInfo(key, &results_, kFilterAll);
  for (const CRecData* r = results_.get(); r; r = r->next.get()) {
    if (r->class_code.size() >= 3 && r->class_code[2] == n && !r->surface.empty() &&
        key.compare(0, r->surface.size(), r->surface) == 0) {
      return true;
    }
  }
  return false;
}

bool CValidityChecker::RuleRefuses(const CValidityRule& rule, std::string_view text) {
  const std::string_view condition = rule.condition;
  std::size_t pos = 0;
  while (pos < condition.size()) {
    const std::size_t end = std::min(condition.find_first_of(kItemSeparators, pos), condition.size());
    const std::string_view item = condition.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    const std::size_t open = item.find('[');
    if (open != std::string_view::npos && item.find(']') != std::string_view::npos) {
      if (BracketRefuses(item, open, text)) return true;
    } else if (text.substr(0, item.size()) == item) {
      return true;
    }
  }
  return false;
}

std::int8_t CValidityChecker::Check(std::string_view text, std::string_view word, char mark1, char mark2) {
  ClearResults();
  static const std::vector<std::size_t> kNone;
  const auto found = byWord_.find(word);
  const std::vector<std::size_t>& named = found == byWord_.end() ? kNone : found->second;
  // The two lists in table order, as a scan of the whole table meets them.
  std::size_t a = 0, n = 0;
  std::int8_t verdict = kCutAllowed;
  while (verdict == kCutAllowed && (a < anyWord_.size() || n < named.size())) {
    const bool takeAny = n >= named.size() || (a < anyWord_.size() && anyWord_[a] < named[n]);
    const CValidityRule& rule = rules_[takeAny ? anyWord_[a++] : named[n++]];
    if (rule.mark1 != mark1 || (!takeAny && rule.mark2 != mark2)) continue;
    if (RuleRefuses(rule, text)) verdict = kCutRefused;
  }
  ClearResults();
  return verdict;
}

}  // namespace j2k
