// Writing a pack or a scenario: which folders and description files appear, the questions,
// the numbering of new scenario folders, and the names returned when something fails.

#include "tests/ruleset/installation.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

// The result holds files and folders alike, as paths relative to dir with forward slashes, in a
// set so that the order in which the directory is walked does not matter. Only names are compared
// this way: a file whose bytes changed looks the same, so a test that cares about contents also
// needs readBytes. The iterator throws when dir is not a folder, so that has to be certain before
// the call.
std::set<std::string> treeOf(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(entry.path(), dir).generic_string());
    return names;
}

// A loaded small installation whose ScenarioInfo is set up by each test.
struct Writing : ::testing::Test {
    // A load that succeeds returns 1. A fatal failure in SetUp keeps the test body from running,
    // so no test here writes from a rule set that did not load.
    void SetUp() override { ASSERT_EQ(session.load(), 1); }

    // Hands out a reference, so what a test assigns through it is what writeScenario works from.
    ScenarioInfo& info() { return session.rules.names.scenario; }
    // An empty result means that nothing failed, which includes a question answered with no.
    // Otherwise it is the name of the folder or file that failed.
    std::optional<std::string> write() { return session.rules.writeScenario(); }

    // Must stand before session, which is built from it; members are destroyed in reverse order,
    // so the session also goes first.
    Installation installation;
    Session session{installation};
};

TEST_F(Writing, AScenarioIntoANewPackGoesIntoScen0000) {
    // The count stays as the load left it, which selects a scenario, so the rules go below
    // Fresh/scen0000.
    info().packFolder = "Fresh";
    info().name = "Fresh start";
    info().description = "A new world";
    EXPECT_EQ(write(), std::nullopt);
    EXPECT_TRUE(session.messages.asked.empty());
    // Three lines, each ended by CR LF: the name, the description and the number of scenarios,
    // here 1 for the scen0000 just made. Scenario.txt carries only the first two.
    EXPECT_EQ(readBytes(installation.scenarios("Fresh/packlist.txt")),
              "Fresh start\r\nA new world\r\n1\r\n");
    EXPECT_EQ(readBytes(installation.scenarios("Fresh/scen0000/Scenario.txt")),
              "Fresh start\r\nA new world\r\n");
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Fresh/scen0000", "Units.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.packStrings("Fresh/scen0000", "adv_str.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.packStrings("Fresh/scen0000", "scen_str.txt")));
    // The rules belong to the scenario alone, so the pack folder gets no rules folder of its own.
    EXPECT_FALSE(fs::exists(installation.packRules("Fresh")));
    // Writing below the scenario root must not leave the session's data root pointing into the
    // pack.
    EXPECT_EQ(session.paths.dataRoot, ".\\");
}

TEST_F(Writing, APackIntoANewPackGoesIntoThePackFolder) {
    info().packFolder = "Fresh";
    info().name = "Pack name";
    // A count of 0 selects a pack: the rules go into Fresh itself, yet a scen0000 with its
    // Scenario.txt is still made.
    info().count = 0;
    EXPECT_EQ(write(), std::nullopt);
    // The test sets no description, and its line comes out as a single space rather than
    // disappearing, so the count stays on the third line.
    EXPECT_EQ(readBytes(installation.scenarios("Fresh/packlist.txt")), "Pack name\r\n \r\n1\r\n");
    EXPECT_EQ(readBytes(installation.scenarios("Fresh/scen0000/Scenario.txt")),
              "Pack name\r\n \r\n");
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Fresh", "Advance.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Fresh", "sounds.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.packStrings("Fresh", "str_import.txt")));
    // The scenario made along with the pack holds only its description; a second copy of the game
    // data there would be wrong.
    EXPECT_FALSE(fs::exists(installation.scenarios("Fresh/scen0000/gamedata")));
    // The lists without writers stay behind.
    EXPECT_FALSE(fs::exists(installation.packRules("Fresh", "concept.txt")));
    EXPECT_FALSE(fs::exists(installation.packRules("Fresh", "conc_icon.txt")));
}

