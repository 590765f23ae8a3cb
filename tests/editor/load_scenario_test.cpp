// The sheet's "Scenario" button over a scenario root of several packs (tests/data/
// scenario_root): each way through the pack and scenario lists, with what it says, what
// it loads, the description it leaves to be proposed and where dataRoot ends; run with
// every child window of every page open, so that none outlives the records it showed.

#include "editor/advance_page.h"
#include "editor/load_scenario_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/velmora_app.h"
#include "editor/velmora_sheet.h"
#include "flags_test_page.h"
#include "gui_test.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

constexpr int kLoad = CLoadScenarioDialog::kLoad;
constexpr int kDone = CLoadScenarioDialog::kDone;
constexpr int kBack = CLoadScenarioDialog::kBack;
constexpr int kDoubleClick = -1; // a double click on the line instead of a button

// The pack list as the enumeration gives it: "Dotted." is no plain folder name.
const Strings kPacks = {"Broken Pack", "Sparse Pack", "Torn Pack", "Twin Pack"};
constexpr int kBroken = 0, kSparse = 1, kTorn = 2, kTwins = 3;
const Strings kTwinScenarios = {"First Twin", "Second Twin"};

// One answer of the user to a list: the line selected (-1 for none) and the button.
struct Pick {
    int line;
    int button;
};

// The scenario root of the fixture below the installation's, with two entries whose
// names the enumeration gives but that are not plain folder names.
void addScenarioRoot(const fs::path& root) {
    const fs::path scenarios = root / "ctp_data/scenarios";
    test::copyFixture("scenario_root", scenarios);
    test::writeBytes(scenarios / "Dotted./packlist.txt", "Dotted Pack\r\nTrailing dot\r\n0\r\n");
    test::writeBytes(scenarios / "Twins/scen000./Scenario.txt", "Dotted Twin\r\nx\r\n");
}

void deliver() {
    QCoreApplication::processEvents();
}

// Plays the user at the load dialogs: shows what each list holds, then answers it.
class ListUser {
public:
    explicit ListUser(std::vector<Pick> picks) : picks_(std::move(picks)) {}

    int answer(CLoadScenarioDialog& dialog) {
        QListWidget* list = dialog.form().listBox(CLoadScenarioDialog::kList);
        Strings shown;
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(list->item(i)->text().toStdString());
        lists.push_back(shown);
        if (onOpen)
            onOpen();
        if (next_ >= picks_.size()) {
            ADD_FAILURE() << "a list more than the script has answers for";
            dialog.press(kDone);
            return dialog.result();
        }
        const Pick pick = picks_[next_++];
        if (pick.line >= 0)
            list->setCurrentRow(pick.line);
        if (pick.button == kDoubleClick)
            Q_EMIT list->itemDoubleClicked(list->item(pick.line)); // as the page tests do
        else
            dialog.press(pick.button);
        return dialog.result();
    }

    std::vector<Strings> lists;   // what each list showed, in order
    std::function<void()> onOpen; // run as each list opens

private:
    std::vector<Pick> picks_;
    std::size_t next_ = 0;
};

// The sheet over the installation with the fixture's packs, with a page of each kind
// that has a flags text besides the sheet's own pages.
class LoadScenarioTest : public ::testing::Test {
protected:
    LoadScenarioTest() {
        EXPECT_TRUE(install.loaded);
        for (test::FlagsTestPage* page :
             {test::unitPage(session()), test::improvementPage(session()),
              test::wonderPage(session()), test::terrainPage(session())})
            sheet.addPage(page);
        sheet.prepare();
    }

    EditorSession& session() { return *install.session; }
    RuleSet& rules() { return *install.rules; }
    RecordingMessages& messages() { return install.messages; }
    ScenarioInfo& info() { return rules().names.scenario; }

