/*
 * Runs GamePaths against a temporary copy of a small installation: reading the path lines, then
 * the file list found through them, then joining both into folders and file paths. The fixture
 * makes that copy the working directory, as the paths read are relative. Reading goes in two
 * steps, and the second depends on the data root and lines the first one set. The last two tests
 * need no files and cover which file names may be used and how a refusal is reported.
 */
#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Relative to the installation root and with forward slashes, for the test's own file access;
// GamePaths itself builds names with backslashes.
const char* const kCivPaths = "ctp_program/ctp/civpaths.txt";
const char* const kGameFile = "ctp_data/default/gamedata/english/gamefile.txt";

// The fixture installation: civpaths.txt of 27 CRLF lines, the last without a line end,
// line 4 with a trailing blank; gamefile.txt of 47 lines.
class GamePathsTest : public testing::Test {
protected:
    GamePathsTest() : cwd_(dir_.path()) { test::copyFixture("core/install", dir_.path()); }

    // The first n lines of a fixture file, each with a CRLF line end.
    std::string firstLines(const char* file, int n) {
        // Reads the file as it is on disk now, so a file already cut short cannot give back its
        // later lines. Ask for no more lines than it has: once no CRLF is found, pos wraps round
        // to 1 and the next turn would copy from the second byte.
        std::string bytes = test::readBytes(dir_ / file);
        std::string out;
        std::size_t pos = 0;
        for (int i = 0; i < n; ++i) {
            std::size_t end = bytes.find("\r\n", pos);
            out += bytes.substr(pos, end - pos) + "\r\n";
            pos = end + 2;
        }
        return out;
    }

    // Declared before cwd_, whose constructor needs its path. Destruction runs the other way, so
    // the working directory is left before the folder goes.
    test::TempDir dir_;
    test::ScopedWorkingDirectory cwd_;
};

TEST_F(GamePathsTest, ConstructionGivesTheFixedNamesAndEmptyLines) {
    GamePaths paths;
    EXPECT_EQ(paths.programDir, "ctp_program\\ctp\\");
    EXPECT_EQ(paths.pathFile, "ctp_program\\ctp\\civpaths.txt");
    EXPECT_EQ(paths.dataRoot, "");
    // Path lines count from 1, file names from 0.
    for (int n = 1; n <= GamePaths::kLineCount; ++n)
        EXPECT_EQ(paths.line(n), "");
    for (int k = 0; k < gamefile::kCount; ++k)
        EXPECT_EQ(paths.fileName(k), "");
}

TEST_F(GamePathsTest, ReadsAllLinesAndTheFileList) {
    GamePaths paths;
    ASSERT_EQ(paths.readPaths(), 1);
    EXPECT_EQ(paths.line(1), ".");
    EXPECT_EQ(paths.line(4), "text ");     // trailing blank kept
    EXPECT_EQ(paths.line(27), "unused27"); // last line, no line end
    EXPECT_EQ(paths.dataRoot, "..\\..\\ctp_data\\default\\");

    // The data root just read climbs two folders, so it leads to ctp_data only from the program
    // folder.
    test::ScopedWorkingDirectory program(dir_ / "ctp_program/ctp");
    ASSERT_EQ(paths.readFileList(), 1);
    EXPECT_EQ(paths.fileName(gamefile::kStringImportList), "string_imports.txt");
    EXPECT_EQ(paths.fileName(1), "sounds.txt");
    EXPECT_EQ(paths.fileName(45), "file45.txt"); // line 47 is not a name
}

TEST_F(GamePathsTest, ShortFilesFail) {
    test::writeBytes(dir_ / kCivPaths, firstLines(kCivPaths, 26));
    GamePaths shortPaths;
    EXPECT_EQ(shortPaths.readPaths(), 0);
    EXPECT_EQ(shortPaths.line(26), "unused26"); // what was read stays

    std::filesystem::remove(dir_ / kCivPaths);
    GamePaths missing;
    EXPECT_EQ(missing.readPaths(), 0);

    GamePaths paths;
    paths.dataRoot = "ctp_data\\default\\";
    paths.setLine(3, "gamedata");
    paths.setLine(13, "english");
    // Both texts are taken before the first write. Taken after it, the 46th line would come out
    // empty, as the file would hold just 45.
    const std::string lines45 = firstLines(kGameFile, 45);
    const std::string lines46 = firstLines(kGameFile, 46);
    test::writeBytes(dir_ / kGameFile, lines45);
    EXPECT_EQ(paths.readFileList(), 0);
    test::writeBytes(dir_ / kGameFile, lines46);
    GamePaths exact = paths;
    EXPECT_EQ(exact.readFileList(), 1);
    EXPECT_EQ(exact.fileName(45), "file45.txt");
}

