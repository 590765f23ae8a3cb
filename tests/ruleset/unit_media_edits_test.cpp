// The Units page's edits of a unit's sprite, sounds and flags text as operations on the
// loaded rule set, without the page.

#include "records/unit_media_edits.h"
#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so every test edits a freshly loaded rule
// set and no change carries over to the next one.
struct UnitMediaEdits : ::testing::Test {
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works on a rule set
        // that did not load.
        ASSERT_EQ(session.load(), 1);
        // Whatever loading reported is dropped, so later checks of the shown messages see only
        // what the edits report.
        session.messages.shown.clear();
    }
    StringTable& tables() { return session.rules.names; }
    // The id must be one the loaded rule set holds, because the result is dereferenced at once.
    UnitRecord& unit(const char* id) { return *session.rules.units.find(id, true); }
    TableEntry* sound(const char* id) { return tables().findTableEntry(id, 0); }

    Installation installation;
    // Declared after the installation it is built from, since members are constructed in the order
    // of their declaration.
    Session session{installation};
};

TEST_F(UnitMediaEdits, RenamingASpriteRenamesItsEntryUnlessAnotherHasTheName) {
    UnitRecord& settler = unit("UNIT_SETTLER");
    // Kept to show that a rename changes this same entry in place and does not bind the unit to a
    // new one.
    TableEntry* own = settler.spriteEntry;
    // The unit's own name is in the table too, but it counts as unchanged and not as taken.
    EXPECT_EQ(renameSprite(settler, tables(), "SPRITE_SETTLER"), SpriteRename::Unchanged);
    // The name belongs to the warden's entry, so the call must leave both units and both entries
    // as they were.
    EXPECT_EQ(renameSprite(settler, tables(), "SPRITE_WARDEN"), SpriteRename::Taken);
    EXPECT_EQ(own->id(), "SPRITE_SETTLER");
    EXPECT_EQ(settler.spriteEntry, own);
    EXPECT_EQ(unit("UNIT_WARDEN").spriteEntry->id(), "SPRITE_WARDEN");

    EXPECT_EQ(renameSprite(settler, tables(), "SPRITE_COLONIST"), SpriteRename::Renamed);
    EXPECT_EQ(own->id(), "SPRITE_COLONIST");
    EXPECT_EQ(settler.spriteId, "SPRITE_COLONIST");
    // The old name is gone from the table: the entry moved to the new name and left no second one
    // behind.
    EXPECT_EQ(tables().findTableEntry("SPRITE_SETTLER", 2), nullptr);
    EXPECT_TRUE(setSpriteIndex(settler, "GU100.spr"));
    EXPECT_EQ(own->value(), "GU100.spr");
}

TEST_F(UnitMediaEdits, AUnitWithoutItsSpriteEntryKeepsTheTypedNameInItsKeptText) {
    UnitRecord& settler = unit("UNIT_SETTLER");
    settler.spriteEntry = nullptr; // as a load that stopped before binding it leaves it
    // With no entry bound, the identifier comes from the unit's spriteId text.
    EXPECT_EQ(spriteIdentifier(settler), "SPRITE_SETTLER");
    // The name is checked against the table even when the unit has no entry of its own.
    EXPECT_EQ(renameSprite(settler, tables(), "SPRITE_WARDEN"), SpriteRename::Taken);
    EXPECT_EQ(renameSprite(settler, tables(), "SPRITE_COLONIST"), SpriteRename::Renamed);
    EXPECT_EQ(settler.spriteId, "SPRITE_COLONIST");
    // Only the unit's text was renamed; the table's entry was not bound to the unit and keeps its
    // name.
    EXPECT_EQ(tables().findTableEntry("SPRITE_SETTLER", 2)->id(), "SPRITE_SETTLER");
    // There is no entry to hold the value, so the call reports that nothing was set.
    EXPECT_FALSE(setSpriteIndex(settler, "GU100.spr"));
}

TEST_F(UnitMediaEdits, SlotsSharingAnEntryWriteOnlyWhatWasChanged) {
    struct Case {
        const char* what;
        // An empty optional means the slot was not edited. Without that difference the second
        // slot's old text, written after the first slot's new one, would undo it.
        std::optional<std::string> select1, select2;
        std::string expected;
    };
    const Case cases[] = {
        {"the first slot changed", "first.wav", std::nullopt, "first.wav"},
        {"the second slot changed", std::nullopt, "second.wav", "second.wav"},
        {"both changed: the later slot's", "first.wav", "second.wav", "second.wav"},
        {"neither changed", std::nullopt, std::nullopt, "civi_select1.wav"},
    };
    UnitRecord& settler = unit("UNIT_SETTLER");
    TableEntry* shared = settler.soundEntries[UnitRecord::Select1];
    // Both slots now lead to one entry, so a write through either is seen through the other.
    settler.soundEntries[UnitRecord::Select2] = shared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case; otherwise the last case would find "second.wav" left by the one
        // before it.
        shared->setValue("civi_select1.wav");
        SoundValueEdits edits;
        edits[UnitRecord::Select1] = c.select1;
        edits[UnitRecord::Select2] = c.select2;
        // The result tells whether anything was written: true for the first three cases, false
        // when neither slot was edited.
        EXPECT_EQ(setSoundValues(settler, edits), c.expected != "civi_select1.wav");
        EXPECT_EQ(shared->value(), c.expected);
    }
    // The entry that slot 2 was bound to before is no longer reached through the unit, so it keeps
    // its value.
    EXPECT_EQ(sound("SOUND_ID_CIVILIAN_SELECT2")->value(), "civi_select2.wav");
}

