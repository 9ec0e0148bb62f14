// Operators and the word array. A word array binds the left values of a rule to the words of
// its parent (what words these are is the engine's dialect) and owns the operator table, in
// which an operator's code is its index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/field_objects.h"
#include "engines/common/ruledef/rule_table.h"

class CWIArray;

// An operator applied to two operands of a field. Words are whatever the word array's
// GetLValueObj gives.
class TAV_ENGINE_EXPORT COperator : public CObject {
 public:
  explicit COperator(CWIArray* owner) : owner_(owner) {}
  // Left value against left value, value or value set; or two temporary results.
  virtual int Evaluate(CRuleFldObject* left, CRuleFldObject* right, CObject* context = nullptr);
  virtual int EvalResults(int left, int right) { return 0; }
  virtual int EvalLeftLeft(CObject* wordA, const CRFOLeftValue& a, CObject* wordB,
                           const CRFOLeftValue& b) {
    return 0;
  }
  virtual int EvalLeftRight(CObject* word, const CRFOLeftValue& l, const std::string& text) {
    return 0;
  }
  CWIArray* GetOwner() const { return owner_; }

 private:
  int EvaluateSet(CObject* word, const CRFOLeftValue& l, const CRFOValueSet& set,
                  CObject* context);
  CWIArray* owner_;
};

// "||" and "&&" combine the results of their two sides.
class TAV_ENGINE_EXPORT CDefOrOperator : public COperator {
 public:
  using COperator::COperator;
  int EvalResults(int left, int right) override { return left != 0 || right != 0 ? 1 : 0; }
};
class TAV_ENGINE_EXPORT CDefAndOperator : public COperator {
 public:
  using COperator::COperator;
  int EvalResults(int left, int right) override { return left != 0 && right != 0 ? 1 : 0; }
};
// "==", "!=": no comparison of two results.
class TAV_ENGINE_EXPORT CDefEqualOperator : public COperator {
 public:
  using COperator::COperator;
  int EvalResults(int, int) override;
};
class TAV_ENGINE_EXPORT CDefNotEqualOperator : public COperator {
 public:
  using COperator::COperator;
  int EvalResults(int, int) override;
};

namespace ruledef {
// The message an equality or assignment operator shows when given two results.
void ShowOperandTypeMessage(bool assign);
}  // namespace ruledef

class TAV_ENGINE_EXPORT CWIArray : public CHierarchicalObject {
 public:
  explicit CWIArray(CObject* parent = nullptr) : CHierarchicalObject(parent) {}
  ~CWIArray() override { ResetOperatorArray(); }
  // The word a left value names, or null.
  virtual CObject* GetLValueObj(const CRFOLeftValue&, CObject* context = nullptr) {
    return nullptr;
  }
  virtual void SetBaseIndex(int index, CObject* context) { baseIndex_ = index; }
  virtual int InitRecLevelEnv(CRuleRec*, int) { return 1; }
  // Fills the operator table with the dialect's operators.
  virtual void SetOperatorArray() {}
  int GetBaseIndex() const { return baseIndex_; }
  const std::vector<std::unique_ptr<COperator>>& GetOperatorArray() const { return operators_; }
  // The operator of that code, or null.
  COperator* GetOperator(std::uint32_t code) const {
    return code < operators_.size() ? operators_[code].get() : nullptr;
  }
  void ResetOperatorArray() { operators_.clear(); }

 protected:
  void AddOperator(std::unique_ptr<COperator> op) { operators_.push_back(std::move(op)); }

 private:
  std::int32_t baseIndex_ = 0;
  std::vector<std::unique_ptr<COperator>> operators_;
};
