// Loading: string files first, then the three ID tables, then for each record kind its
// icon file before its record file, because later files are resolved against earlier ones.

#include "ruleset/progress_window.h"
#include "ruleset/rule_set.h"

namespace velmora {

std::optional<std::string> RuleSet::loadAll() {
    ProgressWindow window(*progress_, "Loading files...");
    GamePaths& paths = *paths_;

    const std::string& importName = paths.fileName(gamefile::kStringImportList);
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

    // One step per file: the position is n + offset, the label and the failure name are
    // the file's name. A name refused as lying outside its folder reads as a missing
    // file: the reading is skipped, the bindings still run on what the list holds.
    int offset = 0;
    auto begin = [&](int position) -> const std::string& {
        window.step(n + offset++, paths.fileName(position));
        return paths.fileName(position);
    };
    auto readIcons = [&](RecordList& list, int position) {
        begin(position);
        std::string path;
        return !paths.admittedRuleFilePath(position, *messages_, path) ||
               list.readIconFile(path) != 0;
    };
    // Runs read on the admitted path (or nothing for a refused name), then the name and
    // icon bindings; false when the reading or the icon binding failed.
    auto readRecords = [&](RecordList& list, int position, auto&& read) {
        begin(position);
        std::string path;
        if (paths.admittedRuleFilePath(position, *messages_, path) && !read(path))
            return false;
        list.linkNames(names);
        return list.linkIcons() != 0;
    };

    for (int kind = 0; kind < 3; ++kind) {
        const int position = StringTable::filePosition(kind);
        begin(position);
        if (!names.readTable(kind))
            return paths.fileName(position);
    }

    if (!readIcons(advances, gamefile::kAdvanceIcons))
        return paths.fileName(gamefile::kAdvanceIcons);
    if (!readRecords(advances, gamefile::kAdvances,
                     [&](const std::string& path) { return advances.readAdvanceFile(path); }))
        return paths.fileName(gamefile::kAdvances);

    if (!readIcons(governments, gamefile::kGovernmentIcons))
        return paths.fileName(gamefile::kGovernmentIcons);
    if (!readRecords(governments, gamefile::kGovernments,
                     [&](const std::string& path) { return governments.readGovernmentFile(path); }))
        return paths.fileName(gamefile::kGovernments);

    if (!readIcons(units, gamefile::kUnitIcons))
        return paths.fileName(gamefile::kUnitIcons);
    if (!readRecords(units, gamefile::kUnits,
                     [&](const std::string& path) {
                         return units.readUnitFile(path, names, governments);
                     }) ||
        !units.linkMedia(names))
        return paths.fileName(gamefile::kUnits);

    if (!readIcons(improvements, gamefile::kImprovementIcons))
        return paths.fileName(gamefile::kImprovementIcons);
    if (!readRecords(improvements, gamefile::kImprovements, [&](const std::string& path) {
            return improvements.readImproveFile(path, names, governments);
        }))
        return paths.fileName(gamefile::kImprovements);

    if (!readIcons(wonders, gamefile::kWonderIcons))
        return paths.fileName(gamefile::kWonderIcons);
    {
        begin(gamefile::kWonderMovies);
        std::string path;
        if (paths.admittedRuleFilePath(gamefile::kWonderMovies, *messages_, path) &&
            !wonders.readMovieList(path))
            return paths.fileName(gamefile::kWonderMovies);
    }
    if (!readRecords(
            wonders, gamefile::kWonders,
            [&](const std::string& path) { return wonders.readWonderFile(path, names); }) ||
        !wonders.resolveMovies())
        return paths.fileName(gamefile::kWonders);

    if (!readIcons(terrain, gamefile::kTerrainIcons))
        return paths.fileName(gamefile::kTerrainIcons);
    if (!readRecords(terrain, gamefile::kTerrain,
                     [&](const std::string& path) { return terrain.readTerrainFile(path, names); }))
        return paths.fileName(gamefile::kTerrain);

    // The name lists are emptied even when their file is missing or refused.
    auto readNames = [&](RecordList& list, int position, const char* kindWord) {
        begin(position);
        std::string path;
        if (!paths.admittedRuleFilePath(position, *messages_, path))
            list.records.clear();
        else if (!list.readNameList(path, names, kindWord))
            return false;
        list.linkNames(names);
        return list.linkIcons() != 0;
    };
    if (!readIcons(concepts, gamefile::kConceptIcons))
        return paths.fileName(gamefile::kConceptIcons);
    if (!readNames(concepts, gamefile::kConceptList, "CONCEPT"))
        return paths.fileName(gamefile::kConceptList);

    if (!readIcons(tileImprovements, gamefile::kTileImprovementIcons))
        return paths.fileName(gamefile::kTileImprovementIcons);
    if (!readNames(tileImprovements, gamefile::kTileImprovementList, "TILEIMP"))
        return paths.fileName(gamefile::kTileImprovementList);

    return std::nullopt;
}

} // namespace velmora
