// rulegen: generates the C++ of the rule tables from rule-source files.
//
//   rulegen --out DIR [--dialect sense|selection] [--shards N] [--prefix NAME] SOURCE...
//
// The sense dialect (the Korean-to-Japanese engine's sense rules, the default) writes
// DIR/<prefix>sense_rule_table.cpp and DIR/<prefix>sense_rules_<k>.cpp; the selection dialect
// (the Japanese-to-Korean engine's selection rules) DIR/<prefix>selection_rule_table.cpp and
// DIR/<prefix>selection_rules_<k>.cpp. A file whose text is unchanged is not rewritten. Exits 1
// after listing every error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/rulegen/literal_converter.h"
#include "tools/rulegen/rule_emitter.h"
#include "tools/rulegen/rule_source.h"
#include "tools/rulegen/selection_rule_emitter.h"
#include "tools/rulegen/selection_rule_source.h"

namespace {

// Turns rule sources into C++ files in stages: read the options, load every source, parse and emit
// in the chosen dialect, then write what changed. Both dialects return an EmitResult, so main
// reports errors and writes files the same way for either. Nothing is written until the whole
// generation has succeeded.
int Usage() {
  std::fprintf(stderr, "usage: rulegen --out DIR [--dialect sense|selection] [--shards N] [--prefix NAME] SOURCE...\n");
  return 2;
}

// Parse errors come back as the result's errors.
rulegen::EmitResult Sense(const std::vector<std::string>& names, const std::vector<std::string>& texts,
                          const rulegen::EmitOptions& options) {
  // All sources add to one entry list, so an entry can be "same as" one in another file, and an
  // index given twice is found across files.
  std::vector<rulegen::Entry> entries;
  std::vector<rulegen::ParseError> errors;
  for (std::size_t i = 0; i < texts.size(); ++i) rulegen::ParseRuleSource(texts[i], names[i], entries, errors);
  // Emit runs only on a clean parse: it skips entries with an index out of range, counting on the
  // parser to have reported them.
  if (errors.empty()) return rulegen::Emit(entries, rulegen::ConvertLiteral, options);
  rulegen::EmitResult result;
  for (const auto& e : errors) result.errors.push_back(e.message);
  return result;
}

rulegen::EmitResult Selection(const std::vector<std::string>& names, const std::vector<std::string>& texts,
                              const rulegen::EmitOptions& options) {
  // Rules gather in the order the sources were named, and parse errors from all of them are
  // collected before giving up.
  std::vector<rulegen::SelRule> rules;
  std::vector<rulegen::ParseError> errors;
  for (std::size_t i = 0; i < texts.size(); ++i) rulegen::ParseSelectionRules(texts[i], names[i], rules, errors);
  if (errors.empty()) return rulegen::EmitSelectionRules(rules, rulegen::ConvertLiteral, options);
  rulegen::EmitResult result;
  for (const auto& e : errors) result.errors.push_back(e.message);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  std::string dialect = "sense";
  rulegen::EmitOptions options;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that comes last, without a value, fails this test and falls through to the usage
    // message.
    if ((arg == "--out" || arg == "--shards" || arg == "--prefix" || arg == "--dialect") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--out") outDir = value;
      if (arg == "--prefix") options.prefix = value;
      if (arg == "--dialect") dialect = value;
      // atoi gives 0 for text that is not a number, which the check for at least one shard then
      // rejects.
      if (arg == "--shards") options.shards = std::atoi(value.c_str());
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      sources.push_back(arg);
    }
  }
  if (outDir.empty() || options.shards < 1 || (dialect != "sense" && dialect != "selection")) return Usage();

  std::vector<std::string> texts;
  for (const std::string& path : sources) {
    std::string text;
    if (!plat::ReadWholeFile(path, &text)) {
      std::fprintf(stderr, "%s: cannot read\n", path.c_str());
      return 1;
    }
    texts.push_back(std::move(text));
  }
  const rulegen::EmitResult result = dialect == "sense" ? Sense(sources, texts, options)
                                                        : Selection(sources, texts, options);
  for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
  // Stops before the write loop, so a failed run leaves the earlier output as it was.
  if (!result.errors.empty()) return 1;

  for (const rulegen::GeneratedFile& f : result.files) {
    const std::string path = outDir + "/" + f.name;
    std::string old;
    // Leaving an identical file alone keeps its modification time, so a build based on timestamps
    // does not recompile it.
    if (plat::ReadWholeFile(path, &old) && old == f.text) continue;
    if (!plat::WriteFileAtomic(path, f.text)) {
      std::fprintf(stderr, "%s: cannot write\n", path.c_str());
      // Files written earlier in this loop stay in place, so the directory may then hold a mix of
      // new and old output.
      return 1;
    }
  }
  std::printf("rulegen: %d rule functions\n", result.functions);
  return 0;
}
