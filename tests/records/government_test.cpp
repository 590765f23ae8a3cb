// Reading and writing govern.txt, and resolving governments' advances.

#include "core/recording_messages.h"
#include "records/government.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Lets expected text be written with plain newlines while the file has CR LF: "1\n\n" becomes
// "1\r\n\r\n". The text must not hold a CR already, or it would come out doubled.
std::string onDisk(std::string_view text) {
    std::string bytes;
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

// Sends text through real files: read() stores it and loads it into governments, write() saves
// governments and returns the bytes. Both work on the same list, so a second read in one test
// meets what the first left there. messages and advances are declared first because governments is
// built from them.
class GovernmentTest : public ::testing::Test {
protected:
    int read(std::string_view text) {
        test::writeBytes(dir / "govern.txt", text);
        return governments.readGovernmentFile((dir / "govern.txt").string());
    }
    // Writes to a file of its own, so the input stays as it was. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and do not compile in a function that returns a
    // string.
    std::string write() {
        EXPECT_EQ(governments.writeGovernmentFile((dir / "out.txt").string()), 1);
        return test::readBytes(dir / "out.txt");
    }
    // Sets the identifier and nothing else. A test keeps the first returned reference while it
    // adds a second advance, so the list must not move its records as it grows.
    AdvanceRecord& addAdvance(const std::string& id) {
        AdvanceRecord& advance = advances.append();
        advance.id = id;
        return advance;
    }

    test::TempDir dir;
    RecordingMessages messages;
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
};

TEST_F(GovernmentTest, BareRecordGetsEveryDefaultAndIsWrittenInFull) {
    ASSERT_EQ(read("1\nGOV { GOV_DEFAULT_ICON ICON_G }\n"), 1);
    // The whole file is compared, so a changed default, order, blank line or separator shows up
    // here. A record without advances still gets both advance lines, with NULL, while IS_ECOTOPIA
    // has no line when it is unset.
    EXPECT_EQ(write(), onDisk("1\n\n"
                              "GOV\n{\n"
                              "WORKDAY_COEF \t 1\n"
                              "WORKDAY_EXPECTATION \t 0\n\n"
                              "WAGES_COEF \t 1\n"
                              "WAGES_EXPECTATION \t 0\n\n"
                              "RATIONS_COEF \t 1\n"
                              "RATIONS_EXPECTATION \t 0\n\n"
                              "KNOWLEDGE_COEF \t 1\n"
                              "POLLUTION_COEF \t 1\n"
                              "POLLUTION_UNHAPPY_COEF \t 0\n"
                              "\n#### Happiness Coefficients ####\n"
                              "CONQUEST_DISTRESS \t 0\n"
                              "CONQUEST_DISTRESS_DECAY \t 1\n"
                              "EMPIRE_DISTANCE_SCALE \t 0.000000\n"
                              "MIN_EMPIRE_DISTANCE \t 1\n"
                              "MAX_EMPIRE_DISTANCE \t 10000\n\n"
                              "TOO_MANY_CITIES_THRESHOLD \t 1000\n"
                              "TOO_MANY_CITIES_COEFFICIENT \t 1\n"
                              "MAX_MARTIAL_LAW_UNITS \t 1\n"
                              "MARTIAL_LAW_EFFECT \t 1\n"
                              "MARTIAL_LAW_THRESHOLD \t 80\n\n"
                              "AT_HOME_RADIUS \t 2\n"
                              "OVERSEAS_COEF \t 0\n\n"
                              "OVERSEAS_DEFEAT_DECAY \t 1\n"
                              "OVERSEAS_DEFEAT_COEF \t 1\n"
                              "HOME_DEFEAT_DECAY \t 1\n"
                              "HOME_DEFEAT_COEF \t 1\n\n"
                              "CRIME_COEF \t 1\n"
                              "CRIME_OFFSET \t 85\n\n"
                              "PROFESSIONAL_UNITS \t 0\n"
                              "TURNS_TO_NEW_READINESS \t 1\n\n"
                              "READY_PEACE_COEF \t 1\n"
                              "READY_PEACE_HP \t 1\n\n"
                              "READY_ALERT_COEF \t 1\n"
                              "READY_ALERT_HP \t 1\n\n"
                              "READY_WAR_COEF \t 1\n"
                              "READY_WAR_HP \t 1\n"
                              "GOLD_COEF \t 1\n"
                              "PRODUCTION_COEF \t 1\n"
                              "ENABLING_ADVANCE \t NULL\n"
                              "OBSOLETE_ADVANCE \t NULL\n"
                              "\nGOV_DEFAULT_ICON \t ICON_G\n"
                              "GOV_GROWTH_RANK \t 1\n"
                              "GOV_PRODUCTION_RANK \t 1\n"
                              "GOV_SCIENCE_RANK \t 1\n"
                              "GOV_GOLD_RANK \t 1\n"
                              "GOV_MILITARY_RANK \t 1\n\n"
                              "MAX_SCIENCE_RATE \t 1\n"
                              "UNIT_RUSH_MODIFIER \t 1\n"
                              "BUILDING_RUSH_MODIFIER \t 1\n"
                              "WONDER_RUSH_MODIFIER \t 1\n"
                              "END_GAME_RUSH_MODIFIER \t 1\n\n"
                              "MAX_INCOMING_TRADE \t 1\n"
                              "MAX_OUTGOING_TRADE \t 1\n"
                              "INFRASTRUCTURE_COEFFICIENT \t 1\n"
                              "CAPITALIZATION_COEFFICIENT \t 1\n"
                              "WAR_DISCONTENT_MAX_UNITS \t 1\n"
                              "WAR_DISCONTENT_PER_UNIT \t 1\n"
                              "}\n\n### GOVERNMENT DONE ###\n\n"
                              "\n### ALL GOVERNMENTS DONE ###\n"
                              "\n#  File maintained by Velmora\n"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GovernmentTest, NumbersUseTheirFormats) {
    ASSERT_EQ(read("1\nGOV { WORKDAY_COEF 0.5 EMPIRE_DISTANCE_SCALE 0.0004 "
                   "CRIME_OFFSET 0.1234567 MAX_SCIENCE_RATE 1e-7 WAGES_EXPECTATION 3.9 }\n"),
              1);
    const std::string written = write();
    // The line breaks in the searched text tie a key to the start of its line and a number to its
    // end. Without the latter, 0.5 would also be found in 0.55. EMPIRE_DISTANCE_SCALE has six
    // fixed decimals, so 0.0004 becomes 0.000400, while the other float keys use the shorter
    // general form.
    for (const char* line : {"\r\nWORKDAY_COEF \t 0.5\r\nWORKDAY_EXPECTATION",
                             "\r\nEMPIRE_DISTANCE_SCALE \t 0.000400\r\n",
                             "\r\nCRIME_OFFSET \t 0.123457\r\n\r\n", // six significant digits
                             "\r\nMAX_SCIENCE_RATE \t 1e-07\r\n",
                             "\r\nWAGES_EXPECTATION \t 3\r\n\r\n"}) // "%d" reads the 3
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

TEST_F(GovernmentTest, KeysInAnyOrderAndTheLastOfARepeatedKeyWins) {
    // GOV_GOLD_RANK is overwritten, 4 then 6, but a repeated ENABLING_ADVANCE adds to its list, so
    // X and Z both stay. The second opening brace inside A is passed over and does not need a
    // closing brace of its own.
    ASSERT_EQ(read("2\n"
                   "A { GOV_GOLD_RANK 4 IS_ECOTOPIA GOV_DEFAULT_ICON ICON_A GOV_GOLD_RANK 6 "
                   "{ ENABLING_ADVANCE X OBSOLETE_ADVANCE Y ENABLING_ADVANCE Z }\n"
                   "B { }\n"),
              1);
    ASSERT_EQ(governments.size(), 2);
    const GovernmentRecord& a = governments.at(0);
    EXPECT_EQ(a.govGoldRank, 6);
    EXPECT_EQ(a.isEcotopia, 1);
    EXPECT_EQ(a.iconId, "ICON_A");
    EXPECT_EQ(a.enablingAdvanceIds, PackedStringList({"X", "Z"}));
    EXPECT_EQ(a.obsoleteAdvanceIds, PackedStringList({"Y"}));
    EXPECT_EQ(a.loadedFromFile, 1);
    EXPECT_EQ(governments.at(1).isEcotopia, 0);
    const std::string written = write();
    // The first and last positions agree when the word occurs once, but also when it is absent, as
    // both are then npos. The next check rules out the absent case.
    EXPECT_EQ(written.find("IS_ECOTOPIA"), written.rfind("IS_ECOTOPIA")); // only A has it
    EXPECT_NE(written.find("WAR_DISCONTENT_PER_UNIT \t 1\r\nIS_ECOTOPIA\r\n}"), std::string::npos);
}

TEST_F(GovernmentTest, BrokenGrammarFailsAndKeepsWhatWasRead) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The count is 2 and A is intact in each text, so the failure can come from nothing but B.
    const Case cases[] = {
        {"misspelled key", "2\nA { }\nB { WORKDAY_COEFF 1 }\n"},
        {"float key without a number", "2\nA { }\nB { WORKDAY_COEF high }\n"},
        {"int key with a float form", "2\nA { }\nB { WORKDAY_EXPECTATION .5 }\n"},
        {"tokens end before the brace", "2\nA { }\nB { WORKDAY_COEF 1\n"},
        {"identifier only", "2\nA { }\nB\n"},
        {"enabling advance without identifier", "2\nA { }\nB { ENABLING_ADVANCE"},
        {"icon key without identifier", "2\nA { }\nB { GOV_DEFAULT_ICON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.text), 0);
        // B is in the list although its block failed, so a caller that gets 0 may find a
        // half-filled last record. The size stays 2 from case to case, which shows that a read
        // replaces the earlier records instead of adding to them.
        ASSERT_EQ(governments.size(), 2);
        EXPECT_EQ(governments.at(0).loadedFromFile, 1);
        EXPECT_EQ(governments.at(1).id, "B");
    }
    // Without a leading number there is no count to read, and the file fails whether it is empty,
    // holds just a comment or starts with a word.
    EXPECT_EQ(read(""), 0);
    EXPECT_EQ(read("# only a comment\n"), 0);
    EXPECT_EQ(read("two\n"), 0);
    // A grammar failure is reported by the return value alone, so telling the user is left to the
    // caller.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GovernmentTest, MissingFileSucceedsAndKeepsTheList) {
    ASSERT_EQ(read("1\nA { }\n"), 1);
    // The result is the same 1 as for a file that was read, so the return value does not tell a
    // caller that the file was missing.
    EXPECT_EQ(governments.readGovernmentFile((dir / "nothing.txt").string()), 1);
    EXPECT_EQ(governments.size(), 1);
}

TEST_F(GovernmentTest, WrongCountWarnsAndIsCorrected) {
    // The blocks found decide, not the number at the top: 3 is announced, one is there, and the
    // read still succeeds with a warning.
    ASSERT_EQ(read("3\nA { }\n"), 1);
    EXPECT_EQ(governments.recordCount, 1);
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Warning:\nNumber at the top of govern.txt is wrong!"});
}

TEST_F(GovernmentTest, AdvancesResolveInOrderAndUnresolvedOnesAreNotWritten) {
    AdvanceRecord& bronze = addAdvance("ADVANCE_BRONZE");
    AdvanceRecord& iron = addAdvance("ADVANCE_IRON");
    // Four enabling identifiers, with NULL among them and IRON twice, and one obsolete identifier
    // that no advance has.
    ASSERT_EQ(read("1\nA { ENABLING_ADVANCE ADVANCE_IRON ENABLING_ADVANCE NULL "
                   "ENABLING_ADVANCE ADVANCE_BRONZE ENABLING_ADVANCE ADVANCE_IRON "
                   "OBSOLETE_ADVANCE ADVANCE_GONE }\n"),
              1);
    // The result is null although ADVANCE_GONE was not found, so null does not mean that each
    // identifier was resolved.
    EXPECT_EQ(governments.resolveAdvances(), nullptr);
    GovernmentRecord& a = governments.at(0);
    // Four identifiers give three pointers: NULL is dropped, while the order and the repeated IRON
    // are kept. The dependents of an advance, checked below, do not repeat.
    EXPECT_EQ(a.enablingAdvances, (std::vector<AdvanceRecord*>{&iron, &bronze, &iron}));
    EXPECT_TRUE(a.obsoleteAdvances.empty());
    EXPECT_EQ(iron.dependents, std::vector<RuleRecord*>{&a}); // entered once
    EXPECT_EQ(bronze.dependents, std::vector<RuleRecord*>{&a});

    const std::string written = write();
    EXPECT_NE(
        written.find("ENABLING_ADVANCE \t ADVANCE_IRON\r\nENABLING_ADVANCE \t ADVANCE_BRONZE\r\n"
                     "ENABLING_ADVANCE \t ADVANCE_IRON\r\nOBSOLETE_ADVANCE \t NULL\r\n"),
        std::string::npos);

    // Unlinking empties the pointers but leaves the four identifiers as read. The writer goes by
    // the pointers, so a file saved in this state has NULL for each advance.
    governments.unlinkAdvances();
    EXPECT_TRUE(a.enablingAdvances.empty());
    EXPECT_EQ(a.enablingAdvanceIds.size(), 4u);
    EXPECT_NE(write().find("ENABLING_ADVANCE \t NULL\r\nOBSOLETE_ADVANCE \t NULL\r\n"),
              std::string::npos);
}

TEST_F(GovernmentTest, CopyTakesNumbersAndReferencesAndRebuildsIdentifiers) {
    AdvanceRecord& bronze = addAdvance("ADVANCE_BRONZE");
    ASSERT_EQ(read("1\nA { WORKDAY_COEF 0.25 EMPIRE_DISTANCE_SCALE 0.5 MAX_OUTGOING_TRADE 9 "
                   "IS_ECOTOPIA ENABLING_ADVANCE ADVANCE_BRONZE ENABLING_ADVANCE MISSING "
                   "OBSOLETE_ADVANCE ADVANCE_BRONZE GOV_DEFAULT_ICON ICON_A }\n"),
              1);
    // Must come before the copy, which rebuilds its identifiers from the resolved pointers.
    // MISSING has no pointer, so the two enabling identifiers of the source become one in the
    // copy.
    governments.resolveAdvances();
    GovernmentRecord copy;
    // An old entry in the target shows that the copy replaces the list and does not append to it.
    copy.enablingAdvanceIds = {"STALE"};
    copy.copyFrom(governments.at(0));
    // 0.25 and 0.5 are exact in binary, so plain equality is enough for these floats.
    EXPECT_EQ(copy.workdayCoef, 0.25f);
    EXPECT_EQ(copy.empireDistanceScale, 0.5f);
    EXPECT_EQ(copy.maxOutgoingTrade, 9);
    EXPECT_EQ(copy.isEcotopia, 1);
    EXPECT_EQ(copy.iconId, "ICON_A");
    // The source was read from a file, but that mark describes the record itself and is not
    // carried over.
    EXPECT_EQ(copy.loadedFromFile, 0);
    EXPECT_EQ(copy.enablingAdvances, std::vector<AdvanceRecord*>{&bronze});
    EXPECT_EQ(copy.enablingAdvanceIds, PackedStringList({"ADVANCE_BRONZE"}));
    EXPECT_EQ(copy.obsoleteAdvanceIds, PackedStringList({"ADVANCE_BRONZE"}));
}

} // namespace
} // namespace velmora
