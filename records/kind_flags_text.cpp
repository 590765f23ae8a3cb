#include "records/kind_flags_text.h"

#include "records/unit_flags_text.h"

namespace velmora {

int textToFlags(std::string_view text, ImprovementRecord& improvement, Messages& messages) {
    improvement.flags = flagEntriesFromText(text);
    return warnUnrecognizedFlags(improvement.parseFlags(messages), messages);
}

int textToFlags(std::string_view text, WonderRecord& wonder, Messages& messages) {
    wonder.flags = flagEntriesFromText(text);
    return warnUnrecognizedFlags(wonder.parseFlags(), messages);
}

int textToFlags(std::string_view text, TerrainRecord& terrain, Messages& messages) {
    terrain.flags = flagEntriesFromText(text);
    // Terrain reports no flag: the type word and TERRAIN_CAN_DIE are all it reads.
    return warnUnrecognizedFlags(terrain.parseFlags(), messages);
}

} // namespace velmora
