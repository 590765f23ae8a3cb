// Loading a whole installation: the order and progress of the steps, what stops loading and
// with which name, and what a reload keeps.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace velmora::test {
namespace {

using Step = std::pair<int, std::string>;

// Reduces the recorded steps to plain pairs of position and label, so that a whole run can be
// compared in one go.
std::vector<Step> stepsOf(const RecordingProgress& progress) {
    std::vector<Step> steps;
    for (const RecordingProgress::Step& step : progress.steps)
        steps.emplace_back(step.position, step.label);
    return steps;
}

// The files after the string files, in loading order.
const char* const kTableAndRecordFiles[] = {
    "sounds.txt",   "speceffectID.txt", "spriteID.txt",    "adv_icon.txt",  "Advance.txt",
    "gov_icon.txt", "govern.txt",       "unit_icon.txt",   "Units.txt",     "impr_icon.txt",
    "Improve.txt",  "wndr_icon.txt",    "wondermovie.txt", "Wonder.txt",    "terr_icon.txt",
    "terrain.txt",  "conc_icon.txt",    "concept.txt",     "tile_icon.txt", "tileimp.txt"};

// The import list and the file after it share position 0, because counting starts after the import
// list. With three string files the positions run on to 22, and with none sounds.txt takes 0 and
// the last file 19.
std::vector<Step> expectedSteps(const std::vector<std::string>& stringFiles) {
    std::vector<Step> steps{{0, "str_import.txt"}};
    int position = 0;
    for (const std::string& name : stringFiles)
        steps.emplace_back(position++, name);
    for (const char* name : kTableAndRecordFiles)
        steps.emplace_back(position++, name);
    return steps;
}

TEST(RuleLoader, LoadsTheSmallInstallationWithoutAWord) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.opened, 1);
    ASSERT_EQ(session.load(), 1);
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(session.messages.shown.empty()) << session.messages.shown.front();
    EXPECT_EQ(session.rules.advances.size(), 8);
    EXPECT_EQ(session.rules.units.size(), 4);
    EXPECT_EQ(session.rules.concepts.size(), 2);
    EXPECT_EQ(session.rules.tileImprovements.size(), 2);
    EXPECT_EQ(session.progress.title, "Loading files...");
    EXPECT_EQ(session.progress.opened, 1);
    EXPECT_EQ(session.progress.closed, 1);
}

TEST(RuleLoader, ProgressRangeCountsTheStringFiles) {
    {
        Installation installation;
        Session session(installation);
        ASSERT_EQ(session.load(), 1);
        EXPECT_EQ(session.progress.low, 0);
        // Three string files and the 20 table and record files. The end of the range is one past
        // the last position, 22.
        EXPECT_EQ(session.progress.high, 23);
        EXPECT_EQ(stepsOf(session.progress),
                  expectedSteps({"adv_str.txt", "unit_str.txt", "misc_str.txt"}));
    }
    {
        Installation installation;
        // A list holding just a comment imports nothing, which leaves the 20 fixed files. The
        // steps must still run through to the last of them, and the result of the load is not
        // checked here.
        writeBytes(installation.strings("str_import.txt"), "# nothing imported\r\n");
        Session session(installation);
        session.load();
        EXPECT_EQ(session.progress.high, 20);
        EXPECT_EQ(stepsOf(session.progress), expectedSteps({}));
    }
}

TEST(RuleLoader, AStringFileImportedTwiceIsReadTwice) {
    Installation installation;
    writeBytes(installation.strings("str_import.txt"),
               "import \"adv_str.txt\"\r\nimport \"unit_str.txt\"\r\nimport \"adv_str.txt\"\r\n"
               "import \"misc_str.txt\"\r\n");
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    // Each import counts, repeated or not: 4 and 20 make 24.
    EXPECT_EQ(session.progress.high, 24);
    EXPECT_EQ(stepsOf(session.progress),
              expectedSteps({"adv_str.txt", "unit_str.txt", "adv_str.txt", "misc_str.txt"}));
    // The import list keeps the repeated name, while the files themselves are held once each,
    // hence 4 against 3.
    EXPECT_EQ(session.rules.names.importList.size(), 4u);
    EXPECT_EQ(session.rules.names.stringFiles.size(), 3u);
}