    // Opens every child window of every page; how many there are.
    int openEveryChildWindow() {
        int open = 0;
        for (RecordPage* page : sheet.recordPages()) {
            page->openChildren();
            open += page->openChildCount();
        }
        return open;
    }
    int openChildWindows() {
        int open = 0;
        for (RecordPage* page : sheet.recordPages())
            open += page->openChildCount();
        return open;
    }
    // Every page shows a record of the lists as they are now, the first of each.
    void expectPagesOnFirstRecords() {
        for (RecordPage* page : sheet.recordPages()) {
            const auto& records = page->recordList().records;
            EXPECT_EQ(page->currentRecord(), records.empty() ? nullptr : records.front().get())
                << page->caption().toStdString();
        }
    }

    void runFlow(ListUser& user) {
        ui::ScopedModalHook hook([&](QDialog& dialog) {
            if (auto* list = dynamic_cast<CLoadScenarioDialog*>(&dialog))
                return user.answer(*list);
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            return 2;
        });
        sheet.scenarioButton()->click();
        deliver();
    }

    test::LoadedInstallation install{addScenarioRoot};
    CVelmoraSheet sheet{session()};
};

struct FlowCase {
    const char* name;
    std::vector<Pick> picks;
    std::vector<Strings> lists;
    Strings shown;
    // What is loaded: the advances and the first one's cost (the fixture's packs and
    // scenarios each give it their own), and the description left for writing.
    int advances;
    int firstCost;
    std::string infoName;
    std::string packFolder;
    int count;
};

const std::vector<FlowCase> kFlows = {
    {"LoadWithoutASelectionLoadsNothing", {{-1, kLoad}}, {kPacks}, {}, 8, 60, " ", "MyPack", -1},
    {"DoneOnThePacksLoadsNothing", {{kTwins, kDone}}, {kPacks}, {}, 8, 60, " ", "MyPack", -1},
    {"APackLeftWithDoneStaysLoaded",
     {{kTwins, kLoad}, {-1, kDone}},
     {kPacks, kTwinScenarios},
     {},
     2,
     61,
     "Twin Pack",
     "Twins",
     2},
    {"LoadWithoutAScenarioSelectedKeepsThePack",
     {{kTwins, kLoad}, {-1, kLoad}},
     {kPacks, kTwinScenarios},
     {},
     2,
     61,
     "Twin Pack",
     "Twins",
     2},
    {"AScenarioLoadsOverItsPack",
     {{kTwins, kLoad}, {1, kLoad}},
     {kPacks, kTwinScenarios},
     {},
     1,
     63,
     "Second Twin",
     "Twins",
     -1},
    {"DoubleClicksLoadAsLoadDoes",
     {{kTwins, kDoubleClick}, {0, kDoubleClick}},
     {kPacks, kTwinScenarios},
     {},
     2,
     62,
     "First Twin",
     "Twins",
     -1},
    {"BackShowsOnlyTheOtherPacksScenarios",
     {{kTwins, kLoad}, {-1, kBack}, {kSparse, kLoad}, {-1, kDone}},
     {kPacks, kTwinScenarios, kPacks, {"Half a description"}},
     {},
     1,
     64,
     "Sparse Pack",
     "Sparse",
     1},
    {"ABrokenPackListEndsTheFlowWithNothingLoaded",
     {{kBroken, kLoad}},
     {kPacks},
     {"Error in pack description file"},
     8,
     60,
     " ",
     "MyPack",
     -1},
    {"ABrokenScenarioDescriptionEndsTheFlowWithThePackLoaded",
     {{kSparse, kLoad}, {0, kLoad}},
     {kPacks, {"Half a description"}},
     {"Error in scenario description file"},
     1,
     64,
     "Sparse Pack",
     "Sparse",
     1},
    // The reader keeps the advance whose identifier it read before the file broke.
    {"ARuleFileThatBreaksGoesOnWithWhatWasLoaded",
     {{kTorn, kLoad}, {-1, kDone}},
     {kPacks, {}},
     {"Error reading Advance.txt"},
     1,
     0,
     "Torn Pack",
     "Torn",
     0},
};

