// govern.txt: read without line-end tokens; keys in any order, each optional.

#include "records/government.h"

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/record_file_support.h"

#include <array>

namespace velmora {

namespace {

// One number key: its field, how it is printed, and whether a blank line follows it.
struct NumberKey {
    // The format picks the printing function and must fit the field that is set: Int reads
    // intField, the other two read floatField.
    enum class Format { Int, G, Fixed6 };
    const char* key;
    // Exactly one of the two member pointers is set. readKey and copyFrom test floatField and
    // otherwise go through intField without a check, so an entry with neither would break both.
    float GovernmentRecord::*floatField;
    int GovernmentRecord::*intField;
    Format format;
    // Layout only: the reader sees no line breaks, so the flag has no effect on what is read back.
    bool blankLineAfter;
};

constexpr NumberKey floatKey(const char* key, float GovernmentRecord::*field,
                             bool blankLineAfter = false) {
    // Always Format::G, which is why EMPIRE_DISTANCE_SCALE, the one key printed with six fixed
    // decimals, is spelled out as a NumberKey in its table.
    return {key, field, nullptr, NumberKey::Format::G, blankLineAfter};
}
constexpr NumberKey intKey(const char* key, int GovernmentRecord::*field,
                           bool blankLineAfter = false) {
    return {key, nullptr, field, NumberKey::Format::Int, blankLineAfter};
}

using G = GovernmentRecord;

// Written before the happiness comment line.
constexpr std::array kWorkKeys = {
    floatKey("WORKDAY_COEF", &G::workdayCoef),
    intKey("WORKDAY_EXPECTATION", &G::workdayExpectation, true),
    floatKey("WAGES_COEF", &G::wagesCoef),
    intKey("WAGES_EXPECTATION", &G::wagesExpectation, true),
    floatKey("RATIONS_COEF", &G::rationsCoef),
    intKey("RATIONS_EXPECTATION", &G::rationsExpectation, true),
    floatKey("KNOWLEDGE_COEF", &G::knowledgeCoef),
    floatKey("POLLUTION_COEF", &G::pollutionCoef),
    floatKey("POLLUTION_UNHAPPY_COEF", &G::pollutionUnhappyCoef),
};

// Written after the happiness comment line, before the advances.
constexpr std::array kHappinessKeys = {
    floatKey("CONQUEST_DISTRESS", &G::conquestDistress),
    floatKey("CONQUEST_DISTRESS_DECAY", &G::conquestDistressDecay),
    NumberKey{"EMPIRE_DISTANCE_SCALE", &G::empireDistanceScale, nullptr, NumberKey::Format::Fixed6,
              false},
    intKey("MIN_EMPIRE_DISTANCE", &G::minEmpireDistance),
    intKey("MAX_EMPIRE_DISTANCE", &G::maxEmpireDistance, true),
    intKey("TOO_MANY_CITIES_THRESHOLD", &G::tooManyCitiesThreshold),
    floatKey("TOO_MANY_CITIES_COEFFICIENT", &G::tooManyCitiesCoefficient),
    intKey("MAX_MARTIAL_LAW_UNITS", &G::maxMartialLawUnits),
    floatKey("MARTIAL_LAW_EFFECT", &G::martialLawEffect),
    floatKey("MARTIAL_LAW_THRESHOLD", &G::martialLawThreshold, true),
    intKey("AT_HOME_RADIUS", &G::atHomeRadius),
    floatKey("OVERSEAS_COEF", &G::overseasCoef, true),
    floatKey("OVERSEAS_DEFEAT_DECAY", &G::overseasDefeatDecay),
    floatKey("OVERSEAS_DEFEAT_COEF", &G::overseasDefeatCoef),
    floatKey("HOME_DEFEAT_DECAY", &G::homeDefeatDecay),
    floatKey("HOME_DEFEAT_COEF", &G::homeDefeatCoef, true),
    floatKey("CRIME_COEF", &G::crimeCoef),
    floatKey("CRIME_OFFSET", &G::crimeOffset, true),
    intKey("PROFESSIONAL_UNITS", &G::professionalUnits),
    intKey("TURNS_TO_NEW_READINESS", &G::turnsToNewReadiness, true),
    floatKey("READY_PEACE_COEF", &G::readyPeaceCoef),
    floatKey("READY_PEACE_HP", &G::readyPeaceHp, true),
    floatKey("READY_ALERT_COEF", &G::readyAlertCoef),
    floatKey("READY_ALERT_HP", &G::readyAlertHp, true),
    floatKey("READY_WAR_COEF", &G::readyWarCoef),
    floatKey("READY_WAR_HP", &G::readyWarHp),
    floatKey("GOLD_COEF", &G::goldCoef),
    floatKey("PRODUCTION_COEF", &G::productionCoef),
};

// Written after the icon line.
constexpr std::array kRankKeys = {
    intKey("GOV_GROWTH_RANK", &G::govGrowthRank),
    intKey("GOV_PRODUCTION_RANK", &G::govProductionRank),
    intKey("GOV_SCIENCE_RANK", &G::govScienceRank),
    intKey("GOV_GOLD_RANK", &G::govGoldRank),
    intKey("GOV_MILITARY_RANK", &G::govMilitaryRank, true),
    floatKey("MAX_SCIENCE_RATE", &G::maxScienceRate),
    floatKey("UNIT_RUSH_MODIFIER", &G::unitRushModifier),
    floatKey("BUILDING_RUSH_MODIFIER", &G::buildingRushModifier),
    floatKey("WONDER_RUSH_MODIFIER", &G::wonderRushModifier),
    floatKey("END_GAME_RUSH_MODIFIER", &G::endGameRushModifier, true),
    intKey("MAX_INCOMING_TRADE", &G::maxIncomingTrade),
    intKey("MAX_OUTGOING_TRADE", &G::maxOutgoingTrade),
    floatKey("INFRASTRUCTURE_COEFFICIENT", &G::infrastructureCoefficient),
    floatKey("CAPITALIZATION_COEFFICIENT", &G::capitalizationCoefficient),
    intKey("WAR_DISCONTENT_MAX_UNITS", &G::warDiscontentMaxUnits),
    floatKey("WAR_DISCONTENT_PER_UNIT", &G::warDiscontentPerUnit),
};

// Calls visit for every number key, in written order.
template <class Visit> void forEachNumberKey(Visit visit) {
    // Reading, copying and forEachGovernmentNumber all go through these three tables, so a number
    // added to one of them is handled in each place without further code. A fourth table would
    // have to be added here and in appendGovernment.
    for (const NumberKey& key : kWorkKeys)
        visit(key);
    for (const NumberKey& key : kHappinessKeys)
        visit(key);
    for (const NumberKey& key : kRankKeys)
        visit(key);
}

// Compares the text of the word with every key and keeps the first match; there is no early stop.
// The result points into the constant tables and so stays valid. Null means the word is no number
// key, and readKey then tries the other words.
const NumberKey* findNumberKey(std::string_view word) {
    const NumberKey* found = nullptr;
    forEachNumberKey([&](const NumberKey& key) {
        if (!found && word == key.key)
            found = &key;
    });
    return found;
}

std::string numberText(const NumberKey& key, const GovernmentRecord& government) {
    switch (key.format) {
    case NumberKey::Format::Int:
        return formatInt(government.*key.intField);
    case NumberKey::Format::G:
        return formatG(government.*key.floatField);
    case NumberKey::Format::Fixed6:
        return formatFixed6(government.*key.floatField);
    }
    // Reached only by a format outside the enum; the switch returns for each named one.
    return {};
}

// The tables differ in length and so in type, hence the template over N.
template <std::size_t N>
void appendNumberLines(std::string& text, const GovernmentRecord& government,
                       const std::array<NumberKey, N>& keys) {
    for (const NumberKey& key : keys) {
        text += key.key;
        text += " \t ";
        text += numberText(key, government);
        text += key.blankLineAfter ? diskText<"\n\n"> : kLineEnd;
    }
}

// The order here is for the reader of the file only: readKey takes the keys in any order. The
// number tables are split where a comment, the advances or the icon line come between them.
void appendGovernment(std::string& text, const GovernmentRecord& government) {
    appendBare(text, government.identifier());
    text += diskText<"\n{\n">;
    appendNumberLines(text, government, kWorkKeys);
    // No key: readKey would refuse these words, so the line has to remain a comment to the
    // tokenizer.
    text += diskText<"\n#### Happiness Coefficients ####\n">;
    appendNumberLines(text, government, kHappinessKeys);
    writeAdvanceLines(text, "ENABLING_ADVANCE", government.enablingAdvances);
    writeAdvanceLines(text, "OBSOLETE_ADVANCE", government.obsoleteAdvances);
    text += diskText<"\nGOV_DEFAULT_ICON \t ">;
    // The linked icon entry's id goes before the text read from the file, which serves when no
    // entry is linked.
    appendBare(text, government.iconEntry ? government.iconEntry->id() : government.iconId);
    text += kLineEnd;
    appendNumberLines(text, government, kRankKeys);
    // The word stands alone, without a value: its presence means 1, and for any other value the
    // line is left out.
    if (government.isEcotopia == 1)
        text += diskText<"IS_ECOTOPIA\n">;
    text += diskText<"}\n\n### GOVERNMENT DONE ###\n\n">;
}

// One key of a record body (the cursor stands on it); 0 when it breaks the grammar.
int readKey(const TokenReader& reader, int& cursor, GovernmentRecord& government) {
    // The caller's next has put the cursor on this token. Each branch must leave it on the last
    // token it used, since the caller steps on from there to the next key.
    const std::string_view word = reader.tokens[cursor];
    if (const NumberKey* key = findNumberKey(word)) {
        // A number key must be followed by a value of its kind; otherwise the result is 0 and the
        // record is refused. A key that occurs twice keeps the later value.
        if (key->floatField)
            return reader.nextFloat(cursor, government.*key->floatField);
        return reader.nextInt(cursor, government.*key->intField);
    }
    if (word == "GOV_DEFAULT_ICON")
        return reader.next(cursor, government.iconId);
    if (isAdvanceKey(word))
        return readAdvanceLine(reader, cursor, word, government);
    if (word == "IS_ECOTOPIA") {
        government.isEcotopia = 1;
        return 1;
    }
    // The opening brace is passed over here like a key without a value, since readGovernmentBody
    // starts right after the identifier and does not ask for it. Any other unknown word ends the
    // reading with 0.
    return word == "{" ? 1 : 0;
}

// The keys up to the record's closing "}". 0 when the text breaks the grammar.
int readGovernmentBody(const TokenReader& reader, int& cursor, GovernmentRecord& government) {
    std::string word;
    if (!reader.next(cursor, word))
        return 0;
    // For "{ WORKDAY_EXPECTATION 5 }" the brace is passed over, the key takes 5 into
    // workdayExpectation, and the "}" ends the loop. When the text runs out before a "}", next
    // fails and the record is refused.
    while (word != "}") {
        if (!readKey(reader, cursor, government) || !reader.next(cursor, word))
            return 0;
    }
    return 1;
}

} // namespace

void forEachGovernmentNumber(
    const GovernmentRecord& government,
    const std::function<void(std::string_view key, const std::string& value)>& visit) {
    // The values pass through numberText, the same function the writer uses, so they show the
    // digits the file would hold.
    forEachNumberKey([&](const NumberKey& key) { visit(key.key, numberText(key, government)); });
}

void GovernmentRecord::copyFrom(const GovernmentRecord& other) {
    // Must come before any copying: further down the advance lists are rebuilt from the other
    // record, which here would be the very lists being changed.
    if (&other == this)
        return;
    copyBaseFrom(other);
    // Covers the fields named in the tables only. isEcotopia is in none of them and is copied on
    // its own; a new field outside the tables needs the same.
    forEachNumberKey([&](const NumberKey& key) {
        if (key.floatField)
            this->*key.floatField = other.*key.floatField;
        else
            this->*key.intField = other.*key.intField;
    });
    isEcotopia = other.isEcotopia;
    copyAdvancesByReference(*this, other);
}

int GovernmentList::readGovernmentFile(std::string_view path) {
    return takeGovernmentFile(parseGovernmentFile(path));
}

ParsedRecords GovernmentList::parseGovernmentFile(std::string_view path) {
    // Static, unlike the parse of the advances: the body reader looks nothing up in a list and
    // leaves the advances as identifiers until resolveAdvances.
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
    // Built once and used for all governments, so the advances must be loaded before this call;
    // one added later is found only by another call.
    const AdvanceIndex index = advances_->identifierIndex();
    for (int i = 0; i < size(); ++i)
        resolveEnablingAndObsolete(index, at(i));
    return nullptr;
}

// The references are plain pointers to advance records, so this has to run before those records
// are destroyed. As the identifiers remain, resolveAdvances can fill the lists again.
void GovernmentList::unlinkAdvances() {
    for (int i = 0; i < size(); ++i)
        unlinkEnablingAndObsolete(at(i));
}

} // namespace velmora
