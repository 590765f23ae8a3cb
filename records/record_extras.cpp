/*
 * Gives a newly made record table entries of its own and takes them out again when the record
 * goes. The add functions append a copy of the original's entry, choose an identifier free in that
 * table, and store both the pointer and the identifier in the record so that the two agree. The
 * remove functions clear the record's pointers and erase an entry just when no other record of the
 * list holds it. Ownership is decided by address, not by identifier, and each table's count moves
 * with its entries.
 */
#include "records/record_extras.h"

#include "tables/free_name.h"

#include <algorithm>

namespace velmora {
namespace {

// A copy of entry (or a fresh entry), appended to table, live, with the first free
// identifier for proposed.
TableEntry& appendEntry(IdTable& table, const TableEntry* entry, const std::string& proposed) {
    // Growing the list moves no entry, so entry may itself come from this table, and pointers held
    // by other records stay valid.
    TableEntry& added = table.entries.emplace_back(entry ? *entry : TableEntry());
    added.live = 1;
    // The new entry is already in the table with the copied identifier, so it is left out of the
    // search; otherwise it could make its own name look taken.
    added.setId(firstFreeIdentifier(proposed, [&](const std::string& id) {
        return std::any_of(
            table.entries.begin(), table.entries.end(),
            [&](const TableEntry& other) { return &other != &added && other.id() == id; });
    }));
    ++table.count;
    return added;
}

// Removes entry from table by identity; the count falls only when it was there (an entry
// retired by a reload is not).
void removeEntry(IdTable& table, const TableEntry* entry) {
    const std::size_t before = table.entries.size();
    table.entries.remove_if([&](const TableEntry& held) { return &held == entry; });
    if (table.entries.size() != before)
        --table.count;
}

// Whether unit holds a reference to entry: its sprite, a unit sound, a special-action
// sound or effect, or a transport sound.
bool refersTo(const UnitRecord& unit, const TableEntry* entry) {
    // entry must not be null: a unit with an empty slot would match it. The removal below tests
    // for null before asking.
    if (unit.spriteEntry == entry)
        return true;
    const auto& sounds = unit.soundEntries;
    if (std::find(sounds.begin(), sounds.end(), entry) != sounds.end())
        return true;
    const UnitFlags& abilities = unit.abilities;
    const auto& transport = abilities.transportSounds;
    if (std::find(transport.begin(), transport.end(), entry) != transport.end())
        return true;
    // word.action is a member pointer to a sound and effect pair in abilities, read only for words
    // of the Action kind.
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        if (word.kind != UnitFlagKind::Action)
            continue;
        const SoundEffectPair& pair = abilities.*word.action;
        if (pair.sound == entry || pair.effect == entry)
            return true;
    }
    return false;
}

bool referredToByOthers(const UnitList& units, const UnitRecord& unit, const TableEntry* entry) {
    for (int i = 0; i < units.size(); ++i) {
        if (&units.at(i) != &unit && refersTo(units.at(i), entry))
            return true;
    }
    return false;
}

} // namespace

TableEntry& appendFreeEntry(IdTable& table, const TableEntry* entry, const std::string& proposed) {
    return appendEntry(table, entry, proposed);
}

// Call this after the advance has been counted, as appendCopy does; before that the power points
// would come out one too low.
void settleNewAdvance(const AdvanceList& advances, AdvanceRecord& made) {
    made.dependents.clear();
    made.powerPoints = advances.recordCount;
}

void addOwnMedia(UnitRecord& made, const UnitRecord& original, StringTable& tables) {
    made.spriteEntry =
        &appendEntry(tables.sprites, original.spriteEntry, makeIconId(made, "SPRITE"));
    // The identifier is read back from the entry because the free one can differ from the one
    // proposed.
    made.spriteId = made.spriteEntry->id();
    for (int i = 0; i < UnitRecord::SoundCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const auto sound = static_cast<UnitRecord::Sound>(i);
        // A null slot in the original still yields a fresh entry, and two slots sharing one entry
        // yield two copies, so no slot of made stays empty or shared.
        TableEntry& entry = appendEntry(tables.sounds, original.soundEntries[slot],
                                        makeIconId(made, UnitRecord::soundKey(sound)));
        made.soundEntries[slot] = &entry;
        made.setSoundId(sound, entry.id());
    }
}

void removeOwnMedia(UnitRecord& unit, const UnitList& units, StringTable& tables) {
    if (unit.spriteEntry && !referredToByOthers(units, unit, unit.spriteEntry))
        removeEntry(tables.sprites, unit.spriteEntry);
    unit.spriteEntry = nullptr;
    // If two slots hold the same entry, the first removes it and the second finds nothing to
    // remove, so the count falls once.
    for (TableEntry*& entry : unit.soundEntries) {
        if (entry && !referredToByOthers(units, unit, entry))
            removeEntry(tables.sounds, entry);
        entry = nullptr;
    }
}

TableEntry& newSprite(UnitRecord& unit, StringTable& tables) {
    TableEntry fresh;
    // fresh is only a pattern: the table keeps a copy, and the unit points to that copy, not to
    // this local.
    fresh.setValue("0");
    unit.spriteEntry = &appendEntry(tables.sprites, &fresh, makeIconId(unit, "SPRITE"));
    unit.spriteId = unit.spriteEntry->id();
    return *unit.spriteEntry;
}

void addOwnMovie(WonderRecord& made, const WonderRecord& original, WonderList& wonders) {
    // Each movie is held through its own pointer, so this reference stays valid when movies grows.
    MovieEntry& movie = *wonders.movies.emplace_back(
        std::make_unique<MovieEntry>(original.movieEntry ? *original.movieEntry : MovieEntry()));
    ++wonders.movieCount;
    movie.id = firstFreeIdentifier(makeIconId(made, "WONDER_MOVIE"), [&](const std::string& id) {
        return std::any_of(wonders.movies.begin(), wonders.movies.end(), [&](const auto& other) {
            return other.get() != &movie && other->id == id;
        });
    });
    made.movieEntry = &movie;
    made.movieId = movie.id;
}

void removeOwnMovie(WonderRecord& wonder, WonderList& wonders) {
    const MovieEntry* movie = wonder.movieEntry;
    // Cleared before the search so that every return below leaves the wonder without a movie. A
    // movie that another wonder holds, or that is not in the table, leaves movieCount alone.
    wonder.movieEntry = nullptr;
    for (int i = 0; i < wonders.size(); ++i) {
        if (&wonders.at(i) != &wonder && wonders.at(i).movieEntry == movie)
            return;
    }
    auto own = std::find_if(wonders.movies.begin(), wonders.movies.end(),
                            [&](const auto& entry) { return entry.get() == movie; });
    if (own == wonders.movies.end())
        return;
    wonders.movies.erase(own);
    --wonders.movieCount;
}

} // namespace velmora
