// The Units page driven by control id on the main sheet over the small installation: its
// fields, its sprite with its identifier, index and New, the Sounds dialog, New and
// Delete with the unit's own table entries, and units whose entries a load left unbound.

#include "unit_page_fixture.h"

namespace velmora {
namespace {

using test::Strings;
using test::UnitPageTest;
namespace fs = std::filesystem;

// Relative to the installation root. Tests join it with the root they get in the callback passed
// to open, to alter the units before the page is built over them.
constexpr const char* kUnits = "ctp_data/gamedata/english/Units.txt";

TEST_F(UnitPageTest, OpensOnTheFirstUnitUnmodified) {
    open();
    EXPECT_EQ(shown(pageid::kIdentifier), "UNIT_SETTLER");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_UNIT_SETTLER");
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "SPRITE_SETTLER");
    EXPECT_EQ(shown(CUnitPage::kSpriteIndex), "GU001.spr");
    EXPECT_EQ(shown(CUnitPage::kDescription), "UNIT_DESC_SETTLER");
    EXPECT_EQ(shown(CUnitPage::kCost), "30");
    EXPECT_EQ(shown(CUnitPage::kMovement), "100");
    EXPECT_EQ(shown(CUnitPage::kFoodHunger), "1");
    EXPECT_EQ(shown(CUnitPage::kBombardRounds), "0");
    EXPECT_FALSE(enabled(CUnitPage::kBombardRounds));
    // New for sprites is offered only while another unit shares the entry. With an entry of its
    // own, the unit can simply be edited in place.
    EXPECT_FALSE(enabled(CUnitPage::kSpriteNew)) << "the settler's sprite is its own";
    EXPECT_FALSE(enabled(pageid::kDelete));
    EXPECT_FALSE(marked());
    EXPECT_FALSE(sheet->applyButton()->isEnabled());

