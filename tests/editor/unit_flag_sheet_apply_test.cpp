// The Unit Flags sheet on the real Units page: Apply on any of its nine pages applies the
// unit, clears the one changed mark the pages share and refills the open flags text; a
// word the sheet does not know is reported once and stays in the unit's entries and file.

#include "editor/unit_flag_page.h"
#include "editor/unit_flag_pages.h"
#include "unit_page_fixture.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

namespace velmora {
namespace {

using test::Strings;
using test::UnitPageTest;
using Tab = CUnitFlagSheet::Tab;
const std::string kWarning = "Warning:\nSome flags were not recognized";

class UnitFlagSheetApplyTest : public UnitPageTest {
protected:
    CUnitFlagSheet& flags() { return page->flagSheet(); }
    UnitFlagPage& front(int tab) {
        EXPECT_TRUE(flags().setActivePage(tab));
        return flags().flagPage(static_cast<Tab>(tab));
    }
    void typeCapacity(const QString& capacity) {
        front(Tab::Transport).lineEdit(CUnitTransportPage::kCapacity)->setText(capacity);
        deliver();
        deliver();
    }
    void pressOn(int tab, int button) {
        QAbstractButton* pressed = front(tab).button(button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
        deliver();
        deliver();
    }
};

TEST_F(UnitFlagSheetApplyTest, ApplyOnAnyPageAppliesTheUnitClearsEveryMarkAndRefillsTheText) {
    open();
    click(CUnitPage::kFlagsText);
    click(CUnitPage::kFlagsVisual);
    ASSERT_TRUE(text().isOpen());
    ASSERT_TRUE(flags().isOpen());
    for (int tab = 0; tab < CUnitFlagSheet::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        const int capacity = 11 + tab;
        typeCapacity(QString::number(capacity));
        EXPECT_TRUE(flags().holdsEdits());
        EXPECT_TRUE(front(tab).isControlEnabled(UnitFlagPage::kApply))
            << "the mark is the sheet's, shown on every page";
        pressOn(tab, UnitFlagPage::kApply);
        EXPECT_TRUE(flags().isOpen()) << "Apply keeps the sheet open";
        EXPECT_EQ(shownUnit().abilities.transportCapacity, capacity);
        EXPECT_NE(std::find(shownUnit().flags.begin(), shownUnit().flags.end(),
                            FlagEntry("TRANSPORT_CAPACITY", {std::to_string(capacity)})),
                  shownUnit().flags.end());
        EXPECT_FALSE(flags().holdsEdits());
        for (int other = 0; other < CUnitFlagSheet::kTabCount; ++other)
            EXPECT_FALSE(front(other).isControlEnabled(UnitFlagPage::kApply)) << other;
        EXPECT_FALSE(page->isModified());
        EXPECT_TRUE(flagsShown().contains(QStringLiteral("TRANSPORT_CAPACITY\t%1").arg(capacity)))
            << flagsShown().toStdString();
    }
    EXPECT_TRUE(messages().shown.empty());
}

// OK, Cancel and Apply stand at one place whichever page is in front; Cancel is a plain
// button, as Enter does not press it.
TEST_F(UnitFlagSheetApplyTest, TheButtonsStandAtOnePlaceOnEveryPage) {
    open();
    click(CUnitPage::kFlagsVisual);
    ASSERT_TRUE(flags().isOpen());
    std::map<int, QRect> places; // by button, in the sheet's window
    for (int tab = 0; tab < CUnitFlagSheet::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        UnitFlagPage& shown = front(tab);
        for (int id : {UnitFlagPage::kOK, UnitFlagPage::kCancel, UnitFlagPage::kApply}) {
            QPushButton* button = qobject_cast<QPushButton*>(shown.button(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_TRUE(button->isVisible()) << id;
            const QRect place(button->mapTo(&flags(), QPoint(0, 0)), button->size());
            EXPECT_EQ(places.emplace(id, place).first->second, place) << id;
        }
        EXPECT_FALSE(static_cast<QPushButton*>(shown.button(UnitFlagPage::kCancel))->isDefault());
    }
}

// Cancel drops what the sheet holds and closes it, as Esc and the close box do: the unit
// keeps its flags, and the sheet opened again shows them.
TEST_F(UnitFlagSheetApplyTest, CancelEscAndTheCloseBoxDropTheSheetsEdits) {
    open();
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Cancel on Combat", [this] { pressOn(Tab::Combat, UnitFlagPage::kCancel); }},
        {"Cancel on General", [this] { pressOn(Tab::General, UnitFlagPage::kCancel); }},
        {"Esc", [this] { QTest::keyClick(&flags(), Qt::Key_Escape); }},
        {"close box", [this] { flags().close(); }},
    };
    const int capacity = shownUnit().abilities.transportCapacity;
    const std::vector<FlagEntry> entries = shownUnit().flags;
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        click(CUnitPage::kFlagsVisual);
        ASSERT_TRUE(flags().isOpen());
        typeCapacity(QString::number(capacity + 4));
        cancel();
        deliver();
        deliver();
        EXPECT_FALSE(flags().isOpen());
        EXPECT_FALSE(flags().holdsEdits());
        EXPECT_EQ(shownUnit().abilities.transportCapacity, capacity);
        EXPECT_EQ(shownUnit().flags, entries);
        click(CUnitPage::kFlagsVisual);
        EXPECT_EQ(front(Tab::Transport).controlText(CUnitTransportPage::kCapacity),
                  QString::number(capacity));
        click(CUnitPage::kFlagsVisual);
    }
    EXPECT_TRUE(messages().shown.empty());
}

// The warden's file entries with a word no flag of the vocabulary has.
void unknownWordInTheWarden(const std::filesystem::path& root) {
    test::replaceIn(root / "ctp_data/gamedata/english/Units.txt",
                    "LAND_CITY_CAN_BUILD \t \r\n\\}\r\n\r\n### UNIT DONE ###\r\n\r\nUNIT_SLINGER",
                    "LAND_CITY_CAN_BUILD \t \r\nFLIES_BACKWARDS \t 2 \t \r\n}\r\n\r\n"
                    "### UNIT DONE ###\r\n\r\nUNIT_SLINGER");
}

std::string writtenUnits(RuleSet& rules, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "Units_written.txt";
    EXPECT_EQ(rules.units.writeUnitFile(file.string()), 1);
    return test::readBytes(file);
}

TEST_F(UnitFlagSheetApplyTest, AnUnknownWordWithTheSheetOpenIsReportedOnceAndKept) {
    // Either way the word comes in: read from the file, or typed in the text while the sheet
    // shows the unit (the sheet is refilled from what the text stored).
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "read");
        open(typed ? std::function<void(const std::filesystem::path&)>{} : unknownWordInTheWarden,
             false);
        ASSERT_TRUE(install->loaded || !typed);
        showUnit("UNIT_WARDEN");
        messages().shown.clear();
        click(CUnitPage::kFlagsVisual);
        if (typed) {
            EXPECT_TRUE(messages().shown.empty());
            click(CUnitPage::kFlagsText);
            typeFlags("MOVEMENT_TYPE_LAND\nLAND_ATTACK\nLAND_CITY_CAN_BUILD\nFLIES_BACKWARDS\t2\n");
            text().press(ui::kOkButton);
            deliver();
            deliver();
        }
        EXPECT_EQ(messages().shown, Strings{kWarning});
        messages().shown.clear();

        typeCapacity(QStringLiteral("2"));
        pressOn(Tab::Transport, UnitFlagPage::kApply);
        EXPECT_TRUE(messages().shown.empty()) << messages().shown.front();
        UnitRecord& warden = unit("UNIT_WARDEN");
        EXPECT_EQ(warden.abilities.transportCapacity, 2);
        EXPECT_NE(std::find(warden.flags.begin(), warden.flags.end(),
                            FlagEntry("FLIES_BACKWARDS", {"2"})),
                  warden.flags.end());
        const std::string file = writtenUnits(rules(), install->root());
        EXPECT_NE(file.find("FLIES_BACKWARDS \t 2 \t \r\n"), std::string::npos);
    }
}

} // namespace
} // namespace velmora
