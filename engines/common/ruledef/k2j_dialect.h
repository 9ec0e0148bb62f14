// The Korean-to-Japanese engine's side of the framework: its word array and its comparison
// and assignment operators. The words themselves belong to the engine, which gives the
// framework what it needs of them through the two interfaces below.
#pragma once

#include <string>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/word_array.h"

// One word as the rules see it. Field codes as the word's own members number them.
class TAV_ENGINE_EXPORT IK2JRuleWord : public CObject {
 public:
  // op 0 equal, 1 not equal; field 1 S, 2 D, 3 P, 4 M, 5 G, 6 F.
  virtual int DoComp(int op, int field, const std::string& pattern) = 0;
  virtual int DoCompLL(int op, int field, IK2JRuleWord* other) = 0;
  // field 1 S, 2 D, 3 P, 4 G, 5 M, 6 F.
  virtual int SetField(int field, const std::string& value) = 0;
  virtual std::string GetDDD() = 0;
  // The text of the segment that owns the word, which X tests; empty without a segment.
  virtual std::string GetSegmentText() = 0;
  // Copies every field of the source, texts, numbers and links included.
  virtual void CopyFrom(IK2JRuleWord* source) = 0;
  // The same, then, for a source in a segment of a joined kind, S becomes the segment's sense
  // word's S followed by its second word's S, with the second word's ID and M.
  virtual void AssignWordFrom(IK2JRuleWord* source) = 0;
};

// The words of a translation: the parent of a word array that reaches words.
class TAV_ENGINE_EXPORT IK2JRuleWords : public CObject {
 public:
  virtual IK2JRuleWord* GetNamedWord(const std::string& name) = 0;
  // The word at the anchor position + n, or the governor of that word.
  virtual IK2JRuleWord* GetWindowWord(int n) = 0;
  virtual IK2JRuleWord* GetWindowGovernor(int n) = 0;
};

namespace ruledef {

// The work words that a bracketed name may reach (exact names).
bool IsK2JWorkWordName(const std::string& name);
// With flag 0, 1 when every byte of value occurs in text; with flag 1, 1 when one does not.
int ContainsAllOf(const std::string& text, int flag, const std::string& value);
// The longest text a field assignment stores, in bytes.
inline constexpr std::size_t kMaxAssignedText = 50;

}  // namespace ruledef

class TAV_ENGINE_EXPORT CK2JWIArray : public CWIArray {
 public:
  explicit CK2JWIArray(CObject* parent = nullptr) : CWIArray(parent) {}
  // Named work words by name; other left values by position (field codes of 10 and more: the
  // governor). Null when the parent has no words or the left value names no position.
  CObject* GetLValueObj(const CRFOLeftValue& l, CObject* context = nullptr) override;
  // "||", "&&", "==", "!=", "=" at codes 0 to 4.
  void SetOperatorArray() override;
  int PrepareRecLevelEnv(CRuleRec* record) { return InitRecLevelEnv(record, 0); }
  static void AssignWord(IK2JRuleWord* source, IK2JRuleWord* target) {
    target->AssignWordFrom(source);
  }
};

class TAV_ENGINE_EXPORT CK2JEqualOperator : public CDefEqualOperator {
 public:
  using CDefEqualOperator::CDefEqualOperator;
  int EvalLeftLeft(CObject* a, const CRFOLeftValue& la, CObject* b,
                   const CRFOLeftValue& lb) override;
  int EvalLeftRight(CObject* word, const CRFOLeftValue& l, const std::string& text) override;
};

class TAV_ENGINE_EXPORT CK2JNotEqualOperator : public CDefNotEqualOperator {
 public:
  using CDefNotEqualOperator::CDefNotEqualOperator;
  int EvalLeftLeft(CObject* a, const CRFOLeftValue& la, CObject* b,
                   const CRFOLeftValue& lb) override;
  int EvalLeftRight(CObject* word, const CRFOLeftValue& l, const std::string& text) override;
};

class TAV_ENGINE_EXPORT CK2JAssignOperator : public COperator {
 public:
  using COperator::COperator;
  int EvalResults(int, int) override;
  int EvalLeftLeft(CObject* a, const CRFOLeftValue& la, CObject* b,
                   const CRFOLeftValue& lb) override;
  int EvalLeftRight(CObject* word, const CRFOLeftValue& l, const std::string& text) override;
};
