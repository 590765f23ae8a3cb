/*
 * Edits a terrain's transform advances, checks a typed type word and completes the flags of a
 * copied terrain. Add and Remove share one path: linkOf picks the advance pointer and its
 * identifier together, so the two are set in step.
 */
#include "records/terrain_edits.h"

namespace velmora {
namespace {

struct TransformLink {
    AdvanceRecord** advance;
    std::string* identifier;
};

TransformLink linkOf(TerrainRecord& terrain, TerrainTransform which) {
    if (which == TerrainTransform::Add)
        return {&terrain.transformAddAdvance, &terrain.transformAddAdvanceId};
    return {&terrain.transformRemoveAdvance, &terrain.transformRemoveAdvanceId};
}

TerrainTransform other(TerrainTransform which) {
    return which == TerrainTransform::Add ? TerrainTransform::Remove : TerrainTransform::Add;
}

bool readsAsOneWord(std::string_view type) {
    for (const char c : type) {
        // Where char is signed, bytes above 0x7F would be negative and count as blanks without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F || c == '"' || c == '#')
            return false;
    }
    return true;
}

} // namespace

AdvanceRecord* transformAdvance(const TerrainRecord& terrain, TerrainTransform which) {
    return which == TerrainTransform::Add ? terrain.transformAddAdvance
                                          : terrain.transformRemoveAdvance;
}

void setTransformAdvance(TerrainRecord& terrain, TerrainTransform which, AdvanceRecord& advance) {
    const TransformLink link = linkOf(terrain, which);
    AdvanceRecord* const old = *link.advance;
    *link.identifier = advance.identifier();
    // The identifier is already refreshed here, so an unchanged link still picks up a renamed
    // advance.
    if (old == &advance)
        return;
    *link.advance = &advance;
    // With Add and Remove both on old, changing Add keeps the terrain among old's dependents,
    // since Remove still needs it.
    if (old && transformAdvance(terrain, other(which)) != old)
        old->removeDependent(&terrain);
    advance.addDependent(&terrain);
}

std::string terrainTypeProblem(std::string_view type) {
    if (type.empty() || (isTerrainTypeWord(type) && readsAsOneWord(type)))
        return {};
    return "The type \"" + std::string(type) +
           "\" would not be read back as the terrain's type: it must contain TERRAIN_TYPE "
           "and no blanks, quotes or \"#\".";
}

void settleNewTerrain(TerrainRecord& made, const TerrainRecord& original) {
    made.flags = original.flags;
    // Derived from made's own identifier, which must therefore be set before this call.
    made.terrainType = makeIconId(made, "TERRAIN_TYPE");
    made.canDie = original.canDie;
    made.buildFlags();
}

} // namespace velmora
