// velmora-cli out of memory: whatever command runs out of it, and wherever (loading, the
// problem list, the reference index, the tree), it ends with a message and exit status 1,
// never with an abort.

#include "cli/commands.h"
#include "tests/cli/run_cli.h"
#include "tests/support/memory_limit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

TEST(CliOutOfMemory, EveryCommandEndsWithAMessageAndStatusOne) {
    if (!memoryLimitsWork())
        GTEST_SKIP() << "the sanitizers' own memory cannot be limited";
    const std::string root = kSampleRoot.string();
    const std::vector<std::vector<std::string>> commands = {
        {"check", "--root", root},
        {"check", "--all", "--format", "json", "--root", root},
        {"refs", "ADVANCE_STONEWORKING", "--root", root},
        {"graph", "--format", "dot", "--root", root},
        {"graph", "--root", root},
    };
    int failed = 0;
    for (const std::vector<std::string>& command : commands) {
        // From no room at all to enough for the sample, in steps small enough that the
        // failure falls in every part of the command: loading, and what it does after.
        for (std::size_t room = 0; room <= (std::size_t{2} << 20); room += 32u << 10) {
            const LimitedRun run = runWithMemoryLimit(room, [&](std::string& output) {
                const CliResult result = runCli(command);
                output = result.out + result.err;
                return result.status;
            });
            SCOPED_TRACE(command[0] + " " + command[1] + " with " + std::to_string(room) +
                         " bytes to spare");
            ASSERT_TRUE(run.exited) << "signal " << run.signal << (run.threw ? ", threw" : "");
            if (run.status == cli::kExitDone)
                continue;
            ++failed;
            const bool outOfMemory =
                run.output.find("velmora-cli: out of memory\n") != std::string::npos;
            // A file the load could not hold stops it as a broken file does, which
            // check --all reports as its error.
            const bool tooLarge = run.output.find("File too large to read: ") != std::string::npos;
            const bool reported = command[1] == "--all" && tooLarge;
            EXPECT_TRUE(outOfMemory || tooLarge) << run.output;
            EXPECT_EQ(run.status,
                      reported && !outOfMemory ? cli::kExitProblems : cli::kExitLoadFailed);
        }
    }
    EXPECT_GT(failed, 0) << "some limit must be too tight for the sample";
}

} // namespace
} // namespace velmora::test
