// Reads the tab-separated data files the dictionary tests check: one record a line, fields
// split at tabs, blank lines and "#" comments skipped.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace j2k::test {

inline std::vector<std::vector<std::string>> ReadTabLines(const std::string& path) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string>& fields = lines.emplace_back();
    std::stringstream cut(line);
    for (std::string s; std::getline(cut, s, '\t');) fields.push_back(s);
  }
  return lines;
}

}  // namespace j2k::test
