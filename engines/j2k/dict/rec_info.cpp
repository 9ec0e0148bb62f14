// Construction of the dictionary record and the class letter of a class code.
#include "engines/j2k/dict/rec_info.h"

#include <cstring>

#include "engines/common/fixed_field.h"

namespace j2k {

// Zeroing all 128 bytes comes first in both constructors below, so short texts end in NULs and
// status, padding and stamp are 0 unless set; the rest cuts texts to their fields and checks a
// class letter's range.
CRecInfo::CRecInfo() { std::memset(this, 0, sizeof(*this)); }

CRecInfo::CRecInfo(std::string_view surface_, std::string_view korean_,
                   std::string_view classCode, std::string_view semantic_,
                   std::string_view features_, std::string_view dicCode, std::int32_t link_,
                   std::int32_t rule_)
    : CRecInfo() {
  tav::PutFieldCut(surface, surface_);
  tav::PutFieldCut(korean, korean_);
  tav::PutFieldCut(class_code, classCode);
  tav::PutFieldCut(semantic, semantic_);
  tav::PutFieldCut(features, features_);
  tav::PutFieldCut(dic_code, dicCode);
  link = link_;
  rule = rule_;
}

CRecInfo::CRecInfo(const CRecInfo* other) : CRecInfo() {
  // A null source leaves the record all zero.
  if (!other) return;
  std::memcpy(this, other, sizeof(*this));
  stamp = 0;
}

char ClassLetter(std::string_view classCode) {
  // "I110" gives 'I'; "W000" and "i110" give 0.
  if (classCode.empty() || classCode[0] < 'A' || classCode[0] > 'V') return 0;
  return classCode[0];
}

}  // namespace j2k
