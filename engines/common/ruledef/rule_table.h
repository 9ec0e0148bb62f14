// Rule definitions as a tree: a table (CRuleTbl) of records (CRuleRec) of fields (CRuleFld).
// A field keeps the text of one condition or assignment and, once parsed, its field objects
// in postfix order. Tables load from a text (records split at ";;") or from a file (one record
// a line), and save to a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/field_objects.h"
#include "engines/common/ruledef/rule_dialect.h"
#include "engines/common/ruledef/rule_object.h"

namespace ruledef {

// Leading white space removed (spaces only, or all white space in the other dialect).
std::string TrimLeft(const std::string& text, const RuleDialect& dialect);
// The text cut before its trailing run of white space. A byte with the high bit set starts a
// double-byte character: it and the byte after it are never white space.
std::string TrimRight(const std::string& text, const RuleDialect& dialect);

}  // namespace ruledef

// A node of an object tree: a parent (not owned), node info (owned), a flag word and a text.
class TAV_ENGINE_EXPORT CHierarchicalObject : public CObject {
 public:
  explicit CHierarchicalObject(CObject* parent = nullptr) { SetParent(parent, -1); }
  // A non-null parent replaces the stored one; a parent that is itself a node is told.
  void SetParent(CObject* parent, int index);
  CObject* GetParent() const { return parent_; }
  virtual int InsertChild(CHierarchicalObject*, int) { return 1; }
  CObject* GetNodeInfo() const { return nodeInfo_.get(); }
  void SetNodeInfo(std::unique_ptr<CObject> info) { nodeInfo_ = std::move(info); }
  std::uint32_t GetFlag() const { return flag_; }
  void SetFlag(std::uint32_t v) { flag_ = v; }
  void SetBitFlag(std::uint32_t bits) { flag_ |= bits; }
  void ClearBitFlag(std::uint32_t bits) { flag_ &= ~bits; }
  std::string GetXlated() const { return xlated_; }
  void SetXlated(std::string text) { xlated_ = std::move(text); }

 private:
  CObject* parent_ = nullptr;
  std::unique_ptr<CObject> nodeInfo_;
  std::uint32_t flag_ = 0;
  std::string xlated_;
  std::int32_t value_ = 0;
  std::string secondText_;
};

// Data attached to one record. Only the right extent is used: one more than the highest
// position the record's left values reach.
class TAV_ENGINE_EXPORT CLayerData : public CObject {
 public:
  int GetRightExtent() const { return rightExtent_; }
  void SetRightExtent(int v) { rightExtent_ = v; }

 private:
  std::int32_t value0_ = 0;
  std::string text_;
  std::int32_t value2_ = 0;
  std::int32_t value3_ = 0;
  std::int32_t value4_ = 1;
  std::int32_t rightExtent_ = 1;
  std::int32_t value6_ = -1;
  char buffer_[16] = {};
  std::int32_t value8_ = -1;
  char mark1_ = '0';
  char mark2_ = '?';
};

class TAV_ENGINE_EXPORT CSemanticData : public CLayerData {};

// An owning array of layer data.
class TAV_ENGINE_EXPORT CLayerDataContainer : public CObjectContainer<CLayerData> {};

// One condition or assignment of a rule.
class TAV_ENGINE_EXPORT CRuleFld : public CObject, public CObjectContainer<CRuleFldObject> {
 public:
  // The base keeps nothing; 1.
  virtual int LoadFromString(const std::string&) { return 1; }
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& GetRightText() const { return rightText_; }
  void SetRightText(std::string text) { rightText_ = std::move(text); }
  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }

 private:
  std::string rightText_;
  std::string text_;
  std::int32_t number_ = -1;
};

// The field of the rule language: keeps its text for the parser.
class TAV_ENGINE_EXPORT CDefRuleFld : public CRuleFld {
 public:
  int LoadFromString(const std::string& text) override {
    SetText(text);
    return 1;
  }
};

