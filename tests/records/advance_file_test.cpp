// Reading and writing Advance.txt.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Feeds text to the reader of Advance.txt and compares the resulting list, then compares the bytes
// the writer makes from a list. read() puts the text into a temporary directory and loads it into
// the fixture's one list; write() saves that list to out.txt, a second file, and returns its raw
// bytes, so line ends count too. The list and the recorded messages carry over between calls
// within a test, while gtest builds a new fixture for each test. Reader and writer both answer 1
// for success and 0 for failure.
class AdvanceFileTest : public ::testing::Test {
protected:
    // Reads text as Advance.txt; returns the reader's result.
    int read(std::string_view text) {
        test::writeBytes(dir / "Advance.txt", text);
        return advances.readAdvanceFile((dir / "Advance.txt").string());
    }
    std::string write() {
        EXPECT_EQ(advances.writeAdvanceFile((dir / "out.txt").string()), 1);
        return test::readBytes(dir / "out.txt");
    }

    test::TempDir dir;
    RecordingMessages messages;
    // Must stay below messages: members are built in the order declared, and the list takes
    // messages when it is built.
    AdvanceList advances{messages};
};

constexpr std::string_view kWarning = "Warning:\nNumber at the top of Advance.txt is wrong!";

TEST_F(AdvanceFileTest, CountLineAloneGivesAnEmptyListAndWarnsOnlyWhenWrong) {
    EXPECT_EQ(read("0\n"), 1);
    EXPECT_EQ(advances.size(), 0);
    EXPECT_TRUE(messages.shown.empty());

    // The count line promises 5 records and none follow. That is no failure: the read returns 1,
    // recordCount becomes the 0 records really found, and one warning is shown.
    EXPECT_EQ(read("5\n"), 1);
    EXPECT_EQ(advances.size(), 0);
    EXPECT_EQ(advances.recordCount, 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(kWarning)});
}

TEST_F(AdvanceFileTest, MissingFileSucceedsAndKeepsTheList) {
    // One record is loaded first, so that there is something a wrongly cleared list would lose.
    ASSERT_EQ(read("1\nA { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH BRANCH_SEA "
                   "ADVANCE_AGE_INDEX 0 ADVANCE_COST 5 }"),
              1);
    EXPECT_EQ(advances.readAdvanceFile((dir / "missing.txt").string()), 1);
    ASSERT_EQ(advances.size(), 1);
    EXPECT_EQ(advances.at(0).id, "A");
    // A folder where the file should be is a missing file too.
    std::filesystem::create_directories(dir / "Folder.txt");
    EXPECT_EQ(advances.readAdvanceFile((dir / "Folder.txt").string()), 1);
    EXPECT_EQ(advances.size(), 1);
}

