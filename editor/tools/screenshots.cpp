// Renders every dialog of the editor to PNG files, so the layout can be looked at without
// running the editor: each template empty, and with an installation also the main sheet
// with its pages, the dialogs as they open on the first record of their page and the tech
// tree window.
//
//   velmora_screenshots OUT_FOLDER [INSTALLATION]
//   velmora_screenshots --child-window OUT_FOLDER INSTALLATION TEXT
//
// The second form checks, under a real window system, that a child window of the modal
// main sheet takes typed input: it runs the sheet modally, opens a flags text window over
// it on the first advance, and waits until TEXT has been typed into that window (by
// scripts/child_window_check.sh). It then saves the pictures child_window.png (the window)
// and child_window_screen.png (the screen) and ends with status 0; after 30 seconds without the
// text it ends with status 1.

#include "core/recording_messages.h"
#include "editor/about_dialog.h"
#include "editor/advance_page.h"
#include "editor/compare_window.h"
#include "editor/flags_text_dialog.h"
#include "editor/govern_page.h"
#include "editor/great_library_text_dialog.h"
#include "editor/icon_files_dialog.h"
#include "editor/improvement_page.h"
#include "editor/load_scenario_dialog.h"
#include "editor/load_warnings_dialog.h"
#include "editor/more_production_dialog.h"
#include "editor/problems_window.h"
#include "editor/progress_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/special_effect_dialog.h"
#include "editor/terrain_page.h"
#include "editor/unit_flag_sheet.h"
#include "editor/unit_page.h"
#include "editor/unit_sounds_dialog.h"
#include "editor/velmora_sheet.h"
#include "editor/war_happiness_dialog.h"
#include "editor/wonder_page.h"
#include "platform/file_system.h"
#include "records/unit_flags_text.h"
#include "ruleset/compared_rule_set.h"
#include "ruleset/pack_folders.h"
#include "ruleset/start_sequence.h"
#include "ui/dialog_template.h"
#include "ui/template_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

QString outFolder;
int written = 0;

void save(QWidget& widget, const QString& name) {
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(outFolder).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    std::printf("%s\n", qPrintable(path));
    ++written;
    widget.hide();
}

void renderTemplates() {
    for (int id : velmora::ui::dialogTemplateIds()) {
        if (velmora::ui::dialogTemplate(id).page) {
            velmora::ui::TemplateWidget page(velmora::ui::dialogTemplate(id));
            save(page, QStringLiteral("template_%1").arg(id));
        } else {
            velmora::ui::TemplateDialog dialog(id);
            save(dialog, QStringLiteral("template_%1").arg(id));
        }
    }
}

// An installation opened and loaded as the editor's start does, without its windows.
struct Installation {
    bool load(const std::string& folder) {
        if (!velmora::changeDirectory(folder)) {
            std::fprintf(stderr, "cannot enter %s\n", folder.c_str());
            return false;
        }
        if (!velmora::openInstallation(paths, messages))
            return false;
        rules = std::make_unique<velmora::RuleSet>(paths, messages, quiet);
        if (!velmora::loadInstallation(*rules))
            return false;
        session = std::make_unique<velmora::EditorSession>(*rules, messages);
        return true;
    }

    velmora::RecordingMessages messages;
    velmora::GamePaths paths;
    velmora::NoProgress quiet;
    std::unique_ptr<velmora::RuleSet> rules;
    std::unique_ptr<velmora::EditorSession> session;
};

