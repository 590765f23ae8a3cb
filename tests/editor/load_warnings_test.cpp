// What loading says, gathered into one window: at the start of a run and when a pack is
// loaded from the sheet. An error that stops the loading keeps its own message box.

#include "editor/load_scenario_dialog.h"
#include "editor/load_warnings_dialog.h"
#include "editor/velmora_app.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/modal.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

constexpr const char* kConcepts = "ctp_data/gamedata/english/concept.txt";

// A concept list of count records, none of them in the string files; the last one names
// iconOfLast.
std::string concepts(int count, const std::string& iconOfLast = "ICON_CONCEPT_HAPPINESS") {
    // The count has to come first: one test turns a correct list into a wrong one by replacing the
    // first character, so that "2" becomes "7" above two records.
    std::string text = std::to_string(count) + "\r\n\r\n";
    for (int i = 0; i < count; ++i)
        text += "CONCEPT_UNNAMED_" + std::to_string(i) + "\r\n{\r\n\tCONCEPT_DEFAULT_ICON\t" +
                (i + 1 == count ? iconOfLast : std::string("ICON_CONCEPT_TRADE_ROUTES")) +
                "\r\n}\r\n\r\n";
    return text;
}

// A window of what loading said, as the user saw it.
struct Window {
    // The full text of the count control, such as "Loading gave 50 messages:", not a bare number.
    std::string count;
    Strings lines;
};

// The user at every window of a run: reads the loading windows (pressing Copy in each),
// and at the sheet does what the test asks, then cancels it.
class RunUser {
public:
    // Dispatches on the dialog's dynamic type, and the value returned becomes the hook's answer
    // for that dialog. An unknown dialog fails the test but still gets an answer, so the run goes
    // on to its end.
    int answer(QDialog& dialog) {
        if (auto* window = dynamic_cast<CLoadWarningsDialog*>(&dialog)) {
            Window seen{window->form().controlText(CLoadWarningsDialog::kCount).toStdString(), {}};
            QListWidget* list = window->form().listBox(CLoadWarningsDialog::kList);
            for (int i = 0; i < list->count(); ++i)
                seen.lines.push_back(list->item(i)->text().toStdString());
            windows.push_back(seen);
            // The lines are recorded before any button is pressed, and Copy comes before the
            // button that ends the window, while its list is still there to copy.
            window->press(CLoadWarningsDialog::kCopy);
            copied = QApplication::clipboard()->text().toStdString();
            window->press(1);
            return window->result();
        }
        if (auto* sheet = dynamic_cast<CVelmoraSheet*>(&dialog)) {
            sheetShown = true;
            // Calling an empty std::function throws, so a test that sets no atSheet just passes
            // through the sheet; atList likewise falls back to kDone.
            if (atSheet)
                atSheet(*sheet);
            return 0;
        }
        if (auto* list = dynamic_cast<CLoadScenarioDialog*>(&dialog))
            return atList ? atList(*list) : CLoadScenarioDialog::kDone;
        ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        return 2;
    }

    std::vector<Window> windows;
    // Overwritten by each window, so after several it holds the text of the last one only.
    std::string copied;
    bool sheetShown = false;
    std::function<void(CVelmoraSheet&)> atSheet;
    std::function<int(CLoadScenarioDialog&)> atList;
};

class LoadWarningsTest : public ::testing::Test {
protected:
    LoadWarningsTest() : cwd_(dir.path()) {
        test::ensureApplication();
        test::copyFixture("install_small", dir.path());
    }
    void run() {
        // The lambda reaches user through the fixture, so a test may assign a new RunUser between
        // two runs and the next run uses it.
        ui::ScopedModalHook hook([&](QDialog& dialog) { return user.answer(dialog); });
        EXPECT_EQ(CVelmoraApp::initInstance(dir.str(), messages, progress), 0);
    }

    // Declared before cwd_ because members are built in declaration order and cwd_ takes its path
    // from dir; they are destroyed in reverse, cwd_ first.
    test::TempDir dir;
    RecordingMessages messages;
    NoProgress progress;
    RunUser user;

private:
    test::ScopedWorkingDirectory cwd_;
};

