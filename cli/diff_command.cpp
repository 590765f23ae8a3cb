/*
 * Loads two rule sets in turn and prints how the first differs from the second. A failed load ends
 * the command before any difference is written. The differences go to out, as lines or as JSON,
 * and the remarks around them to err. The exit status tells of differences only when the options
 * ask for it.
 */
#include "cli/diff_command.h"

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/diff_json.h"
#include "ruleset/compared_rule_set.h"
#include "ruleset/rule_set_diff.h"

#include <system_error>

namespace velmora::cli {

int runDiff(const Options& options, const std::filesystem::path& startFolder, std::ostream& out,
            std::ostream& err, bool showProgress) {
    std::filesystem::path againstRoot = ".";
    if (options.againstRoot) {
        // The current folder may no longer be the one the user typed the path in. With startFolder
        // /games/a, ../b becomes /games/a/../b, while an absolute path replaces startFolder
        // altogether.
        againstRoot = startFolder / *options.againstRoot;
        std::error_code failure;
        // With the error code passed in, a folder that is missing or cannot be examined gives
        // false instead of an exception.
        if (!std::filesystem::is_directory(againstRoot, failure)) {
            err << "velmora-cli: cannot enter the folder '" << *options.againstRoot
                << "'\nTry 'velmora-cli --help'.\n";
            return kExitUsage;
        }
    }

    // Standard output carries the differences only, so that scripts can read them.
    ConsoleMessages messages(err, false);
    NoProgress silent;
    ConsoleProgress console(err);
    Progress& progress = showProgress ? static_cast<Progress&>(console) : silent;

    const auto loaded = loadRuleSetAt(
        ".", {options.pack.value_or(""), options.scenario.value_or("")}, messages, progress);
    if (!loaded)
        return kExitLoadFailed;
    const auto against =
        loadRuleSetAt(againstRoot.string(),
                      {options.againstPack.value_or(""), options.againstScenario.value_or("")},
                      messages, progress);
    if (!against)
        return kExitLoadFailed;

    // The order gives the direction: the set compared with comes first, so that a record found
    // only in the loaded one counts as added.
    const std::vector<RuleSetDifference> differences = diffRuleSets(against->rules, loaded->rules);
    // What was passed over is no difference, but the reader should know of it.
    const std::string note = notComparedNote(listsNotCompared(against->rules, loaded->rules));
    if (!note.empty())
        err << escapeLine(note) << '\n';
    if (options.format == Format::Json) {
        writeDifferencesJson(out, differences);
    } else {
        for (const RuleSetDifference& difference : differences)
            out << escapeLine(describeDifference(difference)) << '\n';
    }
    return options.exitCode && !differences.empty() ? kExitDifferences : kExitDone;
}

} // namespace velmora::cli
