#include "cli/options.h"

#include "ruleset/pack_folders.h"

#include <algorithm>

namespace velmora::cli {

const char* const kUsage =
    "Usage:\n"
    "  velmora-cli check  [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "  velmora-cli export [--root DIR] [--pack FOLDER [--scenario FOLDER]]\n"
    "                     [--to FOLDER] [--as pack|scenario]\n"
    "                     [--name TEXT] [--description TEXT] [--yes | --no]\n"
    "  velmora-cli --help\n"
    "\n"
    "check loads the rule set of a game installation (and optionally one of its packs and\n"
    "a scenario of that pack) and reports what the editor would report. export then\n"
    "writes the loaded rule set as a pack or as a scenario below the scenario root.\n"
    "\n"
    "  --root DIR          the game installation root (default: the current folder)\n"
    "  --pack FOLDER       load this pack of the scenario root after the game's files\n"
    "  --scenario FOLDER   then load this scenario of the pack\n"
    "  --to FOLDER         the pack folder to write into (default: the loaded one)\n"
    "  --as pack|scenario  write a pack or a scenario (default: as loaded)\n"
    "  --name TEXT         the name written into the description file\n"
    "  --description TEXT  the description written into the description file\n"
    "  --yes, --no         the answer to every question (default: --no)\n"
    "\n"
    "Messages go to standard output, one line each (\\ as \\\\, line breaks as \\n);\n"
    "questions end in [yes] or [no]. Exit status: 0 done, 1 loading failed, 2 usage\n"
    "error, 3 writing failed.\n";

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        options.help = true;
        return options;
    }
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    if (args[0] == "check") {
        options.command = Command::Check;
    } else if (args[0] == "export") {
        options.command = Command::Export;
    } else {
        error = "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    const bool exporting = options.command == Command::Export;

    bool answered = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        std::optional<std::string>* target = nullptr;
        bool exportOnly = false;
        if (option == "--root") {
            target = &options.root;
        } else if (option == "--pack") {
            target = &options.pack;
        } else if (option == "--scenario") {
            target = &options.scenario;
        } else if (option == "--to") {
            target = &options.to, exportOnly = true;
        } else if (option == "--as") {
            target = &options.as, exportOnly = true;
        } else if (option == "--name") {
            target = &options.name, exportOnly = true;
        } else if (option == "--description") {
            target = &options.description, exportOnly = true;
        } else if (option == "--yes" || option == "--no") {
            if (!exporting) {
                error = option + " is an option of export";
                return std::nullopt;
            }
            if (answered) {
                error = "--yes and --no may be given once";
                return std::nullopt;
            }
            answered = true;
            options.answer = option == "--yes" ? Answer::Yes : Answer::No;
            continue;
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
        if (exportOnly && !exporting) {
            error = option + " is an option of export";
            return std::nullopt;
        }
        if (target->has_value()) {
            error = option + " given twice";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        *target = args[++i];
    }

    if (options.scenario && !options.pack) {
        error = "--scenario needs --pack";
        return std::nullopt;
    }
    if (options.as && *options.as != "pack" && *options.as != "scenario") {
        error = "--as takes pack or scenario";
        return std::nullopt;
    }
    if (exporting) {
        // Checked before anything is loaded: these name folders export writes into.
        const std::optional<std::string>& packFolder = options.to ? options.to : options.pack;
        if (packFolder && !isPlainFolderName(*packFolder)) {
            error = "the pack folder '" + *packFolder + "' is not a plain folder name";
            return std::nullopt;
        }
        if (options.scenario && !isPlainFolderName(*options.scenario)) {
            error = "the scenario folder '" + *options.scenario + "' is not a plain folder name";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace velmora::cli
