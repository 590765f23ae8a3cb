#pragma once
// "More Production Coefficients": a government's capitalization, infrastructure and rush
// modifiers and whether it is an ecotopia, edited in the record when OK is pressed.

#include "editor/record_fields_dialog.h"
#include "records/government.h"

namespace velmora {

class CMoreProductionDialog : public RecordFieldsDialog<GovernmentRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 140;
    static constexpr int kCapitalization = 1148;
    static constexpr int kInfrastructure = 1147;
    static constexpr int kUnitRush = 1149;
    static constexpr int kBuildingRush = 1150;
    static constexpr int kWonderRush = 1151;
    static constexpr int kGameEndRush = 1152;
    static constexpr int kEcotopia = 1146;

    CMoreProductionDialog(EditorSession& session, GovernmentRecord& government,
                          QWidget* parent = nullptr);
};

} // namespace velmora
