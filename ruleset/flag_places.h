#pragma once
// Where the game reads each flag line of a record. Most lines are read on their own, so
// their order means nothing; a few are read as a part of an earlier line: the transport
// sound line right after a unit's TRANSPORT_CAPACITY, and the lines of an improvement's
// IMPROVEMENT_FLAG_HAPPY_INC_SWITCH block (its government lines are switches there, and
// ignored outside it). Moving such a line changes what the game reads.

#include "records/flag_entry.h"
#include "records/improvement.h"
#include "records/rule_record.h"
#include "records/unit.h"

#include <vector>

namespace velmora {

// For each of flags (the record's flag lines in order), the index of the line that reads
// it as a part of itself, or -1 for a line read on its own.
std::vector<int> flagOwners(const RuleRecord& record, const std::vector<const FlagEntry*>& flags);
std::vector<int> flagOwners(const UnitRecord& unit, const std::vector<const FlagEntry*>& flags);
std::vector<int> flagOwners(const ImprovementRecord& improvement,
                            const std::vector<const FlagEntry*>& flags);

} // namespace velmora
