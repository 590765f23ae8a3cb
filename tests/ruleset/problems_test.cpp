// Every problem of a rule set at once: each kind of problem reported once, in the stable
// order, what loading said among them without saying anything twice, and a fixed problem
// gone from the next list.

#include "core/gathered_messages.h"
#include "ruleset/problems.h"
#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;

// Each problem as "severity code kind identifier field".
Strings summary(const std::vector<Problem>& problems) {
    Strings out;
    for (const Problem& p : problems)
        out.push_back(std::string(severityName(p.severity)) + " " + p.code + " " +
                      kindName(p.kind) + " " + p.identifier + " " + fieldName(p.field));
    return out;
}

// The fixture with one of each problem, loaded as the program starts, with the messages
// loading showed gathered.
struct OneOfEach : ::testing::Test {
    void SetUp() override {
        gathering.startGathering();
        ASSERT_EQ(openInstallation(paths, gathering), 1);
        EXPECT_EQ(loadInstallation(rules), 0); // stopped at the last file
        gathering.stopGathering();
    }
    std::vector<Problem> problems() { return findProblems(rules, gathering.gathered()); }

    Installation installation{"problems_one_each"};
    ScopedWorkingDirectory cwd{installation.root()};
    RecordingMessages shown;
    GatheringMessages gathering{shown};
    NoProgress progress;
    GamePaths paths;
    RuleSet rules{paths, gathering, progress};
};

TEST_F(OneOfEach, ReportsEachProblemOnceInKindAndRecordOrder) {
    const std::vector<Problem> found = problems();
    EXPECT_EQ(summary(found), Strings({
                                  "error unresolved-prerequisite advance ADVANCE_TIDE_READING "
                                  "prerequisites",
                                  "error advance-cycle advance ADVANCE_SUNDIAL prerequisites",
                                  "error duplicate-identifier advance ADVANCE_HUSBANDRY identifier",
                                  "warning missing-string unit UNIT_NAMELESS name",
                                  "error missing-icon tileimp TILEIMP_WELL icon",
                                  "warning unused-sound sound SOUND_ID_FANFARE ",
                              }));
    EXPECT_TRUE(shown.shown.empty()) << shown.shown.front();
    EXPECT_TRUE(hasError(found));
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[0].text, "Prerequisite ADVANCE_SEA_CHARTS names no advance");
    EXPECT_EQ(found[1].text, "Prerequisite cycle: ADVANCE_SUNDIAL requires ADVANCE_WATER_CLOCK "
                             "requires ADVANCE_ASTROLABE requires ADVANCE_SUNDIAL");
    EXPECT_EQ(found[4].text, "No icon entry ICON_TILEIMP_WELL; loading stopped at tileimp.txt");
    // Where the editor jumps to: the record's position in its list.
    EXPECT_EQ(found[0].index,
              rules.advances.indexOf(rules.advances.find("ADVANCE_TIDE_READING", true)));
    EXPECT_EQ(found[2].index, 11);
    EXPECT_EQ(found[3].index, 1);
}

TEST_F(OneOfEach, AFixedProblemLeavesTheList) {
    rules.units.find("UNIT_NAMELESS", true)->nameEntry->setValue("Nameless");
    rules.advances.find("ADVANCE_TIDE_READING", true)->prerequisiteIds = {"ADVANCE_STONEWORKING"};
    rules.advances.find("ADVANCE_SUNDIAL", true)->prerequisiteIds.clear();
    rules.advances.records.pop_back(); // the second Husbandry, which nothing reaches
    UnitRecord& settler = *rules.units.find("UNIT_SETTLER", true);
    settler.setSoundId(UnitRecord::Work, "SOUND_ID_FANFARE");
    settler.soundEntries[UnitRecord::Work] = rules.names.findTableEntry("SOUND_ID_FANFARE", 0);
    // The tile improvement still has no icon entry.
    EXPECT_EQ(summary(problems()), Strings({"error missing-icon tileimp TILEIMP_WELL icon"}));
}

// Messages of loading that no check of the rule set repeats, with the record or file they
// are about.
TEST(LoadProblems, KeepWhatOnlyLoadingKnows) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    const Strings messages = {
        "Warning:\nNumber at the top of Units.txt is wrong!",
        "Warning: unknown flags in UNIT_SLINGER",
        "Warning: UNIT_SLINGER was not found in the strings files", // the check reports it
        "Prerequisite of Bronzecraft not found",                    // so does this one
        "Refused file name outside its folder: ../x.txt",
        "File too large to read: Units.txt",
        "GOVERNMENT_NOWHERE",
        "Error reading Advance.txt", // words alone do not make a stop
        "Error reading Units.txt",
    };
    session.rules.loadStop = {LoadFailure::RuleFileUnreadable, "Units.txt", messages.back()};
    // The small installation names none of its special-action sounds: leave those out.
    std::vector<Problem> found = findProblems(session.rules, messages);
    std::erase_if(found, [](const Problem& p) { return p.code.starts_with("unused-"); });
    EXPECT_EQ(summary(found), Strings({
                                  "warning unknown-flags unit UNIT_SLINGER flags",
                                  "warning wrong-count file Units.txt ",
                                  "warning refused-file-name file ../x.txt ",
                                  "warning file-too-large file Units.txt ",
                                  "warning load-message file  ",
                                  "warning load-message file  ",
                                  "error load-stopped file Units.txt ",
                              }));
    EXPECT_EQ(found[1].text, messages[0]);
    EXPECT_EQ(found[4].text, "GOVERNMENT_NOWHERE");
}

// One icon file for governments and wonders loads, but a written pack would hold only the
// icons written last: an error on the file, named as the later line of gamefile.txt has it.
TEST(FileSlots, TwoLinesNamingOneWrittenFileAreAnError) {
    Installation installation;
    shareOneIconFile(installation);
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    ASSERT_EQ(session.messages.shown, Strings{});

    std::vector<Problem> found = findProblems(session.rules, {});
    std::erase_if(found, [](const Problem& p) { return p.code.starts_with("unused-"); });
    EXPECT_EQ(summary(found), Strings({"error duplicate-file-slot file Shared_Icon.txt "}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "Lines 22 and 31 of gamefile.txt name the same file; a pack "
                             "written now would hold only one of them");
    EXPECT_TRUE(hasError(found));
}

TEST(Cycles, EachCycleOnceAndNoneForWhatOnlyDependsOnOne) {
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    AdvanceList& advances = session.rules.advances;
    // Stoneworking requires itself; Husbandry and Tide Reading require each other; Bronze-
    // craft (requiring Stoneworking) only depends on a cycle.
    advances.find("ADVANCE_STONEWORKING", true)->prerequisiteIds = {"ADVANCE_STONEWORKING"};
    advances.find("ADVANCE_HUSBANDRY", true)->prerequisiteIds = {"ADVANCE_TIDE_READING"};
    advances.find("ADVANCE_TIDE_READING", true)->prerequisiteIds = {"ADVANCE_HUSBANDRY"};
    std::vector<Problem> found = findProblems(session.rules, {});
    Strings cycles;
    for (const Problem& p : found)
        if (p.code == "advance-cycle")
            cycles.push_back(p.text);
    EXPECT_EQ(cycles,
              Strings({"Prerequisite cycle: ADVANCE_STONEWORKING requires ADVANCE_STONEWORKING",
                       "Prerequisite cycle: ADVANCE_HUSBANDRY requires ADVANCE_TIDE_READING "
                       "requires ADVANCE_HUSBANDRY"}));
}

} // namespace
} // namespace velmora::test
