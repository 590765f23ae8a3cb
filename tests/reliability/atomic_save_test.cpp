// Saving a whole scenario under faults: a write that fails at any step of any file, and a
// process killed at a random moment while it writes. Afterwards every file of the pack is
// byte for byte its old version or its new one, never a torn mix.

#include "platform/file_system.h"
#include "platform/text_file.h"
#include "tests/ruleset/installation.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

// Every regular file below a folder, by its path relative to it.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& folder) {
    return filesBelow(folder);
}

bool isTemporaryName(const std::string& relative) {
    const std::string name = fs::path(relative).filename().string();
    return name.find(".velmora-") != std::string::npos && name.ends_with(".tmp");
}

// Fails the n-th time the writer reaches the chosen step, and remembers the file.
struct FaultPlan {
    std::string step;
    int failAt = 0;
    int reached = 0;
    std::string failedFile;
};
FaultPlan plan;

bool faultHook(std::string_view step, std::string_view hostPath) {
    if (step != plan.step || ++plan.reached != plan.failAt)
        return true;
    plan.failedFile = fs::path(std::string(hostPath)).filename().string();
    return false;
}

// Fails one step of the file of that name, whenever the writer reaches it.
std::string namedStep;
std::string namedFile;

bool namedFault(std::string_view step, std::string_view hostPath) {
    return !(step == namedStep && fs::path(std::string(hostPath)).filename() == namedFile);
}

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session.opened, 1);
        ASSERT_EQ(session.load(), 1);
        session.messages.defaultAnswer = true; // overwrite the pack when asked
        info().packFolder = "Pack";
        info().count = 0;

        // The old version: the pack as first written.
        ASSERT_FALSE(write());
        oldFiles = snapshot(pack());
        fs::copy(pack(), installation.root() / "old-pack", fs::copy_options::recursive);

        // The new version: edits that touch a record file, a string file and a table, written
        // over a copy of the old pack (scen_str.txt keeps its old bytes first).
        AdvanceRecord& advance = session.rules.advances.at(0);
        advance.cost += 1000;
        advance.nameEntry->setValue("Renamed in the new version");
        session.rules.units.at(0).attack += 7;
        session.rules.names.sounds.entries.front().setValue("new_sound.wav");
        ASSERT_FALSE(write());
        newFiles = snapshot(pack());
        ASSERT_NE(oldFiles, newFiles);
    }

    void TearDown() override { setWriteFaultHook(nullptr); }

    ScenarioInfo& info() { return session.rules.names.scenario; }
    fs::path pack() const { return installation.scenarios("Pack"); }

    std::optional<std::string> write() {
        changeDirectory(installation.root().string());
        return session.rules.writeScenario();
    }

    void restoreOldPack() {
        fs::remove_all(pack());
        fs::copy(installation.root() / "old-pack", pack(), fs::copy_options::recursive);
    }

    // Each file is the old or the new version; temporary files are reported apart.
    void expectOldOrNew(const Snapshot& now, bool temporariesAllowed, const std::string& when) {
        for (const auto& [name, bytes] : now) {
            if (isTemporaryName(name)) {
                EXPECT_TRUE(temporariesAllowed) << when << ": temporary file left: " << name;
                continue;
            }
            auto old = oldFiles.find(name);
            auto fresh = newFiles.find(name);
            const bool isOld = old != oldFiles.end() && old->second == bytes;
            const bool isNew = fresh != newFiles.end() && fresh->second == bytes;
            EXPECT_TRUE(isOld || isNew) << when << ": " << name << " is torn";
        }
        for (const auto& [name, bytes] : oldFiles)
            EXPECT_TRUE(now.count(name)) << when << ": " << name << " was lost";
    }

    // A file that cannot be written is skipped: every other file is the new version.
    void expectOthersNew(const Snapshot& now, const std::string& failedFile,
                         const std::string& when) {
        for (const auto& [name, bytes] : newFiles) {
            if (fs::path(name).filename() == failedFile)
                continue;
            auto found = now.find(name);
            EXPECT_TRUE(found != now.end() && found->second == bytes)
                << when << ": " << name << " is not the new version";
        }
    }

    Installation installation;
    Session session{installation};
    Snapshot oldFiles;
    Snapshot newFiles;
};

TEST_F(AtomicSave, AFailedStepOfAnyFileLeavesOldOrNewFilesAndNoTemporaries) {
    setWriteFaultHook(faultHook);
    int faults = 0;
    for (const char* step : {"write", "sync", "rename"}) {
        for (int failAt = 1;; ++failAt) {
            restoreOldPack();
            plan = {step, failAt, 0, {}};
            const std::optional<std::string> failure = write();
            const std::string when = std::string(step) + " #" + std::to_string(failAt);
            if (plan.failedFile.empty()) {
                // Every file got past this step: the whole new version is there.
                EXPECT_FALSE(failure) << when;
                EXPECT_EQ(snapshot(pack()), newFiles) << when;
                break;
            }
            ++faults;
            expectOldOrNew(snapshot(pack()), false, when);
            expectOthersNew(snapshot(pack()), plan.failedFile, when);
            // The failure is reported by the name of the file that could not be written
            // (the caller shows "Error creating " + name), never passed over as success.
            EXPECT_EQ(failure.value_or("(reported as success)"), plan.failedFile) << when;
        }
    }
    EXPECT_GT(faults, 30); // every file of the pack, at each of the three steps
}

