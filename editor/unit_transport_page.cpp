/*
 * Ties the carry flags, the size and the capacity to their controls and handles the two transport
 * sounds itself, with index 0 for load and 1 for unload in every array. A typed file name waits in
 * files_ under its fileEdited_ mark until storeSoundFiles writes it into the sound entry, while
 * New puts another entry into the sheet's values at once. Showing a sound refreshes files_ from
 * the entry only while the mark is off.
 */
#include "editor/editor_session.h"
#include "editor/unit_flag_pages.h"
#include "editor/unit_flag_sheet.h"
#include "platform/number_format.h"
#include "records/unit_flag_values.h"

namespace velmora {
namespace {

constexpr int kIdBoxes[] = {CUnitTransportPage::kLoadId, CUnitTransportPage::kUnloadId};
constexpr int kFileBoxes[] = {CUnitTransportPage::kLoadFile, CUnitTransportPage::kUnloadFile};
constexpr int kNewButtons[] = {CUnitTransportPage::kLoadNew, CUnitTransportPage::kUnloadNew};

} // namespace

using F = UnitFlags;

CUnitTransportPage::CUnitTransportPage(CUnitFlagSheet& sheet) : UnitFlagPage(148, sheet) {
    flag(1328, &F::canCarrySmallLand);
    flag(1329, &F::canCarryMedLand);
    flag(1330, &F::canCarryLargeLand);
    flag(1331, &F::canCarrySmallAir);
    flag(1332, &F::canCarryMedAir);
    flag(1333, &F::canCarryLargeAir);
    flag(1334, &F::canCarrySmallSpace);
    flag(1335, &F::canCarryMedSpace);
    flag(1336, &F::canCarryLargeSpace);
    fields().radio(1325, &F::size);
    number(kCapacity, &F::transportCapacity);
}

void CUnitTransportPage::forgetFileEdits() {
    fileEdited_ = {};
}

void CUnitTransportPage::showOwn(ui::DataExchange& dx) {
    for (std::size_t i = 0; i < 2; ++i)
        showSound(dx, i);
}

void CUnitTransportPage::showSound(ui::DataExchange& dx, std::size_t i) {
    const TableEntry* sound = values().transportSounds[i];
    std::string id(sound ? sound->id() : std::string_view());
    dx.text(kIdBoxes[i], id);
    // A File box the user changed keeps its text until the sheet is stored.
    if (!fileEdited_[i])
        files_[i] = sound ? sound->value() : std::string_view();
    dx.text(kFileBoxes[i], files_[i]);
}

// Only marked boxes are read; for the others files_ keeps the value taken from the entry.
void CUnitTransportPage::pullOwn(ui::DataExchange& dx) {
    for (std::size_t i = 0; i < 2; ++i)
        if (fileEdited_[i])
            dx.text(kFileBoxes[i], files_[i]);
}

void CUnitTransportPage::updateOwnStates() {
    int capacity = 0;
    // Text that scanInt refuses counts as 0, which disables both File boxes.
    if (!scanInt(controlText(kCapacity).toStdString(), capacity))
        capacity = 0;
    const UnitList& units = session().ruleSet.units;
    for (std::size_t i = 0; i < 2; ++i) {
        const TableEntry* sound = values().transportSounds[i];
        enableControl(kFileBoxes[i], capacity != 0 && sound && sound->id() != "SOUND_ID_NONE");
        // A missing entry can only be mended with one of the unit's own.
        enableControl(kNewButtons[i],
                      !sound || units.referencedAtMostOnce(sound->id(), 0, true) == 0);
    }
}

void CUnitTransportPage::onOwnChange(int id) {
    for (std::size_t i = 0; i < 2; ++i)
        if (id == kFileBoxes[i])
            fileEdited_[i] = true;
}

void CUnitTransportPage::onOwnClick(int id) {
    UnitRecord* unit = flagSheet().unit();
    for (std::size_t i = 0; i < 2; ++i) {
        if (id != kNewButtons[i] || !unit)
            continue;
        // The new entry goes into the sheet's values, but the session is marked as changed right
        // away, without waiting for the sheet to be stored.
        values().transportSounds[i] = &newTransportSound(*unit, i == 1, session().ruleSet.names);
        session().changed = true;
        // Cleared before showSound, which would otherwise keep the name typed for the old sound
        // instead of taking the new entry's value.
        fileEdited_[i] = false;
        {
            // Only this sound's boxes: what is typed into the other File box stays.
            ui::DataExchange dx(*this, false, session().messages);
            showSound(dx, i);
        }
        // The sheet now holds another sound for the unit: that is a change to apply.
        changeHandling();
    }
}

void CUnitTransportPage::storeSoundFiles() {
    for (std::size_t i = 0; i < 2; ++i) {
        TableEntry* sound = values().transportSounds[i];
        // The comparison is with the entry as it is by now: if both slots share one entry and the
        // user typed a.wav for load and b.wav for unload, the load pass writes a.wav, then the
        // unload pass finds a difference and b.wav stays.
        if (fileEdited_[i] && sound && sound->value() != files_[i]) {
            sound->setValue(files_[i]);
            session().changed = true;
        }
    }
    forgetFileEdits();
}

} // namespace velmora
