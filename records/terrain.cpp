/*
 * Keeps two views of a terrain's type word and can-die mark in step: the flag entries and the
 * fields. parseFlags goes from flags to fields, buildFlags from fields back to flags, and other
 * flags keep their text and relative order. Code that changes either field calls buildFlags
 * afterwards, or the flags still hold the old words.
 */
#include "records/terrain.h"

#include <optional>

namespace velmora {

bool isTerrainTypeWord(std::string_view word) {
    return word.find("TERRAIN_TYPE") != std::string_view::npos;
}

bool isWrittenFromFields(const FlagEntry& flag) {
    return flag.name == kTerrainCanDie || isTerrainTypeWord(flag.name);
}

void TerrainRecord::clearFlagValues() {
    terrainType.clear();
    canDie = 0;
}

// When several type words are present, the last one wins.
int TerrainRecord::parseFlags() {
    clearFlagValues();
    for (const FlagEntry& entry : flags) {
        if (entry.name == kTerrainCanDie)
            canDie = 1;
        else if (isTerrainTypeWord(entry.name))
            terrainType = entry.name;
    }
    return -1;
}

void TerrainRecord::buildFlags() {
    bool canDieFound = false;
    std::optional<std::size_t> canDieToRemove;
    bool typeFound = false;
    for (std::size_t i = 0; i < flags.size();) {
        FlagEntry& entry = flags[i];
        if (entry.name == kTerrainCanDie) {
            canDieFound = true;
            // This index stays valid: later erasures in the loop only happen behind it.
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
        flags.insert(flags.begin(), FlagEntry(std::string(kTerrainCanDie)));
    if (canDie == 0 && canDieToRemove)
        flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(*canDieToRemove));
    // Inserted last, so the type comes first: no flags, canDie 1 and TERRAIN_TYPE_X give
    // TERRAIN_TYPE_X, TERRAIN_CAN_DIE.
    if (!typeFound && !terrainType.empty())
        flags.insert(flags.begin(), FlagEntry(terrainType));
}

void TerrainRecord::copyFrom(const TerrainRecord& other) {
    if (&other == this)
        return;
    // copyBaseFrom also copies the flags, so this record's own are set aside and put back.
    std::vector<FlagEntry> ownFlags = std::move(flags);
    copyBaseFrom(other);
    flags = std::move(ownFlags);
    copyFields(terrainFields(), *this, other);
}

} // namespace velmora
