#include "cli/commands.h"

#include "cli/console.h"
#include "cli/options.h"
#include "core/game_paths.h"
#include "platform/file_system.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"
#include "velmora_version.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace velmora::cli {

namespace {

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

// After the message on standard output: a folder that is no installation at all is most
// often a command started in the wrong place.
void hintAtRoot(std::ostream& err) {
    if (holdsInstallation(""))
        return;
    err << "velmora-cli: the folder " << currentDirectory() << " holds no game installation (no "
        << installationMarker() << " in it); --root DIR names one\n";
}

} // namespace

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
    if (options.version) {
        out << "velmora-cli " << kVersion << "\n";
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
    if (!openInstallation(paths, messages)) {
        hintAtRoot(err);
        return kExitLoadFailed;
    }
    auto rules = std::make_unique<RuleSet>(paths, messages, progress);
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
