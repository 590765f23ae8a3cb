// Writing the rule set as a pack (into the pack folder) or as one scenario of a pack (into
// its scenario folder), asking before a pack or a scenario is overwritten.

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "ruleset/progress_window.h"
#include "ruleset/rule_set.h"
#include "ruleset/write_targets.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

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

// How choosing the folder ended: in the folder the rule set goes into, with the user
// declining to overwrite the pack (nothing is written), or at a folder that could not be
// made or entered.
struct ChosenFolder {
    enum Outcome { Entered, Declined, Failed };
    Outcome outcome = Entered;
    std::string failedFolder;

    static ChosenFolder failed(std::string folder) { return {Failed, std::move(folder)}; }
};

class ScenarioWriter {
public:
    explicit ScenarioWriter(RuleSet& rules)
        : rules_(rules), paths_(rules.paths()), info_(rules.names.scenario),
          isPack_(info_.isPack()) {}

    std::optional<std::string> write();

private:
    // Finds or makes the pack folder P in the scenario root and enters it.
    ChosenFolder enterPackFolder();
    // Asks before a scenario is written over another; declined, the first free folder.
    void pickScenarioFolder();
    // Makes the scenario folder N in the pack when it is missing, writing packlist.txt as
    // needed.
    ChosenFolder makeScenarioFolder();
    // Steps into the scenario folder (and for a pack back into the pack folder), with the
    // scenario's description.
    ChosenFolder enterWriteFolder();
    ChosenFolder chooseFolder();

    void writeLibraryTexts(const std::string& startFolder);
    void writeStringFiles(ProgressWindow& window);
    void writeRuleFiles(ProgressWindow& window);
    void writePackDescription();

    // A file that cannot be written does not stop the others; the first one is reported.
    // Files are flushed and renamed together at the end, so a failure then is placed
    // among the others by when its file was handed in: before the failure noticed after
    // `fileCount` files when it was one of them.
    void failed(const std::string& name) { noteFailure(2 * batch_.fileCount(), name); }
    void noteFailure(std::size_t when, const std::string& name) {
        if (!firstFailure_ || when < firstFailureWhen_) {
            firstFailure_ = withoutFolders(name);
            firstFailureWhen_ = when;
        }
    }

    // Every file of the write is made durable together at the end, on every way out.
    WriteBatch batch_;
    RuleSet& rules_;
    GamePaths& paths_;
    ScenarioInfo& info_;
    // Decided once: writing the pack description recounts the scenarios, yet a scenario
    // written into a new pack still goes into its own folder.
    const bool isPack_;
    int stringFiles_ = 0;
    std::string scenario_;
    bool newPack_ = false;
    std::optional<std::string> firstFailure_;
    std::size_t firstFailureWhen_ = 0;
};

std::optional<std::string> ScenarioWriter::write() {
    // The second of two files of one name would replace the first, and the pack would not
    // load: nothing is written.
    if (const std::vector<SharedFileSlot> shared = sharedFileSlots(paths_); !shared.empty())
        return paths_.fileName(shared.front().second);
    stringFiles_ = static_cast<int>(rules_.names.importList.size());
    ProgressWindow window(rules_.progress(), "Writing files...");
    window.progress().setRange(0, stringFiles_ + 17);
    // The Great Library texts are named relative to the folder the run started in, which
    // the writer leaves before it writes them.
    const std::string startFolder = currentDirectory();
    if (startFolder.empty() || !changeDirectory(paths_.scenarioRoot()))
        return std::string("scenario");
    // From here on everything is written into the pack, which may have come from anyone.
    const WriteConfinement insideThePack;
    const ChosenFolder chosen = chooseFolder();
    if (chosen.outcome == ChosenFolder::Failed)
        return chosen.failedFolder;
    if (chosen.outcome == ChosenFolder::Declined)
        return std::nullopt; // nothing was written

    // Only now is the write going ahead: a declined question or a folder that could not be
    // made leaves the game's own texts as they were.
    window.step(0, "Great Library files");
    writeLibraryTexts(startFolder);
    writeStringFiles(window);
    writeRuleFiles(window);
    for (const WriteBatch::Failure& failure : batch_.commit())
        noteFailure(2 * failure.order + 1, failure.name);
    return firstFailure_;
}

