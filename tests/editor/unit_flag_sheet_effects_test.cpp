// The special actions of the Unit Flags sheet on the real Units page: the Special Sounds &
// Effects dialog writes its File and # boxes into the entries on OK only; what its New
// buttons make changes no other entry, and Cancel of the sheet leaves every entry, values
// and live flags, as it was; a sound two units share stays live while one still uses it.

#include "editor/special_effect_dialog.h"
#include "editor/unit_flag_page.h"
#include "editor/unit_flag_pages.h"
#include "unit_page_fixture.h"

namespace velmora {
namespace {

using test::Strings;
using test::tableRows;
using test::UnitPageTest;
using Tab = CUnitFlagSheet::Tab;
constexpr int kReform = 1380; // on the City page

// Entries are compared by address: sound() and effect() look an identifier up anew at each call,
// so a check such as dialog.sound() against sound("SOUND_ID_REFORM") tells two entries apart even
// if they hold the same file.
class UnitFlagSheetEffectsTest : public UnitPageTest {
protected:
    UnitFlagPage& city() {
        EXPECT_TRUE(page->flagSheet().setActivePage(static_cast<int>(Tab::City)));
        return page->flagSheet().flagPage(Tab::City);
    }
    // The second argument picks the table: 0 for sounds, 1 for effects.
    TableEntry* sound(const char* id) { return tables().findTableEntry(id, 0); }
    TableEntry* effect(const char* id) { return tables().findTableEntry(id, 1); }
    // Sets Reform on the city page, the dialog it asks run by answer.
    void setReform(const std::function<int(CSpecialEffectDialog&)>& answer) {
        // The checks of a test sit inside answer, so they would be skipped in silence if the click
        // opened no dialog; asked turns that case into a failure.
        bool asked = false;
        // The hook must stand before the click, as the dialog is answered during it. It captures
        // locals by reference, which holds because it ends with this method. The cast to a
        // reference throws if another kind of dialog comes up.
        ui::ScopedModalHook hook([&](QDialog& dialog) {
            asked = true;
            return answer(dynamic_cast<CSpecialEffectDialog&>(dialog));
        });
        city().button(kReform)->click();
        EXPECT_TRUE(asked);
    }
    void pressOnCity(int button) {
        city().button(button)->click();
        // Two deliveries, as the press goes on in two posted steps: from the page to the sheet,
        // then from the sheet to its owner.
        deliver();
        deliver();
    }
    // Every entry of both tables the dialog writes into.
    Strings entries() {
        // Sounds come first, then effects; the Cancel test below rebuilds its expected rows in
        // this same order.
        Strings rows = tableRows(tables().sounds);
        for (const std::string& row : tableRows(tables().effects))
            rows.push_back(row);
        return rows;
    }
    static int press(CSpecialEffectDialog& dialog, int button) {
        // The dialog's own result is handed back, so the code that opened it sees what the pressed
        // button really led to.
        dialog.press(button);
        return dialog.result();
    }
};

// Both rounds type the same values and differ only in the button pressed. Each opens the page
// anew, since the checks on the first contents expect the values of the installation again.
TEST_F(UnitFlagSheetEffectsTest, OkWritesTheFileAndNumberIntoTheEntriesAndCancelDoesNot) {
    for (const int button : {ui::kCancelButton, ui::kOkButton}) {
        SCOPED_TRACE(button);
        open();
        // The flag is off while its sound and effect are already filled in: the click then turns
        // it on and the dialog starts from these two entries.
        shownUnit().abilities.canReformSet = 0;
        shownUnit().abilities.canReform = {sound("SOUND_ID_REFORM"), effect("SPECEFFECT_REFORM")};
        click(CUnitPage::kFlagsVisual);
        setReform([&](CSpecialEffectDialog& dialog) {
            ui::TemplateWidget& form = dialog.form();
            EXPECT_EQ(form.controlText(CSpecialEffectDialog::kSoundFile), "act_reform.wav");
            EXPECT_EQ(form.controlText(CSpecialEffectDialog::kEffectValue), "16");
            form.lineEdit(CSpecialEffectDialog::kSoundFile)->setText("reform again.wav");
            form.lineEdit(CSpecialEffectDialog::kEffectValue)->setText("17");
            return press(dialog, button);
        });
        const bool ok = button == ui::kOkButton;
        EXPECT_EQ(sound("SOUND_ID_REFORM")->value(), ok ? "reform again.wav" : "act_reform.wav");
        EXPECT_EQ(effect("SPECEFFECT_REFORM")->value(), ok ? "17" : "16");
        // Apply is pressed in both rounds, for Cancel in the dialog drops only the typed texts:
        // Reform stays set and is stored with the entries it had.
        pressOnCity(UnitFlagPage::kApply);
        const std::vector<FlagEntry>& flags = shownUnit().flags;
        // The flag holds the two identifiers, not the file or the number, so the same entry is
        // expected after OK and after Cancel.
        EXPECT_NE(std::find(flags.begin(), flags.end(),
                            FlagEntry("CAN_REFORM", {"SOUND_ID_REFORM", "SPECEFFECT_REFORM"})),
                  flags.end());
    }
}

// The dialog is left with OK and only the sheet is cancelled, so the new entries were already
// chosen for Reform when the edits are dropped.
TEST_F(UnitFlagSheetEffectsTest, CancelOfTheSheetAfterNewLeavesEveryEntryAsItWas) {
    open();
    UnitRecord& settler = shownUnit();
    settler.abilities.canReformSet = 0;
    settler.abilities.canReform = {sound("SOUND_ID_REFORM"), effect("SPECEFFECT_REFORM")};
    // A copy, as settler is a reference to the record itself and would show any change on both
    // sides of the later comparison.
    const std::vector<FlagEntry> flags = settler.flags;
    // Another unit plays the same: New is offered for both.
    unit("UNIT_WARDEN").abilities.canReformSet = settler.abilities.canReformSet;
    unit("UNIT_WARDEN").abilities.canReform = settler.abilities.canReform;
    const Strings before = entries();
    click(CUnitPage::kFlagsVisual);
    setReform([&](CSpecialEffectDialog& dialog) {
        EXPECT_TRUE(dialog.form().isControlEnabled(CSpecialEffectDialog::kSoundNew));
        dialog.form().button(CSpecialEffectDialog::kSoundNew)->click();
        dialog.form().button(CSpecialEffectDialog::kEffectNew)->click();
        // New has put another entry in the dialog; the unit's former sound is no longer the one
        // being edited.
        EXPECT_NE(dialog.sound(), sound("SOUND_ID_REFORM"));
        return press(dialog, ui::kOkButton);
    });
    page->flagSheet().pressCancel();
    deliver();
    deliver();
    EXPECT_FALSE(page->flagSheet().isOpen());
    const Strings after = entries();
    ASSERT_EQ(after.size(), before.size() + 2) << "a New entry stays in its table";
    // Each table gained its new row at its end, so the last row is dropped from each before they
    // are joined. Dropping two rows from the joined list would be wrong: the new sound stands in
    // the middle, just before the first effect.
    Strings kept = tableRows(tables().sounds);
    kept.pop_back();
    Strings keptEffects = tableRows(tables().effects);
    keptEffects.pop_back();
    kept.insert(kept.end(), keptEffects.begin(), keptEffects.end());
    EXPECT_EQ(kept, before);
    EXPECT_EQ(settler.flags, flags);
    // The unit points to the shared sound again, although the dialog's OK had chosen the new one.
    EXPECT_EQ(settler.abilities.canReform.sound, sound("SOUND_ID_REFORM"));
}

// Text typed after the first New must survive the second New, which belongs to the other half of
// the dialog. The two cases are mirror images: sound first, then effect first.
TEST_F(UnitFlagSheetEffectsTest, ANewButtonFillsOnlyItsOwnBoxes) {
    using D = CSpecialEffectDialog;
    struct Case {
        int firstNew, typedBox, secondNew;
        const char* typed;
    };
    for (const Case& c : {Case{D::kSoundNew, D::kSoundFile, D::kEffectNew, "typed reform.wav"},
                          Case{D::kEffectNew, D::kEffectValue, D::kSoundNew, "21"}}) {
        SCOPED_TRACE(c.typedBox);
        open();
        UnitRecord& settler = shownUnit();
        settler.abilities.canReformSet = 0;
        settler.abilities.canReform = {sound("SOUND_ID_REFORM"), effect("SPECEFFECT_REFORM")};
        // Another unit plays the same: both New buttons are offered.
        unit("UNIT_WARDEN").abilities.canReform = settler.abilities.canReform;
        click(CUnitPage::kFlagsVisual);
        TableEntry* typedInto = nullptr;
        setReform([&](CSpecialEffectDialog& dialog) {
            ui::TemplateWidget& form = dialog.form();
            form.button(c.firstNew)->click();
            form.lineEdit(c.typedBox)->setText(c.typed);
            // This is the identifier beside the typed box, that is, of the entry the first New
            // made; the second New must leave it alone as well.
            const QString otherId =
                form.controlText(c.typedBox == D::kSoundFile ? D::kSoundId : D::kEffectId);
            EXPECT_TRUE(form.isControlEnabled(c.secondNew));
            form.button(c.secondNew)->click();
            EXPECT_EQ(form.controlText(c.typedBox), c.typed);
            EXPECT_EQ(form.controlText(c.typedBox == D::kSoundFile ? D::kSoundId : D::kEffectId),
                      otherId);
            // Taken while the dialog is still there; the entry lives in its table and can be read
            // after the dialog is gone.
            typedInto = c.typedBox == D::kSoundFile ? dialog.sound() : dialog.effect();
            return press(dialog, ui::kOkButton);
        });
        ASSERT_NE(typedInto, nullptr);
        // Checked before the sheet's Cancel: the dialog's OK alone has written the text into the
        // new entry.
        EXPECT_EQ(typedInto->value(), c.typed);
        page->flagSheet().pressCancel();
        deliver();
        deliver();
    }
}

// The units drop the action one after the other. After the settler's Apply the warden still uses
// both entries, so live stays 1; after the warden's no user is left and it falls to 0.
TEST_F(UnitFlagSheetEffectsTest, ASharedActionSoundStaysLiveUntilTheLastUnitDropsIt) {
    open();
    TableEntry* reform = sound("SOUND_ID_REFORM");
    TableEntry* reformEffect = effect("SPECEFFECT_REFORM");
    for (const char* id : {"UNIT_SETTLER", "UNIT_WARDEN"}) {
        // Both the entry list and the decoded abilities are set by hand, so that the two forms of
        // the flag agree before the sheet is filled.
        unit(id).flags.push_back(FlagEntry("CAN_REFORM", {"SOUND_ID_REFORM", "SPECEFFECT_REFORM"}));
        unit(id).abilities.canReformSet = 1;
        unit(id).abilities.canReform = {reform, reformEffect};
    }
    click(CUnitPage::kFlagsVisual);
    for (const char* id : {"UNIT_SETTLER", "UNIT_WARDEN"}) {
        SCOPED_TRACE(id);
        showUnit(id);
        ASSERT_TRUE(city().button(kReform)->isChecked());
        // This click turns the action off, and no modal hook is set up for it, unlike the clicks
        // that turn it on.
        city().button(kReform)->click();
        EXPECT_EQ(reform->live, 1) << "a click decides no live flag";
        pressOnCity(UnitFlagPage::kApply);
        EXPECT_EQ(unit(id).abilities.canReformSet, 0);
        // Must name the last identifier of the loop above; with the order changed, the expected
        // live values would be wrong.
        const bool last = std::string(id) == "UNIT_WARDEN";
        EXPECT_EQ(reform->live, last ? 0 : 1);
        EXPECT_EQ(reformEffect->live, last ? 0 : 1);
    }
}

} // namespace
} // namespace velmora
