/*
 * Opens a game installation and loads its rules, then loads packs or scenarios over them, turning
 * each failure into one shown message and a stored reason. openInstallation comes first, since it
 * fills the paths the loads build on. loadPack and loadScenario point dataRoot at the picked
 * folder, read its description and only then go through reload. The loads share dataRoot, the
 * scenario description and loadStop through the RuleSet, so each call starts from what the
 * previous one left.
 */
#include "ruleset/start_sequence.h"

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "ruleset/held_read.h"

namespace velmora {

namespace {

// Shows why the start or load stopped and keeps the reason for the reports.
void stopWith(Messages& messages, LoadStop* stop, LoadFailure failure, std::string file,
              std::string message) {
    // Shown before the text is moved into *stop, which leaves message without a dependable value.
    messages.show(message);
    if (stop)
        *stop = {failure, std::move(file), std::move(message)};
}

void stopAtFile(RuleSet& rules, const std::string& file) {
    stopWith(rules.messages(), &rules.loadStop, LoadFailure::RuleFileUnreadable, file,
             "Error reading " + file);
}

// A reload keeps whatever the missing files leave, and validates even a partial load.
FlowLoad reload(RuleSet& rules) {
    rules.unlinkReferences();
    const std::optional<std::string> failed = rules.loadAll();
    if (failed)
        stopAtFile(rules, *failed);
    // Runs before returning even after a failure, since the caller goes on with the partly loaded
    // rule set.
    rules.validateReferences();
    return failed ? FlowLoad::LoadFailed : FlowLoad::Loaded;
}

// The description and dataRoot before a pick: a description file that cannot be read
// must not leave its folder, or the half of it that was read, to be proposed for writing.
class DescriptionKept {
public:
    // Copies the state as it stands, so it has to be constructed before a load changes packFolder,
    // scenarioFolder or dataRoot.
    explicit DescriptionKept(RuleSet& rules)
        : rules_(rules), info_(rules.names.scenario), dataRoot_(rules.paths().dataRoot) {}
    void restore() const {
        rules_.names.scenario = info_;
        rules_.paths().dataRoot = dataRoot_;
    }

private:
    RuleSet& rules_;
    ScenarioInfo info_;
    std::string dataRoot_;
};

} // namespace

int openInstallation(GamePaths& paths, Messages& messages, LoadStop* stop) {
    if (!readWithinMemory(messages, "civpaths.txt", [&] { return paths.readPaths(); })) {
        stopWith(messages, stop, LoadFailure::PathsUnreadable, "civpaths.txt",
                 "Error reading civpaths.txt");
        return 0;
    }
    if (!changeDirectory(paths.programDir + paths.line(1))) {
        stopWith(messages, stop, LoadFailure::ProgramFolderMissing, "civpaths.txt",
                 "Check entries in civpaths.txt");
        return 0;
    }
    if (!readWithinMemory(messages, "gamefile.txt", [&] { return paths.readFileList(); })) {
        stopWith(messages, stop, LoadFailure::FileListUnreadable, "gamefile.txt",
                 "Error reading gamefile.txt");
        return 0;
    }
    return 1;
}

bool holdsInstallation(const std::string& folder) {
    const std::string marker = GamePaths().pathFile;
    // An empty folder must not gain the "/", which would turn the relative marker into a path from
    // the root.
    return isRegularFile(folder.empty() ? marker : folder + "/" + marker);
}

std::string installationMarker() {
    return toHostSeparators(GamePaths().pathFile);
}

int loadInstallation(RuleSet& rules) {
    // Cleared first so that a successful load does not keep the reason of an earlier one.
    rules.loadStop = {};
    if (const std::optional<std::string> failed = rules.loadAll()) {
        stopAtFile(rules, *failed);
        return 0;
    }
    rules.validateReferences();
    return 1;
}

FlowLoad loadPack(RuleSet& rules, const std::string& folder) {
    GamePaths& paths = rules.paths();
    const DescriptionKept kept(rules);
    rules.loadStop = {};
    rules.names.scenario.packFolder = folder;
    paths.dataRoot = paths.scenarioRoot() + "\\" + folder + "\\";
    if (!rules.names.scenario.readDescription(paths.dataRoot + "packlist.txt")) {
        kept.restore();
        stopWith(rules.messages(), &rules.loadStop, LoadFailure::DescriptionUnreadable,
                 "packlist.txt", "Error in pack description file");
        return FlowLoad::DescriptionFailed;
    }
    // From here nothing is restored: a failed reload keeps the new description and dataRoot.
    return reload(rules);
}

FlowLoad loadScenario(RuleSet& rules, const std::string& folder) {
    GamePaths& paths = rules.paths();
    const DescriptionKept kept(rules);
    rules.loadStop = {};
    rules.names.scenario.scenarioFolder = folder;
    // Appends to the current dataRoot: "S\pack\" with "scen0000" gives "S\pack\scen0000\". A
    // second scenario needs dataRoot back in the pack folder first, or its folder would be nested
    // in this one.
    paths.dataRoot += folder + "\\";
    if (!rules.names.scenario.readDescription(paths.dataRoot + "Scenario.txt")) {
        kept.restore();
        stopWith(rules.messages(), &rules.loadStop, LoadFailure::DescriptionUnreadable,
                 "Scenario.txt", "Error in scenario description file");
        return FlowLoad::DescriptionFailed;
    }
    return reload(rules);
}

void endScenarioFlow(GamePaths& paths) {
    paths.dataRoot = paths.line(5) + "\\";
}

} // namespace velmora
