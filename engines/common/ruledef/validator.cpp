// Evaluation of fields and records, and the search for matching records.
#include "engines/common/ruledef/validator.h"

#include <vector>

using namespace ruledef;

namespace {

// One evaluation of a field: the subtree boundaries of its postfix sequence, and the
// recursive evaluation over them.
class FieldEvaluation {
 public:
  FieldEvaluation(const std::vector<std::unique_ptr<CRuleFldObject>>& objects, CWIArray* words,
                  CObject* context)
      : objects_(objects), words_(words), context_(context), start_(objects.size(), -1) {
    // start_[i]: where the expression that ends at object i begins (-1: it lacks operands).
    std::vector<int> open;
    // For a b == c d == && the objects have indexes 0 to 6: the operator at 2 starts at 0, the one
    // at 5 starts at 3, and the one at 6 spans everything from 0.
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
      if (IsOperator(i)) {
        // The right operand was pushed last, so it is popped first.
        const int right = Pop(open);
        const int left = Pop(open);
        // A missing operand, or one that is itself incomplete, makes this operator incomplete too.
        // It is still pushed, so the fault reaches a root and fails the field.
        start_[i] = right < 0 || left < 0 || start_[right] < 0 ? -1 : start_[left];
      } else {
        start_[i] = i;
      }
      open.push_back(i);
    }
    // What remains on the stack are the complete expressions, in the order written.
    roots_ = std::move(open);
  }

  // Every expression must hold; the field's value is the last one's.
  int Run() {
    int value = 1;
    for (int root : roots_) {
      value = IsOperator(root) ? Node(root) : Leaf(root);
      if (value == 0) return 0;
    }
    return value;
  }

 private:
  bool IsOperator(int i) const { return objects_[i]->GetPrimaryRFOType() == kRfoOperator; }
  static int Pop(std::vector<int>& open) {
    if (open.empty()) return -1;
    const int i = open.back();
    open.pop_back();
    return i;
  }

  // The value of an object that stands for itself.
  int Leaf(int i) const {
    const CRuleFldObject* o = objects_[i].get();
    switch (o->GetPrimaryRFOType()) {
      case kRfoTempResult: return static_cast<const CRFOTempResult*>(o)->GetValue();
      case kRfoRightValue: {
        const auto* v = static_cast<const CRFORightValue*>(o);
        // A text constant counts as 0 when it stands alone, so it fails the field.
        return v->IsInteger() ? v->GetNumber() : 0;
      }
      default: return 1;
    }
  }

  int Value(int i) { return IsOperator(i) ? Node(i) : Leaf(i); }

  // The operator at i over its two operand expressions.
  int Node(int i) {
    // Past this test both operands are complete, so start_[rightEnd] is a valid index.
    if (start_[i] < 0) return 0;
    const int rightEnd = i - 1;
    // The left operand ends just before the right one begins: for the && at 6 the right side ends
    // at 5 and starts at 3, so the left side ends at 2.
    const int leftEnd = start_[rightEnd] - 1;
    const std::uint32_t code = objects_[i]->GetSubRFOType();
    COperator* op = words_ ? words_->GetOperator(code) : nullptr;
    if (op == nullptr) return 0;
    if (code == kOpOr || code == kOpAnd) {
      const int left = Value(leftEnd) != 0 ? 1 : 0;
      // True for || with a left side of 1 and for && with a left side of 0. The right side is then
      // not evaluated, and assignments in it do not happen.
      if ((code == kOpOr) == (left == 1)) return left;  // decided by the left side
      CRFOTempResult l(left);
      CRFOTempResult r(Value(rightEnd) != 0 ? 1 : 0);
      return op->Evaluate(&l, &r, context_);
    }
    // These must live in this frame, since Operand may return a pointer to one of them.
    CRFOTempResult leftResult;
    CRFOTempResult rightResult;
    CRuleFldObject* left = Operand(leftEnd, leftResult);
    // A failed left operand ends the evaluation before the right one is touched.
    if (left == nullptr) return 0;
    CRuleFldObject* right = Operand(rightEnd, rightResult);
    if (right == nullptr) return 0;
    return op->Evaluate(left, right, context_);
  }

