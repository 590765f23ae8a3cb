// Description files and the lists of packs and scenarios built from them.

#include "ruleset/pack_folders.h"
#include "tables/scenario_info.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

// Runs ScenarioInfo, isPlainFolderName, findPacks and findScenarios against small folder trees
// written to a TempDir. The description cases pin down what readDescription returns and which
// fields it fills when lines are absent, while the writing test sends a file back through the
// reader. Tests that use relative paths enter the temporary folder through ScopedWorkingDirectory
// before calling the code. The listing test depends on both halves: a folder must have an
// acceptable name and hold the right description file to appear.
TEST(ScenarioInfo, ReadsPackAndScenarioDescriptions) {
    struct Case {
        const char* what;
        const char* bytes;
        int result;
        const char* name;
        const char* description;
        int count;
    };
    // Two lines are enough for a result of 1; a third line that is absent or no number just leaves
    // count at -1. With fewer lines the result is 0, but a name already read stays, and the
    // untouched fields keep their starting values of a single blank and -1.
    const Case cases[] = {
        {"a pack", "My pack\r\nFar away\r\n3\r\n", 1, "My pack", "Far away", 3},
        {"no third line reads as a scenario's", "My pack\r\nFar away\r\n", 1, "My pack", "Far away",
         -1},
        {"a third line that is no number", "N\r\nD\r\nthree\r\n", 1, "N", "D", -1},
        {"an empty description", "N\r\n\r\n0\r\n", 1, "N", "", 0},
        {"one line keeps the name read", "Only a name\r\n", 0, "Only a name", " ", -1},
        {"an empty file", "", 0, " ", " ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeBytes(dir / "packlist.txt", c.bytes);
        ScenarioInfo info;
        EXPECT_EQ(info.readDescription((dir / "packlist.txt").string()), c.result);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.description, c.description);
        EXPECT_EQ(info.count, c.count);
    }
    ScenarioInfo missing;
    EXPECT_EQ(missing.readDescription("/no/such/packlist.txt"), 0);
}

TEST(ScenarioInfo, WritesDescriptionsAndCountsScenarioEntries) {
    TempDir dir;
    ScopedWorkingDirectory cwd(dir.path());
    // The count goes by the shape of the name: "scen" in either case plus exactly four characters,
    // folder or not. scen0000, SCEN0001 and the plain file scen0002 make 3; scen01 is too short
    // and scen00000 too long.
    fs::create_directories(dir / "scen0000");
    fs::create_directories(dir / "SCEN0001");
    writeBytes(dir / "scen0002", "a plain file counts too");
    fs::create_directories(dir / "scen01");
    fs::create_directories(dir / "scen00000");

    ScenarioInfo info;
    info.name = "Two\nlines";
    info.description = "";
    EXPECT_EQ(info.countScenarios(), 3);
    EXPECT_EQ(info.count, 3);
    // Between them the two calls leave packlist.txt with the count as its last line and
    // Scenario.txt without one. The line feed inside the name becomes a full line break, and the
    // empty description still takes a line.
    ASSERT_TRUE(info.writeDescription(true));
    ASSERT_TRUE(info.writeDescription(false));
    EXPECT_EQ(readBytes(dir / "packlist.txt"), "Two\r\nlines\r\n\r\n3\r\n");
    EXPECT_EQ(readBytes(dir / "Scenario.txt"), "Two\r\nlines\r\n\r\n");

    // Read back, the second line of the name is the description and the description the
    // count line, which is no number.
    ScenarioInfo back;
    ASSERT_EQ(back.readDescription("packlist.txt"), 1);
    EXPECT_EQ(back.name, "Two");
    EXPECT_EQ(back.description, "lines");
    EXPECT_EQ(back.count, -1);
}

