// The start outside a game installation: the editor asks for the installation folder,
// refuses a folder that holds none and asks again, ends on Cancel, and offers the folders
// chosen before at the next start. The user is played by a modal hook, Browse... by a
// script of folders, and the settings live in a scratch folder.

#include "editor/installation_dialog.h"
#include "editor/recent_installations.h"
#include "editor/velmora_app.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/modal.h"

#include <QListWidget>
#include <QSettings>
#include <deque>
#include <gtest/gtest.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// What the user does next in the chooser: press Browse... and pick the folder (empty:
// cancel the folder chooser), press Open (on the selected recent folder), or Cancel.
struct Choice {
    enum Action { Browse, OpenSelected, Cancel } action;
    std::string folder;
};

class InstallationChooserTest : public ::testing::Test {
protected:
    InstallationChooserTest() {
        test::ensureApplication();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(settings.str()));
        test::copyFixture("install_small", install.path());
    }

    // One start of the editor without a folder in `where`, the choices made in order.
    // Returns whether the main sheet opened (the hook then cancels it).
    bool start(const fs::path& where, std::deque<Choice> choices) {
        test::ScopedWorkingDirectory cwd(where);
        bool sheetShown = false;
        offered.clear();
        ui::ScopedModalHook hook([&](QDialog& dialog) {
            if (dynamic_cast<CVelmoraSheet*>(&dialog)) {
                sheetShown = true;
                shownIn = fs::current_path();
                return 2;
            }
            auto* chooser = dynamic_cast<CInstallationDialog*>(&dialog);
            if (!chooser || choices.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
                return 2;
            }
            offered.push_back(listed(*chooser));
            // A folder chooser cancelled keeps this chooser open for the next choice.
            while (chooser->result() == 0 && !choices.empty()) {
                const Choice choice = choices.front();
                choices.pop_front();
                chooser->browse = [choice](QWidget&) -> std::optional<std::string> {
                    if (choice.folder.empty())
                        return std::nullopt;
                    return choice.folder;
                };
                chooser->press(choice.action == Choice::Browse ? CInstallationDialog::kBrowse
                               : choice.action == Choice::OpenSelected ? CInstallationDialog::kOpen
                                                                       : 2);
            }
            return chooser->result();
        });
        EXPECT_EQ(CVelmoraApp::initInstance("", messages, progress), 0);
        EXPECT_TRUE(choices.empty()) << "the chooser was asked fewer times than expected";
        return sheetShown;
    }

    // The recent folders a chooser lists, the selected one marked with "*".
    static Strings listed(CInstallationDialog& chooser) {
        Strings lines;
        QListWidget* list = chooser.form().listBox(CInstallationDialog::kFolders);
        for (int row = 0; row < list->count(); ++row)
            lines.push_back((list->item(row)->isSelected() ? "*" : "") +
                            list->item(row)->text().toStdString());
        return lines;
    }

    std::string noInstallation(const fs::path& folder) const {
        return "The folder " + folder.string() +
               " holds no game installation: it has no ctp_program/ctp/civpaths.txt.\n"
               "Please choose the folder the game is installed in.";
    }

    test::TempDir settings;
    test::TempDir install;
    test::TempDir empty;
    RecordingMessages messages;
    RecordingProgress progress;
    std::vector<Strings> offered; // what each chooser of the last start listed
    fs::path shownIn;             // the working directory when the sheet opened
};

TEST_F(InstallationChooserTest, AFolderWithoutAnInstallationIsRefusedUntilOneHoldsIt) {
    const fs::path inside = empty / "inside";
    fs::create_directories(inside / "ctp_program/ctp");           // the folder, but no civpaths.txt
    const bool sheet = start(empty.path(), {{Choice::Browse, ""}, // the folder chooser cancelled
                                            {Choice::Browse, empty.str()},
                                            {Choice::Browse, inside.string()},
                                            {Choice::Browse, install.str()}});
    EXPECT_TRUE(sheet);
    EXPECT_EQ(messages.shown, Strings({noInstallation(empty.path()), noInstallation(inside)}));
    EXPECT_EQ(shownIn, install.path()) << "started as inside the game";
    EXPECT_EQ(offered, std::vector<Strings>(3, Strings()));
    EXPECT_EQ(RecentInstallations().folders(), Strings({install.str()}));
}

