#pragma once
// The problem list while it is gathered: each problem with what orders it, and the
// identifier of the missing entry it reports (so that the stop of a load can be told with
// the problem that caused it). Shared by the checks of the rule set and of the load
// messages; not for use outside them.

#include "ruleset/problems.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::problem_detail {

struct PendingProblem {
    Problem problem;
    int group = 0;     // the list an icon entry belongs to
    std::string named; // the missing identifier of a missing-entry problem
};

class ProblemList {
public:
    PendingProblem& add(Severity severity, std::string code, RefKind kind, int index,
                        std::string_view identifier, RefField field, int slot, std::string text) {
        pending_.push_back({{severity, std::move(code), kind, index, std::string(identifier), field,
                             slot, std::move(text)},
                            0,
                            {}});
        return pending_.back();
    }
    std::vector<PendingProblem>& pending() { return pending_; }
    // The problems in their stable order.
    std::vector<Problem> sorted();

private:
    std::vector<PendingProblem> pending_;
};

// What loading said, as problems: each message that no check of the rule set reports anew.
void addLoadMessages(RuleSet& rules, const std::vector<std::string>& messages,
                     ProblemList& problems);

} // namespace velmora::problem_detail
