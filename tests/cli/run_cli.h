#pragma once
// velmora-cli run in-process as the program would run it, for the command tests.

#include "cli/commands.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::test {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult runCommandLine(const std::vector<std::string>& args) {
    ScopedWorkingDirectory keep(std::filesystem::current_path()); // the command changes it
    std::ostringstream out, err;
    const int status = cli::run(args, out, err, false);
    return {status, out.str(), err.str()};
}

inline std::vector<std::string> outputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline const std::filesystem::path kSampleRoot =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "examples";

} // namespace velmora::test
