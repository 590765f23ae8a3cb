/*
 * Carries a name, a description, a pack folder and a pack-or-scenario choice between a
 * ScenarioInfo and the dialog's controls. The caller's data goes in through takeFrom before the
 * dialog opens, onInitDialog shows it, onOK reads the controls back into the public members, and
 * giveTo copies those out. Both directions of the control traffic run through exchange and the one
 * binding table filled in the constructor.
 */
#include "editor/scenario_description_dialog.h"

#include "ruleset/pack_folders.h"
#include "ui/data_exchange.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace velmora {

CScenarioDescriptionDialog::CScenarioDescriptionDialog(EditorSession& session, QWidget* parent)
    : TemplateDialog(kDialogId, parent), session_(&session) {
    using D = CScenarioDescriptionDialog;
    fields_.text(kDescription, &D::description, ui::TextRule::Line)
        .text(kName, &D::name, ui::TextRule::Line)
        .radio(kPack, &D::choice)
        .text(kPackFolder, &D::packFolder, ui::TextRule::Line);
}

void CScenarioDescriptionDialog::takeFrom(const ScenarioInfo& info) {
    name = info.name;
    description = info.description;
    packFolder = info.packFolder;
    // Any count other than -1 selects Pack, so a count of 3 becomes choice 0 and giveTo would
    // write it back as 0.
    choice = info.count == -1 ? 1 : 0;
}

void CScenarioDescriptionDialog::giveTo(ScenarioInfo& info) const {
    info.name = name;
    info.description = description;
    info.packFolder = packFolder;
    // With no choice made (-1) this writes -1, the same as for a scenario.
    info.count = choice == 0 ? 0 : -1;
}

void CScenarioDescriptionDialog::exchange(bool saving, bool& failed) {
    ui::DataExchange dx(form(), saving, session_->messages);
    if (saving)
        fields_.apply(fields_.pull(dx, *this), *this);
    else
        fields_.show(dx, *this);
    failed = dx.failed();
}

void CScenarioDescriptionDialog::onInitDialog() {
    bool failed = false;
    exchange(false, failed);
    form().control(kName)->installEventFilter(this);
    form().control(kDescription)->installEventFilter(this);
}

// The proposed name and description are a single blank: entering either box by Tab or by
// a click selects it, so what the user types replaces it instead of following it. The
// selection waits until a click has placed the caret.
bool CScenarioDescriptionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (int id : {kName, kDescription}) {
            QWidget* box = form().control(id);
            const QString text = form().controlText(id);
            // The box is the timer's context object, so the call is dropped if the box is
            // destroyed before it runs.
            if (watched == box && !text.isEmpty() && text.trimmed().isEmpty())
                QTimer::singleShot(0, box, [box] { QMetaObject::invokeMethod(box, "selectAll"); });
        }
    return TemplateDialog::eventFilter(watched, event);
}

void CScenarioDescriptionDialog::onOK() {
    bool failed = false;
    exchange(true, failed);
    if (failed)
        return;
    // The members already hold the new values here, even though a refused folder keeps the dialog
    // open.
    if (!isPlainFolderName(packFolder)) {
        session_->messages.show("Please enter a folder name, not a path.");
        form().lineEdit(kPackFolder)->setFocus();
        form().lineEdit(kPackFolder)->selectAll();
        return;
    }
    done(1);
}

} // namespace velmora
