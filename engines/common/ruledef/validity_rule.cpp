// Conversions of validity rule records.
#include "engines/common/ruledef/validity_rule.h"

#include "engines/common/ruledef/scramble.h"

using namespace ruledef;

CValidityRuleMem CValidityRule::GetValidityRuleMem(int descramble) {
  // Restores the record itself, so pass non-zero only for a record still in stored form: a second
  // pass would scramble the texts again.
  if (descramble) {
    DescrambleField(Word, kWordWidth, kFirstTextMask);
    DescrambleField(Condition, kTextWidth, kSecondTextMask);
    DescrambleField(Result, kTextWidth, kThirdTextMask);
  }
  CValidityRuleMem mem;
  mem.Kind = Kind;
  // FieldText stops at the first zero byte, so the fields must be plain by now.
  mem.Word = FieldText(Word, kWordWidth);
  mem.Mark1 = Mark1;
  mem.Mark2 = Mark2;
  mem.Condition = FieldText(Condition, kTextWidth);
  mem.Result = FieldText(Result, kTextWidth);
  return mem;
}

// Each field's mask must be the one GetValidityRuleMem uses for it.
void CValidityRule::Encrypt() {
  ScrambleField(Word, kWordWidth, kFirstTextMask);
  ScrambleField(Condition, kTextWidth, kSecondTextMask);
  ScrambleField(Result, kTextWidth, kThirdTextMask);
}

std::unique_ptr<CValidityRule> CValidityRuleMem::GetValidityRule(int scramble) const {
  auto record = std::make_unique<CValidityRule>();
  record->Kind = Kind;
  // Texts too long for their fields are cut here; the object keeps them whole.
  SetFieldText(record->Word, CValidityRule::kWordWidth, Word);
  record->Mark1 = Mark1;
  record->Mark2 = Mark2;
  SetFieldText(record->Condition, CValidityRule::kTextWidth, Condition);
  SetFieldText(record->Result, CValidityRule::kTextWidth, Result);
  // Runs after all fields are set, so that their zero filling is scrambled too.
  if (scramble) record->Encrypt();
  return record;
}
