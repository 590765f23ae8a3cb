#include "editor/icon_files_dialog.h"

#include "editor/great_library_text_dialog.h"
#include "platform/file_system.h"
#include "ruleset/library_texts.h"
#include "ui/data_exchange.h"
#include "ui/windows1252.h"

namespace velmora {
namespace {

constexpr int kEditIds[IconEntry::SlotCount] = {1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097};
constexpr int kButtonIds[IconEntry::SlotCount] = {0, 0, 1157, 1156, 1158, 1159, 0, 1160};

} // namespace

int CIconFilesDialog::editId(IconEntry::Slot slot) {
    return kEditIds[slot];
}
int CIconFilesDialog::editButtonId(IconEntry::Slot slot) {
    return kButtonIds[slot];
}

CIconFilesDialog::CIconFilesDialog(EditorSession& session, IconEntry& entry, QWidget* parent)
    : TemplateDialog(kDialogId, parent), session_(&session), entry_(&entry) {
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        for (int s = 0; s < IconEntry::SlotCount; ++s)
            if (kButtonIds[s] != 0 && kButtonIds[s] == id)
                editText(static_cast<IconEntry::Slot>(s));
    });
}

void CIconFilesDialog::onInitDialog() {
    ui::TemplateWidget::FillGuard guard(form());
    for (int s = 0; s < IconEntry::SlotCount; ++s) {
        names_[static_cast<std::size_t>(s)] = entry_->slots[static_cast<std::size_t>(s)].fileName;
        form().setControlText(kEditIds[s], ui::decode1252(names_[static_cast<std::size_t>(s)]));
    }
}

bool CIconFilesDialog::takeName(IconEntry::Slot slot, std::string& name) {
    const QString shown = form().controlText(kEditIds[slot]);
    if (shown == ui::decode1252(names_[slot])) {
        name = names_[slot]; // untouched: exactly the bytes read
        return true;
    }
    if (!ui::encodeForFile(shown, ui::TextRule::Value, name)) {
        session_->messages.show(ui::unwritableTextMessage(form().fieldLabel(kEditIds[slot])));
        form().control(kEditIds[slot])->setFocus();
        return false;
    }
    return true;
}

void CIconFilesDialog::setName(IconEntry::Slot slot, const std::string& name) {
    TokenReader& file = entry_->slot(slot);
    if (file.fileName != name) {
        file.fileName = name;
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
    offerOwnFile(slot);
    TokenReader& file = entry_->slot(slot);
    CGreatLibraryTextDialog dialog(*session_, file, this);
    loadLibraryText(file, session_->ruleSet.paths(), session_->messages);
    ui::runModal(dialog);
}

void CIconFilesDialog::offerOwnFile(IconEntry::Slot slot) {
    RuleSet& rules = session_->ruleSet;
    TokenReader& file = entry_->slot(slot);
    const std::vector<std::string> sharers = libraryTextSharers(rules, *entry_, file.fileName);
    if (sharers.empty())
        return;
    std::string names;
    for (const std::string& sharer : sharers)
        names += (names.empty() ? "" : ", ") + sharer;
    if (!session_->messages.ask(file.fileName + " is also the text of " + names +
                                ".\nGive this record a file of its own?"))
        return;
    // The own file starts as a copy of the shared text (an edited one, or the file's).
    if (file.untouched && isRegularFile(rules.paths().libraryReadFolder() + "\\" + file.fileName))
        loadLibraryText(file, rules.paths(), session_->messages);
    const std::string own = freeLibraryTextName(rules, file.fileName);
    setName(slot, own);
    ui::TemplateWidget::FillGuard guard(form());
    form().setControlText(kEditIds[slot], ui::decode1252(own));
}

void CIconFilesDialog::onOK() {
    std::array<std::string, IconEntry::SlotCount> taken;
    for (int s = 0; s < IconEntry::SlotCount; ++s)
        if (!takeName(static_cast<IconEntry::Slot>(s), taken[static_cast<std::size_t>(s)]))
            return;
    for (int s = 0; s < IconEntry::SlotCount; ++s) {
        std::string& fileName = entry_->slots[static_cast<std::size_t>(s)].fileName;
        if (fileName != taken[static_cast<std::size_t>(s)]) {
            fileName = taken[static_cast<std::size_t>(s)];
            session_->changed = true;
        }
    }
    done(1);
}

} // namespace velmora
