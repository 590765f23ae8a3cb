// A wonder edited on its page, written as a pack, read back in a new run and written
// again: the second pack is the first byte for byte, and reading it reports nothing.

#include "editor/velmora_sheet.h"
#include "editor/wonder_page.h"
#include "gui_test.h"
#include "tests/ruleset/saved_and_reloaded.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(WonderRoundTrip, AnEditedWonderIsWrittenTheSameAfterReading) {
    test::ensureApplication();
    // Both sessions run on this one installation, so what the first writes is there for the second
    // to read. Declared first, it is also destroyed last.
    test::Installation installation;
    test::Session first(installation);
    ASSERT_EQ(first.load(), 1);
    {
        EditorSession editing(first.rules, first.messages);
        CVelmoraSheet sheet(editing);
        sheet.prepare();
        CWonderPage& page = sheet.wonderPage();
        ASSERT_TRUE(sheet.setActivePage(&page));
        page.lineEdit(CWonderPage::kCost)->setText("333");
        page.lineEdit(CWonderPage::kMovie)->setText("stones two.avi");
        // The advance is entered by its display text, while the record read back below holds
        // ADVANCE_BRONZECRAFT, so the text has to be turned into the identifier on the way.
        page.comboBox(pageid::kObsolete)->setEditText("Bronzecraft");
        page.button(pageid::kObsoleteAdd)->click();
        page.button(CWonderPage::kVisual)->click();
        // An eighth is exact in binary and needs three decimals, so a difference between the packs
        // would not come from rounding this value.
        page.flagsDialog().form().lineEdit(1260)->setText("0.125");
        page.flagsDialog().form().lineEdit(1262)->setText("7");
        page.flagsDialog().form().button(1269)->click(); // Forcefield Everywhere
        sheet.pressApply();
        // Anything the clicks or the apply posted to the event loop runs here, while the sheet and
        // its session still exist; the closing brace destroys both.
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(first.messages.shown.empty());

    std::unique_ptr<test::Session> second = test::savedAndReloaded(first, installation);
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(second->messages.shown.empty()) << second->messages.shown.front();
    const WonderRecord& stones = second->rules.wonders.at(0);
    EXPECT_EQ(stones.shieldCost, 333);
    ASSERT_NE(stones.movieEntry, nullptr);
    EXPECT_EQ(stones.movieEntry->fileName, "stones two.avi");
    EXPECT_EQ(stones.obsoleteAdvanceIds, PackedStringList({"ADVANCE_BRONZECRAFT"}));
    EXPECT_EQ(stones.forcefieldEverywhere, 1);
    EXPECT_FLOAT_EQ(stones.breakDownChance, 0.125f);
    EXPECT_EQ(stones.breakDownTurns, 7);

    ScenarioInfo& info = second->rules.names.scenario;
    // Another folder name leaves the first pack in place, so both trees can be compared at the
    // end.
    info.packFolder = "Again";
    info.count = 0;
    EXPECT_EQ(second->rules.writeScenario(), std::nullopt);
    EXPECT_EQ(test::filesBelow(installation.scenarios("Again")),
              test::filesBelow(installation.scenarios("Saved")));
}

} // namespace
} // namespace velmora
