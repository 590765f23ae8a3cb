#pragma once
// Where the records of a rule set name other things: the kinds of what is named and of who
// names it, the fields that name, and the one enumeration of the fields that name advances
// by identifier. Renames, Delete and the reference index all walk these same fields, so a
// field added here is renamed, forgotten and listed alike.

#include "records/advance.h"
#include "records/record_field.h"
#include "ruleset/rule_set.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What can name or be named: the eight record kinds in the rule set's list order, then the
// tables records point into, then a file (for what loading says about one).
enum class RefKind : std::uint8_t {
    Advance,
    Government,
    Unit,
    Improvement,
    Wonder,
    Terrain,
    Concept,
    TileImprovement,
    String,
    Icon,
    Sound,
    Effect,
    Sprite,
    Movie,
    File,
};

// "advance", "government", "unit", "improvement", "wonder", "terrain", "concept",
// "tileimp", "string", "icon", "sound", "effect", "sprite", "movie", "file".
const char* kindName(RefKind kind);
constexpr bool isRecordKind(RefKind kind) {
    return kind <= RefKind::TileImprovement;
}
// The list of a record kind; the kind of a list of rules (File for any other list).
RecordList& recordList(RuleSet& rules, RefKind kind);
RefKind recordKind(const RuleSet& rules, const RecordList& list);

// One field that names advances by identifier, with the references resolved from it.
// Lists (prerequisites, enabling, obsolete): ids and resolved are set. An advance's
// prerequisite slot i of resolved belongs to slot i of ids (resolved may still be empty
// before the first resolution); an enabling or obsolete list holds the advances found, in
// order, without the identifiers that named none. A terrain transform: id and reference.
struct AdvanceField {
    RefKind kind;
    int index;
    RuleRecord& record;
    RefField field;
    PackedStringList* ids = nullptr;
    std::vector<AdvanceRecord*>* resolved = nullptr;
    std::string* id = nullptr;
    AdvanceRecord** reference = nullptr;
};

// Every field of the rule set that names advances, by kind, record and field order.
void forEachAdvanceField(RuleSet& rules, const std::function<void(const AdvanceField&)>& visit);

// Whether an identifier of an enabling or obsolete list, or of a transform, stands for
// "no advance" rather than naming one: NULL, or empty.
bool namesNoAdvance(std::string_view id);

} // namespace velmora
