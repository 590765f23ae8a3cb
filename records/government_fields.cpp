// The fields of govern.txt, in the order written.

#include "records/government.h"
#include "records/record_file_support.h"

#include <array>

namespace velmora {

namespace {

using G = GovernmentRecord;

// Takes the row by value and hands back the changed copy, so it can wrap a row builder inside the
// constant table. The row keeps a view of the heading, not its characters, so the text must
// outlive the table, as a string literal does. appendFieldLines puts the heading out before it
// tests writtenWhen, so a heading would appear even where the row's own line is left out.
constexpr FieldRow<G> withHeading(FieldRow<G> row, std::string_view heading) {
    row.heading = heading;
    return row;
}

// Row order decides only the layout of the written file; reading finds a row by its key. A member
// without a row here is neither read, written nor copied by the table functions, and of two rows
// with one key only the first would be read. A trailing true puts a blank line after the row.
// EMPIRE_DISTANCE_SCALE is the one number written with six fixed decimals: 0.00005 comes out as
// 0.000050, where the general form would give 5e-05, and digits past the sixth decimal are lost.
constexpr std::array kGovernmentFields = {
    floatField("WORKDAY_COEF", &G::workdayCoef),
    intField("WORKDAY_EXPECTATION", &G::workdayExpectation, true),
    floatField("WAGES_COEF", &G::wagesCoef),
    intField("WAGES_EXPECTATION", &G::wagesExpectation, true),
    floatField("RATIONS_COEF", &G::rationsCoef),
    intField("RATIONS_EXPECTATION", &G::rationsExpectation, true),
    floatField("KNOWLEDGE_COEF", &G::knowledgeCoef),
    floatField("POLLUTION_COEF", &G::pollutionCoef),
    floatField("POLLUTION_UNHAPPY_COEF", &G::pollutionUnhappyCoef),

    withHeading(floatField("CONQUEST_DISTRESS", &G::conquestDistress),
                "\n#### Happiness Coefficients ####\n"),
    floatField("CONQUEST_DISTRESS_DECAY", &G::conquestDistressDecay),
    floatField("EMPIRE_DISTANCE_SCALE", &G::empireDistanceScale, false, NumberForm::Fixed6),
    intField("MIN_EMPIRE_DISTANCE", &G::minEmpireDistance),
    intField("MAX_EMPIRE_DISTANCE", &G::maxEmpireDistance, true),
    intField("TOO_MANY_CITIES_THRESHOLD", &G::tooManyCitiesThreshold),
    floatField("TOO_MANY_CITIES_COEFFICIENT", &G::tooManyCitiesCoefficient),
    intField("MAX_MARTIAL_LAW_UNITS", &G::maxMartialLawUnits),
    floatField("MARTIAL_LAW_EFFECT", &G::martialLawEffect),
    floatField("MARTIAL_LAW_THRESHOLD", &G::martialLawThreshold, true),
    intField("AT_HOME_RADIUS", &G::atHomeRadius),
    floatField("OVERSEAS_COEF", &G::overseasCoef, true),
    floatField("OVERSEAS_DEFEAT_DECAY", &G::overseasDefeatDecay),
    floatField("OVERSEAS_DEFEAT_COEF", &G::overseasDefeatCoef),
    floatField("HOME_DEFEAT_DECAY", &G::homeDefeatDecay),
    floatField("HOME_DEFEAT_COEF", &G::homeDefeatCoef, true),
    floatField("CRIME_COEF", &G::crimeCoef),
    floatField("CRIME_OFFSET", &G::crimeOffset, true),
    intField("PROFESSIONAL_UNITS", &G::professionalUnits),
    intField("TURNS_TO_NEW_READINESS", &G::turnsToNewReadiness, true),
    floatField("READY_PEACE_COEF", &G::readyPeaceCoef),
    floatField("READY_PEACE_HP", &G::readyPeaceHp, true),
    floatField("READY_ALERT_COEF", &G::readyAlertCoef),
    floatField("READY_ALERT_HP", &G::readyAlertHp, true),
    floatField("READY_WAR_COEF", &G::readyWarCoef),
    floatField("READY_WAR_HP", &G::readyWarHp),
    floatField("GOLD_COEF", &G::goldCoef),
    floatField("PRODUCTION_COEF", &G::productionCoef),

    enablingAdvanceField<G, AdvanceCopy::ByReference>(),
    obsoleteAdvanceField<G, AdvanceCopy::ByReference>(true),
    iconField<G>("GOV_DEFAULT_ICON"),

    intField("GOV_GROWTH_RANK", &G::govGrowthRank),
    intField("GOV_PRODUCTION_RANK", &G::govProductionRank),
    intField("GOV_SCIENCE_RANK", &G::govScienceRank),
    intField("GOV_GOLD_RANK", &G::govGoldRank),
    intField("GOV_MILITARY_RANK", &G::govMilitaryRank, true),
    floatField("MAX_SCIENCE_RATE", &G::maxScienceRate),
    floatField("UNIT_RUSH_MODIFIER", &G::unitRushModifier),
    floatField("BUILDING_RUSH_MODIFIER", &G::buildingRushModifier),
    floatField("WONDER_RUSH_MODIFIER", &G::wonderRushModifier),
    floatField("END_GAME_RUSH_MODIFIER", &G::endGameRushModifier, true),
    intField("MAX_INCOMING_TRADE", &G::maxIncomingTrade),
    intField("MAX_OUTGOING_TRADE", &G::maxOutgoingTrade),
    floatField("INFRASTRUCTURE_COEFFICIENT", &G::infrastructureCoefficient),
    floatField("CAPITALIZATION_COEFFICIENT", &G::capitalizationCoefficient),
    intField("WAR_DISCONTENT_MAX_UNITS", &G::warDiscontentMaxUnits),
    floatField("WAR_DISCONTENT_PER_UNIT", &G::warDiscontentPerUnit),
    flagWordField<G, &G::isEcotopia>("IS_ECOTOPIA"),
};

} // namespace

// Returns a view of the one constant table, not a copy, so calling it for each key read costs next
// to nothing, and a row pointer got from findField stays valid for the whole run.
FieldTable<GovernmentRecord> governmentFields() {
    return kGovernmentFields;
}

} // namespace velmora
