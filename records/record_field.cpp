/*
 * Turns a field into its control name by table lookup, and into a reader's label, which differs
 * for two fields only.
 */
#include "records/record_field.h"

#include <array>
#include <cstddef>

namespace velmora {

const char* fieldName(RefField field) {
    // Indexed by RefField's value, so a new enumerator needs its string at the same position here.
    static constexpr std::array<const char*, 14> kNames = {
        "",         "identifier",    "name",
        "icon",     "prerequisites", "enabling",
        "obsolete", "transformAdd",  "transformRemove",
        "sprite",   "sound",         "flags",
        "movie",    "description"};
    return kNames[static_cast<std::size_t>(field)];
}

const char* fieldLabel(RefField field) {
    switch (field) {
    case RefField::TransformAdd:
        return "transform add";
    case RefField::TransformRemove:
        return "transform remove";
    default:
        return fieldName(field);
    }
}

} // namespace velmora
