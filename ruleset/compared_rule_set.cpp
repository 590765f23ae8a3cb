/*
 * Loads a rule set into a new LoadedRuleSet: the installation first, then the chosen pack, then
 * the chosen scenario. It starts either from paths already opened or from a root folder that it
 * enters and opens itself. A failed step yields null and discards what was loaded, and the
 * caller's working directory is put back on the way out.
 */
#include "ruleset/compared_rule_set.h"

#include "platform/file_system.h"
#include "ruleset/start_sequence.h"

namespace velmora {

namespace {

// Opening an installation changes into its program folder and back by civpaths.txt's
// first line: whatever that does, the caller's working directory is restored.
class WorkingDirectoryKept {
public:
    WorkingDirectoryKept() : folder_(currentDirectory()) {}
    ~WorkingDirectoryKept() {
        // An empty name means there is no folder to go back to.
        if (!folder_.empty())
            changeDirectory(folder_);
    }
    // A copy would change the directory a second time when it is destroyed.
    WorkingDirectoryKept(const WorkingDirectoryKept&) = delete;
    WorkingDirectoryKept& operator=(const WorkingDirectoryKept&) = delete;

private:
    std::string folder_;
};

bool loadChoice(LoadedRuleSet& loaded, const RuleSetChoice& choice) {
    RuleSet& rules = loaded.rules;
    if (!loadInstallation(rules))
        return false;
    // A scenario is looked at only together with a pack; without one it is ignored and the load
    // still succeeds.
    if (choice.pack.empty())
        return true;
    if (loadPack(rules, choice.pack) != FlowLoad::Loaded)
        return false;
    if (!choice.scenario.empty() && loadScenario(rules, choice.scenario) != FlowLoad::Loaded)
        return false;
    endScenarioFlow(loaded.paths);
    return true;
}

} // namespace

std::unique_ptr<LoadedRuleSet> loadRuleSet(const GamePaths& installation,
                                           const RuleSetChoice& choice, Messages& messages,
                                           Progress& progress) {
    // Declared first so that it is destroyed last, after a partly loaded set has been released.
    const WorkingDirectoryKept kept;
    auto loaded = std::make_unique<LoadedRuleSet>(installation, messages, progress);
    endScenarioFlow(loaded->paths); // the game's own data folder, whatever the other's was
    if (!loadChoice(*loaded, choice))
        return nullptr;
    return loaded;
}

std::unique_ptr<LoadedRuleSet> loadRuleSetAt(const std::string& root, const RuleSetChoice& choice,
                                             Messages& messages, Progress& progress) {
    // Must come before the change to root, because it records the folder that is current at this
    // point.
    const WorkingDirectoryKept kept;
    if (!changeDirectory(root))
        return nullptr;
    GamePaths paths;
    if (!openInstallation(paths, messages))
        return nullptr;
    auto loaded = std::make_unique<LoadedRuleSet>(paths, messages, progress);
    if (!loadChoice(*loaded, choice))
        return nullptr;
    return loaded;
}

} // namespace velmora
