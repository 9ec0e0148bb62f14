// Puts the authored sources and the derived ones together into the two source texts of the
// dictionary builder, authored entries winning over derived ones for the same word.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/sinokorean/lexicon.h"

namespace k2jlex {

struct Assembly {
  std::string mainSource;   // "jiskj.src.txt", UTF-8
  std::string cacheSource;  // "yongunkj.src.txt", UTF-8
  std::vector<Problem> problems;       // in authored files: each one fails the build
  int derivedRejected = 0;             // derived lines that did not pass the checks
  int derivedShadowed = 0;  // derived words that an authored word, particle or ending replaces
  std::map<std::string, int> authoredCounts, derivedCounts;  // by kind of entry
};

// `authored` and `derived` are parsed files. Checks every entry, drops what fails (reporting
// it for authored files), and writes the two source texts.
Assembly Assemble(const std::vector<SourceFile>& authored, const std::vector<SourceFile>& derived);

// The kind of an entry for the counts: "particle", "ending", "noun", "verb", ...
std::string KindOf(Target target, const Entry& e);

}  // namespace k2jlex
