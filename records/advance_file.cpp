// Advance.txt: read without line-end tokens, so the grammar is blind to line breaks.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/advance.h"
#include "records/record_file_support.h"

namespace velmora {

namespace {

const FieldRow<AdvanceRecord>& row(std::size_t index) {
    return advanceFields()[index];
}

// One record from the token after its identifier through its closing brace.
int readAdvanceBody(const TokenReader& reader, int& cursor, AdvanceRecord& advance,
                    const AdvanceList& list) {
    const FieldRow<AdvanceRecord>& icon = row(kAdvanceIconRow);
    if (!reader.expect(cursor, "{") || !reader.expect(cursor, icon.key) ||
        !readFieldValue(icon, reader, cursor, advance, false))
        return 0;
    const FieldRow<AdvanceRecord>& branch = row(kAdvanceBranchRow);
    if (!reader.expect(cursor, branch.key) ||
        !readFieldValue(branch, reader, cursor, advance, false))
        return 0;
    // An unknown key leaves branch null, but branchKey still holds the text and branchField writes
    // it back, so the key survives a save.
    advance.branch = list.findBranch(advance.branchKey, true);

    // Every token up to the age index names a prerequisite.
    const FieldRow<AdvanceRecord>& ageIndex = row(kAdvanceAgeIndexRow);
    // The body never moves the cursor: expect steps on even when the token differs, so
    // tokens[cursor] is the one just compared. From "A B ADVANCE_AGE_INDEX 2" this keeps A and B,
    // then stops at the key with its value next. Running out of tokens fails the record.
    while (!reader.expect(cursor, ageIndex.key)) {
        if (!reader.hasToken(cursor))
            return 0;
        // Only the identifier is stored; the pointer slots stay empty until resolvePrerequisites,
        // since a prerequisite may stand later in the file.
        advance.prerequisiteIds.push_back(reader.tokens[cursor]);
    }
    if (!readFieldValue(ageIndex, reader, cursor, advance, false))
        return 0;

    const FieldRow<AdvanceRecord>& cost = row(kAdvanceCostRow);
    while (!reader.expect(cursor, cost.key)) {
        if (!reader.hasToken(cursor))
            return 0;
        // Optional keys may come in any order before the cost, but a word that is no keyed field
        // fails the record instead of being skipped.
        const FieldRow<AdvanceRecord>* optional =
            findKeyedField(advanceFields(), reader.tokens[cursor]);
        if (!optional || !readFieldValue(*optional, reader, cursor, advance, false))
            return 0;
    }
    if (!readFieldValue(cost, reader, cursor, advance, false))
        return 0;

    // Whatever stands between the cost and the closing brace is kept as a flag word, unchecked and
    // in file order.
    while (!reader.expect(cursor, "}")) {
        if (!reader.hasToken(cursor))
            return 0;
        advance.flags.emplace_back(std::string(reader.tokens[cursor]));
    }
    return 1;
}

// Must produce the order readAdvanceBody expects: fields first, flag words last before the brace.
// Linked prerequisites are written under the referenced advance's current identifier, so a rename
// carries over.
void appendAdvance(std::string& text, const AdvanceRecord& advance) {
    appendBare(text, advance.identifier());
    text += diskText<"\n{\n">;
    appendFieldLines(text, advanceFields(), advance);
    writeFlagLines(text, advance.flags);
    text += diskText<"}\n\n### ADVANCE DONE ###\n\n">;
}

} // namespace

int AdvanceList::readAdvanceFile(std::string_view path) {
    return takeAdvanceFile(parseAdvanceFile(path));
}

// The parsed records' branch pointers point into this list's own branches, so the result belongs
// in takeAdvanceFile of the same list.
ParsedRecords AdvanceList::parseAdvanceFile(std::string_view path) const {
    const auto readBody = [this](const TokenReader& reader, int& cursor, AdvanceRecord& advance) {
        return readAdvanceBody(reader, cursor, advance, *this);
    };
    return parseRecordFile<AdvanceRecord>(path, false, readBody);
}

int AdvanceList::takeAdvanceFile(ParsedRecords parsed) {
    return takeRecordFile(*this, std::move(parsed), "Advance.txt", [](AdvanceRecord&) {});
}

int AdvanceList::writeAdvanceFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL ADVANCES DONE ###",
                           [this](std::string& text, int i) { appendAdvance(text, at(i)); });
}

} // namespace velmora
