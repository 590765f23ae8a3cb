// The Terrain page's edits of a terrain, without the page: transform advances kept in
// step with their identifiers and with the advances' dependents, the check of a typed
// type word against what terrain.txt reads back, and the flags of a terrain made by New.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/terrain_edits.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Dependents = std::vector<RuleRecord*>;

// One terrain and three advances sit at fixed indexes, so the tests can name an advance by its
// number. Members are initialised in the order of their declaration: messages comes before both
// lists, and advances before terrains, because the later ones are constructed from the earlier
// ones.
class TerrainEdits : public ::testing::Test {
protected:
    TerrainEdits() {
        for (const char* id : {"ADVANCE_A", "ADVANCE_B", "ADVANCE_C"})
            advances.append().id = id;
        terrains.append().id = "TERRAIN_X";
        // The count has to match the single record. The type test writes this list and expects no
        // message when it reads the file back, and a wrong number at the top would raise a
        // warning.
        terrains.recordCount = 1;
    }
    AdvanceRecord& advance(int i) { return advances.at(i); }
    TerrainRecord& terrain() { return terrains.at(0); }

    // What resolving everything again from the identifiers gives, as an Apply on the
    // Advances page does.
    void resolveAgain() {
        // Both sides of the link are emptied before resolving. Resolving leaves a reference in
        // place when its identifier names no advance, so a pointer left standing here would hide a
        // wrong identifier.
        for (int i = 0; i < advances.size(); ++i)
            advances.at(i).dependents.clear();
        terrains.unlinkAdvances();
        terrains.resolveAdvances();
    }

    RecordingMessages messages;
    AdvanceList advances{messages};
    TerrainList terrains{messages, advances};
};

// The steps act on one terrain in sequence, so each row depends on the state left by the row
// before it and the order can't be changed freely.
TEST_F(TerrainEdits, TransformsKeepDependentsAndIdentifiersInStep) {
    struct Step {
        TerrainTransform which;
        int advance;
        // Then: the add and remove advances (-1 none) and which advances list the terrain.
        int add, remove;
        std::vector<bool> listed;
    };
    // In the third row the add transform moves from advance 0 to 1 while the removal stays on 0,
    // so both list the terrain. In the fourth the removal moves to 1 too, advance 0 has no link
    // left, and it drops the terrain.
    const Step steps[] = {
        {TerrainTransform::Add, 0, 0, -1, {true, false, false}},
        {TerrainTransform::Remove, 0, 0, 0, {true, false, false}}, // listed once
        {TerrainTransform::Add, 1, 1, 0, {true, true, false}},     // the removal still links A
        {TerrainTransform::Remove, 1, 1, 1, {false, true, false}},
        {TerrainTransform::Remove, 1, 1, 1, {false, true, false}}, // no change of link
        {TerrainTransform::Add, 2, 2, 1, {false, true, true}},
    };
    auto index = [&](const AdvanceRecord* a) { return a ? advances.indexOf(a) : -1; };
    auto check = [&](const Step& step, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(index(terrain().transformAddAdvance), step.add);
        EXPECT_EQ(index(terrain().transformRemoveAdvance), step.remove);
        // Whole vectors are compared, so a terrain listed twice by one advance fails just as one
        // left out does.
        for (int i = 0; i < advances.size(); ++i)
            EXPECT_EQ(advance(i).dependents, step.listed[static_cast<std::size_t>(i)]
                                                 ? Dependents{&terrain()}
                                                 : Dependents{})
                << advance(i).id;
    };
    for (const Step& step : steps) {
        // The pointer difference gives the row number, which works only because the loop variable
        // is a reference into the array.
        SCOPED_TRACE(std::to_string(&step - steps));
        setTransformAdvance(terrain(), step.which, advance(step.advance));
        check(step, "as set");
        // No row has -1 in its add column, so the index is valid here. The remove identifier is
        // covered by the second check, which rebuilds both links from the identifiers.
        EXPECT_EQ(terrain().transformAddAdvanceId, advance(step.add).identifier());
        resolveAgain();
        check(step, "resolved again from the identifiers");
    }
}

