// Renders every dialog of the editor to PNG files, so the layout can be looked at without
// running the editor: each template empty, and with an installation also the main sheet
// with its pages and the dialogs as they open on the first record of their page.
//
//   velmora_screenshots OUT_FOLDER [INSTALLATION]

#include "core/recording_messages.h"
#include "editor/about_dialog.h"
#include "editor/advance_page.h"
#include "editor/govern_page.h"
#include "editor/great_library_text_dialog.h"
#include "editor/icon_files_dialog.h"
#include "editor/more_production_dialog.h"
#include "editor/progress_dialog.h"
#include "editor/scenario_description_dialog.h"
#include "editor/velmora_sheet.h"
#include "editor/war_happiness_dialog.h"
#include "platform/file_system.h"
#include "ruleset/start_sequence.h"
#include "ui/dialog_template.h"
#include "ui/template_dialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProgressBar>
#include <cstdio>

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

int renderInstallation(const std::string& folder) {
    using namespace velmora;
    if (!changeDirectory(folder)) {
        std::fprintf(stderr, "cannot enter %s\n", folder.c_str());
        return 1;
    }
    RecordingMessages messages;
    CProgressDialog progress;
    GamePaths paths;
    if (!openInstallation(paths, messages))
        return 1;
    NoProgress quiet;
    RuleSet rules(paths, messages, quiet);
    if (!loadInstallation(rules))
        return 1;
    EditorSession session(rules, messages);

    progress.open("Loading files...");
    progress.setRange(0, 25);
    progress.setPosition(12);
    progress.setFileLabel("Advance.txt");
    save(*progress.window(), QStringLiteral("progress"));
    progress.close();

    CVelmoraSheet sheet(session);
    sheet.prepare();
    save(sheet, QStringLiteral("sheet_advances"));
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

    CAboutDialog about;
    about.prepare();
    save(about, QStringLiteral("about"));

    CScenarioDescriptionDialog description(session);
    description.takeFrom(rules.names.scenario);
    description.prepare();
    save(description, QStringLiteral("scenario_description"));

    if (!rules.advances.records.empty() && rules.advances.records.front()->iconEntry) {
        IconEntry& icon = *rules.advances.records.front()->iconEntry;
        CIconFilesDialog files(session, icon);
        files.prepare();
        save(files, QStringLiteral("icon_files"));

        TokenReader& text = icon.slot(IconEntry::HistoricalText);
        loadLibraryText(text, paths, messages);
        CGreatLibraryTextDialog library(session, text);
        library.prepare();
        save(library, QStringLiteral("great_library_text"));
    }

    QMessageBox question(QMessageBox::Question, QStringLiteral("Velmora"),
                         QStringLiteral("Apply changes?"), QMessageBox::Yes | QMessageBox::No);
    save(question, QStringLiteral("message_question"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_screenshots OUT_FOLDER [INSTALLATION]\n");
        return 2;
    }
    outFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outFolder);
    outFolder = QDir(outFolder).absolutePath();
    renderTemplates();
    int status = argc > 2 ? renderInstallation(argv[2]) : 0;
    std::fprintf(stderr, "%d pictures\n", written);
    return status;
}
