#pragma once
// Two loaded rule sets compared record by record and entry by entry, matched by
// identifier: what the second one adds, removes and changes against the first. Records
// are compared field by field as their files hold them, their flags by word and, where the
// game reads a line as a part of an earlier one (flag_places.h), by place; the string,
// icon, sound, effect, sprite and movie entries by identifier. The concept and
// tile-improvement lists are compared when both rule sets have them.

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
    Concept,
    TileImprovement,
    String,
    AdvanceIcon,
    UnitIcon,
    GovernmentIcon,
    ImprovementIcon,
    WonderIcon,
    TerrainIcon,
    ConceptIcon,
    TileImprovementIcon,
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
    // Lines both have that the game reads as a part of another line on one side only:
    // field names that line (TRANSPORT_CAPACITY, IMPROVEMENT_FLAG_HAPPY_INC_SWITCH).
    FlagMoved,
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

// The lists diffRuleSets passes over because only one of the two rule sets has them (a
// pack carries no concept or tile-improvement list): "concepts", "tile improvements".
// Empty when it compared everything.
std::vector<std::string> listsNotCompared(const RuleSet& before, const RuleSet& after);
// What to tell the user about them, in one line; empty when nothing was passed over.
std::string notComparedNote(const std::vector<std::string>& lists);

// "unit", "advance-icon", ...: one word, for lines and for JSON.
const char* subjectName(DiffSubject subject);
// "added", "removed", "changed", "flag-added", "flag-removed", "flag-changed",
// "flag-moved".
const char* changeName(DiffChange change);
// The record kind with a page a subject belongs to (an icon's kind): Advance .. Terrain;
// false for the concept and tile-improvement lists and the other tables.
bool subjectRecordKind(DiffSubject subject, DiffSubject& kind);

// The record a difference is shown on in rules (the rule set being edited): the record
// itself, the first record of the icon's kind with that icon, the first record named by a
// string, the first unit with a sprite or sound, the first wonder with a movie. Null when
// rules has none (a removed record, an effect). list is set to the record's list.
RuleRecord* recordOfDifference(RuleSet& rules, const RuleSetDifference& difference,
                               RecordList*& list);

// One line: "unit UNIT_WARDEN ATTACK: 1 -> 2", "wonder WONDER_X removed",
// "unit UNIT_WARDEN flag LAND_ATTACK added", "string UNIT_X: \"A\" -> \"B\"",
// "unit UNIT_X flags: TRANSPORT_CAPACITY moved".
std::string describeDifference(const RuleSetDifference& difference);

} // namespace velmora
