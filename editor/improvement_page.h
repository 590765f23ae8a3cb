#pragma once
// The Improvements page: one improvement at a time with its cost, upkeep and description,
// its flags as text or in the Improvement Flags window, and the Improvement Analysis, a
// small calculator of what the improvement shown changes in a sample city under a chosen
// government. The analysis belongs to the page: its boxes keep their values from record
// to record and never mark the page.

#include "editor/flags_text_dialog.h"
#include "editor/improvement_flags_dialog.h"
#include "editor/kind_page.h"
#include "records/improvement_analysis.h"

namespace velmora {

class CImprovementPage : public KindPage<ImprovementRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 141;
    static constexpr int kCost = 1008;
    static constexpr int kUpkeep = 1154;
    static constexpr int kDescription = 1009;
    static constexpr int kFlagsText = 1060;
    static constexpr int kFlagsVisual = 1064;
    // The analysis inputs.
    static constexpr int kCitySize = 1158;
    static constexpr int kCrime = 1198;
    static constexpr int kGoldPerPop = 1159;
    static constexpr int kSciencePerPop = 1220;
    static constexpr int kProductionPerPop = 1160;
    static constexpr int kFoodPerPop = 1223;
    static constexpr int kGovernment = 1161;
    static constexpr int kRate = 1226;
    static constexpr int kRateSpin = 1227;
    static constexpr int kCompute = 1229;
    // Its results.
    static constexpr int kNetGold = 1163;
    static constexpr int kNetScience = 1164;
    static constexpr int kNetFood = 1177;
    static constexpr int kNetProduction = 1165;
    static constexpr int kNetPollution = 1221;
    static constexpr int kNetHappy = 1166;

    explicit CImprovementPage(EditorSession& session);

    CFlagsTextDialog& flagsTextDialog() { return text_; }
    CImprovementFlagsDialog& flagsDialog() { return flags_; }
    // The government the analysis runs under, while it is still one of the rule set.
    GovernmentRecord* analysisGovernment();

    // Takes the analysis inputs from their boxes (a box that holds no number keeps its
    // value), the government list afresh, the rate within the government's cap, and
    // computes the net effects of the improvement shown; without a government the results
    // stay as they are.
    void refreshAnalysis();
    // "Compute Net Effects": as refreshAnalysis, under the government named in its box,
    // after telling the user about a box that holds no number.
    void computeNetEffects();

    void onSetActive() override;

protected:
    void showOwnFields() override;
    void storeOwnFields() override;
    AdvanceRefs enablingRefs(RuleRecord& record) override;
    AdvanceRefs obsoleteRefs(RuleRecord& record) override;
    void onControlChanged(int id) override;
    void onControlClicked(int id) override;

private:
    void connectAnalysis();
    void pullAnalysisQuietly();
    bool pullAnalysisReporting();
    void pushAnalysis();
    void fillGovernmentList();
    GovernmentRecord* governmentNamed(const QString& text);
    // Leaving the Government box: a government it names takes the rate to its cap.
    void leaveGovernment();
    void setRateRange(int maximum);

    CFlagsTextDialog text_;
    CImprovementFlagsDialog flags_;
    AnalysisInputs city_;
    NetEffects net_;
    const GovernmentRecord* analysisGovernment_ = nullptr;
};

extern const PageKind kImprovementPageKind;

} // namespace velmora
