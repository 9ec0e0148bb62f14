// Post-translation rules: a text replaced by another in a finished translation. The
// collection keeps them in memory and in a file of 257-byte records (texts scrambled), applies
// them to a text, and serves a rule editor's window record by record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/engine_export.h"
#include "platform/window_types.h"

class CPostXltRuleMem;

// The record exchanged with the editor (plain) and stored in the file (scrambled).
#pragma pack(push, 1)
class TAV_ENGINE_EXPORT CPostXltRule {
 public:
  static constexpr std::size_t kTextWidth = 128;
  // The rule in memory; with descramble, the record's texts are restored in place first.
  CPostXltRuleMem GetPostXltRuleMem(int descramble);
  // Scrambles the two texts in place.
  void Encrypt();

  std::uint8_t Deleted = 0;
  char Source[kTextWidth] = {};
  char Replacement[kTextWidth] = {};
};
#pragma pack(pop)
static_assert(sizeof(CPostXltRule) == 257, "post-translation rule record");

class TAV_ENGINE_EXPORT CPostXltRuleMem {
 public:
  // The record of this rule, texts cut to 127 bytes, scrambled when asked.
  std::unique_ptr<CPostXltRule> GetPostXltRule(int scramble) const;

  std::uint8_t Deleted = 0;
  std::string Source;
  std::string Replacement;
};

class TAV_ENGINE_EXPORT CPostXltRules {
 public:
  virtual ~CPostXltRules() = default;

  // Reads the rule file (whole records only); the number of rules, or -1 when it cannot be
  // read (the collection then starts empty and a save makes the file).
  int Load(const std::string& fileName);
  const std::string& GetFileName() const { return fileName_; }
  const std::vector<CPostXltRuleMem>& GetRules() const { return rules_; }

  // Every rule in use as POST_DATA, then POST_END.
  void GetPostXltRules(plat::HWND window);
  // The rules in use with exactly that source; POST_FIND_MSG when none; POST_END.
  void FindPostXltRule(plat::HWND window, const std::string& source);
  // Marks the first rule in use with that source deleted (in memory); POST_DELETE_MSG when
  // none; POST_END.
  void DeletePostXltRule(plat::HWND window, const std::string& source);
  // Replaces the rule in use with the record's source, or appends a new one, in memory and
  // in the file; POST_SAVE_MSG; POST_END. The caller's record is left scrambled.
  void SavePostXltRule(plat::HWND window, CPostXltRule* record);
  // Rewrites the file without the deleted rules; POST_END.
  void PackPostXltRule(plat::HWND window);
  // Every rule, in order, replaces every occurrence of its source (left to right, without
  // overlaps) in the result of the rules before it.
  void PostXltReplace(std::string& text) const;

 private:
  std::string fileName_;
  std::vector<CPostXltRuleMem> rules_;
};
