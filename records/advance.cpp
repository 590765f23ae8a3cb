/*
 * Turns the identifiers that advances and other rule records hold as text into direct pointers,
 * and keeps the reverse links from an advance to the records that depend on it. An index built
 * once from the list serves a whole pass of lookups, so each identifier needs no search of its
 * own. Linking fills both directions together, and unlinking empties both. A separate fixed table
 * pairs the branch keys with their display names.
 */
#include "records/advance.h"

namespace velmora {

int AdvanceRecord::addDependent(RuleRecord* record) {
    return dependents.add(record) ? 1 : 0;
}

int AdvanceRecord::removeDependent(const RuleRecord* record) {
    return dependents.remove(record) ? 1 : 0;
}

void AdvanceRecord::copyFrom(const AdvanceRecord& other) {
    if (&other == this)
        return;
    copyBaseFrom(other);
    copyFields(advanceFields(), *this, other);
    dependents = other.dependents;
    visited = other.visited;
}

AdvanceList::AdvanceList(Messages& messages)
    : TypedRecordList<AdvanceRecord>(messages),
      branches{{{"BRANCH_PHYSICAL_SCIENCE", "Physical Science"},
                {"BRANCH_FLIGHT", "Flight"},
                {"BRANCH_CONSTRUCTION", "Construction"},
                {"BRANCH_DEFENSIVE_WAR", "Defensive War"},
                {"BRANCH_SEA", "Sea"},
                {"BRANCH_AGGRESSIVE_WAR", "Aggressive War"},
                {"BRANCH_CULTURAL_ADVANCEMENT", "Cultural Advancement"},
                {"BRANCH_MECHANICAL_DISCOVERIES", "Mechanical Discoveries"},
                {"BRANCH_ELECTRICITY", "Electricity"},
                {"BRANCH_MEDICINE", "Medicine"},
                {"BRANCH_ECONOMICS", "Economics"},
                {"BRANCH_GOVERNMENT", "Government"}}} {}

// Compares against one column only: "BRANCH_SEA" is found with byKey true, "Sea" with it false.
// Null when nothing matches.
const AdvanceBranch* AdvanceList::findBranch(std::string_view text, bool byKey) const {
    for (const AdvanceBranch& branch : branches) {
        if ((byKey ? branch.key : branch.displayName) == text)
            return &branch;
    }
    return nullptr;
}

AdvanceRecord* AdvanceList::findAdvance(std::string_view identifier) {
    return find(identifier, true);
}

// The index holds plain pointers to the records, so it must not be used once a record it names is
// gone.
AdvanceIndex AdvanceList::identifierIndex() {
    AdvanceIndex index;
    index.reserve(records.size());
    for (int i = 0; i < size(); ++i) {
        AdvanceRecord& advance = at(i);
        index.emplace(advance.identifier(), &advance); // keeps the first of each identifier
    }
    return index;
}

AdvanceRecord* AdvanceList::lookup(const AdvanceIndex& index, std::string_view identifier) {
    auto found = index.find(identifier);
    return found == index.end() ? nullptr : found->second;
}

// Unknown identifiers are skipped, so refs can end up shorter than ids and positions need not
// match. New pointers go after whatever refs already holds. A null dependent leaves the advances'
// reverse links alone.
void resolveAdvanceIds(const AdvanceIndex& index, const PackedStringList& ids,
                       std::vector<AdvanceRecord*>& refs, RuleRecord* dependent) {
    for (std::string_view id : ids) {
        AdvanceRecord* advance = AdvanceList::lookup(index, id);
        if (!advance)
            continue;
        refs.push_back(advance);
        if (dependent)
            advance->addDependent(dependent);
    }
}

AdvanceRecord* AdvanceList::resolvePrerequisites() {
    const AdvanceIndex index = identifierIndex();
    AdvanceRecord* lastUnresolved = nullptr;
    for (int i = 0; i < size(); ++i) {
        AdvanceRecord& advance = at(i);
        // One slot per identifier, null until resolved: with a known first and an unknown second
        // identifier the result is {advance, null}, so slots still line up with prerequisiteIds.
        advance.prerequisites.assign(advance.prerequisiteIds.size(), nullptr);
        for (std::size_t slot = 0; slot < advance.prerequisiteIds.size(); ++slot) {
            AdvanceRecord* prerequisite = lookup(index, advance.prerequisiteIds[slot]);
            if (prerequisite) {
                advance.prerequisites[slot] = prerequisite;
                prerequisite->addDependent(&advance);
            } else {
                // Later failures overwrite earlier ones; null at the end means every slot was
                // resolved.
                lastUnresolved = &advance;
            }
        }
    }
    return lastUnresolved;
}

// Dependents are emptied whole, including those that resolveAdvanceIds registered for other
// records.
void AdvanceList::unlinkPrerequisites() {
    for (int i = 0; i < size(); ++i) {
        AdvanceRecord& advance = at(i);
        // Swapping with an empty vector also gives up its storage, which clear() would keep.
        std::vector<AdvanceRecord*>().swap(advance.prerequisites);
        advance.dependents.clear();
    }
}

void AdvanceList::clearVisited() {
    for (int i = 0; i < size(); ++i)
        at(i).visited = 0;
}

} // namespace velmora
