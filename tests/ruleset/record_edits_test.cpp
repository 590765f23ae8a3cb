// New and Delete on the loaded rule set: each kind's own entries, the dependents, and
// what a write and a reload make of the result.

#include "ruleset/record_edits.h"
#include "tests/ruleset/saved_and_reloaded.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

// The three texts are the identifier prefix, the display name and the icon prefix. With the number
// 4 they give UNIT_NEW_4 and ICON_UNIT_NEW_4.
constexpr NewRecordNames kNewUnit{"UNIT_NEW_", "New Unit", "ICON_UNIT"};
constexpr NewRecordNames kNewWonder{"WONDER_NEW_", "New Wonder", "ICON_WONDER"};
constexpr NewRecordNames kNewAdvance{"ADVANCE_NEW_", "New Advance", "ICON_ADVANCE"};

using Strings = std::vector<std::string>;

// Compares addresses, not identifiers, so both records must come from the same rule set: a
// reloaded record never matches its counterpart from the session before.
bool isDependent(const AdvanceRecord& advance, const RuleRecord& record) {
    return std::find(advance.dependents.begin(), advance.dependents.end(), &record) !=
           advance.dependents.end();
}

// The installation is declared before the session because the session is built from it, and so it
// also outlives the session.
struct RecordEdits : ::testing::Test {
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test looks up records in
        // a rule set that did not load.
        ASSERT_EQ(session.load(), 1);
        session.messages.shown.clear();
    }
    RuleSet& rules() { return session.rules; }

    Installation installation;
    Session session{installation};
};

TEST_F(RecordEdits, ANewUnitKeepsItsOwnSpriteAndSoundsThroughASaveAndAReload) {
    UnitRecord& slinger = *rules().units.find("UNIT_SLINGER", true);
    // The list holds its records by unique_ptr, so slinger stays valid when the new record is
    // added. The cast holds because a record made in the unit list is a UnitRecord.
    auto& made = static_cast<UnitRecord&>(newRecord(rules(), rules().units, slinger, kNewUnit));
    EXPECT_EQ(made.identifier(), "UNIT_NEW_4");
    EXPECT_EQ(made.spriteEntry->id(), "SPRITE_NEW_4");
    EXPECT_EQ(made.soundEntries[UnitRecord::Death]->id(), "SOUND_DEATH_NEW_4");
    // Without this check, a slinger that needs no advance would let the loop below pass without
    // testing anything.
    ASSERT_FALSE(slinger.enablingAdvances.empty());
    for (const AdvanceRecord* advance : slinger.enablingAdvances)
        EXPECT_TRUE(isDependent(*advance, made)) << "the copy needs what the slinger needs";
    // The new unit's own values, as its page and the Sounds dialog would set them.
    made.spriteEntry->setValue("GU099.spr");
    made.soundEntries[UnitRecord::Death]->setValue("new_death.wav");
    made.attack = 7;

    auto reloaded = savedAndReloaded(session, installation);
    // The new name comes back from scen_str.txt, without a word.
    EXPECT_EQ(reloaded->messages.shown, Strings{});
    const UnitRecord* again = reloaded->rules.units.find("UNIT_NEW_4", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->attack, 7);
    EXPECT_EQ(again->spriteEntry->value(), "GU099.spr");
    EXPECT_EQ(again->soundEntries[UnitRecord::Death]->value(), "new_death.wav");
    EXPECT_EQ(again->iconEntry->id(), "ICON_UNIT_NEW_4");
    const UnitRecord* slingerAgain = reloaded->rules.units.find("UNIT_SLINGER", true);
    // The first session is still alive, so its slinger in memory supplies the expected values.
    EXPECT_EQ(slingerAgain->spriteEntry->value(), slinger.spriteEntry->value());
    EXPECT_EQ(slingerAgain->soundEntries[UnitRecord::Death]->value(),
              slinger.soundEntries[UnitRecord::Death]->value());
    for (const AdvanceRecord* advance : again->enablingAdvances)
        EXPECT_TRUE(isDependent(*advance, *again));
}

