// Improve.txt: reading with the brace depth, writing in the game's layout, and input that
// breaks the grammar.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/improvement.h"
#include "tests/support/temp_dir.h"
#include "tests/support/token_soup.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::readBytes;
using test::writeBytes;

// Gives a test its own temporary folder as the working directory, so the bare file names passed to
// the reader and writer land there and can be compared as bytes through dir. The government and
// advance lists hold the identifiers the texts refer to. The reader fills the improvement list,
// and the tests then check records, shown messages and rewritten files. A result of 1 means the
// read or write went through, 0 that it failed.
class ImprovementFile : public ::testing::Test {
protected:
    ImprovementFile() : cwd(dir.path()) {
        test::copyFixture("improve", dir.path());
        // The order matters: tests look governments up by position, so at(0) is the monarchy and
        // at(1) the republic.
        for (const char* id : {"GOVERNMENT_MONARCHY", "GOVERNMENT_REPUBLIC"})
            governments.append().id = id;
        // Positions are used here too: at(0) is bronze working, at(2) theology and at(4)
        // philosophy. A new identifier belongs at the end, or those checks point at the wrong
        // advance.
        for (const char* id : {"ADVANCE_BRONZE_WORKING", "ADVANCE_CEREMONIAL_BURIAL",
                               "ADVANCE_THEOLOGY", "ADVANCE_MONOTHEISM", "ADVANCE_PHILOSOPHY"})
            advances.append().id = id;
    }

    // Takes the list as a parameter so that a test can read a written file into a second list and
    // compare it with the first.
    int read(ImprovementList& list, const std::string& name) {
        return list.readImproveFile(name, strings, governments);
    }
    // Reads text written into a file of its own.
    int readText(const std::string& text) {
        // The same file is overwritten at every call, so a loop over cases sees just the text of
        // its own case.
        writeBytes(dir / "case.txt", text);
        return read(list, "case.txt");
    }

    // Members are built in the order they are declared and destroyed in reverse. The folder must
    // exist before cwd takes its path, and the messages and advances must precede the lists that
    // are built from them.
    test::TempDir dir;
    test::ScopedWorkingDirectory cwd;
    RecordingMessages messages;
    GamePaths paths;
    StringTable strings{paths, messages};
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
    ImprovementList list{messages, advances};
};

TEST_F(ImprovementFile, ReadsKeysAdvanceIdentifiersAndFlagLines) {
    ASSERT_EQ(read(list, "Improve.txt"), 1);
    EXPECT_TRUE(messages.shown.empty());
    // An ASSERT here stops the test before at() is called with a position the list doesn't have.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.recordCount, 3);

    const ImprovementRecord& barracks = list.at(0);
    EXPECT_EQ(barracks.id, "IMPROVE_BARRACKS");
    EXPECT_EQ(barracks.productionCost, 60);
    EXPECT_EQ(barracks.upkeep, 1);
    EXPECT_EQ(barracks.iconId, "ICON_IMPROVE_BARRACKS");
    EXPECT_EQ(barracks.description, "DESCRIPTION_IMPROVE_BARRACKS");
    EXPECT_EQ(barracks.enablingAdvanceIds, PackedStringList({"ADVANCE_BRONZE_WORKING"}));
    // The word NULL is kept as an identifier like any other, so "no obsolete advance" is a list of
    // one entry, not an empty list.
    EXPECT_EQ(barracks.obsoleteAdvanceIds, PackedStringList({"NULL"}));
    EXPECT_EQ(barracks.loadedFromFile, 1);
    // The record points at the very list handed to the reader; the switch entries below point into
    // the same list.
    EXPECT_EQ(barracks.governments, &governments);
    // The record's closing "}" makes no flag entry.
    EXPECT_EQ(barracks.flagCount(), 2);
    EXPECT_EQ(barracks.defendersBonus, 2);
    EXPECT_EQ(barracks.allowGrunts, 1);

    // A block with "}" alone gives the entries "{" and "}"; one closed on its last line
    // keeps the "}" as that line's last parameter.
    const ImprovementRecord& temple = list.at(1);
    // The six entries are the switch, "{", two government lines, "}" and the religious flag, which
    // puts the braces at 1 and 4.
    ASSERT_EQ(temple.flagCount(), 6);
    EXPECT_EQ(temple.flags[1], FlagEntry("{"));
    EXPECT_EQ(temple.flags[4], FlagEntry("}"));
    EXPECT_EQ(temple.happyIncrease, 2);
    ASSERT_EQ(temple.happySwitches.size(), 2u);
    // Compares addresses: the switch refers to the government in the fixture's list, not to a copy
    // of it.
    EXPECT_EQ(temple.happySwitches[1].government, &governments.at(1));
    EXPECT_EQ(temple.happySwitches[1].value, 1);
    EXPECT_EQ(temple.isReligious, 1);

    const ImprovementRecord& cathedral = list.at(2);
    EXPECT_EQ(cathedral.enablingAdvanceIds,
              PackedStringList({"ADVANCE_MONOTHEISM", "ADVANCE_PHILOSOPHY"}));
    // The "}" on the government line closes the inner block, taking the depth from 2 to 1. The
    // body is still open, so the brace stays as a parameter, after the value "4".
    EXPECT_EQ(cathedral.flags[2], FlagEntry("GOVERNMENT_MONARCHY", {"4", "}"}));
    EXPECT_EQ(cathedral.happyIncrease, 3);
    ASSERT_EQ(cathedral.happySwitches.size(), 1u);
    EXPECT_EQ(cathedral.happySwitches[0].value, 4);
    EXPECT_EQ(cathedral.cathedral, 1);
    EXPECT_FLOAT_EQ(cathedral.pollutionBonus, 0.00005f);
    EXPECT_EQ(cathedral.goldPercent, 50);
}

