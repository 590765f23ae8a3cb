// The fields of Improve.txt, in the order written; the flag lines follow them.

#include "records/improvement.h"
#include "records/record_file_support.h"

#include <array>

namespace velmora {

namespace {

using I = ImprovementRecord;

constexpr std::array kImprovementFields = {
    intField("IMPROVEMENT_PRODUCTION_COST", &I::productionCost),
    intField("IMPROVEMENT_UPKEEP", &I::upkeep),
    iconField<I>("IMPROVE_DEFAULT_ICON"),
    describedBy(textField("IMPROVE_DESCRIPTION", &I::description)),
    enablingAdvanceField<I, AdvanceCopy::AsHeld>(),
    obsoleteAdvanceField<I, AdvanceCopy::AsHeld>(),
};

} // namespace

FieldTable<ImprovementRecord> improvementFields() {
    return kImprovementFields;
}

} // namespace velmora
