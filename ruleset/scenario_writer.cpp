// Writing the rule set as a pack (into the pack folder) or as one scenario of a pack (into
// its scenario folder), asking before a pack or a scenario is overwritten.

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "ruleset/progress_window.h"
#include "ruleset/rule_set.h"

#include <functional>

namespace velmora {

namespace {

// A file's name without its folders, as the caller's message shows it.
std::string withoutFolders(const std::string& name) {
    const std::size_t split = name.find_last_of("\\/");
    return split == std::string::npos ? name : name.substr(split + 1);
}

// "scen%04d"
std::string scenarioFolderName(int number) {
    std::string digits = formatInt(number);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return "scen" + digits;
}

// The first "scen%04d" that names no entry of the working directory.
std::string firstFreeScenarioFolder() {
    for (int number = 0;; ++number) {
        std::string name = scenarioFolderName(number);
        if (!entryExists(name))
            return name;
    }
}

} // namespace

std::optional<std::string> RuleSet::writeScenario() {
    // The folders of all the files written are flushed to disk once, on every way out.
    const FolderSyncBatch folderSync;
    GamePaths& paths = *paths_;
    ScenarioInfo& info = names.scenario;
    // Decided once: writing the pack description recounts the scenarios, yet a scenario
    // written into a new pack still goes into its own folder.
    const bool isPack = info.isPack();
    const int n = static_cast<int>(names.importList.size());

    // A file that cannot be written does not stop the others; the first one is reported.
    std::optional<std::string> firstFailure;
    auto failed = [&](const std::string& name) {
        if (!firstFailure)
            firstFailure = withoutFolders(name);
    };

    ProgressWindow window(*progress_, "Writing files...");
    window.progress().setRange(0, n + 17);
    window.step(0, "Great Library files");

    // Edited Great Library texts go into the game's own data folder, before any folder
    // change and before any question.
    const std::string libraryFolder = paths.libraryWriteFolder();
    for (RecordList* list : std::initializer_list<RecordList*>{&advances, &units, &governments,
                                                               &improvements, &wonders, &terrain}) {
        std::string failure;
        if (!list->writeLibraryTexts(libraryFolder, paths, failure))
            failed(failure);
    }

    if (!changeDirectory(paths.scenarioRoot()))
        return std::string("scenario");
    // From here on everything is written into the pack, which may have come from anyone.
    const WriteConfinement insideThePack;

    const std::string pack = info.packFolder;
    std::string scenario = info.scenarioFolder;
    bool newPack = false;
    if (!entryExists(pack)) {
        if (!createDirectory(pack))
            return pack;
        newPack = true;
        scenario = "scen0000";
    } else if (isPack) {
        if (!messages_->askRisky("Folder " + pack + " exists.\nWould you like to overwrite it?"))
            return firstFailure;
        scenario = "scen0000";
    }

    if (!changeDirectory(pack))
        return pack;

    auto writePackDescription = [&] {
        info.countScenarios();
        if (!info.writeDescription(true))
            failed("packlist.txt");
    };
    if (!entryExists(scenario)) {
        if (!createDirectory(scenario))
            return scenario;
        if (isPack || newPack)
            writePackDescription();
    } else if (isPack) {
        writePackDescription();
    } else {
        if (!messages_->askRisky("Overwrite " + scenario + " ?")) {
            scenario = firstFreeScenarioFolder();
            if (!createDirectory(scenario))
                return scenario;
        }
        if (newPack)
            writePackDescription();
    }

    if (!changeDirectory(scenario))
        return scenario;
    if (!isPack || newPack) {
        if (!info.writeDescription(false))
            failed("Scenario.txt");
    }
    if (isPack && !changeDirectory(".."))
        return pack;

    paths.dataRoot = ".\\";
    // Existing folders and failures are passed over: a file that then cannot be written
    // is reported by name.
    createDirectory(paths.line(3));
    createDirectory(paths.line(4));
    createDirectory(paths.line(3) + "\\" + paths.line(13));
    createDirectory(paths.line(4) + "\\" + paths.line(13));

    if (!names.writeImportList())
        failed(paths.fileName(gamefile::kStringImportList));
    for (int i = 1; i <= n; ++i) {
        StringFile& file = *names.importList[static_cast<std::size_t>(i - 1)];
        window.step(i, file.name);
        if (!names.writeStringFile(file))
            failed(file.name);
    }
    if (!names.appendScenarioStrings({&advances.newNames, &units.newNames, &governments.newNames,
                                      &improvements.newNames, &wonders.newNames,
                                      &terrain.newNames}))
        failed("scen_str.txt");

    struct FileStep {
        int position;
        std::function<int(const std::string&)> write;
    };
    auto table = [&](TableKind kind) {
        return
            [this, kind](const std::string&) { return names.writeTable(static_cast<int>(kind)); };
    };
    auto icons = [](RecordList& list) {
        return [&list](const std::string& path) { return list.writeIconFile(path); };
    };
    const FileStep steps[] = {
        {gamefile::kSoundTable, table(TableKind::Sounds)},
        {gamefile::kEffectTable, table(TableKind::Effects)},
        {gamefile::kSpriteTable, table(TableKind::Sprites)},
        {gamefile::kWonderMovies,
         [this](const std::string& path) { return wonders.writeMovieList(path); }},
        {gamefile::kAdvanceIcons, icons(advances)},
        {gamefile::kUnitIcons, icons(units)},
        {gamefile::kGovernmentIcons, icons(governments)},
        {gamefile::kImprovementIcons, icons(improvements)},
        {gamefile::kWonderIcons, icons(wonders)},
        {gamefile::kTerrainIcons, icons(terrain)},
        {gamefile::kAdvances,
         [this](const std::string& path) { return advances.writeAdvanceFile(path); }},
        {gamefile::kUnits, [this](const std::string& path) { return units.writeUnitFile(path); }},
        {gamefile::kGovernments,
         [this](const std::string& path) { return governments.writeGovernmentFile(path); }},
        {gamefile::kImprovements,
         [this](const std::string& path) { return improvements.writeImproveFile(path); }},
        {gamefile::kWonders,
         [this](const std::string& path) { return wonders.writeWonderFile(path); }},
        {gamefile::kTerrain,
         [this](const std::string& path) { return terrain.writeTerrainFile(path); }},
    };
    int position = n + 1;
    for (const FileStep& step : steps) {
        const std::string& name = paths.fileName(step.position);
        window.step(position++, name);
        // The tables check their names themselves; a refused name is skipped, which is not
        // a failure.
        std::string path;
        if (!paths.admittedRuleFilePath(step.position, *messages_, path))
            continue;
        if (!step.write(path))
            failed(name);
    }
    return firstFailure;
}

} // namespace velmora