    // showUnit clicks the spin's down arrow until the identifier matches and has no other way out,
    // so the unit named must be in the list.
    showUnit("UNIT_SLINGER");
    EXPECT_EQ(page->comboBox(pageid::kEnabling)->itemText(0), "Stoneworking");
    EXPECT_EQ(shown(CUnitPage::kRanged), "1");
    EXPECT_EQ(shown(CUnitPage::kBattlefieldRange), "2");
    // Stepping from unit to unit with nothing edited must not raise a question to the user.
    EXPECT_TRUE(messages().asked.empty());
}

TEST_F(UnitPageTest, EveryFieldIsStoredOnApply) {
    // Pairs a control with the record member it must reach, so that one loop can type into the
    // fields and a second can check them through the member pointer.
    struct Field {
        int id;
        int UnitRecord::*member;
    };
    const Field fields[] = {
        {CUnitPage::kCost, &UnitRecord::cost},
        {CUnitPage::kShieldHunger, &UnitRecord::shieldHunger},
        {CUnitPage::kFoodHunger, &UnitRecord::foodHunger},
        {CUnitPage::kPowerPoints, &UnitRecord::powerPoints},
        {CUnitPage::kElectronicCombat, &UnitRecord::electronicCombatFactor},
        {CUnitPage::kHitPoints, &UnitRecord::maxHp},
        {CUnitPage::kFirepower, &UnitRecord::firepower},
        {CUnitPage::kAttack, &UnitRecord::attack},
        {CUnitPage::kDefense, &UnitRecord::defense},
        {CUnitPage::kRanged, &UnitRecord::zbRangeAttack},
        {CUnitPage::kBattlefieldRadius, &UnitRecord::battlefieldRadius},
        {CUnitPage::kBattlefieldRange, &UnitRecord::battlefieldRange},
        {CUnitPage::kMovement, &UnitRecord::maxMovement},
        {CUnitPage::kVision, &UnitRecord::visionRange},
        {CUnitPage::kFuel, &UnitRecord::fuel},
        {CUnitPage::kActiveDefense, &UnitRecord::activeDefenseRange},
    };
    open();
    // The sixteen fields get 501 to 516 in table order. Since no two values are equal, a control
    // stored into its neighbour's member would show up as a mismatch.
    int value = 500;
    for (const Field& field : fields) {
        SCOPED_TRACE(field.id);
        type(field.id, QString::number(++value));
        EXPECT_TRUE(marked());
        // Typing changes only the control. The record keeps its loaded value until Apply, which is
        // what lets Reset take an edit back.
        EXPECT_NE(unit("UNIT_SETTLER").*field.member, value) << "not before Apply";
    }
    type(CUnitPage::kDescription, "UNIT_DESC_COLONIST");
    sheet->pressApply();
    UnitRecord& settler = unit("UNIT_SETTLER");
    // Starts the count again so that the same walk over the table yields the same value for each
    // field: cost is 501, active defense 516.
    value = 500;
    for (const Field& field : fields)
        EXPECT_EQ(settler.*field.member, ++value) << field.id;
    EXPECT_EQ(settler.description, "UNIT_DESC_COLONIST");
    EXPECT_FALSE(marked());
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(UnitPageTest, EnablingAdvancesAreStoredWithTheirIdentifiers) {
    open();
    QComboBox* enabling = page->comboBox(pageid::kEnabling);
    enabling->setEditText("Stone");
    EXPECT_TRUE(marked()) << "typing in the Enabling box is an edit";
    // The box takes the advance's display name, while the record is checked below for the
    // advance's pointer and its identifier.
    enabling->setEditText("Stoneworking");
    click(pageid::kEnablingAdd);
    sheet->pressApply();
    UnitRecord& settler = unit("UNIT_SETTLER");
    AdvanceRecord* stoneworking = rules().advances.find("ADVANCE_STONEWORKING", true);
    // One added advance has to show in three places that must agree: the unit's pointer list, its
    // list of identifiers, and the advance's own list of dependents.
    EXPECT_EQ(settler.enablingAdvances, std::vector<AdvanceRecord*>{stoneworking});
    EXPECT_EQ(settler.enablingAdvanceIds, PackedStringList({"ADVANCE_STONEWORKING"}));
    const auto& dependents = stoneworking->dependents;
    // The back link is compared by address, so it must be this very record and not one that merely
    // equals it.
    EXPECT_NE(std::find(dependents.begin(), dependents.end(), &settler), dependents.end());
    EXPECT_TRUE(settler.obsoleteAdvances.empty());
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(UnitPageTest, ATakenSpriteIdentifierIsRefusedAndTheIndexStillStored) {
    open();
    // Kept from before the edits to show that Apply works on the existing entry: a refused
    // identifier leaves the binding alone, and an accepted one renames this same object.
    TableEntry* own = unit("UNIT_SETTLER").spriteEntry;
    type(CUnitPage::kSpriteId, "SPRITE_WARDEN");
    type(CUnitPage::kSpriteIndex, "GU777.spr");
    type(CUnitPage::kAttack, "3");
    sheet->pressApply();
    // The refusal covers the identifier alone. The index and the attack value typed along with it
    // are still stored, so one Apply can be partly taken.
    EXPECT_EQ(messages().shown, Strings{"Sorry, that sprite ID already exists"});
    EXPECT_EQ(unit("UNIT_SETTLER").spriteEntry, own);
    EXPECT_EQ(own->id(), "SPRITE_SETTLER");
    EXPECT_EQ(own->value(), "GU777.spr");
    EXPECT_EQ(unit("UNIT_SETTLER").attack, 3);
    // The new index went to the entry the settler is bound to, not to the one whose name was
    // typed. Looking the entry up by the typed name would have overwritten the warden's sprite.
    EXPECT_EQ(unit("UNIT_WARDEN").spriteEntry->value(), "GU002.spr");
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "SPRITE_SETTLER") << "shown again as stored";

    // Messages pile up in the recorder, so the earlier refusal has to be cleared before the check
    // that the second Apply reports nothing.
    messages().shown.clear();
    type(CUnitPage::kSpriteId, "SPRITE_COLONIST");
    sheet->pressApply();
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(own->id(), "SPRITE_COLONIST") << "a free identifier renames the entry";
    // Still five entries: renaming must not leave the old name behind or add a second entry.
    EXPECT_EQ(tables().sprites.entries.size(), 5U);
}

TEST_F(UnitPageTest, SpriteNewGivesASharedSpriteAnOwnEntryUnderAFreeIdentifier) {
    open([](const fs::path& root) {
        // After this the settler and the warden both name SPRITE_SETTLER, and SPRITE_WARDEN stays
        // in the sprite table with no unit using it. replaceIn fails the test if the pattern finds
        // nothing.
        test::replaceIn(root / kUnits, "DEFAULT_SPRITE \t SPRITE_WARDEN",
                        "DEFAULT_SPRITE \t SPRITE_SETTLER");
    });
    EXPECT_TRUE(enabled(CUnitPage::kSpriteNew)) << "two units share the settler's sprite";
    showUnit("UNIT_WARDEN");
    EXPECT_TRUE(enabled(CUnitPage::kSpriteNew));
    type(CUnitPage::kAttack, "9"); // an edit that New leaves pending
    click(CUnitPage::kSpriteNew);

    UnitRecord& warden = unit("UNIT_WARDEN");
    // SPRITE_WARDEN is still in the table, unused: a second entry of that name would bind
    // the warden to the old one on reading.
    EXPECT_EQ(warden.spriteEntry->id(), "SPRITE_WARDEN_2");
    // The new entry starts with the index 0 rather than a copy of the shared sprite's index.
    EXPECT_EQ(warden.spriteEntry->value(), "0");
    EXPECT_EQ(warden.spriteEntry->live, 1);
    // The five entries of the small installation and the new one. The unused SPRITE_WARDEN is
    // neither reused nor removed.
    EXPECT_EQ(tables().sprites.count, 6);
    EXPECT_EQ(unit("UNIT_SETTLER").spriteEntry->id(), "SPRITE_SETTLER");
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "SPRITE_WARDEN_2");
    EXPECT_EQ(shown(CUnitPage::kSpriteIndex), "0");
    EXPECT_FALSE(enabled(CUnitPage::kSpriteNew));
    EXPECT_EQ(shown(CUnitPage::kAttack), "9");
    EXPECT_TRUE(marked()) << "the pending edit, not New, marks the page";
    // New adds its entry to the table at once, without waiting for Apply, so the session counts as
    // changed whatever becomes of the pending edit.
    EXPECT_TRUE(install->session->changed);
    // showUnit only steps down, so getting from the warden to the first unit relies on the list
    // wrapping round after its last unit.
    showUnit("UNIT_SETTLER");
    EXPECT_FALSE(enabled(CUnitPage::kSpriteNew)) << "the settler's sprite is its own now";
}

// Answers the Sounds dialog: types into the boxes given, then presses the button.
ui::ScopedModalHook answerSounds(std::vector<std::pair<UnitRecord::Sound, QString>> typed,
                                 int button, int* opened) {
    // The texts and the button are captured by value because the hook runs after this function has
    // returned. The counter is a pointer to the caller's variable, which must outlive the hook.
    return ui::ScopedModalHook([typed, button, opened](QDialog& dialog) {
        auto* sounds = dynamic_cast<CUnitSoundsDialog*>(&dialog);
        EXPECT_NE(sounds, nullptr);
        // EXPECT_NE records a failure but carries on, so the null pointer needs its own exit. The
        // 2 is the same answer as the button that drops the edits.
        if (!sounds)
            return 2;
        ++*opened;
        for (const auto& [sound, text] : typed)
            sounds->form().lineEdit(CUnitSoundsDialog::editId(sound))->setText(text);
        sounds->press(button);
        return sounds->result();
    });
}

TEST_F(UnitPageTest, SoundsOkWritesTheEntriesAtOnceAndResetKeepsThem) {
    open();
    int opened = 0;
    {
        // Button 2 discards the typed name and button 1, used further down, stores it. The braces
        // end this hook before the next one is set up.
        auto hook = answerSounds({{UnitRecord::Death, "gone.wav"}}, 2, &opened);
        click(CUnitPage::kSound);
    }
    EXPECT_EQ(unit("UNIT_SETTLER").soundEntries[UnitRecord::Death]->value(), "civi_death.wav");
    EXPECT_FALSE(install->session->changed);
    {
        auto hook = answerSounds({{UnitRecord::Death, "gone.wav"}}, 1, &opened);
        click(CUnitPage::kSound);
    }
    EXPECT_EQ(opened, 2);
    // The dialog changes the value held by the entry and leaves its identifier as it was, so
    // whatever else is bound to this entry gets the new sound too.
    TableEntry* death = unit("UNIT_SETTLER").soundEntries[UnitRecord::Death];
    EXPECT_EQ(death->value(), "gone.wav");
    EXPECT_EQ(death->id(), "SOUND_ID_CIVILIAN_DEATH");
    EXPECT_EQ(unit("UNIT_SETTLER").soundEntries[UnitRecord::Move]->value(), "civi_move.wav");
    EXPECT_FALSE(marked()) << "the Sounds dialog does not mark the page";
    EXPECT_TRUE(install->session->changed);

    type(CUnitPage::kCost, "31");
    // Reset returns the cost from 31 to the stored 30, but the sound was written to the table when
    // the dialog closed and is no longer part of the page's edits.
    click(pageid::kReset);
    EXPECT_EQ(death->value(), "gone.wav") << "Reset does not undo the dialog";
    EXPECT_EQ(unit("UNIT_SETTLER").cost, 30);
    EXPECT_TRUE(messages().shown.empty());
}

TEST_F(UnitPageTest, SoundsOfASharedEntryWriteOnlyTheBoxTheUserChanged) {
    open([](const fs::path& root) {
        // Both select sounds of the settler now name the SELECT1 entry, so the dialog shows two
        // boxes over one value. Only the first match is replaced, which is the settler's line.
        test::replaceIn(root / kUnits, "SOUND_SELECT2 \t SOUND_ID_CIVILIAN_SELECT2",
                        "SOUND_SELECT2 \t SOUND_ID_CIVILIAN_SELECT1");
    });
    int opened = 0;
    // Select 1 comes first: written blindly, the untouched Select 2 box after it would
    // put the old name back.
    auto hook = answerSounds({{UnitRecord::Select1, "chosen.wav"}}, 1, &opened);
    click(CUnitPage::kSound);
    EXPECT_EQ(tables().findTableEntry("SOUND_ID_CIVILIAN_SELECT1", 0)->value(), "chosen.wav");
    // The settler no longer points to this entry, so the dialog must leave its value alone.
    EXPECT_EQ(tables().findTableEntry("SOUND_ID_CIVILIAN_SELECT2", 0)->value(), "civi_select2.wav");
}

TEST_F(UnitPageTest, ASoundNameTheFileCannotHoldKeepsTheDialogOpen) {
    open();
    int opened = 0;
    auto hook = ui::ScopedModalHook([&](QDialog& dialog) {
        auto& sounds = dynamic_cast<CUnitSoundsDialog&>(dialog);
        ++opened;
        sounds.form().lineEdit(CUnitSoundsDialog::editId(UnitRecord::Move))->setText("a\"b.wav");
        sounds.press(1);
        // A refused text leaves the result at 0, as nothing has closed the dialog yet. For
        // a\"b.wav the message counts from one: the quote is character 2, after the a.
        EXPECT_EQ(sounds.result(), 0) << "still open";
        EXPECT_EQ(messages().shown,
                  Strings({"Cannot write this text to the game's files: Move\nCharacter 2, "
                           "after \"a\", is a double quote, which a value in the game's files "
                           "cannot hold."}));
        // Leaves by the discarding button, so the refused name is dropped and the old value must
        // still be there after the click.
        sounds.press(2);
        return sounds.result();
    });
    click(CUnitPage::kSound);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(unit("UNIT_SETTLER").soundEntries[UnitRecord::Move]->value(), "civi_move.wav");
}

TEST_F(UnitPageTest, NewOwnsASpriteAndNineSoundsAndDeleteRestoresTheTables) {
    open();
    // The rows hold identifier, value and live flag in list order, so comparing them after Delete
    // also catches an entry that came back in another place. The counts are kept apart because the
    // table stores them in a field of their own.
    const Strings sprites = test::tableRows(tables().sprites);
    const Strings sounds = test::tableRows(tables().sounds);
    const int spriteCount = tables().sprites.count;
    const int soundCount = tables().sounds.count;

    click(pageid::kNew);
    UnitRecord& made = shownUnit();
    // One number serves the whole unit: its identifier, icon, sprite and sounds all end in NEW_4.
    EXPECT_EQ(made.identifier(), "UNIT_NEW_4");
    EXPECT_EQ(made.displayName(), "New Unit");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_UNIT_NEW_4");
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "SPRITE_NEW_4");
    EXPECT_EQ(shown(CUnitPage::kSpriteIndex), "GU001.spr") << "copied from the settler";
    EXPECT_EQ(tables().sprites.count, spriteCount + 1);
    EXPECT_EQ(tables().sounds.count, soundCount + 9);
    EXPECT_EQ(made.soundEntries[UnitRecord::Acknowledge]->id(), "SOUND_ACKNOWLEDGE_NEW_4");
    EXPECT_EQ(made.soundEntries[UnitRecord::CantMove]->id(), "SOUND_CANTMOVE_NEW_4");
    // The file name is copied from the settler, but it sits in an entry made for the new unit, so
    // a later edit of one unit's sound does not change the other's.
    EXPECT_EQ(made.soundEntries[UnitRecord::Death]->value(), "civi_death.wav");
    EXPECT_NE(made.soundEntries[UnitRecord::Death], unit("UNIT_SETTLER").soundEntries[7]);
    EXPECT_FALSE(enabled(CUnitPage::kSpriteNew)) << "its sprite entry is its own";
    EXPECT_TRUE(enabled(pageid::kDelete));
    // New puts the unit straight into the rules, so the page has nothing left to apply.
    EXPECT_FALSE(marked());

