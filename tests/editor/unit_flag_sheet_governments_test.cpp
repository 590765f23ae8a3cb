// The governments list on the General page of the Unit Flags sheet, on the real Units
// page: its lines stand for governments by reference (two named alike, or one named as the
// start of another's name, stay apart), and it is filled anew at every load, so that a
// government added or deleted since shows as it is.

#include "editor/unit_flag_page.h"
#include "editor/unit_flag_pages.h"
#include "ruleset/record_edits.h"
#include "unit_page_fixture.h"

#include <QListWidget>

namespace velmora {
namespace {

using test::UnitPageTest;
using Tab = CUnitFlagSheet::Tab;

class UnitFlagSheetGovernmentsTest : public UnitPageTest {
protected:
    UnitFlagPage& general() {
        EXPECT_TRUE(page->flagSheet().setActivePage(static_cast<int>(Tab::General)));
        return page->flagSheet().flagPage(Tab::General);
    }
    QListWidget& list() { return *general().listBox(CUnitGeneralPage::kGovernments); }
    QStringList lines() {
        QStringList shown;
        for (int row = 0; row < list().count(); ++row)
            shown << list().item(row)->text();
        return shown;
    }
    std::vector<int> selectedRows() {
        std::vector<int> rows;
        for (int row = 0; row < list().count(); ++row)
            if (list().item(row)->isSelected())
                rows.push_back(row);
        return rows;
    }
    GovernmentRecord& newGovernment(const std::string& name) {
        auto& copy = static_cast<GovernmentRecord&>(
            newRecord(rules(), rules().governments, rules().governments.at(0),
                      {"GOV_NEW_", "New Government", "ICON_GOV"}));
        copy.nameEntry->setValue(name);
        return copy;
    }
    void applyGeneral() {
        general().button(UnitFlagPage::kApply)->click();
        deliver();
        deliver();
    }
    void stepAwayAndBack() {
        const std::string id(page->currentRecord()->identifier());
        stepDown();
        showUnit(id);
    }
};

TEST_F(UnitFlagSheetGovernmentsTest, GovernmentsNamedAlikeStayApartAndTheListFollowsAddAndDelete) {
    open();
    showUnit("UNIT_WARDEN");
    click(CUnitPage::kFlagsVisual);
    const int loaded = rules().governments.size();
    ASSERT_EQ(list().count(), loaded);

    // Named as the first government, and as the start of its name.
    const std::string first(rules().governments.at(0).displayName());
    GovernmentRecord& twin = newGovernment(first);
    GovernmentRecord& prefixed = newGovernment(first.substr(0, 3));
    EXPECT_EQ(list().count(), loaded) << "filled at a load, not before";
    stepAwayAndBack();
    ASSERT_EQ(list().count(), loaded + 2) << lines().join(',').toStdString();
    EXPECT_EQ(list().item(loaded)->text(), list().item(0)->text());

    // Each line alone, then both: exactly the governments of the lines chosen are held.
    const struct {
        std::vector<int> rows;
        std::vector<GovernmentRecord*> held;
    } cases[] = {
        {{loaded}, {&twin}},
        {{loaded + 1}, {&prefixed}},
        {{loaded, loaded + 1}, {&twin, &prefixed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.front());
        list().clearSelection();
        for (int row : c.rows)
            list().item(row)->setSelected(true);
        deliver();
        applyGeneral();
        EXPECT_EQ(shownUnit().abilities.governmentTypes, c.held);
        stepAwayAndBack();
        EXPECT_EQ(selectedRows(), c.rows) << "shown again by reference";
    }

    ASSERT_EQ(deleteRecord(rules(), rules().governments, twin), 1);
    stepAwayAndBack();
    EXPECT_EQ(list().count(), loaded + 1);
    EXPECT_EQ(list().item(loaded)->text().toStdString(), first.substr(0, 3));
    EXPECT_EQ(selectedRows(), std::vector<int>{loaded});
    applyGeneral();
    EXPECT_EQ(shownUnit().abilities.governmentTypes, std::vector<GovernmentRecord*>{&prefixed});
}

} // namespace
} // namespace velmora
