/*
 * Fills the Options from the command line, taking the word after an option as its value except for
 * the two switches, and sets a default limit when nothing given says when to end.
 */
#include "editor/tools/monkey/options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmora::monkey {
namespace {

const char kUsage[] =
    "usage: velmora_monkey [--seed N] [--actions N | --seconds S] [--page NAME]\n"
    "                      [--log FILE] [--replay LOG_OR_FOLDER] [--fixture DIR]\n"
    "                      [--root-copy DIR] [--cli PATH] [--hang-ms MS] [--same-bytes]\n";

} // namespace

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--same-bytes") {
            options.sameBytes = true;
            continue;
        }
        if (option == "--help") {
            std::printf("%s", kUsage);
            std::exit(0);
        }
        // An option in last place ends here before its name is looked at, so a misspelt one gets
        // the usage text only.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s", kUsage);
            return false;
        }
        const char* value = argv[++i];
        const QString text = QString::fromLocal8Bit(value);
        // The number readers report no errors: text without a number gives 0, which as a count of
        // actions is a limit reached at once.
        if (option == "--seed")
            options.seed = std::strtoull(value, nullptr, 10);
        else if (option == "--actions")
            options.actions = std::atoll(value);
        else if (option == "--seconds")
            options.seconds = std::atof(value);
        else if (option == "--page")
            options.page = text;
        else if (option == "--log")
            options.logPath = text;
        else if (option == "--replay")
            options.replay = text;
        else if (option == "--fixture")
            options.fixture = text;
        else if (option == "--root-copy")
            options.rootCopy = text;
        else if (option == "--cli")
            options.cli = text;
        else if (option == "--hang-ms")
            options.hangMs = std::atoi(value);
        else {
            std::fprintf(stderr, "unknown option %s\n%s", option.c_str(), kUsage);
            return false;
        }
    }
    // A limit given alone stays alone: with --seconds 60 the count remains -1, unlimited.
    if (options.actions < 0 && options.seconds < 0 && options.replay.isEmpty())
        options.actions = 500;
    return true;
}

} // namespace velmora::monkey
