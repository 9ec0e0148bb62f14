// The rule language's tokenizer and recursive-descent parser. Each field's text becomes its
// field objects in postfix order; a table parse removes what does not parse and computes each
// record's word window.
//
//   A := B { "||" B }          B := C { "&&" C }
//   C := "(" A ")" | leftvalue [ relation E ]     relation: "==" "!=" "=" (">>" "->")
//   E := "{" F "}" | G         F := G { ("|" | "&") G }      G := leftvalue | constant
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/field_objects.h"
#include "engines/common/ruledef/rule_table.h"

// Token codes.
enum TTokenType : std::uint32_t {
  kTokEnd = 0,
  kTokOpenParen = 1,
  kTokCloseParen = 2,
  kTokOpenBrace = 3,
  kTokCloseBrace = 4,
  kTokOr = 256,
  kTokAnd = 257,
  kTokEqual = 258,
  kTokNotEqual = 259,
  kTokAssign = 260,
  kTokAttrMax = 261,  // ">>"
  kTokAttrMin = 262,  // "->"
  kTokSetAny = 277,   // "|"
  kTokSetAll = 278,   // "&"
  kTokLeftValue = 512,
  kTokConstant = 768,
};

// The token builder: what the tokenizer has read of the current token.
class TAV_ENGINE_EXPORT CRuleFldObjectFactory : public CObject {
 public:
  void Reset();
  void AddTypeBits(std::uint32_t bits) { type_ |= bits; }
  std::uint32_t GetType() const { return type_; }
  void AddLayer(std::uint32_t type, std::int32_t value);
  void SetVarName(std::string name) { varName_ = std::move(name); }
  // Only for a constant: marks it an integer and keeps the number.
  void SetNumber(int n);
  // Only for a constant: marks it a text and keeps the text.
  void SetText(std::string text);
  // Only for an operator: ORs the operator code in.
  void SetOperatorCode(std::uint32_t code);
  // A new field object for the token described, or null when it describes none.
  std::unique_ptr<CRuleFldObject> CreateRFO();

 private:
  std::uint32_t type_ = 0;
  std::vector<std::uint32_t> pairs_;
  std::string varName_;
  std::int32_t number_ = 0;
  std::string text_;
};

// Parse results of a field.
enum ParseResult : int {
  kParseOk = 0,
  kParseLexError = -1,
  kParseSyntaxError = -2,
  kParseEmptyField = -3,
};

// The parse drivers; the language itself is CDefParser's.
class TAV_ENGINE_EXPORT CParser : public CObject {
 public:
  ~CParser() override;
  // Parses every record, last to first, removing those that do not parse; the table then
  // holds the lowest and highest positions its left values reach.
  virtual void ParseTable(CRuleTbl* table, std::unique_ptr<CRuleFldObjectFactory> builder);
  // 1 when every field parsed and the record's window could be stored; 0 otherwise (the
  // record is then to be removed: a rule that lost a condition must not hold more widely).
  virtual int ParseRecord(CRuleRec* record);
  virtual void OnRecordParsed(int result, CRuleTbl* table, int index, CRuleRec* record);
  virtual int ParseField(CRuleFld* field);
  virtual int OptimizeRuleRec(CRuleRec* record) { return record->GetItemCount(); }
  virtual std::uint32_t GetNextToken() { return kTokEnd; }
  virtual void A() {}

  void SetDialect(const ruledef::RuleDialect& dialect) { dialect_ = &dialect; }
  void SetBuilder(std::unique_ptr<CRuleFldObjectFactory> builder);
  // Set by the first error of any field parsed, and never cleared.
  int GetErrorFlag() const { return errorFlag_; }
  int GetResult() const { return result_; }
  int GetLowest() const { return lowest_; }
  int GetHighest() const { return highest_; }

 protected:
  void KeepRightText();
  void Match(std::uint32_t expected);
  void OnSyntaxError();
  void OnLexError();
  // Places an object at the end of the current field's sequence.
  void Append(std::unique_ptr<CRuleFldObject> object);

  int errorFlag_ = 0;
  CRuleFld* field_ = nullptr;
  int result_ = kParseOk;
  std::uint32_t token_ = kTokEnd;
  const std::string* text_ = nullptr;
  std::size_t pos_ = 0;
  std::unique_ptr<CRuleFldObjectFactory> builder_;
  int recordNumber_ = 0;
  int fieldNumber_ = 0;
  int lowest_ = 0;
  int highest_ = 0;
  const ruledef::RuleDialect* dialect_ = &ruledef::kK2JDialect;
};

class TAV_ENGINE_EXPORT CDefParser : public CParser {
 public:
  CDefParser();
  std::uint32_t GetNextToken() override;
  void A() override;
  int OptimizeRuleRec(CRuleRec* record) override;
  // Called with the type word of each object just placed in the current field, and the
  // object; it does nothing here.
  void Emit(std::uint32_t kind, CRuleFldObject* object);

 private:
  // Appends the object to the current field and, when it was placed, calls Emit.
  void Place(std::unique_ptr<CRuleFldObject> object);
  void B();
  void C();
  void D();
  void E();
  void F();
  void G();
  bool IsRelation(std::uint32_t token) const;
  // Tokenizer steps.
  std::uint32_t LexError();
  std::uint32_t EndLeftValue();
  std::uint32_t ReadQuoted(char close, std::size_t limit, bool name);
  int ReadNumber();

  enum Pending { kNone = 0, kAfterC = 1, kAfterR = 2, kAfterLetter = 3 };
  int pending_ = kNone;
  std::unique_ptr<CRFOValueSet> set_;
};

namespace ruledef {

enum CreateFlags : int {
  kLoadFromFile = 1,
  kParse = 4,
};

using ParserClass = std::unique_ptr<CParser> (*)();
using TableClass = std::unique_ptr<CRuleTbl> (*)();
inline std::unique_ptr<CParser> DefParser() { return Create<CDefParser, CParser>(); }
inline std::unique_ptr<CRuleTbl> RuleTable() { return Create<CRuleTbl, CRuleTbl>(); }

// Loads a table from a file (flag 1; null when the file cannot be opened) or from a text, and
// parses it (flag 4).
std::unique_ptr<CRuleTbl> CreateRuleTable(const char* nameOrText, int flags, ParserClass parser,
                                          TableClass table, ClassOf<CRuleRec> record,
                                          ClassOf<CRuleFld> field,
                                          const RuleDialect& dialect = kK2JDialect);

}  // namespace ruledef
