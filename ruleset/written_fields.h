#pragma once
// A record as its rule file holds it, field by field: each key with its value in the form
// the writer puts it out, in the file's order, and the flag lines the writer puts out.
// Comparing these rather than the members means that a rule set and its own export,
// loaded again, compare equal, and that every field is named by its key in the file.

#include "records/advance.h"
#include "records/flag_entry.h"
#include "records/government.h"
#include "records/improvement.h"
#include "records/rule_record.h"
#include "records/terrain.h"
#include "records/unit.h"
#include "records/wonder.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct WrittenField {
    std::string_view key; // the key in the file; "prerequisites" for the advances' list
    std::string value;    // as written: identifiers bare (or quoted), numbers formatted
};
using WrittenFields = std::vector<WrittenField>;

// Every field the kind's writer puts out but the identifier and the flag lines.
void writtenFields(const AdvanceRecord& advance, WrittenFields& fields);
void writtenFields(const UnitRecord& unit, WrittenFields& fields);
void writtenFields(const GovernmentRecord& government, WrittenFields& fields);
void writtenFields(const ImprovementRecord& improvement, WrittenFields& fields);
void writtenFields(const WonderRecord& wonder, WrittenFields& fields);
void writtenFields(const TerrainRecord& terrain, WrittenFields& fields);

// The flag lines the writer puts out: all of them, except for terrain, whose type word and
// TERRAIN_CAN_DIE are written from fields of their own.
std::vector<const FlagEntry*> writtenFlags(const RuleRecord& record);
std::vector<const FlagEntry*> writtenFlags(const TerrainRecord& terrain);

// A flag line's parameters as the file holds them, separated by blanks.
std::string writtenParameters(const FlagEntry& flag);

} // namespace velmora
