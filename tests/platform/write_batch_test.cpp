// A batch of atomic replaces: every file is written before any is flushed and renamed,
// nothing replaces its old file before the commit, a file still waiting reads as its new
// bytes, and a file that fails at any step stays old, is reported, and spoils no other.

#include "platform/host_path.h"
#include "platform/text_file.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::ScopedWorkingDirectory;
using test::TempDir;
using test::writeBytes;

// These three are globals because the hook is a plain function that can carry no state of its own.
// SetUp clears them, so no test sees the steps of another.
std::vector<std::string> stepsSeen; // "step name", in the order the writer took them
// The hook refuses a step only when both this and failingFile match. Left empty, they let each
// step pass.
std::string failingStep;
std::string failingFile;

// Returning false makes the writer treat the step as failed. The step is noted before the answer,
// so a refused one is recorded too. Only the file name is kept of the path, which leaves the
// temporary folder out of the comparisons.
bool recordingHook(std::string_view step, std::string_view hostPath) {
    const std::string name = fs::path(std::string(hostPath)).filename().string();
    stepsSeen.push_back(std::string(step) + " " + name);
    return !(step == failingStep && name == failingFile);
}

class WriteBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        stepsSeen.clear();
        failingStep.clear();
        failingFile.clear();
        setWriteFaultHook(recordingHook);
    }
    // The hook is set for the whole process, so it has to be taken out again before other tests
    // write.
    void TearDown() override { setWriteFaultHook(nullptr); }

    // Writes text with "\n" line ends to a file through the text layer, as a writer builds
    // it; false when the write already failed.
    static bool writeText(const std::string& path, std::string_view text) {
        TextFile file;
        if (!file.create(path))
            return false;
        std::string bytes;
        appendDiskText(bytes, text);
        file.writeBytes(bytes);
        // While a batch is alive, true means only that the bytes were written and handed in.
        // Flushing and renaming come at the commit, which reports their failures itself.
        return file.close();
    }

    std::vector<std::string> namesInFolder() const { return test::namesIn(dir.path()); }

    // Belongs to the fixture, so it outlives a batch made in a test body. That batch can still
    // commit into the folder when the body ends.
    TempDir dir;
};

