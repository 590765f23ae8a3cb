/*
 * Declares a dialog that edits a government's war and happiness numbers. The class adds only
 * control ids and a constructor, and overrides nothing, so filling the boxes and storing them is
 * left to RecordFieldsDialog.
 */
#pragma once
// "War & Happiness": a government's readiness, crime, conquest distress, war discontent,
// overseas and empire distances, martial law, professional units, defeats, city limit and
// trade, edited in the record when OK is pressed.

#include "editor/record_fields_dialog.h"
#include "records/government.h"

namespace velmora {

// The base is a template, which Qt's moc cannot process as a Q_OBJECT class; this concrete class
// can carry the macro.
class CWarHappinessDialog : public RecordFieldsDialog<GovernmentRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 139;
    // The ids below follow the order in which the constructor registers them, not their numeric
    // order. Each must stay distinct, since two fields with one id would share a single box.
    static constexpr int kTurnsToNewReadiness = 1140;
    static constexpr int kReadyPeaceCoef = 1141;
    static constexpr int kReadyPeaceHp = 1142;
    static constexpr int kReadyAlertCoef = 1143;
    static constexpr int kReadyAlertHp = 1144;
    static constexpr int kReadyWarCoef = 1145;
    static constexpr int kReadyWarHp = 1146;
    static constexpr int kCrimeCoef = 1126;
    static constexpr int kCrimeOffset = 1132;
    static constexpr int kConquestDistress = 1112;
    static constexpr int kConquestDistressDecay = 1111;
    static constexpr int kWarDiscontentMaxUnits = 1133;
    static constexpr int kWarDiscontentPerUnit = 1134;
    static constexpr int kOverseasCoef = 1129;
    static constexpr int kAtHomeRadius = 1137;
    static constexpr int kEmpireDistanceScale = 1113;
    static constexpr int kMinEmpireDistance = 1115;
    static constexpr int kMaxEmpireDistance = 1114;
    static constexpr int kMaxMartialLawUnits = 1118;
    static constexpr int kMartialLawEffect = 1119;
    static constexpr int kMartialLawThreshold = 1120;
    static constexpr int kProfessionalUnits = 1139;
    static constexpr int kHomeDefeatCoef = 1130;
    static constexpr int kHomeDefeatDecay = 1131;
    static constexpr int kOverseasDefeatCoef = 1135;
    static constexpr int kOverseasDefeatDecay = 1136;
    static constexpr int kTooManyCitiesThreshold = 1117;
    static constexpr int kTooManyCitiesCoefficient = 1116;
    static constexpr int kMaxIncomingTrade = 1148;
    static constexpr int kMaxOutgoingTrade = 1147;

    // The government is held by reference and changed in place on OK, so it must outlive the
    // dialog.
    CWarHappinessDialog(EditorSession& session, GovernmentRecord& government,
                        QWidget* parent = nullptr);
};

} // namespace velmora
