#pragma once
// What the Terrain page changes in a terrain beyond its plain values: its transform
// advances, kept in step with the identifiers the file is written from and with the
// advances' dependents; the transform values refused because terrain.txt could not hold
// them; the check that a typed type word reads back as the type; and the flags a terrain
// made by New starts with.

#include "records/advance.h"
#include "records/terrain.h"

#include <string>
#include <string_view>

namespace velmora {

enum class TerrainTransform { Add, Remove };

AdvanceRecord* transformAdvance(const TerrainRecord& terrain, TerrainTransform which);

// Makes advance the terrain's add (or remove) transform advance, and its identifier the
// one the file names, so that resolving from the identifiers gives the same link. The
// terrain leaves the old advance's dependents unless its other transform still names that
// advance, and joins the new one's. Nothing changes when advance is the reference already.
void setTransformAdvance(TerrainRecord& terrain, TerrainTransform which, AdvanceRecord& advance);

// Why a value typed for a transform is not taken: terrain.txt would not hold it.
enum class TransformRefusal {
    None,
    NoSuchAdvance, // the name is no advance's display name
    NoAdvance,     // a number of a transform without an advance: written only beside one
};

// The transform advance whose display name is name, as setTransformAdvance sets it. An
// empty name changes nothing; a name no advance has is refused and changes nothing.
TransformRefusal setTransformAdvanceNamed(TerrainRecord& terrain, TerrainTransform which,
                                          AdvanceList& advances, std::string_view name);

enum class TransformNumber { Turns, Cost };

// The transform's turn count or cost; refused (nothing changes) while the transform has no
// advance, since terrain.txt writes the numbers only beside the advance.
TransformRefusal setTransformNumber(TerrainRecord& terrain, TerrainTransform which,
                                    TransformNumber number, int value);

// The message for a refused value typed into the field named field.
std::string transformRefusalMessage(TransformRefusal refusal, std::string_view field,
                                    std::string_view typed);

// Empty when type, written as the type line of terrain.txt, is read back as that very
// type: empty (no type), or one word containing TERRAIN_TYPE that holds no blank, control
// character, double quote or "#". Otherwise the message for the user.
std::string terrainTypeProblem(std::string_view type);

// New: made, a copy of original, carries original's flag entries, its type word replaced
// by one of its own (makeIconId with "TERRAIN_TYPE": TERRAIN_NEW_4 has TERRAIN_TYPE_NEW_4).
void settleNewTerrain(TerrainRecord& made, const TerrainRecord& original);

} // namespace velmora
