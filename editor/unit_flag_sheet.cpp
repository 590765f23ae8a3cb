/*
 * Keeps one working copy of a unit's flags for the nine pages to share, and moves it in and out of
 * the unit. Loading parses the unit's entries, copies the abilities and refreshes the page in
 * front; storing pulls that page, then rebuilds the entries. Messages posted by the pages set the
 * edit mark and a count of finishes, which takeFinished uses up one by one.
 */
#include "editor/unit_flag_sheet.h"

#include "editor/editor_session.h"
#include "editor/unit_flag_pages.h"
#include "records/unit_flag_values.h"

namespace velmora {

CUnitFlagSheet::CUnitFlagSheet(QWidget& owner, EditorSession& session, ShownUnit shownUnit)
    : ModelessSheet(QStringLiteral("Unit Flags"), &owner, ui::kUnitFlagsFinished),
      session_(&session), shownUnit_(std::move(shownUnit)) {
    // The order must match enum Tab, because flagPage turns a Tab straight into a page index.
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
    const bool unknown = unit_->parseFlags(lookups, session_->messages) != -1;
    // Asked before noteFlagsReported below, which would make these entries count as reported.
    if (unknown && !reported())
        session_->messages.show("Warning:\nSome flags were not recognized");
    noteFlagsReported(*unit_);
    values_ = unit_->abilities;
    transport_->forgetFileEdits();
    // Must precede showValues: the General page works out its selection from the lines listed
    // here.
    general_->fillGovernments();
    if (UnitFlagPage* front = static_cast<UnitFlagPage*>(activePage())) {
        front->showValues();
        front->onReset();
    }
}

bool CUnitFlagSheet::storeFlagSheet() {
    // Only the front page is pulled here; a page that loses the front was pulled by its
    // onKillActive.
    if (auto* front = static_cast<UnitFlagPage*>(activePage()); front && !front->onApply())
        return false;
    if (!unit_)
        return true;
    transport_->storeSoundFiles();
    RuleSet& rules = session_->ruleSet;
    // The words the pages cannot show stay in the unit, after those rebuilt from the pages.
    const std::vector<FlagEntry> unknown =
        unrecognizedFlags(unit_->flags, FlagLookups(rules.names, rules.governments));
    // Rebuilds the unit's entries, so the unknown ones have to be collected before this call.
    storeFlagValues(*unit_, values_, rules.units, rules.governments);
    unit_->flags.insert(unit_->flags.end(), unknown.begin(), unknown.end());
    noteFlagsReported(*unit_);
    changed_ = false;
    return true;
}

void CUnitFlagSheet::noteFlagsReported(const UnitRecord& unit) {
    reportedUnit_ = &unit;
    reportedFlags_ = unit.flags;
}

bool CUnitFlagSheet::reported() const {
    // Needs a unit: loadFlagSheet has already returned when unit_ is null.
    return unit_ == reportedUnit_ && unit_->flags == reportedFlags_;
}

void CUnitFlagSheet::openWindow(QWidget*) {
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
        // Counted before the base class gets the message, so takeFinished can already report it.
        ++finishesOwed_;
    }
    ModelessSheet::onPostedMessage(message, parameter);
}

bool CUnitFlagSheet::queryCancel() {
    ++finishesOwed_;
    return ModelessSheet::queryCancel();
}

} // namespace velmora