TEST_F(ImprovementFile, WrittenFileReadsBackTheSameAndRewritesByteForByte) {
    ASSERT_EQ(read(list, "Improve.txt"), 1);
    list.resolveAdvances();
    // Resolving links both ways: the advance that enables a record also gets a pointer to that
    // record. Barracks is the one record here that names bronze working.
    EXPECT_EQ(advances.at(0).dependents, std::vector<RuleRecord*>{&list.at(0)});
    EXPECT_TRUE(advances.at(2).dependents.empty()); // obsolete advances take no dependent
    ASSERT_EQ(list.writeImproveFile("first.txt"), 1);

    // A second list over the same advances, so differences between the two can come only from the
    // written file.
    ImprovementList again{messages, advances};
    ASSERT_EQ(read(again, "first.txt"), 1);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(again.size(), list.size());
    for (int i = 0; i < list.size(); ++i) {
        const ImprovementRecord& a = list.at(i);
        const ImprovementRecord& b = again.at(i);
        SCOPED_TRACE(a.id);
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.productionCost, a.productionCost);
        EXPECT_EQ(b.upkeep, a.upkeep);
        EXPECT_EQ(b.iconId, a.iconId);
        EXPECT_EQ(b.description, a.description);
        EXPECT_EQ(b.enablingAdvanceIds, a.enablingAdvanceIds);
        EXPECT_EQ(b.obsoleteAdvanceIds, a.obsoleteAdvanceIds);
        // Compares whole entries with their parameters, braces included, so the shape of a switch
        // block must survive the round trip as well.
        EXPECT_EQ(b.flags, a.flags);
        EXPECT_EQ(b.happyIncrease, a.happyIncrease);
        EXPECT_EQ(b.happySwitches.size(), a.happySwitches.size());
    }
    again.resolveAdvances();
    ASSERT_EQ(again.writeImproveFile("second.txt"), 1);
    // Catches what the field checks leave out, such as spacing, line ends and the order of keys:
    // writing what was read from a written file must change nothing.
    EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
}

