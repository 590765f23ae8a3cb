#pragma once
// Keeping the references between records whole when a record is renamed or removed: the
// identifiers the files are written from and the references resolved from them must name
// the same records, or the next re-resolution (each Apply of the Advances page) or a
// write and reload would undo an edit, and a removed record must leave no pointer behind.
// A reference by identifier reaches a record only when no record before it in its list
// has that identifier, as every lookup takes the first.

#include "records/advance.h"
#include "records/record_list.h"
#include "ruleset/rule_set.h"

#include <string>

namespace velmora {

// The identifier of record, a record of list, changed from oldId to newId (call it just
// before or just after the record takes newId): every reference by oldId that reached it
// names newId. Advances are named by prerequisites, enabling and obsolete lists and
// terrain transforms, governments by units' GOVERNMENT_TYPE entries and improvements'
// happiness switch blocks; records of the other kinds are named by nothing.
void renameReferences(RuleSet& rules, const RecordList& list, const RuleRecord& record,
                      const std::string& oldId, const std::string& newId);

// The advances' part of renameReferences.
void renameAdvanceReferences(RuleSet& rules, const AdvanceRecord& advance, const std::string& oldId,
                             const std::string& newId);

// Removes every reference to record, a record of list, before it is destroyed: from the
// dependents of every advance; for an advance, from prerequisites, enabling and obsolete
// lists and transforms; for a government, from units' government lists and improvements'
// happiness switches; resolved and by identifier.
void forgetRecord(RuleSet& rules, const RecordList& list, const RuleRecord& record);

} // namespace velmora
