// Loading: string files first, then the three ID tables, then for each record kind its
// icon file before its record file, because later files are resolved against earlier ones.

#include "ruleset/progress_window.h"
#include "ruleset/rule_set.h"

#include <functional>
#include <vector>

namespace velmora {

namespace {

// One file of the load, after the string files. Its progress label and its failure name
// are the file's name.
struct LoadStep {
    int position; // in gamefile.txt
    // Reads the file at its admitted path; 0 stops the load.
    std::function<int(const std::string&)> read;
    // Binds what was read (also when the name was refused); false stops the load.
    std::function<bool()> bind = {};
    // What a name refused as lying outside its folder does instead of the reading; by
    // default nothing, as for a missing file.
    std::function<void()> refused = {};
};

LoadStep tableStep(RuleSet& rules, TableKind kind) {
    // The tables admit their names themselves; a refusal is shown once all the same.
    return {StringTable::filePosition(static_cast<int>(kind)), [&rules, kind](const std::string&) {
                return rules.names.readTable(static_cast<int>(kind));
            }};
}

LoadStep iconStep(RecordList& list, int position) {
    return {position, [&list](const std::string& path) { return list.readIconFile(path); }};
}

// A record file, then the bindings every kind has and the kind's own (extra).
LoadStep recordStep(RuleSet& rules, RecordList& list, int position,
                    std::function<int(const std::string&)> read, std::function<bool()> extra = {}) {
    return {position, std::move(read), [&rules, &list, extra = std::move(extra)] {
                list.linkNames(rules.names);
                return list.linkIcons() != 0 && (!extra || extra());
            }};
}

// The concept and tile-improvement lists are emptied even when their file is missing or
// refused.
LoadStep nameListStep(RuleSet& rules, RecordList& list, int position, const char* kindWord) {
    LoadStep step =
        recordStep(rules, list, position, [&rules, &list, kindWord](const std::string& path) {
            return list.readNameList(path, rules.names, kindWord);
        });
    step.refused = [&list] { list.records.clear(); };
    return step;
}

std::vector<LoadStep> loadSteps(RuleSet& r) {
    StringTable& names = r.names;
    return {
        tableStep(r, TableKind::Sounds),
        tableStep(r, TableKind::Effects),
        tableStep(r, TableKind::Sprites),
        iconStep(r.advances, gamefile::kAdvanceIcons),
        recordStep(r, r.advances, gamefile::kAdvances,
                   [&r](const std::string& path) { return r.advances.readAdvanceFile(path); }),
        iconStep(r.governments, gamefile::kGovernmentIcons),
        recordStep(
            r, r.governments, gamefile::kGovernments,
            [&r](const std::string& path) { return r.governments.readGovernmentFile(path); }),
        iconStep(r.units, gamefile::kUnitIcons),
        recordStep(
            r, r.units, gamefile::kUnits,
            [&](const std::string& path) {
                return r.units.readUnitFile(path, names, r.governments);
            },
            [&] { return r.units.linkMedia(names) != 0; }),
        iconStep(r.improvements, gamefile::kImprovementIcons),
        recordStep(r, r.improvements, gamefile::kImprovements,
                   [&](const std::string& path) {
                       return r.improvements.readImproveFile(path, names, r.governments);
                   }),
        iconStep(r.wonders, gamefile::kWonderIcons),
        {gamefile::kWonderMovies,
         [&r](const std::string& path) { return r.wonders.readMovieList(path); }},
        recordStep(
            r, r.wonders, gamefile::kWonders,
            [&](const std::string& path) { return r.wonders.readWonderFile(path, names); },
            [&r] { return r.wonders.resolveMovies() != 0; }),
        iconStep(r.terrain, gamefile::kTerrainIcons),
        recordStep(r, r.terrain, gamefile::kTerrain,
                   [&](const std::string& path) { return r.terrain.readTerrainFile(path, names); }),
        iconStep(r.concepts, gamefile::kConceptIcons),
        nameListStep(r, r.concepts, gamefile::kConceptList, "CONCEPT"),
        iconStep(r.tileImprovements, gamefile::kTileImprovementIcons),
        nameListStep(r, r.tileImprovements, gamefile::kTileImprovementList, "TILEIMP"),
    };
}

// A name refused as lying outside its folder reads as a missing file: the reading is
// skipped, the bindings still run on what the list holds.
bool runStep(RuleSet& rules, const LoadStep& step) {
    std::string path;
    if (rules.paths().admittedRuleFilePath(step.position, rules.messages(), path)) {
        if (!step.read(path))
            return false;
    } else if (step.refused) {
        step.refused();
    }
    return !step.bind || step.bind();
}

} // namespace

std::optional<std::string> RuleSet::loadAll() {
    ProgressWindow window(*progress_, "Loading files...");
    const std::string& importName = paths_->fileName(gamefile::kStringImportList);
    window.progress().setFileLabel(importName);
    if (!names.readImportList())
        return importName;

    const int n = static_cast<int>(names.importList.size());
    window.progress().setRange(0, n + 20);
    for (int i = 0; i < n; ++i) {
        StringFile& file = *names.importList[static_cast<std::size_t>(i)];
        window.step(i, file.name);
        names.readStringFile(file);
    }

    int position = n;
    for (const LoadStep& step : loadSteps(*this)) {
        const std::string& name = paths_->fileName(step.position);
        window.step(position++, name);
        if (!runStep(*this, step))
            return name;
    }
    return std::nullopt;
}

} // namespace velmora
