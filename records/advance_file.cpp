// Advance.txt: read without line-end tokens, so the grammar is blind to line breaks.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/advance.h"
#include "records/record_file_support.h"

namespace velmora {

namespace {

// The keys that may stand between the age index value and ADVANCE_COST.
int* optionalKeyField(AdvanceRecord& advance, std::string_view key) {
    // Readable in any order and as often as they occur: the loop in readAdvanceBody stores each
    // value through the returned pointer, so the last of two equal keys wins.
    if (key == "POWER_POINTS")
        return &advance.powerPoints;
    if (key == "ADVANCE_POLLUTION_SIZE_MODIFIER")
        return &advance.pollutionSizeModifier;
    if (key == "ADVANCE_POLLUTION_PRODUCTION_MODIFIER")
        return &advance.pollutionProductionModifier;
    // Null makes readAdvanceBody refuse the whole record, so a further optional key needs a line
    // here as well as one in appendAdvance.
    return nullptr;
}

// One record from the token after its identifier through its closing brace.
int readAdvanceBody(const TokenReader& reader, int& cursor, AdvanceRecord& advance,
                    const AdvanceList& list) {
    if (!reader.expect(cursor, "{") || !reader.expect(cursor, "ADVANCE_DEFAULT_ICON") ||
        !reader.next(cursor, advance.iconId))
        return 0;
    if (!reader.expect(cursor, "ADVANCE_DEFAULT_BRANCH") || !reader.next(cursor, advance.branchKey))
        return 0;
    // The key text stays in branchKey beside the looked-up branch, so appendAdvance can still
    // write it when no branch was found.
    advance.branch = list.findBranch(advance.branchKey, true);

    // Every token up to ADVANCE_AGE_INDEX names a prerequisite.
    while (!reader.expect(cursor, "ADVANCE_AGE_INDEX")) {
        // expect moves the cursor on even when the word differs, so the cursor now stands on the
        // token that did not match. At the end of the text this check fails the record instead of
        // looping on.
        if (!reader.hasToken(cursor))
            return 0;
        // For "A B ADVANCE_AGE_INDEX 3" the ids become A and B and ageIndex becomes 3. An optional
        // key placed before ADVANCE_AGE_INDEX would be taken for a prerequisite too.
        advance.prerequisiteIds.push_back(reader.tokens[cursor]);
    }
    if (!reader.nextInt(cursor, advance.ageIndex))
        return 0;

    while (!reader.expect(cursor, "ADVANCE_COST")) {
        if (!reader.hasToken(cursor))
            return 0;
        int* field = optionalKeyField(advance, reader.tokens[cursor]);
        if (!field || !reader.nextInt(cursor, *field))
            return 0;
    }
    if (!reader.nextInt(cursor, advance.cost))
        return 0;

    while (!reader.expect(cursor, "}")) {
        if (!reader.hasToken(cursor))
            return 0;
        // With line breaks invisible, each token up to the brace becomes a flag of its own without
        // parameters: "X 5" gives the two flags X and 5.
        advance.flags.emplace_back(std::string(reader.tokens[cursor]));
    }
    return 1;
}

void appendKeyLine(std::string& text, std::string_view key, int value) {
    text += key;
    text += " \t ";
    appendInt(text, value);
    text += kLineEnd;
}

// A prerequisite slot's identifier: the referenced advance's, else the one kept for the
// slot. Blank (nothing is written) when neither names anything.
std::string_view prerequisiteIdentifier(const AdvanceRecord& advance, std::size_t slot) {
    // prerequisites may be shorter than prerequisiteIds, hence the bounds check. The id list is
    // indexed unchecked, so slot must lie below its size, as the loop in appendAdvance ensures.
    const AdvanceRecord* prerequisite =
        slot < advance.prerequisites.size() ? advance.prerequisites[slot] : nullptr;
    return prerequisite ? prerequisite->identifier() : advance.prerequisiteIds[slot];
}

// The order of the lines is the grammar of readAdvanceBody: icon, branch, prerequisites, age
// index, optional keys, cost, flags. Moving one of the fixed keys makes the file unreadable.
void appendAdvance(std::string& text, const AdvanceRecord& advance) {
    appendBare(text, advance.identifier());
    text += diskText<"\n{\n">;
    text += "ADVANCE_DEFAULT_ICON \t ";
    appendBare(text, advance.iconEntry ? advance.iconEntry->id() : advance.iconId);
    text += kLineEnd;
    text += "ADVANCE_DEFAULT_BRANCH \t ";
    if (advance.branch)
        text += advance.branch->key;
    else
        appendBare(text, advance.branchKey);
    text += kLineEnd;
    for (std::size_t slot = 0; slot < advance.prerequisiteIds.size(); ++slot) {
        const std::string_view identifier = prerequisiteIdentifier(advance, slot);
        // True for an empty identifier as well as for one of blanks and tabs only; such a slot
        // leaves no gap in the line.
        if (identifier.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        appendBare(text, identifier);
        text += " \t ";
    }
    text += kLineEnd;
    appendKeyLine(text, "ADVANCE_AGE_INDEX", advance.ageIndex);
    appendKeyLine(text, "POWER_POINTS", advance.powerPoints);
    // The two modifiers get a line only when they are not 0, while POWER_POINTS is written even at
    // 0. The reader accepts both forms, since all three keys are optional to it.
    if (advance.pollutionSizeModifier != 0)
        appendKeyLine(text, "ADVANCE_POLLUTION_SIZE_MODIFIER", advance.pollutionSizeModifier);
    if (advance.pollutionProductionModifier != 0)
        appendKeyLine(text, "ADVANCE_POLLUTION_PRODUCTION_MODIFIER",
                      advance.pollutionProductionModifier);
    appendKeyLine(text, "ADVANCE_COST", advance.cost);
    writeFlagLines(text, advance.flags);
    text += diskText<"}\n\n### ADVANCE DONE ###\n\n">;
}

} // namespace

int AdvanceList::readAdvanceFile(std::string_view path) {
    return takeAdvanceFile(parseAdvanceFile(path));
}

ParsedRecords AdvanceList::parseAdvanceFile(std::string_view path) const {
    // The body reader needs the list for findBranch, so the lambda binds it; the branches have to
    // be in the list before the parse for the lookup to find them.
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