TEST_F(GamePathsTest, MissingFileListLeavesEmptyNames) {
    GamePaths paths;
    paths.dataRoot = "nowhere\\";
    // A missing list counts as success, unlike one that is too short, which returns 0.
    EXPECT_EQ(paths.readFileList(), 1);
    for (int k = 0; k < gamefile::kCount; ++k)
        EXPECT_EQ(paths.fileName(k), "");
}

TEST_F(GamePathsTest, DerivedFoldersJoinWithSingleBackslashes) {
    GamePaths paths;
    ASSERT_EQ(paths.readPaths(), 1);
    // Stores the name in memory only; no such file has to exist for the paths to be joined.
    paths.setFileName(gamefile::kUnits, "Units.txt");
    EXPECT_EQ(paths.ruleFileFolder(), "..\\..\\ctp_data\\default\\gamedata\\english");
    EXPECT_EQ(paths.stringFileFolder(), "..\\..\\ctp_data\\default\\text \\english");
    EXPECT_EQ(paths.libraryReadFolder(), "..\\..\\ctp_data\\default\\text \\library");
    EXPECT_EQ(paths.libraryWriteFolder(), "..\\..\\ctp_data\\default\\text \\english\\gl");
    EXPECT_EQ(paths.scenarioRoot(), "..\\..\\Scenarios");
    EXPECT_EQ(paths.ruleFilePath(gamefile::kUnits),
              "..\\..\\ctp_data\\default\\gamedata\\english\\Units.txt");
    EXPECT_EQ(paths.stringFilePath("scen_str.txt"),
              "..\\..\\ctp_data\\default\\text \\english\\scen_str.txt");

    // Moving the data root moves the rule and string files, never the library texts.
    paths.dataRoot = ".\\";
    EXPECT_EQ(paths.ruleFileFolder(), ".\\gamedata\\english");
    EXPECT_EQ(paths.libraryReadFolder(), "..\\..\\ctp_data\\default\\text \\library");
}

TEST(GamePathsNames, OnlyNamesInsideTheirFolderAreAdmitted) {
    struct Case {
        const char* name;
        bool confined;
    };
    // Both slashes separate parts, and a part that is exactly two dots is refused even where the
    // path would stay inside, as in sub\..\x. Dots within a longer part are fine. A leading slash
    // is refused, and so is a letter followed by a colon at the start, while 1:a.txt passes
    // because it starts with a digit.
    const std::vector<Case> cases = {
        {"Units.txt", true},
        {"sub\\Units.txt", true},
        {"sub/Units.txt", true},
        {"..foo.txt", true},
        {"a..b", true},
        {"...", true},
        {"", true},
        {"1:a.txt", true},
        {"a:b", false},
        {"/etc/passwd", false},
        {"\\share\\x", false},
        {"C:\\x.txt", false},
        {"c:x.txt", false},
        {"..", false},
        {"..\\secret.txt", false},
        {"a/../../b", false},
        {"a\\..", false},
        {"sub\\..\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamePaths::isConfinedName(c.name), c.confined) << c.name;
}

TEST(GamePathsNames, RefusalIsShownOncePerName) {
    GamePaths paths;
    RecordingMessages messages;
    // Setting a name does not check it; the refusal comes when a path is asked for.
    paths.setFileName(gamefile::kUnits, "..\\..\\Units.txt");
    paths.setFileName(gamefile::kAdvances, "Advance.txt");
    std::string path = "untouched";
    EXPECT_FALSE(paths.admittedRuleFilePath(gamefile::kUnits, messages, path));
    // A refusal leaves the output path as it was.
    EXPECT_EQ(path, "untouched");
    // The same name again, by another route: still refused, but not shown a second time.
    EXPECT_FALSE(paths.admitFileName("..\\..\\Units.txt", messages));
    EXPECT_FALSE(paths.admittedStringFilePath("C:\\strings.txt", messages, path));
    EXPECT_TRUE(paths.admittedRuleFilePath(gamefile::kAdvances, messages, path));
    EXPECT_EQ(path, paths.ruleFilePath(gamefile::kAdvances));
    // Three refusals, two messages: repeats are recognised by the name, whether it came from the
    // file list or was given directly.
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Refused file name outside its folder: ..\\..\\Units.txt",
                                        "Refused file name outside its folder: C:\\strings.txt"}));
}

} // namespace
} // namespace velmora
