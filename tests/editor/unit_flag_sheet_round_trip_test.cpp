// A unit's flags edited on the Unit Flags sheet of the Units page (not as text): a size, a
// transport capacity with a load sound of the unit's own, Can See, a special action with
// its sound file changed in its dialog; written as a pack, loaded back in a new run and
// written again: the second writing is byte for byte the first, and every edit came back.

#include "editor/special_effect_dialog.h"
#include "editor/unit_flag_page.h"
#include "editor/unit_flag_pages.h"
#include "editor/unit_page.h"
#include "editor/velmora_sheet.h"
#include "tests/ruleset/saved_and_reloaded.h"
#include "tests/ui/ui_test.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Tab = CUnitFlagSheet::Tab;
constexpr int kSizeLarge = 1327;
constexpr int kReform = 1380;

void deliver() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

UnitFlagPage& front(CUnitFlagSheet& flags, Tab tab) {
    EXPECT_TRUE(flags.setActivePage(static_cast<int>(tab)));
    return flags.flagPage(tab);
}

// The warden's flags edited on the sheet of the Units page of a sheet over session's rules.
void editWardenOnTheSheet(Session& session) {
    EditorSession editor(session.rules, session.messages);
    CVelmoraSheet sheet(editor);
    sheet.prepare();
    CUnitPage& page = sheet.unitPage();
    ASSERT_TRUE(sheet.setActivePage(&page));
    page.spin(pageid::kSpin)->downArrow()->click();
    ASSERT_EQ(page.currentRecord()->identifier(), "UNIT_WARDEN");
    page.button(CUnitPage::kFlagsVisual)->click();
    CUnitFlagSheet& flags = page.flagSheet();
    ASSERT_TRUE(flags.isOpen());

    UnitFlagPage& transport = front(flags, Tab::Transport);
    transport.button(kSizeLarge)->click();
    transport.lineEdit(CUnitTransportPage::kCapacity)->setText("2");
    ASSERT_TRUE(transport.isControlEnabled(CUnitTransportPage::kLoadNew));
    transport.button(CUnitTransportPage::kLoadNew)->click();
    transport.lineEdit(CUnitTransportPage::kLoadFile)->setText("warden load.wav");

    front(flags, Tab::General).textEdit(CUnitGeneralPage::kCanSee)->setPlainText("3\n12");

    UnitFlagPage& city = front(flags, Tab::City);
    {
        ui::ScopedModalHook hook([](QDialog& dialog) {
            auto& effects = dynamic_cast<CSpecialEffectDialog&>(dialog);
            effects.form().button(CSpecialEffectDialog::kSoundNew)->click();
            effects.form().lineEdit(CSpecialEffectDialog::kSoundFile)->setText("warden reform.wav");
            effects.press(ui::kOkButton);
            return effects.result();
        });
        city.button(kReform)->click();
    }
    deliver();
    city.button(UnitFlagPage::kOK)->click();
    deliver();
    EXPECT_FALSE(flags.isOpen());
    EXPECT_FALSE(page.isModified());
}

TEST(UnitFlagSheetRoundTrip, FlagsEditedOnTheSheetSurviveAWriteAndAReloadUnchanged) {
    ensureApplication();
    Installation installation;
    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    editWardenOnTheSheet(session);
    EXPECT_TRUE(session.messages.shown.empty()) << session.messages.shown.front();
    // The action keeps the effect it had: a missing one is written as none.
    const TableEntry* edited =
        session.rules.units.find("UNIT_WARDEN", true)->abilities.canReform.effect;
    const std::string effectId(edited ? edited->id() : "SPECEFFECT_NONE");

    auto reloaded = savedAndReloaded(session, installation);
    UnitRecord& warden = *reloaded->rules.units.find("UNIT_WARDEN", true);
    const UnitFlags& abilities = warden.abilities;
    EXPECT_EQ(abilities.size, 2);
    EXPECT_EQ(abilities.transportCapacity, 2);
    ASSERT_NE(abilities.transportSounds[0], nullptr);
    EXPECT_EQ(abilities.transportSounds[0]->id(), "SOUND_LOAD_WARDEN");
    EXPECT_EQ(abilities.transportSounds[0]->value(), "warden load.wav");
    ASSERT_NE(abilities.transportSounds[1], nullptr);
    EXPECT_EQ(abilities.transportSounds[1]->id(), "SOUND_ID_NONE");
    EXPECT_EQ(abilities.visibilityCanSee, (std::vector<int>{3, 12}));
    EXPECT_EQ(abilities.canReformSet, 1);
    ASSERT_NE(abilities.canReform.sound, nullptr);
    EXPECT_EQ(abilities.canReform.sound->id(), "SOUND_REFORM_WARDEN");
    EXPECT_EQ(abilities.canReform.sound->value(), "warden reform.wav");
    ASSERT_NE(abilities.canReform.effect, nullptr);
    EXPECT_EQ(abilities.canReform.effect->id(), effectId);

    expectWrittenAgainTheSame(*reloaded, installation,
                              {"Units.txt", "sounds.txt", "spriteID.txt", "speceffectID.txt"});
}

} // namespace
} // namespace velmora::test
