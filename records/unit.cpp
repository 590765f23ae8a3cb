/*
 * Links units to the sprite, sound and effect entries and the advances they name by identifier,
 * and tells whether an entry is referenced more than once. linkMedia indexes each table once, then
 * binds each unit's sprite, own sounds and the pairs in abilities. It takes those pairs from the
 * flag entries, so the entries must match abilities when it runs: parseFlags derives abilities
 * from them, buildFlags goes the other way. The links are plain pointers into the tables, so the
 * entries must stay in place while units refer to them.
 */
#include "records/unit.h"

#include "records/record_file_support.h"

#include <unordered_map>

namespace velmora {

namespace {

using EntryIndex = std::unordered_map<std::string_view, TableEntry*>;

// Identifier -> first entry with it, for the many lookups of one linking pass.
EntryIndex indexTable(IdTable& table) {
    // The keys are views of the entries' identifiers, so the index holds only while no entry is
    // renamed, moved or removed.
    EntryIndex index;
    index.reserve(table.entries.size());
    for (TableEntry& entry : table.entries)
        index.emplace(entry.id(), &entry);
    return index;
}

TableEntry* lookUp(const EntryIndex& index, std::string_view identifier) {
    auto it = index.find(identifier);
    return it == index.end() ? nullptr : it->second;
}

TableEntry* lookUpParam(const EntryIndex& index, const FlagEntry& entry, int i) {
    // A flag line with too few parameters gives null here, which linkMedia later replaces by the
    // none-entry.
    if (i < 0 || i >= entry.paramCount())
        return nullptr;
    return lookUp(index, entry.params[static_cast<std::size_t>(i)]);
}

// Fills an empty reference with the none-entry, which then no longer counts as used by
// the units' own choice.
void fillWithNone(TableEntry*& reference, TableEntry* none) {
    // none must not be null; linkMedia checks both none-entries before its loop.
    if (reference == nullptr) {
        reference = none;
        none->live = 0;
    }
}

// The order in which the unit sounds are looked up, so that the same sound is the first
// missing one as in the game's own tools.
constexpr UnitRecord::Sound kLinkOrder[] = {
    UnitRecord::Move,        UnitRecord::Select1, UnitRecord::Select2,
    UnitRecord::Victory,     UnitRecord::Death,   UnitRecord::CantMove,
    UnitRecord::Acknowledge, UnitRecord::Work,    UnitRecord::Attack,
};

} // namespace

int UnitRecord::parseFlags(const FlagLookups& lookups, Messages& messages,
                           std::vector<FlagEntry>* unrecognized) {
    // The qualifier is needed because the member's name hides the free function.
    return velmora::parseFlags(flags, abilities, lookups, messages, unrecognized);
}

void UnitRecord::buildFlags() {
    flags = velmora::buildFlags(abilities);
}

void UnitRecord::copyFrom(const UnitRecord& other) {
    if (&other == this)
        return;
    copyBaseFrom(other);
    copyFields(unitFields(), *this, other);
    // Unlike the unit's own sounds, where entry contents are copied, these sounds and effects are
    // copied as pointers, so both units then refer to the same entries.
    abilities = other.abilities;
}

int UnitList::linkMedia(StringTable& tables) {
    const EntryIndex sounds = indexTable(tables.sounds);
    const EntryIndex effects = indexTable(tables.effects);
    const EntryIndex sprites = indexTable(tables.sprites);

    TableEntry* soundNone = lookUp(sounds, "SOUND_ID_NONE");
    if (soundNone == nullptr) {
        messages().show("Error: SOUND_ID_NONE must exist in sounds.txt");
        return 0;
    }
    TableEntry* effectNone = lookUp(effects, "SPECEFFECT_NONE");
    if (effectNone == nullptr) {
        messages().show("Error: SPECEFFECT_NONE must exist in speceffectID.txt");
        return 0;
    }

    // A failure returns at once: earlier units keep their new links and the current one may be
    // half linked.
    for (int u = 0; u < size(); ++u) {
        UnitRecord& unit = at(u);
        unit.spriteEntry = lookUp(sprites, unit.spriteId);
        if (unit.spriteEntry == nullptr) {
            messages().show("Could not find sprite " + unit.spriteId);
            return 0;
        }
        for (UnitRecord::Sound sound : kLinkOrder) {
            const auto slot = static_cast<std::size_t>(sound);
            unit.soundEntries[slot] = lookUp(sounds, unit.soundId(sound));
            if (unit.soundEntries[slot] == nullptr)
                return 0;
        }

        UnitFlags& abilities = unit.abilities;
        // Old pairs are cleared first, so that an action whose flag line is gone ends with the
        // none-entries and not with its earlier sound and effect.
        for (const UnitFlagWord& word : unitFlagVocabulary()) {
            if (word.kind == UnitFlagKind::Action)
                abilities.*word.action = {};
        }
        abilities.transportSounds = {nullptr, nullptr};

        for (std::size_t i = 0; i < unit.flags.size(); ++i) {
            const FlagEntry& entry = unit.flags[i];
            const UnitFlagWord* word = findUnitFlagWord(entry.name);
            if (word == nullptr)
                continue;
            if (word->kind == UnitFlagKind::Action) {
                SoundEffectPair& pair = abilities.*word->action;
                // The two identifiers follow the word's numbers: with numberCount 2, parameters 0
                // and 1 are numbers, 2 is the sound and 3 the effect.
                pair.sound = lookUpParam(sounds, entry, word->numberCount);
                pair.effect = lookUpParam(effects, entry, word->numberCount + 1);
            } else if (word->kind == UnitFlagKind::Transport && i + 1 < unit.flags.size()) {
                // The line after the transport word holds its sounds, the first as the line's
                // name, the second as parameter 0. Advancing i keeps that line from being looked
                // up as a flag word itself.
                const FlagEntry& soundLine = unit.flags[++i];
                abilities.transportSounds[0] = lookUp(sounds, soundLine.name);
                abilities.transportSounds[1] = lookUpParam(sounds, soundLine, 0);
            }
        }

        for (const UnitFlagWord& word : unitFlagVocabulary()) {
            if (word.kind != UnitFlagKind::Action)
                continue;
            SoundEffectPair& pair = abilities.*word.action;
            fillWithNone(pair.sound, soundNone);
            fillWithNone(pair.effect, effectNone);
        }
        fillWithNone(abilities.transportSounds[0], soundNone);
        fillWithNone(abilities.transportSounds[1], soundNone);
    }
    return 1;
}

void UnitList::resolveAdvances() {
    const AdvanceIndex index = advances_->identifierIndex();
    for (int u = 0; u < size(); ++u) {
        UnitRecord& unit = at(u);
        // Unlinking first lets a repeated run start from empty references.
        unlinkEnablingAndObsolete(unit);
        resolveEnablingAndObsolete(index, unit);
    }
}

void UnitList::unlinkAdvances() {
    for (int u = 0; u < size(); ++u)
        unlinkEnablingAndObsolete(at(u));
}

int UnitList::referencedAtMostOnce(std::string_view identifier, int kind, bool all) const {
    int count = 0;
    // False once a second reference was counted.
    auto counts = [&](const TableEntry* entry) {
        // References are counted, not units: with all set, one unit using the same sound for
        // Select1 and Select2 already gives 2.
        if (entry != nullptr && entry->id() == identifier && (all || entry->live == 1))
            ++count;
        return count <= 1;
    };
    for (int u = 0; u < size(); ++u) {
        const UnitRecord& unit = at(u);
        const UnitFlags& abilities = unit.abilities;
        if (kind == 0) {
            for (const TableEntry* entry : unit.soundEntries)
                if (!counts(entry))
                    return 0;
            for (const TableEntry* entry : abilities.transportSounds)
                if (!counts(entry))
                    return 0;
        }
        if (kind == 0 || kind == 1) {
            // Pairs count here even when the action's switch is off.
            for (const UnitFlagWord& word : unitFlagVocabulary()) {
                if (word.kind != UnitFlagKind::Action)
                    continue;
                const SoundEffectPair& pair = abilities.*word.action;
                if (!counts(kind == 0 ? pair.sound : pair.effect))
                    return 0;
            }
        }
        if (kind == 2 && !counts(unit.spriteEntry))
            return 0;
    }
    return 1;
}

} // namespace velmora
