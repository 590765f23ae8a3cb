// Reading and writing Units.txt.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/record_file_support.h"
#include "records/unit.h"

namespace velmora {

namespace {

// Reads the parameters of a flag line: the tokens up to the line end (consumed) or a "}"
// (left for the record's end). 0 when the tokens run out first.
int readFlagParams(const TokenReader& reader, int& cursor, FlagEntry& flag) {
    for (;;) {
        // cursor rests on the last token taken, so the next one is examined before it is consumed.
        // For the parameters 2 A followed by a closing brace, 2 and A are stored, cursor stays on
        // A, and readUnitBody then meets the brace itself.
        const int peek = cursor + 1;
        if (!reader.hasToken(peek))
            return 0;
        const std::string_view token = reader.tokens[peek];
        if (TokenReader::isLineEnd(token)) {
            cursor = peek;
            return 1;
        }
        if (token == "}")
            return 1;
        flag.params.emplace_back(token);
        cursor = peek;
    }
}

// The keys up to the record's closing "}". 0 when the text breaks the grammar.
int readUnitBody(const TokenReader& reader, int& cursor, UnitRecord& unit) {
    std::string token;
    if (!reader.nextSkipLines(cursor, token))
        return 0;
    while (token != "}") {
        // Field keys are tried first; any other word except an opening brace starts a flag line.
        // Depth is not counted, so the first closing brace met by this loop ends the record.
        if (const FieldRow<UnitRecord>* row = findKeyedField(unitFields(), token)) {
            if (!readFieldValue(*row, reader, cursor, unit, true))
                return 0;
        } else if (token != "{") {
            // The name is not checked here; takeUnitFile warns about unknown ones. The order of
            // the lines is kept, which linkMedia relies on for the line after a transport word.
            unit.flags.emplace_back(token);
            if (!readFlagParams(reader, cursor, unit.flags.back()))
                return 0;
        }
        if (!reader.nextSkipLines(cursor, token))
            return 0;
    }
    return 1;
}

void writeUnit(std::string& out, const UnitRecord& unit) {
    appendBare(out, unit.identifier());
    out += diskText<"\n{\n">;
    appendFieldLines(out, unitFields(), unit);

    out += diskText<"\n############## special flags #############################\n">;
    // These lines come from the flag entries and not from abilities, so a change to abilities
    // reaches the file only after buildFlags.
    writeFlagLines(out, unit.flags);
    out += diskText<"}\n\n### UNIT DONE ###\n\n">;
}

} // namespace

int UnitList::readUnitFile(std::string_view path, StringTable& tables,
                           GovernmentList& governments) {
    return takeUnitFile(parseUnitFile(path), tables, governments);
}

ParsedRecords UnitList::parseUnitFile(std::string_view path) {
    return parseRecordFile<UnitRecord>(path, true, readUnitBody);
}

int UnitList::takeUnitFile(ParsedRecords parsed, StringTable& tables, GovernmentList& governments) {
    const FlagLookups lookups(tables, governments);
    return takeRecordFile(*this, std::move(parsed), "Units.txt", [&](UnitRecord& unit) {
        // A result of -1 means that every flag was recognized. Otherwise the unit gets one
        // warning, however many of its flags are unknown.
        if (unit.parseFlags(lookups, messages()) != -1)
            messages().show("Warning: unknown flags in " + unit.id);
    });
}

int UnitList::writeUnitFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL UNITS DONE ###",
                           [this](std::string& out, int u) { writeUnit(out, at(u)); });
}

} // namespace velmora
