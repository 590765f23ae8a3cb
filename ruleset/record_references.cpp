/*
 * Walks the fields that name advances and governments and rewrites or empties the ones that mean a
 * given record. A reference has two halves, a resolved pointer and identifier text: pointers are
 * matched by address, while text counts only when reachedBy finds that a lookup of it would end at
 * this record. Renaming an advance rewrites text alone; forgetting one empties both halves. The
 * record must still be in its list, since reachedBy looks for it there.
 */
#include "ruleset/record_references.h"

#include "records/government_references.h"
#include "ruleset/reference_fields.h"

#include <algorithm>

namespace velmora {
namespace {

// Replaces each identifier of ids equal to oldId by newId, or drops it when newId is null.
void replaceIds(PackedStringList& ids, std::string_view oldId, const std::string* newId) {
    if (std::find(ids.begin(), ids.end(), oldId) == ids.end())
        return;
    PackedStringList replaced;
    // Order and repeats are kept: with A, B, A and oldId A, a newId of C gives C, B, C, and null
    // gives just B.
    for (std::string_view id : ids) {
        if (id != oldId)
            replaced.push_back(id);
        else if (newId)
            replaced.push_back(*newId);
    }
    ids = std::move(replaced);
}

// Whether lookups by id reach record: no record before it in list has that identifier.
bool reachedBy(const RecordList& list, const RuleRecord& record, std::string_view id) {
    for (const auto& other : list.records) {
        // Tested by address before identifiers are compared, so the answer is the same whether or
        // not the record has already taken its new identifier. With X held by records 0 and 2,
        // record 0 is reached by X and record 2 is not.
        if (other.get() == &record)
            return true;
        if (other && other->identifier() == id)
            return false;
    }
    return false;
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
    const std::string_view id = advance.identifier();
    std::vector<AdvanceRecord*> prerequisites;
    PackedStringList ids;
    for (std::size_t slot = 0; slot < other.prerequisiteIds.size(); ++slot) {
        AdvanceRecord* resolved =
            slot < other.prerequisites.size() ? other.prerequisites[slot] : nullptr;
        // A resolved slot is judged by its pointer alone; the text decides only for an unresolved
        // one. A slot bound to a namesake of advance therefore stays.
        if (resolved == &advance || (!resolved && byId && other.prerequisiteIds[slot] == id))
            continue;
        // The two lists shrink together. From ids A, B, C with pointers a, null, c, dropping a
        // leaves B, C with null, c.
        if (slot < other.prerequisites.size())
            prerequisites.push_back(resolved);
        ids.push_back(other.prerequisiteIds[slot]);
    }
    // The sizes have to be compared before prerequisiteIds is replaced, as the shortened list
    // could no longer match.
    if (other.prerequisites.size() == other.prerequisiteIds.size())
        other.prerequisites = std::move(prerequisites);
    else
        other.prerequisites.clear(); // not resolved yet: nothing to keep in step
    other.prerequisiteIds = std::move(ids);
}

void forgetAdvance(RuleSet& rules, const AdvanceRecord& advance) {
    const std::string id(advance.identifier());
    const bool byId = reachedBy(rules.advances, advance, id);
    auto named = [&](std::string_view text) { return byId && text == id; };

    forEachAdvanceField(rules, [&](const AdvanceField& field) {
        if (field.field == RefField::Prerequisites) {
            dropPrerequisite(static_cast<AdvanceRecord&>(field.record), advance, byId);
        } else if (field.ids) {
            std::vector<AdvanceRecord*>& resolved = *field.resolved;
            resolved.erase(std::remove(resolved.begin(), resolved.end(), &advance), resolved.end());
            // Without byId the text leads to an earlier advance of the same identifier, so it has
            // to stay although the pointer is gone.
            if (byId)
                replaceIds(*field.ids, id, nullptr);
        } else if (*field.reference == &advance || named(*field.id)) {
            *field.reference = nullptr;
            // An empty id counts as no advance, so a later resolution has nothing to bind again.
            field.id->clear();
        }
    });
}

void forgetGovernmentEverywhere(RuleSet& rules, const GovernmentRecord& government) {
    const std::string id(government.identifier());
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
    // The resolved pointers stay as they are: the advance is the same object under either
    // identifier.
    forEachAdvanceField(rules, [&](const AdvanceField& field) {
        if (field.ids)
            replaceIds(*field.ids, oldId, &newId);
        else if (*field.id == oldId)
            *field.id = newId;
    });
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