TEST_F(LoadWarningsTest, FiftyUnnamedRecordsAreOneWindowNotFiftyBoxes) {
    test::writeBytes(dir / kConcepts, concepts(50));
    run();
    EXPECT_EQ(messages.shown, Strings()) << "no box of its own for any of them";
    ASSERT_EQ(user.windows.size(), 1u);
    const Window& window = user.windows.front();
    EXPECT_EQ(window.count, "Loading gave 50 messages:");
    ASSERT_EQ(window.lines.size(), 50u);
    EXPECT_EQ(window.lines.front(),
              "Warning: CONCEPT_UNNAMED_0 was not found in the strings files");
    EXPECT_EQ(window.lines.back(),
              "Warning: CONCEPT_UNNAMED_49 was not found in the strings files");
    std::string lines;
    // Every line ends in a newline, the last one included, and the comparison with the clipboard
    // is exact.
    for (const std::string& line : window.lines)
        lines += line + "\n";
    EXPECT_EQ(user.copied, lines) << "Copy takes every line";
    EXPECT_TRUE(user.sheetShown);
}

TEST_F(LoadWarningsTest, AWarningOfSeveralLinesIsOneLineAndACleanLoadShowsNoWindow) {
    run();
    EXPECT_TRUE(user.windows.empty()) << "the small installation says nothing";

    // A count that is wrong says so in two lines.
    std::string text = concepts(2);
    text.replace(0, 1, "7");
    test::writeBytes(dir / kConcepts, text);
    // Clears what the first run recorded, sheetShown among it, so that the checks below see the
    // second run alone.
    user = RunUser();
    run();
    ASSERT_EQ(user.windows.size(), 1u);
    // One message for the wrong count plus one for each of the two unnamed records: 1 + 2 = 3,
    // although the first has two lines of text.
    EXPECT_EQ(user.windows.front().count, "Loading gave 3 messages:");
    EXPECT_EQ(user.windows.front().lines.front(),
              "Warning: Number at the top of ctp_data\\gamedata\\english\\concept.txt is wrong!");
}

TEST_F(LoadWarningsTest, AnErrorThatStopsLoadingKeepsItsOwnBoxAfterTheWindow) {
    // Only the third record names the unknown icon, so the complaint about it is expected as the
    // last line, behind the warnings gathered before it.
    test::writeBytes(dir / kConcepts, concepts(3, "ICON_NOWHERE"));
    run();
    ASSERT_EQ(user.windows.size(), 1u);
    EXPECT_EQ(user.windows.front().lines.back(), "Could not find icon ICON_NOWHERE");
    // The error that ends the load must appear in its box alone, not a second time among the
    // gathered lines.
    for (const std::string& line : user.windows.front().lines)
        EXPECT_FALSE(line.starts_with("Error reading")) << line;
    EXPECT_EQ(messages.shown, Strings({"Error reading concept.txt"}));
    EXPECT_FALSE(user.sheetShown) << "the run ends";
}

TEST_F(LoadWarningsTest, APackLoadedFromTheSheetSaysItsWarningsInOneWindow) {
    // A pack of the two advances whose count says five.
    const fs::path pack = dir / "ctp_data/scenarios/Warned";
    test::writeBytes(pack / "packlist.txt", "Warned Pack\r\nA wrong count\r\n0\r\n");
    const std::string advances =
        test::readBytes(fs::path(VELMORA_TEST_DATA) / "scenario_root/Twins/gamedata/english/"
                                                      "Advance.txt");
    // Drops the first character and puts "5" in its place, which works because the count of two is
    // a single digit.
    test::writeBytes(pack / "gamedata/english/Advance.txt", "5" + advances.substr(1));
    int lists = 0;
    // Called once per list: the first call sees lists at 0 and loads the pack, and any later one,
    // such as the pack's scenario list, is left with kDone.
    user.atList = [&](CLoadScenarioDialog& list) {
        if (lists++ > 0)
            return CLoadScenarioDialog::kDone;
        QListWidget* packs = list.form().listBox(CLoadScenarioDialog::kList);
        const QList<QListWidgetItem*> found = packs->findItems("Warned Pack", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // EXPECT_EQ does not stop the function, so this keeps front() from being called on an
        // empty list when the pack is not found.
        if (!found.isEmpty())
            packs->setCurrentItem(found.front());
        list.press(CLoadScenarioDialog::kLoad);
        return list.result();
    };
    user.atSheet = [&](CVelmoraSheet& sheet) {
        sheet.scenarioButton()->click();
        QCoreApplication::processEvents();
    };
    run();
    EXPECT_EQ(messages.shown, Strings());
    ASSERT_EQ(user.windows.size(), 1u) << "the start says nothing; the pack does";
    EXPECT_EQ(user.windows.front().lines.front(),
              "Warning: Number at the top of Advance.txt is wrong!");
}

} // namespace
} // namespace velmora
