// Following a renamed or removed government in what units and improvements say of it:
// afterwards the flag entries parse back to exactly the references that remain.

#include "core/recording_messages.h"
#include "records/government_references.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Governments = std::vector<GovernmentRecord*>;

// Holds two governments, one unit and one improvement whose flag texts the tests edit, forget and
// parse again. Members are built in declaration order, so paths and messages stand before tables,
// and messages and advances before governments, because the later ones are constructed from them.
class GovernmentReferences : public testing::Test {
protected:
    GovernmentReferences() : tables(paths, messages) {
        for (const char* id : {"GOVERNMENT_A", "GOVERNMENT_B"}) {
            GovernmentRecord& government = governments.append();
            // names is a std::list because its elements keep their address as more are added. In a
            // vector the second emplace_back could move the first entry and leave A's nameEntry
            // dangling.
            government.nameEntry = &names.emplace_back(id, id);
        }
        // An improvement's parseFlags takes just the messages, so it must hold the list of
        // governments before the first parse.
        improvement.governments = &governments;
    }
    GovernmentRecord& a() { return governments.at(0); }
    GovernmentRecord& b() { return governments.at(1); }
    // Changes the name entry alone. Flag texts keep the old word until renameGovernment is called
    // on their owner, so a full rename takes both calls.
    void rename(GovernmentRecord& government, const std::string& id) {
        government.nameEntry->setId(id);
    }

    int parseUnit() { return unit.parseFlags(FlagLookups(tables, governments), messages); }

    GamePaths paths;
    RecordingMessages messages;
    StringTable tables;
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
    std::list<TableEntry> names;
    UnitRecord unit;
    ImprovementRecord improvement;
};

TEST_F(GovernmentReferences, AUnitsGovernmentTypesFollowARenameAndARemoval) {
    // A is named at indices 0 and 3 with B between them, so the checks cover both order and
    // repetition. The constant copy outlives the edits and is compared against later.
    const std::vector<FlagEntry> flags = {
        FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_A"}),
        FlagEntry("CAN_EXPEL_POP"),
        FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_B"}),
        FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_A"}),
        FlagEntry("SETTLE_CITY_TYPE", {"GOVERNMENT_A"}), // not a government reference
    };
    unit.flags = flags;
    ASSERT_EQ(parseUnit(), -1);
    ASSERT_EQ(unit.abilities.governmentTypes, Governments({&a(), &b(), &a()}));

    // The text changes first, then the identifier the list answers to. The next parse comes after
    // both, since with one of them alone the word GOVERNMENT_C in the text and A's name would not
    // match.
    renameGovernment(unit, "GOVERNMENT_A", "GOVERNMENT_C");
    rename(a(), "GOVERNMENT_C");
    EXPECT_EQ(unit.flags[0].params[0], "GOVERNMENT_C");
    EXPECT_EQ(unit.flags[3].params[0], "GOVERNMENT_C");
    EXPECT_EQ(unit.flags[4].params[0], "GOVERNMENT_A");
    EXPECT_EQ(parseUnit(), -1);
    EXPECT_EQ(unit.abilities.governmentTypes, Governments({&a(), &b(), &a()}));

    // Both A entries must go: five flags become three, and B's entry moves from index 2 to 1. A is
    // still in the list as GOVERNMENT_C, so an entry left behind would bring it back in the parse
    // below.
    forgetGovernment(unit, a(), "GOVERNMENT_C", true);
    EXPECT_EQ(unit.abilities.governmentTypes, Governments({&b()}));
    ASSERT_EQ(unit.flags.size(), 3u);
    EXPECT_EQ(unit.flags[1], flags[2]);
    EXPECT_EQ(parseUnit(), -1);
    EXPECT_EQ(unit.abilities.governmentTypes, Governments({&b()}));
}

