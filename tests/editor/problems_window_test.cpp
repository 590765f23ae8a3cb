// The Problems window of the main sheet over the fixture with one problem of each kind:
// the same list check --all gives, narrowed by text and severity; Show, Enter or a double
// click shows the record with the field in focus; a mended record leaves the list at Apply.

#include "core/gathered_messages.h"
#include "editor/advance_page.h"
#include "editor/problems_window.h"
#include "editor/unit_page.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using Strings = std::vector<std::string>;

// The fixture loaded as the editor's start loads it (the load stops at its last file),
// with what loading said kept for the problem list.
class ProblemsWindowTest : public ::testing::Test {
protected:
    ProblemsWindowTest() : cwd_(dir_.path()) {
        test::copyFixture("problems_one_each", dir_.path());
        gathering_.startGathering();
        EXPECT_EQ(openInstallation(paths_, gathering_), 1);
        EXPECT_EQ(loadInstallation(rules), 0);
        gathering_.stopGathering();
        session.loadMessages = gathering_.gathered();
        sheet.prepare();
        sheet.show();
        sheet.problemsButton()->click();
        window = &sheet.showProblems();
    }
    ~ProblemsWindowTest() override { sheet.hide(); }

    // Each line of the list up to its colon: severity, code, kind, identifier and field.
    Strings heads() const {
        Strings out;
        QListWidget* list = window->form().listBox(CProblemsWindow::kList);
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().section(QLatin1Char(':'), 0, 0).toStdString());
        return out;
    }
    QListWidget& list() { return *window->form().listBox(CProblemsWindow::kList); }
    void choose(const std::string& head) {
        const Strings lines = heads();
        const auto at = std::find(lines.begin(), lines.end(), head);
        ASSERT_NE(at, lines.end()) << head;
        list().setCurrentRow(static_cast<int>(at - lines.begin()));
    }
    // What is posted after an Apply (the refresh) is handled.
    static void deliver() { QCoreApplication::processEvents(); }

private:
    bool application_ = (test::ensureApplication(), true); // before any widget
    test::TempDir dir_;
    test::ScopedWorkingDirectory cwd_;
    RecordingMessages shown_;
    GatheringMessages gathering_{shown_};
    NoProgress progress_;
    GamePaths paths_;

protected:
    RuleSet rules{paths_, gathering_, progress_};
    EditorSession session{rules, shown_};
    CVelmoraSheet sheet{session};
    CProblemsWindow* window = nullptr;
};

const Strings kAll = {
    "error unresolved-prerequisite advance ADVANCE_TIDE_READING prerequisites",
    "error advance-cycle advance ADVANCE_SUNDIAL prerequisites",
    "error duplicate-identifier advance ADVANCE_HUSBANDRY identifier",
    "warning missing-string unit UNIT_NAMELESS name",
    "error missing-icon tileimp TILEIMP_WELL icon",
    "warning unused-sound sound SOUND_ID_FANFARE -",
};

TEST_F(ProblemsWindowTest, ListsEveryProblemOnceAsTheCheckOfTheRuleSetFindsThem) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(heads(), kAll);
    // Each line is the problem's own, text and all, in the order found.
    const std::vector<Problem> found = findProblems(rules, session.loadMessages);
    ASSERT_EQ(list().count(), static_cast<int>(found.size()));
    for (int i = 0; i < list().count(); ++i)
        EXPECT_EQ(list().item(i)->text(), problemLine(found[static_cast<std::size_t>(i)]));
    EXPECT_EQ(list().item(1)->text().toStdString(),
              "error advance-cycle advance ADVANCE_SUNDIAL prerequisites: Prerequisite cycle: "
              "ADVANCE_SUNDIAL requires ADVANCE_WATER_CLOCK requires ADVANCE_ASTROLABE "
              "requires ADVANCE_SUNDIAL");
    EXPECT_EQ(window->form().controlText(CProblemsWindow::kCount), "6 of 6 problems shown");
}

