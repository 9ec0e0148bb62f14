// Dictionary hits: built from records, copied as single nodes, freed as whole lists.
#include "engines/j2k/dict/rec_data.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "engines/common/fixed_field.h"
#include "engines/common/ordered_blocks.h"
#include "engines/common/record_list.h"

namespace j2k {
namespace {

// The passes over a long line read its words' chosen hits in the order the look-ups made
// them: laid out in that order, among no other objects, they are read from memory in order.
using HitBlocks = tav::OrderedBlocks<CRecData>;

// "00" "01" ... "99": the decimal digits of every number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

}  // namespace

std::string ReadRule(std::int32_t rule) {
  if (rule == 0) return {};
  // rule - 1 in decimal, written from its last digit into a buffer and copied once: every hit
  // with a rule makes this text (the 32-bit field's arithmetic wraps, as the field's does).
  const auto number = static_cast<std::int32_t>(static_cast<std::uint32_t>(rule) - 1u);
  std::uint32_t rest = number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
  char digits[11];  // a sign and ten digits
  std::size_t at = sizeof digits;
  // Two digits at a time: half the divisions.
  while (rest >= 100) {
    at -= 2;
    std::memcpy(digits + at, kDigitPairs.data() + 2 * (rest % 100), 2);
    rest /= 100;
  }
  if (rest >= 10) {
    at -= 2;
    std::memcpy(digits + at, kDigitPairs.data() + 2 * rest, 2);
  } else {
    digits[--at] = static_cast<char>('0' + rest);
  }
  if (number < 0) digits[--at] = '-';
  return std::string(digits + at, sizeof digits - at);
}

std::int32_t AppendRule(std::string_view text) {
  if (text.empty()) return 0;
  return static_cast<std::int32_t>(std::atoi(std::string(text).c_str())) + 1;
}

CRecData::CRecData(std::string key, const CRecInfo& rec)
    : class_code(tav::GetField(rec.class_code)),
      korean(tav::GetField(rec.korean)),
      features(tav::GetField(rec.features)),
      semantic(tav::GetField(rec.semantic)),
      surface(std::move(key)),
      dic_code(tav::GetField(rec.dic_code)),
      rule_text(ReadRule(rec.rule)),
      link(rec.link),
      rule(rec.rule) {}

CRecData::~CRecData() {
  // Most hits are freed one at a time or at the end of their list: marked as the usual way out,
  // so that the compiler does not take an early return for a rare one and make the frees of the
  // texts after it calls out of line.
  if (!next) [[likely]] return;
  // The nodes after this one are destroyed one after the other (a long list does not recurse:
  // each one's own next is empty by then).
  CRecList rest = std::move(next);
  while (rest) {
    CRecData* node = rest.release();
    rest = std::move(node->next);
    delete node;
  }
}

void* CRecData::operator new(std::size_t size) { return HitBlocks::Take(size); }

void CRecData::operator delete(void* memory, std::size_t size) noexcept { HitBlocks::Give(memory, size); }

CRecData::CRecData(const CRecData& other)
    : class_code(other.class_code),
      korean(other.korean),
      features(other.features),
      semantic(other.semantic),
      surface(other.surface),
      dic_code(other.dic_code),
      rule_text(other.rule_text),
      rec_num(other.rec_num),
      link(other.link),
      rule(other.rule) {}

CRecData& CRecData::operator=(const CRecData& other) {
  if (this == &other) return *this;
  surface = other.surface;
  korean = other.korean;
  class_code = other.class_code;
  semantic = other.semantic;
  features = other.features;
  dic_code = other.dic_code;
  rule_text = other.rule_text;
  rec_num = other.rec_num;
  link = other.link;
  rule = other.rule;
  return *this;
}

std::string CRecData::GetRule() const { return ReadRule(rule); }

int CRecData::Count() const { return tav::ListLength(this); }

CRecData* CRecData::Last() { return tav::ListLast(this); }

}  // namespace j2k
