// terrain.txt: read with line-end tokens and a brace depth, like Improve.txt. The type
// word and TERRAIN_CAN_DIE arrive as flag lines; the writer puts them out from the
// record's fields instead.

#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/advance.h"
#include "records/improvement.h"
#include "records/record_file_support.h"
#include "records/terrain.h"

#include <string>

namespace velmora {
namespace {

// The body after the record's "{". 0 when the text breaks the grammar.
int readTerrainBody(const TokenReader& reader, int& cursor, TerrainRecord& record) {
    int depth = 1;
    while (depth > 0) {
        std::string key;
        if (!reader.nextSkipLines(cursor, key))
            return 0;
        if (const FieldRow<TerrainRecord>* row = findKeyedField(terrainFields(), key)) {
            if (!readFieldValue(*row, reader, cursor, record, true))
                return 0;
        } else if (!readBracedFlag(reader, cursor, depth, std::move(key), record.flags)) {
            return 0;
        }
    }
    return 1;
}

// The type word and TERRAIN_CAN_DIE are written from the record's fields, without their
// parameters. Braces among those parameters still open or close blocks, so they are
// written on a line of their own where the entry stood; dropped, the blocks around them
// would no longer balance and the body would end early or swallow the next record.
void writeBracesOfSkippedEntry(std::string& out, const FlagEntry& flag) {
    bool any = false;
    for (const std::string& param : flag.params) {
        if (param == "{" || param == "}") {
            out += param;
            out += " \t ";
            any = true;
        }
    }
    if (any)
        out += kLineEnd;
}

void appendTerrain(std::string& out, const TerrainRecord& record) {
    appendBare(out, record.identifier());
    out += diskText<"\t\t{\n">;
    appendFieldLines(out, terrainFields(), record);
    out += diskText<"\n\n">;
    for (const FlagEntry& flag : record.flags) {
        if (isWrittenFromFields(flag)) {
            writeBracesOfSkippedEntry(out, flag);
            continue;
        }
        writeFlagLine(out, flag);
    }
    out += diskText<"}\n\n### TERRAIN DONE ###\n\n">;
}

} // namespace

int TerrainList::readTerrainFile(std::string_view path, StringTable&) {
    return takeTerrainFile(parseTerrainFile(path));
}

ParsedRecords TerrainList::parseTerrainFile(std::string_view path) {
    const auto readBody = [](const TokenReader& reader, int& cursor, TerrainRecord& record) {
        std::string token;
        if (!reader.nextSkipLines(cursor, token))
            return 0;
        // An identifier not followed by "{" has no body; the token is dropped.
        if (token == "{" && !readTerrainBody(reader, cursor, record))
            return 0;
        record.parseFlags(); // the record's own fields only
        return 1;
    };
    return parseRecordFile<TerrainRecord>(path, true, readBody);
}

int TerrainList::takeTerrainFile(ParsedRecords parsed) {
    return takeRecordFile(*this, std::move(parsed), "terrain.txt", [](TerrainRecord&) {});
}

int TerrainList::writeTerrainFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL TERRAIN TYPES DONE ###",
                           [this](std::string& out, int i) { appendTerrain(out, at(i)); });
}

void TerrainList::resolveAdvances() {
    const AdvanceIndex index = advances().identifierIndex();
    for (int i = 0; i < size(); ++i) {
        TerrainRecord& record = at(i);
        if (AdvanceRecord* advance = AdvanceList::lookup(index, record.transformAddAdvanceId)) {
            record.transformAddAdvance = advance;
            advance->addDependent(&record);
        }
        // The terrain is among the dependents of either advance, as the Terrain page
        // links them: a re-resolution must give the links the page made.
        if (AdvanceRecord* advance = AdvanceList::lookup(index, record.transformRemoveAdvanceId)) {
            record.transformRemoveAdvance = advance;
            advance->addDependent(&record);
        }
    }
}

void TerrainList::unlinkAdvances() {
    for (int i = 0; i < size(); ++i) {
        at(i).transformAddAdvance = nullptr;
        at(i).transformRemoveAdvance = nullptr;
    }
}

} // namespace velmora
