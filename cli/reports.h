#pragma once
// What check --all and refs print about a loaded rule set.

#include "ruleset/problems.h"
#include "ruleset/reference_index.h"

#include <ostream>
#include <string_view>
#include <vector>

namespace velmora::cli {

// One line per problem, "severity code kind identifier field: text", "-" standing for an
// empty identifier or field; the text escaped as messages are.
void printProblems(const std::vector<Problem>& problems, std::ostream& out);
// The same problems as a JSON array of objects with the keys severity, code, kind,
// identifier, field and text, one object a line.
void printProblemsJson(const std::vector<Problem>& problems, std::ostream& out);

// One line per place that names identifier, "kind identifier field" of the record that
// names it, in kind, record and field order.
void printPlaces(const ReferenceIndex& index, std::string_view identifier, std::ostream& out);

} // namespace velmora::cli
