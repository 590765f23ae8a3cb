#pragma once
// Keeping the references between records whole when the editor renames or removes a
// record: the identifier lists the files were read with and the references resolved from
// them must name the same records, or the next re-resolution (each Apply of the Advances
// page) would undo an edit.

#include "records/advance.h"
#include "ruleset/rule_set.h"

#include <string>

namespace velmora {

// The advance formerly known as oldId is now newId: every identifier list that named it
// (prerequisites, enabling and obsolete advances, terrain transforms) follows, provided
// the references by oldId reached this advance (it was the first with that identifier).
void renameAdvanceReferences(RuleSet& rules, const AdvanceRecord& advance, const std::string& oldId,
                             const std::string& newId);

// Removes every reference to record before it is destroyed: from the dependents of every
// advance and, for an advance, from prerequisites, enabling and obsolete lists and
// transforms, resolved and by identifier.
void forgetRecord(RuleSet& rules, const RuleRecord& record);

} // namespace velmora
