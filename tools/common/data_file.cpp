// Reading the generators' hand-written UTF-8 data files.
#include "tools/common/data_file.h"

#include <fstream>
#include <stdexcept>

#include "tools/common/unicode_text.h"

namespace gen {
namespace {

// Splits a data file into tokenized lines, each tagged with the section header last seen and its
// line number for error messages. Unquoted tokens pass through the code point decoder, quoted ones
// are taken literally. Section then filters the result by the normalized header text.
std::string DecodeToken(const std::string& token, const std::string& where) {
  if (token.size() > 2 && token[0] == 'U' && token[1] == '+') {
    std::size_t used = 0;
    unsigned long cp = 0;
    try {
      cp = std::stoul(token.substr(2), &used, 16);
    } catch (const std::exception&) {
      used = 0;
    }
    // stoul stops at the first non-hex character, so the count must cover all the digits: "U+12G4"
    // uses 2 of 4 and is rejected.
    if (used != token.size() - 2 || cp > 0x10FFFF) {
      throw std::runtime_error(where + ": bad code point " + token);
    }
    return EncodeUtf8(static_cast<char32_t>(cp));
  }
  return token;
}

}  // namespace

std::vector<DataLine> ReadDataFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<DataLine> lines;
  std::string section;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string where = path + ":" + std::to_string(number);
    std::size_t first = text.find_first_not_of(" \t");
    // A '#' opens a comment only as the first non-blank character; later in a line it belongs to a
    // token.
    if (first == std::string::npos || text[first] == '#') continue;
    if (text[first] == '[') {
      std::size_t close = text.find(']', first);
      if (close == std::string::npos) throw std::runtime_error(where + ": unclosed section");
      section.clear();
      std::size_t pos = first + 1;
      while (pos < close) {
        std::size_t start = text.find_first_not_of(" \t", pos);
        if (start == std::string::npos || start >= close) break;
        // The closing bracket guarantees a match here, so end is never npos. "[ pairs   X ]"
        // becomes "pairs X".
        std::size_t end = text.find_first_of(" \t]", start);
        if (!section.empty()) section += ' ';
        section += text.substr(start, end - start);
        pos = end;
      }
      continue;
    }
    DataLine line;
    line.section = section;
    line.lineNumber = number;
    std::size_t pos = first;
    while (pos < text.size()) {
      if (text[pos] == ' ' || text[pos] == '\t') {
        ++pos;
        continue;
      }
      if (text[pos] == '"') {
        std::size_t close = text.find('"', pos + 1);
        if (close == std::string::npos) throw std::runtime_error(where + ": unclosed quote");
        // Quoted text skips DecodeToken, so "U+4E00" in quotes stays six characters. An empty pair
        // of quotes gives an empty token.
        line.tokens.push_back(text.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        continue;
      }
      // Only a blank ends an unquoted token, so a quote in its middle is an ordinary character.
      std::size_t end = text.find_first_of(" \t", pos);
      if (end == std::string::npos) end = text.size();
      line.tokens.push_back(DecodeToken(text.substr(pos, end - pos), where));
      pos = end;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<DataLine> Section(const std::vector<DataLine>& lines, const std::string& name) {
  std::vector<DataLine> out;
  for (const DataLine& line : lines) {
    if (line.section == name) out.push_back(line);
  }
  return out;
}

}  // namespace gen
