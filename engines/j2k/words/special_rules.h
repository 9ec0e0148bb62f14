// The special selection rules keyed by class digit: hand-written rules that apply to every
// candidate of a class, not to one dictionary record, run on the engine's own cursor block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engines/j2k/words/word_cursor.h"

namespace j2k {

class OwnCandidate;

// The engine's cursors for the special rules, and the candidate under test of the word itself,
// read once by the matcher for the rules of one call (none while a rule is called on its own).
struct SpecialRuleCursors : CursorBlock {
  OwnCandidate* own = nullptr;
};

using SpecialRuleFn = int (*)(SpecialRuleCursors& cursors, TWordNode* word);

// Kind 1: a rule on a word's candidate; kind 0: a rule on the ending candidate of a verb.
enum SpecialRuleKind : int { kSpecialEnding = 0, kSpecialCandidate = 1 };

// What the candidate under test must show for a rule to hold: every clause of the rule tests
// the word's own class against `ownClass`, its features for one of the two-letter codes of
// `ownFeatures`, or its surface for one of the plain texts of `ownSurfaces` (UTF-8, set apart
// by '|'), the class of the ending under test against `ownEndingClass`, or, with `ownMeaning`,
// its own meaning codes (which need at least one code besides the preference mark); its
// features read two letters at a time for one of the codes of `ownAlignedFeatures` (as the
// rule's own test of any of several codes reads them), or its Korean against the literal
// `ownKorean` (UTF-8). The matcher passes by a rule whose gate its candidate fails without
// calling it; an empty field asks nothing.
struct SpecialRuleGate {
  std::string_view ownClass;
  std::string_view ownFeatures;
  std::string_view ownSurfaces;
  bool ownMeaning = false;
  std::string_view ownEndingClass;
  std::string_view ownAlignedFeatures;
  std::string_view ownKorean;
};

struct SpecialRuleRecord {
  char code[8];  // the key digit, then the pass number
  SpecialRuleFn rule;
  int kind;
  SpecialRuleGate gate{};
  bool acts = false;  // the rule sets something when it holds; the others only test
};

inline constexpr int kSpecialRuleCount = 43;
extern const SpecialRuleRecord SpecialRuleTable[kSpecialRuleCount];

// Tries the records of the kind whose code begins with the key; a kind-1 record only in its pass
// (number 1-999 with the override switch set, 1001-4999 with it clear). 1 when one holds.
int MatchSpecialRule(SpecialRuleCursors& cursors, TWordNode* word, int kind, char key, bool override);

// The pass number of a record: its code from the second digit on.
int SpecialRuleNumber(const SpecialRuleRecord& record);

// The key digits for which MatchSpecialRule has records to try, and those among them with a
// record that acts, a bit per digit, by kind and override switch (kind * 2 + override).
struct SpecialRuleKeyBits {
  std::array<std::uint16_t, 4> tried{};
  std::array<std::uint16_t, 4> acting{};
};
extern const SpecialRuleKeyBits SpecialRuleKeys;

namespace special_rule_keys {
inline bool Has(const std::array<std::uint16_t, 4>& bits, int kind, char key, bool override) {
  const int k = key - '0';
  if (k < 0 || k > 9 || (kind != kSpecialEnding && kind != kSpecialCandidate)) return false;
  return (bits[static_cast<std::size_t>(kind * 2 + (override ? 1 : 0))] >> k & 1) != 0;
}
}  // namespace special_rule_keys

// The key digits with records to try for the kind and pass (acting: with a record that acts).
inline std::uint16_t SpecialRuleKeyMask(int kind, bool override, bool acting) {
  if (kind != kSpecialEnding && kind != kSpecialCandidate) return 0;
  const auto slot = static_cast<std::size_t>(kind * 2 + (override ? 1 : 0));
  return acting ? SpecialRuleKeys.acting[slot] : SpecialRuleKeys.tried[slot];
}

// The bit of a key digit in those masks; none for a key that is no digit.
inline std::uint16_t SpecialRuleKeyBit(char key) {
  return key >= '0' && key <= '9' ? static_cast<std::uint16_t>(1u << (key - '0')) : 0;
}

// Whether MatchSpecialRule has any record to try for the kind, key and pass: without one it
// answers 0, and the selection pass asks this of every candidate before calling it.
inline bool SpecialRulesFor(int kind, char key, bool override) {
  return special_rule_keys::Has(SpecialRuleKeys.tried, kind, key, override);
}

// Whether a record tried for the kind, key and pass acts: where none does, a call changes
// nothing but its answer.
inline bool SpecialRulesAct(int kind, char key, bool override) {
  return special_rule_keys::Has(SpecialRuleKeys.acting, kind, key, override);
}

}  // namespace j2k
