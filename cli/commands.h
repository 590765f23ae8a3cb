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

// Runs the command line (without the program name). Messages go to out, usage errors to
// err, progress to err only when showProgress is set (standard error is a terminal).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        bool showProgress);

} // namespace velmora::cli
