// Validators: evaluate a parsed field or a whole record against the words of a word array,
// and find the records of a table that hold.
#pragma once

#include <memory>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/word_array.h"

class TAV_ENGINE_EXPORT CValidator : public CObject {
 public:
  // 1 when every field holds, 0 at the first that does not; the word array's own negative
  // or zero answer when it refuses the record (-1 without a word array).
  virtual int ValidateRecLevel(CRuleRec* record, CObject* context = nullptr);
  virtual int ValidateFldLevel(CRuleFld*, CObject* = nullptr) { return 1; }

  // The index of the first record that holds from `baseIndex` on the context, -1 for none,
  // -2 for an error; it becomes the current match.
  int FindFirstMatch(int baseIndex, CObject* context);
  // The next record after the current match that holds, with the same codes; a negative
  // current match is returned as it is.
  int FindNextMatch();
  // The right extent of the record's layer data (-1 means the current match); -1 when there
  // is no such record or data.
  int GetRuleScope(int index) const;

  void SetWIArray(CWIArray* a) { wiArray_ = a; }
  CWIArray* GetWIArray() const { return wiArray_; }
  void SetRuleTbl(CRuleTbl* t) { table_ = t; }
  CRuleTbl* GetRuleTbl() const { return table_; }

 private:
  int MatchFrom(int first, CObject* context);

  CWIArray* wiArray_ = nullptr;
  CRuleTbl* table_ = nullptr;
  std::int32_t value_ = 0;
  int currentMatch_ = -1;
};

// Evaluates a field's postfix sequence as the expression tree it encodes. "&&" and "||"
// evaluate their right side only when the left does not decide; every other operator's
// result of 0 fails the field; several expressions written one after another must all hold.
// The result of a field is that of its last expression: a comparison or assignment gives 1,
// a left value alone holds, an integer constant gives its number, a text constant 0.
class TAV_ENGINE_EXPORT CDefValidator : public CValidator {
 public:
  int ValidateFldLevel(CRuleFld* field, CObject* context = nullptr) override;
};

namespace ruledef {
using ValidatorClass = std::unique_ptr<CValidator> (*)();
inline std::unique_ptr<CValidator> DefValidator() { return Create<CDefValidator, CValidator>(); }

// Fills the word array's operator table and makes a validator over it and the table.
std::unique_ptr<CValidator> CreateValidator(ValidatorClass validatorClass, CWIArray* words,
                                            CRuleTbl* table);
}  // namespace ruledef
