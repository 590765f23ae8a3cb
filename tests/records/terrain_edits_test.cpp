// The Terrain page's edits of a terrain, without the page: transform advances kept in
// step with their identifiers and with the advances' dependents, transform values
// terrain.txt could not hold refused, the check of a typed type word against what
// terrain.txt reads back, and the flags of a terrain made by New.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/terrain_edits.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace velmora {
namespace {

using Dependents = std::vector<RuleRecord*>;

// One terrain beside three advances, all of them in memory; the tests that need terrain.txt make a
// temporary directory of their own.
class TerrainEdits : public ::testing::Test {
protected:
    TerrainEdits() {
        for (const char* id : {"ADVANCE_A", "ADVANCE_B", "ADVANCE_C"})
            advances.append().id = id;
        terrains.append().id = "TERRAIN_X";
        // Set by hand to agree with the one record appended above.
        terrains.recordCount = 1;
    }
    AdvanceRecord& advance(int i) { return advances.at(i); }
    TerrainRecord& terrain() { return terrains.at(0); }

    // What resolving everything again from the identifiers gives, as an Apply on the
    // Advances page does.
    void resolveAgain() {
        // Emptied first, so that whatever the lists hold afterwards was put there by
        // resolveAdvances and not left over from the edit under test.
        for (int i = 0; i < advances.size(); ++i)
            advances.at(i).dependents.clear();
        // The pointers have to go before resolving: resolveAdvances leaves a reference standing
        // when its identifier names no advance, so a wrong identifier would hide behind the old
        // pointer.
        terrains.unlinkAdvances();
        terrains.resolveAdvances();
    }