// Refused types must be named in the returned problem. Accepted ones go through a real write and
// read, which ties the check to what the file format can carry.
TEST_F(TerrainEdits, TypeIsRefusedUnlessTheFileReadsItBack) {
    struct Case {
        std::string type;
        bool accepted;
    };
    // The accepted words are empty or contain TERRAIN_TYPE in capitals, not necessarily at the
    // start. The refused ones lack it or hold a blank, a tab, a quote, a # or a control character.
    const Case cases[] = {
        {"", true},
        {"TERRAIN_TYPE_PLAINS", true},
        {"MY_TERRAIN_TYPE_X", true},
        {"GRASSLAND", false},
        {"terrain_type_plains", false},
        {"TERRAIN_TYPE PLAINS", false},
        {"TERRAIN_TYPE\tPLAINS", false},
        {" TERRAIN_TYPE_PLAINS", false},
        {"TERRAIN_TYPE_PLAINS ", false},
        {"TERRAIN_TYPE_\"PLAINS\"", false},
        {"TERRAIN_TYPE_#1", false},
        {"TERRAIN_TYPE_\x7f", false},
    };
    test::TempDir dir;
    test::ScopedWorkingDirectory cwd(dir.path());
    GamePaths paths;
    StringTable strings{paths, messages};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string problem = terrainTypeProblem(c.type);
        EXPECT_EQ(problem.empty(), c.accepted) << problem;
        if (!c.accepted) {
            EXPECT_NE(problem.find(c.type), std::string::npos) << problem;
            continue;
        }
        // An accepted type is what terrain.txt gives back.
        terrain().terrainType = c.type;
        // The terrain is shared by the cases, so the entry of the previous type has to go before
        // buildFlags makes one from the field.
        terrain().flags.clear();
        terrain().buildFlags();
        ASSERT_EQ(terrains.writeTerrainFile("terrain.txt"), 1);
        TerrainList again{messages, advances};
        ASSERT_EQ(again.readTerrainFile("terrain.txt", strings), 1);
        ASSERT_EQ(again.size(), 1);
        EXPECT_EQ(again.at(0).terrainType, c.type);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(TerrainNew, CopiesTheFlagsWithATypeOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<FlagEntry> original;
        std::vector<FlagEntry> made;
    };
    const Case cases[] = {
        {"type replaced where it stood",
         {FlagEntry("TERRAIN_FOOD", {"2"}), FlagEntry("TERRAIN_TYPE_GRASSLAND"),
          FlagEntry("TERRAIN_CAN_DIE")},
         {FlagEntry("TERRAIN_FOOD", {"2"}), FlagEntry("TERRAIN_TYPE_NEW_3"),
          FlagEntry("TERRAIN_CAN_DIE")}},
        {"type inserted in front",
         {FlagEntry("TERRAIN_FOOD", {"2"})},
         {FlagEntry("TERRAIN_TYPE_NEW_3"), FlagEntry("TERRAIN_FOOD", {"2"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainRecord original;
        original.flags = c.original;
        // Parsing fills terrainType and canDie from the entries, and copyFrom then passes these
        // fields on without the entries themselves.
        original.parseFlags();
        TableEntry name{"TERRAIN_NEW_3", "New Terrain"};
        TerrainRecord made;
        made.nameEntry = &name;
        made.copyFrom(original);
        // The identifier is set after copyFrom, which would otherwise overwrite it with that of
        // the source terrain.
        made.id = name.id();
        settleNewTerrain(made, original);
        EXPECT_EQ(made.flags, c.made);
        EXPECT_EQ(made.terrainType, "TERRAIN_TYPE_NEW_3");
        EXPECT_EQ(made.canDie, original.canDie);
        EXPECT_EQ(original.flags, c.original);
    }
}

} // namespace
} // namespace velmora
