// Applicability rules: rule texts of the rule language, each parsed into a small table of its
// own with a word array and a validator, identified by the CRC-32 of the text, and ordered by
// part-of-speech character (Pumsa) and access number. The collection keeps them in a file of
// 402-byte records (texts scrambled) and serves a rule editor's window record by record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_export.h"
#include "engines/common/ruledef/k2j_dialect.h"
#include "engines/common/ruledef/rule_table.h"
#include "engines/common/ruledef/validator.h"
#include "platform/window_types.h"

// The record exchanged with the editor (plain) and stored in the file (scrambled).
#pragma pack(push, 1)
class TAV_ENGINE_EXPORT CTekiyakuRule {
 public:
  static constexpr std::size_t kKeyWidth = 8;
  static constexpr std::size_t kIdWidth = 9;
  static constexpr std::size_t kRuleWidth = 256;
  static constexpr std::size_t kSecondWidth = 128;
  // Scrambles the two texts in place.
  void Encrypt();
  // Restores the two texts of a stored record in place.
  void Decrypt();

  std::uint8_t Deleted = 0;
  char Key[kKeyWidth] = {};        // "%c;%04d;": Pumsa, Access
  char Identity[kIdWidth] = {};    // "%08x": CRC-32 of the rule text
  char RuleText[kRuleWidth] = {};
  char SecondText[kSecondWidth] = {};
};
#pragma pack(pop)
static_assert(sizeof(CTekiyakuRule) == 402, "applicability rule record");

class TAV_ENGINE_EXPORT TTekiyakuRule {
 public:
  static constexpr int kMaxAccess = 9999;

  TTekiyakuRule();
  // A copy has its own table, word array and validator, built from the copied text.
  TTekiyakuRule(const TTekiyakuRule& other);
  TTekiyakuRule& operator=(const TTekiyakuRule& other);
  virtual ~TTekiyakuRule();

  // An empty table with its word array and validator.
  void InitRuleTable();
  // Takes the plain record's values; the table is reloaded from the rule text and parsed.
  // 0 when the text does not parse (the rule keeps it all the same).
  int LoadRuleRecord(const CTekiyakuRule& record);
  // Sets the text and its identity, reloads and parses the table; 0 when it does not parse.
  int SetRuleText(const std::string& text);
  // The record of this rule, texts cut to their widths, scrambled when asked.
  std::unique_ptr<CTekiyakuRule> GetTekiyakuRule(int scramble) const;
  // The record's key text: Pumsa, ";", Access in four digits, ";".
  std::string GetKey() const;
  // Pumsa * 10000 + Access.
  int GetOrder() const { return Pumsa * (kMaxAccess + 1) + Access; }

  int GetPumsa() const { return Pumsa; }
  void SetPumsa(char c) { Pumsa = static_cast<unsigned char>(c); }
  int GetAccess() const { return Access; }
  // Access numbers run from 0 to 9999; others are brought into that range.
  void SetAccess(int access);
  std::uint32_t GetIdentity() const { return Identity; }
  const std::string& GetRuleText() const { return RuleText; }
  const std::string& GetSecondText() const { return SecondText; }
  void SetSecondText(std::string t) { SecondText = std::move(t); }
  CRuleTbl* GetRuleTable() const { return Table.get(); }
  CValidator* GetValidator() const { return Validator.get(); }

  int SlotIndex = 0;
  int Deleted = 0;

 private:
  int Reparse();

  int Pumsa = 0;
  int Access = 0;
  std::string RuleText;
  std::string SecondText;
  std::uint32_t Identity = 0;
  std::unique_ptr<CRuleTbl> Table;
  std::unique_ptr<CK2JWIArray> Words;
  std::unique_ptr<CValidator> Validator;
};

class TAV_ENGINE_EXPORT TTekiyakuRules {
 public:
  virtual ~TTekiyakuRules() = default;

  // Reads the rule file (whole records only, deleted ones included); the number of rules, or
  // -1 when it cannot be read (the collection then starts empty and a save makes the file).
  int Load(const std::string& fileName);
  const std::string& GetFileName() const { return fileName_; }
  int GetCount() const { return static_cast<int>(rules_.size()); }
  TTekiyakuRule* GetRule(int i) const { return rules_[static_cast<std::size_t>(i)].get(); }

  // A new rule of the text, owned by the caller and not in the list; null for an empty text
  // or one that does not parse.
  static std::unique_ptr<TTekiyakuRule> MakeRuleItems(const char* text);
  // Every rule in use as TEKI_DATA, then TEKI_END.
  void GetTekiyakuRules(plat::HWND window);
  // The rules in use whose key equals the given one; TEKI_FIND_MSG when none; TEKI_END.
  void FindTekiyakuRule(plat::HWND window, const std::string& key);
  // Marks the first rule in use with that identity (hexadecimal) deleted, in memory and in
  // the file; TEKI_DELETE_MSG; TEKI_END.
  void DeleteTekiyakuRule(plat::HWND window, const std::string& identity);
  // Reloads the rule in use with the record's identity, or adds a new rule at the end of the
  // file; TEKI_SAVE_MSG; TEKI_END.
  void SaveTekiyakuRule(plat::HWND window, const CTekiyakuRule* record);
  // Copies the file to ".BAK", rewrites it without the deleted rules and renumbers the
  // slots; TEKI_PACK_MSG; TEKI_END.
  void PackTekiyakuRule(plat::HWND window);
  // Inserts after every rule of equal or lower order.
  void InsertSorted(std::unique_ptr<TTekiyakuRule> rule);

 private:
  TTekiyakuRule* FindLive(std::uint32_t identity) const;
  bool WriteSlot(const TTekiyakuRule& rule) const;

  std::string fileName_;
  std::vector<std::unique_ptr<TTekiyakuRule>> rules_;
};