TEST_F(GovernmentReferences, ANameThatReachedAnotherGovernmentKeepsItsText) {
    unit.flags = {FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_B"})};
    unit.abilities.governmentTypes = {&b()};
    // A second government under B's identifier goes; the text named the first.
    GovernmentRecord twin;
    // The last argument is false because the text's identifier does not stand for twin. Matching
    // by identifier alone would erase the entry that belongs to B.
    forgetGovernment(unit, twin, "GOVERNMENT_B", false);
    EXPECT_EQ(unit.flags.size(), 1u);
    EXPECT_EQ(unit.abilities.governmentTypes, Governments({&b()}));
}

// The happiness switch block in each shape the reader gives, with a government word the
// parser passes over after it and a flag that must stay outside the block.
struct BlockShape {
    const char* what;
    std::vector<FlagEntry> flags;
    std::vector<int> valuesAfterRemovingA; // the switch values left, B's
};

// Puts the switch flag with its default of 2 before the block and two flags after it, so the four
// entries of the first shape become seven.
std::vector<FlagEntry> withTail(std::vector<FlagEntry> block) {
    block.insert(block.begin(), FlagEntry("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"}));
    block.emplace_back("GOVERNMENT_A");
    block.emplace_back("IMPROVEMENT_FLAG_IS_RELIGIOUS");
    return block;
}

// Erasing the entry that holds A's name is not enough in each shape: in the second that entry also
// opens the block, in the third it closes it, and in the fourth it does both.
const BlockShape kShapes[] = {
    {"a line each",
     withTail({FlagEntry("{"), FlagEntry("GOVERNMENT_A", {"3"}), FlagEntry("GOVERNMENT_B", {"4"}),
               FlagEntry("}")}),
     {4}},
    {"the first line after the brace",
     withTail({FlagEntry("{", {"GOVERNMENT_A", "3"}), FlagEntry("GOVERNMENT_B", {"4", "}"})}),
     {4}},
    {"the closing brace after A",
     withTail(
         {FlagEntry("{"), FlagEntry("GOVERNMENT_B", {"4"}), FlagEntry("GOVERNMENT_A", {"3", "}"})}),
     {4}},
    {"A alone on the brace line, closing it",
     withTail({FlagEntry("{", {"GOVERNMENT_A", "3", "}"})}),
     {}},
};

TEST_F(GovernmentReferences, AnImprovementsSwitchBlockReadsBackWholeAfterARemoval) {
    for (const BlockShape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        improvement.flags = shape.flags;
        ASSERT_EQ(improvement.parseFlags(messages), -1);
        // A has one switch in each shape, so the parse gives one more than remains later: two in
        // the first three shapes, one in the last.
        ASSERT_EQ(improvement.happySwitches.size(), shape.valuesAfterRemovingA.size() + 1);

        forgetGovernment(improvement, a(), "GOVERNMENT_A", true);
        std::vector<int> left;
        for (const HappySwitchEntry& entry : improvement.happySwitches) {
            EXPECT_EQ(entry.government, &b());
            left.push_back(entry.value);
        }
        EXPECT_EQ(left, shape.valuesAfterRemovingA);

        // Parsed again, with A gone from the governments: nothing unknown, nothing lost.
        rename(a(), "GONE");
        EXPECT_EQ(improvement.parseFlags(messages), -1);
        // The next shape's flags name GOVERNMENT_A again, so the identifier is put back before the
        // loop goes on.
        rename(a(), "GOVERNMENT_A");
        left.clear();
        for (const HappySwitchEntry& entry : improvement.happySwitches)
            left.push_back(entry.value);
        EXPECT_EQ(left, shape.valuesAfterRemovingA);
        // The 2 comes from the flag before the block and the 1 from the flag after it. A block
        // left without its closing brace could swallow the latter.
        EXPECT_EQ(improvement.happyIncrease, 2);
        EXPECT_EQ(improvement.isReligious, 1);
        // The streamed text is evaluated on failure alone, so front() is not called on an empty
        // list.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
        messages.shown.clear();
    }
}

TEST_F(GovernmentReferences, AnImprovementsSwitchBlockFollowsARename) {
    for (const BlockShape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        improvement.flags = shape.flags;
        ASSERT_EQ(improvement.parseFlags(messages), -1);
        // A copy, because the parse after the rename fills happySwitches anew.
        const std::vector<HappySwitchEntry> before = improvement.happySwitches;

        renameGovernment(improvement, "GOVERNMENT_A", "GOVERNMENT_C");
        rename(a(), "GOVERNMENT_C");
        EXPECT_EQ(improvement.parseFlags(messages), -1);
        ASSERT_EQ(improvement.happySwitches.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(improvement.happySwitches[i].government, before[i].government);
            EXPECT_EQ(improvement.happySwitches[i].value, before[i].value);
        }
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
        rename(a(), "GOVERNMENT_A");
        messages.shown.clear();
    }
}

} // namespace
} // namespace velmora
