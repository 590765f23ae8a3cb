/*
 * Ties each RefKind to its name and its list, and walks the fields through which records name
 * advances. The walk hands a visitor pointers into the live records, so it can read or change
 * identifiers together with the references resolved from them. The conversions rest on one shared
 * order: enumerators, names and lists must line up.
 */
#include "ruleset/reference_fields.h"

#include <array>

namespace velmora {

const char* kindName(RefKind kind) {
    // Indexed by the enumerator's value, so the names must keep RefKind's order: String is 8 and
    // gives "string".
    static constexpr std::array<const char*, 15> kNames = {
        "advance", "government", "unit",  "improvement", "wonder", "terrain", "concept", "tileimp",
        "string",  "icon",       "sound", "effect",      "sprite", "movie",   "file"};
    return kNames[static_cast<std::size_t>(kind)];
}

RecordList& recordList(RuleSet& rules, RefKind kind) {
    // Needs a record kind, 0 to 7; the table kinds and File have no record list.
    return *rules.recordLists()[static_cast<std::size_t>(kind)];
}

RefKind recordKind(const RuleSet& rules, const RecordList& list) {
    const std::array<const RecordList*, 8> lists = {
        &rules.advances, &rules.governments, &rules.units,    &rules.improvements,
        &rules.wonders,  &rules.terrain,     &rules.concepts, &rules.tileImprovements};
    // Lists are compared by address, so a copy of one gives File; &rules.units matches at 2, which
    // is RefKind::Unit.
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i] == &list)
            return static_cast<RefKind>(i);
    return RefKind::File;
}

bool namesNoAdvance(std::string_view id) {
    return id.empty() || id == "NULL";
}

namespace {

using Visit = std::function<void(const AdvanceField&)>;

template <class List> void visitEnablingAndObsolete(List& list, RefKind kind, const Visit& visit) {
    for (int i = 0; i < list.size(); ++i) {
        auto& record = list.at(i);
        visit({kind, i, record, RefField::Enabling, &record.enablingAdvanceIds,
               &record.enablingAdvances});
        visit({kind, i, record, RefField::Obsolete, &record.obsoleteAdvanceIds,
               &record.obsoleteAdvances});
    }
}

} // namespace

void forEachAdvanceField(RuleSet& rules, const Visit& visit) {
    for (int i = 0; i < rules.advances.size(); ++i) {
        AdvanceRecord& advance = rules.advances.at(i);
        visit({RefKind::Advance, i, advance, RefField::Prerequisites, &advance.prerequisiteIds,
               &advance.prerequisites});
    }
    visitEnablingAndObsolete(rules.governments, RefKind::Government, visit);
    visitEnablingAndObsolete(rules.units, RefKind::Unit, visit);
    visitEnablingAndObsolete(rules.improvements, RefKind::Improvement, visit);
    visitEnablingAndObsolete(rules.wonders, RefKind::Wonder, visit);
    for (int i = 0; i < rules.terrain.size(); ++i) {
        TerrainRecord& terrain = rules.terrain.at(i);
        // A transform holds one identifier, so ids and resolved stay null; a visitor tells it from
        // a list by which pointers are set.
        AdvanceField add{RefKind::Terrain, i, terrain, RefField::TransformAdd};
        add.id = &terrain.transformAddAdvanceId;
        add.reference = &terrain.transformAddAdvance;
        visit(add);
        AdvanceField remove{RefKind::Terrain, i, terrain, RefField::TransformRemove};
        remove.id = &terrain.transformRemoveAdvanceId;
        remove.reference = &terrain.transformRemoveAdvance;
        visit(remove);
    }
}

} // namespace velmora
