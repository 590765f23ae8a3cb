/*
 * Shows the file name of each of a unit's sounds in a box and, on OK, writes back those whose text
 * differs from what was shown. onInitDialog keeps the values in shown_ and onOK compares against
 * them, so the boxes must have been filled before OK is handled.
 */
#include "editor/unit_sounds_dialog.h"

#include "records/unit_media_edits.h"
#include "ui/data_exchange.h"
#include "ui/windows1252.h"

namespace velmora {
namespace {

// In the order of UnitRecord::Sound.
constexpr int kEditIds[UnitRecord::SoundCount] = {1082, 1083, 1084, 1085, 1086,
                                                  1044, 1088, 1089, 1087};

} // namespace

int CUnitSoundsDialog::editId(UnitRecord::Sound sound) {
    // The ids do not follow the slots: slot 4 has 1086 but slot 5 has 1044, so an id has to be
    // looked up, not computed.
    return kEditIds[sound];
}

CUnitSoundsDialog::CUnitSoundsDialog(EditorSession& session, UnitRecord& unit, QWidget* parent)
    : TemplateDialog(kDialogId, parent), session_(&session), unit_(&unit) {}

void CUnitSoundsDialog::onInitDialog() {
    ui::TemplateWidget::FillGuard guard(form());
    for (std::size_t slot = 0; slot < shown_.size(); ++slot) {
        const TableEntry* entry = unit_->soundEntries[slot];
        shown_[slot] = entry ? entry->value() : std::string_view();
        form().setControlText(kEditIds[slot], ui::decode1252(shown_[slot]));
        form().enableControl(kEditIds[slot], entry != nullptr);
    }
}

void CUnitSoundsDialog::onOK() {
    // Gathered here and written together after the loop, so one name that cannot be encoded leaves
    // every sound entry as it was and the dialog open.
    SoundValueEdits edits;
    for (std::size_t slot = 0; slot < shown_.size(); ++slot) {
        const int id = kEditIds[slot];
        const QString text = form().controlText(id);
        if (!unit_->soundEntries[slot] || text == ui::decode1252(shown_[slot]))
            continue; // untouched: its bytes stay, and it overwrites no other box's edit
        std::string bytes;
        if (!ui::encodeForFile(text, ui::TextRule::Value, bytes)) {
            session_->messages.show(
                ui::unwritableTextMessage(form().fieldLabel(id), text, ui::TextRule::Value));
            form().control(id)->setFocus();
            return;
        }
        edits[slot] = std::move(bytes);
    }
    if (setSoundValues(*unit_, edits))
        session_->changed = true;
    done(1);
}

} // namespace velmora
