#include "editor/govern_page.h"

#include "editor/more_production_dialog.h"
#include "editor/war_happiness_dialog.h"
#include "ui/modal.h"

#include <algorithm>

namespace velmora {

namespace {

std::string governIdTaken(const std::string&) {
    return "Sorry, that government ID already exists";
}
std::string governIconTaken(const std::string&) {
    return "Sorry, that icon ID already exists";
}

using G = GovernmentRecord;

} // namespace

// New gives the copy the record kind's own icon prefix; the icon New button the page's.
const PageKind kGovernPageKind = {
    CGovernPage::kDialogId,
    "No such government!",
    governIdTaken,
    governIconTaken,
    "GOV_NEW_",
    "New Government",
    "ICON_GOV",
    "ICON_GOVERN",
    "government",
};

CGovernPage::CGovernPage(EditorSession& session)
    : KindPage(session, session.ruleSet.governments, kGovernPageKind) {
    bindFields();
}

void CGovernPage::bindFields() {
    // The slider exchange keeps a rank or an expectation outside the slider's range as
    // the file has it until the user moves that slider.
    fields()
        .floating(kProductionCoef, &G::productionCoef)
        .floating(kPollutionCoef, &G::pollutionCoef)
        .floating(kPollutionUnhappyCoef, &G::pollutionUnhappyCoef)
        .floating(kKnowledgeCoef, &G::knowledgeCoef)
        .floating(kGoldCoef, &G::goldCoef)
        .floating(kMaxScienceRate, &G::maxScienceRate)
        .slider(kGrowthRank, &G::govGrowthRank)
        .slider(kProductionRank, &G::govProductionRank)
        .slider(kScienceRank, &G::govScienceRank)
        .slider(kGoldRank, &G::govGoldRank)
        .slider(kMilitaryRank, &G::govMilitaryRank)
        // The workday slider shows the expectation with its sign reversed. The value is
        // clamped first: negating one read as INT_MIN would overflow. An untouched slider
        // then stores nothing, since its position is what the record gives.
        .add<int>(
            kWorkdayExpectation, ui::FieldKind::Slider,
            [](const G& g) {
                return -std::clamp(g.workdayExpectation, kExpectationMin, kExpectationMax);
            },
            [](G& g, const int& position) { g.workdayExpectation = -position; })
        .floating(kWorkdayCoef, &G::workdayCoef)
        .slider(kWagesExpectation, &G::wagesExpectation)
        .floating(kWagesCoef, &G::wagesCoef)
        .slider(kRationsExpectation, &G::rationsExpectation)
        .floating(kRationsCoef, &G::rationsCoef);
}

void CGovernPage::onControlClicked(int id) {
    if (id == kMore)
        editMoreProduction();
    else if (id == kWarHappiness)
        editWarHappiness();
}

template <class Dialog> void CGovernPage::editInDialog() {
    if (!currentRecord())
        return;
    Dialog dialog(session(), record(), this);
    // The dialog wrote into the record; the mark keeps the page's Apply and the sheet's
    // question about unsaved work aware of it.
    if (ui::runModal(dialog) == 1 && dialog.changedRecord())
        markModified();
}

void CGovernPage::editMoreProduction() {
    editInDialog<CMoreProductionDialog>();
}

void CGovernPage::editWarHappiness() {
    editInDialog<CWarHappinessDialog>();
}

RecordPage::AdvanceRefs CGovernPage::enablingRefs(RuleRecord& record) {
    auto& government = static_cast<G&>(record);
    return {&government.enablingAdvances, &government.enablingAdvanceIds};
}

RecordPage::AdvanceRefs CGovernPage::obsoleteRefs(RuleRecord& record) {
    auto& government = static_cast<G&>(record);
    return {&government.obsoleteAdvances, &government.obsoleteAdvanceIds};
}

} // namespace velmora