TEST_F(ProblemsWindowTest, TheTextAndTheSeverityNarrowTheList) {
    const struct {
        const char* text;
        CProblemsWindow::Shown severity;
        Strings shown;
    } kCases[] = {
        {"", CProblemsWindow::Errors, {kAll[0], kAll[1], kAll[2], kAll[4]}},
        {"", CProblemsWindow::Warnings, {kAll[3], kAll[5]}},
        {"CYCLE", CProblemsWindow::All, {kAll[1]}},      // any case
        {"sea_charts", CProblemsWindow::All, {kAll[0]}}, // the text of the problem too
        {"unit", CProblemsWindow::Errors, {}},
        {"", CProblemsWindow::All, kAll},
    };
    for (const auto& filter : kCases) {
        SCOPED_TRACE(std::string(filter.text) + " " + std::to_string(filter.severity));
        window->form().lineEdit(CProblemsWindow::kFind)->setText(filter.text);
        window->form().comboBox(CProblemsWindow::kSeverity)->setCurrentIndex(filter.severity);
        EXPECT_EQ(heads(), filter.shown);
        EXPECT_EQ(window->form().controlText(CProblemsWindow::kCount),
                  QStringLiteral("%1 of 6 problems shown").arg(filter.shown.size()));
    }
}

TEST_F(ProblemsWindowTest, ADoubleClickShowsTheRecordWithTheFieldInFocusAndApplyOfTheMendEndsIt) {
    choose(kAll[3]);
    Q_EMIT list().itemDoubleClicked(list().currentItem());
    CUnitPage& units = sheet.unitPage();
    ASSERT_EQ(sheet.activePage(), &units);
    EXPECT_EQ(units.controlText(pageid::kIdentifier), "UNIT_NAMELESS");
    EXPECT_EQ(sheet.focusWidget(), units.control(pageid::kName));

    units.lineEdit(pageid::kName)->setText("Nameless");
    deliver();
    EXPECT_EQ(heads(), kAll) << "nothing is stored before Apply";
    sheet.pressApply();
    deliver();
    EXPECT_EQ(heads(), Strings({kAll[0], kAll[1], kAll[2], kAll[4], kAll[5]}));
}

TEST_F(ProblemsWindowTest, EnterShowsTheAdvanceAndAMendedPrerequisiteListLeavesTheList) {
    choose(kAll[0]);
    QTest::keyClick(&list(), Qt::Key_Return);
    CAdvancePage& advances = sheet.advancePage();
    ASSERT_EQ(sheet.activePage(), &advances);
    EXPECT_EQ(advances.controlText(pageid::kIdentifier), "ADVANCE_TIDE_READING");
    EXPECT_EQ(sheet.focusWidget(), advances.control(CAdvancePage::kRequires));

    // A prerequisite the rule set has, instead of the one it lacks.
    advances.lineEdit(CAdvancePage::kRequiresName)->setText("Stoneworking");
    advances.button(CAdvancePage::kRequiresAdd)->click();
    sheet.pressApply();
    deliver();
    EXPECT_EQ(heads(), Strings({kAll[1], kAll[2], kAll[3], kAll[4], kAll[5]}));
}

TEST_F(ProblemsWindowTest, AProblemWithoutAPageIsListedWithoutAJump) {
    for (const std::string& head : {kAll[4], kAll[5]}) { // a tile improvement, a sound entry
        SCOPED_TRACE(head);
        choose(head);
        EXPECT_FALSE(window->form().isControlEnabled(CProblemsWindow::kShow));
        EXPECT_FALSE(window->showSelected());
        EXPECT_EQ(sheet.activePage(), &sheet.advancePage());
    }
    choose(kAll[2]);
    EXPECT_TRUE(window->form().isControlEnabled(CProblemsWindow::kShow));
    window->press(CProblemsWindow::kShow);
    // The second of the two advances with the identifier: the one the problem is about.
    EXPECT_EQ(sheet.advancePage().currentRecord(), &rules.advances.at(11));
    EXPECT_EQ(sheet.focusWidget(), sheet.advancePage().control(pageid::kIdentifier));
}

TEST_F(ProblemsWindowTest, NewAndDeleteRefreshTheListAndAClosedWindowCatchesUpWhenShown) {
    CAdvancePage& advances = sheet.advancePage();
    advances.button(pageid::kNew)->click(); // a copy of the first advance: not a problem
    deliver();
    EXPECT_EQ(heads(), kAll);
    // Renamed to the identifier of another: a second duplicate.
    advances.lineEdit(pageid::kIdentifier)->setText("ADVANCE_SUNDIAL");
    sheet.pressApply();
    deliver();
    EXPECT_EQ(heads(), kAll) << "the identifier of another is refused";

    window->press(1); // Close
    EXPECT_FALSE(window->isVisible());
    advances.button(pageid::kDelete)->click();
    rules.units.find("UNIT_NAMELESS", true)->nameEntry->setValue("Nameless");
    session.changed = true;
    deliver();
    EXPECT_EQ(&sheet.showProblems(), window);
    EXPECT_EQ(heads(), Strings({kAll[0], kAll[1], kAll[2], kAll[4], kAll[5]}));
}

} // namespace
} // namespace velmora
