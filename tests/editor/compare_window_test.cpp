// "Compare with..." on the main sheet: the pack, scenario or installation picked from the
// Scenario button's lists is loaded beside the rule set being edited, the Compare window
// lists exactly what differs, and a line brings its record to its page.

#include "editor/advance_page.h"
#include "editor/compare_window.h"
#include "editor/load_scenario_dialog.h"
#include "editor/record_page.h"
#include "editor/unit_page.h"
#include "editor/velmora_sheet.h"
#include "editor/wonder_page.h"
#include "gui_test.h"
#include "platform/file_system.h"
#include "ui/modal.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Clicks the compare button of a real sheet holding the After pack, lets a modal hook answer each
// list dialog in the user's place, and reads the resulting CCompareWindow. In the fixture
// compareWith plays the picks, shownLines reads the outcome and row finds a line to act on. The
// last test scripts its own picks, because it goes back and forth between packs and a scenario.
// These lines are what After changes against Before, in the order shown; the other tests derive
// their expectations by adding or erasing one line.
const Strings kDifferences = {
    "unit UNIT_HORSEMAN added",
    "unit UNIT_SLINGER DEFENSE: 1 -> 2",
    "unit UNIT_WARDEN ATTACK: 1 -> 2",
    "unit UNIT_WARDEN flag CANT_CAPTURE_CITY added",
    "wonder WONDER_GREAT_GRANARY removed",
    "wonder WONDER_STANDING_STONES SHIELD_COST: 300 -> 350",
    "wonder WONDER_STANDING_STONES flag WONDER_FLAG_INC_HAPPINESS_EMPIRE: 1 -> 2",
};

// Gives the window's stored differences as text, so that they can be checked without going through
// the list box.
Strings describeAll(const std::vector<RuleSetDifference>& differences) {
    Strings lines;
    for (const RuleSetDifference& difference : differences)
        lines.push_back(describeDifference(difference));
    return lines;
}

// The sheet on the After pack of the fixture, to be compared with what its lists offer.
class CompareWindowTest : public ::testing::Test {
protected:
    // The sheet is a member and so is built before this body loads After. That is why its pages
    // are reset before prepare(); the last test builds its sheet after loading and calls prepare()
    // alone.
    CompareWindowTest() {
        EXPECT_TRUE(install.loaded);
        EXPECT_EQ(loadPack(rules(), "After"), FlowLoad::Loaded);
        endScenarioFlow(install.paths);
        sheet.resetPages();
        sheet.prepare();
    }

    RuleSet& rules() { return *install.rules; }

    // Picks the line with text from the pack list (Load), then ends the scenario list with
    // scenarioButton; the lists shown are kept.
    void compareWith(const std::string& text, int scenarioButton = CLoadScenarioDialog::kDone) {
        // The hook lives only as long as this call, so dialogs opened later by a test are not
        // answered by it.
        ui::ScopedModalHook hook([&](QDialog& dialog) {
            auto* choices = dynamic_cast<CLoadScenarioDialog*>(&dialog);
            if (!choices) {
                ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
                return 2;
            }
            lists.push_back(choices->items);
            // The list just kept is counted too: size 1 means the pack list, a larger size the
            // scenario list. A test that compares twice must therefore clear lists in between.
            if (lists.size() > 1) {
                choices->press(scenarioButton);
                return choices->result();
            }
            QListWidget* list = choices->form().listBox(CLoadScenarioDialog::kList);
            const auto found = std::find(choices->items.begin(), choices->items.end(), text);
            // If text is missing, the failure is recorded here and the row set below is one past
            // the last.
            EXPECT_NE(found, choices->items.end()) << text;
            list->setCurrentRow(static_cast<int>(found - choices->items.begin()));
            choices->press(CLoadScenarioDialog::kLoad);
            return choices->result();
        });
        // The list dialogs open and are answered inside click(), so lists is complete when it
        // returns.
        sheet.findChild<QPushButton*>(QStringLiteral("compare"))->click();
        QCoreApplication::processEvents();
    }

