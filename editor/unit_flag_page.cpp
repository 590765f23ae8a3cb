/*
 * Moves the flag values held by the sheet into a page's controls and back. showValues fills the
 * controls and reads them straight back as a snapshot; pullValues later compares the controls with
 * that snapshot to find what the user edited. Clicks and edits enable Apply and notify the sheet,
 * while OK and Apply take the values before the sheet hears of the button.
 */
#include "editor/unit_flag_page.h"

#include "editor/editor_session.h"
#include "editor/special_effect_dialog.h"
#include "editor/unit_flag_sheet.h"
#include "ui/modal.h"
#include "ui/posted_message.h"

#include <QAbstractButton>

namespace velmora {

namespace {

// The switch that says whether the unit has the special action playing pair.
FlagSwitch UnitFlags::*actionSwitch(SoundEffectPair UnitFlags::*pair) {
    for (const UnitFlagWord& word : unitFlagVocabulary())
        if (word.kind == UnitFlagKind::Action && word.action == pair)
            return word.switchField;
    // Reached when no Action word of the vocabulary has this pair.
    return nullptr;
}

} // namespace

UnitFlagPage::UnitFlagPage(int templateId, CUnitFlagSheet& sheet)
    : PropertyPage(templateId), sheet_(&sheet) {
    connect(this, &TemplateWidget::changed, this, &UnitFlagPage::userChanged);
    connect(this, &TemplateWidget::clicked, this, &UnitFlagPage::userClicked);
}

UnitFlags& UnitFlagPage::values() {
    return sheet_->values();
}

EditorSession& UnitFlagPage::session() {
    return sheet_->session();
}

void UnitFlagPage::decimal(int id, float UnitFlags::*field, int enabledBy) {
    fields_.floating(id, field);
    if (enabledBy != 0)
        enabledBy_.emplace_back(id, enabledBy);
}

void UnitFlagPage::action(int id, SoundEffectPair UnitFlags::*pair, std::string_view word) {
    fields_.check(id, actionSwitch(pair));
    actions_.push_back({id, pair, word});
}

std::vector<std::pair<int, std::string_view>> UnitFlagPage::actionBoxes() const {
    std::vector<std::pair<int, std::string_view>> boxes;
    for (const Action& a : actions_)
        boxes.emplace_back(a.box, a.word);
    return boxes;
}

void UnitFlagPage::showValues() {
    {
        ui::DataExchange dx(*this, false, session().messages);
        fields_.show(dx, values());
        showOwn(dx);
    }
    {
        ui::DataExchange dx(*this, true, session().messages);
        // The snapshot comes from the controls, not from values(), so a number that a box displays
        // in rounded form still compares equal when untouched, and the held value keeps its
        // precision.
        shown_ = fields_.pull(dx, values());
    }
    updateStates();
}

bool UnitFlagPage::pullValues() {
    ui::DataExchange dx(*this, true, session().messages);
    ui::PulledFields pulled = fields_.pull(dx, values());
    fields_.applyChanged(pulled, shown_, values());
    // On failure shown_ stays as it was, so the next attempt compares with the same snapshot, and
    // pullOwn is not reached.
    if (dx.failed())
        return false;
    shown_ = std::move(pulled);
    pullOwn(dx);
    return !dx.failed();
}

void UnitFlagPage::updateStates() {
    // A box whose check box does not exist on the page is disabled.
    for (const auto& [box, check] : enabledBy_)
        enableControl(box, button(check) && button(check)->isChecked());
    updateOwnStates();
}

void UnitFlagPage::onSetActive() {
    showValues();
    onReset();
}

void UnitFlagPage::onReset() {
    updateStates();
    // The sheet decides here, not this page's own edits, so this must follow showValues on
    // activation.
    enableControl(kApply, sheet_->holdsEdits());
}

bool UnitFlagPage::onApply() {
    if (!pullValues())
        return false;
    enableControl(kApply, false);
    return true;
}

bool UnitFlagPage::onEnter() {
    if (isControlEnabled(kApply))
        button(kApply)->click();
    return true;
}

void UnitFlagPage::changeHandling() {
    updateStates();
    enableControl(kApply, true);
    ui::postMessage(sheet_, ui::kChildChanged);
}

void UnitFlagPage::userChanged(int id) {
    changeHandling();
    onOwnChange(id);
}

void UnitFlagPage::userClicked(int id) {
    if (id == kApply || id == kOK) {
        finish(id);
        return;
    }
    if (id == kCancel) {
        // Cancel skips pullValues, so a box with unacceptable text cannot hold it up.
        ui::postMessage(sheet_, ui::kUnitFlagsFinished, kCancel);
        return;
    }
    // A radio group is bound by its first button; every one of them changes the value.
    const ui::ControlTemplate* control = controlTemplate(id);
    if (fields_.marks(id) || (control && control->kind == ui::ControlKind::Radio))
        changeHandling();
    // Only setting the box asks; clearing it leaves the stored sound and effect alone.
    for (const Action& a : actions_)
        if (a.box == id && button(id)->isChecked())
            askSoundAndEffect(a);
    onOwnClick(id);
}

// The dialog's entries become the action's whether it ended with OK or Cancel: an entry
// made with one of its New buttons exists either way. Live flags are left to the store.
void UnitFlagPage::askSoundAndEffect(const Action& action) {
    UnitRecord* unit = sheet_->unit();
    if (!unit)
        return;
    // This reference points into the sheet's values and is written after the modal dialog ends, so
    // those values must stay in place meanwhile.
    SoundEffectPair& pair = values().*action.pair;
    CSpecialEffectDialog dialog(session(), *unit, std::string(action.word), pair.sound, pair.effect,
                                window());
    ui::runModal(dialog);
    pair.sound = dialog.sound();
    pair.effect = dialog.effect();
}

void UnitFlagPage::finish(int button) {
    // When a box cannot be taken, nothing is posted and the sheet does not learn of the click.
    if (!onApply())
        return;
    ui::postMessage(sheet_, ui::kUnitFlagsFinished, button);
}

} // namespace velmora
