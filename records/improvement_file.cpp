// Improve.txt: read with line-end tokens, since a flag's parameters are the tokens up to
// the end of its line, and with a brace depth, since HAPPY_INC_SWITCH blocks nest braces
// inside a record's body.

#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/improvement.h"
#include "records/record_file_support.h"

#include <string>

namespace velmora {

int readBracedFlagLine(const TokenReader& reader, int& cursor, int& depth,
                       std::vector<std::string>& params) {
    for (;;) {
        ++cursor;
        if (!reader.hasToken(cursor))
            return 0;
        const std::string_view token = reader.tokens[cursor];
        if (TokenReader::isLineEnd(token))
            return 1;
        const bool wasOpen = depth > 0;
        if (token == "{")
            ++depth;
        else if (token == "}")
            --depth;
        // The "}" that closed the body on this line is not kept, so a "{" reopening it is
        // not kept either: kept alone it would leave one brace too many open when written.
        if (wasOpen && depth > 0)
            params.emplace_back(token);
    }
}

namespace {

// The body after the record's "{". 0 when the text breaks the grammar.
int readImprovementBody(const TokenReader& reader, int& cursor, ImprovementRecord& record) {
    int depth = 1;
    while (depth > 0) {
        std::string key;
        if (!reader.nextSkipLines(cursor, key))
            return 0;
        if (const FieldRow<ImprovementRecord>* row = findKeyedField(improvementFields(), key)) {
            if (!readFieldValue(*row, reader, cursor, record, true))
                return 0;
        } else if (!readBracedFlag(reader, cursor, depth, std::move(key), record.flags)) {
            return 0;
        }
    }
    return 1;
}

void appendImprovement(std::string& out, const ImprovementRecord& record) {
    appendBare(out, record.identifier());
    out += diskText<"\t\t{\n">;
    appendFieldLines(out, improvementFields(), record);
    out += diskText<"### FLAGS HERE\n">;
    writeFlagLines(out, record.flags);
    out += diskText<"}\n\n### BUILDING DONE ###\n\n">;
}

} // namespace

int ImprovementList::readImproveFile(std::string_view path, StringTable&,
                                     GovernmentList& governments) {
    return takeImproveFile(parseImproveFile(path), governments);
}

ParsedRecords ImprovementList::parseImproveFile(std::string_view path) {
    const auto readBody = [](const TokenReader& reader, int& cursor, ImprovementRecord& record) {
        std::string token;
        if (!reader.nextSkipLines(cursor, token))
            return 0;
        // An identifier not followed by "{" has no body; the token is dropped.
        return token == "{" ? readImprovementBody(reader, cursor, record) : 1;
    };
    return parseRecordFile<ImprovementRecord>(path, true, readBody);
}

int ImprovementList::takeImproveFile(ParsedRecords parsed, GovernmentList& governments) {
    return takeRecordFile(*this, std::move(parsed), "Improve.txt", [&](ImprovementRecord& record) {
        record.governments = &governments;
        if (record.parseFlags(messages()) >= 0)
            messages().show("Warning: unknown flags in " + record.id);
    });
}

int ImprovementList::writeImproveFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL BUILDINGS DONE ###",
                           [this](std::string& out, int i) { appendImprovement(out, at(i)); });
}

void ImprovementList::resolveAdvances() {
    const AdvanceIndex index = advances().identifierIndex();
    for (int i = 0; i < size(); ++i)
        resolveEnablingAndObsolete(index, at(i));
}

void ImprovementList::unlinkAdvances() {
    for (int i = 0; i < size(); ++i)
        unlinkEnablingAndObsolete(at(i));
}

} // namespace velmora