void PrintTo(const FlowCase& flow, std::ostream* out) {
    *out << flow.name;
}

class ScenarioFlowPaths : public LoadScenarioTest,
                          public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ScenarioFlowPaths, SayLoadAndProposeWhatTheUserPicked) {
    const FlowCase& flow = GetParam();
    const int opened = openEveryChildWindow();
    EXPECT_GE(opened, 4) << "the flags text of each test page at least";
    messages().shown.clear();

    ListUser user(flow.picks);
    // While a list is up, the windows are closed and no page shows a record that is gone.
    user.onOpen = [&] {
        EXPECT_EQ(openChildWindows(), 0);
        expectPagesOnFirstRecords();
    };
    runFlow(user);

    EXPECT_EQ(user.lists, flow.lists);
    EXPECT_EQ(messages().shown, flow.shown);
    EXPECT_EQ(messages().asked, Strings());
    ASSERT_EQ(rules().advances.size(), flow.advances);
    EXPECT_EQ(rules().advances.at(0).cost, flow.firstCost);
    EXPECT_EQ(info().name, flow.infoName);
    EXPECT_EQ(info().packFolder, flow.packFolder);
    EXPECT_EQ(info().count, flow.count);
    EXPECT_EQ(install.paths.dataRoot, "ctp_data\\");

    // Afterwards: no window open, every page on its first record, the front page showing
    // it afresh and unmodified.
    EXPECT_EQ(openChildWindows(), 0);
    expectPagesOnFirstRecords();
    EXPECT_EQ(sheet.activePage(), &sheet.advancePage());
    EXPECT_EQ(sheet.advancePage().controlText(CAdvancePage::kCost),
              QString::number(flow.firstCost));
    EXPECT_FALSE(sheet.advancePage().isModified());
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    // Every page can be brought to the front and show its record again.
    for (int i = sheet.pageCount() - 1; i >= 0; --i)
        EXPECT_TRUE(sheet.setActivePage(i));
    EXPECT_EQ(openEveryChildWindow(), opened);
}

INSTANTIATE_TEST_SUITE_P(Flows, ScenarioFlowPaths, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadScenarioTest, APackMissingRuleFilesKeepsTheOtherRecordsButNotConceptsOrTiles) {
    const int units = rules().units.size();
    const std::string unitName(rules().units.at(0).displayName());
    const int terrain = rules().terrain.size();
    ASSERT_GT(rules().concepts.size(), 0);
    ASSERT_GT(rules().tileImprovements.size(), 0);

    ListUser user({{kSparse, kLoad}, {-1, kDone}});
    runFlow(user);

    EXPECT_EQ(rules().advances.size(), 1);
    EXPECT_EQ(rules().advances.at(0).displayName(), "Stoneworking");
    EXPECT_EQ(rules().units.size(), units);
    EXPECT_EQ(rules().units.at(0).displayName(), unitName);
    EXPECT_EQ(rules().terrain.size(), terrain);
    EXPECT_EQ(rules().concepts.size(), 0);
    EXPECT_EQ(rules().tileImprovements.size(), 0);
}

TEST_F(LoadScenarioTest, APacksOwnStringsNameItsRecords) {
    ListUser user({{kTwins, kLoad}, {-1, kDone}});
    runFlow(user);
    EXPECT_EQ(sheet.advancePage().controlText(pageid::kName), "Twin Stoneworking");
}

