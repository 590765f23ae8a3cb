#include "ruleset/record_references.h"

#include "records/government_references.h"

#include <algorithm>

namespace velmora {
namespace {

// Whether lookups by id reach record: no record before it in list has that identifier.
bool reachedBy(const RecordList& list, const RuleRecord& record, const std::string& id) {
    for (const auto& other : list.records) {
        if (other.get() == &record)
            return true;
        if (other && other->identifier() == id)
            return false;
    }
    return false;
}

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

void renameGovernmentReferences(RuleSet& rules, const GovernmentRecord& government,
                                const std::string& oldId, const std::string& newId) {
    if (oldId == newId || !reachedBy(rules.governments, government, oldId))
        return;
    for (int i = 0; i < rules.units.size(); ++i)
        renameGovernment(rules.units.at(i), oldId, newId);
    for (int i = 0; i < rules.improvements.size(); ++i)
        renameGovernment(rules.improvements.at(i), oldId, newId);
}

// Drops every prerequisite slot that is advance, or that names it when byId.
void dropPrerequisite(AdvanceRecord& other, const AdvanceRecord& advance, bool byId) {
    const std::string& id = advance.identifier();
    std::vector<AdvanceRecord*> prerequisites;
    std::vector<std::string> ids;
    for (std::size_t slot = 0; slot < other.prerequisiteIds.size(); ++slot) {
        AdvanceRecord* resolved =
            slot < other.prerequisites.size() ? other.prerequisites[slot] : nullptr;
        if (resolved == &advance || (!resolved && byId && other.prerequisiteIds[slot] == id))
            continue;
        if (slot < other.prerequisites.size())
            prerequisites.push_back(resolved);
        ids.push_back(other.prerequisiteIds[slot]);
    }
    if (other.prerequisites.size() == other.prerequisiteIds.size())
        other.prerequisites = std::move(prerequisites);
    else
        other.prerequisites.clear(); // not resolved yet: nothing to keep in step
    other.prerequisiteIds = std::move(ids);
}

void forgetAdvance(RuleSet& rules, const AdvanceRecord& advance) {
    const std::string id = advance.identifier();
    const bool byId = reachedBy(rules.advances, advance, id);
    auto named = [&](const std::string& text) { return byId && text == id; };

    for (int i = 0; i < rules.advances.size(); ++i)
        dropPrerequisite(rules.advances.at(i), advance, byId);
    forEachAdvanceList(
        rules, [&](std::vector<AdvanceRecord*>& resolved, std::vector<std::string>& ids) {
            resolved.erase(std::remove(resolved.begin(), resolved.end(), &advance), resolved.end());
            ids.erase(std::remove_if(ids.begin(), ids.end(), named), ids.end());
        });
    for (int i = 0; i < rules.terrain.size(); ++i) {
        TerrainRecord& terrain = rules.terrain.at(i);
        if (terrain.transformAddAdvance == &advance || named(terrain.transformAddAdvanceId)) {
            terrain.transformAddAdvance = nullptr;
            terrain.transformAddAdvanceId.clear();
        }
        if (terrain.transformRemoveAdvance == &advance || named(terrain.transformRemoveAdvanceId)) {
            terrain.transformRemoveAdvance = nullptr;
            terrain.transformRemoveAdvanceId.clear();
        }
    }
}

void forgetGovernmentEverywhere(RuleSet& rules, const GovernmentRecord& government) {
    const std::string id = government.identifier();
    const bool byId = reachedBy(rules.governments, government, id);
    for (int i = 0; i < rules.units.size(); ++i)
        forgetGovernment(rules.units.at(i), government, id, byId);
    for (int i = 0; i < rules.improvements.size(); ++i)
        forgetGovernment(rules.improvements.at(i), government, id, byId);
}

} // namespace

void renameReferences(RuleSet& rules, const RecordList& list, const RuleRecord& record,
                      const std::string& oldId, const std::string& newId) {
    if (&list == &rules.advances)
        renameAdvanceReferences(rules, static_cast<const AdvanceRecord&>(record), oldId, newId);
    else if (&list == &rules.governments)
        renameGovernmentReferences(rules, static_cast<const GovernmentRecord&>(record), oldId,
                                   newId);
}

void renameAdvanceReferences(RuleSet& rules, const AdvanceRecord& advance, const std::string& oldId,
                             const std::string& newId) {
    if (oldId == newId || !reachedBy(rules.advances, advance, oldId))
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

void forgetRecord(RuleSet& rules, const RecordList& list, const RuleRecord& record) {
    for (int i = 0; i < rules.advances.size(); ++i)
        rules.advances.at(i).removeDependent(&record);
    if (&list == &rules.advances)
        forgetAdvance(rules, static_cast<const AdvanceRecord&>(record));
    else if (&list == &rules.governments)
        forgetGovernmentEverywhere(rules, static_cast<const GovernmentRecord&>(record));
}

} // namespace velmora