    click(pageid::kDelete);
    EXPECT_EQ(shown(pageid::kIdentifier), "UNIT_SETTLER");
    EXPECT_EQ(test::tableRows(tables().sprites), sprites);
    EXPECT_EQ(test::tableRows(tables().sounds), sounds);
    EXPECT_EQ(tables().sprites.count, spriteCount);
    EXPECT_EQ(tables().sounds.count, soundCount);
    EXPECT_EQ(unit("UNIT_SETTLER").spriteEntry->id(), "SPRITE_SETTLER");
}

TEST_F(UnitPageTest, DeleteLeavesTheEntriesAnotherUnitStillPointsTo) {
    open();
    click(pageid::kNew);
    UnitRecord* made = &shownUnit();
    // Held by address to show later that Delete kept this very entry, not another of the same
    // name.
    TableEntry* move = made->soundEntries[UnitRecord::Move];
    // The warden's transport sound is the new unit's move sound.
    showUnit("UNIT_WARDEN");
    click(CUnitPage::kFlagsText);
    typeFlags("TRANSPORT_CAPACITY\t2\nSOUND_MOVE_NEW_4\tSOUND_ID_TRANSPORT_UNLOAD\n");
    text().press(ui::kOkButton);
    deliver();
    // The rest of the test means nothing unless the warden is really bound to the new unit's
    // entry, hence the assertion that stops here.
    ASSERT_EQ(unit("UNIT_WARDEN").abilities.transportSounds[0], move);

    const int sounds = tables().sounds.count;
    showUnit("UNIT_NEW_4");
    click(pageid::kDelete);
    // Of the nine sounds New made, eight go and the move sound stays, because the warden's
    // transport sound still points to it. Removing it would leave the warden with a dangling
    // pointer.
    EXPECT_EQ(tables().sounds.count, sounds - 8);
    EXPECT_EQ(tables().findTableEntry("SOUND_MOVE_NEW_4", 0), move);
    EXPECT_EQ(tables().findTableEntry("SOUND_DEATH_NEW_4", 0), nullptr);
    EXPECT_EQ(tables().findTableEntry("SPRITE_NEW_4", 2), nullptr);
}

