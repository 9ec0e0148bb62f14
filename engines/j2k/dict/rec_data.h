// One hit of a Japanese-to-Korean dictionary look-up, and a node of the singly linked list
// that every look-up returns. The list owns its nodes: destroying the head frees the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engines/j2k/include/j2k_export.h"
#include "engines/j2k/dict/rec_info.h"

namespace j2k {

// Final: a list frees its nodes' memory as blocks of exactly this class's size.
class J2K_EXPORT CRecData final {
 public:
  CRecData() = default;
  // A hit for `key` (the text looked up, not the stored surface) read from `rec`.
  CRecData(std::string key, const CRecInfo& rec);
  // A hit of the fields given; the rule's text form is made from it.
  CRecData(std::string_view key, std::string_view korean_, std::string_view classCode,
           std::string_view semantic_, std::string_view features_, std::string_view dicCode,
           std::int32_t link_, std::int32_t rule_, std::int32_t recNum);
  virtual ~CRecData();
  // Every look-up makes and drops hits by the dozen, and a long line holds tens of thousands:
  // a thread lays its hits out in chunks of their own, in the order they are made, and the
  // memory of dropped hits serves its next ones.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  // Copies are single nodes: every field but `next`, which stays empty.
  CRecData(const CRecData& other);
  CRecData& operator=(const CRecData& other);

  // The text form of the rule field: empty for 0, else the number minus 1.
  std::string GetRule() const;
  // Number of nodes from this one to the end.
  int Count() const;
  CRecData* Last();

  // The texts the passes over a sentence read of every word's chosen hit come first, in the
  // hit's first cache lines.
  std::string class_code;  // class letter and three characters
  std::string korean;      // the translation
  std::string features;
  std::string semantic;    // semantic codes (a look-up may append "XXX")
  std::string surface;     // the key that was looked up
  std::string dic_code;    // "GN" or a specialist code
  std::string rule_text;   // the text form of `rule`
  std::unique_ptr<CRecData> next;
  std::int32_t rec_num = 0;  // the record it was read from
  std::int32_t link = 0;     // the next record of its chain
  std::int32_t rule = 0;     // selection-rule table index, 0 none
};

using CRecList = std::unique_ptr<CRecData>;

// The text form of a rule field (empty for 0, else rule - 1), and back (0 for an empty text,
// else the text's number + 1).
std::string ReadRule(std::int32_t rule);
std::int32_t AppendRule(std::string_view text);

inline CRecData::CRecData(std::string_view key, std::string_view korean_, std::string_view classCode,
                   std::string_view semantic_, std::string_view features_, std::string_view dicCode,
                   std::int32_t link_, std::int32_t rule_, std::int32_t recNum)
    // Almost every class code has its four characters: copied as one word of four, not byte by
    // byte.
    : class_code(classCode.size() == 4 ? std::string(classCode.data(), 4) : std::string(classCode)),
      korean(korean_),
      features(features_),
      semantic(semantic_),
      surface(key),
      dic_code(dicCode),
      // Most hits have no rule: their text stays empty without a call. The text of a rule is
      // made in place, not moved in.
      rule_text(rule_ != 0 ? ReadRule(rule_) : std::string()),
      rec_num(recNum),
      link(link_),
      rule(rule_) {}

}  // namespace j2k
