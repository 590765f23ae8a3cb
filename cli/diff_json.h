#pragma once
// The differences of two rule sets as JSON, for scripts: an array with one object a
// difference, shaped like the problems of check --all.

#include "ruleset/rule_set_diff.h"

#include <ostream>
#include <vector>

namespace velmora::cli {

// [ {"subject", "identifier", "change", "field", "old", "new"}, ... ]
void writeDifferencesJson(std::ostream& out, const std::vector<RuleSetDifference>& differences);

} // namespace velmora::cli
