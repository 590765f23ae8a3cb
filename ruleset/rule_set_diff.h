#pragma once
// Two loaded rule sets compared record by record and entry by entry, matched by
// identifier: what the second one adds, removes and changes against the first. Records
// are compared field by field as their files hold them, their flags by word; the string,
// icon, sound, effect, sprite and movie entries by identifier.

#include "ruleset/rule_set.h"

#include <string>
#include <vector>

namespace velmora {

// What a difference is about, in the order they are listed.
enum class DiffSubject {
    Advance,
    Unit,
    Government,
    Improvement,
    Wonder,
    Terrain,
    String,
    AdvanceIcon,
    UnitIcon,
    GovernmentIcon,
    ImprovementIcon,
    WonderIcon,
    TerrainIcon,
    Sound,
    Effect,
    Sprite,
    Movie,
};

enum class DiffChange {
    Added,       // a record or entry only the second rule set has
    Removed,     // a record or entry only the first rule set has
    Changed,     // a field (or an entry's value) with another value
    FlagAdded,   // a flag line only the second record has
    FlagRemoved, // a flag line only the first record has
    FlagChanged, // a flag line both have, with other parameters
};

struct RuleSetDifference {
    DiffSubject subject = DiffSubject::Advance;
    std::string identifier; // of the record or entry
    DiffChange change = DiffChange::Changed;
    // The key of the field, the flag word, an icon file slot; empty for a whole record or
    // the one value of a string, sound, effect, sprite or movie entry.
    std::string field;
    // As the files hold them; a flag's are its parameters, an added or removed entry's
    // its value.
    std::string oldValue;
    std::string newValue;

    bool operator==(const RuleSetDifference&) const = default;
};

// Everything `after` adds, removes and changes against `before`: subjects in the order of
// DiffSubject, within one by identifier (a repeated identifier matches its occurrences in
// order), within a record its fields in file order, then its flags.
std::vector<RuleSetDifference> diffRuleSets(const RuleSet& before, const RuleSet& after);

// "unit", "advance-icon", ...: one word, for lines and for JSON.
const char* subjectName(DiffSubject subject);
// "added", "removed", "changed", "flag-added", "flag-removed", "flag-changed".
const char* changeName(DiffChange change);
// The record kind a subject belongs to (an icon's kind; null for the other tables):
// Advance .. Terrain, or nothing.
bool subjectRecordKind(DiffSubject subject, DiffSubject& kind);

// The record a difference is shown on in rules (the rule set being edited): the record
// itself, the first record of the icon's kind with that icon, the first record named by a
// string, the first unit with a sprite or sound, the first wonder with a movie. Null when
// rules has none (a removed record, an effect). list is set to the record's list.
RuleRecord* recordOfDifference(RuleSet& rules, const RuleSetDifference& difference,
                               RecordList*& list);

// One line: "unit UNIT_WARDEN ATTACK: 1 -> 2", "wonder WONDER_X removed",
// "unit UNIT_WARDEN flag LAND_ATTACK added", "string UNIT_X: \"A\" -> \"B\"".
std::string describeDifference(const RuleSetDifference& difference);

} // namespace velmora
