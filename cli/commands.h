#pragma once
// velmora-cli's commands, callable in-process so that tests run them as the program would.

#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

// Exit statuses, a contract for the scripts that drive velmora-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitLoadFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWriteFailed = 3;
// check --all found an error.
inline constexpr int kExitProblems = 4;
inline constexpr int kExitDifferences = 5; // diff --exit-code, when there are differences

// Runs the command line (without the program name). Messages go to out, usage errors to
// err, progress to err only when showProgress is set (standard error is a terminal).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool showProgress);

// For the program itself, before run: the rule set run loads is left to the process's exit
// instead of being torn down record by record, which for a large installation is a good
// part of the run. It stays reachable from a global, so leak checkers do not report it.
void leaveRuleSetToExit();

} // namespace velmora::cli