TEST_F(WriteBatchTest, EveryFileIsWrittenBeforeAnyIsFlushedAndNoneReplacedBeforeTheCommit) {
    writeBytes(dir / "a.txt", "old a");
    writeBytes(dir / "b.txt", "old b");
    // The batch is not passed to writeText: while it exists, files closed through TextFile are
    // gathered by it. It must therefore be made before the first write.
    WriteBatch batch;
    ASSERT_TRUE(writeText((dir / "a.txt").string(), "new a\n"));
    ASSERT_TRUE(writeText((dir / "b.txt").string(), "new b\n"));
    ASSERT_TRUE(writeText((dir / "c.txt").string(), "new c\n"));

    EXPECT_EQ(readBytes(dir / "a.txt"), "old a");
    EXPECT_EQ(readBytes(dir / "b.txt"), "old b");
    EXPECT_FALSE(fs::exists(dir / "c.txt"));
    EXPECT_EQ(batch.fileCount(), 3u);

    EXPECT_TRUE(batch.commit().empty());
    // The steps come in three groups, not file by file: the writes as each file is closed, then at
    // the commit all syncs and after them all renames, each in the order of writing.
    EXPECT_EQ(stepsSeen,
              (std::vector<std::string>{"write a.txt", "write b.txt", "write c.txt", "sync a.txt",
                                        "sync b.txt", "sync c.txt", "rename a.txt", "rename b.txt",
                                        "rename c.txt"}));
    EXPECT_EQ(readBytes(dir / "a.txt"), "new a\r\n");
    EXPECT_EQ(readBytes(dir / "b.txt"), "new b\r\n");
    EXPECT_EQ(readBytes(dir / "c.txt"), "new c\r\n");
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(WriteBatchTest, AFileStillWaitingIsReadAndAppendedToAsItsNewBytes) {
    ScopedWorkingDirectory cwd(dir.path());
    // An old file on disk, and a new one reached again under another case, as a folder
    // ignoring case would find it once renamed.
    struct Case {
        // The file is created under this name, then read and appended to as reached. onDisk is the
        // one name the folder may hold in the end.
        const char* written;
        const char* reached;
        const char* onDisk;
        // Null when no such file exists before the batch.
        const char* old;
    };
    const Case cases[] = {
        {"scen_str.txt", "scen_str.txt", "scen_str.txt", "OLD \"o\"\r\n"},
        {"fresh.txt", "fresh.txt", "fresh.txt", nullptr},
        {"Mixed.txt", "MIXED.TXT", "Mixed.txt", nullptr},
    };
    for (const Case& c : cases) {
        if (c.old != nullptr)
            writeBytes(c.onDisk, c.old);
        {
            WriteBatch batch;
            ASSERT_TRUE(writeText(c.written, "A \"a\"\n")) << c.written;
            std::string text;
            ASSERT_TRUE(readTextFile(c.reached, text)) << c.reached;
            EXPECT_EQ(text, "A \"a\"\n") << c.reached;
            TextPieceReader pieces;
            // With pieces of two bytes, the seven bytes waiting are cut between the "\r" and the
            // "\n", so the conversion across a cut is tried on a waiting file too.
            ASSERT_TRUE(pieces.open(c.reached, 2)) << c.reached;
            std::string inPieces;
            while (pieces.appendPiece(inPieces)) {
            }
            EXPECT_EQ(inPieces, "A \"a\"\n") << c.reached;

            TextFile file;
            // The append has to start from the waiting bytes. Taking the file on disk instead
            // would put "OLD" first in the first case and find nothing in the other two.
            ASSERT_TRUE(file.openForAppending(c.reached)) << c.reached;
            file.writeBytes("B \"b\"\r\n");
            ASSERT_TRUE(file.close()) << c.reached;
            ASSERT_TRUE(readTextFile(c.reached, text)) << c.reached;
            EXPECT_EQ(text, "A \"a\"\nB \"b\"\n") << c.reached;
            EXPECT_TRUE(batch.commit().empty()) << c.reached;
        }
        EXPECT_EQ(readBytes(c.onDisk), "A \"a\"\r\nB \"b\"\r\n") << c.reached;
        // Counts the names equal to onDisk when case is ignored. The bytes could be right while
        // the append had left a second file called MIXED.TXT, and only this count would show it.
        EXPECT_EQ(std::count_if(fs::directory_iterator(dir.path()), fs::directory_iterator(),
                                [&](const fs::directory_entry& entry) {
                                    return equalsIgnoringAsciiCase(entry.path().filename().string(),
                                                                   c.onDisk);
                                }),
                  1)
            << c.reached;
    }
}

TEST_F(WriteBatchTest, AFileFailingAtAnyStepStaysOldIsReportedAndSpoilsNoOther) {
    const std::vector<std::string> names = {"first.txt", "second.txt", "third.txt"};
    for (const char* step : {"write", "sync", "rename"}) {
        for (std::size_t failing = 0; failing < names.size(); ++failing) {
            const std::string when = std::string(step) + " of " + names[failing];
            // The round before left new text in most of the files, so all three are set back to
            // old ones first.
            for (const std::string& name : names)
                writeBytes(dir / name, "old " + name);
            failingStep = step;
            failingFile = names[failing];

            WriteBatch batch;
            for (const std::string& name : names) {
                const bool handedIn = writeText((dir / name).string(), "new " + name);
                // Only the write itself is seen at once; the rest fails at the commit.
                EXPECT_EQ(handedIn, !(failingStep == "write" && name == failingFile)) << when;
            }
            const std::vector<WriteBatch::Failure> failures = batch.commit();
            // A file whose write fails is refused at its close and never joins the batch, so the
            // commit has nothing to report about it.
            if (failingStep == "write") {
                EXPECT_TRUE(failures.empty()) << when;
            } else {
                ASSERT_EQ(failures.size(), 1u) << when;
                // The order counts the files from zero as they were handed in: a failing
                // second.txt gives 1.
                EXPECT_EQ(failures[0].order, failing) << when;
                EXPECT_EQ(failures[0].name, names[failing]) << when;
            }
            for (const std::string& name : names)
                EXPECT_EQ(readBytes(dir / name), (name == failingFile ? "old " : "new ") + name)
                    << when;
            EXPECT_EQ(namesInFolder(), names) << when; // no temporary file left
        }
    }
}

TEST_F(WriteBatchTest, FilesLandWhereTheyWereWrittenWhateverTheWorkingDirectoryBecomes) {
    fs::create_directories(dir / "pack/scen0000");
    {
        ScopedWorkingDirectory cwd(dir / "pack");
        // Declared after cwd and so destroyed before it: the commit at the end of the block runs
        // while the working directory is the one set last, dir itself. Were the relative names
        // resolved only then, both files would land there, which the last two checks rule out.
        WriteBatch batch;
        ASSERT_TRUE(writeText("packlist.txt", "pack\n"));
        fs::current_path(dir / "pack/scen0000");
        ASSERT_TRUE(writeText("Scenario.txt", "scenario\n"));
        fs::current_path(dir.path());
        // Ending without an explicit commit commits all the same.
    }
    EXPECT_EQ(readBytes(dir / "pack/packlist.txt"), "pack\r\n");
    EXPECT_EQ(readBytes(dir / "pack/scen0000/Scenario.txt"), "scenario\r\n");
    EXPECT_FALSE(fs::exists(dir / "packlist.txt"));
    EXPECT_FALSE(fs::exists(dir / "Scenario.txt"));
}

TEST_F(WriteBatchTest, MoreFilesThanABatchKeepsOpenAreAllCommittedAndReadBack) {
    setWriteFaultHook(nullptr);
    constexpr int kFiles = 300;
    WriteBatch batch;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(writeText((dir / ("f" + std::to_string(i))).string(), std::to_string(i)));
    // The first files may be on disk already, the last still waiting: both read as new.
    for (int i : {0, kFiles - 1}) {
        std::string text;
        ASSERT_TRUE(readTextFile((dir / ("f" + std::to_string(i))).string(), text));
        EXPECT_EQ(text, std::to_string(i));
    }
    EXPECT_TRUE(batch.commit().empty());
    // The count still takes in all files after the commit, also those that may have gone to disk
    // before it.
    EXPECT_EQ(batch.fileCount(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(namesInFolder().size(), static_cast<std::size_t>(kFiles));
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(readBytes(dir / ("f" + std::to_string(i))), std::to_string(i));
}

TEST_F(WriteBatchTest, AFileWrittenTwiceEndsWithItsSecondVersion) {
    writeBytes(dir / "str.txt", "old");
    WriteBatch batch;
    ASSERT_TRUE(writeText((dir / "str.txt").string(), "one\n"));
    // The second create finds the first version still waiting and replaces it. The commit must
    // neither fail over the pair nor leave a temporary file behind.
    ASSERT_TRUE(writeText((dir / "str.txt").string(), "two\n"));
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(readBytes(dir / "str.txt"), "two\r\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"str.txt"});
}

} // namespace
} // namespace velmora