TEST_F(Writing, NoToOverwriteTakesTheFirstFreeScenarioNumber) {
    for (const char* folder : {"Old/scen0000", "Old/scen0001", "Old/scen0002"})
        fs::create_directories(installation.scenarios(folder));
    writeBytes(installation.scenarios("Old/packlist.txt"), "Old\r\nkept\r\n3\r\n");
    info().packFolder = "Old";
    // One answer is enough, because only scen0000 is asked about. After the no, the taken numbers
    // 0001 and 0002 are passed over without a question and 0003 is the first free one.
    session.messages.answers = {false};
    EXPECT_EQ(write(), std::nullopt);
    EXPECT_EQ(session.messages.asked, std::vector<std::string>{"Overwrite scen0000 ?"});
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Old/scen0003", "Units.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.scenarios("Old/scen0003/Scenario.txt")));
    // The folder that was to be kept must not have received even a description file.
    EXPECT_TRUE(fs::is_empty(installation.scenarios("Old/scen0000")));
    // Adding a scenario leaves an existing packlist.txt untouched, its text and its count line
    // included.
    EXPECT_EQ(readBytes(installation.scenarios("Old/packlist.txt")), "Old\r\nkept\r\n3\r\n");
}

TEST_F(Writing, YesToOverwriteWritesIntoTheScenarioFolder) {
    fs::create_directories(installation.scenarios("Old/scen0000"));
    info().packFolder = "Old";
    session.messages.answers = {true};
    EXPECT_EQ(write(), std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Old/scen0000", "Units.txt")));
    EXPECT_FALSE(fs::exists(installation.scenarios("Old/scen0001")));
    // The description file of a pack is made together with a new pack folder. Old was there
    // already, so writing a scenario into it adds none.
    EXPECT_FALSE(fs::exists(installation.scenarios("Old/packlist.txt")));
}

TEST_F(Writing, YesToThePackQuestionRecountsTheScenarios) {
    fs::create_directories(installation.scenarios("Old/scen0000"));
    fs::create_directories(installation.scenarios("Old/scen0001"));
    // A plain file with a scenario's name takes part in the recount below, which makes the
    // expected number 3 and not 2.
    writeBytes(installation.scenarios("Old/scen0007"), "a file that looks like a scenario");
    writeBytes(installation.scenarios("Old/packlist.txt"), "Old\r\nold text\r\n9\r\n");
    info().packFolder = "Old";
    info().name = "Renewed";
    info().count = 0;
    session.messages.answers = {true};
    EXPECT_EQ(write(), std::nullopt);
    EXPECT_EQ(session.messages.asked,
              std::vector<std::string>{"Folder Old exists.\nWould you like to overwrite it?"});
    // The count is taken afresh from the disk: scen0000, scen0001 and the file scen0007 give 3,
    // and the old 9 is dropped. The name and description are replaced as well.
    EXPECT_EQ(readBytes(installation.scenarios("Old/packlist.txt")), "Renewed\r\n \r\n3\r\n");
    // Overwriting the pack does not give its existing scenarios new description files.
    EXPECT_FALSE(fs::exists(installation.scenarios("Old/scen0000/Scenario.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Old", "govern.txt")));
}

TEST_F(Writing, NoToThePackQuestionWritesNothing) {
    writeBytes(installation.scenarios("Old/packlist.txt"), "Old\r\nold text\r\n0\r\n");
    // Taken over the whole installation, so a stray file outside the pack folder would be noticed
    // too.
    const std::set<std::string> before = treeOf(installation.root());
    info().packFolder = "Old";
    // A count above 0 is handled as a pack, like 0. Taken as a scenario, this write would have
    // found no scen0000 in Old and made one without asking.
    info().count = 4;
    session.messages.answers = {false};
    // Declining is not a failure, so no name comes back.
    EXPECT_EQ(write(), std::nullopt);
    EXPECT_EQ(treeOf(installation.root()), before);
    // The tree holds names only; a rewritten packlist.txt would show up just in its bytes.
    EXPECT_EQ(readBytes(installation.scenarios("Old/packlist.txt")), "Old\r\nold text\r\n0\r\n");
}

TEST_F(Writing, WithoutAScenarioRootNothingIsWritten) {
    // The root is removed after the load, so the load itself succeeds and only the write meets the
    // gap. The name returned is that of the missing root.
    fs::remove_all(installation.scenarios());
    EXPECT_EQ(write(), std::optional<std::string>("scenario"));
}

// A folder that cannot be entered ends the writing at once with its name.
TEST_F(Writing, AScenarioFolderThatIsAFileIsReported) {
    writeBytes(installation.scenarios("Old/scen0000"), "not a folder");
    info().packFolder = "Old";
    // The name is taken, even if by a file, so the overwrite question comes first; only after the
    // yes does entering the folder fail.
    session.messages.answers = {true};
    EXPECT_EQ(write(), std::optional<std::string>("scen0000"));
    // After the failure nothing may be written one level higher, in the pack folder, instead.
    EXPECT_FALSE(fs::exists(installation.scenarios("Old/gamedata")));
}

TEST_F(Writing, APackFolderThatIsAFileIsReported) {
    writeBytes(installation.scenarios("Old"), "not a folder");
    info().packFolder = "Old";
    EXPECT_EQ(write(), std::optional<std::string>("Old"));
}

// A file that cannot be written is skipped; the others are written and the first failure
// is named.
TEST_F(Writing, TheFirstFileThatCannotBeWrittenIsNamed) {
    // A folder in the place of a file cannot be opened for writing, and the folder inside keeps it
    // from being empty. Making it also creates scen0000, which is why the overwrite question needs
    // the yes below.
    fs::create_directories(installation.packRules("Fresh/scen0000", "Units.txt/inside"));
    fs::create_directories(installation.packRules("Fresh/scen0000", "Wonder.txt/inside"));
    info().packFolder = "Fresh";
    session.messages.answers = {true};
    // Units.txt is written before Wonder.txt, so it is the one named although both fail.
    EXPECT_EQ(write(), std::optional<std::string>("Units.txt"));
    // terrain.txt comes after both blocked files and govern.txt between them, so together they
    // show that neither failure stops the run.
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Fresh/scen0000", "terrain.txt")));
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Fresh/scen0000", "govern.txt")));
}

TEST_F(Writing, ProgressNamesEveryFileAtItsPosition) {
    info().packFolder = "Fresh";
    ASSERT_EQ(write(), std::nullopt);
    EXPECT_EQ(session.progress.title, "Writing files...");
    // The positions run from 0 to 19, one for each of the 20 steps, so the upper end is one past
    // the last position.
    EXPECT_EQ(session.progress.high, 20);
    std::vector<std::pair<int, std::string>> steps;
    // The loader's steps come first.
    for (std::size_t i = session.progress.steps.size() - 20; i < session.progress.steps.size(); ++i)
        steps.emplace_back(session.progress.steps[i].position, session.progress.steps[i].label);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Great Library files"}, {1, "adv_str.txt"},     {2, "unit_str.txt"},
        {3, "misc_str.txt"},        {4, "sounds.txt"},      {5, "speceffectID.txt"},
        {6, "spriteID.txt"},        {7, "wondermovie.txt"}, {8, "adv_icon.txt"},
        {9, "unit_icon.txt"},       {10, "gov_icon.txt"},   {11, "impr_icon.txt"},
        {12, "wndr_icon.txt"},      {13, "terr_icon.txt"},  {14, "Advance.txt"},
        {15, "Units.txt"},          {16, "govern.txt"},     {17, "Improve.txt"},
        {18, "Wonder.txt"},         {19, "terrain.txt"}};
    EXPECT_EQ(steps, expected);
    // Loading and writing share one progress object, and each closes it once.
    EXPECT_EQ(session.progress.closed, 2);
}

