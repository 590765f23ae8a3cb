/*
 * Checks the conversion between flag entries and the editable text that stands for them, one entry
 * a line. flagsToText writes the entries, flagEntriesFromText splits text back into them, and
 * textToFlags also replaces the caller's entries and sets the fields of a UnitFlags through
 * lookups. The fixture owns the tables behind those lookups and a recorder of messages, so a test
 * can check the values read and the warnings shown.
 */
#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/unit_flags_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

class UnitFlagsTextTest : public ::testing::Test {
protected:
    UnitFlagsTextTest() {
        // CAN_REFORM names a sound and an effect by identifier, so S1 and E1 must be in the tables
        // for its parameters to resolve.
        tables.sounds.entries.emplace_back("S1", "a.wav");
        tables.effects.entries.emplace_back("E1", "3");
    }

    GamePaths paths;
    RecordingMessages messages;
    // The members below are built from those above, so the declaration order matters.
    StringTable tables{paths, messages};
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
};

TEST_F(UnitFlagsTextTest, EachEntryIsOneLineOfTabSeparatedWords) {
    const std::vector<FlagEntry> entries = {FlagEntry("CAN_REFORM", {"S1", "E1"}),
                                            FlagEntry("NO_SLAVES"), FlagEntry("BONUS_FOOD", {"2"})};
    EXPECT_EQ(flagsToText(entries), "CAN_REFORM\tS1\tE1\r\nNO_SLAVES\r\nBONUS_FOOD\t2\r\n");
    EXPECT_EQ(flagsToText({}), "");
}

TEST_F(UnitFlagsTextTest, TextSplitsBackIntoTheSameEntries) {
    const std::vector<FlagEntry> entries = {
        FlagEntry("SETTLE_CITY_TYPE", {""}),          FlagEntry("SETTLE_CITY_TYPE", {" "}),
        FlagEntry("CAN_REFORM", {"two words", "E1"}), FlagEntry("X", {"a#b", "\t"}),
        FlagEntry("", {"param of an empty word"}),    FlagEntry("NO_SLAVES"),
    };
    const std::string text = flagsToText(entries);
    // An empty parameter is written as a pair of quotes, or it would vanish between separators.
    // The 20 characters are 16 of the word, a tab, two quotes and the CR.
    EXPECT_EQ(text.substr(0, 20), "SETTLE_CITY_TYPE\t\"\"\r");

    std::vector<FlagEntry> back = flagEntriesFromText(text);
    // Blank-only parameters come back as the empty text, which is what they read as.
    ASSERT_EQ(back.size(), entries.size());
    EXPECT_EQ(back[1], FlagEntry("SETTLE_CITY_TYPE", {""}));
    EXPECT_EQ(back[3], FlagEntry("X", {"a#b", ""}));
    // The two blank-only parameters are put back so that one comparison can cover all entries,
    // including the one whose word is empty.
    back[1] = entries[1];
    back[3] = entries[3];
    EXPECT_EQ(back, entries);
}

TEST_F(UnitFlagsTextTest, EditedTextIsSplitLikeARuleFileLine) {
    // Runs of spaces and tabs separate words, blank lines give no entry, a lone LF ends a line,
    // the last line needs no end, and quotes hold CITY TYPE together.
    const std::string text = "  CAN_REFORM  S1\t E1  \r\n"
                             "\r\n"
                             "   \t \n"
                             "NO_SLAVES\n"
                             "SETTLE_CITY_TYPE \"CITY TYPE\"";
    EXPECT_EQ(flagEntriesFromText(text),
              (std::vector<FlagEntry>{FlagEntry("CAN_REFORM", {"S1", "E1"}), FlagEntry("NO_SLAVES"),
                                      FlagEntry("SETTLE_CITY_TYPE", {"CITY TYPE"})}));
    EXPECT_TRUE(flagEntriesFromText("").empty());
}

TEST_F(UnitFlagsTextTest, TextReplacesTheEntriesAndSetsTheFields) {
    std::vector<FlagEntry> entries = {FlagEntry("NO_SLAVES")};
    UnitFlags flags;
    FlagLookups lookups(tables, governments);
    EXPECT_EQ(
        textToFlags("CAN_REFORM\tS1\tE1\r\nBONUS_FOOD\t2\r\n", entries, flags, lookups, messages),
        -1);
    // Two entries, not three: the NO_SLAVES that was in the list is replaced, not added to.
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(flags.noSlaves, 0);
    EXPECT_EQ(flags.bonusFood, 2);
    EXPECT_EQ(flags.canReform.sound, &tables.sounds.entries.front());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UnitFlagsTextTest, AnUnknownWordIsKeptAndWarnedAbout) {
    std::vector<FlagEntry> entries;
    UnitFlags flags;
    FlagLookups lookups(tables, governments);
    EXPECT_EQ(textToFlags("FLIES_BACKWARDS\t3\r\nNO_SLAVES\r\n", entries, flags, lookups, messages),
              0);
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Warning:\nSome flags were not recognized"}));
    // The unknown word in the first line does not stop the lines after it from setting their
    // fields.
    EXPECT_EQ(flags.noSlaves, 1);
    EXPECT_EQ(flagsToText(entries), "FLIES_BACKWARDS\t3\r\nNO_SLAVES\r\n");
}

TEST_F(UnitFlagsTextTest, LongLinesAndManyLinesAreKeptWhole) {
    std::string text = "X";
    for (int i = 0; i < 10000; ++i)
        text += "\t" + std::to_string(i);
    text += "\r\n";
    for (int i = 0; i < 5000; ++i)
        text += "NO_SLAVES\r\n";
    const std::vector<FlagEntry> entries = flagEntriesFromText(text);
    // One entry for the long line and 5000 for the NO_SLAVES lines.
    ASSERT_EQ(entries.size(), 5001u);
    EXPECT_EQ(entries[0].paramCount(), 10000);
    EXPECT_EQ(entries[0].params.back(), "9999");
    EXPECT_EQ(flagsToText(entries), text);
}

} // namespace
} // namespace velmora
