#pragma once
// velmora-cli diff: the loaded rule set compared with another one.

#include "cli/options.h"

#include <filesystem>
#include <ostream>

namespace velmora::cli {

// Runs in the installation root (--root already entered); a relative --against-root is
// taken from startFolder, where the command was started. The differences go to out, the
// loading messages and usage errors to err.
int runDiff(const Options& options, const std::filesystem::path& startFolder, std::ostream& out,
            std::ostream& err, bool showProgress);

} // namespace velmora::cli
