#pragma once
// Terrain types (terrain.txt). Their flag lines stay as read, except the terrain type word
// and TERRAIN_CAN_DIE, which the record also holds as fields and the writer puts out
// from them.

#include "core/messages.h"
#include "records/field_table.h"
#include "records/record_list.h"
#include "records/rule_record.h"
#include "tables/string_table.h"

#include <string>
#include <string_view>

namespace velmora {

class AdvanceList;
struct AdvanceRecord;

struct TerrainRecord : RuleRecord {
    std::string terrainType; // the flag word containing TERRAIN_TYPE; empty when none
    int canDie = 0;          // 1 when TERRAIN_CAN_DIE is among the flags
    AdvanceRecord* transformAddAdvance = nullptr;
    std::string transformAddAdvanceId; // as read
    int transformAddTurns = 0;
    int transformAddCost = 0;
    AdvanceRecord* transformRemoveAdvance = nullptr;
    std::string transformRemoveAdvanceId; // as read
    int transformRemoveTurns = 0;
    int transformRemoveCost = 0;

    // Takes terrainType and canDie from the flags. Always -1: terrain reports no flag.
    int parseFlags();
    // Brings the flag entries in line with terrainType and canDie.
    void buildFlags();
    void clearFlagValues();
    // Copies everything but the flag entries: a terrain made by New starts with none.
    void copyFrom(const TerrainRecord& other);
};

// Every field of terrain.txt, in the order written; the flag lines follow them.
FieldTable<TerrainRecord> terrainFields();

// The flag word of the record's canDie.
inline constexpr std::string_view kTerrainCanDie = "TERRAIN_CAN_DIE";

// Whether a flag word is a terrain type word: it contains TERRAIN_TYPE anywhere.
bool isTerrainTypeWord(std::string_view word);
// The type word and TERRAIN_CAN_DIE: flag lines the writer puts out from the fields.
bool isWrittenFromFields(const FlagEntry& flag);

class TerrainList : public TypedRecordList<TerrainRecord> {
public:
    TerrainList(Messages& messages, AdvanceList& advances)
        : TypedRecordList(messages), advances_(&advances) {}

    AdvanceList& advances() { return *advances_; }

    // 1 when read or when the file cannot be opened, 0 when its text breaks the grammar.
    int readTerrainFile(std::string_view path, StringTable& strings);
    // readTerrainFile in two halves: the parse touches nothing shared.
    static ParsedRecords parseTerrainFile(std::string_view path);
    int takeTerrainFile(ParsedRecords parsed);
    // 1 when written, 0 when the file cannot be created.
    int writeTerrainFile(std::string_view path);
    // An identifier naming no advance leaves the reference as it was.
    void resolveAdvances();
    void unlinkAdvances();

private:
    AdvanceList* advances_;
};

} // namespace velmora
