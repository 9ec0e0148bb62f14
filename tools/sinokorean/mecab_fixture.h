// Tests' tiny Japanese lexicons in the compiled MeCab layout: header, an empty double array,
// one token per feature text (its word cost, 0 unless given) and the feature texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace k2jlex {

inline std::string MecabDictionary(const std::vector<std::string>& features,
                                   const std::vector<int>& costs = {}) {
  std::string feat, tokens;
  auto append = [](std::string& to, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  for (std::size_t i = 0; i < features.size(); ++i) {
    append(tokens, 0, 6);  // context ids and part-of-speech id
    append(tokens, static_cast<unsigned>(i < costs.size() ? costs[i] : 0), 2);
    append(tokens, static_cast<unsigned>(feat.size()), 4);
    append(tokens, 0, 4);  // compound field
    feat += features[i] + '\0';
  }
  std::string b(72, '\0');
  auto put = [&](std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(4, 102);
  put(28, static_cast<unsigned>(tokens.size()));
  put(32, static_cast<unsigned>(feat.size()));
  b.replace(40, 5, "UTF-8");
  return b + tokens + feat;
}

}  // namespace k2jlex
