/*
 * Shows one action's sound and effect entries, lets each be swapped for a new one, and writes
 * edited values back on OK. The entry pointers are the shared state: New redirects one and redraws
 * its boxes, and onOK writes through whichever pointers are current. Each change to the tables
 * also sets the session's changed flag.
 */
#include "editor/special_effect_dialog.h"

#include "editor/editor_session.h"
#include "records/unit_flag_values.h"
#include "ui/data_exchange.h"

#include <utility>

namespace velmora {
namespace {

constexpr int kSounds = 0;
constexpr int kEffects = 1;

} // namespace

CSpecialEffectDialog::CSpecialEffectDialog(EditorSession& session, const UnitRecord& unit,
                                           std::string actionWord, TableEntry* sound,
                                           TableEntry* effect, QWidget* parent)
    : TemplateDialog(kDialogId, parent), session_(&session), unit_(&unit),
      actionWord_(std::move(actionWord)), sound_(sound), effect_(effect) {
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kSoundNew)
            newSound();
        else if (id == kEffectNew)
            newEffect();
    });
}

void CSpecialEffectDialog::showEntries() {
    showSound();
    showEffect();
}

// Each New fills only its own boxes, so a text typed into the other one stays.
void CSpecialEffectDialog::showSound() {
    // Copied into a local string because the exchange works on strings, not on the entry; a null
    // entry gives empty boxes.
    std::string soundId(sound_ ? sound_->id() : std::string_view());
    std::string soundFile(sound_ ? sound_->value() : std::string_view());
    {
        ui::DataExchange dx(form(), false, session_->messages);
        dx.text(kSoundId, soundId);
        dx.text(kSoundFile, soundFile);
    }
    // A missing entry or SOUND_ID_NONE locks the file box, and onOK relies on that state to decide
    // whether to read it.
    form().enableControl(kSoundFile, sound_ && sound_->id() != "SOUND_ID_NONE");
    // A missing entry can only be mended with one of the unit's own.
    form().enableControl(kSoundNew, !sound_ || session_->ruleSet.units.referencedAtMostOnce(
                                                   sound_->id(), kSounds, true) == 0);
}

void CSpecialEffectDialog::showEffect() {
    std::string effectId(effect_ ? effect_->id() : std::string_view());
    std::string effectValue(effect_ ? effect_->value() : std::string_view());
    {
        ui::DataExchange dx(form(), false, session_->messages);
        dx.text(kEffectId, effectId);
        dx.text(kEffectValue, effectValue);
    }
    form().enableControl(kEffectValue, effect_ && effect_->id() != "SPECEFFECT_NONE");
    // The null test must come first, since the reference count needs the entry's id.
    form().enableControl(kEffectNew, !effect_ || session_->ruleSet.units.referencedAtMostOnce(
                                                     effect_->id(), kEffects, true) == 0);
}

void CSpecialEffectDialog::newSound() {
    sound_ = &newActionSound(*unit_, actionWord_, session_->ruleSet.names);
    // Set at once and not on OK, because the new entry is in the table even if the dialog is
    // cancelled.
    session_->changed = true;
    // Redrawing replaces a file name typed but not yet confirmed with the new entry's value, and
    // works out again whether New is offered.
    showSound();
}

void CSpecialEffectDialog::newEffect() {
    effect_ = &newActionEffect(*unit_, actionWord_, session_->ruleSet.names);
    session_->changed = true;
    showEffect();
}

void CSpecialEffectDialog::onOK() {
    // Read first, then written: a text that cannot be taken leaves both entries as they
    // were and the dialog open.
    std::string soundFile(sound_ ? sound_->value() : std::string_view());
    // Starting from the stored value means a locked box, which is skipped below, compares equal
    // later and writes nothing.
    std::string effectValue(effect_ ? effect_->value() : std::string_view());
    {
        ui::DataExchange dx(form(), true, session_->messages);
        if (form().isControlEnabled(kSoundFile))
            dx.text(kSoundFile, soundFile);
        if (form().isControlEnabled(kEffectValue))
            dx.text(kEffectValue, effectValue);
        if (dx.failed())
            return;
    }
    // If the entry holds "a.wav" and the box "b.wav", the entry is rewritten and the session
    // marked changed; if both hold "a.wav", neither happens. Other references to the same entry
    // see the new value too.
    if (sound_ && sound_->value() != soundFile) {
        sound_->setValue(soundFile);
        session_->changed = true;
    }
    if (effect_ && effect_->value() != effectValue) {
        effect_->setValue(effectValue);
        session_->changed = true;
    }
    finish(ui::kOkButton);
}

} // namespace velmora