TEST(RuleLoader, AMissingIconStopsAtTheRecordFile) {
    Installation installation;
    std::string icons = readBytes(installation.rules("adv_icon.txt"));
    const std::size_t line = icons.find("ICON_ADVANCE_BARTER");
    ASSERT_NE(line, std::string::npos);
    // The length runs from the start of the name through its line feed, so no empty line stays
    // behind.
    icons.erase(line, icons.find('\n', line) + 1 - line);
    // The first character belongs to the entry count, which has to match the shortened list.
    // Otherwise the load could trip over the count instead of the missing icon.
    icons.replace(0, 1, "7");
    writeBytes(installation.rules("adv_icon.txt"), icons);

    Session session(installation);
    EXPECT_EQ(session.load(), 0);
    // The cause is shown first and then the file whose reading it stopped. The file named is the
    // record file that asked for the icon, not the icon file that lacks it.
    EXPECT_EQ(session.messages.shown,
              (std::vector<std::string>{"Could not find icon ICON_ADVANCE_BARTER",
                                        "Error reading Advance.txt"}));
    // The progress display has to be closed on the failing path too.
    EXPECT_EQ(session.progress.closed, 1);
}

// A reload from a pack that holds only some files keeps the records and icons of the files
// it lacks, except the concept and tile-improvement lists, which end up empty.
TEST(RuleLoader, ReloadKeepsWhatThePackLacks) {
    Installation installation;
    writeBytes(installation.scenarios("Lean/packlist.txt"), "Lean\r\nOnly units\r\n0\r\n");
    std::string units = readBytes(installation.rules("Units.txt"));
    const std::size_t cost = units.find("SHIELD_COST \t 30");
    ASSERT_NE(cost, std::string::npos);
    // The 16 characters are the whole match: 11 for the key, 3 for space, tab and space, and 2 for
    // the number. The first match lies in the first unit, which is why units.at(0) is checked for
    // 35 below.
    units.replace(cost, 16, "SHIELD_COST \t 35");
    writeBytes(installation.packRules("Lean", "Units.txt"), units);

    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    // Taken before the pack is loaded, to compare with the count afterwards.
    const int advanceIcons = static_cast<int>(session.rules.advances.icons.size());
    ASSERT_EQ(loadPack(session.rules, "Lean"), FlowLoad::Loaded);
    EXPECT_TRUE(session.messages.shown.empty()) << session.messages.shown.front();
    EXPECT_EQ(session.rules.advances.size(), 8);
    EXPECT_EQ(static_cast<int>(session.rules.advances.icons.size()), advanceIcons);
    EXPECT_EQ(session.rules.units.at(0).cost, 35);
    EXPECT_EQ(session.rules.concepts.size(), 0);
    EXPECT_EQ(session.rules.tileImprovements.size(), 0);
    EXPECT_EQ(session.rules.names.scenario.name, "Lean");
    EXPECT_EQ(session.rules.names.scenario.count, 0);
    // The advances were resolved afresh, not twice.
    const AdvanceRecord* bronze = session.rules.advances.findAdvance("ADVANCE_BRONZECRAFT");
    ASSERT_NE(bronze, nullptr);
    const AdvanceRecord* stone = session.rules.advances.findAdvance("ADVANCE_STONEWORKING");
    ASSERT_NE(stone, nullptr);
    // The advances stay in memory across the reload, so resolving them again without clearing the
    // old dependents would list this one twice. Each match adds 1, and the sum must be exactly 1.
    int found = 0;
    for (const RuleRecord* dependent : stone->dependents)
        found += dependent == bronze;
    EXPECT_EQ(found, 1);
}

// A name from gamefile.txt that leaves its folder reads as a missing file.
TEST(RuleLoader, AGameFileNameOutsideItsFolderIsNotRead) {
    Installation installation;
    std::string list = readBytes(installation.rules("gamefile.txt"));
    const std::size_t at = list.find("Advance.txt");
    ASSERT_NE(at, std::string::npos);
    // The 11 characters replaced are the plain file name, which now points one folder up.
    list.replace(at, 11, "..\\Advance.txt");
    writeBytes(installation.rules("gamefile.txt"), list);
    // A file really exists where the changed name leads. Without it the empty advance list below
    // would prove nothing, since the name would fail to open anyway.
    writeBytes(installation.rules("../Advance.txt"), "not a rule file");

    Session session(installation);
    // The refused file does not stop the load, which still returns 1 and merely ends up without
    // advances.
    EXPECT_EQ(session.load(), 1);
    ASSERT_FALSE(session.messages.shown.empty());
    EXPECT_EQ(session.messages.shown.front(),
              "Refused file name outside its folder: ..\\Advance.txt");
    EXPECT_EQ(session.rules.advances.size(), 0);
}

} // namespace
} // namespace velmora::test
