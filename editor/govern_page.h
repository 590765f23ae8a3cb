#pragma once
// The Governments page: one government at a time with its production and research
// coefficients, its five ranks and the three citizen expectations; the rest of its
// numbers are edited in the More... and War & Happiness dialogs.

#include "editor/kind_page.h"

namespace velmora {

class CGovernPage : public KindPage<GovernmentRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 137;
    static constexpr int kProductionCoef = 1122;
    static constexpr int kPollutionCoef = 1109;
    static constexpr int kPollutionUnhappyCoef = 1110;
    static constexpr int kMore = 1123;
    static constexpr int kKnowledgeCoef = 1108;
    static constexpr int kGoldCoef = 1125;
    static constexpr int kMaxScienceRate = 1124;
    static constexpr int kGrowthRank = 1153;
    static constexpr int kProductionRank = 1154;
    static constexpr int kScienceRank = 1155;
    static constexpr int kGoldRank = 1156;
    static constexpr int kMilitaryRank = 1157;
    static constexpr int kWorkdayExpectation = 1102;
    static constexpr int kWorkdayCoef = 1103;
    static constexpr int kWagesExpectation = 1104;
    static constexpr int kWagesCoef = 1105;
    static constexpr int kRationsExpectation = 1106;
    static constexpr int kRationsCoef = 1107;
    static constexpr int kWarHappiness = 1138;

    // The positions of the expectation sliders.
    static constexpr int kExpectationMin = -2, kExpectationMax = 2;

    explicit CGovernPage(EditorSession& session);

    // The two dialogs of the rest of the government's numbers.
    void editMoreProduction();
    void editWarHappiness();

protected:
    void onControlClicked(int id) override;
    AdvanceRefs enablingRefs(RuleRecord& record) override;
    AdvanceRefs obsoleteRefs(RuleRecord& record) override;

private:
    void bindFields();
    // Runs a dialog that edits the government in place; what it changed marks the page.
    template <class Dialog> void editInDialog();
};

extern const PageKind kGovernPageKind;

} // namespace velmora
