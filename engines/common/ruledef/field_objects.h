// The objects of a parsed rule field, in postfix order: operators, left values (words named
// by position and field), right values (constants), value sets and temporary results.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/rule_object.h"

namespace ruledef {

// The type word of a field object: primary kind in the second byte, sub-kind in the low byte.
inline constexpr std::uint32_t kRfoOperator = 256;
inline constexpr std::uint32_t kRfoLeftValue = 512;
inline constexpr std::uint32_t kRfoRightValue = 768;
inline constexpr std::uint32_t kRfoValueSet = 1024;
inline constexpr std::uint32_t kRfoTempResult = 1280;
// Sub-kinds of values.
inline constexpr std::uint32_t kRightInteger = 33;
inline constexpr std::uint32_t kRightText = 34;
inline constexpr std::uint32_t kSetUndecided = 48;
inline constexpr std::uint32_t kSetAnyOf = 49;
inline constexpr std::uint32_t kSetAllOf = 50;
// Operator codes: the index of the operator in a word array's operator table.
inline constexpr std::uint32_t kOpOr = 0;
inline constexpr std::uint32_t kOpAnd = 1;
inline constexpr std::uint32_t kOpEqual = 2;
inline constexpr std::uint32_t kOpNotEqual = 3;
inline constexpr std::uint32_t kOpAssign = 4;
inline constexpr std::uint32_t kOpAttrMax = 5;  // ">>" of the Japanese-to-Korean language
inline constexpr std::uint32_t kOpAttrMin = 6;  // "->" of the Japanese-to-Korean language
inline constexpr std::uint32_t kOpSetAny = 21;  // "|" inside braces; never in a sequence
inline constexpr std::uint32_t kOpSetAll = 22;  // "&" inside braces; never in a sequence

// Layer types of a location.
enum TLayerType : std::uint32_t {
  kLayerField = 1,     // a field letter: its field code
  kLayerPosition = 2,  // the position relative to the anchor word (low 16 bits, signed)
  kLayerR = 3,
  kLayerC = 4,
};
// The position that "?" stands for: any word.
inline constexpr int kAnyPosition = 12345;

// Field codes by letter; 0 for a letter that names no field. Codes of 10 and more address the
// governor word of the word at the position, and the code minus 10 names the field.
int FieldCodeOfLetter(char letter);

}  // namespace ruledef

// The location of a left value: (layer type, value) pairs in ascending order of layer type.
class TAV_ENGINE_EXPORT CLocInfo {
 public:
  const std::vector<std::uint32_t>& GetData() const { return data_; }
  std::vector<std::uint32_t>& GetData() { return data_; }
  // The value of the last pair as a signed 16-bit number; 0 without pairs.
  int GetTopLayerValue() const;
  // 1 and the value of the first pair of that type (signed 16-bit). Without one, type 1 gives
  // 1 and 0, any other type 0 with `out` left alone.
  int GetValue(std::uint32_t type, int& out) const;
  // 1 and the type of the first pair; 0 without pairs.
  int GetLowestLayerType(std::uint32_t& out) const;

 private:
  std::vector<std::uint32_t> data_;
};

class TAV_ENGINE_EXPORT CRuleFldObject : public CObject {
 public:
  explicit CRuleFldObject(std::uint32_t type) : type_(type) {}
  std::uint32_t GetRFOType() const { return type_; }
  std::uint32_t GetPrimaryRFOType() const { return type_ & 0xFF00u; }
  std::uint32_t GetSubRFOType() const { return type_ & 0xFFu; }
  // ORs the sub-kind in (bits already set stay) and returns the new word.
  std::uint32_t SetSubRFOType(std::uint32_t sub) { return type_ |= (sub & 0xFFu); }
  // Replaces the sub-kind.
  void ReplaceSubRFOType(std::uint32_t sub) { type_ = (type_ & ~0xFFu) | (sub & 0xFFu); }

 private:
  std::uint32_t type_;
};

class TAV_ENGINE_EXPORT CRFOOperator : public CRuleFldObject {
 public:
  using CRuleFldObject::CRuleFldObject;
  std::uint32_t GetOperatorCode() const { return GetSubRFOType(); }
};

class TAV_ENGINE_EXPORT CRFOValue : public CRuleFldObject {
 public:
  using CRuleFldObject::CRuleFldObject;
};

class TAV_ENGINE_EXPORT CRFOLeftValue : public CRFOValue {
 public:
  explicit CRFOLeftValue(std::uint32_t type = ruledef::kRfoLeftValue) : CRFOValue(type) {}
  const CLocInfo& GetLocInfo() const { return loc_; }
  const std::vector<std::uint32_t>& GetLocInfoData() const { return loc_.GetData(); }
  // Sorts the pairs of `pairs` in place by layer type (a stable bubble sort) and copies them
  // into the location; returns the number of values copied.
  int SetLocInfoData(std::vector<std::uint32_t>& pairs);
  void SetVarName(std::string name) { varName_ = std::move(name); }
  const std::string& GetVarName() const { return varName_; }
  // The field code (the value of the field layer), 0 without one.
  int GetFieldCode() const;

 private:
  CLocInfo loc_;
  std::string varName_;
};

class TAV_ENGINE_EXPORT CRFORightValue : public CRFOValue {
 public:
  explicit CRFORightValue(std::uint32_t type) : CRFOValue(type) {}
  void SetNumber(int n) { number_ = n; }
  int GetNumber() const { return number_; }
  void SetString(std::string s) { text_ = std::move(s); }
  const std::string& GetString() const { return text_; }
  bool IsInteger() const { return GetSubRFOType() == ruledef::kRightInteger; }

 private:
  int number_ = 0;
  std::string text_;
};

class TAV_ENGINE_EXPORT CRFOValueSet : public CRFOValue {
 public:
  explicit CRFOValueSet(std::uint32_t sub = ruledef::kSetUndecided)
      : CRFOValue(ruledef::kRfoValueSet | sub) {}
  int AddValue(std::unique_ptr<CRFOValue> value) {
    members_.push_back(std::move(value));
    return 1;
  }
  const std::vector<std::unique_ptr<CRFOValue>>& GetVSArray() const { return members_; }

 private:
  std::vector<std::unique_ptr<CRFOValue>> members_;
};

class TAV_ENGINE_EXPORT CRFOTempResult : public CRFOValue {
 public:
  explicit CRFOTempResult(int value = 0) : CRFOValue(ruledef::kRfoTempResult), value_(value) {}
  void SetValue(int v) { value_ = v; }
  int GetValue() const { return value_; }

 private:
  int value_;
};
