#pragma once
// The start of a run and the loading of packs and scenarios, shared by the editor and
// velmora-cli so that both load a rule set in exactly the same way and say the same things.

#include "core/game_paths.h"
#include "core/messages.h"
#include "ruleset/rule_set.h"

#include <string>

namespace velmora {

// readPaths, the change into programDir + line 1, readFileList. 1 when all succeeded;
// otherwise 0 after its message ("Error reading civpaths.txt", "Check entries in
// civpaths.txt", "Error reading gamefile.txt"), with the reason in *stop when given.
int openInstallation(GamePaths& paths, Messages& messages, LoadStop* stop = nullptr);

// Whether folder (the working directory when empty) is a game installation root: it holds
// civpaths.txt where the game keeps it, below the program folder.
bool holdsInstallation(const std::string& folder);
// Where that is, with the host's separators ("ctp_program/ctp/civpaths.txt"), for telling
// the user what a folder lacks.
std::string installationMarker();

// loadAll, then validateReferences. 0 after "Error reading " + name when loading stopped;
// validation is then not run, as the program ends. This and the loads below keep how they
// ended in rules.loadStop.
int loadInstallation(RuleSet& rules);

enum class FlowLoad {
    Loaded,           // loaded and validated
    LoadFailed,       // "Error reading " + name shown; what was loaded is validated
    DescriptionFailed // the description file was not readable; nothing loaded, and the
                      // ScenarioInfo and dataRoot are as they were before the call
};

// The pack picked from the pack list: its folder becomes the ScenarioInfo pack folder and
// dataRoot S\folder\, its packlist.txt the description, then the pack is loaded.
FlowLoad loadPack(RuleSet& rules, const std::string& folder);
// The scenario picked from the pack's list (dataRoot in the pack folder): dataRoot moves
// into it, its Scenario.txt becomes the description, then it is loaded.
FlowLoad loadScenario(RuleSet& rules, const std::string& folder);
// The end of the scenario flow: dataRoot back to line 5 + "\\".
void endScenarioFlow(GamePaths& paths);

} // namespace velmora
