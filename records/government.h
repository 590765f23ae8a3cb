#pragma once
// Governments: the records of govern.txt, some sixty numbers each, with the advances that
// enable a government and make it obsolete.

#include "core/messages.h"
#include "core/packed_string_list.h"
#include "records/advance.h"
#include "records/field_table.h"
#include "records/record_list.h"
#include "records/rule_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Fields are named after their keys in govern.txt and declared in the order written.
// The common field cost is not used by governments.
struct GovernmentRecord : RuleRecord {
    float workdayCoef = 1.0f;
    int workdayExpectation = 0;
    float wagesCoef = 1.0f;
    int wagesExpectation = 0;
    float rationsCoef = 1.0f;
    int rationsExpectation = 0;
    float knowledgeCoef = 1.0f;
    float pollutionCoef = 1.0f;
    float pollutionUnhappyCoef = 0.0f;
    float conquestDistress = 0.0f;
    float conquestDistressDecay = 1.0f;
    float empireDistanceScale = 0.0f;
    int minEmpireDistance = 1;
    int maxEmpireDistance = 10000;
    int tooManyCitiesThreshold = 1000;
    float tooManyCitiesCoefficient = 1.0f;
    int maxMartialLawUnits = 1;
    float martialLawEffect = 1.0f;
    float martialLawThreshold = 80.0f;
    int atHomeRadius = 2;
    float overseasCoef = 0.0f;
    float overseasDefeatDecay = 1.0f;
    float overseasDefeatCoef = 1.0f;
    float homeDefeatDecay = 1.0f;
    float homeDefeatCoef = 1.0f;
    float crimeCoef = 1.0f;
    float crimeOffset = 85.0f;
    int professionalUnits = 0;
    int turnsToNewReadiness = 1;
    float readyPeaceCoef = 1.0f;
    float readyPeaceHp = 1.0f;
    float readyAlertCoef = 1.0f;
    float readyAlertHp = 1.0f;
    float readyWarCoef = 1.0f;
    float readyWarHp = 1.0f;
    float goldCoef = 1.0f;
    float productionCoef = 1.0f;
    // References as resolved, identifiers as read (ENABLING_ADVANCE, OBSOLETE_ADVANCE).
    std::vector<AdvanceRecord*> enablingAdvances;
    PackedStringList enablingAdvanceIds;
    std::vector<AdvanceRecord*> obsoleteAdvances;
    PackedStringList obsoleteAdvanceIds;
    int govGrowthRank = 1;
    int govProductionRank = 1;
    int govScienceRank = 1;
    int govGoldRank = 1;
    int govMilitaryRank = 1;
    float maxScienceRate = 1.0f;
    float unitRushModifier = 1.0f;
    float buildingRushModifier = 1.0f;
    float wonderRushModifier = 1.0f;
    float endGameRushModifier = 1.0f;
    int maxIncomingTrade = 1;
    int maxOutgoingTrade = 1;
    float infrastructureCoefficient = 1.0f;
    float capitalizationCoefficient = 1.0f;
    int warDiscontentMaxUnits = 1;
    float warDiscontentPerUnit = 1.0f;
    int isEcotopia = 0;

    // The common part, every number, IS_ECOTOPIA and the advance references; the
    // identifier lists are rebuilt from the copied references.
    void copyFrom(const GovernmentRecord& other);
};

// Every field of govern.txt, in the order written.
FieldTable<GovernmentRecord> governmentFields();

class GovernmentList : public TypedRecordList<GovernmentRecord> {
public:
    GovernmentList(Messages& messages, AdvanceList& advances)
        : TypedRecordList<GovernmentRecord>(messages), advances_(&advances) {}

    AdvanceList& advances() { return *advances_; }

    // 1 when read or when the file cannot be opened (list unchanged), 0 when the text
    // breaks the grammar or has no tokens (the records read so far stay).
    int readGovernmentFile(std::string_view path);
    // readGovernmentFile in two halves: the parse touches nothing shared.
    static ParsedRecords parseGovernmentFile(std::string_view path);
    int takeGovernmentFile(ParsedRecords parsed);
    // 1 when written, 0 when the file cannot be created.
    int writeGovernmentFile(std::string_view path);

    // Fills the enabling and obsolete references (enabling advances get the government
    // as a dependent). Identifiers naming no advance are skipped; reports no record, so
    // the result is always null.
    GovernmentRecord* resolveAdvances();
    // Empties both reference lists of every government; the identifiers stay.
    void unlinkAdvances();

private:
    AdvanceList* advances_;
};

} // namespace velmora