TEST_F(AdvanceFileTest, ReadsEveryFieldOfARecord) {
    // The bare words between the branch and ADVANCE_AGE_INDEX are the prerequisites, split at
    // blanks, tabs and line ends alike. The optional keys stand between the age and the cost, and
    // the words after the cost up to the brace are flags.
    ASSERT_EQ(read("1\n"
                   "ADVANCE_X { ADVANCE_DEFAULT_ICON ICON_X ADVANCE_DEFAULT_BRANCH BRANCH_FLIGHT\n"
                   "P1 P2\tP3 ADVANCE_AGE_INDEX 2\n"
                   "ADVANCE_POLLUTION_PRODUCTION_MODIFIER 4 POWER_POINTS 9\n"
                   "ADVANCE_POLLUTION_SIZE_MODIFIER 1 ADVANCE_POLLUTION_SIZE_MODIFIER -6\n"
                   "ADVANCE_COST 700 ALLOWS_ROADS NO_INDEX }\n"),
              1);
    ASSERT_EQ(advances.size(), 1);
    const AdvanceRecord& a = advances.at(0);
    EXPECT_EQ(a.id, "ADVANCE_X");
    EXPECT_EQ(a.iconId, "ICON_X");
    // An ASSERT, because the next line reads through the pointer; the flag count below guards the
    // indexing in the same way.
    ASSERT_NE(a.branch, nullptr);
    EXPECT_EQ(a.branch->displayName, "Flight");
    EXPECT_EQ(a.prerequisiteIds, PackedStringList({"P1", "P2", "P3"}));
    EXPECT_EQ(a.ageIndex, 2);
    EXPECT_EQ(a.powerPoints, 9);
    EXPECT_EQ(a.pollutionSizeModifier, -6); // the last value wins
    EXPECT_EQ(a.pollutionProductionModifier, 4);
    EXPECT_EQ(a.cost, 700);
    ASSERT_EQ(a.flagCount(), 2);
    EXPECT_EQ(a.flags[0].name, "ALLOWS_ROADS");
    EXPECT_EQ(a.flags[1].name, "NO_INDEX");
    // Set for a record read through to its closing brace; a record cut short by an error keeps 0,
    // as FailedReadKeepsTheRecordsReadSoFar shows.
    EXPECT_EQ(a.loadedFromFile, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AdvanceFileTest, BrokenGrammarFailsTheRead) {
    struct Case {
        const char* what;
        const char* record;
    };
    // Each record has one fault. The branch B does not matter, since a read accepts a branch it
    // does not know and keeps its text.
    const Case cases[] = {
        {"no brace", "A ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B ADVANCE_AGE_INDEX 0 "
                     "ADVANCE_COST 1 }"},
        {"no icon key", "A { ADVANCE_DEFAULT_BRANCH B ADVANCE_AGE_INDEX 0 ADVANCE_COST 1 }"},
        {"no branch key", "A { ADVANCE_DEFAULT_ICON I ADVANCE_AGE_INDEX 0 ADVANCE_COST 1 }"},
        {"age not a number", "A { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B "
                             "ADVANCE_AGE_INDEX x ADVANCE_COST 1 }"},
        {"enabling advance where the cost belongs",
         "A { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B ADVANCE_AGE_INDEX 0 "
         "ENABLING_ADVANCE P ADVANCE_COST 1 }"},
        {"optional key without number", "A { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B "
                                        "ADVANCE_AGE_INDEX 0 POWER_POINTS ADVANCE_COST 1 }"},
        {"cost not a number", "A { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B "
                              "ADVANCE_AGE_INDEX 0 ADVANCE_COST many }"},
        {"tokens end among prerequisites", "A { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B "
                                           "P1 P2"},
        {"tokens end among flags", "A { ADVANCE_DEFAULT_ICON I ADVANCE_DEFAULT_BRANCH B "
                                   "ADVANCE_AGE_INDEX 0 ADVANCE_COST 1 ALLOWS_ROADS"},
        {"tokens end after the icon key", "A { ADVANCE_DEFAULT_ICON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size stays 1 from case to case because each read replaces the list; if records were
        // added to the old ones, the second case would already give 2.
        EXPECT_EQ(read(std::string("1\n") + c.record), 0);
        EXPECT_EQ(advances.size(), 1); // the unfinished record stays
    }
    // An empty file fails for want of a count, unlike a missing file, which succeeds. Failures of
    // the grammar are told by the return value alone, without a message.
    EXPECT_EQ(read(""), 0);
    EXPECT_EQ(read("many\n"), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AdvanceFileTest, FailedReadKeepsTheRecordsReadSoFar) {
    // Three records are promised and three are there, so the count is not at fault. B has
    // ENABLING_ADVANCE where its cost belongs, and reading stops there: A is whole, B has its id
    // and age, and C is not reached.
    EXPECT_EQ(read("3\n"
                   "A { ADVANCE_DEFAULT_ICON IA ADVANCE_DEFAULT_BRANCH BRANCH_SEA "
                   "ADVANCE_AGE_INDEX 0 ADVANCE_COST 10 }\n"
                   "B { ADVANCE_DEFAULT_ICON IB ADVANCE_DEFAULT_BRANCH BRANCH_SEA A "
                   "ADVANCE_AGE_INDEX 1 ENABLING_ADVANCE A ADVANCE_COST 20 }\n"
                   "C { ADVANCE_DEFAULT_ICON IC ADVANCE_DEFAULT_BRANCH BRANCH_SEA "
                   "ADVANCE_AGE_INDEX 0 ADVANCE_COST 30 }\n"),
              0);
    ASSERT_EQ(advances.size(), 2);
    EXPECT_EQ(advances.at(0).cost, 10);
    EXPECT_EQ(advances.at(0).loadedFromFile, 1);
    EXPECT_EQ(advances.at(1).id, "B");
    EXPECT_EQ(advances.at(1).ageIndex, 1);
    EXPECT_EQ(advances.at(1).loadedFromFile, 0); // never finished
}

TEST_F(AdvanceFileTest, WritesTheGameLayout) {
    // A is given a pollution modifier of 0 and no power points. The expected text drops the zero
    // modifier but has a POWER_POINTS line with 0; B's modifier of -2 is written.
    ASSERT_EQ(read("2\n"
                   "A { ADVANCE_DEFAULT_ICON IA ADVANCE_DEFAULT_BRANCH BRANCH_SEA "
                   "ADVANCE_AGE_INDEX 0 ADVANCE_POLLUTION_SIZE_MODIFIER 0 ADVANCE_COST 10 "
                   "ALLOWS_ROADS NO_INDEX }\n"
                   "B { ADVANCE_DEFAULT_ICON IB ADVANCE_DEFAULT_BRANCH BRANCH_MEDICINE A A "
                   "ADVANCE_AGE_INDEX 1 ADVANCE_POLLUTION_PRODUCTION_MODIFIER -2 "
                   "ADVANCE_COST 20 }\n"),
              1);
    advances.resolvePrerequisites();
    // The count line is the number of records written, whatever the list's count says
    // (after a load that stopped half way it is still the damaged file's).
    advances.recordCount = 7;
    // The count line says 2 although recordCount is 7. A has no prerequisites and still gets an
    // empty line in their place, and B, which names A twice, keeps both.
    EXPECT_EQ(write(), "2\r\n\r\n"
                       "A\r\n{\r\n"
                       "ADVANCE_DEFAULT_ICON \t IA\r\n"
                       "ADVANCE_DEFAULT_BRANCH \t BRANCH_SEA\r\n"
                       "\r\n"
                       "ADVANCE_AGE_INDEX \t 0\r\n"
                       "POWER_POINTS \t 0\r\n"
                       "ADVANCE_COST \t 10\r\n"
                       "ALLOWS_ROADS \t \r\n"
                       "NO_INDEX \t \r\n"
                       "}\r\n\r\n### ADVANCE DONE ###\r\n\r\n"
                       "B\r\n{\r\n"
                       "ADVANCE_DEFAULT_ICON \t IB\r\n"
                       "ADVANCE_DEFAULT_BRANCH \t BRANCH_MEDICINE\r\n"
                       "A \t A \t \r\n"
                       "ADVANCE_AGE_INDEX \t 1\r\n"
                       "POWER_POINTS \t 0\r\n"
                       "ADVANCE_POLLUTION_PRODUCTION_MODIFIER \t -2\r\n"
                       "ADVANCE_COST \t 20\r\n"
                       "}\r\n\r\n### ADVANCE DONE ###\r\n\r\n"
                       "\r\n### ALL ADVANCES DONE ###\r\n"
                       "\r\n#  File maintained by Velmora\r\n");
}

TEST_F(AdvanceFileTest, UnknownBranchAndUnresolvedPrerequisitesSurviveASave) {
    ASSERT_EQ(read("1\n"
                   "A { ADVANCE_DEFAULT_ICON IA ADVANCE_DEFAULT_BRANCH BRANCH_TIME_TRAVEL "
                   "GONE ADVANCE_AGE_INDEX 0 ADVANCE_COST 10 }\n"),
              1);
    // The returned record is the one whose prerequisite GONE matches no advance. The id text stays
    // in the record, which is how the save below can still write it.
    EXPECT_EQ(advances.resolvePrerequisites(), &advances.at(0));
    EXPECT_EQ(advances.at(0).branch, nullptr);
    const std::string written = write();
    EXPECT_NE(written.find("ADVANCE_DEFAULT_BRANCH \t BRANCH_TIME_TRAVEL\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nGONE \t \r\n"), std::string::npos);

    // A branch chosen on the page wins over the kept text; a slot the page emptied is
    // left out of the prerequisite line.
    AdvanceRecord& a = advances.at(0);
    // The branch is looked up by its display name, but the file gets its key, BRANCH_ECONOMICS.
    a.branch = advances.findBranch("Economics", false);
    // Two slots, one empty and one of blanks, with two null pointers beside them so that both
    // lists have the same length. Neither slot may leave a word behind, so the line after the
    // branch must be empty.
    a.prerequisiteIds = {"", "  "};
    a.prerequisites.assign(2, nullptr);
    const std::string edited = write();
    EXPECT_NE(edited.find("ADVANCE_DEFAULT_BRANCH \t BRANCH_ECONOMICS\r\n"), std::string::npos);
    EXPECT_NE(edited.find("BRANCH_ECONOMICS\r\n\r\nADVANCE_AGE_INDEX"), std::string::npos);
}

TEST_F(AdvanceFileTest, ValuesThatWouldSplitOrVanishAreQuoted) {
    // Plain words could not carry these values: a blank or tab would split one in two, an empty
    // one would leave no word at all, and # begins the writer's own remark lines. Reading the file
    // back is the proof that the quoting works both ways.
    AdvanceRecord& a = advances.append();
    a.id = "ADVANCE WITH BLANK";
    a.iconId = "";
    a.branchKey = "";
    a.prerequisiteIds = {"P#1"};
    a.flags.emplace_back("FLAG\tTAB");
    advances.recordCount = 1;
    write();
    ASSERT_EQ(advances.readAdvanceFile((dir / "out.txt").string()), 1);
    ASSERT_EQ(advances.size(), 1);
    const AdvanceRecord& back = advances.at(0);
    EXPECT_EQ(back.id, "ADVANCE WITH BLANK");
    EXPECT_EQ(back.iconId, "");
    EXPECT_EQ(back.branchKey, "");
    EXPECT_EQ(back.prerequisiteIds, PackedStringList({"P#1"}));
    ASSERT_EQ(back.flagCount(), 1);
    EXPECT_EQ(back.flags[0].name, "FLAG\tTAB");
}

TEST_F(AdvanceFileTest, WriterPrefersTheEntriesOverTheKeptTexts) {
    // The record points to these two locals, so the write has to happen while they are alive.
    TableEntry name("ADVANCE_RENAMED", "Renamed");
    IconEntry icon;
    icon.setId("ICON_RENAMED");
    AdvanceRecord& a = advances.append();
    a.id = "ADVANCE_OLD";
    a.iconId = "ICON_OLD";
    a.nameEntry = &name;
    a.iconEntry = &icon;
    advances.recordCount = 1;
    const std::string written = write();
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // beginning of the file and leaves the rest open.
    EXPECT_EQ(written.rfind(
                  "1\r\n\r\nADVANCE_RENAMED\r\n{\r\nADVANCE_DEFAULT_ICON \t ICON_RENAMED\r\n", 0),
              0u);
}

TEST_F(AdvanceFileTest, UncreatableFileFails) {
    // The writer does not create the folder above the file. It is called directly here because
    // write() expects a 1.
    EXPECT_EQ(advances.writeAdvanceFile((dir / "no such folder" / "Advance.txt").string()), 0);
}

} // namespace
} // namespace velmora
