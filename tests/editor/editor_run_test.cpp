// The whole run of the editor on a fixture installation, the user played by a modal
// hook: edit an advance and its Great Library text, confirm the sheet and the Scenario
// Description dialog, and find the scenario written; or cancel and find nothing written.

#include "editor/advance_page.h"
#include "editor/great_library_text_dialog.h"
#include "editor/icon_files_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/unit_page.h"
#include "editor/velmora_app.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct Script {
    std::vector<std::string> packFolders = {"TestPack"}; // typed into each description dialog
    int cancelDescriptions = 0; // how often the description is cancelled first
    bool pack = false;          // "Pack" chosen rather than "Scenario"
    int descriptions = 0;       // how often the dialog opened
    std::size_t nextFolder = 0;
    int sheets = 0; // how often the sheet was shown
    // The first time the sheet is shown, after the edits and before OK.
    std::function<void(CVelmoraSheet&)> first;
    // Each later time; without it the user cancels the sheet.
    std::function<void(CVelmoraSheet&)> again;
};

int play(QDialog& dialog, Script& script) {
    if (auto* sheet = dynamic_cast<CVelmoraSheet*>(&dialog)) {
        if (script.sheets++ > 0) {
            if (script.again)
                script.again(*sheet);
            else
                sheet->pressCancel();
            return sheet->result();
        }
        CAdvancePage& page = sheet->advancePage();
        page.lineEdit(CAdvancePage::kCost)->setText("61");
        page.button(pageid::kIconFiles)->click();
        if (script.first)
            script.first(*sheet);
        sheet->pressOK();
        return sheet->result();
    }
    if (auto* files = dynamic_cast<CIconFilesDialog*>(&dialog)) {
        files->press(CIconFilesDialog::editButtonId(IconEntry::HistoricalText));
        files->press(1);
        return files->result();
    }
    if (auto* text = dynamic_cast<CGreatLibraryTextDialog*>(&dialog)) {
        text->form()
            .textEdit(CGreatLibraryTextDialog::kText)
            ->setPlainText("Edited history\nSecond line\n\n");
        text->press(1);
        return text->result();
    }
    if (auto* description = dynamic_cast<CScenarioDescriptionDialog*>(&dialog)) {
        // Once the script has no folder left for it, the user gives up.
        if (script.cancelDescriptions > 0 || script.nextFolder >= script.packFolders.size()) {
            --script.cancelDescriptions;
            description->press(2);
            return description->result();
        }
        ++script.descriptions;
        description->form().lineEdit(CScenarioDescriptionDialog::kName)->setText("Test Scenario");
        if (script.pack)
            description->form().button(CScenarioDescriptionDialog::kPack)->click();
        // A refused folder keeps the dialog open for the next one.
        while (description->result() != 1 && script.nextFolder < script.packFolders.size()) {
            const std::string& folder = script.packFolders[script.nextFolder++];
            description->form()
                .lineEdit(CScenarioDescriptionDialog::kPackFolder)
                ->setText(QString::fromStdString(folder));
            description->press(1);
        }
        return description->result();
    }
    ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
    return 2;
}

class EditorRunTest : public ::testing::Test {
protected:
    EditorRunTest() : cwd_(dir.path()) {
        test::ensureApplication();
        test::copyFixture("install_small", dir.path());
        historyBefore = test::readBytes(history());
    }
    void run(Script& script) {
        ui::ScopedModalHook hook([&](QDialog& dialog) { return play(dialog, script); });
        EXPECT_EQ(CVelmoraApp::initInstance(dir.str(), messages, progress), 0);
    }
    fs::path history() const {
        return dir / "ctp_data/gametext/english/gl/adv_stoneworking_history.txt";
    }
    fs::path scenarios() const { return dir / "ctp_data/scenarios"; }

    test::TempDir dir;
    RecordingMessages messages;
    RecordingProgress progress;
    std::string historyBefore;

private:
    test::ScopedWorkingDirectory cwd_;
};

TEST_F(EditorRunTest, ConfirmedEditsAreWrittenAsAScenario) {
    Script script;
    run(script);
    EXPECT_EQ(messages.shown, Strings());
    const fs::path written = scenarios() / "TestPack/scen0000";
    const std::string advances = test::readBytes(written / "gamedata/english/Advance.txt");
    EXPECT_NE(advances.find("ADVANCE_STONEWORKING\r\n{"), std::string::npos);
    EXPECT_NE(advances.find("ADVANCE_COST \t 61\r\n"), std::string::npos);
    EXPECT_EQ(test::readBytes(written / "Scenario.txt").substr(0, 15), "Test Scenario\r\n");
    // Trailing white space is not kept.
    EXPECT_EQ(test::readBytes(history()), "Edited history\r\nSecond line");
    EXPECT_EQ(progress.title, "Writing files...");
    EXPECT_EQ(progress.opened, progress.closed);
}