TEST_F(UnitMediaEdits, SoundValuesOfMissingEntriesArePassedOver) {
    UnitRecord& settler = unit("UNIT_SETTLER");
    settler.soundEntries.fill(nullptr);
    SoundValueEdits edits;
    edits.fill(std::string("x.wav"));
    EXPECT_FALSE(setSoundValues(settler, edits));
    // Values are written through the bound entries only; the table's entry of the same sound is
    // not looked up by name.
    EXPECT_EQ(sound("SOUND_ID_CIVILIAN_DEATH")->value(), "civi_death.wav");
}

TEST_F(UnitMediaEdits, TransportSoundsOfTheTextAreResolvedAsLoadingDoes) {
    struct Case {
        const char* text;
        const char* load;
        const char* unload;
    };
    const Case cases[] = {
        {"TRANSPORT_CAPACITY\t2\nSOUND_ID_TRANSPORT_LOAD\tSOUND_ID_TRANSPORT_UNLOAD\n",
         "SOUND_ID_TRANSPORT_LOAD", "SOUND_ID_TRANSPORT_UNLOAD"},
        {"TRANSPORT_CAPACITY\t2\nSOUND_ID_TRANSPORT_LOAD\tSOUND_ID_GONE\n",
         "SOUND_ID_TRANSPORT_LOAD", "SOUND_ID_NONE"},
        {"TRANSPORT_CAPACITY\t2\nSOUND_ID_GONE\n", "SOUND_ID_NONE", "SOUND_ID_NONE"},
        {"MOVEMENT_TYPE_LAND\n", "SOUND_ID_NONE", "SOUND_ID_NONE"},
    };
    UnitRecord& settler = unit("UNIT_SETTLER");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each case, so that a 0 found afterwards can only come from this call.
        sound("SOUND_ID_NONE")->live = 1;
        takeFlagsText(c.text, settler, tables(), session.rules.governments, session.messages);
        ASSERT_NE(settler.abilities.transportSounds[0], nullptr);
        ASSERT_NE(settler.abilities.transportSounds[1], nullptr);
        EXPECT_EQ(settler.abilities.transportSounds[0]->id(), c.load);
        EXPECT_EQ(settler.abilities.transportSounds[1]->id(), c.unload);
        // A filled-in none is no unit's own choice, as after loading.
        const bool none =
            std::string(c.load) == "SOUND_ID_NONE" || std::string(c.unload) == "SOUND_ID_NONE";
        // In the first case both names are found and the mark stays 1; in the other three at least
        // one side falls back to SOUND_ID_NONE and the mark is cleared.
        EXPECT_EQ(sound("SOUND_ID_NONE")->live, none ? 0 : 1);
    }
    // Checked once for all four texts, so the unknown SOUND_ID_GONE must not raise the warning
    // about unrecognized flags either.
    EXPECT_TRUE(session.messages.shown.empty()) << "the transport line is no flag of its own";
}

TEST_F(UnitMediaEdits, TheFlagsTextReplacesTheEntriesAndKeepsUnknownWords) {
    UnitRecord& settler = unit("UNIT_SETTLER");
    EXPECT_EQ(takeFlagsText("FLIES_BACKWARDS\t1\nIS_TRADER\n", settler, tables(),
                            session.rules.governments, session.messages),
              0);
    EXPECT_EQ(session.messages.shown, Strings{"Warning:\nSome flags were not recognized"});
    // The unknown word stays in the list in its place, so it is not lost when a text holds words
    // the program does not know.
    ASSERT_EQ(settler.flags.size(), 2U);
    EXPECT_EQ(settler.flags[0].name, "FLIES_BACKWARDS");
    EXPECT_EQ(settler.abilities.isTrader, 1);
    // A flag the text does not name reads 0 afterwards: the abilities follow the new text.
    EXPECT_EQ(settler.abilities.movementTypeLand, 0);
}

} // namespace
} // namespace velmora::test
