// Flags typed as text: the lines the Flags dialog takes, and the check that each kind's
// file reads them back as the same entries. Every case of the tables is also written with
// the kind's real writer and read back with its reader, so the check is never more
// lenient than the file.

#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/flag_text_check.h"
#include "records/government.h"
#include "records/improvement.h"
#include "records/terrain.h"
#include "records/unit.h"
#include "records/unit_flags_text.h"
#include "records/wonder.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

std::vector<FlagTextLine> lines(std::string_view text) {
    return flagTextLines(text);
}

TEST(FlagTextLines, NonEmptyLinesNumberedCutAndEndedWithABlank) {
    struct Case {
        std::string text;
        std::vector<FlagTextLine> expected;
    };
    const std::string long250(250, 'A');
    const std::vector<Case> cases = {
        {"", {}},
        {"NO_SLAVES", {{1, "NO_SLAVES "}}},
        {"A\r\nB\r\n", {{1, "A "}, {2, "B "}}},
        {"\n\nA\n\nB\n", {{3, "A "}, {5, "B "}}},
        {"   \nA", {{1, "    "}, {2, "A "}}}, // blanks only: a line, though no entry
        {long250 + "\nB", {{1, long250.substr(0, 200) + " "}, {2, "B "}}},
        {std::string(200, 'C'), {{1, std::string(200, 'C') + " "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(lines(c.text), c.expected);
    }
    // Joining ends each line with its added blank and a line feed. The empty line between the two
    // is gone, and the tab within the first stays.
    EXPECT_EQ(joinFlagTextLines(lines("A\t1\n\nB\n")), "A\t1 \nB \n");
}

// One case of a kind's table: the text, the line the check names (0: accepted) with a
// part of its message, and whether the file really reads the entries back.
struct Case {
    std::string text;
    int line;
    std::string says;
    // Kept apart from line because the check may be stricter than the file: a row can be refused
    // and still read back. The opposite, accepted but not read back, fails in expectTable.
    bool readsBack;
};

// Writes a first record with the entries of text and a second one after it, reads the
// file again and tells whether both came back whole.
using RoundTrip = std::function<bool(const std::vector<FlagEntry>&)>;

void expectTable(FlagFile file, const std::vector<Case>& cases, const RoundTrip& roundTrip) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string problem = flagTextProblem(file, lines(c.text));
        if (c.line == 0) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_EQ(problem.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << problem;
            EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        }
        // The round trip runs for refused rows too, and on the same cut lines the check was given,
        // so both judge the same text.
        const bool back = roundTrip(flagEntriesFromText(joinFlagTextLines(lines(c.text))));
        EXPECT_EQ(back, c.readsBack);
        if (!back) {
            EXPECT_NE(c.line, 0) << "accepted, but the file does not give it back";
        }
    }
}

class FlagTextCheck : public ::testing::Test {
protected:
    // The working directory is changed here, after dir has been made and before the members below
    // cwd are built, because members are initialised in the order declared.
    FlagTextCheck() : cwd(dir.path()) {}

    // The tested entries go into the first of two records. A stray closing brace would end that
    // record early and an open one would run on into NEXT, so damage in either direction shows.
    template <class List> void fillList(List& list, const std::vector<FlagEntry>& flags) {
        auto& first = list.append();
        first.id = "FIRST";
        first.flags = flags;
        auto& next = list.append();
        next.id = "NEXT";
        next.flags = {FlagEntry("LAST_FLAG")};
        list.recordCount = 2;
    }
    // The size is compared first, which keeps at(1) from being asked for when a record was lost.
    // NEXT must have its own flag and no more.
    template <class List> bool cameBack(const List& list, const std::vector<FlagEntry>& flags) {
        return list.size() == 2 && list.at(0).flags == flags && list.at(1).id == "NEXT" &&
               list.at(1).flags == std::vector<FlagEntry>{FlagEntry("LAST_FLAG")};
    }

    test::TempDir dir;
    test::ScopedWorkingDirectory cwd;
    RecordingMessages messages;
    GamePaths paths;
    StringTable strings{paths, messages};
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
};

TEST_F(FlagTextCheck, Units) {
    const std::vector<Case> cases = {
        {"CAN_BOMBARD_LAND\nBOMBARD_ROUNDS\t2\n", 0, "", true},
        {"FLIES_BACKWARDS 3\n\"TWO WORDS\"\t\"#x\"\t\"\"", 0, "", true},
        {"NO_SLAVES\n}", 2, "\"}\" cannot stand among a unit's flags; Units.txt", false},
        {"BONUS_FOOD 2 }", 1, "\"}\" cannot stand", false},
        {"BONUS_FOOD 2 \"}\"", 1, "\"}\" cannot stand", false},
        {"{\nNO_SLAVES", 1, "\"{\" cannot stand", false},
        // Read back all the same, but a brace has no place in a unit's flags.
        {"SETTLE_CITY_TYPE {", 1, "\"{\" cannot stand", true},
        {"\n\nNO_SLAVES\n   \n}", 5, "\"}\"", false},
        {"NO_SLAVES\nATTACK 3", 2,
         "ATTACK is a key of the unit itself; Units.txt would read it back as that value", false},
        {"DESCRIPTION X", 1, "DESCRIPTION is a key", false},
        {"SOUND_WORK S1", 1, "SOUND_WORK is a key", false},
        {"ENABLING_ADVANCE A", 1, "ENABLING_ADVANCE is a key", false},
        {"CAN_REFORM ATTACK E1", 0, "", true}, // a key as a parameter is only a word
        {"NO_SLAVES\nSETTLE_CITY_TYPE \"unterminated", 2, "double quote on this line is never",
         true},
        {"SETTLE_CITY_TYPE \"a\"b\"", 1, "never closed", true},
    };
    // Writing and reading use separate lists, so whatever back holds came from the file. If either
    // step fails, the && stops there and the row counts as not read back.
    expectTable(FlagFile::Units, cases, [this](const std::vector<FlagEntry>& flags) {
        UnitList list{messages, advances};
        fillList(list, flags);
        UnitList back{messages, advances};
        return list.writeUnitFile("Units.txt") == 1 &&
               back.readUnitFile("Units.txt", strings, governments) == 1 && cameBack(back, flags);
    });
}

TEST_F(FlagTextCheck, Wonders) {
    // Braces are refused here as they are for units. The row with the open quote reads back and is
    // refused all the same, because text after such a quote would be lost.
    const std::vector<Case> cases = {
        {"WONDER_FLAG_INCREASE_HP 2\nWONDER_FLAG_GLOBAL_RADAR", 0, "", true},
        {"WONDER_FLAG_INCREASE_HP 2 }", 1,
         "\"}\" cannot stand among a wonder's flags; Wonder.txt takes braces", false},
        {"A\n}\nB", 2, "\"}\"", false},
        {"{", 1, "\"{\" cannot stand", false},
        {"A {", 1, "\"{\" cannot stand", true},
        {"WONDER_MOVIE M", 1, "WONDER_MOVIE is a key of the wonder itself; Wonder.txt", false},
        {"X\nSHIELD_COST 5", 2, "SHIELD_COST is a key", false},
        {"OBSOLETE_ADVANCE A", 1, "OBSOLETE_ADVANCE is a key", false},
        {"WONDER_FLAG_INCREASE_HP \"2", 1, "never closed; the text after it would be lost", true},
    };
    expectTable(FlagFile::Wonder, cases, [this](const std::vector<FlagEntry>& flags) {
        WonderList list{messages, advances};
        fillList(list, flags);
        WonderList back{messages, advances};
        return list.writeWonderFile("Wonder.txt") == 1 &&
               back.readWonderFile("Wonder.txt", strings) == 1 && cameBack(back, flags);
    });
}

TEST_F(FlagTextCheck, Improvements) {
    const std::vector<Case> cases = {
        {"IMPROVEMENT_FLAG_HAPPY_INC_SWITCH 2\n{\nGOV_A 3\n}", 0, "", true},
        {"IMPROVEMENT_FLAG_HAPPY_INC_SWITCH 2\n{\nGOV_A 3 }", 0, "", true},
        {"A\n{ B\n} C\nD { E }", 0, "", true},
        {"A\n}", 2,
         "this \"}\" closes no \"{\" of the flags; Improve.txt would end the improvement", false},
        {"A 1 }", 1, "closes no \"{\"", false},
        {"{\nA\n}\n}", 4, "closes no \"{\"", false},
        {"IMPROVEMENT_FLAG_HAPPY_INC_SWITCH 2\n{\nGOV_A 3", 2,
         "the \"{\" on this line is never closed; Improve.txt would read what follows into this "
         "improvement",
         false},
        {"{\n{\n}", 1, "never closed", false},
        {"IMPROVEMENT_UPKEEP 3", 1, "IMPROVEMENT_UPKEEP is a key of the improvement itself", false},
        {"{\nIMPROVE_DESCRIPTION X\n}", 2, "IMPROVE_DESCRIPTION is a key", false},
        {"A\nENABLING_ADVANCE B", 2, "ENABLING_ADVANCE is a key", false},
        {"IMPROVEMENT_FLAG_SILO \"3\n{\n}", 1, "double quote on this line is never closed", true},
    };
    expectTable(FlagFile::Improve, cases, [this](const std::vector<FlagEntry>& flags) {
        ImprovementList list{messages, advances};
        fillList(list, flags);
        ImprovementList back{messages, advances};
        return list.writeImproveFile("Improve.txt") == 1 &&
               back.readImproveFile("Improve.txt", strings, governments) == 1 &&
               cameBack(back, flags);
    });
}

TEST_F(FlagTextCheck, Terrain) {
    // Braces pair up as they do for improvements. Keys are refused as the first word of a line,
    // with or without values after them.
    const std::vector<Case> cases = {
        {"TERRAIN_FOOD 2\nTERRAIN_SHIELDS 1", 0, "", true},
        {"A\n{\nB 1\n}", 0, "", true},
        {"TERRAIN_FOOD 2 }", 1, "closes no \"{\" of the flags; terrain.txt would end the terrain",
         false},
        {"A {", 1, "the \"{\" on this line is never closed; terrain.txt", false},
        {"TRANSFORM_ADD 5 10", 1, "TRANSFORM_ADD is a key of the terrain itself", false},
        {"X\nTERRAIN_DEFAULT_ICON I", 2, "TERRAIN_DEFAULT_ICON is a key", false},
        {"TRANSFORM_REMOVE_ADVANCE A", 1, "TRANSFORM_REMOVE_ADVANCE is a key", false},
        {"TERRAIN_FOOD 2 \"", 1, "double quote on this line is never closed", true},
    };
    expectTable(FlagFile::Terrain, cases, [this](const std::vector<FlagEntry>& flags) {
        TerrainList list{messages, advances};
        fillList(list, flags);
        TerrainList back{messages, advances};
        return list.writeTerrainFile("terrain.txt") == 1 &&
               back.readTerrainFile("terrain.txt", strings) == 1 && cameBack(back, flags);
    });
}

} // namespace
} // namespace velmora
