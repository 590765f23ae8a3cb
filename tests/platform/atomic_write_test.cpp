/*
 * Checks that text is written to a temporary file beside the target, synced and then renamed over
 * it, so that a failure at any of these steps leaves the old file whole. The fixture installs
 * recordingHook around each test; the writer calls it at each step, and it logs the step in
 * file-level state and refuses the one named in failingStep. SetUp resets that state, so a test
 * sets failingStep in its own body, before the write. Further tests cover what replacing by rename
 * means for permission bits, links, folders and long names, and which leftovers the next write
 * removes.
 */
#include "platform/text_file.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The hook is handed only the step and a second string, so what a test wants from it, and what it
// saw, pass through these variables. An empty failingStep matches no step, and every step goes
// ahead.
std::string failingStep;
std::vector<std::string> stepsSeen;
// Every name in the folder at the "write" step, the target's included. A second write in the same
// test adds to the list.
std::vector<std::string> tempFilesDuringWrite;
fs::path watchedFolder;

// Returning false makes the current step fail. The step is recorded first, so a refused step is in
// stepsSeen too.
bool recordingHook(std::string_view step, std::string_view) {
    stepsSeen.emplace_back(step);
    if (step == "write") {
        // Half of the bytes are in the temporary file now: it sits beside the target.
        for (const auto& entry : fs::directory_iterator(watchedFolder))
            tempFilesDuringWrite.push_back(entry.path().filename().string());
    }
    return step != failingStep;
}

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals outlive a test: a failingStep left from the one before would make this one's
        // writes fail.
        failingStep.clear();
        stepsSeen.clear();
        tempFilesDuringWrite.clear();
        watchedFolder = dir.path();
        setWriteFaultHook(recordingHook);
    }
    // Left installed, the hook would go on acting on writes of tests outside this fixture.
    void TearDown() override { setWriteFaultHook(nullptr); }

    // Names with a leading dot are listed too, so a temporary file left behind makes a comparison
    // of the whole folder fail.
    std::vector<std::string> namesInFolder() const { return test::namesIn(dir.path()); }

    TempDir dir;
};

TEST_F(AtomicWrite, WritesThroughATemporaryFileBesideTheTarget) {
    const std::string path = (dir / "Units.txt").string();
    writeBytes(path, "old");
    TextFile file;
    ASSERT_TRUE(file.create(path));
    file.writeBytes("new contents\r\n");
    ASSERT_TRUE(file.close());

    // The sync has to come before the rename, or a crash could leave the new name on bytes that
    // never reached the disk.
    EXPECT_EQ(stepsSeen, (std::vector<std::string>{"write", "sync", "rename"}));
    // Two names in mid-write are the old target and the temporary: the target is not moved away
    // first.
    ASSERT_EQ(tempFilesDuringWrite.size(), 2u);
    EXPECT_EQ(readBytes(path), "new contents\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"Units.txt"});
}

TEST_F(AtomicWrite, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string path = (dir / "Units.txt").string();
    const std::string old(100000, 'o'); // large enough that half a write is visible
    for (const char* step : {"write", "sync", "rename"}) {
        writeBytes(path, old);
        failingStep = step;
        TextFile file;
        // Creating succeeds even in a round that is going to fail; the caller learns of the
        // failure from close().
        ASSERT_TRUE(file.create(path)) << step;
        // Longer than the old 100000 bytes and of another letter, so a partly overwritten, cut or
        // extended file would differ from old.
        file.writeBytes(std::string(300000, 'n'));
        EXPECT_FALSE(file.close()) << step;
        EXPECT_EQ(readBytes(path), old) << step;
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{"Units.txt"}) << step;
    }
}

TEST_F(AtomicWrite, AFailedNewFileLeavesNothing) {
    // The step fails with half of the ten bytes in the temporary file, so an empty folder shows
    // that it was removed and that no target was made.
    failingStep = "write";
    EXPECT_FALSE(writeFileAtomically((dir / "fresh.txt").string(), "some bytes"));
    EXPECT_TRUE(namesInFolder().empty());
}

TEST_F(AtomicWrite, AFailedAppendLeavesTheOldBytes) {
    const std::string path = (dir / "scen_str.txt").string();
    writeBytes(path, "OLD \"a\"\r\n");
    // An append runs through the "write" step as well, and its failure must not leave half a line
    // after the old one.
    failingStep = "write";
    TextFile file;
    ASSERT_TRUE(file.openForAppending(path));
    file.writeBytes("NEW \"b\"\r\n");
    EXPECT_FALSE(file.close());
    EXPECT_EQ(readBytes(path), "OLD \"a\"\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"scen_str.txt"});
}

TEST_F(AtomicWrite, ThePermissionBitsOfTheReplacedFileAreKept) {
    const std::string path = (dir / "govern.txt").string();
    // None of these is 0644, which a new file gets under the common umask of 022, so bits that
    // were not carried over would show.
    for (fs::perms mode : {fs::perms(0640), fs::perms(0755), fs::perms(0604)}) {
        writeBytes(path, "old");
        fs::permissions(path, mode, fs::perm_options::replace);
        ASSERT_TRUE(writeFileAtomically(path, "new"));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, mode);
        EXPECT_EQ(readBytes(path), "new");
    }
}

TEST_F(AtomicWrite, ASymbolicLinkInTheLastComponentIsReplacedNotFollowed) {
    const fs::path target = dir / "target.txt";
    const fs::path link = dir / "link.txt";
    writeBytes(target, "target stays");
    fs::create_symlink(target, link);

    TextFile file;
    ASSERT_TRUE(file.create(link.string()));
    file.writeBytes("written\r\n");
    ASSERT_TRUE(file.close());

    // A rename acts on the link's own name, which becomes a regular file; what the link pointed to
    // is not opened for writing.
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(link), "written\r\n");
    EXPECT_EQ(readBytes(target), "target stays");
}

