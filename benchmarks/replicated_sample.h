#pragma once
// The sample installation made some times larger in memory, for benchmarks: every advance,
// unit, government, improvement, wonder and terrain repeated with a suffix ("_1", "_2",
// ...) on its identifier, name and icon, each copy requiring and enabled by the advances
// of its own copy, then re-validated, so lists, dependents and lookups all grow alike.

#include "records/advance.h"
#include "ruleset/rule_set.h"

#include <memory>
#include <string>
#include <string_view>

namespace velmora::bench {

inline void suffixIds(PackedStringList& ids, const std::string& suffix) {
    PackedStringList suffixed;
    for (std::string_view id : ids)
        suffixed.push_back(id != "NULL" && !id.empty() ? std::string(id) + suffix
                                                       : std::string(id));
    ids = std::move(suffixed);
}

template <class Record, class List, class Fix> void replicate(List& list, int copies, Fix fixIds) {
    const int original = list.size();
    for (int copy = 1; copy < copies; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        for (int i = 0; i < original; ++i) {
            list.newNames.emplace_back();
            TableEntry* name = &list.newNames.back();
            list.icons.push_back(std::make_unique<IconEntry>());
            IconEntry* icon = list.icons.back().get();
            ++list.iconCount;
            auto record = std::make_unique<Record>();
            record->nameEntry = name;
            record->iconEntry = icon;
            record->copyFrom(list.at(i));
            name->setId(std::string(name->id()) + suffix);
            name->setValue(std::string(name->value()) + " " + std::to_string(copy));
            icon->setId(std::string(icon->id()) + suffix);
            record->id = name->id();
            record->iconId = icon->id();
            record->loadedFromFile = 1;
            fixIds(*record, suffix);
            list.records.push_back(std::move(record));
            ++list.recordCount;
        }
    }
}

template <class Record> void fixAdvanceLists(Record& record, const std::string& suffix) {
    record.enablingAdvances.clear();
    record.obsoleteAdvances.clear();
    suffixIds(record.enablingAdvanceIds, suffix);
    suffixIds(record.obsoleteAdvanceIds, suffix);
}

// The loaded rule set `copies` times its size; false when the units' media do not bind.
inline bool replicateSample(RuleSet& rules, int copies) {
    replicate<AdvanceRecord>(rules.advances, copies, [](AdvanceRecord& r, const std::string& s) {
        r.prerequisites.clear();
        r.dependents.clear();
        suffixIds(r.prerequisiteIds, s);
    });
    replicate<UnitRecord>(rules.units, copies, fixAdvanceLists<UnitRecord>);
    replicate<GovernmentRecord>(rules.governments, copies, fixAdvanceLists<GovernmentRecord>);
    replicate<ImprovementRecord>(rules.improvements, copies, fixAdvanceLists<ImprovementRecord>);
    replicate<WonderRecord>(rules.wonders, copies, fixAdvanceLists<WonderRecord>);
    replicate<TerrainRecord>(rules.terrain, copies, [](TerrainRecord& r, const std::string& s) {
        r.transformAddAdvance = nullptr;
        r.transformRemoveAdvance = nullptr;
        if (!r.transformAddAdvanceId.empty())
            r.transformAddAdvanceId += s;
        if (!r.transformRemoveAdvanceId.empty())
            r.transformRemoveAdvanceId += s;
    });
    rules.unlinkReferences();
    rules.validateReferences();
    // The copies name the sprites and sounds of their originals, as loading binds them.
    return rules.units.linkMedia(rules.names) == 1;
}

} // namespace velmora::bench
