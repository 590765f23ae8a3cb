/*
 * Asks for the game folder and repeats the question until a folder passes the installation check
 * or the user gives up. The dialog reports its answer through chosen and the kOpen result;
 * chooseInstallation does the checking and updates the list of recent folders. Paths are
 * host-encoded bytes outside the widgets and QString inside them, converted by the two helpers
 * below.
 */
#include "editor/installation_dialog.h"

#include "editor/recent_installations.h"
#include "ruleset/start_sequence.h"
#include "ui/modal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>

namespace velmora {
namespace {

QString fromHost(const std::string& folder) {
    return QFile::decodeName(QByteArray::fromStdString(folder));
}

std::string toHost(const QString& folder) {
    return QFile::encodeName(folder).toStdString();
}

// The system chooser returns an empty string when cancelled, which becomes nullopt here.
std::optional<std::string> askSystemChooser(QWidget& parent, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(
        &parent, QStringLiteral("Choose the Game Installation Folder"), start);
    if (folder.isEmpty())
        return std::nullopt;
    return toHost(folder);
}

} // namespace

// The start folder is taken from recent_, as the parameter has already been moved from. If the
// last folder was /games/one, browsing starts in /games; with no folders it starts in the home
// folder.
CInstallationDialog::CInstallationDialog(std::vector<std::string> recent, QWidget* parent)
    : TemplateDialog(kDialogId, parent), recent_(std::move(recent)) {
    // Browsing starts beside the folder chosen last: another copy of the game is most
    // often next to it.
    const QString start =
        recent_.empty() ? QDir::homePath() : QFileInfo(fromHost(recent_.front())).path();
    // start is captured by value because the function outlives the constructor.
    browse = [start](QWidget& owner) { return askSystemChooser(owner, start); };
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kBrowse)
            browseForFolder();
    });
    connect(&form(), &ui::TemplateWidget::doubleClicked, this, [this](int id) {
        if (id == kFolders)
            onOK();
    });
}

void CInstallationDialog::onInitDialog() {
    ui::TemplateWidget::FillGuard guard(form());
    QListWidget* list = form().listBox(kFolders);
    list->clear();
    for (const std::string& folder : recent_)
        list->addItem(fromHost(folder));
    // The folder of the last run is the likely one: Enter opens it.
    if (list->count() > 0) {
        list->setCurrentRow(0);
        list->setFocus();
    } else {
        form().pushButton(kBrowse)->setFocus();
    }
}

// Reads the selection, not the current row, and takes the first selected folder. The folder is not
// checked here; chooseInstallation does that after the dialog closes.
void CInstallationDialog::onOK() {
    const QList<QListWidgetItem*> selected = form().listBox(kFolders)->selectedItems();
    if (selected.isEmpty()) {
        browseForFolder(); // nothing to open yet: Open asks where
        return;
    }
    chosen = toHost(selected.front()->text());
    done(kOpen);
}

// A cancelled browse leaves the dialog open and chosen untouched.
void CInstallationDialog::browseForFolder() {
    if (std::optional<std::string> folder = browse(*this)) {
        chosen = std::move(folder);
        done(kOpen);
    }
}

std::optional<std::string> chooseInstallation(Messages& messages) {
    RecentInstallations recent;
    for (;;) {
        // A new dialog each round, so its list reflects a folder forgotten in the round before.
        CInstallationDialog dialog(recent.folders());
        if (ui::runModal(dialog) != CInstallationDialog::kOpen || !dialog.chosen)
            return std::nullopt;
        // Makes the path absolute and tidies it, so /games/one/../two becomes /games/two. The
        // check, remember and forget all get this same form.
        const std::string folder =
            toHost(QDir::cleanPath(QDir(fromHost(*dialog.chosen)).absolutePath()));
        if (holdsInstallation(folder)) {
            recent.remember(folder);
            return folder;
        }
        // Forgotten whether it came from the list or from browsing; then the loop asks again.
        recent.forget(folder);
        messages.show("The folder " + folder + " holds no game installation: it has no " +
                      installationMarker() +
                      ".\nPlease choose the folder the game is installed in.");
    }
}

} // namespace velmora
