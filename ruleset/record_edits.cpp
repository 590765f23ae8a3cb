/*
 * Adds and removes records while keeping the rest of the rule set in step. A new record is
 * appended as a copy, given what its kind owns, joined to the advances' dependents, and only then
 * are costs computed. Removal releases owned entries and references first, and the record itself
 * goes after them.
 */
#include "ruleset/record_edits.h"

#include "records/record_extras.h"
#include "records/terrain_edits.h"
#include "ruleset/record_references.h"

namespace velmora {
namespace {

// made needs what original needs: it joins the dependents of every advance that counts
// original among its own.
void joinDependentsOf(AdvanceList& advances, const RuleRecord& original, RuleRecord& made) {
    for (int i = 0; i < advances.size(); ++i) {
        if (advances.at(i).dependents.contains(&original))
            advances.at(i).addDependent(&made);
    }
}

} // namespace

RuleRecord& newRecord(RuleSet& rules, RecordList& list, const RuleRecord& original,
                      const NewRecordNames& names) {
    RuleRecord& made = list.appendCopy(original, names);
    // The list's address tells the record's kind, which is what makes the casts valid, so original
    // must come from this list or its makeRecord.
    if (&list == &rules.advances)
        settleNewAdvance(rules.advances, static_cast<AdvanceRecord&>(made));
    else if (&list == &rules.units)
        addOwnMedia(static_cast<UnitRecord&>(made), static_cast<const UnitRecord&>(original),
                    rules.names);
    else if (&list == &rules.wonders)
        addOwnMovie(static_cast<WonderRecord&>(made), static_cast<const WonderRecord&>(original),
                    rules.wonders);
    else if (&list == &rules.terrain)
        settleNewTerrain(static_cast<TerrainRecord&>(made),
                         static_cast<const TerrainRecord&>(original));
    joinDependentsOf(rules.advances, original, made);
    if (&list == &rules.advances)
        rules.advances.computeTotalCosts();
    return made;
}

RuleRecord& newFirstRecord(RuleSet& rules, RecordList& list, const NewRecordNames& names) {
    // No advance counts blank among its dependents, so joinDependentsOf adds nothing for the first
    // record.
    const std::unique_ptr<RuleRecord> blank = list.makeRecord();
    return newRecord(rules, list, *blank, names);
}

int deleteRecord(RuleSet& rules, RecordList& list, RuleRecord& record) {
    if (record.loadedFromFile != 0 || list.indexOf(&record) < 0)
        return 0;
    if (&list == &rules.units)
        removeOwnMedia(static_cast<UnitRecord&>(record), rules.units, rules.names);
    else if (&list == &rules.wonders)
        removeOwnMovie(static_cast<WonderRecord&>(record), rules.wonders);
    // Must come before removeRecord destroys the record, or dependents and resolved references
    // would keep pointers to it.
    forgetRecord(rules, list, record);
    list.removeRecord(record);
    if (&list == &rules.advances)
        rules.advances.computeTotalCosts();
    return 1;
}

} // namespace velmora