    // Null while the sheet has no such child. lines() and shownLines() dereference it, so tests
    // assert on it first.
    CCompareWindow* window() { return sheet.findChild<CCompareWindow*>(); }
    QListWidget* lines() { return window()->form().listBox(CCompareWindow::kList); }
    Strings shownLines() {
        Strings shown;
        for (int i = 0; i < lines()->count(); ++i)
            shown.push_back(lines()->item(i)->text().toStdString());
        return shown;
    }
    // An absent line gives the number of lines, which is no valid row.
    int row(const std::string& line) {
        const Strings shown = shownLines();
        return static_cast<int>(std::find(shown.begin(), shown.end(), line) - shown.begin());
    }

    // Must stay above sheet, which is built on its session and has to be destroyed before it. The
    // function passed in adds the packs to the installation's scenarios folder.
    test::LoadedInstallation install{
        [](const fs::path& root) { test::copyFixture("diff_packs", root / "ctp_data/scenarios"); }};
    CVelmoraSheet sheet{*install.session};
    std::vector<Strings> lists;
};

TEST_F(CompareWindowTest, ListsExactlyWhatTheRuleSetChangesAgainstThePackPicked) {
    // Taken before the comparison, so that a directory changed while loading the other pack would
    // show.
    const std::string folder = currentDirectory();
    compareWith("Before the change");
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(lists.front(),
              (Strings{"The installation itself", "After the change", "Before the change"}));
    EXPECT_EQ(shownLines(), kDifferences);
    EXPECT_EQ(window()->form().controlText(CCompareWindow::kSummary),
              QStringLiteral("7 differences against Before the change"));
    // The rule set being edited and where it is read from are untouched.
    EXPECT_EQ(currentDirectory(), folder);
    EXPECT_EQ(install.paths.dataRoot, install.paths.line(5) + "\\");
    // Before lacks UNIT_HORSEMAN and has no unit that After lacks, so it holds four. Five shows
    // that the edited rule set was not replaced by the one loaded beside it.
    EXPECT_EQ(rules().units.size(), 5);
    EXPECT_TRUE(install.messages.shown.empty());
}

TEST_F(CompareWindowTest, ComparingAgainWithTheSameRuleSetReusesTheWindow) {
    compareWith("After the change");
    CCompareWindow* first = window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownLines(), Strings{});
    EXPECT_EQ(first->form().controlText(CCompareWindow::kSummary),
              QStringLiteral("No differences against After the change"));
    // Otherwise the pack list of the second comparison would count as a scenario list and be
    // answered with kDone, picking nothing.
    lists.clear();
    compareWith("The installation itself");
    EXPECT_EQ(window(), first);
    EXPECT_EQ(lists.size(), 1u); // the installation has no scenario list
    Strings againstInstallation = kDifferences;
    againstInstallation.push_back("string UNIT_HORSEMAN added: \"Horseman\""); // the pack's
    EXPECT_EQ(shownLines(), againstInstallation);
}

TEST_F(CompareWindowTest, ADoubleClickOrEnterShowsTheRecordOnItsPage) {
    compareWith("Before the change");
    ASSERT_NE(window(), nullptr);

    lines()->setCurrentRow(row("unit UNIT_WARDEN ATTACK: 1 -> 2"));
    // Emitted by hand with the current item, so the row has to be set first.
    Q_EMIT lines()->itemDoubleClicked(lines()->currentItem());
    EXPECT_EQ(sheet.activePage(), &sheet.unitPage());
    EXPECT_EQ(sheet.unitPage().currentRecord(), rules().units.find("UNIT_WARDEN", true));

    lines()->setCurrentRow(row("wonder WONDER_STANDING_STONES SHIELD_COST: 300 -> 350"));
    lines()->setFocus();
    // The unit page is active from the double click, so arriving at the wonder page proves that
    // the key did it.
    QTest::keyClick(lines(), Qt::Key_Return);
    EXPECT_EQ(sheet.activePage(), &sheet.wonderPage());
    EXPECT_EQ(sheet.wonderPage().currentRecord(),
              rules().wonders.find("WONDER_STANDING_STONES", true));
    EXPECT_TRUE(window()->isVisible()); // the list stays for the next line
}

