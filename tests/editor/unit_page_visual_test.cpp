// The Units page's "Visual...": the Unit Flags sheet as the page's child window, following
// the unit shown, its edits marking the page and reaching the unit through the sheet's OK.

#include "editor/unit_flag_pages.h"
#include "unit_page_fixture.h"

#include <QLineEdit>

namespace velmora {
namespace {

using test::UnitPageTest;

TEST_F(UnitPageTest, VisualTogglesTheFlagsSheetWhichFollowsTheShownUnit) {
    open();
    CUnitFlagSheet& flags = page->flagSheet();
    click(CUnitPage::kFlagsVisual);
    ASSERT_TRUE(flags.isOpen());
    EXPECT_EQ(flags.unit(), page->currentRecord());
    stepDown();
    EXPECT_EQ(flags.unit(), page->currentRecord()) << "stepping refills the open sheet";
    EXPECT_FALSE(marked());
    click(CUnitPage::kFlagsVisual);
    EXPECT_FALSE(flags.isOpen());
}

TEST_F(UnitPageTest, AnEditInTheFlagsSheetMarksThePageAndTheSheetsOKStoresIt) {
    open();
    auto& shown = static_cast<UnitRecord&>(*page->currentRecord());
    CUnitFlagSheet& flags = page->flagSheet();
    click(CUnitPage::kFlagsVisual);
    flags.setActivePage(CUnitFlagSheet::Transport);
    QLineEdit* capacity =
        flags.flagPage(CUnitFlagSheet::Transport).lineEdit(CUnitTransportPage::kCapacity);
    ASSERT_NE(capacity, nullptr);
    capacity->setText(QStringLiteral("3"));
    deliver(); // to the sheet, which relays it to the page
    deliver();
    EXPECT_TRUE(marked()) << "a change in the sheet marks its page";
    sheet->pressOK();
    deliver();
    EXPECT_EQ(shown.abilities.transportCapacity, 3);
    EXPECT_FALSE(flags.isOpen());
}

} // namespace
} // namespace velmora
