#pragma once
// Edits of a unit's media as the Units page makes them: renaming its sprite entry and
// setting its index, setting the file names of its nine sounds, and taking its flags from
// the Flags text with the transport sounds that text names. A unit whose entries are
// missing (a load that stopped before they were bound) keeps the typed identifiers in its
// kept texts, which the writer writes in their place.

#include "core/messages.h"
#include "records/government.h"
#include "records/unit.h"
#include "tables/string_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The identifier the unit's sprite goes by: its entry's, or the kept text without one.
std::string_view spriteIdentifier(const UnitRecord& unit);

enum class SpriteRename {
    Renamed,   // the unit's sprite (its entry, shared by whoever shares it) has the new name
    Unchanged, // it already had that identifier
    Taken,     // another sprite entry has it: nothing changed
};

// The unit's sprite takes identifier, unless another entry of the sprite table already
// has it.
SpriteRename renameSprite(UnitRecord& unit, StringTable& tables, const std::string& identifier);

// The value (sprite file) of the unit's sprite entry; false when it has none.
bool setSpriteIndex(UnitRecord& unit, const std::string& index);

// A sound file name per slot, for the slots the user changed; nullopt leaves a slot alone.
using SoundValueEdits = std::array<std::optional<std::string>, UnitRecord::SoundCount>;

// Each changed slot's entry takes its new file name, in slot order. A slot whose entry
// another slot shares writes only when it was changed itself, so an untouched box never
// overwrites the edit of the other. Slots without an entry are passed over. True when a
// value changed.
bool setSoundValues(UnitRecord& unit, const SoundValueEdits& edits);

// The transport sound line (the entry after TRANSPORT_CAPACITY) resolved as loading
// resolves it: its word is the loading sound, its first parameter the unloading one; a
// sound the table lacks becomes SOUND_ID_NONE, which is then not counted as a unit's own
// choice (its live flag 0).
void linkTransportSounds(UnitRecord& unit, StringTable& tables);

// The Flags text taken into the unit: its entries replaced by the text's lines, the
// abilities derived from them ("Warning:\nSome flags were not recognized" for an entry
// they do not know), and the transport sounds resolved. Returns what parseFlags returned.
int takeFlagsText(std::string_view text, UnitRecord& unit, StringTable& tables,
                  GovernmentList& governments, Messages& messages);

} // namespace velmora
