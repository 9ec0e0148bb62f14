// Operator dispatch on operand kinds, and the base operators.
#include "engines/common/ruledef/word_array.h"

#include "platform/codepage.h"
#include "platform/message_box.h"

using namespace ruledef;

namespace ruledef {

// The literals are UTF-8 while the message box is told the text is in the Korean code page, so
// both are converted, once, on the first call.
void ShowOperandTypeMessage(bool assign) {
  static const std::string kEqual =
      plat::Utf8ToKs("==연산자는 BOOLEAN type 피연자를 지원하지 않습니다.");
  static const std::string kAssign =
      plat::Utf8ToKs("=연산자는 BOOLEAN type 피연자를 지원하지 않습니다.");
  plat::MessageBox(0, assign ? kAssign : kEqual, {}, plat::MB_OK, plat::kCpKorean);
}

}  // namespace ruledef

int CDefEqualOperator::EvalResults(int, int) {
  ShowOperandTypeMessage(false);
  return 0;
}

int CDefNotEqualOperator::EvalResults(int, int) {
  ShowOperandTypeMessage(false);
  return 0;
}

// The kind of the left operand picks the path. A left value is resolved to a word through the
// owning word array, and the right operand then picks EvalLeftLeft, EvalLeftRight or EvaluateSet.
// A word that is not found gives 0 before the operator is asked, so even an inequality does not
// hold for it.
int COperator::Evaluate(CRuleFldObject* left, CRuleFldObject* right, CObject* context) {
  if (left == nullptr || right == nullptr) return 0;
  if (left->GetPrimaryRFOType() == kRfoLeftValue) {
    const auto& l = static_cast<const CRFOLeftValue&>(*left);
    CObject* a = owner_->GetLValueObj(l, context);
    if (a == nullptr) return 0;
    switch (right->GetPrimaryRFOType()) {
      case kRfoLeftValue: {
        const auto& r = static_cast<const CRFOLeftValue&>(*right);
        CObject* b = owner_->GetLValueObj(r, context);
        return b ? EvalLeftLeft(a, l, b, r) : 0;
      }
      case kRfoRightValue:
        return EvalLeftRight(a, l, static_cast<const CRFORightValue&>(*right).GetString());
      case kRfoValueSet:
        return EvaluateSet(a, l, static_cast<const CRFOValueSet&>(*right), context);
      default:
        return 0;
    }
  }
  // Both sides must be temporary results; a result paired with any other kind falls through to 0.
  if (left->GetPrimaryRFOType() == kRfoTempResult && right->GetPrimaryRFOType() == kRfoTempResult)
    return EvalResults(static_cast<const CRFOTempResult&>(*left).GetValue(),
                       static_cast<const CRFOTempResult&>(*right).GetValue());
  return 0;
}

// Any-of sets hold at the first member that matches, all-of sets fail at the first that does
// not. A set of one member holds when it matches.
int COperator::EvaluateSet(CObject* a, const CRFOLeftValue& l, const CRFOValueSet& set,
                           CObject* context) {
  const bool allOf = set.GetSubRFOType() == kSetAllOf;
  for (const auto& member : set.GetVSArray()) {
    int c;
    if (member->GetPrimaryRFOType() == kRfoLeftValue) {
      const auto& m = static_cast<const CRFOLeftValue&>(*member);
      CObject* b = owner_->GetLValueObj(m, context);
      // A member that names no word ends the whole set with 0, any-of sets included, whatever
      // members follow it.
      if (b == nullptr) return 0;
      c = EvalLeftLeft(a, l, b, m);
    } else if (member->GetPrimaryRFOType() == kRfoRightValue) {
      c = EvalLeftRight(a, l, static_cast<const CRFORightValue&>(*member).GetString());
    } else {
      return 0;
    }
    // Only exactly 1 counts as a match. With member results 0 then 1, an any-of set returns 1 at
    // the second, an all-of set 0 at the first.
    if (c == 1 && !allOf) return 1;
    if (c != 1 && allOf) return 0;
  }
  // No member decided: for all-of each one matched, for any-of none did. An empty set therefore
  // gives 1 for all-of and 0 for any-of.
  return allOf ? 1 : 0;
}
