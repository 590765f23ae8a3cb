// The two terrain flag words the record holds as fields: parsing, and buildFlags bringing
// the entries in line with the fields.

#include "records/terrain.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Reduces the entries to their names in order. Parameters are left out, so a comparison through
// this helper says nothing about them.
std::vector<std::string> words(const TerrainRecord& record) {
    std::vector<std::string> out;
    for (const FlagEntry& entry : record.flags)
        out.push_back(entry.name);
    return out;
}

// Each parse derives both fields anew from the entries. The return value stays -1 in all three
// states tried here: several type words, a can-die entry, and no entries.
TEST(TerrainFlags, ParseTakesTheLastTypeWordAndNeverReports) {
    TerrainRecord record;
    record.flags = {FlagEntry("TERRAIN_TYPE_A"), FlagEntry("FOOD", {"1"}),
                    FlagEntry("MY_TERRAIN_TYPE_X"), FlagEntry("terrain_can_die")};
    // Two type words are present and the later one wins. The lower-case terrain_can_die is not
    // recognised, so canDie stays 0.
    EXPECT_EQ(record.parseFlags(), -1);
    EXPECT_EQ(record.terrainType, "MY_TERRAIN_TYPE_X");
    EXPECT_EQ(record.canDie, 0);

    record.flags.push_back(FlagEntry("TERRAIN_CAN_DIE"));
    EXPECT_EQ(record.parseFlags(), -1);
    EXPECT_EQ(record.canDie, 1);

    // With the entries gone, the fields must fall back to empty and 0 instead of keeping what the
    // previous parse found.
    record.flags.clear();
    EXPECT_EQ(record.parseFlags(), -1);
    EXPECT_EQ(record.terrainType, "");
    EXPECT_EQ(record.canDie, 0);
}

TEST(TerrainFlags, BuildInsertsReplacesAndRemoves) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::string type;
        int canDie;
        std::vector<std::string> after;
        // This is false where one build does not finish the job. With two can-die entries and
        // canDie 0 the first build removes one, and a second would remove the other.
        bool stable = true; // a second build changes nothing
    };
    // A new entry goes to the front, and when both are new the type stands before TERRAIN_CAN_DIE.
    // A type word already present is replaced where it stands, so FOOD keeps its place ahead of
    // it. An existing can-die entry is not moved either.
    const std::vector<Case> cases = {
        {"nothing to add",
         {"FOOD", "TERRAIN_TYPE_A"},
         "TERRAIN_TYPE_A",
         0,
         {"FOOD", "TERRAIN_TYPE_A"}},
        {"can die inserted first",
         {"TERRAIN_TYPE_A", "FOOD"},
         "TERRAIN_TYPE_A",
         1,
         {"TERRAIN_CAN_DIE", "TERRAIN_TYPE_A", "FOOD"}},
        {"type before a new can die",
         {"FOOD"},
         "TERRAIN_TYPE_B",
         1,
         {"TERRAIN_TYPE_B", "TERRAIN_CAN_DIE", "FOOD"}},
        {"type word replaced in place",
         {"FOOD", "MY_TERRAIN_TYPE_X"},
         "TERRAIN_TYPE_B",
         0,
         {"FOOD", "TERRAIN_TYPE_B"}},
        {"existing can die kept",
         {"TERRAIN_CAN_DIE", "TERRAIN_TYPE_A"},
         "TERRAIN_TYPE_A",
         1,
         {"TERRAIN_CAN_DIE", "TERRAIN_TYPE_A"}},
        // One build removes one entry: the last.
        {"last can die removed",
         {"TERRAIN_CAN_DIE", "FOOD", "TERRAIN_CAN_DIE", "TERRAIN_TYPE_A"},
         "TERRAIN_TYPE_A",
         0,
         {"TERRAIN_CAN_DIE", "FOOD", "TERRAIN_TYPE_A"},
         false},
        // An empty type leaves no entry of an empty word, so storing a record over and
        // over never grows its flags.
        {"empty type adds nothing", {"FOOD"}, "", 0, {"FOOD"}},
        {"emptied type removes the type entry",
         {"TERRAIN_TYPE_A", "FOOD"},
         "",
         1,
         {"TERRAIN_CAN_DIE", "FOOD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainRecord record;
        for (const std::string& word : c.before)
            record.flags.emplace_back(word, std::vector<std::string>{"p"});
        record.terrainType = c.type;
        record.canDie = c.canDie;
        // Building works from the fields towards the entries, the opposite way to parseFlags, so
        // the fields are set by hand and not parsed first.
        record.buildFlags();
        EXPECT_EQ(words(record), c.after);
        if (c.stable) {
            record.buildFlags();
            EXPECT_EQ(words(record), c.after);
        }
    }
}

TEST(TerrainFlags, ReplacedTypeEntryKeepsItsParameters) {
    TerrainRecord record;
    record.flags = {FlagEntry("TERRAIN_TYPE_A", {"1", "2"})};
    record.terrainType = "TERRAIN_TYPE_PLAINS";
    // Only the word of the entry is exchanged. A build that erased the entry and inserted a fresh
    // one would lose the two parameters.
    record.buildFlags();
    EXPECT_EQ(record.flags, std::vector<FlagEntry>{FlagEntry("TERRAIN_TYPE_PLAINS", {"1", "2"})});
}

// The copy receives the fields but not the entries, so the caller has to build or copy the flags
// itself. The turns and costs are four different numbers, so a mix-up between the fields compared
// below would show.
TEST(TerrainFlags, CopyTakesEverythingButTheFlagEntries) {
    TerrainRecord original;
    original.id = "TERRAIN_A";
    original.iconId = "ICON_TERRAIN_A";
    original.loadedFromFile = 1;
    original.terrainType = "TERRAIN_TYPE_A";
    original.canDie = 1;
    original.transformAddAdvanceId = "ADVANCE_X";
    original.transformAddTurns = 1;
    original.transformAddCost = 2;
    original.transformRemoveAdvanceId = "ADVANCE_Y";
    original.transformRemoveTurns = 3;
    original.transformRemoveCost = 4;
    original.flags = {FlagEntry("TERRAIN_TYPE_A"), FlagEntry("FOOD", {"1"})};

    TerrainRecord copy;
    copy.copyFrom(original);
    EXPECT_EQ(copy.id, "TERRAIN_A");
    EXPECT_EQ(copy.iconId, "ICON_TERRAIN_A");
    // The mark is not taken over, because the copy did not itself come from a file.
    EXPECT_EQ(copy.loadedFromFile, 0);
    EXPECT_EQ(copy.terrainType, "TERRAIN_TYPE_A");
    EXPECT_EQ(copy.canDie, 1);
    EXPECT_EQ(copy.transformAddAdvanceId, "ADVANCE_X");
    EXPECT_EQ(copy.transformAddCost, 2);
    EXPECT_EQ(copy.transformRemoveAdvanceId, "ADVANCE_Y");
    EXPECT_EQ(copy.transformRemoveTurns, 3);
    EXPECT_EQ(copy.transformRemoveCost, 4);
    EXPECT_TRUE(copy.flags.empty());
}

} // namespace
} // namespace velmora
