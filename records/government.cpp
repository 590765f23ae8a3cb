// govern.txt: read without line-end tokens; keys in any order, each optional.

#include "records/government.h"

#include "core/token_reader.h"
#include "platform/text_file.h"
#include "records/record_file_support.h"

namespace velmora {

namespace {

void appendGovernment(std::string& text, const GovernmentRecord& government) {
    appendBare(text, government.identifier());
    text += diskText<"\n{\n">;
    // Order, headings and blank lines come from the rows, so a new field needs a row in the table
    // and no change here.
    appendFieldLines(text, governmentFields(), government);
    text += diskText<"}\n\n### GOVERNMENT DONE ###\n\n">;
}

// One key of a record body (the cursor stands on it); 0 when it breaks the grammar.
int readKey(const TokenReader& reader, int& cursor, GovernmentRecord& government) {
    const std::string_view word = reader.tokens[cursor];
    if (const FieldRow<GovernmentRecord>* row = findKeyedField(governmentFields(), word))
        return readFieldValue(*row, reader, cursor, government, false);
    // An opening brace is passed over with nothing stored, wherever it stands in the body; any
    // other word without a keyed row gives 0, which ends the body as broken.
    return word == "{" ? 1 : 0;
}

// The keys up to the record's closing "}". 0 when the text breaks the grammar.
int readGovernmentBody(const TokenReader& reader, int& cursor, GovernmentRecord& government) {
    std::string word;
    if (!reader.next(cursor, word))
        return 0;
    // Each round handles one key together with its value, then fetches the next word. With "{
    // AT_HOME_RADIUS 3 }" the brace passes, atHomeRadius becomes 3 and the closing brace ends the
    // loop with 1; tokens running out before it give 0.
    while (word != "}") {
        if (!readKey(reader, cursor, government) || !reader.next(cursor, word))
            return 0;
    }
    return 1;
}

} // namespace

void GovernmentRecord::copyFrom(const GovernmentRecord& other) {
    if (&other == this)
        return;
    copyBaseFrom(other);
    // The icon's row is marked as copied with the common part and is skipped here, so copyBaseFrom
    // has to supply it.
    copyFields(governmentFields(), *this, other);
}

int GovernmentList::readGovernmentFile(std::string_view path) {
    return takeGovernmentFile(parseGovernmentFile(path));
}

ParsedRecords GovernmentList::parseGovernmentFile(std::string_view path) {
    return parseRecordFile<GovernmentRecord>(path, false, readGovernmentBody);
}

int GovernmentList::takeGovernmentFile(ParsedRecords parsed) {
    return takeRecordFile(*this, std::move(parsed), "govern.txt", [](GovernmentRecord&) {});
}

int GovernmentList::writeGovernmentFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL GOVERNMENTS DONE ###",
                           [this](std::string& text, int i) { appendGovernment(text, at(i)); });
}

GovernmentRecord* GovernmentList::resolveAdvances() {
    // Built once before the loop, since the same index serves the identifiers of all governments.
    const AdvanceIndex index = advances_->identifierIndex();
    for (int i = 0; i < size(); ++i)
        resolveEnablingAndObsolete(index, at(i));
    return nullptr;
}

void GovernmentList::unlinkAdvances() {
    for (int i = 0; i < size(); ++i)
        unlinkEnablingAndObsolete(at(i));
}

} // namespace velmora
