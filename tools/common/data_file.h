// Reading the hand-written UTF-8 data files of the output tables: blank-separated tokens,
// "#" comments, "[section ...]" headers.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct DataLine {
  std::string section;              // the header line's words, joined by one blank
  std::vector<std::string> tokens;  // the line's tokens, already unquoted and decoded
  int lineNumber = 0;
};

// Reads a data file. A token may be written "U+XXXX" (that code point) or in double quotes
// (the text between them, blanks included). Throws std::runtime_error naming the file when
// it cannot be read or a token is malformed.
std::vector<DataLine> ReadDataFile(const std::string& path);

// The lines of one section, in file order.
std::vector<DataLine> Section(const std::vector<DataLine>& lines, const std::string& name);

}  // namespace gen
