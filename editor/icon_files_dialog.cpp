/*
 * Edits the file names of an icon entry and opens the text editor for the slots that have a
 * button. names_ is the working copy: it is filled from the entry, shown through the bindings and
 * compared with the entry on OK, so that a name that differs is written and marks the session
 * changed. An Edit button does not wait for OK: it stores its slot's name, may give the slot a
 * file of its own, then loads the text and runs the editor.
 */
#include "editor/icon_files_dialog.h"

#include "editor/great_library_text_dialog.h"
#include "platform/file_system.h"
#include "ruleset/library_texts.h"
#include "ui/data_exchange.h"
#include "ui/windows1252.h"

namespace velmora {
namespace {

constexpr int kEditIds[IconEntry::SlotCount] = {1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097};
// Indexed by slot like kEditIds, with 0 for a slot without a button. The ids do not rise with the
// slot, so a click is matched by searching: button 1156 is found at slot 3, whose box is 1093.
constexpr int kButtonIds[IconEntry::SlotCount] = {0, 0, 1157, 1156, 1158, 1159, 0, 1160};
constexpr std::size_t kSlotCount = IconEntry::SlotCount;

} // namespace

int CIconFilesDialog::editId(IconEntry::Slot slot) {
    return kEditIds[slot];
}
int CIconFilesDialog::editButtonId(IconEntry::Slot slot) {
    return kButtonIds[slot];
}

CIconFilesDialog::CIconFilesDialog(EditorSession& session, IconEntry& entry, QWidget* parent)
    : TemplateDialog(kDialogId, parent), session_(&session), entry_(&entry) {
    for (std::size_t s = 0; s < kSlotCount; ++s)
        fields_.add<std::string>(
            kEditIds[s], ui::FieldKind::Text,
            [s](const CIconFilesDialog& d) { return d.names_[s]; },
            [s](CIconFilesDialog& d, const std::string& name) { d.names_[s] = name; });
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        for (int s = 0; s < IconEntry::SlotCount; ++s)
            if (kButtonIds[s] != 0 && kButtonIds[s] == id)
                editText(static_cast<IconEntry::Slot>(s));
    });
}

void CIconFilesDialog::onInitDialog() {
    for (std::size_t s = 0; s < kSlotCount; ++s)
        names_[s] = entry_->fileName(static_cast<IconEntry::Slot>(s));
    ui::DataExchange dx(form(), false, session_->messages);
    fields_.show(dx, *this);
}

bool CIconFilesDialog::takeName(IconEntry::Slot slot, std::string& name) {
    const QString shown = form().controlText(kEditIds[slot]);
    if (shown == ui::decode1252(names_[slot])) {
        name = names_[slot]; // untouched: exactly the bytes read
        return true;
    }
    if (!ui::encodeForFile(shown, ui::TextRule::Value, name)) {
        session_->messages.show(ui::unwritableTextMessage(form().fieldLabel(kEditIds[slot]), shown,
                                                          ui::TextRule::Value));
        form().control(kEditIds[slot])->setFocus();
        return false;
    }
    return true;
}

// Keeps the entry and names_ in step, so onOK finds no difference for a name that was stored here.
// The session is marked only when the name really differs.
void CIconFilesDialog::setName(IconEntry::Slot slot, const std::string& name) {
    if (entry_->fileName(slot) != name) {
        entry_->setFileName(slot, name);
        session_->changed = true;
    }
    names_[slot] = name;
}

void CIconFilesDialog::editText(IconEntry::Slot slot) {
    std::string name;
    if (!takeName(slot, name))
        return;
    // The name goes into the entry at once, so the text editor loads the file it names.
    setName(slot, name);
    // A name outside the Great Library folder is neither read nor written: there is no
    // text to edit, and each press says why.
    if (!GamePaths::isConfinedName(name)) {
        session_->messages.show(GamePaths::refusalMessage(name));
        return;
    }
    // The offer comes before the text is loaded for editing, because it can rename the slot.
    offerOwnFile(slot);
    CGreatLibraryTextDialog dialog(*session_, *entry_, slot, this);
    // The dialog's constructor keeps only pointers and the slot and reads no text, so loading
    // between construction and runModal is in time.
    loadLibraryText(*entry_, slot, session_->ruleSet.paths(), session_->messages);
    ui::runModal(dialog);
}

void CIconFilesDialog::offerOwnFile(IconEntry::Slot slot) {
    RuleSet& rules = session_->ruleSet;
    const std::string fileName(entry_->fileName(slot));
    const std::vector<std::string> sharers = libraryTextSharers(rules, *entry_, fileName);
    if (sharers.empty())
        return;
    std::string names;
    for (const std::string& sharer : sharers)
        names += (names.empty() ? "" : ", ") + sharer;
    if (!session_->messages.ask(fileName + " is also the text of " + names +
                                ".\nGive this record a file of its own?"))
        return;
    // The own file starts as a copy of the shared text (an edited one, or the file's).
    if (entry_->untouched(slot) &&
        isRegularFile(rules.paths().libraryReadFolder() + "\\" + fileName))
        loadLibraryText(*entry_, slot, rules.paths(), session_->messages);
    // The slot is renamed only after the load above, which needs the shared name still in the
    // entry to find the text to copy.
    const std::string own = freeLibraryTextName(rules, fileName);
    setName(slot, own);
    ui::TemplateWidget::FillGuard guard(form());
    // The box must show the new name too, or onOK would pull the old one from it and rename the
    // slot back.
    form().setControlText(kEditIds[slot], ui::decode1252(own));
}

void CIconFilesDialog::onOK() {
    // Every name or none: a name that cannot be taken keeps the dialog open.
    ui::DataExchange dx(form(), true, session_->messages);
    // The pulled names are held apart from names_ until apply, so a failure in one box leaves both
    // names_ and the entry as they were.
    const ui::PulledFields pulled = fields_.pull(dx, *this);
    if (dx.failed())
        return;
    fields_.apply(pulled, *this);
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        const auto slot = static_cast<IconEntry::Slot>(s);
        if (entry_->fileName(slot) != names_[s]) {
            entry_->setFileName(slot, names_[s]);
            session_->changed = true;
        }
    }
    done(1);
}

} // namespace velmora
