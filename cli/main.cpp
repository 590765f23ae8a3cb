// velmora-cli: loads, checks and exports rule sets from scripts; see --help.

#include "cli/commands.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    velmora::cli::leaveRuleSetToExit();
    return velmora::cli::run(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
