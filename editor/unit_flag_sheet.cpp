/*
 * Moves a unit's ability flags between its record and the sheet's pages by way of two copies:
 * values_, which the pages edit, and filled_, which keeps the state at filling. Loading parses the
 * unit's entries and sets both copies; storing parses the entries anew and merges in what differs
 * between the copies. Messages posted to the sheet set and clear the changed mark, and finishes
 * are counted so that takeFinished can hand them out one at a time.
 */
#include "editor/unit_flag_sheet.h"

#include "core/recording_messages.h"
#include "editor/editor_session.h"
#include "editor/unit_flag_pages.h"
#include "records/unit_flag_values.h"

namespace velmora {

CUnitFlagSheet::CUnitFlagSheet(QWidget& owner, EditorSession& session, ShownUnit shownUnit)
    : ModelessSheet(QStringLiteral("Unit Flags"), &owner, ui::kUnitFlagsFinished),
      session_(&session), shownUnit_(std::move(shownUnit)) {
    // The order must match Tab, since flagPage turns a Tab straight into a page index.
    addPage(new CUnitCombatPage(*this));
    addPage(new CUnitCityPage(*this));
    transport_ = new CUnitTransportPage(*this);
    addPage(transport_);
    addPage(new CUnitTerrorPage(*this));
    addPage(new CUnitReligiousPage(*this));
    addPage(new CUnitTradePage(*this));
    addPage(new CUnitSpacePage(*this));
    addPage(new CUnitSpecialPage(*this));
    general_ = new CUnitGeneralPage(*this);
    addPage(general_);
}

UnitFlagPage& CUnitFlagSheet::flagPage(Tab tab) const {
    return static_cast<UnitFlagPage&>(*page(static_cast<int>(tab)));
}

void CUnitFlagSheet::loadFlagSheet() {
    unit_ = shownUnit_ ? shownUnit_() : nullptr;
    changed_ = false;
    if (!unit_)
        return;
    const FlagLookups lookups(session_->ruleSet.names, session_->ruleSet.governments);
    notice_.parse(*unit_, session_->messages,
                  [&](Messages& messages) { return unit_->parseFlags(lookups, messages); });
    values_ = unit_->abilities;
    filled_ = values_;
    // Has to come before showValues: a File box still marked as edited would keep the text typed
    // for the previous unit.
    transport_->forgetFileEdits();
    general_->fillGovernments();
    if (UnitFlagPage* front = static_cast<UnitFlagPage*>(activePage())) {
        front->showValues();
        front->onReset();
    }
}

bool CUnitFlagSheet::storeFlagSheet() {
    // Comes first, so that a box that cannot be taken stops the store before the unit or a sound
    // entry is written.
    if (auto* front = static_cast<UnitFlagPage*>(activePage()); front && !front->onApply())
        return false;
    if (!unit_)
        return true;
    transport_->storeSoundFiles();
    RuleSet& rules = session_->ruleSet;
    // The unit's entries as they are now come first (they were told about when they came),
    // then what the user changed in the pages.
    std::vector<FlagEntry> unknown;
    // Takes the parse's messages and is never read, so storing shows no warning.
    RecordingMessages told;
    unit_->parseFlags(FlagLookups(rules.names, rules.governments), told, &unknown);
    // A value edited in the sheet wins, the others stay as the unit has them now: with 2 at
    // filling and 3 in the unit since, a sheet still at 2 leaves 3, while a sheet at 4 stores 4.
    storeFlagValues(*unit_, carryFlagEdits(filled_, values_, unit_->abilities), rules.units,
                    rules.governments);
    unit_->flags.insert(unit_->flags.end(), unknown.begin(), unknown.end());
    values_ = unit_->abilities;
    filled_ = values_;
    noteFlagsReported(*unit_);
    changed_ = false;
    return true;
}

void CUnitFlagSheet::noteFlagsReported(const UnitRecord& unit) {
    notice_.note(unit);
}

void CUnitFlagSheet::openWindow(QWidget*) {
    // A finish left over from an earlier opening must not be taken for one of this opening.
    finishesOwed_ = 0;
    changed_ = false;
    ModelessSheet::openWindow();
}

void CUnitFlagSheet::closeWindow() {
    ModelessSheet::closeWindow();
    changed_ = false;
    finishesOwed_ = 0;
}

bool CUnitFlagSheet::takeFinished() {
    if (finishesOwed_ == 0)
        return false;
    --finishesOwed_;
    return true;
}

void CUnitFlagSheet::onPostedMessage(int message, int parameter) {
    if (message == ui::kChildChanged) {
        changed_ = true;
    } else if (message == ui::kUnitFlagsFinished) {
        if (parameter != ui::kCancelButton)
            changed_ = false;
        ++finishesOwed_;
    }
    ModelessSheet::onPostedMessage(message, parameter);
}

bool CUnitFlagSheet::queryCancel() {
    ++finishesOwed_;
    return ModelessSheet::queryCancel();
}

} // namespace velmora
