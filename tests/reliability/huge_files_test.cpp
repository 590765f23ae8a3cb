// Files too large to hold: each reader of the start and of the load, given a file the
// process cannot hold under a memory limit (a zero-filled file of a crash, sparse so that
// it costs no disk), stops the start or the load as for a broken file, with a message
// naming the file, instead of ending the program.

#include "core/recording_messages.h"
#include "ruleset/start_sequence.h"
#include "tests/support/memory_limit.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

constexpr std::uintmax_t kHugeBytes = std::uintmax_t{512} << 20;
constexpr std::size_t kRoomBytes = std::size_t{128} << 20;

struct HugeFile {
    const char* kind;
    const char* path; // in the installation
    const char* name; // as the messages name it
};

void PrintTo(const HugeFile& huge, std::ostream* out) {
    *out << huge.path;
}

class HugeFileTest : public ::testing::TestWithParam<HugeFile> {};

TEST_P(HugeFileTest, StopsTheLoadWithAMessageNamingTheFile) {
    if (!memoryLimitsWork())
        GTEST_SKIP() << "the sanitizers' own memory cannot be limited";
    const HugeFile& huge = GetParam();
    TempDir dir;
    copyFixture("install_small", dir.path());
    fs::resize_file(dir / huge.path, 0);
    fs::resize_file(dir / huge.path, kHugeBytes);

    const LimitedRun run = runWithMemoryLimit(kRoomBytes, [&](std::string& shown) {
        ScopedWorkingDirectory cwd(dir.path());
        RecordingMessages messages;
        NoProgress progress;
        GamePaths paths;
        int loaded = openInstallation(paths, messages);
        if (loaded) {
            RuleSet rules(paths, messages, progress);
            loaded = loadInstallation(rules);
        }
        for (const std::string& text : messages.shown)
            shown += text + "\n";
        return loaded;
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal << (run.threw ? ", threw" : "");
    EXPECT_EQ(run.status, 0) << "the load stops";
    const std::string name = huge.name;
    EXPECT_NE(run.output.find("File too large to read: " + name + "\nError reading " + name + "\n"),
              std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, HugeFileTest,
    ::testing::Values(
        HugeFile{"civpaths", "ctp_program/ctp/civpaths.txt", "civpaths.txt"},
        HugeFile{"gamefile", "ctp_data/gamedata/english/gamefile.txt", "gamefile.txt"},
        HugeFile{"importList", "ctp_data/gametext/english/str_import.txt", "str_import.txt"},
        HugeFile{"stringFile", "ctp_data/gametext/english/adv_str.txt", "adv_str.txt"},
        HugeFile{"table", "ctp_data/gamedata/english/sounds.txt", "sounds.txt"},
        HugeFile{"iconFile", "ctp_data/gamedata/english/adv_icon.txt", "adv_icon.txt"},
        HugeFile{"recordFile", "ctp_data/gamedata/english/Units.txt", "Units.txt"}),
    [](const ::testing::TestParamInfo<HugeFile>& info) { return std::string(info.param.kind); });

} // namespace
} // namespace velmora::test
