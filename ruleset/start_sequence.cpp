#include "ruleset/start_sequence.h"

#include "platform/file_system.h"

namespace velmora {

namespace {

// A reload keeps whatever the missing files leave, and validates even a partial load.
FlowLoad reload(RuleSet& rules) {
    rules.unlinkReferences();
    const std::optional<std::string> failed = rules.loadAll();
    if (failed)
        rules.messages().show("Error reading " + *failed);
    rules.validateReferences();
    return failed ? FlowLoad::LoadFailed : FlowLoad::Loaded;
}

} // namespace

int openInstallation(GamePaths& paths, Messages& messages) {
    if (!paths.readPaths()) {
        messages.show("Error reading civpaths.txt");
        return 0;
    }
    if (!changeDirectory(paths.programDir + paths.line(1))) {
        messages.show("Check entries in civpaths.txt");
        return 0;
    }
    if (!paths.readFileList()) {
        messages.show("Error reading gamefile.txt");
        return 0;
    }
    return 1;
}

int loadInstallation(RuleSet& rules) {
    if (const std::optional<std::string> failed = rules.loadAll()) {
        rules.messages().show("Error reading " + *failed);
        return 0;
    }
    rules.validateReferences();
    return 1;
}

FlowLoad loadPack(RuleSet& rules, const std::string& folder) {
    GamePaths& paths = rules.paths();
    ScenarioInfo& info = rules.names.scenario;
    info.packFolder = folder;
    paths.dataRoot = paths.scenarioRoot() + "\\" + folder + "\\";
    if (!info.readDescription(paths.dataRoot + "packlist.txt")) {
        rules.messages().show("Error in pack description file");
        return FlowLoad::DescriptionFailed;
    }
    return reload(rules);
}

FlowLoad loadScenario(RuleSet& rules, const std::string& folder) {
    GamePaths& paths = rules.paths();
    ScenarioInfo& info = rules.names.scenario;
    info.scenarioFolder = folder;
    paths.dataRoot += folder + "\\";
    if (!info.readDescription(paths.dataRoot + "Scenario.txt")) {
        rules.messages().show("Error in scenario description file");
        return FlowLoad::DescriptionFailed;
    }
    return reload(rules);
}

void endScenarioFlow(GamePaths& paths) {
    paths.dataRoot = paths.line(5) + "\\";
}

} // namespace velmora