// Edited Great Library texts go into the game's own data folder, whichever pack or scenario
// the rest goes into. The path is absolute, so the confinement to the pack does not apply:
// the folder is the user's own configuration.
void ScenarioWriter::writeLibraryTexts(const std::string& startFolder) {
    std::string libraryFolder = paths_.libraryWriteFolder();
    if (libraryFolder.front() != '/' && libraryFolder.front() != '\\')
        libraryFolder = startFolder + "/" + libraryFolder;
    for (RecordList* list : std::initializer_list<RecordList*>{
             &rules_.advances, &rules_.units, &rules_.governments, &rules_.improvements,
             &rules_.wonders, &rules_.terrain}) {
        std::string failure;
        if (!list->writeLibraryTexts(libraryFolder, paths_, failure))
            failed(failure);
    }
}

ChosenFolder ScenarioWriter::chooseFolder() {
    scenario_ = info_.scenarioFolder;
    ChosenFolder chosen = enterPackFolder();
    if (chosen.outcome != ChosenFolder::Entered)
        return chosen;
    pickScenarioFolder();
    // Every folder the files go into is the pack's own before the first is written: one
    // that links elsewhere would carry them out of the pack.
    if (std::optional<std::string> linked = firstLinkedWriteFolder(rules_, scenario_, !isPack_))
        return ChosenFolder::failed(*linked);
    chosen = makeScenarioFolder();
    if (chosen.outcome != ChosenFolder::Entered)
        return chosen;
    return enterWriteFolder();
}

ChosenFolder ScenarioWriter::enterPackFolder() {
    const std::string& pack = info_.packFolder;
    if (!entryExists(pack)) {
        if (!createDirectory(pack))
            return ChosenFolder::failed(pack);
        newPack_ = true;
        scenario_ = "scen0000";
    } else if (std::optional<std::string> linked = firstLinkOnPath(pack)) {
        return ChosenFolder::failed(*linked);
    } else if (isPack_) {
        if (!rules_.messages().askRisky("Folder " + pack +
                                        " exists.\nWould you like to overwrite it?"))
            return {ChosenFolder::Declined, {}};
        scenario_ = "scen0000";
    }
    if (!changeDirectory(pack))
        return ChosenFolder::failed(pack);
    return {};
}

void ScenarioWriter::writePackDescription() {
    info_.countScenarios();
    if (!info_.writeDescription(true))
        failed("packlist.txt");
}

void ScenarioWriter::pickScenarioFolder() {
    if (!isPack_ && entryExists(scenario_) &&
        !rules_.messages().askRisky("Overwrite " + scenario_ + " ?"))
        scenario_ = firstFreeScenarioFolder();
}

ChosenFolder ScenarioWriter::makeScenarioFolder() {
    if (!entryExists(scenario_) && !createDirectory(scenario_))
        return ChosenFolder::failed(scenario_);
    if (isPack_ || newPack_)
        writePackDescription();
    return {};
}

ChosenFolder ScenarioWriter::enterWriteFolder() {
    if (!changeDirectory(scenario_))
        return ChosenFolder::failed(scenario_);
    if (!isPack_ || newPack_) {
        if (!info_.writeDescription(false))
            failed("Scenario.txt");
    }
    if (isPack_ && !changeDirectory(".."))
        return ChosenFolder::failed(info_.packFolder);
    return {};
}

