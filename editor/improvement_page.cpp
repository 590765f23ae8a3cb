/*
 * Edits one improvement through its bound boxes and two child windows, and runs a small calculator
 * beside them. Record fields go through the binding table filled in the constructor, while the
 * analysis inputs are moved by hand between their boxes and city_. refreshAnalysis joins the
 * calculator's steps: it pulls the inputs, settles on a government, computes net_ and pushes
 * inputs and results back. Editing an input only enables the Compute button, whose click runs a
 * strict pull before that same refresh. The government is remembered as a bare address, so it is
 * looked up in the rule set again before use.
 */
#include "editor/improvement_page.h"

#include "platform/typed_number.h"
#include "records/government.h"
#include "records/kind_flags_text.h"
#include "records/unit_flags_text.h"
#include "ui/controls.h"
#include "ui/data_exchange.h"

#include <QComboBox>
#include <algorithm>

namespace velmora {

namespace {

std::string buildingIdTaken(const std::string&) {
    return "Sorry, that building ID already exists";
}
std::string iconTaken(const std::string&) {
    return "Sorry, that icon ID already exists";
}

} // namespace

// Filled by position, so the order must follow the fields of PageKind; the two equal icon prefixes
// are newIconPrefix and then iconPrefix.
const PageKind kImprovementPageKind = {
    CImprovementPage::kDialogId,
    "No such improvement!",
    buildingIdTaken,
    iconTaken,
    "IMPROVE_NEW_",
    "New Improvement",
    "ICON_IMPROVE",
    "ICON_IMPROVE",
    "improvement",
};

CImprovementPage::CImprovementPage(EditorSession& session)
    : KindPage(session, session.ruleSet.improvements, kImprovementPageKind),
      text_(*this, session.messages,
            FlagsTextHooks{FlagFile::Improve, [this] { return flagsToText(record().flags); },
                           [this](std::string_view text) {
                               textToFlags(text, record(), messages());
                               // Told once: the window refilled from these entries says no more.
                               flags_.noteFlagsReported(record());
                           }}),
      flags_(*this, session.messages, [this] {
          // record() dereferences the current record, so an empty page has to be caught here and
          // reported as null.
          return currentRecord() ? &record() : static_cast<ImprovementRecord*>(nullptr);
      }) {
    fields()
        .integer(kCost, &ImprovementRecord::productionCost)
        .integer(kUpkeep, &ImprovementRecord::upkeep)
        .text(kDescription, &ImprovementRecord::description)
        .shows(shownField(improvementFields(), &ImprovementRecord::description));
    // The text window first: stored together, the boxes the user changed in the visual
    // window go over the text.
    children().add(text_);
    children().add(flags_);
    connectAnalysis();
}

void CImprovementPage::connectAnalysis() {
    connect(this, &TemplateWidget::spun, this, [this](int id, bool) {
        if (id == kRateSpin)
            enableControl(kCompute, true);
    });
    connect(this, &TemplateWidget::selected, this, [this](int id) {
        if (id == kGovernment)
            enableControl(kCompute, true);
    });
    connect(this, &TemplateWidget::focusOut, this, [this](int id) {
        if (id == kGovernment)
            leaveGovernment();
    });
}

// The cast relies on this page being built over the improvements list. The result points into the
// record itself, so it is good only while that record exists.
RecordPage::AdvanceRefs CImprovementPage::enablingRefs(RuleRecord& record) {
    auto& improvement = static_cast<ImprovementRecord&>(record);
    return {&improvement.enablingAdvances, &improvement.enablingAdvanceIds};
}

RecordPage::AdvanceRefs CImprovementPage::obsoleteRefs(RuleRecord& record) {
    auto& improvement = static_cast<ImprovementRecord&>(record);
    return {&improvement.obsoleteAdvances, &improvement.obsoleteAdvanceIds};
}

void CImprovementPage::onSetActive() {
    enableControl(kCompute, false);
    KindPage::onSetActive();
}

// The government is missing here because its list reports through the selected and focusOut
// signals. Result boxes are left out too, so writing them does not enable Compute.
void CImprovementPage::onControlChanged(int id) {
    switch (id) {
    case kCitySize:
    case kCrime:
    case kGoldPerPop:
    case kSciencePerPop:
    case kProductionPerPop:
    case kFoodPerPop:
    case kRate: // a typed rate is an input like the others
        enableControl(kCompute, true);
        break;
    default:
        break;
    }
}

void CImprovementPage::onControlClicked(int id) {
    if (id == kFlagsText)
        children().toggle(text_);
    else if (id == kFlagsVisual)
        children().toggle(flags_);
    else if (id == kCompute)
        computeNetEffects();
}

void CImprovementPage::showOwnFields() {
    refreshAnalysis();
}

void CImprovementPage::storeOwnFields() {
    // Text that names no government stores null, and the next refreshAnalysis then falls back to
    // the first government in the list.
    analysisGovernment_ = governmentNamed(controlText(kGovernment));
}

GovernmentRecord* CImprovementPage::analysisGovernment() {
    // Compared as an address only: the government may have been deleted since it was
    // chosen, or the rule set reloaded.
    GovernmentList& governments = ruleSet().governments;
    for (int i = 0; i < governments.size(); ++i)
        if (&governments.at(i) == analysisGovernment_)
            return &governments.at(i);
    return nullptr;
}

// Matches the exact bytes of the display name; when two governments share a name, the first in the
// list is taken. Null means the text could not be turned into bytes or nothing matched.
GovernmentRecord* CImprovementPage::governmentNamed(const QString& text) {
    std::string name;
    if (!itemBytes(text, name))
        return nullptr;
    GovernmentList& governments = ruleSet().governments;
    for (int i = 0; i < governments.size(); ++i)
        if (governments.at(i).displayName() == name)
            return &governments.at(i);
    return nullptr;
}

namespace {

// Parses into a local first, so text that is not a number leaves value as it was.
void takeQuietly(const QString& text, int& value) {
    int typed = 0;
    if (parseTypedInt(text.toStdString(), typed) == TypedNumber::Ok)
        value = typed;
}

void takeQuietly(const QString& text, float& value) {
    float typed = 0;
    if (parseTypedFloat(text.toStdString(), typed) == TypedNumber::Ok)
        value = typed;
}

} // namespace

void CImprovementPage::pullAnalysisQuietly() {
    takeQuietly(controlText(kCitySize), city_.citySize);
    takeQuietly(controlText(kCrime), city_.crimePercent);
    takeQuietly(controlText(kGoldPerPop), city_.goldPerCitizen);
    takeQuietly(controlText(kSciencePerPop), city_.sciencePerCitizen);
    takeQuietly(controlText(kProductionPerPop), city_.productionPerCitizen);
    takeQuietly(controlText(kFoodPerPop), city_.foodPerCitizen);
    takeQuietly(controlText(kRate), city_.scienceRate);
}

bool CImprovementPage::pullAnalysisReporting() {
    ui::DataExchange dx(*this, true, messages());
    // Read into a copy so that the pull is all or nothing: if the crime box cannot be read, a new
    // city size typed beside it does not reach city_ either.
    AnalysisInputs typed = city_;
    dx.integer(kCitySize, typed.citySize);
    dx.integer(kCrime, typed.crimePercent);
    dx.floating(kGoldPerPop, typed.goldPerCitizen);
    dx.floating(kSciencePerPop, typed.sciencePerCitizen);
    dx.floating(kProductionPerPop, typed.productionPerCitizen);
    dx.floating(kFoodPerPop, typed.foodPerCitizen);
    dx.integer(kRate, typed.scienceRate);
    if (dx.failed())
        return false;
    city_ = typed;
    return true;
}

// Writes the inputs back as well as the results, so a box whose text could not be read shows the
// last good value again.
void CImprovementPage::pushAnalysis() {
    ui::DataExchange dx(*this, false, messages());
    dx.integer(kCitySize, city_.citySize);
    dx.integer(kCrime, city_.crimePercent);
    dx.floating(kGoldPerPop, city_.goldPerCitizen);
    dx.floating(kSciencePerPop, city_.sciencePerCitizen);
    dx.floating(kProductionPerPop, city_.productionPerCitizen);
    dx.floating(kFoodPerPop, city_.foodPerCitizen);
    dx.integer(kRate, city_.scienceRate);
    dx.integer(kNetGold, net_.gold);
    dx.integer(kNetScience, net_.science);
    dx.integer(kNetFood, net_.food);
    dx.integer(kNetProduction, net_.production);
    dx.integer(kNetPollution, net_.pollution);
    dx.floating(kNetHappy, net_.happy);
}

void CImprovementPage::fillGovernmentList() {
    QComboBox* list = comboBox(kGovernment);
    list->clear();
    for (const auto& government : ruleSet().governments.records)
        list->addItem(shownText(government->displayName()));
    const GovernmentRecord* government = analysisGovernment();
    // Set after the items are added, because a combo box makes the first item added to an empty
    // list current, which would otherwise leave that name in the box.
    list->setEditText(government ? shownText(government->displayName()) : QString());
}

void CImprovementPage::setRateRange(int maximum) {
    if (ui::UpDown* spin = upDown(kRateSpin))
        spin->setRange(0, std::max(0, maximum));
}

// The boxes are pulled before anything is written, or the final push would overwrite what the user
// typed with the old city_ values.
void CImprovementPage::refreshAnalysis() {
    FillGuard guard(*this);
    pullAnalysisQuietly();
    if (!analysisGovernment()) {
        GovernmentList& governments = ruleSet().governments;
        analysisGovernment_ = governments.size() == 0 ? nullptr : &governments.at(0);
    }
    fillGovernmentList();
    if (const GovernmentRecord* government = analysisGovernment()) {
        const int cap = maxSciencePercent(*government);
        // With a cap of 60, a rate of 80 becomes 60 and a rate of 40 stays. A negative cap counts
        // as 0, since std::clamp needs an upper bound no lower than the lower one.
        city_.scienceRate = std::clamp(city_.scienceRate, 0, std::max(0, cap));
        setRateRange(city_.scienceRate);
        if (currentRecord())
            net_ = velmora::computeNetEffects(city_, *government, record());
    }
    pushAnalysis();
}

void CImprovementPage::computeNetEffects() {
    // Disabled even when the pull then fails; changing an input enables it again.
    enableControl(kCompute, false);
    if (!pullAnalysisReporting())
        return;
    // A name that matches nothing keeps the earlier government, and refreshAnalysis then puts that
    // one's name back in the box.
    if (GovernmentRecord* government = governmentNamed(controlText(kGovernment))) {
        analysisGovernment_ = government;
        setRateRange(maxSciencePercent(*government));
    }
    refreshAnalysis();
}

void CImprovementPage::leaveGovernment() {
    GovernmentRecord* government = governmentNamed(controlText(kGovernment));
    if (!government)
        return; // the government and the rate stay as they were
    // Must come before the rate is set: the pull also reads the rate box, and afterwards it would
    // replace the new cap with the old rate.
    pullAnalysisQuietly();
    analysisGovernment_ = government;
    const int cap = std::max(0, maxSciencePercent(*government));
    // The rate jumps to the cap rather than being limited by it: leaving the box with a government
    // capped at 70 turns a rate of 30 into 70. The net effects are not recomputed here.
    city_.scienceRate = cap;
    setRateRange(cap);
    if (ui::UpDown* spin = upDown(kRateSpin))
        spin->setPosition(cap); // written into the rate box, a change like a press
}

} // namespace velmora