TEST_F(LoadScenarioTest, PendingEditsAreSettledBeforeTheListsOpen) {
    CAdvancePage& page = sheet.advancePage();
    page.lineEdit(CAdvancePage::kCost)->setText("99");
    ASSERT_TRUE(page.isModified());
    messages().answers = {true, false}; // apply them; then do not lose them to a load

    ListUser user({{kTwins, kLoad}});
    runFlow(user);

    EXPECT_EQ(messages().asked,
              Strings({"Apply changes?", "Discard your unwritten changes and load Twin Pack?"}));
    EXPECT_EQ(user.lists.size(), 1u);
    EXPECT_EQ(rules().advances.at(0).cost, 99) << "applied, and not replaced";
    EXPECT_EQ(info().packFolder, "MyPack");
    EXPECT_TRUE(session().changed);
    EXPECT_EQ(page.controlText(CAdvancePage::kCost), "99");
}

TEST_F(LoadScenarioTest, ChangesNotWrittenAreDroppedOnlyWhenTheUserSaysSo) {
    session().changed = true;
    messages().answers = {true};
    ListUser user({{kTwins, kLoad}, {0, kLoad}});
    runFlow(user);
    EXPECT_EQ(messages().asked, Strings({"Discard your unwritten changes and load Twin Pack?"}))
        << "asked once: the scenario replaces only what the pack loaded";
    EXPECT_EQ(rules().advances.at(0).cost, 62);
    EXPECT_FALSE(session().changed) << "the rule set is what the scenario holds";
}

// The question names the pack as the list showed it, or by its folder when its name is
// blank; No keeps the changes and loads nothing.
TEST_F(LoadScenarioTest, TheQuestionBeforeALoadNamesThePack) {
    const struct {
        const char* packList;
        const char* question;
    } cases[] = {
        {"Caf\xE9 Pack\r\nx\r\n2\r\n", "Discard your unwritten changes and load Caf\xE9 Pack?"},
        {" \r\nx\r\n2\r\n", "Discard your unwritten changes and load Twins?"},
    };
    for (const auto& [packList, question] : cases) {
        SCOPED_TRACE(question);
        test::writeBytes(install.root() / "ctp_data/scenarios/Twins/packlist.txt", packList);
        session().changed = true;
        messages().asked.clear();
        messages().answers = {false};
        ListUser user({{kTwins, kLoad}});
        runFlow(user);
        EXPECT_EQ(messages().asked, Strings({question}));
        EXPECT_TRUE(session().changed);
        EXPECT_EQ(info().packFolder, "MyPack") << "nothing loaded";
    }
}

TEST_F(LoadScenarioTest, EditsDroppedWithNoAreGoneFromThePageAndItsWindows) {
    openEveryChildWindow();
    CAdvancePage& page = sheet.advancePage();
    page.lineEdit(CAdvancePage::kCost)->setText("99");
    // An edit in the flags text of a page behind the front one marks that page too.
    test::FlagsTestPage* units = nullptr;
    for (int i = 0; i < sheet.pageCount() && !units; ++i)
        units = dynamic_cast<test::FlagsTestPage*>(sheet.page(i)); // the first: the units
    ASSERT_NE(units, nullptr);
    units->textDialog().form().textEdit(CFlagsTextDialog::kText)->setPlainText("FLIES\n");
    deliver();
    ASSERT_TRUE(units->isModified());
    const auto unitFlags = rules().units.at(0).flags;
    messages().answers = {false, false};

    ListUser user({{-1, kDone}});
    runFlow(user);

    EXPECT_EQ(messages().asked, Strings({"Apply changes?", "Apply changes?"})) << "each page";
    EXPECT_EQ(rules().advances.at(0).cost, 60);
    EXPECT_EQ(rules().units.at(0).flags, unitFlags);
    EXPECT_FALSE(session().changed);
    EXPECT_EQ(openChildWindows(), 0);
    EXPECT_FALSE(units->isModified());
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
}