TEST_F(ImprovementFile, WritesTheGameLayout) {
    // Upkeep, icon, description and obsolete advance are left out on purpose, to show what the
    // writer puts for a key that was never read: 0, "", "" and NULL.
    ASSERT_EQ(readText("1\n"
                       "IMPROVE_BARRACKS {\n"
                       "IMPROVEMENT_PRODUCTION_COST 60\n"
                       "ENABLING_ADVANCE ADVANCE_BRONZE_WORKING\n"
                       "ENABLING_ADVANCE ADVANCE_NOWHERE\n"
                       "IMPROVEMENT_FLAG_DEFENDERS_BONUS 2\n"
                       "IMPROVEMENT_FLAG_CAPITOL\n"
                       "}\n"),
              1);
    // Looks the identifiers up in the advance list. ADVANCE_BRONZE_WORKING is found and
    // ADVANCE_NOWHERE is not, which decides the single ENABLING_ADVANCE line expected below.
    list.resolveAdvances();
    ASSERT_EQ(list.writeImproveFile("out.txt"), 1);
    // An empty description and icon are written as "" so they cannot swallow the next key;
    // an identifier that named no advance is not written back.
    EXPECT_EQ(readBytes(dir / "out.txt"), "1\r\n\r\n"
                                          "IMPROVE_BARRACKS\t\t{\r\n"
                                          "IMPROVEMENT_PRODUCTION_COST \t 60\r\n"
                                          "IMPROVEMENT_UPKEEP \t 0\r\n"
                                          "IMPROVE_DEFAULT_ICON \t \"\"\r\n"
                                          "IMPROVE_DESCRIPTION \t \"\"\r\n"
                                          "ENABLING_ADVANCE \t ADVANCE_BRONZE_WORKING\r\n"
                                          "OBSOLETE_ADVANCE \t NULL\r\n"
                                          "### FLAGS HERE\r\n"
                                          "IMPROVEMENT_FLAG_DEFENDERS_BONUS \t 2 \t \r\n"
                                          "IMPROVEMENT_FLAG_CAPITOL \t \r\n"
                                          "}\r\n\r\n### BUILDING DONE ###\r\n\r\n"
                                          "\r\n### ALL BUILDINGS DONE ###\r\n"
                                          "\r\n#  File maintained by Velmora\r\n");

    ImprovementList again{messages, advances};
    // The layout has comment lines and blank lines between and after the records; the reader must
    // pass over them and still find one record.
    ASSERT_EQ(read(again, "out.txt"), 1);
    EXPECT_EQ(again.at(0).description, "");
    // The first text had no OBSOLETE_ADVANCE line, so this NULL comes from the writer's
    // placeholder and is read back as an ordinary identifier.
    EXPECT_EQ(again.at(0).obsoleteAdvanceIds, PackedStringList({"NULL"}));
    EXPECT_EQ(again.at(0).flagCount(), 2);
}

TEST_F(ImprovementFile, IdentifierWithoutBraceHasNoBody) {
    // DROPPED stands where "{" is expected. It is used up without becoming a flag or a record of
    // its own, and reading goes on with IMPROVE_NEXT, so the count of 2 is right and no warning
    // appears.
    ASSERT_EQ(readText("2\nIMPROVE_EMPTY DROPPED\nIMPROVE_NEXT {\nIMPROVEMENT_UPKEEP 4\n}\n"), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).id, "IMPROVE_EMPTY");
    EXPECT_EQ(list.at(0).flagCount(), 0);
    EXPECT_EQ(list.at(0).loadedFromFile, 1);
    EXPECT_EQ(list.at(1).id, "IMPROVE_NEXT");
    EXPECT_EQ(list.at(1).upkeep, 4);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImprovementFile, FlagLineEndingInTheClosingBraceEndsTheRecord) {
    // The "}" after CITY_WALLS takes the depth from 1 to 0, so it ends the record and is not kept
    // as a parameter. A "}" that closes an inner block on a flag line is kept.
    ASSERT_EQ(readText("2\nIMPROVE_A { CITY_WALLS }\nIMPROVE_B { }\n"), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).flags, std::vector<FlagEntry>{FlagEntry("CITY_WALLS")});
    EXPECT_EQ(list.at(0).cityWalls, 1);
    EXPECT_EQ(list.at(1).flagCount(), 0);
}

TEST_F(ImprovementFile, WarnsOfUnknownFlagsAndAWrongCount) {
    // The count says 5 but two records follow. In IMPROVE_A the switch has no "{" after it, and in
    // IMPROVE_B the word is unknown. None of this fails the read, which still returns 1.
    ASSERT_EQ(readText("5\n"
                       "IMPROVE_A {\n"
                       "IMPROVEMENT_FLAG_HAPPY_INC_SWITCH 1\n"
                       "GOVERNMENT_MONARCHY 2\n"
                       "}\n"
                       "IMPROVE_B {\nSOME_NEW_WORD 1\n}\n"),
              1);
    // The order is fixed: one warning for each faulty record in file order, then the count
    // warning, once the end of the file is known.
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Warning: unknown flags in IMPROVE_A",
                                        "Warning: unknown flags in IMPROVE_B",
                                        "Warning:\nNumber at the top of Improve.txt is wrong!"}));
    // The stated 5 gives way to the number of records found.
    EXPECT_EQ(list.recordCount, 2);
    // Unknown entries stay as read, so they are written back.
    EXPECT_EQ(list.at(1).flags, std::vector<FlagEntry>{FlagEntry("SOME_NEW_WORD", {"1"})});
}

