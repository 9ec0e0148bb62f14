// Turns parsed selection rules into the C++ of the selection-rule table: one straight-line
// function per distinct rule (rule numbers with identical rules share one), spread over a fixed
// number of source files, and one file with SenseRuleTable.
#pragma once

#include <string>
#include <vector>

#include "tools/rulegen/rule_emitter.h"
#include "tools/rulegen/selection_rule_source.h"

namespace rulegen {

// The names of the files EmitSelectionRules writes, in order.
std::vector<std::string> SelectionOutputNames(const EmitOptions& options);

EmitResult EmitSelectionRules(const std::vector<SelRule>& rules, const LiteralConverter& convert,
                              const EmitOptions& options);

}  // namespace rulegen
