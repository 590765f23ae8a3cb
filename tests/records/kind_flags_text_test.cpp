// The Flags dialog's text taken into an improvement, a wonder and a terrain: the entries
// as typed, the typed values derived, and the warning for unknown flags shown once.

#include "core/recording_messages.h"
#include "records/kind_flags_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The tests compare the whole list of shown messages with this one text, so a second warning, or a
// wording that names the flag, would fail them.
const std::string kWarning = "Warning:\nSome flags were not recognized";

TEST(KindFlagsText, ImprovementEntriesAsTypedAndTheirValues) {
    RecordingMessages messages;
    ImprovementRecord improvement;
    improvement.silo = 7; // gone: the text is all the flags there are
    // A tab and a blank both separate parameters, a trailing blank adds none, and empty or blank
    // lines make no entry. So four lines give two entries, and -1 says that none was unknown.
    EXPECT_EQ(textToFlags("IMPROVEMENT_FLAG_PRODUCTION_PERCENT\tPRODUCTION_TYPE_GOLD 50 \n"
                          "\n   \nCITY_WALLS \n",
                          improvement, messages),
              -1);
    EXPECT_EQ(improvement.flags,
              (std::vector<FlagEntry>{
                  FlagEntry("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {"PRODUCTION_TYPE_GOLD", "50"}),
                  FlagEntry("CITY_WALLS")}));
    EXPECT_EQ(improvement.goldPercent, 50);
    EXPECT_EQ(improvement.cityWalls, 1);
    EXPECT_EQ(improvement.silo, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(KindFlagsText, UnknownFlagsStayAsTypedWithOneWarning) {
    RecordingMessages messages;
    WonderRecord wonder;
    // The result is the zero-based index of the last unknown entry: entries 0 and 2 are unknown,
    // so 2. A count would also give 2, but the single unknown entry further down gives 0.
    EXPECT_EQ(textToFlags("FLIES_BACKWARDS 3\nWONDER_FLAG_INCREASE_HP 2\nALSO_UNKNOWN\n", wonder,
                          messages),
              2);
    EXPECT_EQ(wonder.flags, (std::vector<FlagEntry>{FlagEntry("FLIES_BACKWARDS", {"3"}),
                                                    FlagEntry("WONDER_FLAG_INCREASE_HP", {"2"}),
                                                    FlagEntry("ALSO_UNKNOWN")}));
    EXPECT_EQ(wonder.increaseHp, 2);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kWarning});

    messages.shown.clear();
    ImprovementRecord improvement;
    EXPECT_EQ(textToFlags("IMPROVEMENT_FLAG_SILO x\n", improvement, messages), 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kWarning});
}

TEST(KindFlagsText, TerrainTakesItsTypeAndNeverWarns) {
    RecordingMessages messages;
    TerrainRecord terrain;
    terrain.canDie = 1;
    // For a terrain the unknown WHATEVER changes neither the result nor the messages, yet it is
    // kept and counted as the third flag. canDie drops from 1 to 0 because no line sets it.
    EXPECT_EQ(textToFlags("TERRAIN_TYPE_SWAMP\nTERRAIN_FOOD 1\nWHATEVER\n", terrain, messages), -1);
    EXPECT_EQ(terrain.terrainType, "TERRAIN_TYPE_SWAMP");
    EXPECT_EQ(terrain.canDie, 0);
    EXPECT_EQ(terrain.flagCount(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace velmora