TEST_F(LoadScenarioTest, AnEditThatCannotBeStoredKeepsTheListsClosedAndTheWindowsOpen) {
    const int opened = openEveryChildWindow();
    sheet.advancePage().lineEdit(CAdvancePage::kCost)->setText("many");
    messages().answers = {true};

    ListUser user({});
    runFlow(user);

    EXPECT_TRUE(user.lists.empty());
    EXPECT_EQ(messages().asked, Strings({"Apply changes?"}));
    EXPECT_FALSE(messages().shown.empty()) << "the box's refusal";
    EXPECT_EQ(openChildWindows(), opened);
    EXPECT_TRUE(sheet.advancePage().isModified());
    EXPECT_EQ(sheet.advancePage().controlText(CAdvancePage::kCost), "many");
}

TEST_F(LoadScenarioTest, TheListsShowTheDescriptionsBytesAsTheGameDoes) {
    test::writeBytes(install.root() / "ctp_data/scenarios/Twins/packlist.txt",
                     "Caf\xE9 Pack\r\nx\r\n2\r\n");
    ListUser user({{-1, kDone}});
    runFlow(user);
    ASSERT_EQ(user.lists.size(), 1u);
    EXPECT_EQ(user.lists[0].back(), "Caf\xC3\xA9 Pack");
}

// The whole run: the flow from the sheet, then the Scenario Description dialog proposing
// what was loaded.
class LoadThenDescribeTest : public ::testing::TestWithParam<bool> {
protected:
    LoadThenDescribeTest() : cwd_(dir.path()) {
        test::ensureApplication();
        test::copyFixture("install_small", dir.path());
        addScenarioRoot(dir.path());
    }

    test::TempDir dir;
    RecordingMessages messages;
    NoProgress progress;

private:
    test::ScopedWorkingDirectory cwd_;
};

TEST_P(LoadThenDescribeTest, TheDescriptionDialogProposesWhatWasLoaded) {
    const bool scenario = GetParam();
    ListUser user({{kTwins, kLoad}, scenario ? Pick{1, kLoad} : Pick{-1, kDone}});
    struct Proposed {
        std::string name, description, packFolder;
        int choice = -2;
    } proposed;
    int sheets = 0;
    ui::ScopedModalHook hook([&](QDialog& dialog) {
        if (auto* sheet = dynamic_cast<CVelmoraSheet*>(&dialog)) {
            // Load and confirm; back from the description, end the run.
            if (sheets++ > 0) {
                sheet->pressCancel();
            } else {
                sheet->scenarioButton()->click();
                sheet->pressOK();
            }
            return sheet->result();
        }
        if (auto* list = dynamic_cast<CLoadScenarioDialog*>(&dialog))
            return user.answer(*list);
        if (auto* description = dynamic_cast<CScenarioDescriptionDialog*>(&dialog)) {
            ui::TemplateWidget& form = description->form();
            proposed.name = form.controlText(CScenarioDescriptionDialog::kName).toStdString();
            proposed.description =
                form.controlText(CScenarioDescriptionDialog::kDescription).toStdString();
            proposed.packFolder =
                form.controlText(CScenarioDescriptionDialog::kPackFolder).toStdString();
            proposed.choice = form.button(CScenarioDescriptionDialog::kScenario)->isChecked() ? 1
                              : form.button(CScenarioDescriptionDialog::kPack)->isChecked()   ? 0
                                                                                              : -1;
            description->press(2);
            return description->result();
        }
        ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        return 2;
    });
    EXPECT_EQ(CVelmoraApp::initInstance(dir.str(), messages, progress), 0);

    EXPECT_EQ(sheets, 2) << "the description's Cancel goes back to the sheet";
    EXPECT_EQ(messages.shown, Strings());
    EXPECT_EQ(proposed.packFolder, "Twins");
    EXPECT_EQ(proposed.choice, scenario ? 1 : 0);
    EXPECT_EQ(proposed.name, scenario ? "Second Twin" : "Twin Pack");
    EXPECT_EQ(proposed.description,
              scenario ? "The second of the two" : "A pack with two scenarios");
}

INSTANTIATE_TEST_SUITE_P(PackOrScenario, LoadThenDescribeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Scenario" : "Pack"; });

} // namespace
} // namespace velmora