// A file can fail at once (its folder entry is in the way) or only when the whole write is
// made durable at the end (its flush fails); whichever way, the first file of the write
// that failed is the one reported. Advance.txt is written before Units.txt.
TEST_F(AtomicSave, TheFirstFileThatFailedIsReportedWhetherItFailedAtOnceOrAtTheEnd) {
    struct Case {
        const char* failsAtTheEnd;
        const char* failsAtOnce;
    };
    for (const Case& c : {Case{"Advance.txt", "Units.txt"}, Case{"Units.txt", "Advance.txt"}}) {
        restoreOldPack();
        const fs::path inTheWay = installation.packRules("Pack", c.failsAtOnce);
        fs::remove(inTheWay);
        fs::create_directory(inTheWay);
        namedStep = "sync";
        namedFile = c.failsAtTheEnd;
        setWriteFaultHook(namedFault);
        EXPECT_EQ(write().value_or("(reported as success)"), "Advance.txt") << c.failsAtOnce;
        setWriteFaultHook(nullptr);
        EXPECT_EQ(readBytes(installation.packRules("Pack", c.failsAtTheEnd)),
                  oldFiles.at(std::string("gamedata/english/") + c.failsAtTheEnd));
        fs::remove(inTheWay);
    }
}

TEST_F(AtomicSave, AProcessKilledWhileWritingLeavesOldOrNewFiles) {
    // How long a whole write takes here, so that the kills land all over it.
    restoreOldPack();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(write());
    const auto full = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    std::mt19937 random(20240611);
    // A write timed during a stall of the machine would put every kill after the end; each
    // round a write finishes before its kill halves the range, so the kills still land.
    long longestDelay = full.count() + full.count() / 4;
    int interrupted = 0;
    for (int round = 0; round < 25; ++round) {
        restoreOldPack();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write();
            _exit(0);
        }
        std::uniform_int_distribution<long> delay(0, longestDelay);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++interrupted;
        else
            longestDelay /= 2;
        // A killed process cannot remove its temporary file; only the real names count,
        // and they must never be torn.
        const Snapshot now = snapshot(pack());
        expectOldOrNew(now, true, "kill round " + std::to_string(round));
    }
    EXPECT_GT(interrupted, 0);
}

// Killed when every file of the write is in its temporary file, none renamed yet.
bool killedBeforeTheFirstFlush(std::string_view step, std::string_view) {
    if (step == "sync")
        ::raise(SIGKILL);
    return true;
}

TEST_F(AtomicSave, TheNextWriteRemovesWhatAKilledWriteLeftButNotWhatARunningOneHolds) {
    restoreOldPack();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setWriteFaultHook(killedBeforeTheFirstFlush);
        write();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Each file of the write left whole in its temporary file, in the pack folder and in
    // both data folders.
    std::set<std::string> leftFolders;
    for (const auto& [name, bytes] : snapshot(pack())) {
        if (!isTemporaryName(name))
            continue;
        const fs::path temporary(name);
        const std::string base = temporary.filename().string();
        const fs::path replaced =
            temporary.parent_path() / base.substr(1, base.rfind(".velmora-") - 1);
        EXPECT_EQ(bytes, newFiles.at(replaced.string())) << name;
        leftFolders.insert(temporary.parent_path().string());
    }
    EXPECT_EQ(leftFolders, (std::set<std::string>{"", "gamedata/english", "gametext/english"}));
    expectOldOrNew(snapshot(pack()), true, "killed");

    // A writer that is still running holds a temporary file of its own there.
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        _exit(0);
    }
    const std::string held =
        "gamedata/english/.Units.txt.velmora-" + std::to_string(running) + "-1.tmp";
    writeBytes(pack() / held, "still being written");

    EXPECT_FALSE(write());
    Snapshot now = snapshot(pack());
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    EXPECT_EQ(now.at(held), "still being written");
    now.erase(held);
    EXPECT_EQ(now, newFiles);
}

// scen_str.txt imported as a string file is written with its entries, then appended to
// with the new names in the same write: the append starts from the bytes just written,
// although the file is renamed into place only when the whole write is made durable.
TEST(AtomicSaveOfAStringFileAppendedTo, TheAppendStartsFromTheNewBytes) {
    Installation installation;
    writeBytes(installation.strings("scen_str.txt"), "SCEN_OLD\t\t\"kept\"\r\n");
    writeBytes(installation.strings("str_import.txt"),
               readBytes(installation.strings("str_import.txt")) +
                   "import \t \"scen_str.txt\"\r\n");
    Session session{installation};
    ASSERT_EQ(session.load(), 1);
    session.rules.units.newNames.emplace_back("UNIT_NEW", " ");
    session.messages.defaultAnswer = true;
    ScenarioInfo& info = session.rules.names.scenario;
    info.packFolder = "Pack";
    info.count = 0;
    const std::string expected = "SCEN_OLD\t\t\"kept\"\r\nUNIT_NEW\t\t\" \"\r\n"
                                 "\r\n#  File maintained by Velmora\r\n";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_FALSE(session.rules.writeScenario()) << round;
        EXPECT_EQ(readBytes(installation.packStrings("Pack", "scen_str.txt")), expected) << round;
        changeDirectory(installation.root().string());
    }
}

} // namespace
} // namespace velmora::test