// Cancel there is not the end of the run: the sheet comes back as it was left, and the
// edits it stored on OK are still there to be written.
TEST_F(EditorRunTest, CancellingTheDescriptionGoesBackToTheSheetAsItWas) {
    Script script;
    script.cancelDescriptions = 1;
    int page = -1;
    const RuleRecord* record = nullptr;
    script.first = [&](CVelmoraSheet& sheet) {
        sheet.pressApply();
        ASSERT_TRUE(sheet.setActivePage(&sheet.unitPage()));
        CUnitPage& units = sheet.unitPage();
        units.setCurrentRecord(&sheet.session().ruleSet.units.at(2));
        units.showRecord();
        page = sheet.activeIndex();
        record = units.currentRecord();
    };
    script.again = [&](CVelmoraSheet& sheet) {
        EXPECT_EQ(sheet.activeIndex(), page);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(sheet.unitPage().currentRecord(), record);
        EXPECT_EQ(sheet.unitPage().controlText(pageid::kIdentifier).toStdString(),
                  record->identifier());
        EXPECT_EQ(sheet.advancePage().controlText(CAdvancePage::kCost), "61");
        EXPECT_FALSE(fs::exists(scenarios() / "TestPack")) << "nothing written";
        EXPECT_EQ(test::readBytes(history()), historyBefore);
        EXPECT_EQ(messages.asked, Strings()) << "no question on the way back";
        sheet.pressOK();
    };
    run(script);
    EXPECT_EQ(script.sheets, 2);
    EXPECT_EQ(script.descriptions, 1) << "the second time it was confirmed";
    const std::string advances =
        test::readBytes(scenarios() / "TestPack/scen0000/gamedata/english/Advance.txt");
    EXPECT_NE(advances.find("ADVANCE_COST \t 61\r\n"), std::string::npos);
    EXPECT_EQ(test::readBytes(history()), "Edited history\r\nSecond line");
}

// Ending the run is the sheet's Cancel, after the question about the changes.
TEST_F(EditorRunTest, CancellingTheDescriptionAndThenTheSheetWritesNothing) {
    Script script;
    script.cancelDescriptions = 1;
    messages.answers = {true}; // yes, quit without writing
    run(script);
    EXPECT_EQ(script.sheets, 2);
    EXPECT_EQ(messages.asked, Strings({"Quit without writing your changes?"}));
    EXPECT_FALSE(fs::exists(scenarios() / "TestPack"));
    EXPECT_EQ(test::readBytes(history()), historyBefore);
}

TEST_F(EditorRunTest, AFolderThatCannotBeMadeBringsTheDialogBack) {
    test::writeBytes(scenarios() / "Blocked", "a file where the pack folder would go");
    Script script;
    script.packFolders = {"../Outside", "Blocked", "Fresh"};
    run(script);
    EXPECT_EQ(messages.shown,
              Strings({"Please enter a folder name, not a path.", "Error creating Blocked"}));
    EXPECT_EQ(script.descriptions, 2) << "opened again after the failed write";
    EXPECT_FALSE(fs::exists(dir / "ctp_data/Outside"));
    EXPECT_TRUE(fs::exists(scenarios() / "Fresh/scen0000/gamedata/english/Advance.txt"));
}

TEST_F(EditorRunTest, DecliningToOverwriteAPackBringsTheDialogBackWithTheEditsKept) {
    test::writeBytes(scenarios() / "TestPack/packlist.txt", "kept\n");
    Script script;
    script.pack = true;
    script.packFolders = {"TestPack", "OtherPack"};
    messages.answers = {false}; // no, do not overwrite TestPack
    run(script);
    EXPECT_EQ(messages.asked,
              Strings({"Folder TestPack exists.\nWould you like to overwrite it?"}));
    EXPECT_EQ(script.descriptions, 2);
    EXPECT_EQ(test::readBytes(scenarios() / "TestPack/packlist.txt"), "kept\n");
    const std::string advances =
        test::readBytes(scenarios() / "OtherPack/gamedata/english/Advance.txt");
    EXPECT_NE(advances.find("ADVANCE_COST \t 61\r\n"), std::string::npos);
}

// The edited text would have gone into the game's own folder: declining to overwrite the
// pack and then quitting must leave it as it was.
TEST_F(EditorRunTest, DecliningToOverwriteAndQuittingLeavesTheGamesTextsAlone) {
    test::writeBytes(scenarios() / "TestPack/packlist.txt", "kept\n");
    Script script;
    script.pack = true;
    messages.answers = {false, true}; // do not overwrite TestPack; quit without writing
    run(script);
    EXPECT_EQ(messages.asked, Strings({"Folder TestPack exists.\nWould you like to overwrite it?",
                                       "Quit without writing your changes?"}));
    EXPECT_EQ(script.descriptions, 1);
    EXPECT_EQ(test::readBytes(history()), historyBefore);
    EXPECT_EQ(test::readBytes(scenarios() / "TestPack/packlist.txt"), "kept\n");
}

TEST_F(EditorRunTest, AStartThatFailsEndsWithItsMessage) {
    fs::remove(dir / "ctp_program/ctp/civpaths.txt");
    Script script;
    run(script);
    EXPECT_EQ(messages.shown, Strings({"Error reading civpaths.txt"}));
    EXPECT_EQ(script.descriptions, 0);
}

} // namespace
} // namespace velmora
