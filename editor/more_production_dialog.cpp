/*
 * Ties seven controls to members of a government record in the constructor; showing, reading and
 * storing them is the base class's work, so a new field here needs only its control and a row.
 */
#include "editor/more_production_dialog.h"

namespace velmora {

CMoreProductionDialog::CMoreProductionDialog(EditorSession& session, GovernmentRecord& government,
                                             QWidget* parent)
    : RecordFieldsDialog(kDialogId, session, government, parent) {
    using G = GovernmentRecord;
    number(kCapitalization, &G::capitalizationCoefficient);
    number(kInfrastructure, &G::infrastructureCoefficient);
    number(kUnitRush, &G::unitRushModifier);
    number(kBuildingRush, &G::buildingRushModifier);
    number(kWonderRush, &G::wonderRushModifier);
    number(kGameEndRush, &G::endGameRushModifier);
    check(kEcotopia, &G::isEcotopia);
}

} // namespace velmora