void ScenarioWriter::writeStringFiles(ProgressWindow& window) {
    paths_.dataRoot = ".\\";
    // Existing folders and failures are passed over: a file that then cannot be written
    // is reported by name.
    createDirectory(paths_.line(3));
    createDirectory(paths_.line(4));
    createDirectory(paths_.line(3) + "\\" + paths_.line(13));
    createDirectory(paths_.line(4) + "\\" + paths_.line(13));

    StringTable& names = rules_.names;
    if (!names.writeImportList())
        failed(paths_.fileName(gamefile::kStringImportList));
    // A file imported again would be written again with the same bytes, so it is written
    // once; again only when a name of another spelling wrote to that place in between.
    std::vector<std::pair<std::string_view, const StringFile*>> lastWritten;
    for (int i = 1; i <= stringFiles_; ++i) {
        StringFile& file = *names.importList[static_cast<std::size_t>(i - 1)];
        window.step(i, file.name);
        auto last = std::find_if(lastWritten.begin(), lastWritten.end(), [&](const auto& written) {
            return equalsIgnoringAsciiCase(written.first, file.name);
        });
        if (last == lastWritten.end())
            last = lastWritten.insert(lastWritten.end(), {file.name, nullptr});
        else if (last->second == &file)
            continue;
        last->second = &file;
        if (!names.writeStringFile(file))
            failed(file.name);
    }
    const RuleSet::NewNames newNames = rules_.newNames();
    if (!names.appendScenarioStrings(newNames.lists, newNames.held))
        failed("scen_str.txt");
}

// The tables, the movie list, the icon files and the record files, each named in the
// progress window before it is written.
void ScenarioWriter::writeRuleFiles(ProgressWindow& window) {
    struct FileStep {
        int position;
        std::function<int(const std::string&)> write;
    };
    RuleSet& r = rules_;
    auto table = [&r](TableKind kind) {
        return
            [&r, kind](const std::string&) { return r.names.writeTable(static_cast<int>(kind)); };
    };
    auto icons = [](RecordList& list) {
        return [&list](const std::string& path) { return list.writeIconFile(path); };
    };
    const FileStep steps[] = {
        {gamefile::kSoundTable, table(TableKind::Sounds)},
        {gamefile::kEffectTable, table(TableKind::Effects)},
        {gamefile::kSpriteTable, table(TableKind::Sprites)},
        {gamefile::kWonderMovies,
         [&r](const std::string& path) { return r.wonders.writeMovieList(path); }},
        {gamefile::kAdvanceIcons, icons(r.advances)},
        {gamefile::kUnitIcons, icons(r.units)},
        {gamefile::kGovernmentIcons, icons(r.governments)},
        {gamefile::kImprovementIcons, icons(r.improvements)},
        {gamefile::kWonderIcons, icons(r.wonders)},
        {gamefile::kTerrainIcons, icons(r.terrain)},
        {gamefile::kAdvances,
         [&r](const std::string& path) { return r.advances.writeAdvanceFile(path); }},
        {gamefile::kUnits, [&r](const std::string& path) { return r.units.writeUnitFile(path); }},
        {gamefile::kGovernments,
         [&r](const std::string& path) { return r.governments.writeGovernmentFile(path); }},
        {gamefile::kImprovements,
         [&r](const std::string& path) { return r.improvements.writeImproveFile(path); }},
        {gamefile::kWonders,
         [&r](const std::string& path) { return r.wonders.writeWonderFile(path); }},
        {gamefile::kTerrain,
         [&r](const std::string& path) { return r.terrain.writeTerrainFile(path); }},
    };
    int position = stringFiles_ + 1;
    for (const FileStep& step : steps) {
        const std::string& name = paths_.fileName(step.position);
        window.step(position++, name);
        // The tables check their names themselves; a refused name is skipped, which is not
        // a failure.
        std::string path;
        if (!paths_.admittedRuleFilePath(step.position, rules_.messages(), path))
            continue;
        if (!step.write(path))
            failed(name);
    }
}

} // namespace

std::optional<std::string> RuleSet::writeScenario() {
    return ScenarioWriter(*this).write();
}

} // namespace velmora