TEST_F(InstallationChooserTest, ASecondStartOffersTheFolderChosenBefore) {
    ASSERT_TRUE(start(empty.path(), {{Choice::Browse, install.str() + "/ctp_program/.."}}));
    messages.shown.clear();
    EXPECT_TRUE(start(empty.path(), {{Choice::OpenSelected, ""}}));
    EXPECT_EQ(offered, std::vector<Strings>({{"*" + install.str()}}));
    EXPECT_EQ(messages.shown, Strings());
}

TEST_F(InstallationChooserTest, CancelEndsTheProgramAndOpenWithNothingSelectedBrowses) {
    EXPECT_FALSE(start(empty.path(), {{Choice::Cancel, ""}}));
    // Open on an empty list asks where, like Browse...; cancelling that keeps the chooser.
    EXPECT_FALSE(start(empty.path(), {{Choice::OpenSelected, ""}, {Choice::Cancel, ""}}));
    EXPECT_EQ(messages.shown, Strings());
    EXPECT_EQ(RecentInstallations().folders(), Strings());
}

TEST_F(InstallationChooserTest, AFolderThatNoLongerHoldsTheGameIsForgotten) {
    test::TempDir moved;
    test::copyFixture("install_small", moved.path());
    ASSERT_TRUE(start(empty.path(), {{Choice::Browse, moved.str()}}));
    ASSERT_TRUE(start(empty.path(), {{Choice::Browse, install.str()}}));
    fs::remove(moved / "ctp_program/ctp/civpaths.txt");

    // The older folder, second in the list, is chosen by hand.
    offered.clear();
    bool sheet = false;
    {
        test::ScopedWorkingDirectory cwd(empty.path());
        int asked = 0;
        ui::ScopedModalHook hook([&](QDialog& dialog) {
            if (dynamic_cast<CVelmoraSheet*>(&dialog)) {
                sheet = true;
                return 2;
            }
            auto& chooser = dynamic_cast<CInstallationDialog&>(dialog);
            offered.push_back(listed(chooser));
            chooser.form().listBox(CInstallationDialog::kFolders)->setCurrentRow(++asked == 1);
            chooser.press(1);
            return chooser.result();
        });
        CVelmoraApp::initInstance("", messages, progress);
    }
    EXPECT_TRUE(sheet);
    EXPECT_EQ(messages.shown, Strings({noInstallation(moved.path())}));
    EXPECT_EQ(offered,
              std::vector<Strings>({{"*" + install.str(), moved.str()}, {"*" + install.str()}}));
}

TEST_F(InstallationChooserTest, StartingInsideAnInstallationOrWithAFolderAsksNothing) {
    EXPECT_TRUE(start(install.path(), {}));
    EXPECT_EQ(shownIn, install.path());
    {
        // A folder given that holds no installation says so, as before, without a chooser.
        test::ScopedWorkingDirectory cwd(install.path());
        ui::ScopedModalHook hook([](QDialog& dialog) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            return 2;
        });
        CVelmoraApp::initInstance(empty.str(), messages, progress);
    }
    EXPECT_EQ(messages.shown, Strings({"Error reading civpaths.txt"}));
}

TEST(RecentInstallations, KeepsTheLastFiveChosenMostRecentFirst) {
    test::ensureApplication();
    test::TempDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings.str()));
    RecentInstallations recent;
    for (const char* folder : {"/a", "/b", "/c", "/a", "/d", "/e", "/f", "/g"})
        recent.remember(folder);
    EXPECT_EQ(recent.folders(), Strings({"/g", "/f", "/e", "/d", "/a"}));
    recent.forget("/e");
    EXPECT_EQ(RecentInstallations().folders(), Strings({"/g", "/f", "/d", "/a"}));
}

} // namespace
} // namespace velmora