// An edited Great Library text goes into the game's own text folder, and only once the
// write goes ahead: a declined question or a folder that cannot be made or entered leaves
// the game's file as it was.
TEST(WritingEditedTexts, TheGamesTextChangesOnlyWhenTheWriteGoesAhead) {
    // One row of the table: prepare changes the fresh installation before the session loads, and
    // written tells whether the game's text must hold the edit afterwards. The result alone cannot
    // tell this, since a declined pack question also returns no name.
    struct Case {
        const char* name;
        std::function<void(const Installation&)> prepare;
        int count; // -1 scenario, 0 pack
        std::deque<bool> answers;
        std::optional<std::string> result;
        bool written;
    };
    const auto nothing = [](const Installation&) {};
    // A pack that already has scen0000, so that a pack write and a scenario write each have
    // something to ask about.
    const auto existingPack = [](const Installation& i) {
        writeBytes(i.scenarios("Old/packlist.txt"), "Old\r\nkept\r\n0\r\n");
        fs::create_directories(i.scenarios("Old/scen0000"));
    };
    const Case cases[] = {
        {"written", nothing, -1, {}, std::nullopt, true},
        {"pack question declined", existingPack, 0, {false}, std::nullopt, false},
        {"pack overwritten", existingPack, 0, {true}, std::nullopt, true},
        {"scenario kept, a new one made", existingPack, -1, {false}, std::nullopt, true},
        {"no scenario root",
         [](const Installation& i) { fs::remove_all(i.scenarios()); },
         -1,
         {},
         "scenario",
         false},
        {"pack folder is a file",
         [](const Installation& i) { writeBytes(i.scenarios("Old"), "not a folder"); },
         -1,
         {},
         "Old",
         false},
        {"scenario folder is a file",
         [](const Installation& i) { writeBytes(i.scenarios("Old/scen0000"), "not a folder"); },
         -1,
         {true},
         "scen0000",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own installation, so an edit written by one cannot be found by the
        // next.
        Installation installation;
        c.prepare(installation);
        const fs::path text = installation.strings("gl/adv_stoneworking_history.txt");
        // Read before the session exists, so it is certainly the text without the edit.
        const std::string before = readBytes(text);
        Session session(installation);
        ASSERT_EQ(session.load(), 1);
        IconEntry& stone = *session.rules.advances.findIcon("ICON_ADVANCE_STONEWORKING");
        // Ties the entry to the file compared below. If the entry named another file, the cases
        // that expect no change would pass without testing anything.
        ASSERT_EQ(stone.fileName(IconEntry::HistoricalText), "adv_stoneworking_history.txt");
        stone.setLibraryText(IconEntry::HistoricalText, "Edited\r\nhistory");
        session.rules.names.scenario.packFolder = "Old";
        session.rules.names.scenario.count = c.count;
        session.messages.answers = c.answers;

        EXPECT_EQ(session.rules.writeScenario(), c.result);
        // The edit has to stay in memory until the write goes ahead: the rows with written set to
        // false fail if setLibraryText itself touches the file.
        EXPECT_EQ(readBytes(text), c.written ? "Edited\r\nhistory" : before);
        // Nothing of the text went into the pack.
        if (fs::is_directory(installation.scenarios("Old"))) {
            // Reached only if Old is a folder, since treeOf would throw for the cases where it is
            // missing or a file.
            for (const std::string& name : treeOf(installation.scenarios("Old")))
                EXPECT_EQ(name.find("history"), std::string::npos) << name;
        }
    }
}

// A text that cannot be written is reported like any other file; the rest is written.
TEST(WritingEditedTexts, ATextThatCannotBeWrittenIsNamed) {
    Installation installation;
    // Made before the load, in the folder of the game's own texts, since that is where edited
    // texts go.
    fs::create_directories(installation.strings("gl/blocked.txt/inside"));
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    IconEntry& stone = *session.rules.advances.findIcon("ICON_ADVANCE_STONEWORKING");
    // Points the entry at the blocked name, so only this one text fails.
    stone.setFileName(IconEntry::GameplayText, "blocked.txt");
    stone.setLibraryText(IconEntry::GameplayText, "Cannot go there");
    session.rules.names.scenario.packFolder = "Fresh";
    EXPECT_EQ(session.rules.writeScenario(), std::optional<std::string>("blocked.txt"));
    // The texts are the first step of a write and terrain.txt is the last, so its presence shows
    // that the run went on to the end.
    EXPECT_TRUE(fs::is_regular_file(installation.packRules("Fresh/scen0000", "terrain.txt")));
}

// Records whose table entries are missing after a load that stopped are written with the
// texts they were read with.
TEST(WritingAfterAFailedLoad, KeepsTheTextsOfUnboundRecords) {
    Installation installation;
    std::string movies = readBytes(installation.rules("wondermovie.txt"));
    const std::size_t at = movies.find("WONDER_MOVIE_STANDING_STONES");
    // With npos the replace below would throw instead of reporting a plain failure.
    ASSERT_NE(at, std::string::npos);
    // Both names are 28 characters long, so nothing else in the file moves. Wonder.txt still uses
    // the old name, which now has no entry in the table.
    movies.replace(at, 28, "WONDER_MOVIE_SOMETHING_ELSE_");
    writeBytes(installation.rules("wondermovie.txt"), movies);
    Session session(installation);
    // The load has to stop with 0; if it went through, no record would be left unbound and the
    // test would show nothing.
    ASSERT_EQ(session.load(), 0);
    session.rules.names.scenario.packFolder = "Partial";
    EXPECT_EQ(session.rules.writeScenario(), std::nullopt);
    const std::string wonders = readBytes(installation.packRules("Partial/scen0000", "Wonder.txt"));
    // The name can only come from the text kept in the record, because the table no longer has it.
    EXPECT_NE(wonders.find("WONDER_MOVIE \t WONDER_MOVIE_STANDING_STONES\r\n"), std::string::npos);
}

} // namespace
} // namespace velmora::test