TEST_F(UnitPageTest, AUnitALoadLeftUnboundIsShownEmptyAndStoredIntoItsKeptTexts) {
    // Binding stops at the slinger: it and the units after it have no sprite and sounds.
    open(
        [](const fs::path& root) {
            // Names a sprite that is not in the sprite table, which makes the load fail. The false
            // given to open lets the fixture carry on with what was loaded.
            test::replaceIn(root / kUnits, "DEFAULT_SPRITE \t SPRITE_SLINGER",
                            "DEFAULT_SPRITE \t SPRITE_GONE");
        },
        false);
    ASSERT_FALSE(install->loaded);
    showUnit("UNIT_SLINGER");
    ASSERT_EQ(shownUnit().spriteEntry, nullptr);
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "");
    EXPECT_EQ(shown(CUnitPage::kSpriteIndex), "");
    // The index lives in the sprite entry, so without one there is nowhere to store it. The
    // identifier can still be typed, as the record keeps that as text.
    EXPECT_FALSE(enabled(CUnitPage::kSpriteIndex));
    EXPECT_FALSE(enabled(CUnitPage::kSpriteNew));

    int opened = 0;
    {
        auto hook = ui::ScopedModalHook([&](QDialog& dialog) {
            auto& sounds = dynamic_cast<CUnitSoundsDialog&>(dialog);
            ++opened;
            const int death = CUnitSoundsDialog::editId(UnitRecord::Death);
            EXPECT_EQ(sounds.form().controlText(death), "");
            EXPECT_FALSE(sounds.form().isControlEnabled(death));
            // Accepting the dialog must cope with sounds that have no entry: the boxes are empty
            // and disabled, and there is nothing to write to.
            sounds.press(1);
            return sounds.result();
        });
        click(CUnitPage::kSound);
    }
    EXPECT_EQ(opened, 1);

    type(CUnitPage::kSpriteId, "SPRITE_SLINGER_2");
    type(CUnitPage::kAttack, "4");
    sheet->pressApply();
    UnitRecord& slinger = unit("UNIT_SLINGER");
    // With no entry to rename, Apply puts the typed identifier into the record's own text, from
    // which the file is written below.
    EXPECT_EQ(slinger.spriteId, "SPRITE_SLINGER_2");
    EXPECT_EQ(slinger.attack, 4);
    // The box shows the bound entry's identifier, and the unit is still unbound after Apply, so it
    // goes back to empty although the text was stored.
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "");

    // New and Delete on it work with fresh entries.
    click(pageid::kNew);
    EXPECT_EQ(shown(CUnitPage::kSpriteId), "SPRITE_NEW_4");
    click(pageid::kDelete);

    const fs::path written = install->root() / "Units_written.txt";
    ASSERT_EQ(rules().units.writeUnitFile(written.string()), 1);
    const std::string file = test::readBytes(written);
    // For an unbound unit the writer falls back on the kept texts, so the newly typed sprite and
    // the sound that was never bound both reach the file instead of being lost.
    EXPECT_NE(file.find("DEFAULT_SPRITE \t SPRITE_SLINGER_2\r\n"), std::string::npos);
    EXPECT_NE(file.find("SOUND_DEATH \t SOUND_ID_INFANTRY_DEATH\r\n"), std::string::npos);
}

} // namespace
} // namespace velmora
