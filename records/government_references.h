#pragma once
// The places where units and improvements name a government, in both of their forms: the
// flag entries the files are written from (a unit's GOVERNMENT_TYPE lines, the lines of an
// improvement's IMPROVEMENT_FLAG_HAPPY_INC_SWITCH block) and the references parsed from
// them (a unit's governmentTypes, an improvement's happySwitches). A rename or a removal
// changes both, so that a write and a reload give the same links and no reference is left
// to a government that is gone.

#include "records/government.h"
#include "records/improvement.h"
#include "records/unit.h"

#include <functional>
#include <string>

namespace velmora {

// Calls visit(word, entryIndex) for every flag text that may name a government: a unit's
// GOVERNMENT_TYPE parameter; an improvement's flag words other than the empty word and
// the braces (the government lines of a switch block, and government words the parser
// passes over: any other word names a government only when one has it) and the first
// parameter of each "{" entry. Renames change exactly these texts.
using GovernmentWordVisit = std::function<void(std::string& word, int entryIndex)>;
void forEachGovernmentWord(UnitRecord& unit, const GovernmentWordVisit& visit);
void forEachGovernmentWord(ImprovementRecord& improvement, const GovernmentWordVisit& visit);

// Every GOVERNMENT_TYPE entry naming oldId names newId.
void renameGovernment(UnitRecord& unit, const std::string& oldId, const std::string& newId);
// government leaves governmentTypes; when byId, so do the GOVERNMENT_TYPE entries naming
// id (they named this government only if it was the first with that identifier).
void forgetGovernment(UnitRecord& unit, const GovernmentRecord& government, const std::string& id,
                      bool byId);

// Every flag word oldId (a government line of the switch block, or a government word the
// parser passes over) and every "{" entry whose first parameter is oldId names newId.
void renameGovernment(ImprovementRecord& improvement, const std::string& oldId,
                      const std::string& newId);
// government leaves happySwitches; when byId, the flag entries naming id go, and a "}"
// that closed the block on such a line stays as a line of its own, so the block still
// reads back whole.
void forgetGovernment(ImprovementRecord& improvement, const GovernmentRecord& government,
                      const std::string& id, bool byId);

} // namespace velmora
