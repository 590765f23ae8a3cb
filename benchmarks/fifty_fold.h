#pragma once
// An installation fifty times the sample's size, for the benchmarks: the sample is loaded
// and every advance, unit, government, improvement, wonder and terrain repeated fifty times
// (each copy with its own name and icon entry, requiring and enabled by the advances of
// its own copy), so lists, dependents, references and look-ups all grow fifty-fold.

#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "platform/file_system.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::bench {

constexpr int kCopies = 50;

inline void suffixIds(std::vector<std::string>& ids, const std::string& suffix) {
    for (std::string& id : ids)
        if (id != "NULL" && !id.empty())
            id += suffix;
}

template <class Record, class List, class Fix> void replicate(List& list, Fix fixIds) {
    const int original = list.size();
    for (int copy = 1; copy < kCopies; ++copy) {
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
            name->id += suffix;
            name->value += " " + std::to_string(copy);
            icon->id += suffix;
            record->id = name->id;
            record->iconId = icon->id;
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

// Every record kind of rules repeated, references resolved again and the units bound to
// the sprites and sounds of their originals, as loading binds them. False when binding
// failed.
inline bool replicateFiftyFold(RuleSet& rules) {
    replicate<AdvanceRecord>(rules.advances, [](AdvanceRecord& r, const std::string& s) {
        r.prerequisites.clear();
        r.dependents.clear();
        suffixIds(r.prerequisiteIds, s);
    });
    replicate<UnitRecord>(rules.units, fixAdvanceLists<UnitRecord>);
    replicate<GovernmentRecord>(rules.governments, fixAdvanceLists<GovernmentRecord>);
    replicate<ImprovementRecord>(rules.improvements, fixAdvanceLists<ImprovementRecord>);
    replicate<WonderRecord>(rules.wonders, fixAdvanceLists<WonderRecord>);
    replicate<TerrainRecord>(rules.terrain, [](TerrainRecord& r, const std::string& s) {
        r.transformAddAdvance = nullptr;
        r.transformRemoveAdvance = nullptr;
        if (!r.transformAddAdvanceId.empty())
            r.transformAddAdvanceId += s;
        if (!r.transformRemoveAdvanceId.empty())
            r.transformRemoveAdvanceId += s;
    });
    rules.unlinkReferences();
    rules.validateReferences();
    return rules.units.linkMedia(rules.names) == 1;
}

// The sample installation of the source tree, loaded and made fifty times its size.
struct FiftyFoldSample {
    FiftyFoldSample() {
        changeDirectory(VELMORA_SOURCE_DIR "/examples");
        ok = openInstallation(paths, messages) == 1;
        rules = std::make_unique<RuleSet>(paths, messages, progress);
        ok = ok && loadInstallation(*rules) == 1 && replicateFiftyFold(*rules);
    }

    RecordingMessages messages;
    NoProgress progress;
    GamePaths paths;
    std::unique_ptr<RuleSet> rules;
    bool ok = false;
};

} // namespace velmora::bench
