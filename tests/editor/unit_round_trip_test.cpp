// A unit edited on the Units page (its fields, its sprite index, a sound, its flags as
// text), written as a pack, loaded back in a new run and written again: the second
// writing is byte for byte the first, and every edit came back.

#include "editor/unit_page.h"
#include "editor/unit_sounds_dialog.h"
#include "editor/velmora_sheet.h"
#include "tests/ruleset/saved_and_reloaded.h"
#include "tests/ui/ui_test.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

const char* const kFlags = "MOVEMENT_TYPE_LAND\nLAND_ATTACK\nTRANSPORT_CAPACITY\t1\n"
                           "SOUND_ID_TRANSPORT_LOAD\tSOUND_ID_TRANSPORT_UNLOAD\n"
                           "PLANT_NUKE\t0.5\t0.1\tSOUND_ID_PLANT_NUKE\tSPECEFFECT_PLANT_NUKE\n"
                           "FLIES_BACKWARDS\n";

// The warden edited on the page of a sheet over session's rule set.
void editWarden(Session& session) {
    EditorSession editor(session.rules, session.messages);
    CVelmoraSheet sheet(editor);
    sheet.prepare();
    CUnitPage& page = sheet.unitPage();
    ASSERT_TRUE(sheet.setActivePage(&page));
    page.spin(pageid::kSpin)->downArrow()->click();
    ASSERT_EQ(page.currentRecord()->identifier(), "UNIT_WARDEN");

    page.lineEdit(CUnitPage::kAttack)->setText("7");
    page.lineEdit(CUnitPage::kFuel)->setText("3");
    page.lineEdit(CUnitPage::kDescription)->setText("UNIT_DESC_GUARD");
    page.lineEdit(CUnitPage::kSpriteIndex)->setText("GU042.spr");
    {
        ui::ScopedModalHook hook([](QDialog& dialog) {
            auto& sounds = dynamic_cast<CUnitSoundsDialog&>(dialog);
            sounds.form()
                .lineEdit(CUnitSoundsDialog::editId(UnitRecord::Death))
                ->setText("guard death.wav");
            sounds.press(1);
            return sounds.result();
        });
        page.button(CUnitPage::kSound)->click();
    }
    page.button(CUnitPage::kFlagsText)->click();
    page.flagsTextDialog().form().textEdit(CFlagsTextDialog::kText)->setPlainText(kFlags);
    QCoreApplication::processEvents();
    page.flagsTextDialog().press(ui::kOkButton); // applies the page's boxes as well
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.flagsTextDialog().isOpen());
    EXPECT_FALSE(page.isModified());
}

TEST(UnitRoundTrip, EditsOnThePageSurviveAWriteAndAReloadAndASecondWriteIsTheSame) {
    ensureApplication();
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    editWarden(session);
    EXPECT_EQ(session.messages.shown,
              std::vector<std::string>{"Warning:\nSome flags were not recognized"});
    session.messages.shown.clear();

    auto reloaded = savedAndReloaded(session, installation);
    UnitRecord& warden = *reloaded->rules.units.find("UNIT_WARDEN", true);
    EXPECT_EQ(warden.attack, 7);
    EXPECT_EQ(warden.fuel, 3);
    EXPECT_EQ(warden.description, "UNIT_DESC_GUARD");
    EXPECT_EQ(warden.spriteEntry->value(), "GU042.spr");
    EXPECT_EQ(warden.soundEntries[UnitRecord::Death]->value(), "guard death.wav");
    EXPECT_EQ(warden.abilities.transportCapacity, 1);
    EXPECT_EQ(warden.abilities.transportSounds[1]->id(), "SOUND_ID_TRANSPORT_UNLOAD");
    EXPECT_EQ(warden.abilities.plantNuke.effect->id(), "SPECEFFECT_PLANT_NUKE");
    EXPECT_EQ(warden.flags.back(), FlagEntry("FLIES_BACKWARDS"));
    EXPECT_EQ(warden.flags.size(), 6U);

    expectWrittenAgainTheSame(*reloaded, installation,
                              {"Units.txt", "sounds.txt", "spriteID.txt", "speceffectID.txt"});
}

} // namespace
} // namespace velmora::test