TEST_F(ImprovementFile, MissingFileLeavesTheListAsItWas) {
    list.append().id = "KEPT";
    // A missing file returns 1, just as a good read does, so a caller can't tell the two apart by
    // the result.
    EXPECT_EQ(read(list, "Nowhere.txt"), 1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).id, "KEPT");
}

TEST_F(ImprovementFile, BrokenGrammarFailsAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        std::string text;
        int records; // kept after the failure
    };
    // A record is added as soon as its identifier is read, so a failure in its body still leaves
    // it in the list. In "unbalanced open brace" the depth goes 1, 2, 1 and the file ends with the
    // body open, which fails with one record kept.
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"only blank lines", "\n\n# nothing\n", 0},
        {"count not a number", "many\nIMPROVE_A {\n}\n", 0},
        {"identifier at the end", "1\nIMPROVE_A\n", 1},
        {"cost not a number", "1\nIMPROVE_A {\nIMPROVEMENT_PRODUCTION_COST lots\n}\n", 1},
        {"key without value", "1\nIMPROVE_A {\nIMPROVE_DESCRIPTION", 1},
        {"body to the end of the file", "2\nIMPROVE_A {\n}\nIMPROVE_B {\nCITY_WALLS\n", 2},
        {"unbalanced open brace", "1\nIMPROVE_A {\n{\nCITY_WALLS\n}\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case from an empty list, so the number compared below counts the records of
        // this case alone.
        list.records.clear();
        EXPECT_EQ(readText(c.text), 0);
        EXPECT_EQ(list.size(), c.records);
    }
    // A broken file is reported by the result 0 alone; no message is shown for it.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImprovementFile, ExtraClosingBracesEndTheRecordCleanly) {
    // The depth goes 1, 0, -1 on the flag line. Neither brace is kept, and the surplus one must
    // not upset the reading of IMPROVE_B.
    ASSERT_EQ(readText("2\nIMPROVE_A {\nCITY_WALLS } }\nIMPROVE_B {\n}\n"), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).flags, std::vector<FlagEntry>{FlagEntry("CITY_WALLS")});
    EXPECT_EQ(list.at(1).id, "IMPROVE_B");
}

