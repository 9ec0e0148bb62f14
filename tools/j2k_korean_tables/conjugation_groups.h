// The conjugation tables of the Korean generation: a UTF-8 list of groups (a stem and its
// conjugation class, or the forms written out) expanded into sorted key/form records.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct ConjugationRecord {
  std::string key;   // marker + form character, e.g. "&A1@6"
  std::string form;  // UTF-8
};

// The conjugated forms of a stem for the form characters given, by class ("" = from the stem:
// regular, or ㄹ- or ㅡ-final; "ha", "reu", "reo", "u", "d", "b", "bw", "s", "h" the irregular
// kinds); adjective true for the adjective and adjectival tables (form '4' attributive, '8'
// nominal). Throws std::runtime_error for an unknown class or a stem that is not Hangul.
std::vector<std::string> ConjugateStem(const std::string& stemUtf8, const std::string& cls,
                                       const std::string& formChars, bool adjective);

// Reads the group file and writes the tables' header and source.
void WriteConjugationTables(const std::string& inPath, const std::string& headerPath,
                            const std::string& sourcePath);

}  // namespace gen
