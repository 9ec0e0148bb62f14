// rulegen: generates the C++ of the sense-rule tables from rule-source files.
//
//   rulegen --out DIR [--shards N] [--prefix NAME] SOURCE...
//
// Writes DIR/<prefix>sense_rule_table.cpp and DIR/<prefix>sense_rules_<k>.cpp; a file whose
// text is unchanged is not rewritten. Exits 1 after listing every error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/rulegen/literal_converter.h"
#include "tools/rulegen/rule_emitter.h"
#include "tools/rulegen/rule_source.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: rulegen --out DIR [--shards N] [--prefix NAME] SOURCE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  rulegen::EmitOptions options;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--out" || arg == "--shards" || arg == "--prefix") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--out") outDir = value;
      if (arg == "--prefix") options.prefix = value;
      if (arg == "--shards") options.shards = std::atoi(value.c_str());
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      sources.push_back(arg);
    }
  }
  if (outDir.empty() || options.shards < 1) return Usage();

  std::vector<rulegen::Entry> entries;
  std::vector<rulegen::ParseError> parseErrors;
  for (const std::string& path : sources) {
    std::string text;
    if (!plat::ReadWholeFile(path, &text)) {
      std::fprintf(stderr, "%s: cannot read\n", path.c_str());
      return 1;
    }
    rulegen::ParseRuleSource(text, path, entries, parseErrors);
  }
  for (const auto& e : parseErrors) std::fprintf(stderr, "%s\n", e.message.c_str());
  if (!parseErrors.empty()) return 1;

  const rulegen::EmitResult result = rulegen::Emit(entries, rulegen::ConvertLiteral, options);
  for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!result.errors.empty()) return 1;

  for (const rulegen::GeneratedFile& f : result.files) {
    const std::string path = outDir + "/" + f.name;
    std::string old;
    if (plat::ReadWholeFile(path, &old) && old == f.text) continue;
    if (!plat::WriteFileAtomic(path, f.text)) {
      std::fprintf(stderr, "%s: cannot write\n", path.c_str());
      return 1;
    }
  }
  std::printf("rulegen: %zu entries, %d rule functions\n", entries.size(), result.functions);
  return 0;
}
