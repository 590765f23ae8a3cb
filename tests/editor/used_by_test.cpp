// The Used by list of every page: where the record shown is used, kept current as records
// are stepped through and as other pages change what they name; a double click or Go
// shows the place with its field in focus; Delete of a used record asks first.

#include "advance_page_fixture.h"
#include "editor/unit_page.h"
#include "editor/used_by_list.h"
#include "ui/layout_check.h"

namespace velmora {
namespace {

using test::AdvancePageTest;
using test::Strings;
namespace fs = std::filesystem;

class UsedByTest : public AdvancePageTest {
protected:
    // Goes through the page's own Find, so the record shown changes the way it does for a user and
    // the list is refilled on the way.
    void showAdvance(const QString& name) {
        type(pageid::kName, name);
        click(pageid::kFind);
    }
    // The lines as displayed, top to bottom, so comparisons check order as well as content. A page
    // without the list also gives an empty result, so an empty answer means "not used" only on a
    // page known to have the list.
    QStringList usedBy(const RecordPage& on) const {
        QStringList lines;
        const QListWidget* list = on.listBox(usedby::kList);
        for (int i = 0; list && i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
};

TEST_F(UsedByTest, EveryPageHasTheListBesideItsOwnControlsAndStillFits) {
    open();
    // The trace names the page in each failure, since the same checks run for every record page of
    // the sheet.
    for (RecordPage* each : sheet->recordPages()) {
        SCOPED_TRACE(each->caption().toStdString());
        ASSERT_NE(each->listBox(usedby::kList), nullptr);
        ASSERT_NE(each->button(usedby::kGo), nullptr);
        for (const std::string& problem : ui::layoutProblems(*each))
            ADD_FAILURE() << problem;
        // Every control of the page's own template is still there, at its place.
        const ui::DialogTemplate& own = ui::dialogTemplate(each->dialogTemplate().id);
        // The template in use is the page's own one widened: three controls more, a greater width
        // and an unchanged height. A page that lost one of its own controls would fail the count.
        EXPECT_EQ(each->dialogTemplate().controls.size(), own.controls.size() + 3);
        EXPECT_GT(each->dialogTemplate().width, own.width);
        EXPECT_EQ(each->dialogTemplate().height, own.height);
    }
}

TEST_F(UsedByTest, StepsShowWhereEachAdvanceIsUsedInKindAndRecordOrder) {
    open();
    // The first advance, shown as the sheet opens.
    EXPECT_EQ(usedBy(*page),
              QStringList({"advance Bronzecraft: prerequisites", "unit Slinger: enabling",
                           "wonder The Standing Stones: enabling"}));
    // The expected lines group by kind: advances, then improvements, then wonders here, and units
    // between advances and wonders above. Within a kind the record order decides, so Pathfinding
    // stands before Barter.
    spin(false); // the next advance
    EXPECT_EQ(usedBy(*page),
              QStringList({"advance Pathfinding: prerequisites", "advance Barter: prerequisites",
                           "improvement Granary: enabling", "wonder The Great Granary: enabling"}));
    EXPECT_TRUE(page->isControlEnabled(usedby::kGo));
    // An advance nothing names.
    for (int i = 0; i < rules().advances.size(); ++i) {
        // Steps on until the list is empty and then stays put for the remaining rounds. The number
        // of advances bounds the search, so a rule set where every advance is used ends at the
        // assertion below and not in an endless loop.
        if (!usedBy(*page).isEmpty())
            spin(false);
    }
    ASSERT_TRUE(usedBy(*page).isEmpty());
    EXPECT_FALSE(page->isControlEnabled(usedby::kGo)) << "nothing to go to";
}

// The transform fields are named in words, as the other lines name theirs: Grassland's
// transform added with Animal Husbandry and removed with Stoneworking.
TEST_F(UsedByTest, TerrainTransformsAreNamedInWords) {
    open([](const fs::path& root) {
        test::edit(root / "ctp_data/gamedata/english/terrain.txt",
                   "TERRAIN_DEFAULT_ICON \t ICON_TERRAIN_GRASSLAND\r\n",
                   "TERRAIN_DEFAULT_ICON \t ICON_TERRAIN_GRASSLAND\r\n"
                   "TRANSFORM_ADD \t 5 \t 10\r\nTRANSFORM_ADD_ADVANCE \t ADVANCE_HUSBANDRY\r\n"
                   "TRANSFORM_REMOVE \t 3 \t 4\r\n"
                   "TRANSFORM_REMOVE_ADVANCE \t ADVANCE_STONEWORKING\r\n");
    });
    const std::pair<QString, QString> kUses[] = {
        {"Animal Husbandry", "terrain Grassland: transform add"},
        {"Stoneworking", "terrain Grassland: transform remove"},
    };
    for (const auto& [shown, line] : kUses) {
        showAdvance(shown);
        ASSERT_FALSE(usedBy(*page).isEmpty()) << shown.toStdString();
        EXPECT_EQ(usedBy(*page).back(), line) << "terrain comes last";
    }
}

TEST_F(UsedByTest, AnotherPagesApplyShowsOnTheListWhenThePageIsBack) {
    open();
    showAdvance("Bronzecraft");
    EXPECT_EQ(usedBy(*page), QStringList({"unit Bronze Spear: enabling"}));
    // The Settler comes to be enabled by Bronzecraft as well.
    CUnitPage& units = sheet->unitPage();
    ASSERT_TRUE(sheet->setActivePage(&units));
    // Makes sure the edit below lands on the Settler, which the Units page shows first.
    ASSERT_EQ(units.controlText(pageid::kIdentifier), "UNIT_SETTLER");
    units.comboBox(pageid::kEnabling)->setEditText("Bronzecraft");
    units.button(pageid::kEnablingAdd)->click();
    // Add alone changes only what the page holds. Apply stores it in the unit, and the Advances
    // page reads its list from there when it comes back to the front.
    sheet->pressApply();
    ASSERT_TRUE(sheet->setActivePage(page));
    // The Settler was added last but is listed first, because the lines follow the order of the
    // units and not the order in which they came to use the advance.
    EXPECT_EQ(usedBy(*page),
              QStringList({"unit Settler: enabling", "unit Bronze Spear: enabling"}));
}

TEST_F(UsedByTest, ADoubleClickOrGoShowsThePlaceWithItsFieldInFocus) {
    open();
    sheet->show();
    // One case for each way of jumping, which also covers both targets: another page of the sheet,
    // and another record on the very page the list belongs to.
    const struct {
        QString line;
        bool doubleClick;
        RecordPage* on;
        std::string identifier;
        int focused;
    } kPlaces[] = {
        {"unit Slinger: enabling", true, &sheet->unitPage(), "UNIT_SLINGER", pageid::kEnabling},
        {"advance Bronzecraft: prerequisites", false, page, "ADVANCE_BRONZECRAFT",
         CAdvancePage::kRequires},
    };
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.line.toStdString());
        // The first case leaves the Units page in front, so each round starts again from the
        // Advances page on Stoneworking. The record is set directly, and onSetActive then fills
        // the page and its list from it.
        ASSERT_TRUE(sheet->setActivePage(page));
        page->setCurrentRecord(&advance("ADVANCE_STONEWORKING"));
        page->onSetActive();
        QListWidget* list = page->listBox(usedby::kList);
        const QList<QListWidgetItem*> found = list->findItems(place.line, Qt::MatchExactly);
        // The lookup must find exactly one line; front() below needs at least one.
        ASSERT_EQ(found.size(), 1);
        // Go has no line of its own to work from and takes the current one, while the double click
        // signal carries its item with it.
        list->setCurrentItem(found.front());
        if (place.doubleClick)
            Q_EMIT list->itemDoubleClicked(found.front());
        else
            click(usedby::kGo);
        // Checked without delivering events first, so the jump has to be complete when the click
        // or the signal returns.
        EXPECT_EQ(sheet->activePage(), place.on);
        EXPECT_EQ(place.on->controlText(pageid::kIdentifier).toStdString(), place.identifier);
        EXPECT_EQ(sheet->focusWidget(), place.on->control(place.focused));
    }
    sheet->hide();
}

TEST_F(UsedByTest, DeleteOfAUsedRecordAsksAndNoKeepsIt) {
    open();
    click(pageid::kNew); // a copy of Stoneworking, made in this run
    // Kept to show later that the refused Delete left this very record in place, not an equal one.
    AdvanceRecord* made = static_cast<AdvanceRecord*>(page->currentRecord());
    showAdvance("Barter");
    type(CAdvancePage::kRequiresName, "New Advance");
    click(CAdvancePage::kRequiresAdd);
    // The new advance counts as used only once Barter's changed prerequisites are stored.
    sheet->pressApply();
    showAdvance("New Advance");
    EXPECT_EQ(usedBy(*page), QStringList({"advance Barter: prerequisites"}));

    // The answer handed out for the next question: false stands for No, true for Yes.
    messages().answers = {false};
    click(pageid::kDelete);
    EXPECT_EQ(messages().asked, Strings({"New Advance is used in 1 place. Delete it anyway?"}));
    // The new identifier ends in the number of advances there were before it was made: eight,
    // hence ADVANCE_NEW_8.
    EXPECT_EQ(rules().advances.find("ADVANCE_NEW_8", true), made) << "No keeps it";
    EXPECT_EQ(page->currentRecord(), made);

    messages().answers = {true};
    click(pageid::kDelete);
    EXPECT_EQ(rules().advances.find("ADVANCE_NEW_8", true), nullptr);
    // Deleting also takes the identifier out of the record that named it. Barter keeps its other
    // two prerequisites in their order.
    EXPECT_EQ(advance("ADVANCE_BARTER").prerequisiteIds,
              PackedStringList({"ADVANCE_HUSBANDRY", "ADVANCE_RUNIC_SCRIPT"}));

    // A record nothing uses goes without a question.
    messages().asked.clear();
    click(pageid::kNew);
    click(pageid::kDelete);
    EXPECT_EQ(messages().asked, Strings());
    // Both copies are gone again: eight advances, nine after each New, eight after each Delete.
    EXPECT_EQ(rules().advances.size(), 8);
}

} // namespace
} // namespace velmora
