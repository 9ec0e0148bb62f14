// The Korean-to-Japanese word array and operators.
#include "engines/common/ruledef/k2j_dialect.h"

#include "platform/codepage.h"

using namespace ruledef;

namespace {

// Finds the word that a left value names and compares it or assigns to it. GetLValueObj asks the
// parent for a work word, a window word or a governor, and the operators receive that word
// together with the left value, whose code gives the field. Equal and not-equal share two helpers
// and differ only in the flag they pass, 0 or 1. A missing word arrives as null and gives 0 in
// both, so "!=" does not hold for a word that is not there.
constexpr int kGovernorBase = 10;
constexpr int kFieldContains = 9;  // X
constexpr int kFieldWholeWord = 7; // K: the word as a whole, in a word-to-word assignment

// The governor was already chosen in GetLValueObj, so only the field is left to work out: U is 11
// and becomes 1, S.
int OwnField(int code) { return code >= kGovernorBase ? code - kGovernorBase : code; }

// The cast is unchecked and relies on GetLValueObj returning IK2JRuleWord objects or null.
IK2JRuleWord* AsWord(CObject* o) { return static_cast<IK2JRuleWord*>(o); }

// Compares two words field by field: only the same field of the words themselves.
int CompareWords(int op, CObject* a, const CRFOLeftValue& la, CObject* b,
                 const CRFOLeftValue& lb) {
  if (a == nullptr || b == nullptr) return 0;
  const int ca = la.GetFieldCode();
  const int cb = lb.GetFieldCode();
  // The result is 0 for "!=" as well, so S0!=P0 does not hold just because the fields differ.
  if (ca >= kGovernorBase || cb >= kGovernorBase || ca != cb) return 0;
  return AsWord(a)->DoCompLL(op, ca, AsWord(b));
}

int CompareField(int op, CObject* word, const CRFOLeftValue& l, const std::string& text) {
  if (word == nullptr) return 0;
  const int code = OwnField(l.GetFieldCode());
  // X is answered from the text of the segment and does not reach DoComp.
  if (code == kFieldContains) return ContainsAllOf(AsWord(word)->GetSegmentText(), op, text);
  return AsWord(word)->DoComp(op, code, text);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

namespace ruledef {

bool IsK2JWorkWordName(const std::string& name) {
  static const char* const kNames[] = {"KST", "ST1", "ST2", "ST3", "KDT",
                                       "DT1", "DT2", "QF1", "QF2"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Bytes are looked up one at a time, so order and repetition do not count: "ba" and "aa" both
// occur in "abc". An empty value counts as fully contained, 0 of 0, and gives 1 with flag 0.
int ContainsAllOf(const std::string& text, int flag, const std::string& value) {
  std::size_t found = 0;
  for (char c : value)
    if (text.find(c) != std::string::npos) ++found;
  const bool all = found == value.size();
  return flag == 0 ? (all ? 1 : 0) : (all ? 0 : 1);
}

}  // namespace ruledef

CObject* CK2JWIArray::GetLValueObj(const CRFOLeftValue& l, CObject*) {
  // A null parent also ends up here as null, so an array without words finds nothing instead of
  // failing.
  auto* words = dynamic_cast<IK2JRuleWords*>(GetParent());
  if (words == nullptr) return nullptr;
  if (!l.GetVarName().empty())
    return IsK2JWorkWordName(l.GetVarName()) ? words->GetNamedWord(l.GetVarName()) : nullptr;
  int position = 0;
  if (!l.GetLocInfo().GetValue(kLayerPosition, position)) return nullptr;
  // The full code decides here, before OwnField reduces it; a left value without a field has code
  // 0 and gets the window word.
  return l.GetFieldCode() < kGovernorBase ? words->GetWindowWord(position)
                                          : words->GetWindowGovernor(position);
}

// The order gives each operator its code; "=" has to be fifth to sit at kOpAssign, 4.
void CK2JWIArray::SetOperatorArray() {
  AddOperator(std::make_unique<CDefOrOperator>(this));
  AddOperator(std::make_unique<CDefAndOperator>(this));
  AddOperator(std::make_unique<CK2JEqualOperator>(this));
  AddOperator(std::make_unique<CK2JNotEqualOperator>(this));
  AddOperator(std::make_unique<CK2JAssignOperator>(this));
}

int CK2JEqualOperator::EvalLeftLeft(CObject* a, const CRFOLeftValue& la, CObject* b,
                                    const CRFOLeftValue& lb) {
  return CompareWords(0, a, la, b, lb);
}
int CK2JEqualOperator::EvalLeftRight(CObject* w, const CRFOLeftValue& l, const std::string& t) {
  return CompareField(0, w, l, t);
}
int CK2JNotEqualOperator::EvalLeftLeft(CObject* a, const CRFOLeftValue& la, CObject* b,
                                       const CRFOLeftValue& lb) {
  return CompareWords(1, a, la, b, lb);
}
int CK2JNotEqualOperator::EvalLeftRight(CObject* w, const CRFOLeftValue& l,
                                        const std::string& t) {
  return CompareField(1, w, l, t);
}

// The result of a comparison is no word that could take a value, so a message is shown and the
// operator gives 0.
int CK2JAssignOperator::EvalResults(int, int) {
  ShowOperandTypeMessage(true);
  return 0;
}

int CK2JAssignOperator::EvalLeftLeft(CObject* a, const CRFOLeftValue&, CObject* b,
                                     const CRFOLeftValue& lb) {
  if (a == nullptr || b == nullptr) return 0;
  // Only the right side's field counts. AssignWord takes the source first, so b comes before a
  // here and after it in CopyFrom.
  if (lb.GetFieldCode() == kFieldWholeWord) {
    CK2JWIArray::AssignWord(AsWord(b), AsWord(a));
  } else {
    AsWord(a)->CopyFrom(AsWord(b));
  }
  return 1;
}

// A negation ending that the word's Japanese already has is kept after the assigned text.
// A value that does not fit the word's field is refused: the field fails, the word stays.
int CK2JAssignOperator::EvalLeftRight(CObject* word, const CRFOLeftValue& l,
                                      const std::string& text) {
  if (word == nullptr) return 0;
  const int code = OwnField(l.GetFieldCode());
  // X stands for the segment's text, which a rule cannot set; returning 1 lets the rest of the
  // field go on.
  if (code == kFieldContains) return 1;
  static const std::string kNai = plat::Utf8ToSjis("iない");
  static const std::string kDekinai = plat::Utf8ToSjis("a事ができない");
  IK2JRuleWord* w = AsWord(word);
  const std::string d = w->GetDDD();
  std::string value = text;
  // Strictly longer, so a D that is nothing but the ending is replaced whole. The two endings
  // exclude each other, as the longer one has no "i" before its last two characters. D is read
  // whichever field is being set.
  if (d.size() > kNai.size() && EndsWith(d, kNai)) {
    value += kNai;
  } else if (d.size() > kDekinai.size() && EndsWith(d, kDekinai)) {
    value += kDekinai;
  }
  // Checked after the ending is added and before the word is touched, so a refusal leaves nothing
  // half done.
  if (value.size() > kMaxAssignedText) return 0;
  return w->SetField(code, value);
}
