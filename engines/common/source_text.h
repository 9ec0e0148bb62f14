// The readable dictionary sources of both engines: UTF-8 text files of TAB-terminated lines,
// converted field by field to the code pages the engines read (Korean fields to KS X 1001,
// Japanese fields to Shift_JIS) before the engines' rebuilds run on them, and the small file
// steps of installing what a rebuild made.
#pragma once

#include <string>
#include <vector>

namespace tav::source_text {

// Converts the TAB-terminated fields of one line (numbered from 1); the line break becomes
// CR LF. A field with a character its code page lacks makes the line fail (`ok` false)
// instead of being stored as '?'.
std::string ConvertLine(const std::string& line, const std::vector<int>& korean,
                        const std::vector<int>& japanese, bool* ok);

// Converts the data lines of a source text (comments '#' and blank lines are skipped); lines
// that cannot be converted are kept apart in `rejected`, unchanged. `lines` counts the data
// lines.
std::string ConvertFile(const std::string& utf8,
                        std::string (*convert)(const std::string&, bool*), int* lines,
                        std::string* rejected);

// The number of lines of a text (a last line without its break counts).
int CountLines(const std::string& bytes);

// Renames a finished file over the installed one; false with a line in `report`.
bool Install(const std::string& from, const std::string& to, std::string* report);
// Writes the file when it does not exist yet; false with a line in `report`.
bool EnsureFile(const std::string& path, const std::string& bytes, std::string* report);

}  // namespace tav::source_text