// A "}" that closes the body in the middle of a flag line, followed by a "{" that opens it
// again: the depth follows the braces as ever, but neither of the two is kept, so what is
// written reads back to the same records and writes again byte for byte.
TEST_F(ImprovementFile, BracesReopeningTheBodyOnOneLineAreNotKept) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<FlagEntry> flags; // of the first record as read
    };
    // In "reopened and nested" the depth goes 1, 0, 1, 2: the first two braces are dropped, while
    // the second "{" opens a real inner block and is kept. In "below zero and back" it goes 1, 0,
    // -1, 0, 1, so all four braces are dropped and X remains a parameter of h.
    const std::vector<Case> cases = {
        {"closed and reopened", "3 S {\nh } {\n}", {FlagEntry("h")}},
        {"reopened and nested",
         "1\nIMPROVE_A {\nh } { { X\n}\n}\n",
         {FlagEntry("h", {"{", "X"}), FlagEntry("}")}},
        {"below zero and back",
         "1\nIMPROVE_A {\nh } } { { X\nCITY_WALLS\n}\n",
         {FlagEntry("h", {"X"}), FlagEntry("CITY_WALLS")}},
        {"switch block after it",
         "1\nIMPROVE_A {\nCITY_WALLS } {\nIMPROVEMENT_FLAG_HAPPY_INC_SWITCH 2\n{\n"
         "GOVERNMENT_MONARCHY 3 }\n}\n",
         {FlagEntry("CITY_WALLS"), FlagEntry("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"}),
          FlagEntry("{"), FlagEntry("GOVERNMENT_MONARCHY", {"3", "}"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(readText(c.text), 1);
        // The list is not cleared between cases, so this also shows that a successful read
        // replaces the records of the one before.
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.at(0).flags, c.flags);
        ASSERT_EQ(list.writeImproveFile("first.txt"), 1);

        ImprovementList again{messages, advances};
        ASSERT_EQ(read(again, "first.txt"), 1);
        ASSERT_EQ(again.size(), 1);
        EXPECT_EQ(again.at(0).id, list.at(0).id);
        EXPECT_EQ(again.at(0).flags, list.at(0).flags);
        EXPECT_EQ(again.at(0).happySwitches.size(), list.at(0).happySwitches.size());
        ASSERT_EQ(again.writeImproveFile("second.txt"), 1);
        EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
    }
    // The list still holds the last case, so these checks show that a switch block after the
    // reopened line is read as usual.
    EXPECT_EQ(list.at(0).cityWalls, 1);
    EXPECT_EQ(list.at(0).happyIncrease, 2);
    ASSERT_EQ(list.at(0).happySwitches.size(), 1u);
    EXPECT_EQ(list.at(0).happySwitches[0].value, 3);
}

TEST_F(ImprovementFile, DeepNestingAndHugeLinesStayClean) {
    std::string deep = "1\nIMPROVE_A {\n";
    for (int i = 0; i < 20000; ++i)
        deep += "{\n";
    // The 20000 inner braces are never closed, so the file ends inside the body and the read
    // fails, with the record kept.
    EXPECT_EQ(readText(deep), 0);
    ASSERT_EQ(list.size(), 1);

    std::string closed = deep;
    for (int i = 0; i < 20000; ++i)
        closed += "}\n";
    // The 20000 closing lines above bring the depth back to 1 and are kept as entries. This last
    // one takes it to 0 and ends the record, hence 20000 + 20000 = 40000 entries.
    closed += "}\n";
    EXPECT_EQ(readText(closed), 1);
    EXPECT_EQ(list.at(0).flagCount(), 40000);

    std::string wide = "1\nIMPROVE_A {\nIMPROVEMENT_FLAG_SILO";
    for (int i = 0; i < 100000; ++i)
        wide += " 7";
    wide += "\n}\n";
    ASSERT_EQ(readText(wide), 1);
    ASSERT_EQ(list.at(0).flagCount(), 1);
    EXPECT_EQ(list.at(0).flags[0].paramCount(), 100000);
    // The value comes from the first parameter; the other 99999 are kept in the entry but don't
    // change it.
    EXPECT_EQ(list.at(0).silo, 7);
    EXPECT_EQ(list.writeImproveFile("wide.txt"), 1);
}

TEST_F(ImprovementFile, UnwritableFileFails) {
    // The folder doesn't exist and the writer doesn't create it, so the file can't be opened and
    // the result is 0.
    EXPECT_EQ(list.writeImproveFile("no_such_folder\\Improve.txt"), 0);
}

TEST_F(ImprovementFile, UnlinkKeepsTheIdentifiers) {
    ASSERT_EQ(read(list, "Improve.txt"), 1);
    list.resolveAdvances();
    // Checks that there are links to remove; without it the empty lists after unlinking would
    // prove nothing.
    ASSERT_EQ(list.at(2).enablingAdvances.size(), 2u);
    EXPECT_EQ(list.at(2).enablingAdvances[1], &advances.at(4));
    list.unlinkAdvances();
    EXPECT_TRUE(list.at(2).enablingAdvances.empty());
    EXPECT_TRUE(list.at(1).obsoleteAdvances.empty());
    // Only the pointers go; the names they were looked up from stay in the record.
    EXPECT_EQ(list.at(2).enablingAdvanceIds.size(), 2u);
}

TEST_F(ImprovementFile, RandomTokenSoupNeverCrashes) {
    // The words end in a space so that neighbours stay separate tokens, while the line breaks and
    // the comment end a line. The mix covers braces, quoted text, keys that need a value and the
    // switch word.
    const std::vector<std::string> pieces = {"{ ",
                                             "} ",
                                             "\n",
                                             "\n",
                                             "X ",
                                             "7 ",
                                             "\"\" ",
                                             "\"a b\" ",
                                             "# c\n",
                                             "NULL ",
                                             "IMPROVEMENT_UPKEEP ",
                                             "IMPROVE_DESCRIPTION ",
                                             "ENABLING_ADVANCE ",
                                             "IMPROVEMENT_FLAG_HAPPY_INC_SWITCH ",
                                             "GOVERNMENT_MONARCHY ",
                                             "IMPROVEMENT_FLAG_SILO "};
    // The seed is fixed, and this generator gives the same numbers on every platform, so a failing
    // round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        const int result = readText(test::tokenSoup(random, pieces));
        EXPECT_TRUE(result == 0 || result == 1);
        // The count is checked after a successful read only, since a failed one stops before the
        // end of the file.
        if (result == 1) {
            EXPECT_EQ(list.recordCount, list.size());
        }
        // Whatever was read can be written (the writes are slow: a few suffice).
        if (round % 10 == 0) {
            EXPECT_EQ(list.writeImproveFile("soup.txt"), 1);
        }
    }
}

} // namespace
} // namespace velmora
