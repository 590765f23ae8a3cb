// Wonder.txt: read with line-end tokens and without brace counting. A body ends at the
// first "}" met as a key, and a "}" that ends a flag line is such a key.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/advance.h"
#include "records/record_file_support.h"
#include "records/wonder.h"

#include <string>

namespace velmora {
namespace {

// The parameters of a flag line: the tokens up to, not including, the line end or a "}".
// The cursor is left on the last parameter, so a "}" is read next as the closing key.
int readWonderFlagLine(const TokenReader& reader, int& cursor, std::vector<std::string>& params) {
    for (;;) {
        if (!reader.hasToken(cursor + 1))
            return 0;
        const std::string_view token = reader.tokens[cursor + 1];
        if (TokenReader::isLineEnd(token) || token == "}")
            return 1;
        params.emplace_back(token);
        ++cursor;
    }
}

// The keys up to the closing "}". 0 when the text breaks the grammar.
int readWonderBody(const TokenReader& reader, int& cursor, WonderRecord& record) {
    std::string key;
    if (!reader.nextSkipLines(cursor, key))
        return 0;
    while (key != "}") {
        if (const FieldRow<WonderRecord>* row = findKeyedField(wonderFields(), key)) {
            if (!readFieldValue(*row, reader, cursor, record, true))
                return 0;
        } else if (key != "{") {
            FlagEntry entry(std::move(key));
            if (!readWonderFlagLine(reader, cursor, entry.params))
                return 0;
            record.flags.push_back(std::move(entry));
        }
        if (!reader.nextSkipLines(cursor, key))
            return 0;
    }
    return 1;
}

void appendWonder(std::string& out, const WonderRecord& record) {
    appendBare(out, record.identifier());
    out += diskText<"\t\t{\n">;
    appendFieldLines(out, wonderFields(), record);
    out += diskText<"\n### FLAGS HERE\n">;
    writeFlagLines(out, record.flags);
    out += diskText<"}\n\n### WONDER DONE ###\n\n">;
}

} // namespace

int WonderList::readWonderFile(std::string_view path, StringTable&) {
    return takeWonderFile(parseWonderFile(path));
}

ParsedRecords WonderList::parseWonderFile(std::string_view path) {
    return parseRecordFile<WonderRecord>(path, true, readWonderBody);
}

int WonderList::takeWonderFile(ParsedRecords parsed) {
    return takeRecordFile(*this, std::move(parsed), "Wonder.txt", [this](WonderRecord& record) {
        if (record.parseFlags() >= 0)
            messages().show("Warning: Unknown flags in " + record.id);
    });
}

int WonderList::writeWonderFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL WONDERS DONE ###",
                           [this](std::string& out, int i) { appendWonder(out, at(i)); });
}

void WonderList::resolveAdvances() {
    const AdvanceIndex index = advances().identifierIndex();
    for (int i = 0; i < size(); ++i)
        resolveEnablingAndObsolete(index, at(i));
}

void WonderList::unlinkAdvances() {
    for (int i = 0; i < size(); ++i)
        unlinkEnablingAndObsolete(at(i));
}

} // namespace velmora
