/*
 * Turns the command line into an Options value or one error text. The first word picks the
 * command, a walk over the remaining words stores what they say, and a last pass tests how the
 * options combine. The command must be set before the walk, which refuses options that belong to
 * another command. Rules between options wait until everything is read, so their order on the line
 * does not matter. The first failure ends the parsing, and its text is the one reported.
 */
#include "cli/options.h"

#include "ruleset/pack_folders.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velmora::cli {

// Printed as it stands for --help. Nothing ties it to the parser below or to the exit status
// constants, so a change to an option, a default or a status has to be repeated here by hand.
const char* const kUsage =
    "Usage:\n"
    "  velmora-cli check  [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "  velmora-cli export [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "                     [--to FOLDER] [--as pack|scenario]\n"
    "                     [--name TEXT] [--description TEXT] [--yes | --no]\n"
    "  velmora-cli check --all [--format text|json] [--root DIR]\n"
    "                    [--pack FOLDER [--scenario FOLDER]]\n"
    "  velmora-cli refs IDENTIFIER [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "  velmora-cli graph  [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "                     [--format svg|dot]\n"
    "  velmora-cli diff   [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "                     [--against-root DIR] [--against-pack FOLDER\n"
    "                     [--against-scenario FOLDER]] [--format text|json] [--exit-code]\n"
    "  velmora-cli --help\n"
    "  velmora-cli --version\n"
    "\n"
    "check loads the rule set of a game installation (and optionally one of its packs and\n"
    "a scenario of that pack) and reports what the editor would report. export then\n"
    "writes the loaded rule set as a pack or as a scenario below the scenario root.\n"
    "check --all lists every problem of the loaded rule set instead, one per line in a\n"
    "fixed order as \"severity code kind identifier field: text\" (- for an empty part),\n"
    "or with --format json as a JSON array of objects with those keys; what loading\n"
    "said is among them. refs prints every place that names IDENTIFIER, one per line as\n"
    "\"kind identifier field\" of the record that names it.\n"
    "graph writes the tech tree of the loaded rule set to standard output: SVG drawn\n"
    "from the editor's own layout, or Graphviz dot; its messages go to standard error.\n"
    "\n"
    "  --root DIR          the game installation root (default: the current folder)\n"
    "  --pack FOLDER       load this pack of the scenario root after the game's files\n"
    "  --scenario FOLDER   then load this scenario of the pack\n"
    "  --to FOLDER         the pack folder to write into (default: the loaded one)\n"
    "  --as pack|scenario  write a pack or a scenario (default: as loaded)\n"
    "  --name TEXT         the name written into the description file\n"
    "  --description TEXT  the description written into the description file\n"
    "  --yes, --no         the answer to every question (default: --no)\n"
    "  --all               check: list every problem\n"
    "  --format text|json  check --all: one line per problem, or a JSON array\n"
    "  --format svg|dot    graph: what it writes (default: svg)\n"
    "\n"
    "diff compares the loaded rule set, record by record, with another one: an installation\n"
    "(--against-root, default the same one), or one of its packs or a pack's scenario. It\n"
    "prints what the loaded rule set adds, removes and changes, one difference per line,\n"
    "or as JSON with --format json; loading messages go to standard error.\n"
    "\n"
    "  --against-root DIR  the installation to compare with (default: the same one)\n"
    "  --against-pack FOLDER, --against-scenario FOLDER\n"
    "                      compare with that pack, or that scenario of the pack\n"
    "  --format text|json  how the differences are printed (default: text)\n"
    "  --exit-code         exit with status 5 when there are differences\n"
    "\n"
    "Messages go to standard output, one line each (\\ as \\\\, line breaks as \\n);\n"
    "questions end in [yes] or [no]. Exit status: 0 done, 1 loading failed, 2 usage\n"
    "error, 3 writing failed; check --all: 4 when there is an error (a failed start\n"
    "or load is the error load-stopped), else 0;\n"
    "diff --exit-code: 5 when there are differences.\n";

namespace {

// The options that take a value, with the member it goes into.
struct ValueOption {
    const char* name;
    // A pointer to member lets one piece of code fill whichever field the row names. The field is
    // empty until its option is seen, which is how a repeat is noticed.
    std::optional<std::string> Options::*member;
    // With this and diffOnly both false, as for --root, the option is accepted with every command.
    bool exportOnly;
    bool diffOnly = false;
};

// A new option with a value needs a row here and a member in Options. --format has no row, because
// the commands that take it and the values it allows depend on each other.
constexpr ValueOption kValueOptions[] = {
    {"--root", &Options::root, false},
    {"--pack", &Options::pack, false},
    {"--scenario", &Options::scenario, false},
    {"--to", &Options::to, true},
    {"--as", &Options::as, true},
    {"--name", &Options::name, true},
    {"--description", &Options::description, true},
    {"--against-root", &Options::againstRoot, false, true},
    {"--against-pack", &Options::againstPack, false, true},
    {"--against-scenario", &Options::againstScenario, false, true},
};

// The result is false in every case, so that a caller can store the error and leave in a single
// return statement.
bool fail(std::string& error, std::string problem) {
    error = std::move(problem);
    return false;
}

// --yes or --no: export only, and once.
bool readAnswer(const std::string& option, Options& options, bool& answered, std::string& error) {
    if (options.command != Command::Export)
        return fail(error, option + " is an option of export");
    // Kept apart from options.answer, which has a value even when neither option was given and so
    // cannot show that one was. Both --yes --no and --yes --yes are refused.
    if (answered)
        return fail(error, "--yes and --no may be given once");
    answered = true;
    options.answer = option == "--yes" ? Answer::Yes : Answer::No;
    return true;
}

// NotThis lets the caller go on to the other kinds of option. Failed means that the error text is
// already written.
enum class Taken { NotThis, Taken, Failed };

// check's --all, and --format of check, graph and diff (its value is checked once all options
// are read).
Taken readReportOption(const std::vector<std::string>& args, std::size_t& i, Options& options,
                       std::optional<std::string>& format, std::string& error) {
    // i is the caller's own index, and reading the value of --format moves it on. With --format at
    // index 2, i leaves here as 3 and the caller's loop goes on at 4.
    const std::string& option = args[i];
    if (option != "--all" && option != "--format")
        return Taken::NotThis;
    std::string problem;
    // Graph and diff share --format with check but not --all, so the option's name is part of the
    // test: graph --all is still refused.
    const bool otherFormat = option == "--format" && (options.command == Command::Graph ||
                                                      options.command == Command::Diff);
    // The first condition that holds decides. The last two branches do the storing and are reached
    // only when nothing is wrong, so an empty problem afterwards means success. The test for a
    // missing value must come before the branch that reads args[++i].
    if (options.command != Command::Check && !otherFormat)
        problem = option + " is an option of check";
    else if (option == "--all" ? options.all : format.has_value())
        problem = option + " given twice";
    else if (option == "--format" && i + 1 >= args.size())
        problem = "--format needs a value";
    else if (option == "--all")
        options.all = true;
    else
        format = args[++i];
    if (problem.empty())
        return Taken::Taken;
    error = std::move(problem);
    return Taken::Failed;
}

bool readFormat(const std::optional<std::string>& format, Options& options, std::string& error) {
    if (options.command == Command::Graph) {
        if (format && *format != "svg" && *format != "dot")
            return fail(error, "--format takes svg or dot");
        // Graph sets the format even when none was given, so SVG does not depend on the value
        // Options starts with. The test of format before *format keeps an empty optional from
        // being read.
        options.format = format && *format == "dot" ? Format::Dot : Format::Svg;
        return true;
    }
    if (!format)
        return true;
    // Only check and diff get this far with a format, as the other commands had it refused while
    // the words were read. By now --all is known wherever it stood, so check --format json --all
    // passes.
    if (!options.all && options.command != Command::Diff)
        return fail(error, "--format needs --all");
    if (*format != "text" && *format != "json")
        return fail(error, "--format takes text or json");
    options.format = *format == "json" ? Format::Json : Format::Text;
    return true;
}

// The options after the command (and after refs' identifier), each on its own.
bool readOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    bool answered = false;
    std::optional<std::string> format;
    // Index 0 holds the command. For refs, index 1 holds the identifier that parseOptions has
    // already stored, so the options of refs X --root D begin at 2.
    const std::size_t first = options.command == Command::Refs ? 2 : 1;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Tried before the table, which would report --all and --format as unknown.
        const Taken report = readReportOption(args, i, options, format, error);
        if (report == Taken::Failed)
            return false;
        if (report == Taken::Taken)
            continue;
        if (option == "--exit-code") {
            if (options.command != Command::Diff)
                return fail(error, option + " is an option of diff");
            if (options.exitCode)
                return fail(error, option + " given twice");
            options.exitCode = true;
            continue;
        }
        if (option == "--yes" || option == "--no") {
            if (!readAnswer(option, options, answered, error))
                return false;
            continue;
        }
        // Only the whole word matches: --root=DIR and --ro are both unknown options, and a value
        // has to be a word of its own.
        const auto known = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                        [&](const ValueOption& o) { return option == o.name; });
        if (known == std::end(kValueOptions))
            return fail(error, "unknown option '" + option + "'");
        if (known->exportOnly && options.command != Command::Export)
            return fail(error, option + " is an option of export");
        if (known->diffOnly && options.command != Command::Diff)
            return fail(error, option + " is an option of diff");
        // A reference into options, so that the assignment below fills the field itself and not a
        // copy.
        std::optional<std::string>& target = options.*(known->member);
        if (target.has_value())
            return fail(error, option + " given twice");
        // Only the presence of a next word is tested, not its look: --name --yes stores --yes as
        // the name and leaves the question of the answer open.
        if (i + 1 >= args.size())
            return fail(error, option + " needs a value");
        // Moves i onto the value, so that the loop's own step goes past it and does not take it
        // for an option.
        target = args[++i];
    }
    return readFormat(format, options, error);
}

// What diff needs: something to compare with, and a format it knows.
bool checkDiffOptions(const Options& options, std::string& error) {
    // One of the two is enough. --against-root alone compares with that installation's own files,
    // and --against-pack alone looks for the pack in the installation already entered. The loaded
    // side's --pack does not count here.
    if (!options.againstRoot && !options.againstPack)
        return fail(error, "diff needs --against-pack or --against-root");
    if (options.againstScenario && !options.againstPack)
        return fail(error, "--against-scenario needs --against-pack");
    return true;
}

// What holds between the options.
bool checkOptions(const Options& options, std::string& error) {
    if (options.scenario && !options.pack)
        return fail(error, "--scenario needs --pack");
    if (options.as && *options.as != "pack" && *options.as != "scenario")
        return fail(error, "--as takes pack or scenario");
    // Diff leaves after the rules for the loaded side, which it shares with the other commands.
    // The folder name tests further down concern export alone.
    if (options.command == Command::Diff)
        return checkDiffOptions(options, error);
    if (options.command != Command::Export)
        return true;
    // Checked before anything is loaded: these name folders export writes into.
    const std::optional<std::string>& packFolder = options.to ? options.to : options.pack;
    // --to wins over --pack, as it does when the export is written: with --pack A --to B the name
    // tested is B. With neither given there is no name to test.
    if (packFolder && !isPlainFolderName(*packFolder))
        return fail(error, "the pack folder '" + *packFolder + "' is not a plain folder name");
    if (options.scenario && !isPlainFolderName(*options.scenario))
        return fail(error,
                    "the scenario folder '" + *options.scenario + "' is not a plain folder name");
    return true;
}

} // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    // Searched for in all words and before the command is looked at, so export --bogus --help
    // still gives the help. It also wins over --version when both are given.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        options.help = true;
        return options;
    }
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        options.version = true;
        return options;
    }
    // Has to come before args[0] is read, and after the two searches above, which cope with an
    // empty list.
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    if (args[0] == "check") {
        options.command = Command::Check;
    } else if (args[0] == "export") {
        options.command = Command::Export;
    } else if (args[0] == "graph") {
        options.command = Command::Graph;
    } else if (args[0] == "refs") {
        options.command = Command::Refs;
        // The identifier must follow refs directly, as every later word is read as an option or
        // its value.
        if (args.size() < 2) {
            error = "refs needs an identifier";
            return std::nullopt;
        }
        options.identifier = args[1];
    } else if (args[0] == "diff") {
        options.command = Command::Diff;
    } else {
        error = "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    // The combinations are tested only if every word was accepted, so an error from the first step
    // is not overwritten by one from the second.
    if (!readOptions(args, options, error) || !checkOptions(options, error))
        return std::nullopt;
    return options;
}

} // namespace velmora::cli
