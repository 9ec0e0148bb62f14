// Turns parsed rule-source entries into the C++ of the sense-rule tables: one straight-line
// function per distinct rule (entries with identical rules share one), spread over a fixed
// number of source files, and one file with SenseRuleTable and SenseRuleWindow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/rulegen/rule_source.h"

namespace rulegen {

inline constexpr int kTableSize = 9461;

// Converts a UTF-8 literal of a field ('S', 'D', 'P', 'M', 'G') to the engine's bytes; false
// when it cannot be converted exactly.
using LiteralConverter = std::function<bool(char field, const std::string& utf8, std::string& out)>;

struct EmitOptions {
  int shards = 8;
  // Prefix of the two table names and of the rule namespace; empty for the engine's own
  // tables, another name for a table that tests load into the engine's.
  std::string prefix;
};

struct GeneratedFile {
  std::string name;
  std::string text;
};

struct EmitResult {
  std::vector<GeneratedFile> files;  // the table file first, then the shards
  std::vector<std::string> errors;
  int functions = 0;                 // distinct rule functions
};

// The names of the files Emit writes, in order.
std::vector<std::string> OutputNames(const EmitOptions& options);

EmitResult Emit(const std::vector<Entry>& entries, const LiteralConverter& convert,
                const EmitOptions& options);

}  // namespace rulegen
