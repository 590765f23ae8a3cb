#pragma once
// What New and Delete do for a record beyond its name and icon entries: a new advance
// starts without dependents, a unit owns a sprite entry and nine sound entries, a wonder
// a movie entry. Every new entry gets an identifier no entry of its table has, so that a
// reload binds the record to its own entry and not to the one it was copied from.

#include "records/advance.h"
#include "records/unit.h"
#include "records/wonder.h"
#include "tables/string_table.h"

namespace velmora {

// A copy of entry (or a fresh entry when it is null) appended to table, live, with the first
// free identifier for proposed; the table's count rises by 1.
TableEntry& appendFreeEntry(IdTable& table, const TableEntry* entry, const std::string& proposed);

// A new advance is needed by nothing yet, and its power points are the number of advances
// (with 87 before New, 88).
void settleNewAdvance(const AdvanceList& advances, AdvanceRecord& made);

// New: made gets a sprite entry and nine sound entries of its own (live), copies of
// original's, named by makeIconId with "SPRITE" and each sound's key ("SOUND_MOVE", ...)
// and made free in their tables; the sprite count rises by 1, the sound count by 9.
void addOwnMedia(UnitRecord& made, const UnitRecord& original, StringTable& tables);
// Delete: the unit's sprite and sound entries leave their tables (by identity), each unless
// another unit still refers to it.
void removeOwnMedia(UnitRecord& unit, const UnitList& units, StringTable& tables);
// Sprite New: the unit gets a new sprite entry (live, value "0") named by makeIconId with
// "SPRITE", made free; the old entry stays with the other units.
TableEntry& newSprite(UnitRecord& unit, StringTable& tables);

// New: made gets a movie entry of its own, a copy of original's, named by makeIconId with
// "WONDER_MOVIE" and made free; movieCount rises by 1.
void addOwnMovie(WonderRecord& made, const WonderRecord& original, WonderList& wonders);
// Delete: the wonder's movie entry leaves the table (by identity) unless another wonder
// still refers to it; movieCount falls by 1.
void removeOwnMovie(WonderRecord& wonder, WonderList& wonders);

} // namespace velmora
