/*
 * Makes table entries for a unit's special actions and transport, converts visibility classes to
 * and from text, and puts edited flag values into a unit while keeping the entries' live flags in
 * step. storeFlagValues compares what the unit used before with what the new values use, then
 * replaces abilities and rebuilds the flag entries. carryFlagEdits works on plain values alone and
 * merges edits into a newer state, changing no unit and no entry.
 */
#include "records/unit_flag_values.h"

#include "platform/number_format.h"
#include "records/record_extras.h"

#include <algorithm>
#include <cctype>

namespace velmora {
namespace {

TableEntry& newEntry(IdTable& table, const std::string& proposed, const char* value) {
    TableEntry& entry = appendFreeEntry(table, nullptr, proposed);
    entry.setValue(value);
    return entry;
}

// One entry the unit uses, with its table kind (0 sounds, 1 effects).
struct UsedEntry {
    TableEntry* entry;
    int kind;
    bool operator==(const UsedEntry&) const = default;
};

std::vector<UsedEntry> usedEntries(const UnitFlags& flags) {
    std::vector<UsedEntry> used;
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        if (word.kind != UnitFlagKind::Action)
            continue;
        // A switched-off action may still hold its pair, but that does not count as use.
        if (flags.*word.switchField == 0)
            continue;
        const SoundEffectPair& pair = flags.*word.action;
        used.push_back({pair.sound, 0});
        used.push_back({pair.effect, 1});
    }
    if (flags.transportCapacity > 0)
        for (TableEntry* sound : flags.transportSounds)
            used.push_back({sound, 0});
    // Callers dereference the entries, so nulls are removed here. An entry used by two actions
    // still appears twice.
    std::erase_if(used, [](const UsedEntry& u) { return u.entry == nullptr; });
    return used;
}

bool contains(const std::vector<UsedEntry>& used, const UsedEntry& entry) {
    return std::find(used.begin(), used.end(), entry) != used.end();
}

// Whether a unit other than unit uses the entry (a set action, a transport with a
// capacity), or any unit has it among its own nine sounds: a sound or effect an unset
// action merely remembers keeps no entry live.
bool usedElsewhere(const UnitList& units, const UnitRecord& unit, const UsedEntry& dropped) {
    // Entries are matched by identifier, not by address, so another entry with the same identifier
    // counts as this one.
    const std::string_view id = dropped.entry->id();
    for (int u = 0; u < units.size(); ++u) {
        const UnitRecord& other = units.at(u);
        // This test comes before the unit itself is skipped, because its own nine sounds also keep
        // an entry live.
        if (dropped.kind == 0 &&
            std::any_of(other.soundEntries.begin(), other.soundEntries.end(),
                        [&](const TableEntry* sound) { return sound && sound->id() == id; }))
            return true;
        if (&other == &unit)
            continue;
        for (const UsedEntry& used : usedEntries(other.abilities))
            if (used.kind == dropped.kind && used.entry->id() == id)
                return true;
    }
    return false;
}

bool listed(const GovernmentList& governments, const GovernmentRecord* government) {
    // Only addresses are compared; government is not dereferenced, so it may point at a record no
    // longer in the list.
    for (int i = 0; i < governments.size(); ++i)
        if (&governments.at(i) == government)
            return true;
    return false;
}

} // namespace

TableEntry& newActionSound(const UnitRecord& unit, std::string_view actionWord,
                           StringTable& tables) {
    return newEntry(tables.sounds, makeIconId(unit, "SOUND_" + std::string(actionWord)), "");
}

TableEntry& newActionEffect(const UnitRecord& unit, std::string_view actionWord,
                            StringTable& tables) {
    return newEntry(tables.effects, makeIconId(unit, "SPECEFFECT_" + std::string(actionWord)),
                    "-1");
}

TableEntry& newTransportSound(const UnitRecord& unit, bool unload, StringTable& tables) {
    return newEntry(tables.sounds, makeIconId(unit, unload ? "SOUND_UNLOAD" : "SOUND_LOAD"), "");
}

std::string canSeeText(const std::vector<int>& classes) {
    std::string text;
    for (int seen : classes)
        text += formatInt(seen) + "\n";
    return text;
}

std::vector<int> canSeeClasses(std::string_view text) {
    std::vector<int> classes;
    std::size_t start = 0;
    // For the classes 1 and 10, each ended by a newline, the size is 5: lines start at 0 and 2, an
    // empty one at 5 is skipped for lack of a digit, and start becomes 6, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        auto digit = std::find_if(line.begin(), line.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
        if (digit != line.end()) {
            std::size_t first = static_cast<std::size_t>(digit - line.begin());
            // The minus must touch the digits: "a-3" gives -3, "- 3" gives 3.
            if (first > 0 && line[first - 1] == '-')
                --first;
            int value = 0;
            scanInt(line.substr(first), value);
            classes.push_back(value);
        }
        start = end + 1;
    }
    return classes;
}

void storeFlagValues(UnitRecord& unit, const UnitFlags& values, const UnitList& units,
                     const GovernmentList& governments) {
    // Both lists are taken before abilities is overwritten; afterwards the dropped entries could
    // no longer be found.
    const std::vector<UsedEntry> before = usedEntries(unit.abilities);
    const std::vector<UsedEntry> after = usedEntries(values);
    for (const UsedEntry& dropped : before)
        if (!contains(after, dropped) && !usedElsewhere(units, unit, dropped))
            dropped.entry->live = 0;
    for (const UsedEntry& taken : after)
        taken.entry->live = 1;
    unit.abilities = values;
    std::erase_if(unit.abilities.governmentTypes, [&](const GovernmentRecord* government) {
        return !listed(governments, government);
    });
    // This comes last, so that the flag entries are built from the new values with the unlisted
    // governments already removed.
    unit.buildFlags();
}

namespace {

template <class T>
void carry(T UnitFlags::*value, const UnitFlags& filled, const UnitFlags& edited,
           UnitFlags& current) {
    // A null member pointer means the word has no field of this type. Values are compared and
    // taken whole: a changed sound brings its effect along, and a changed class list replaces the
    // current one.
    if (value && !(edited.*value == filled.*value))
        current.*value = edited.*value;
}

} // namespace

UnitFlags carryFlagEdits(const UnitFlags& filled, const UnitFlags& edited, UnitFlags current) {
    using F = UnitFlags;
    // With filled 2 and current 5, an edited 2 leaves 5, while an edited 4 gives 4: an edit wins
    // over a change made in between.
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        carry(word.switchField, filled, edited, current);
        carry(word.intField, filled, edited, current);
        carry(word.floatField, filled, edited, current);
        carry(word.action, filled, edited, current);
        for (int n = 0; n < word.numberCount; ++n)
            carry(word.numbers[static_cast<std::size_t>(n)], filled, edited, current);
    }
    // The values no single word names.
    carry(&F::size, filled, edited, current);
    // A field of UnitFlags that no vocabulary word points to needs a line of its own here, or
    // edits to it are lost.
    carry(&F::settleCityType, filled, edited, current);
    carry(&F::governmentTypes, filled, edited, current);
    carry(&F::transportSounds, filled, edited, current);
    carry(&F::visibilityClass, filled, edited, current);
    carry(&F::visibilityCanSee, filled, edited, current);
    return current;
}

} // namespace velmora