TEST_F(RecordEdits, DeletingANewUnitLeavesTheTablesAsTheyWere) {
    // Taken before the new unit exists. The entries and the separate count of each table both have
    // to return to these values.
    const auto sprites = rules().names.sprites.entries.size();
    const auto sounds = rules().names.sounds.entries.size();
    const int spriteCount = rules().names.sprites.count;
    const int soundCount = rules().names.sounds.count;
    UnitRecord& slinger = *rules().units.find("UNIT_SLINGER", true);
    RuleRecord& made = newRecord(rules(), rules().units, slinger, kNewUnit);
    // The new unit brings nine sound entries of its own, and the delete has to take back all nine.
    EXPECT_EQ(rules().names.sounds.entries.size(), sounds + 9);

    EXPECT_EQ(deleteRecord(rules(), rules().units, made), 1);
    EXPECT_EQ(rules().units.find("UNIT_NEW_4", true), nullptr);
    EXPECT_EQ(rules().names.sprites.entries.size(), sprites);
    EXPECT_EQ(rules().names.sounds.entries.size(), sounds);
    EXPECT_EQ(rules().names.sprites.count, spriteCount);
    EXPECT_EQ(rules().names.sounds.count, soundCount);
    // Looks for links left behind in the advances the unit needed. After the delete, made serves
    // only as an address to compare and is not read.
    for (int i = 0; i < rules().advances.size(); ++i)
        for (const RuleRecord* dependent : rules().advances.at(i).dependents)
            EXPECT_NE(dependent, &made);
    EXPECT_EQ(rules().units.recordCount, 4);
    EXPECT_TRUE(rules().units.newNames.empty());

    // A record loaded from a file is refused: the result is 0 instead of 1, and the record stays
    // in its list.
    EXPECT_EQ(deleteRecord(rules(), rules().units, slinger), 0) << "read from the file";
    EXPECT_NE(rules().units.find("UNIT_SLINGER", true), nullptr);
}

TEST_F(RecordEdits, ANewWonderKeepsItsOwnMovieThroughASaveAndAReload) {
    WonderRecord& stones = *rules().wonders.find("WONDER_STANDING_STONES", true);
    auto& made =
        static_cast<WonderRecord&>(newRecord(rules(), rules().wonders, stones, kNewWonder));
    // The copy has a movie entry of its own that starts with the same file name, so renaming it
    // leaves the original's movie alone.
    EXPECT_NE(made.movieEntry, stones.movieEntry);
    EXPECT_EQ(made.movieEntry->fileName, stones.movieEntry->fileName);
    made.movieEntry->fileName = "new_wonder.avi";
    EXPECT_EQ(rules().wonders.movieCount, 3);

    auto reloaded = savedAndReloaded(session, installation);
    EXPECT_EQ(reloaded->messages.shown, Strings{});
    const WonderRecord* again = reloaded->rules.wonders.find(made.identifier(), true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->movieEntry->fileName, "new_wonder.avi");
    EXPECT_EQ(reloaded->rules.wonders.find("WONDER_STANDING_STONES", true)->movieEntry->fileName,
              "standing_stones.avi");

    // This deletes from the first session, which still holds the wonder after the save; the movie
    // count goes from 3 back to 2.
    EXPECT_EQ(deleteRecord(rules(), rules().wonders, made), 1);
    EXPECT_EQ(rules().wonders.movieCount, 2);
    EXPECT_EQ(rules().wonders.movies.size(), 2u);
}

TEST_F(RecordEdits, ANewAdvanceNeedsWhatTheOriginalNeedsAndIsNeededByNothing) {
    AdvanceRecord& bronze = *rules().advances.find("ADVANCE_BRONZECRAFT", true);
    // The original must have dependents, or the empty list expected of the copy would prove
    // nothing.
    ASSERT_FALSE(bronze.dependents.empty());
    auto& made =
        static_cast<AdvanceRecord&>(newRecord(rules(), rules().advances, bronze, kNewAdvance));
    EXPECT_TRUE(made.dependents.empty());
    // The size is read after the insertion, so it counts the new advance too.
    EXPECT_EQ(made.powerPoints, rules().advances.size());
    EXPECT_EQ(made.totalCost, bronze.totalCost);
    for (const AdvanceRecord* prerequisite : bronze.prerequisites)
        EXPECT_TRUE(isDependent(*prerequisite, made));

    // Once gone, the advances that needed it cost what they did before.
    AdvanceRecord& barter = *rules().advances.find("ADVANCE_BARTER", true);
    const int barterCost = barter.totalCost;
    barter.prerequisiteIds.push_back(made.identifier());
    // The identifier pushed above is only text; links and total costs follow it once the
    // references are dropped and resolved again.
    rules().unlinkReferences();
    rules().validateReferences();
    // Shows that the new advance really adds to the cost of Barter, so that the return to the old
    // cost below means something.
    ASSERT_GT(barter.totalCost, barterCost);
    EXPECT_EQ(deleteRecord(rules(), rules().advances, made), 1);
    // Nothing is relinked by hand after the delete, so deleteRecord itself has to bring the cost
    // back.
    EXPECT_EQ(barter.totalCost, barterCost);
}

} // namespace
} // namespace velmora::test