    RecordingMessages messages;
    // Members are built in this order: the advances need the messages, and the terrains need both.
    AdvanceList advances{messages};
    TerrainList terrains{messages, advances};
};

// The rows run on the same terrain, so each starts from the links the row before it left. Every
// state is checked twice, once as the edit made it and once rebuilt from the identifiers, which
// shows that pointers, identifiers and dependents agree.
TEST_F(TerrainEdits, TransformsKeepDependentsAndIdentifiersInStep) {
    struct Step {
        TerrainTransform which;
        int advance;
        // Then: the add and remove advances (-1 none) and which advances list the terrain.
        int add, remove;
        std::vector<bool> listed;
    };
    // In the fourth row the removal moves from advance 0 to 1: advance 0 loses its last link and
    // drops the terrain, while advance 1, now named by both transforms, still lists it once. In
    // the last row the add moves on to 2, and 1 stays listed through the removal.
    const Step steps[] = {
        {TerrainTransform::Add, 0, 0, -1, {true, false, false}},
        {TerrainTransform::Remove, 0, 0, 0, {true, false, false}}, // listed once
        {TerrainTransform::Add, 1, 1, 0, {true, true, false}},     // the removal still links A
        {TerrainTransform::Remove, 1, 1, 1, {false, true, false}},
        {TerrainTransform::Remove, 1, 1, 1, {false, true, false}}, // no change of link
        {TerrainTransform::Add, 2, 2, 1, {false, true, true}},
    };
    // A missing advance becomes -1, the value the table uses for none.
    auto index = [&](const AdvanceRecord* a) { return a ? advances.indexOf(a) : -1; };
    auto check = [&](const Step& step, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(index(terrain().transformAddAdvance), step.add);
        EXPECT_EQ(index(terrain().transformRemoveAdvance), step.remove);
        // The whole vector is compared, so a terrain listed twice fails just as one that is
        // missing or left behind.
        for (int i = 0; i < advances.size(); ++i)
            EXPECT_EQ(advance(i).dependents, step.listed[static_cast<std::size_t>(i)]
                                                 ? Dependents{&terrain()}
                                                 : Dependents{})
                << advance(i).id;
    };
    for (const Step& step : steps) {
        // The row number comes from the distance between addresses, which works because step is a
        // reference into the array; a copy would give nonsense.
        SCOPED_TRACE(std::to_string(&step - steps));
        setTransformAdvance(terrain(), step.which, advance(step.advance));
        check(step, "as set");
        // Each row has an add advance, so step.add is a valid index here; a row with -1 would need
        // a check before this line.
        EXPECT_EQ(terrain().transformAddAdvanceId, advance(step.add).identifier());
        resolveAgain();
        check(step, "resolved again from the identifiers");
    }
}

// Each case applies its steps to a fresh terrain, checks each refusal, then writes the terrain and
// reads it into a second list. The file and the edited record must both hold the expected values.
TEST_F(TerrainEdits, TransformValuesTheFileCouldNotHoldAreRefusedAndTheRestIsWritten) {
    using R = TransformRefusal;
    using T = TerrainTransform;
    using N = TransformNumber;
    // A step is an advance name (null: a number instead) or a number, in the order the
    // page stores them; then the refusal and the values terrain.txt gives back.
    struct Step {
        T which;
        // With a name set, number and value are not used; the rows fill them with Turns and 0.
        const char* name;
        N number;
        int value;
        R refusal;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // Read back: the add and remove advances ("" none) with their turns and costs.
        std::string add;
        int addTurns, addCost;
        std::string remove;
        int removeTurns, removeCost;
    };
    // An advance on one transform does not help the other. In the second case the removal gets
    // ADVANCE_A, the add cost of 7 is refused because the add transform still has none, and the
    // removal cost of 3 is taken, so the file gives back ADVANCE_A, 0 and 3.
    const Case cases[] = {
        {"turns without an advance",
         {{T::Add, nullptr, N::Turns, 5, R::NoAdvance}},
         "",
         0,
         0,
         "",
         0,
         0},
        {"a cost without an advance, with one on the other transform",
         {{T::Remove, "ADVANCE_A", N::Turns, 0, R::None},
          {T::Add, nullptr, N::Cost, 7, R::NoAdvance},
          {T::Remove, nullptr, N::Cost, 3, R::None}},
         "",
         0,
         0,
         "ADVANCE_A",
         0,
         3},
        {"a name no advance has",
         {{T::Add, "ADVANCE_Z", N::Turns, 0, R::NoSuchAdvance},
          {T::Add, nullptr, N::Turns, 4, R::NoAdvance}},
         "",
         0,
         0,
         "",
         0,
         0},
        {"the advance named first, then its numbers",
         {{T::Add, "ADVANCE_B", N::Turns, 0, R::None},
          {T::Add, nullptr, N::Turns, 4, R::None},
          {T::Add, nullptr, N::Cost, 20, R::None}},
         "ADVANCE_B",
         4,
         20,
         "",
         0,
         0},
        {"an empty name keeps the advance",
         {{T::Add, "ADVANCE_B", N::Turns, 0, R::None}, {T::Add, "", N::Turns, 0, R::None}},
         "ADVANCE_B",
         0,
         0,
         "",
         0,
         0},
    };
    test::TempDir dir;
    // Declared after the directory, so it is destroyed first; the bare file names below are
    // relative to this directory.
    test::ScopedWorkingDirectory cwd(dir.path());
    GamePaths paths;
    StringTable strings{paths, messages};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so no transform carries over from the one before.
        TerrainList list{messages, advances};
        list.append().id = "TERRAIN_Y";
        list.recordCount = 1;
        TerrainRecord& edited = list.at(0);
        // Returns copies of both pointers and the four numbers, so a snapshot taken before a step
        // does not follow the edit.
        const auto values = [&edited] {
            return std::make_tuple(edited.transformAddAdvance, edited.transformRemoveAdvance,
                                   edited.transformAddTurns, edited.transformAddCost,
                                   edited.transformRemoveTurns, edited.transformRemoveCost);
        };
        for (const Step& step : c.steps) {
            const auto before = values();
            const R refusal =
                step.name ? setTransformAdvanceNamed(edited, step.which, advances, step.name)
                          : setTransformNumber(edited, step.which, step.number, step.value);
            EXPECT_EQ(refusal, step.refusal) << (step.name ? step.name : "number");
            if (refusal != R::None) {
                EXPECT_TRUE(values() == before) << "a refused value changes nothing";
            }
        }
        // What was taken is what terrain.txt gives back.
        ASSERT_EQ(list.writeTerrainFile("terrain.txt"), 1);
        TerrainList again{messages, advances};
        ASSERT_EQ(again.readTerrainFile("terrain.txt", strings), 1);
        ASSERT_EQ(again.size(), 1);
        const TerrainRecord& read = again.at(0);
        // Identifiers are compared here, not pointers, because resolveAdvances is not called on
        // the list read back.
        EXPECT_EQ(read.transformAddAdvanceId, c.add);
        EXPECT_EQ(read.transformAddTurns, c.addTurns);
        EXPECT_EQ(read.transformAddCost, c.addCost);
        EXPECT_EQ(read.transformRemoveAdvanceId, c.remove);
        EXPECT_EQ(read.transformRemoveTurns, c.removeTurns);
        EXPECT_EQ(read.transformRemoveCost, c.removeCost);
        // The record in memory is held to the same numbers as the file. A number accepted without
        // an advance would show here even though the writer drops it.
        EXPECT_EQ(edited.transformAddTurns, c.addTurns) << "nothing kept that is not written";
        EXPECT_EQ(edited.transformAddCost, c.addCost);
        EXPECT_EQ(edited.transformRemoveTurns, c.removeTurns);
        EXPECT_EQ(edited.transformRemoveCost, c.removeCost);
    }
    // The last argument is what was entered: the unknown name for NoSuchAdvance, the number for
    // NoAdvance.
    EXPECT_EQ(transformRefusalMessage(R::NoSuchAdvance, "Transform Add", "Bronze Wrking"),
              "Transform Add: no advance is named \"Bronze Wrking\".");
    EXPECT_EQ(transformRefusalMessage(R::NoAdvance, "Transform Add Turns", "5"),
              "Transform Add Turns: a transform without an advance is not written, so 5 would "
              "be lost. Name its advance first.");
    // The lists and the string table share this recorder, so one check covers the writes and reads
    // of all cases.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TerrainEdits, TypeIsRefusedUnlessTheFileReadsItBack) {
    struct Case {
        std::string type;
        bool accepted;
    };
    // The accepted words are the empty one and those holding TERRAIN_TYPE in capitals, at the
    // start or further in. The others lack it, or have it together with a blank, tab, quote, hash
    // or control character.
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
            // The message has to repeat the refused type; a refused type is not written, so the
            // case ends here.
            EXPECT_NE(problem.find(c.type), std::string::npos) << problem;
            continue;
        }
        // An accepted type is what terrain.txt gives back.
        terrain().terrainType = c.type;
        // The fixture's one record serves every case, so its flags are emptied before buildFlags
        // to keep out the type entry of the case before.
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
    // The new type follows the new identifier: TERRAIN_NEW_3 gives TERRAIN_TYPE_NEW_3. An original
    // with a type at index 1 keeps that position in the copy; one without a type gets the new
    // entry at index 0.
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
        // The fields are filled from the flags before the copy, so that canDie has a value to
        // carry over.
        original.parseFlags();
        TableEntry name{"TERRAIN_NEW_3", "New Terrain"};
        TerrainRecord made;
        // The record points at this local entry, which is declared before it and so outlives it.
        made.nameEntry = &name;
        made.copyFrom(original);
        made.id = name.id();
        // Runs last, when the copied flags and the new identifier are both in place.
        settleNewTerrain(made, original);
        EXPECT_EQ(made.flags, c.made);
        EXPECT_EQ(made.terrainType, "TERRAIN_TYPE_NEW_3");
        EXPECT_EQ(made.canDie, original.canDie);
        // The copy must have flags of its own; settling it may not reach back into the original.
        EXPECT_EQ(original.flags, c.original);
    }
}

} // namespace
} // namespace velmora