int renderInstallation(const std::string& folder) {
    using namespace velmora;
    Installation installation;
    if (!installation.load(folder))
        return 1;
    RecordingMessages& messages = installation.messages;
    GamePaths& paths = installation.paths;
    RuleSet& rules = *installation.rules;
    EditorSession& session = *installation.session;
    CProgressDialog progress;

    progress.open("Loading files...");
    progress.setRange(0, 25);
    progress.setPosition(12);
    progress.setFileLabel("Advance.txt");
    save(*progress.window(), QStringLiteral("progress"));
    progress.close();

    CVelmoraSheet sheet(session);
    sheet.prepare();
    save(sheet, QStringLiteral("sheet_advances"));
    // The tech tree window as the Advances page's Tree... opens it.
    CAdvancePage& advances = sheet.advancePage();
    advances.button(CAdvancePage::kTechTree)->click();
    if (advances.techTree().isOpen()) {
        save(advances.techTree(), QStringLiteral("tech_tree"));
        advances.techTree().closeWindow();
    }
    if (sheet.setActivePage(&sheet.governPage()))
        save(sheet, QStringLiteral("sheet_governments"));

    if (!rules.governments.records.empty()) {
        GovernmentRecord& government = rules.governments.at(0);
        CMoreProductionDialog more(session, government);
        more.prepare();
        save(more, QStringLiteral("more_production"));
        CWarHappinessDialog war(session, government);
        war.prepare();
        save(war, QStringLiteral("war_happiness"));
    }

    CWonderPage& wonders = sheet.wonderPage();
    if (sheet.setActivePage(&wonders)) {
        save(sheet, QStringLiteral("sheet_wonders"));
        wonders.button(CWonderPage::kVisual)->click();
        if (wonders.flagsDialog().isOpen()) {
            save(wonders.flagsDialog(), QStringLiteral("wonder_flags"));
            wonders.flagsDialog().closeWindow();
        }
        sheet.setActivePage(0);
    }
    if (sheet.setActivePage(&sheet.terrainPage())) {
        save(sheet, QStringLiteral("sheet_terrain"));
        sheet.terrainPage().button(CTerrainPage::kText)->click();
        save(sheet.terrainPage().textDialog(), QStringLiteral("terrain_flags_text"));
        sheet.terrainPage().button(CTerrainPage::kText)->click();
        sheet.setActivePage(&sheet.advancePage());
    }
    if (sheet.setActivePage(&sheet.improvementPage())) {
        save(sheet, QStringLiteral("sheet_improvements"));
        CImprovementFlagsDialog& flags = sheet.improvementPage().flagsDialog();
        sheet.improvementPage().button(CImprovementPage::kFlagsVisual)->click();
        if (flags.isOpen())
            save(flags, QStringLiteral("improvement_flags"));
        flags.closeWindow();
        sheet.setActivePage(&sheet.advancePage());
    }
    if (sheet.setActivePage(&sheet.unitPage()))
        save(sheet, QStringLiteral("sheet_units"));
    if (!rules.units.records.empty()) {
        CUnitSoundsDialog sounds(session, rules.units.at(0));
        sounds.prepare();
        save(sounds, QStringLiteral("unit_sounds"));
    }

    CAboutDialog about;
    about.prepare();
    save(about, QStringLiteral("about"));

    CScenarioDescriptionDialog description(session);
    description.takeFrom(rules.names.scenario);
    description.prepare();
    save(description, QStringLiteral("scenario_description"));

    // The pack list of the Scenario button, with the installation's packs.
    CLoadScenarioDialog packs;
    for (const FolderChoice& pack : findPacks(paths))
        packs.items.push_back(pack.text);
    packs.prepare();
    save(packs, QStringLiteral("load_scenario"));

    // The Compare window: the installation being edited against the first scenario of its
    // first pack (or the pack itself when it has none).
    const std::vector<FolderChoice> found = findPacks(paths);
    if (!found.empty()) {
        GamePaths inPack = paths;
        inPack.dataRoot = paths.scenarioRoot() + "\\" + found.front().folder + "\\";
        const std::vector<FolderChoice> scenarios = findScenarios(inPack);
        const RuleSetChoice choice{found.front().folder,
                                   scenarios.empty() ? std::string() : scenarios.front().folder};
        if (auto other = loadRuleSet(paths, choice, messages, installation.quiet)) {
            CCompareWindow compare(sheet, session);
            compare.prepare();
            compare.showDifferences(scenarios.empty() ? found.front().text : scenarios.front().text,
                                    diffRuleSets(other->rules, rules));
            save(compare, QStringLiteral("compare"));
        }
    }

    if (!rules.advances.records.empty() && rules.advances.records.front()->iconEntry) {
        IconEntry& icon = *rules.advances.records.front()->iconEntry;
        CIconFilesDialog files(session, icon);
        files.prepare();
        save(files, QStringLiteral("icon_files"));

        loadLibraryText(icon, IconEntry::HistoricalText, paths, messages);
        CGreatLibraryTextDialog library(session, icon, IconEntry::HistoricalText);
        library.prepare();
        save(library, QStringLiteral("great_library_text"));
    }

    if (rules.units.size() > 0) {
        // The Advances page stands in for the Units page as the sheet's owner.
        UnitRecord& unit = rules.units.at(0);
        CUnitFlagSheet flags(sheet.advancePage(), session, [&unit] { return &unit; });
        flags.openWindow();
        flags.loadFlagSheet();
        for (int tab = 0; tab < CUnitFlagSheet::kTabCount; ++tab) {
            flags.setActivePage(tab);
            save(flags, QStringLiteral("unit_flags_%1").arg(tab + 1));
        }
        flags.closeWindow();
        CSpecialEffectDialog effects(session, unit, "REFORM", unit.abilities.canReform.sound,
                                     unit.abilities.canReform.effect);
        effects.prepare();
        save(effects, QStringLiteral("special_effects"));
    }

    QMessageBox question(QMessageBox::Question, QStringLiteral("Velmora"),
                         QStringLiteral("Apply changes?"), QMessageBox::Yes | QMessageBox::No);
    save(question, QStringLiteral("message_question"));

    // What a load with faults says, in its one window; and the sheet's Problems window.
    CLoadWarningsDialog warnings(
        {"Warning:\nNumber at the top of ctp_data\\gamedata\\english\\Units.txt is wrong!",
         "Warning: UNIT_NAMELESS was not found in the strings files",
         "Warning: unknown flags in UNIT_SLINGER", "Prerequisite of Tide Reading not found"});
    warnings.prepare();
    save(warnings, QStringLiteral("load_warnings"));
    sheet.setActivePage(&sheet.advancePage());
    CProblemsWindow& problems = sheet.showProblems();
    save(problems, QStringLiteral("problems"));
    return 0;
}

