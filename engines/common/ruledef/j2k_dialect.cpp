// The Japanese-to-Korean word array.
#include "engines/common/ruledef/j2k_dialect.h"

using namespace ruledef;

// Finds word nodes by stepping from a start node and sets up the operators that work on them.
// SetBaseIndex keeps the start node, so a later GetLValueObj without a context can still use it.
void CJ2KWIArray::SetBaseIndex(int index, CObject* context) {
  CWIArray::SetBaseIndex(index, context);
  context_ = context;
}

CObject* CJ2KWIArray::GetLValueObj(const CRFOLeftValue& l, CObject* context) {
  if (!l.GetVarName().empty()) return nullptr;
  auto* start = dynamic_cast<IJ2KRuleWord*>(context ? context : context_);
  if (start == nullptr) return nullptr;
  // Stays 0, meaning the start node itself, when the left value has no position layer.
  int offset = 0;
  l.GetLocInfo().GetValue(kLayerPosition, offset);
  return start->Step(offset);
}

// An operator's code is its index in the table, so the order of these calls must match the kOp
// constants.
void CJ2KWIArray::SetOperatorArray() {
  AddOperator(std::make_unique<CDefOrOperator>(this));
  AddOperator(std::make_unique<CDefAndOperator>(this));
  AddOperator(std::make_unique<CJ2KEqualOperator>(this));
  AddOperator(std::make_unique<CJ2KNotEqualOperator>(this));
  AddOperator(std::make_unique<CJ2KAssignOperator>(this));
  AddOperator(std::make_unique<CJ2KAttrMaxOperator>(this));
  AddOperator(std::make_unique<CJ2KAttrMinOperator>(this));
}
