/*
 * Applies edits to a terrain while keeping its linked data consistent. A transform's advance is
 * held as a pointer, an identifier and an entry among the advance's dependents, and
 * setTransformAdvance updates all three together. The setters for typed values check first and
 * return a refusal without changing anything, which transformRefusalMessage turns into text. A
 * terrain made by New gets its flags and its own type word at the end, through buildFlags.
 */
#include "records/terrain_edits.h"

namespace velmora {
namespace {

// Points into the terrain itself, so writing through it changes the record.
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
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and would
        // be refused as blanks.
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
    // Set even when the link stays the same, so an identifier that differs from the advance's
    // current one is brought up to date.
    AdvanceRecord* const old = *link.advance;
    *link.identifier = advance.identifier();
    if (old == &advance)
        return;
    *link.advance = &advance;
    // Both transforms may name one advance. If add and remove both use A and add changes to B, the
    // terrain stays among A's dependents because remove still needs it.
    if (old && transformAdvance(terrain, other(which)) != old)
        old->removeDependent(&terrain);
    advance.addDependent(&terrain);
}

TransformRefusal setTransformAdvanceNamed(TerrainRecord& terrain, TerrainTransform which,
                                          AdvanceList& advances, std::string_view name) {
    // An empty name counts as no edit, so it does not clear an existing transform.
    if (name.empty())
        return TransformRefusal::None;
    AdvanceRecord* advance = advances.find(name, false);
    if (!advance)
        return TransformRefusal::NoSuchAdvance;
    setTransformAdvance(terrain, which, *advance);
    return TransformRefusal::None;
}

TransformRefusal setTransformNumber(TerrainRecord& terrain, TerrainTransform which,
                                    TransformNumber number, int value) {
    // The advance has to be set before its numbers; the value itself is taken without a range
    // check.
    if (!transformAdvance(terrain, which))
        return TransformRefusal::NoAdvance;
    const bool add = which == TerrainTransform::Add;
    int& field = number == TransformNumber::Turns
                     ? (add ? terrain.transformAddTurns : terrain.transformRemoveTurns)
                     : (add ? terrain.transformAddCost : terrain.transformRemoveCost);
    field = value;
    return TransformRefusal::None;
}

std::string transformRefusalMessage(TransformRefusal refusal, std::string_view field,
                                    std::string_view typed) {
    switch (refusal) {
    case TransformRefusal::None:
        break;
    case TransformRefusal::NoSuchAdvance:
        return std::string(field) + ": no advance is named \"" + std::string(typed) + "\".";
    case TransformRefusal::NoAdvance:
        return std::string(field) + ": a transform without an advance is not written, so " +
               std::string(typed) + " would be lost. Name its advance first.";
    }
    return {};
}

std::string terrainTypeProblem(std::string_view type) {
    // Empty passes because buildFlags then drops the type line. TERRAIN_TYPE_LAND passes too,
    // while "TERRAIN_TYPE LAND" is refused for its blank.
    if (type.empty() || (isTerrainTypeWord(type) && readsAsOneWord(type)))
        return {};
    return "The type \"" + std::string(type) +
           "\" would not be read back as the terrain's type: it must contain TERRAIN_TYPE "
           "and no blanks, quotes or \"#\".";
}

// The new type word comes from made's own identifier, so made must have its name before this call.
// If original has no type word, buildFlags inserts the new one at the front.
void settleNewTerrain(TerrainRecord& made, const TerrainRecord& original) {
    made.flags = original.flags;
    made.terrainType = makeIconId(made, "TERRAIN_TYPE");
    made.canDie = original.canDie;
    made.buildFlags();
}

} // namespace velmora
