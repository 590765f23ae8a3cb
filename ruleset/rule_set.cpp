/*
 * Builds the rule set, drops and rebuilds the links from records to advances, and gathers the
 * names that records still hold. For a reload, unlinkReferences comes first and validateReferences
 * afterwards, so that no link from the previous load is kept.
 */
#include "ruleset/rule_set.h"

namespace velmora {

RuleSet::RuleSet(GamePaths& paths, Messages& messages, Progress& progress)
    : paths_(&paths), messages_(&messages), progress_(&progress), advances(messages),
      governments(messages, advances), units(messages, advances), improvements(messages, advances),
      wonders(messages, advances), terrain(messages, advances), concepts(messages),
      tileImprovements(messages), names(paths, messages) {}

void RuleSet::unlinkReferences() {
    advances.unlinkPrerequisites();
    governments.unlinkAdvances();
    units.unlinkAdvances();
    improvements.unlinkAdvances();
    wonders.unlinkAdvances();
    terrain.unlinkAdvances();
}

int RuleSet::validateReferences() {
    if (AdvanceRecord* advance = advances.resolvePrerequisites())
        messages_->show("Prerequisite of " + std::string(advance->displayName()) + " not found");
    // Runs after the prerequisites are resolved, and even when one of them was not found, so a
    // single call can show both messages.
    if (AdvanceRecord* advance = advances.computeTotalCosts())
        messages_->show(std::string(advance->displayName()) + " is a prerequisite of itself!");
    // The other kinds report no record, so no message can follow these.
    governments.resolveAdvances();
    units.resolveAdvances();
    improvements.resolveAdvances();
    wonders.resolveAdvances();
    terrain.resolveAdvances();
    return 0;
}

RuleSet::NewNames RuleSet::newNames() const {
    NewNames names;
    for (const RecordList* list : std::initializer_list<const RecordList*>{
             &advances, &units, &governments, &improvements, &wonders, &terrain}) {
        names.lists.push_back(&list->newNames);
        // Empty slots and records without a name entry are passed over; an entry shared by several
        // records is held once, as held is a set.
        for (const std::unique_ptr<RuleRecord>& record : list->records)
            if (record && record->nameEntry)
                names.held.insert(record->nameEntry);
    }
    return names;
}

} // namespace velmora
