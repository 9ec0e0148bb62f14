// The Japanese-to-Korean engine's side of the framework: its word array, which names word
// nodes by their offset from the node a rule is applied to, and its operators, which hand
// every comparison and assignment to the word nodes' own evaluators.
#pragma once

#include <string>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/word_array.h"

// One word node as the rules see it.
class TAV_ENGINE_EXPORT IJ2KRuleWord : public CObject {
 public:
  // The node n places away (n < 0: before), or null.
  virtual IJ2KRuleWord* Step(int n) = 0;
  // The evaluators, by operator code (2 "==", 3 "!=", 4 "=", 5 ">>", 6 "->") and field code.
  virtual int EvalWord(int opCode, int field, IJ2KRuleWord* other) = 0;
  virtual int EvalText(int opCode, int field, const std::string& text) = 0;
};

class TAV_ENGINE_EXPORT CJ2KWIArray : public CWIArray {
 public:
  // Keeps the index and the node that rules are applied to.
  void SetBaseIndex(int index, CObject* context) override;
  // Null for a named left value; else the node at the left value's offset from the given
  // context, or from the array's own when none is given.
  CObject* GetLValueObj(const CRFOLeftValue& l, CObject* context = nullptr) override;
  // "||", "&&", "==", "!=", "=", ">>", "->" at codes 0 to 6.
  void SetOperatorArray() override;
  int InitRecLevelEnv(CRuleRec* record) { return CWIArray::InitRecLevelEnv(record, 0); }
  using CWIArray::InitRecLevelEnv;
  CObject* GetContext() const { return context_; }

 private:
  CObject* context_ = nullptr;
};

// One class per operator code; the word nodes do the work.
template <class Base, int Code>
class TAV_ENGINE_EXPORT CJ2KOperator : public Base {
 public:
  using Base::Base;
  int EvalResults(int, int) override { return 0; }
  int EvalLeftLeft(CObject* a, const CRFOLeftValue& la, CObject* b,
                   const CRFOLeftValue& lb) override {
    if (a == nullptr || b == nullptr || la.GetFieldCode() != lb.GetFieldCode()) return 0;
    return static_cast<IJ2KRuleWord*>(a)->EvalWord(Code, la.GetFieldCode(),
                                                   static_cast<IJ2KRuleWord*>(b));
  }
  int EvalLeftRight(CObject* word, const CRFOLeftValue& l, const std::string& text) override {
    if (word == nullptr) return 0;
    return static_cast<IJ2KRuleWord*>(word)->EvalText(Code, l.GetFieldCode(), text);
  }
};

using CJ2KEqualOperator = CJ2KOperator<CDefEqualOperator, 2>;
using CJ2KNotEqualOperator = CJ2KOperator<CDefNotEqualOperator, 3>;
using CJ2KAssignOperator = CJ2KOperator<COperator, 4>;
using CJ2KAttrMaxOperator = CJ2KOperator<COperator, 5>;
using CJ2KAttrMinOperator = CJ2KOperator<COperator, 6>;

// The table class of the Japanese-to-Korean engine: a rule table like any other.
class TAV_ENGINE_EXPORT CDefRuleTbl : public CRuleTbl {};