TEST(PackFolders, APlainFolderNameIsOneFolderTheGameCanFindAgain) {
    // Blanks may lead or stand inside a name but not end it, and a trailing dot is refused too,
    // which also rules out "." and "..". Separators of both kinds and control characters fail,
    // while a byte above ASCII passes.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"MyPack", true},
        {"scen0000", true},
        {" leading blank", true},
        {"with blank", true},
        {"caf\xe9", true},
        {"..x", true},
        {"", false},
        {" ", false},
        {"  \t", false},
        {".", false},
        {"..", false},
        {"...", false},
        {"a/b", false},
        {"a\\b", false},
        {"/", false},
        {"Pack.", false},
        {"Pack ", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"del\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainFolderName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(PackFolders, ListsPacksAndScenariosInListingOrder) {
    TempDir dir;
    ScopedWorkingDirectory cwd(dir.path());
    writeBytes(dir / "S/zeta/packlist.txt", "Zeta pack\r\n \r\n0\r\n");
    writeBytes(dir / "S/Alpha/packlist.txt", "Alpha pack\r\n \r\n2\r\n");
    // A single line makes readDescription return 0, yet this pack is still expected in the list.
    writeBytes(dir / "S/_under/packlist.txt", "Under\r\n");
    // Three near misses: a folder without packlist.txt, a plain file beside the packs, and a
    // folder that bears the name packlist.txt.
    fs::create_directories(dir / "S/NoList");
    writeBytes(dir / "S/plain.txt", "not a pack");
    fs::create_directories(dir / "S/folder_named/packlist.txt");
    writeBytes(dir / "S/Alpha/scen0001/Scenario.txt", "Second\r\n \r\n");
    writeBytes(dir / "S/Alpha/scen0000/Scenario.txt", "First\r\n \r\n");
    // countScenarios would count this folder by its name; findScenarios leaves it out because it
    // holds no Scenario.txt.
    fs::create_directories(dir / "S/Alpha/scen0002");
    // The game's wildcard takes any four characters, so this one is listed too.
    writeBytes(dir / "S/Alpha/scenario/Scenario.txt", "Not numbered\r\n \r\n");
    writeBytes(dir / "S/Alpha/scen1/Scenario.txt", "Too short\r\n \r\n");
    // Names no one could type to write there again are not listed.
    writeBytes(dir / "S/Dotted./packlist.txt", "Dotted\r\n");
    writeBytes(dir / "S/Blank /packlist.txt", "Blank\r\n");
    writeBytes(dir / "S/Tab\tbed/packlist.txt", "Tabbed\r\n");
    writeBytes(dir / "S/Alpha/scen000./Scenario.txt", "Dotted\r\n \r\n");
    writeBytes(dir / "S/Alpha/scen000 /Scenario.txt", "Blank\r\n \r\n");

    GamePaths paths;
    paths.setLine(6, "S");
    const std::vector<FolderChoice> packs = findPacks(paths);
    ASSERT_EQ(packs.size(), 3u);
    // The order matches comparing names in upper case: "ZETA" comes before "_under" because Z is
    // 0x5A and the underscore 0x5F. Plain byte order would put "_under" before "zeta".
    EXPECT_EQ(packs[0].folder, "Alpha");
    EXPECT_EQ(packs[0].text, "Alpha pack");
    EXPECT_EQ(packs[1].folder, "zeta");
    EXPECT_EQ(packs[2].folder, "_under");

    // The root is spelled with backslashes and a trailing one, though the folders were made with
    // forward slashes; both spellings must reach the same place.
    paths.dataRoot = "S\\Alpha\\";
    const std::vector<FolderChoice> scenarios = findScenarios(paths);
    ASSERT_EQ(scenarios.size(), 3u);
    EXPECT_EQ(scenarios[0].folder, "scen0000");
    EXPECT_EQ(scenarios[0].text, "First");
    EXPECT_EQ(scenarios[1].folder, "scen0001");
    EXPECT_EQ(scenarios[2].folder, "scenario");
}

} // namespace
} // namespace velmora::test