// One rule: its fields, its text and comment, and its layer data.
class TAV_ENGINE_EXPORT CRuleRec : public CObject, public CObjectContainer<CRuleFld> {
 public:
  void Init(ruledef::ClassOf<CRuleFld> fieldClass,
            const ruledef::RuleDialect& dialect = ruledef::kK2JDialect) {
    fieldClass_ = fieldClass;
    dialect_ = &dialect;
  }
  // Keeps the text, cuts off comment and header, splits the rest into fields at ";". 1.
  int LoadFromString(const std::string& text);
  // The length of a header at the start of the text; the base has none.
  virtual int GetHeader(const std::string&) { return 0; }
  // Stores the comment (from the first "//") and returns how many characters were cut off
  // the end of the text as comment and trailing white space.
  virtual int GetComment(const std::string& text);
  // 1 when a field was created, loaded and appended.
  int AppendItem(const std::string& text, int number);
  virtual int OnItemAppended(int) { return 1; }
  // Replaces the layer data; the previous one goes to the caller.
  std::unique_ptr<CLayerData> SetData(std::unique_ptr<CLayerData> data) {
    std::swap(data, data_);
    return data;
  }
  CLayerData* GetData() const { return data_.get(); }
  const std::string& GetText() const { return text_; }
  const std::string& GetCommentText() const { return comment_; }
  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }

 private:
  ruledef::ClassOf<CRuleFld> fieldClass_ = nullptr;
  const ruledef::RuleDialect* dialect_ = &ruledef::kK2JDialect;
  std::unique_ptr<CLayerData> data_;
  std::string text_;
  std::string comment_;
  std::int32_t number_ = -1;
};

class TAV_ENGINE_EXPORT CDefRuleRec : public CRuleRec {};

// A record that carries semantic layer data.
class TAV_ENGINE_EXPORT CSemanticRuleRec : public CDefRuleRec {
 public:
  int GetHeader(const std::string&) override {
    SetData(std::make_unique<CSemanticData>());
    return 0;
  }
};

// A rule table.
class TAV_ENGINE_EXPORT CRuleTbl : public CObject, public CObjectContainer<CRuleRec> {
 public:
  void Init(ruledef::ClassOf<CRuleRec> recordClass, ruledef::ClassOf<CRuleFld> fieldClass,
            const ruledef::RuleDialect& dialect = ruledef::kK2JDialect) {
    recordClass_ = recordClass;
    fieldClass_ = fieldClass;
    dialect_ = &dialect;
  }
  const ruledef::RuleDialect& GetDialect() const { return *dialect_; }

  // Records split at ";;", numbered from 1 (empty pieces take a number too); the number of
  // records held after the last one appended, 0 when none was appended.
  virtual int LoadFromString(const char* text);
  // One record a non-empty, non-comment line, numbered by its line; the number of records
  // held, or -1 when the file cannot be opened (the table is then unchanged).
  virtual int LoadFromFile(const std::string& fileName);
  // Writes the records one a line, each on the line of its number where the numbers allow,
  // so that LoadFromFile gives the same records back; the file is replaced whole or not at
  // all. 1, or 0 when it cannot be written.
  virtual int Save(const std::string& fileName);
  // 1 when a record was created, loaded and appended.
  int AppendItem(const std::string& text, int number);
  // Decodes a line written as pairs of characters in place; the length of the result.
  static int DecryptLine(std::string& line);

  int GetLowestTopLayer() const { return lowest_; }
  int GetHighestTopLayer() const { return highest_; }
  void SetTopLayers(int lowest, int highest) {
    lowest_ = lowest;
    highest_ = highest;
  }

 private:
  ruledef::ClassOf<CRuleRec> recordClass_ = nullptr;
  ruledef::ClassOf<CRuleFld> fieldClass_ = nullptr;
  const ruledef::RuleDialect* dialect_ = &ruledef::kK2JDialect;
  std::int32_t lowest_ = 0;
  std::int32_t highest_ = 0;
};

// The classes the framework's users pass.
namespace ruledef {
inline std::unique_ptr<CRuleRec> SemanticRecord() { return Create<CSemanticRuleRec, CRuleRec>(); }
inline std::unique_ptr<CRuleRec> DefRecord() { return Create<CDefRuleRec, CRuleRec>(); }
inline std::unique_ptr<CRuleFld> DefField() { return Create<CDefRuleFld, CRuleFld>(); }
}  // namespace ruledef
