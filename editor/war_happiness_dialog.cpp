/*
 * Ties thirty number boxes to the fields of GovernmentRecord they edit. The constructor is all
 * there is: it hands the dialog id, session and government to RecordFieldsDialog and registers one
 * box and field pair per call.
 */
#include "editor/war_happiness_dialog.h"

namespace velmora {

CWarHappinessDialog::CWarHappinessDialog(EditorSession& session, GovernmentRecord& government,
                                         QWidget* parent)
    : RecordFieldsDialog(kDialogId, session, government, parent) {
    // In the order of the boxes, so that a box that cannot be read stops at its place.
    using G = GovernmentRecord;
    // Each call pairs a control id with a member pointer, so a further field needs its id in the
    // class and a call here, at the place of its box.
    number(kTurnsToNewReadiness, &G::turnsToNewReadiness);
    number(kReadyPeaceCoef, &G::readyPeaceCoef);
    number(kReadyPeaceHp, &G::readyPeaceHp);
    number(kReadyAlertCoef, &G::readyAlertCoef);
    number(kReadyAlertHp, &G::readyAlertHp);
    number(kReadyWarCoef, &G::readyWarCoef);
    number(kReadyWarHp, &G::readyWarHp);
    number(kCrimeCoef, &G::crimeCoef);
    number(kCrimeOffset, &G::crimeOffset);
    number(kConquestDistress, &G::conquestDistress);
    number(kConquestDistressDecay, &G::conquestDistressDecay);
    number(kWarDiscontentMaxUnits, &G::warDiscontentMaxUnits);
    number(kWarDiscontentPerUnit, &G::warDiscontentPerUnit);
    number(kOverseasCoef, &G::overseasCoef);
    number(kAtHomeRadius, &G::atHomeRadius);
    number(kEmpireDistanceScale, &G::empireDistanceScale);
    // Minimum comes before maximum although its id is the higher one (1115, then 1114): the calls
    // go by box order and not by number.
    number(kMinEmpireDistance, &G::minEmpireDistance);
    number(kMaxEmpireDistance, &G::maxEmpireDistance);
    number(kMaxMartialLawUnits, &G::maxMartialLawUnits);
    number(kMartialLawEffect, &G::martialLawEffect);
    number(kMartialLawThreshold, &G::martialLawThreshold);
    number(kProfessionalUnits, &G::professionalUnits);
    number(kHomeDefeatCoef, &G::homeDefeatCoef);
    number(kHomeDefeatDecay, &G::homeDefeatDecay);
    number(kOverseasDefeatCoef, &G::overseasDefeatCoef);
    number(kOverseasDefeatDecay, &G::overseasDefeatDecay);
    number(kTooManyCitiesThreshold, &G::tooManyCitiesThreshold);
    number(kTooManyCitiesCoefficient, &G::tooManyCitiesCoefficient);
    number(kMaxIncomingTrade, &G::maxIncomingTrade);
    number(kMaxOutgoingTrade, &G::maxOutgoingTrade);
}

} // namespace velmora