int checkChildWindowInput(const std::string& folder, const QString& expected) {
    using namespace velmora;
    Installation installation;
    if (!installation.load(folder))
        return 1;
    CVelmoraSheet sheet(*installation.session);
    RecordPage& page = sheet.advancePage();
    // The Advances page has no flags text of its own; the window shows its advance's flags.
    CFlagsTextDialog text(
        page, installation.messages,
        FlagsTextHooks{FlagFile::Wonder,
                       [&page] { return flagsToText(page.currentRecord()->flags); },
                       [](std::string_view) {}});
    int status = 1;
    QElapsedTimer waited;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &sheet, [&] {
        const QString typed = text.form().controlText(CFlagsTextDialog::kText);
        const bool arrived = typed.contains(expected);
        if (!arrived && waited.elapsed() < 30000)
            return;
        poll.stop();
        if (arrived) {
            const QDir out(outFolder);
            const QString window = out.filePath(QStringLiteral("child_window.png"));
            const QString screen = out.filePath(QStringLiteral("child_window_screen.png"));
            text.grab().save(window);
            QGuiApplication::primaryScreen()->grabWindow(0).save(screen);
            std::printf("%s\n%s\ntyped text arrived in the child window\n", qPrintable(window),
                        qPrintable(screen));
            status = 0;
        } else {
            std::fprintf(stderr, "the child window did not get the typed text; it holds: %s\n",
                         qPrintable(typed));
        }
        text.closeWindow();
        sheet.done(2);
    });
    QTimer::singleShot(0, &sheet, [&] {
        text.openWindow(&sheet);
        text.fill();
        std::printf("child window open\n");
        std::fflush(stdout);
        waited.start();
        poll.start();
    });
    sheet.prepare();
    sheet.exec(); // modal, as the editor runs it
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool childWindow = argc > 1 && std::string(argv[1]) == "--child-window";
    if (argc < 2 || (childWindow && argc != 5)) {
        std::fprintf(stderr, "usage: velmora_screenshots OUT_FOLDER [INSTALLATION]\n"
                             "       velmora_screenshots --child-window OUT_FOLDER "
                             "INSTALLATION TEXT\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[childWindow ? 2 : 1]);
    QDir().mkpath(outFolder);
    outFolder = QDir(outFolder).absolutePath();
    if (childWindow)
        return checkChildWindowInput(argv[3], QString::fromLocal8Bit(argv[4]));
    renderTemplates();
    int status = argc > 2 ? renderInstallation(argv[2]) : 0;
    std::fprintf(stderr, "%d pictures\n", written);
    return status;
}