TEST_F(AtomicWrite, AppendingThroughALinkKeepsTheLinkedBytesAndReplacesTheLink) {
    const fs::path target = dir / "target.txt";
    const fs::path link = dir / "link.txt";
    writeBytes(target, "linked\r\n");
    fs::create_symlink(target, link);

    TextFile file;
    // The old bytes are read through the link, but the joined result takes the link's place, so
    // the target keeps its one line.
    ASSERT_TRUE(file.openForAppending(link.string()));
    file.writeBytes("more\r\n");
    ASSERT_TRUE(file.close());
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(link), "linked\r\nmore\r\n");
    EXPECT_EQ(readBytes(target), "linked\r\n");
}

TEST_F(AtomicWrite, ALinkToAFolderIsReplacedAndTheFolderKept) {
    fs::create_directory(dir / "folder");
    fs::create_directory_symlink(dir / "folder", dir / "link");
    TextFile file;
    // A link to a folder is an entry that can be replaced, unlike a real folder, which makes the
    // write fail.
    ASSERT_TRUE(file.create((dir / "link").string()));
    file.writeBytes("x");
    ASSERT_TRUE(file.close());
    EXPECT_FALSE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readBytes(dir / "link"), "x");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(AtomicWrite, ANameAtTheHostsLengthLimitCanBeWritten) {
    // A temporary name made by adding to these 255 characters would be too long to create, so it
    // has to be formed differently for such a target.
    const std::string name(255, 'n');
    ASSERT_TRUE(writeFileAtomically((dir / name).string(), "long"));
    EXPECT_EQ(readBytes(dir / name), "long");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{name});
}

TEST_F(AtomicWrite, AFolderInTheWayIsNotReplaced) {
    fs::create_directory(dir / "busy");
    // Even an empty folder stays, since a file cannot be renamed over a folder. The listing below
    // shows that the temporary file went.
    EXPECT_FALSE(writeFileAtomically((dir / "busy").string(), "x"));
    EXPECT_TRUE(fs::is_directory(dir / "busy"));
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"busy"});
}

// A process that has ended, and one that runs until the test ends it.
pid_t endedProcess() {
    // The wait reaps the child; as a zombie it would still be found by its number and count as
    // running.
    const pid_t child = ::fork();
    // _exit() keeps the child from running the parent's exit handlers or flushing its buffered
    // output a second time.
    if (child == 0)
        _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

struct RunningProcess {
    RunningProcess() : pid(::fork()) {
        // The child stays in pause() and must not return from here, or it would go on to run the
        // test body as a second process.
        if (pid == 0) {
            ::pause();
            _exit(0);
        }
    }
    ~RunningProcess() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    pid_t pid;
};

// What a killed write left in a folder goes with the next write into it: exactly the
// temporary names this writer makes, of processes no longer running. Another running
// writer's (or this process's own) may still be renamed into place, and stay.
TEST_F(AtomicWrite, TheNextWriteRemovesTheTemporariesOfEndedWritersOnly) {
    const std::string ended = std::to_string(endedProcess());
    const RunningProcess running;
    ASSERT_GT(running.pid, 0);
    const std::string live = std::to_string(running.pid);
    const std::string self = std::to_string(::getpid());
    // The pattern is a dot, the target's name, ".velmora-", the process number, a dash, another
    // number and ".tmp". The target need not be the file now being written, and the last
    // ".velmora-" is the one that counts: the third name belongs to a target "a.velmora-b".
    const std::vector<std::string> removed = {
        ".Units.txt.velmora-" + ended + "-1.tmp",
        ".Advance.txt.velmora-" + ended + "-17.tmp",
        ".a.velmora-b.velmora-" + ended + "-2.tmp",
    };
    // The first two fit the pattern, but their processes still run. The others each miss it by one
    // detail, such as no leading dot, text after ".tmp", a leading zero, a letter for a number, a
    // part too few or too many, or no target name. The number of twenty digits fits no 64-bit
    // integer and must not wrap round to some other process.
    const std::vector<std::string> kept = {
        ".Units.txt.velmora-" + live + "-1.tmp",
        ".Units.txt.velmora-" + self + "-1.tmp",
        "Units.txt.velmora-" + ended + "-1.tmp",
        ".Units.txt.velmora-" + ended + "-1.tmp.old",
        ".Units.txt.velmora-" + ended + "-x.tmp",
        ".Units.txt.velmora-0" + ended + "-1.tmp",
        ".Units.txt.velmora-" + ended + "-01.tmp",
        ".Units.txt.velmora-" + ended + ".tmp",
        ".Units.txt.velmora-" + ended + "-1-2.tmp",
        ".Units.txt.velmora--" + ended + "-1.tmp",
        ".velmora-" + ended + "-1.tmp",
        ".Units.txt.velmora-99999999999999999999-1.tmp",
        ".Units.txt.other-" + ended + "-1.tmp",
    };
    for (const std::vector<std::string>* names : {&removed, &kept}) {
        for (const std::string& name : *names)
            writeBytes(dir / name, std::string(4096, '\0'));
    }
    // A folder stays even when its name fits the pattern and its process has ended.
    const std::string folderName = ".Folder.velmora-" + ended + "-3.tmp";
    fs::create_directory(dir / folderName);
    // The same removable name one folder down shows that the cleaning does not descend.
    writeBytes(dir / "other" / removed[0], "in a folder not written to");

    ASSERT_TRUE(writeFileAtomically((dir / "Units.txt").string(), "new"));
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {folderName, "Units.txt", "other"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesInFolder(), expected);
    EXPECT_TRUE(fs::exists(dir / "other" / removed[0]));
}

} // namespace
} // namespace velmora
