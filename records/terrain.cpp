/*
 * Keeps a terrain's type word and its can-die mark in two forms, as flag entries and as fields.
 * parseFlags fills the fields from the entries; buildFlags carries edited fields back and leaves
 * unrelated flags alone. Copying takes the fields but keeps the target's entries, so the two forms
 * can differ until buildFlags runs.
 */
#include "records/terrain.h"

#include <optional>

namespace velmora {

namespace {
constexpr std::string_view kCanDie = "TERRAIN_CAN_DIE";
} // namespace

bool isTerrainTypeWord(std::string_view word) {
    return word.find("TERRAIN_TYPE") != std::string_view::npos;
}

void TerrainRecord::clearFlagValues() {
    terrainType.clear();
    canDie = 0;
}

int TerrainRecord::parseFlags() {
    clearFlagValues();
    // Each type word overwrites the one before, so the last of several wins.
    for (const FlagEntry& entry : flags) {
        if (entry.name == kCanDie)
            canDie = 1;
        else if (isTerrainTypeWord(entry.name))
            terrainType = entry.name;
    }
    return -1;
}

void TerrainRecord::buildFlags() {
    bool canDieFound = false;
    // The index stays valid until the removal after the loop, because later erasures in the loop
    // are at higher positions.
    std::optional<std::size_t> canDieToRemove;
    bool typeFound = false;
    for (std::size_t i = 0; i < flags.size();) {
        FlagEntry& entry = flags[i];
        if (entry.name == kCanDie) {
            canDieFound = true;
            if (canDie == 0)
                canDieToRemove = i;
        } else if (isTerrainTypeWord(entry.name)) {
            if (terrainType.empty()) {
                // An emptied type leaves no flag line of an empty word behind.
                flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(i));
                // The next entry has moved into position i, so i must not advance.
                continue;
            }
            entry.name = terrainType;
            typeFound = true;
        }
        ++i;
    }
    if (!canDieFound && canDie == 1)
        flags.insert(flags.begin(), FlagEntry(std::string(kCanDie)));
    if (canDie == 0 && canDieToRemove)
        flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(*canDieToRemove));
    if (!typeFound && !terrainType.empty())
        flags.insert(flags.begin(), FlagEntry(terrainType));
}

void TerrainRecord::copyFrom(const TerrainRecord& other) {
    if (&other == this)
        return;
    // copyBaseFrom overwrites flags, so the record's own are set aside and put back afterwards.
    std::vector<FlagEntry> ownFlags = std::move(flags);
    copyBaseFrom(other);
    flags = std::move(ownFlags);
    terrainType = other.terrainType;
    canDie = other.canDie;
    transformAddAdvance = other.transformAddAdvance;
    transformAddAdvanceId = other.transformAddAdvanceId;
    transformAddTurns = other.transformAddTurns;
    transformAddCost = other.transformAddCost;
    transformRemoveAdvance = other.transformRemoveAdvance;
    transformRemoveAdvanceId = other.transformRemoveAdvanceId;
    transformRemoveTurns = other.transformRemoveTurns;
    transformRemoveCost = other.transformRemoveCost;
}

} // namespace velmora
