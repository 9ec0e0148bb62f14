// Field objects and the location of a left value.
#include "engines/common/ruledef/field_objects.h"

#include <utility>

namespace ruledef {

// Maps field letters to codes and keeps a left value's location as a flat array, with layer types
// at even indexes and their values at odd ones. SetLocInfoData sorts and stores the pairs, and the
// getters read them back. GetFieldCode is a lookup of the field layer, so it gives 0 when there is
// none.
int FieldCodeOfLetter(char letter) {
  switch (letter) {
    case 'S': return 1;
    case 'D': return 2;
    case 'P': return 3;
    case 'A': return 4;
    case 'G': return 5;
    case 'F': return 6;
    case 'K': return 7;
    case 'X': return 9;
    case 'U': return 11;
    case 'Y': return 12;
    case 'M': return 13;
    case 'T': return 14;
    case 'W': return 15;
    case 'L': return 16;
    default: return 0;
  }
}

}  // namespace ruledef

namespace {
// Positions before the anchor are kept in unsigned words, so bit 15 is the sign: 0xFFFF gives -1.
int Signed16(std::uint32_t v) { return static_cast<std::int16_t>(v & 0xFFFFu); }
}  // namespace

int CLocInfo::GetTopLayerValue() const {
  return data_.size() < 2 ? 0 : Signed16(data_[data_.size() - 1]);
}

int CLocInfo::GetValue(std::uint32_t type, int& out) const {
  for (std::size_t i = 0; i + 1 < data_.size(); i += 2) {
    if (data_[i] == type) {
      out = Signed16(data_[i + 1]);
      return 1;
    }
  }
  if (type == ruledef::kLayerField) {
    out = 0;
    return 1;
  }
  return 0;
}

int CLocInfo::GetLowestLayerType(std::uint32_t& out) const {
  if (data_.size() < 2) return 0;
  out = data_[0];
  return 1;
}

int CRFOLeftValue::SetLocInfoData(std::vector<std::uint32_t>& pairs) {
  const std::size_t n = pairs.size() / 2;
  for (std::size_t pass = 0; pass + 1 < n; ++pass) {
    for (std::size_t i = 0; i + 1 < n - pass; ++i) {
      // Strictly greater, so pairs of equal type keep their order and GetValue finds the one given
      // first.
      if (pairs[2 * i] > pairs[2 * i + 2]) {
        std::swap(pairs[2 * i], pairs[2 * i + 2]);
        std::swap(pairs[2 * i + 1], pairs[2 * i + 3]);
      }
    }
  }
  // A last value without a partner is dropped: five values give n = 2, and four are copied.
  loc_.GetData().assign(pairs.begin(), pairs.begin() + static_cast<long>(2 * n));
  return static_cast<int>(2 * n);
}

int CRFOLeftValue::GetFieldCode() const {
  int code = 0;
  loc_.GetValue(ruledef::kLayerField, code);
  return code;
}
