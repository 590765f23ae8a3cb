#pragma once
// The differences of two rule sets as JSON, for scripts. Texts of the game's files are
// bytes in Windows-1252; they are written as JSON strings with every character beyond
// ASCII escaped, so the output is plain ASCII whatever the files hold.

#include "ruleset/rule_set_diff.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// bytes (Windows-1252) as a quoted JSON string.
std::string jsonString(std::string_view bytes);

// {"differences": [ {"subject", "identifier", "change", "field", "old", "new"}, ... ]}
void writeDifferencesJson(std::ostream& out, const std::vector<RuleSetDifference>& differences);

} // namespace velmora::cli
