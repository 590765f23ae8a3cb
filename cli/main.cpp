// velmora-cli: loads, checks and exports rule sets from scripts; see --help.

#include "cli/commands.h"
#include "cli/console.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    velmora::cli::leaveRuleSetToExit();
    // What rule files hold reaches a terminal with its control bytes shown, not obeyed.
    const bool outTerminal = ::isatty(STDOUT_FILENO) == 1;
    const bool errTerminal = ::isatty(STDERR_FILENO) == 1;
    velmora::cli::TerminalBuffer outBuffer(*std::cout.rdbuf());
    velmora::cli::TerminalBuffer errBuffer(*std::cerr.rdbuf());
    std::ostream terminalOut(&outBuffer);
    std::ostream terminalErr(&errBuffer);
    terminalErr.setf(std::ios::unitbuf);
    std::ostream& out = outTerminal ? terminalOut : std::cout;
    std::ostream& err = errTerminal ? terminalErr : std::cerr;
    const int status = velmora::cli::run(args, out, err, errTerminal);
    out.flush();
    return status;
}
