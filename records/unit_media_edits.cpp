/*
 * Applies sprite, sound and flag edits to a unit whose media live in string table entries reached
 * through pointers. Changing an entry therefore shows in whatever else points to it. Taking new
 * flags text rebuilds the entries and abilities first and then binds the transport sounds from
 * those entries.
 */
#include "records/unit_media_edits.h"

#include "records/unit_flags_text.h"

namespace velmora {

namespace {

constexpr int kSpriteKind = 2;

} // namespace

std::string_view spriteIdentifier(const UnitRecord& unit) {
    return unit.spriteEntry ? unit.spriteEntry->id() : unit.spriteId;
}

SpriteRename renameSprite(UnitRecord& unit, StringTable& tables, const std::string& identifier) {
    // Tested before the table lookup, which would otherwise find the unit's own entry and report
    // Taken.
    if (identifier == spriteIdentifier(unit))
        return SpriteRename::Unchanged;
    if (tables.findTableEntry(identifier, kSpriteKind) != nullptr)
        return SpriteRename::Taken;
    if (unit.spriteEntry)
        unit.spriteEntry->setId(identifier);
    unit.spriteId = identifier;
    return SpriteRename::Renamed;
}

bool setSpriteIndex(UnitRecord& unit, const std::string& index) {
    if (!unit.spriteEntry)
        return false;
    unit.spriteEntry->setValue(index);
    return true;
}

bool setSoundValues(UnitRecord& unit, const SoundValueEdits& edits) {
    bool changed = false;
    for (std::size_t slot = 0; slot < edits.size(); ++slot) {
        // With a shared entry changed in two slots, the higher slot is written last and wins.
        TableEntry* entry = unit.soundEntries[slot];
        if (!entry || !edits[slot] || entry->value() == *edits[slot])
            continue;
        entry->setValue(*edits[slot]);
        changed = true;
    }
    return changed;
}

void linkTransportSounds(UnitRecord& unit, StringTable& tables) {
    auto& sounds = unit.abilities.transportSounds;
    sounds = {nullptr, nullptr};
    const std::vector<FlagEntry>& entries = unit.flags;
    // Stops one short of the end, because a Transport word in last place has no sound line after
    // it.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const UnitFlagWord* word = findUnitFlagWord(entries[i].name);
        if (!word || word->kind != UnitFlagKind::Transport)
            continue;
        // Advancing i consumes the sound line, so its word is not looked up as a flag word. A
        // later Transport entry replaces both sounds.
        const FlagEntry& line = entries[++i];
        sounds[0] = tables.findTableEntry(line.name, 0);
        sounds[1] = line.params.empty() ? nullptr : tables.findTableEntry(line.params.front(), 0);
    }
    TableEntry* none = tables.findTableEntry(StringTable::noneIdentifier(0), 0);
    for (TableEntry*& sound : sounds) {
        if (!sound && none) {
            sound = none;
            none->live = 0;
        }
    }
}

int takeFlagsText(std::string_view text, UnitRecord& unit, StringTable& tables,
                  GovernmentList& governments, Messages& messages) {
    const FlagLookups lookups(tables, governments);
    const int parsed = textToFlags(text, unit.flags, unit.abilities, lookups, messages);
    // Must follow textToFlags, since it reads the entries that call has just stored in unit.flags.
    linkTransportSounds(unit, tables);
    return parsed;
}

} // namespace velmora