TEST_F(CompareWindowTest, ARemovedRecordCannotBeShown) {
    compareWith("Before the change");
    ASSERT_NE(window(), nullptr);
    // Remembered so that the refusal can be shown to leave both the page and its record as they
    // were.
    RuleRecord* shown = sheet.advancePage().currentRecord();
    lines()->setCurrentRow(row("wonder WONDER_GREAT_GRANARY removed"));
    window()->press(CCompareWindow::kShow);
    EXPECT_EQ(install.messages.shown,
              Strings{"WONDER_GREAT_GRANARY is not in the rule set being edited."});
    EXPECT_EQ(sheet.activePage(), &sheet.advancePage());
    EXPECT_EQ(sheet.advancePage().currentRecord(), shown);
}

// A scenario of Before that gives the warden After's attack: picked after going Back once.
TEST(CompareWindowScenario, AScenarioIsPickedFromItsPackAndBackReturnsToThePacks) {
    test::LoadedInstallation install([](const fs::path& root) {
        const fs::path pack = root / "ctp_data/scenarios/Before";
        test::copyFixture("diff_packs", root / "ctp_data/scenarios");
        test::writeBytes(pack / "scen0000/Scenario.txt", "Armed Wardens\r\nx\r\n");
        std::string units = test::readBytes(pack / "gamedata/english/Units.txt");
        // Searching from the warden's name makes the next ATTACK line its own, not that of an
        // earlier unit.
        const std::size_t warden = units.find("UNIT_WARDEN");
        // The text replaced is 10 characters long: six letters, space, tab, space and digit. If it
        // were not found, replace would throw and the test would fail.
        units.replace(units.find("ATTACK \t 1", warden), 10, "ATTACK \t 2");
        test::writeBytes(pack / "scen0000/gamedata/english/Units.txt", units);
    });
    ASSERT_EQ(loadPack(*install.rules, "After"), FlowLoad::Loaded);
    endScenarioFlow(install.paths);
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();

    // Before, then Back; Before again, then its scenario.
    const std::vector<std::pair<int, int>> picks = {{2, CLoadScenarioDialog::kLoad},
                                                    {-1, CLoadScenarioDialog::kBack},
                                                    {2, CLoadScenarioDialog::kLoad},
                                                    {0, CLoadScenarioDialog::kLoad}};
    std::vector<Strings> lists;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        auto& choices = dynamic_cast<CLoadScenarioDialog&>(dialog);
        // The number of lists kept so far is the index of this dialog's pick, so it is read before
        // the push below. A fifth dialog would make at() throw.
        const auto [line, button] = picks.at(lists.size());
        lists.push_back(choices.items);
        if (line >= 0)
            choices.form().listBox(CLoadScenarioDialog::kList)->setCurrentRow(line);
        choices.press(button);
        return choices.result();
    });
    sheet.findChild<QPushButton*>(QStringLiteral("compare"))->click();

    const Strings packs = {"The installation itself", "After the change", "Before the change"};
    EXPECT_EQ(lists, (std::vector<Strings>{packs, {"Armed Wardens"}, packs, {"Armed Wardens"}}));
    auto* window = sheet.findChild<CCompareWindow*>();
    ASSERT_NE(window, nullptr);
    // The scenario already has the warden's attack at 2, as After does, so that line drops out and
    // 7 differences become 6.
    Strings expected = kDifferences;
    expected.erase(std::find(expected.begin(), expected.end(), "unit UNIT_WARDEN ATTACK: 1 -> 2"));
    EXPECT_EQ(describeAll(window->differences()), expected);
    EXPECT_EQ(window->form().controlText(CCompareWindow::kSummary),
              QStringLiteral("6 differences against Armed Wardens"));
}

} // namespace
} // namespace velmora
