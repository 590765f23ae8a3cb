#include "cli/commands.h"

#include "cli/console.h"
#include "cli/diff_command.h"
#include "cli/options.h"
#include "cli/reports.h"
#include "core/game_paths.h"
#include "core/gathered_messages.h"
#include "platform/file_system.h"
#include "ruleset/rule_set.h"
#include "ruleset/start_sequence.h"
#include "ruleset/tech_tree_export.h"
#include "velmora_version.h"

#include <filesystem>
#include <memory>
#include <new>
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
    // An option that was not given leaves the loaded value alone, so only what the command line
    // names is changed before writing.
    if (options.to)
        info.packFolder = *options.to;
    if (options.name)
        info.name = *options.name;
    if (options.description)
        info.description = *options.description;
    // A count of 0 makes it a pack and -1 a scenario. checkOptions has already limited --as to
    // those two words, so whatever is not "pack" is "scenario" here.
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

// The start and the --pack and --scenario loads. False when one of them failed (its
// message shown); what was loaded so far stays in rules.
bool loadRules(const Options& options, GamePaths& paths, Messages& messages, RuleSet& rules,
               std::ostream& err) {
    if (!openInstallation(paths, messages, &rules.loadStop)) {
        hintAtRoot(err);
        return false;
    }
    if (!loadInstallation(rules))
        return false;
    if (options.pack) {
        if (loadPack(rules, *options.pack) != FlowLoad::Loaded)
            return false;
        if (options.scenario && loadScenario(rules, *options.scenario) != FlowLoad::Loaded)
            return false;
        endScenarioFlow(paths);
    }
    return true;
}

// check --all and refs: what loading said is gathered, not printed. Every problem is
// reported however far loading came; refs needs the whole rule set.
int report(const Options& options, RuleSet& rules, bool loaded, const GatheringMessages& messages,
           std::ostream& out, std::ostream& err) {
    if (options.command == Command::Refs) {
        // The gathered messages go to err and out stays empty, so a script cannot mistake a failed
        // load for an identifier that has no places.
        if (!loaded) {
            for (const std::string& message : messages.gathered())
                err << escapeLine(message) << '\n';
            return kExitLoadFailed;
        }
        printPlaces(ReferenceIndex(rules), options.identifier, out);
        return kExitDone;
    }
    // loaded is not looked at on this path: a failed load counts through its gathered messages,
    // and the status follows from the problems alone.
    const std::vector<Problem> problems = findProblems(rules, messages.gathered());
    if (options.format == Format::Json)
        printProblemsJson(problems, out);
    else
        printProblems(problems, out);
    return hasError(problems) ? kExitProblems : kExitDone;
}

} // namespace

void leaveRuleSetToExit() {
    ruleSetLeftToExit = true;
}

// run without its catch of an allocation failure.
static int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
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
    std::error_code noFolder;
    const std::filesystem::path startFolder = std::filesystem::current_path(noFolder);
    if (options.root) {
        std::error_code failure;
        std::filesystem::current_path(*options.root, failure);
        if (failure)
            return usageError(err, "cannot enter the folder '" + *options.root + "'");
    }
    if (options.command == Command::Diff)
        return runDiff(options, startFolder, out, err, showProgress);

    // graph's standard output is the graph alone.
    const bool graph = options.command == Command::Graph;
    ConsoleMessages console(graph ? err : out, options.answer == Answer::Yes);
    GatheringMessages messages(console);
    const bool reporting = options.all || options.command == Command::Refs;
    if (reporting)
        messages.startGathering();
    NoProgress silent;
    ConsoleProgress consoleProgress(err);
    Progress& progress = showProgress ? static_cast<Progress&>(consoleProgress) : silent;

    GamePaths paths;
    auto rules = std::make_unique<RuleSet>(paths, messages, progress);
    const KeepUntilExit keep(rules);
    const bool loaded = loadRules(options, paths, messages, *rules, err);
    if (reporting)
        return report(options, *rules, loaded, messages, out, err);
    if (!loaded)
        return kExitLoadFailed;
    if (options.command == Command::Check)
        return kExitDone;
    if (graph) {
        const TechTree tree = layOutTechTree(rules->advances);
        out << (options.format == Format::Dot ? techTreeDot(tree) : techTreeSvg(tree));
        return kExitDone;
    }

    describeExport(options, rules->names.scenario);
    if (const std::optional<std::string> failed = rules->writeScenario()) {
        messages.show("Error creating " + *failed);
        return kExitWriteFailed;
    }
    return kExitDone;
}

// Running out of memory anywhere (a hostile installation far larger than the machine can
// hold) ends the command with a message, as a failed load does, never with an abort.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool showProgress) {
    try {
        return runCommand(args, out, err, showProgress);
    } catch (const std::bad_alloc&) {
        out.flush();
        err << "velmora-cli: out of memory\n";
        return kExitLoadFailed;
    }
}

} // namespace velmora::cli
