// What New and Delete change beyond the record itself: the total costs of the advances
// that required a deleted one, and a list that starts empty.

#include "advance_page_fixture.h"

namespace velmora {
namespace {

using test::AdvancePageTest;
namespace fs = std::filesystem;

// Barter's total has to follow its prerequisites both ways. The copy costs 60 and requires
// nothing, so requiring it adds exactly 60, and deleting it must bring the total back to the
// starting value.
TEST_F(AdvancePageTest, AfterDeleteTheTotalsOfTheAdvancesThatRequiredItAreComputedAgain) {
    open();
    AdvanceRecord& barter = advance("ADVANCE_BARTER");
    const int before = barter.totalCost;
    click(pageid::kNew); // a copy of Stoneworking: cost 60, nothing required
    AdvanceRecord& made = static_cast<AdvanceRecord&>(*page->currentRecord());
    ASSERT_EQ(made.cost, 60);

    // setCurrentRecord points the page at a record, and onSetActive then fills the controls from
    // it. Typing comes after both, so the edit belongs to Barter.
    page->setCurrentRecord(&barter);
    page->onSetActive();
    type(CAdvancePage::kRequiresName, "New Advance");
    click(CAdvancePage::kRequiresAdd);
    page->onApply();
    ASSERT_EQ(barter.totalCost, before + 60);

    page->setCurrentRecord(&made);
    page->onSetActive();
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    messages().answers = {true};
    click(pageid::kDelete);
    EXPECT_EQ(messages().asked,
              test::Strings({"New Advance is used in 1 place. Delete it anyway?"}));
    EXPECT_EQ(barter.totalCost, before);
    // Delete leaves the page on another record, so Barter is shown again to check the box as well
    // as the stored total.
    page->setCurrentRecord(&barter);
    page->onSetActive();
    EXPECT_EQ(shown(CAdvancePage::kTotalCost), QString::number(before));
}

TEST_F(AdvancePageTest, AnEmptyAdvanceFileLeavesOnlyNewWhichMakesTheFirstAdvance) {
    // The file is replaced by a bare count line of 0, with no advance after it.
    open([](const fs::path& root) {
        test::writeBytes(root / "ctp_data/gamedata/english/Advance.txt", "0\r\n");
    });
    ASSERT_EQ(rules().advances.size(), 0);
    for (int id : {pageid::kIdentifier, pageid::kName, pageid::kFind, pageid::kIconId,
                   pageid::kIconFiles, pageid::kSpin, CAdvancePage::kCost, CAdvancePage::kBranch,
                   CAdvancePage::kRequiresName, CAdvancePage::kRequiresAdd, 1012})
        EXPECT_FALSE(page->isControlEnabled(id)) << id;
    EXPECT_TRUE(page->isControlEnabled(pageid::kNew));

    click(pageid::kNew);
    ASSERT_EQ(rules().advances.size(), 1);
    // The number in a new identifier starts from the record count before New, here 0.
    EXPECT_EQ(shown(pageid::kIdentifier), "ADVANCE_NEW_0");
    EXPECT_EQ(shown(pageid::kName), "New Advance");
    EXPECT_EQ(shown(pageid::kIconId), "ICON_ADVANCE_NEW_0");
    // With no shown advance to copy, the cost starts at 0.
    EXPECT_EQ(shown(CAdvancePage::kCost), "0");
    for (int id : {pageid::kIdentifier, pageid::kName, CAdvancePage::kCost, pageid::kDelete})
        EXPECT_TRUE(page->isControlEnabled(id)) << id;
    EXPECT_FALSE(page->isControlEnabled(CAdvancePage::kTotalCost)) << "shown only, as ever";

    type(CAdvancePage::kCost, "75");
    page->onApply();
    EXPECT_EQ(rules().advances.records.front()->cost, 75) << "the edit reaches the record";
}

} // namespace
} // namespace velmora
