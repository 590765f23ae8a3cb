#include "cli/commands.h"

#include "cli/console.h"
#include "cli/options.h"
#include "core/game_paths.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace velmora::cli {

namespace {

bool ruleSetLeftToExit = false;
// Volatile, so that the store of a pointer nobody reads is kept and the rule set stays
// reachable.
RuleSet* volatile ruleSetKeptUntilExit = nullptr;

// On every way out of run, hands the rule set to the global above when asked to.
class KeepUntilExit {
public:
    explicit KeepUntilExit(std::unique_ptr<RuleSet>& rules) : rules_(rules) {}
    KeepUntilExit(const KeepUntilExit&) = delete;
    KeepUntilExit& operator=(const KeepUntilExit&) = delete;
    ~KeepUntilExit() {
        if (ruleSetLeftToExit)
            ruleSetKeptUntilExit = rules_.release();
    }

private:
    std::unique_ptr<RuleSet>& rules_;
};

int usageError(std::ostream& err, const std::string& problem) {
    err << "velmora-cli: " << problem << "\nTry 'velmora-cli --help'.\n";
    return kExitUsage;
}

// The Scenario Description the editor would propose, with the command line's changes.
void describeExport(const Options& options, ScenarioInfo& info) {
    if (options.to)
        info.packFolder = *options.to;
    if (options.name)
        info.name = *options.name;
    if (options.description)
        info.description = *options.description;
    if (options.as)
        info.count = *options.as == "pack" ? 0 : -1;
}

} // namespace

void leaveRuleSetToExit() {
    ruleSetLeftToExit = true;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool showProgress) {
    std::string problem;
    const std::optional<Options> parsed = parseOptions(args, problem);
    if (!parsed)
        return usageError(err, problem);
    const Options& options = *parsed;
    if (options.help) {
        out << kUsage;
        return kExitDone;
    }
    if (options.root) {
        std::error_code failure;
        std::filesystem::current_path(*options.root, failure);
        if (failure)
            return usageError(err, "cannot enter the folder '" + *options.root + "'");
    }

    ConsoleMessages messages(out, options.answer == Answer::Yes);
    NoProgress silent;
    ConsoleProgress console(err);
    Progress& progress = showProgress ? static_cast<Progress&>(console) : silent;

    GamePaths paths;
    if (!openInstallation(paths, messages))
        return kExitLoadFailed;
    auto rules = std::make_unique<RuleSet>(paths, messages, progress);
    const KeepUntilExit keep(rules);
    if (!loadInstallation(*rules))
        return kExitLoadFailed;

    if (options.pack) {
        if (loadPack(*rules, *options.pack) != FlowLoad::Loaded)
            return kExitLoadFailed;
        if (options.scenario && loadScenario(*rules, *options.scenario) != FlowLoad::Loaded)
            return kExitLoadFailed;
        endScenarioFlow(paths);
    }

    if (options.command == Command::Check)
        return kExitDone;

    describeExport(options, rules->names.scenario);
    if (const std::optional<std::string> failed = rules->writeScenario()) {
        messages.show("Error creating " + *failed);
        return kExitWriteFailed;
    }
    return kExitDone;
}

} // namespace velmora::cli
