/*
 * Turns a record into key and value pairs by walking its kind's field table, and collects its flag
 * entries and their parameter text. The writtenFields overloads only choose the table; one
 * template appends a pair per row, in table order, to whatever fields already holds. The flag
 * lists point into the record, so it must outlive them with its flags unchanged.
 */
#include "ruleset/written_fields.h"

namespace velmora {

namespace {

template <class R>
void appendWrittenFields(FieldTable<R> rows, const R& record, WrittenFields& fields) {
    for (const FieldRow<R>& row : rows)
        fields.push_back({row.key, fieldValue(row, record)});
}

} // namespace

void writtenFields(const AdvanceRecord& advance, WrittenFields& fields) {
    appendWrittenFields(advanceFields(), advance, fields);
}

void writtenFields(const UnitRecord& unit, WrittenFields& fields) {
    appendWrittenFields(unitFields(), unit, fields);
}

void writtenFields(const GovernmentRecord& government, WrittenFields& fields) {
    appendWrittenFields(governmentFields(), government, fields);
}

void writtenFields(const ImprovementRecord& improvement, WrittenFields& fields) {
    appendWrittenFields(improvementFields(), improvement, fields);
}

void writtenFields(const WonderRecord& wonder, WrittenFields& fields) {
    appendWrittenFields(wonderFields(), wonder, fields);
}

void writtenFields(const TerrainRecord& terrain, WrittenFields& fields) {
    appendWrittenFields(terrainFields(), terrain, fields);
}

std::vector<const FlagEntry*> writtenFlags(const RuleRecord& record) {
    std::vector<const FlagEntry*> flags;
    flags.reserve(record.flags.size());
    for (const FlagEntry& flag : record.flags)
        flags.push_back(&flag);
    return flags;
}

std::vector<const FlagEntry*> writtenFlags(const TerrainRecord& terrain) {
    std::vector<const FlagEntry*> flags;
    for (const FlagEntry& flag : terrain.flags)
        if (!isWrittenFromFields(flag))
            flags.push_back(&flag);
    return flags;
}

std::string writtenParameters(const FlagEntry& flag) {
    std::string text;
    for (const std::string& param : flag.params) {
        // An empty parameter becomes two quotes through bareValue, so text is empty only before
        // the first one. Parameters that are empty, A B and 3 give "" "A B" 3.
        if (!text.empty())
            text += ' ';
        text += bareValue(param);
    }
    return text;
}

} // namespace velmora
