// Tests' tiny Japanese lexicons in the compiled MeCab layout: header, empty arrays, features.
#pragma once

#include <string>
#include <vector>

namespace k2jlex {

inline std::string MecabDictionary(const std::vector<std::string>& features) {
  std::string feat;
  for (const std::string& f : features) feat += f + '\0';
  std::string b(72, '\0');
  auto put = [&](std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(4, 102);
  put(32, static_cast<unsigned>(feat.size()));
  b.replace(40, 5, "UTF-8");
  return b + feat;
}

}  // namespace k2jlex