  // The object itself, or the result of the expression that ends there (null when it fails).
  CRuleFldObject* Operand(int i, CRFOTempResult& result) {
    // A plain object is handed over as it is, so an integer constant 0 is a valid operand, whereas
    // a nested operator that gives 0 fails the one above it.
    if (!IsOperator(i)) return objects_[i].get();
    const int v = Node(i);
    if (v == 0) return nullptr;
    // Any non-zero nested result is passed on as 1.
    result.SetValue(1);
    return &result;
  }

  // Borrowed, not copied; the field must outlive the evaluation, which ValidateFldLevel creates
  // and drops in one expression.
  const std::vector<std::unique_ptr<CRuleFldObject>>& objects_;
  CWIArray* words_;
  CObject* context_;
  std::vector<int> start_;
  std::vector<int> roots_;
};

}  // namespace

int CDefValidator::ValidateFldLevel(CRuleFld* field, CObject* context) {
  if (field == nullptr) return 0;
  // An empty field sets no condition and holds.
  if (field->GetItemCount() == 0) return 1;
  return FieldEvaluation(field->GetArray(), GetWIArray(), context).Run();
}

int CValidator::ValidateRecLevel(CRuleRec* record, CObject* context) {
  if (wiArray_ == nullptr || record == nullptr) return -1;
  // The environment is set up before any field is evaluated. An answer of 0 means the record does
  // not match; a negative one makes MatchFrom stop.
  const int r = wiArray_->InitRecLevelEnv(record, 0);
  if (r <= 0) return r;
  for (const auto& field : record->GetArray())
    if (ValidateFldLevel(field.get(), context) == 0) return 0;
  return 1;
}

// Every way out stores its answer in currentMatch_, where FindNextMatch and GetRuleScope pick it
// up. If records 0 and 1 fail and 2 holds, the result is 2 and the next search starts at 3.
int CValidator::MatchFrom(int first, CObject* context) {
  if (table_ == nullptr) return currentMatch_ = -2;
  for (int i = first; i < table_->GetItemCount(); ++i) {
    const int r = ValidateRecLevel(table_->GetItem(i), context);
    // An error ends the search instead of counting as a record that does not match.
    if (r < 0) return currentMatch_ = -2;
    if (r > 0) return currentMatch_ = i;
  }
  return currentMatch_ = -1;
}

int CValidator::FindFirstMatch(int baseIndex, CObject* context) {
  if (wiArray_ == nullptr) return currentMatch_ = -2;
  // Must come before the scan, because the records are evaluated from this base.
  wiArray_->SetBaseIndex(baseIndex, context);
  return MatchFrom(0, context);
}

int CValidator::FindNextMatch() {
  // After -1 or -2 further calls repeat that answer until FindFirstMatch starts a new search. The
  // base index is not set again here, so that call must come first.
  if (currentMatch_ < 0) return currentMatch_;
  return MatchFrom(currentMatch_ + 1, nullptr);
}

int CValidator::GetRuleScope(int index) const {
  // If the last search found nothing, the index is still negative and the next test returns -1.
  if (index == -1) index = currentMatch_;
  if (table_ == nullptr || index < 0) return -1;
  const CRuleRec* record = table_->GetItem(index);
  return record && record->GetData() ? record->GetData()->GetRightExtent() : -1;
}

namespace ruledef {

std::unique_ptr<CValidator> CreateValidator(ValidatorClass validatorClass, CWIArray* words,
                                            CRuleTbl* table) {
  // Fills the table in which FieldEvaluation looks up operators by code; without it every operator
  // would fail.
  if (words) words->SetOperatorArray();
  std::unique_ptr<CValidator> v = validatorClass ? validatorClass() : nullptr;
  if (!v) return nullptr;
  // The validator only borrows the table and the words, so the caller must keep both alive as long
  // as it is used.
  v->SetRuleTbl(table);
  v->SetWIArray(words);
  return v;
}

}  // namespace ruledef
