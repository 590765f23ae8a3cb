/*
 * Keeps the references to an advance consistent, which other records hold twice: as identifier
 * texts and as pointers resolved from them. Renaming rewrites only the texts, since the pointers
 * still lead to the same record; forgetting a record strips both. Texts are touched only while a
 * lookup of the identifier yields this very advance, so both functions have to run while it can
 * still be found in the rule set.
 */
#include "editor/record_references.h"

#include <algorithm>

namespace velmora {
namespace {

// Calls visit(resolved, ids) for each enabling and obsolete list of the other kinds.
template <class Visit> void forEachAdvanceList(RuleSet& rules, Visit visit) {
    auto lists = [&](auto& list) {
        for (int i = 0; i < list.size(); ++i) {
            auto& record = list.at(i);
            visit(record.enablingAdvances, record.enablingAdvanceIds);
            visit(record.obsoleteAdvances, record.obsoleteAdvanceIds);
        }
    };
    lists(rules.governments);
    lists(rules.units);
    lists(rules.improvements);
    lists(rules.wonders);
}

} // namespace

void renameAdvanceReferences(RuleSet& rules, const AdvanceRecord& advance, const std::string& oldId,
                             const std::string& newId) {
    // When two advances share an identifier, the texts belong to the one the lookup finds, so
    // renaming the other changes nothing here.
    if (oldId == newId || rules.advances.findAdvance(oldId) != &advance)
        return;
    auto rename = [&](std::string& id) {
        if (id == oldId)
            id = newId;
    };
    for (int i = 0; i < rules.advances.size(); ++i)
        for (std::string& id : rules.advances.at(i).prerequisiteIds)
            rename(id);
    forEachAdvanceList(rules, [&](std::vector<AdvanceRecord*>&, std::vector<std::string>& ids) {
        std::for_each(ids.begin(), ids.end(), rename);
    });
    for (int i = 0; i < rules.terrain.size(); ++i) {
        rename(rules.terrain.at(i).transformAddAdvanceId);
        rename(rules.terrain.at(i).transformRemoveAdvanceId);
    }
}

void forgetRecord(RuleSet& rules, const RuleRecord& record) {
    for (int i = 0; i < rules.advances.size(); ++i)
        rules.advances.at(i).removeDependent(&record);

    // Dependents can be of other kinds, hence the loop above for every record; what follows
    // concerns advances alone.
    const auto* advance = dynamic_cast<const AdvanceRecord*>(&record);
    if (!advance)
        return;
    // References by identifier reached this advance only if it was the first with it.
    const std::string id = advance->identifier();
    const bool byId = rules.advances.findAdvance(id) == advance;
    auto named = [&](const std::string& text) { return byId && text == id; };

    for (int i = 0; i < rules.advances.size(); ++i) {
        AdvanceRecord& other = rules.advances.at(i);
        std::vector<AdvanceRecord*> prerequisites;
        std::vector<std::string> ids;
        for (std::size_t slot = 0; slot < other.prerequisiteIds.size(); ++slot) {
            AdvanceRecord* resolved =
                slot < other.prerequisites.size() ? other.prerequisites[slot] : nullptr;
            // A resolved slot is judged by its pointer, so a same-named prerequisite that leads to
            // another advance stays. The text decides only where there is no pointer. With ids {A,
            // B} and pointers {a, null}, forgetting a leaves {B} and {null}.
            if (resolved == advance || (!resolved && named(other.prerequisiteIds[slot])))
                continue;
            if (slot < other.prerequisites.size())
                prerequisites.push_back(resolved);
            ids.push_back(other.prerequisiteIds[slot]);
        }
        // This compares the sizes from before the removal, so it must precede the assignment of
        // the shortened ids below.
        if (other.prerequisites.size() == other.prerequisiteIds.size())
            other.prerequisites = std::move(prerequisites);
        else
            other.prerequisites.clear(); // not resolved yet: nothing to keep in step
        other.prerequisiteIds = std::move(ids);
    }
    forEachAdvanceList(
        rules, [&](std::vector<AdvanceRecord*>& resolved, std::vector<std::string>& ids) {
            resolved.erase(std::remove(resolved.begin(), resolved.end(), advance), resolved.end());
            ids.erase(std::remove_if(ids.begin(), ids.end(), named), ids.end());
        });
    for (int i = 0; i < rules.terrain.size(); ++i) {
        TerrainRecord& terrain = rules.terrain.at(i);
        // Either match clears both members, so a transform that is still unresolved loses its
        // identifier too.
        if (terrain.transformAddAdvance == advance || named(terrain.transformAddAdvanceId)) {
            terrain.transformAddAdvance = nullptr;
            terrain.transformAddAdvanceId.clear();
        }
        if (terrain.transformRemoveAdvance == advance || named(terrain.transformRemoveAdvanceId)) {
            terrain.transformRemoveAdvance = nullptr;
            terrain.transformRemoveAdvanceId.clear();
        }
    }
}

} // namespace velmora
