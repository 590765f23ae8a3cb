// Reading and writing Units.txt.

#include "core/token_reader.h"
#include "platform/number_format.h"
#include "platform/text_file.h"
#include "records/record_file_support.h"
#include "records/unit.h"

namespace velmora {

namespace {

// This table drives reading and is what unitNumberKeys hands out, but not writing: writeUnit names
// its keys itself and in another order, so a new key has to be added in both places. SHIELD_COST
// points at a member inherited from the base record, which converts to a UnitRecord member
// pointer.
constexpr UnitNumberKey kNumberKeys[] = {
    {"SHIELD_COST", &UnitRecord::cost},
    {"POWER_POINTS", &UnitRecord::powerPoints},
    {"MAX_HP", &UnitRecord::maxHp},
    {"ATTACK", &UnitRecord::attack},
    {"DEFENSE", &UnitRecord::defense},
    {"ZB_RANGE_ATTACK", &UnitRecord::zbRangeAttack},
    {"FIREPOWER", &UnitRecord::firepower},
    {"BATTLEFIELD_RANGE", &UnitRecord::battlefieldRange},
    {"BATTLEFIELD_RADIUS", &UnitRecord::battlefieldRadius},
    {"VISION_RANGE", &UnitRecord::visionRange},
    {"ACTIVE_DEFENSE_RANGE", &UnitRecord::activeDefenseRange},
    {"ELECTRONIC_COMBAT_FACTOR", &UnitRecord::electronicCombatFactor},
    {"MAX_MOVEMENT", &UnitRecord::maxMovement},
    {"FUEL", &UnitRecord::fuel},
    {"FOOD_HUNGER", &UnitRecord::foodHunger},
    {"SHIELD_HUNGER", &UnitRecord::shieldHunger},
};

// Null means the word is no number key, and readUnitBody then tries the next kind of key.
int UnitRecord::*numberField(std::string_view key) {
    for (const UnitNumberKey& k : kNumberKeys) {
        if (k.key == key)
            return k.field;
    }
    return nullptr;
}

// The text field a text key sets, or null when the word is no text key.
std::string* textField(UnitRecord& unit, std::string_view key) {
    // The caller reads the value straight into the returned field, so the pointer must refer to
    // the unit being filled.
    if (key == "DEFAULT_SPRITE")
        return &unit.spriteId;
    if (key == "DEFAULT_ICON")
        return &unit.iconId;
    if (key == "DESCRIPTION")
        return &unit.description;
    return nullptr;
}

// The sound a SOUND_ key sets, or SoundCount when the word is no sound key.
UnitRecord::Sound soundOfKey(std::string_view key) {
    // Most keys of a unit are flag words: they need not be held against every sound key.
    if (!key.starts_with("SOUND_"))
        return UnitRecord::SoundCount;
    // The loop relies on soundKey having a text for each value below SoundCount.
    for (int i = 0; i < UnitRecord::SoundCount; ++i) {
        const auto sound = static_cast<UnitRecord::Sound>(i);
        if (key == UnitRecord::soundKey(sound))
            return sound;
    }
    return UnitRecord::SoundCount;
}

// Reads the parameters of a flag line: the tokens up to the line end (consumed) or a "}"
// (left for the record's end). 0 when the tokens run out first.
int readFlagParams(const TokenReader& reader, int& cursor, FlagEntry& flag) {
    // cursor stands on the last token taken, so the next one is at cursor + 1. With the flag word
    // at 10, four parameters at 11 to 14 and the line end at 15, cursor finishes at 15; with a "}"
    // at 15 it stays at 14.
    for (;;) {
        const int peek = cursor + 1;
        if (!reader.hasToken(peek))
            return 0;
        const std::string_view token = reader.tokens[peek];
        if (TokenReader::isLineEnd(token)) {
            cursor = peek;
            return 1;
        }
        // Taking the brace here would hide it from readUnitBody, whose loop ends on it and would
        // run on into the next record.
        if (token == "}")
            return 1;
        flag.params.emplace_back(token);
        cursor = peek;
    }
}

// One number line: the key, its value and the line end (two where a blank line follows).
void writeNumber(std::string& out, std::string_view key, int value, std::string_view end) {
    out += key;
    out += " \t ";
    appendInt(out, value);
    out += end;
}

// The keys up to the record's closing "}". 0 when the text breaks the grammar.
int readUnitBody(const TokenReader& reader, int& cursor, UnitRecord& unit) {
    // token holds the current key at the top of each round. The known keys are tried first and
    // what is left over is taken as a flag, so a misspelled number key ends up among the flags
    // instead of stopping the read.
    std::string token;
    if (!reader.nextSkipLines(cursor, token))
        return 0;
    while (token != "}") {
        if (int UnitRecord::*field = numberField(token)) {
            if (!reader.nextIntSkipLines(cursor, unit.*field))
                return 0;
        } else if (std::string* text = textField(unit, token)) {
            if (!reader.nextSkipLines(cursor, *text))
                return 0;
        } else if (const UnitRecord::Sound sound = soundOfKey(token);
                   sound != UnitRecord::SoundCount) {
            // The value may overwrite the key in token, since the sound has already been
            // determined and the next key is read at the end of the round.
            if (!reader.nextSkipLines(cursor, token))
                return 0;
            unit.setSoundId(sound, token);
        } else if (isAdvanceKey(token)) {
            if (!readAdvanceLine(reader, cursor, token, unit))
                return 0;
        } else if (token != "{") {
            // Words are not checked against the vocabulary here, because parsing works without the
            // tables. takeUnitFile does that later and warns about unknown ones.
            unit.flags.emplace_back(token);
            if (!readFlagParams(reader, cursor, unit.flags.back()))
                return 0;
        }
        if (!reader.nextSkipLines(cursor, token))
            return 0;
    }
    return 1;
}

// Writes one record with a fixed order of keys and blank lines. The advance lines come from
// resolved references and the flag lines from unit.flags, so resolveAdvances must have run and
// buildFlags must follow a change of abilities before this is called.
void writeUnit(std::string& out, const UnitRecord& unit) {
    appendBare(out, unit.identifier());
    out += diskText<"\n{\n">;
    writeNumber(out, "SHIELD_COST", unit.cost, kLineEnd);
    writeNumber(out, "POWER_POINTS", unit.powerPoints, kLineEnd);
    writeNumber(out, "MAX_HP", unit.maxHp, kLineEnd);
    writeNumber(out, "ATTACK", unit.attack, kLineEnd);
    writeNumber(out, "DEFENSE", unit.defense, kLineEnd);
    writeNumber(out, "FIREPOWER", unit.firepower, kLineEnd);
    writeNumber(out, "ZB_RANGE_ATTACK", unit.zbRangeAttack, diskText<"\n\n">);
    writeNumber(out, "BATTLEFIELD_RANGE", unit.battlefieldRange, kLineEnd);
    writeNumber(out, "BATTLEFIELD_RADIUS", unit.battlefieldRadius, diskText<"\n\n">);
    writeNumber(out, "VISION_RANGE", unit.visionRange, diskText<"\n\n">);
    writeNumber(out, "ACTIVE_DEFENSE_RANGE", unit.activeDefenseRange, kLineEnd);
    writeNumber(out, "ELECTRONIC_COMBAT_FACTOR", unit.electronicCombatFactor, diskText<"\n\n">);
    writeNumber(out, "MAX_MOVEMENT", unit.maxMovement, kLineEnd);
    writeNumber(out, "FUEL", unit.fuel, diskText<"\n\n">);
    writeNumber(out, "SHIELD_HUNGER", unit.shieldHunger, kLineEnd);
    writeNumber(out, "FOOD_HUNGER", unit.foodHunger, diskText<"\n\n">);

    // A unit made or loaded without its entries keeps the identifiers it was given.
    out += "DEFAULT_SPRITE \t ";
    appendBare(out, unit.spriteEntry ? unit.spriteEntry->id() : unit.spriteId);
    out += diskText<"\nDEFAULT_ICON \t ">;
    appendBare(out, unit.iconEntry ? unit.iconEntry->id() : unit.iconId);
    out += diskText<"\nDESCRIPTION \t ">;
    appendBare(out, unit.description);
    out += diskText<"\n\n">;

    // Work comes before Victory and Death here, while the enum has it last, so a loop over the
    // enum values would change the order of the lines.
    constexpr UnitRecord::Sound soundOrder[] = {
        UnitRecord::Select1,     UnitRecord::Select2,  UnitRecord::Move,
        UnitRecord::Acknowledge, UnitRecord::CantMove, UnitRecord::Attack,
        UnitRecord::Work,        UnitRecord::Victory,  UnitRecord::Death,
    };
    for (UnitRecord::Sound sound : soundOrder) {
        const TableEntry* entry = unit.soundEntries[static_cast<std::size_t>(sound)];
        out += UnitRecord::soundKey(sound);
        out += " \t ";
        appendBare(out, entry ? entry->id() : unit.soundId(sound));
        out += kLineEnd;
    }

    // An identifier that resolveAdvances skipped has no reference and therefore gets no line.
    writeAdvanceLines(out, "ENABLING_ADVANCE", unit.enablingAdvances);
    writeAdvanceLines(out, "OBSOLETE_ADVANCE", unit.obsoleteAdvances);

    out += diskText<"\n############## special flags #############################\n">;
    writeFlagLines(out, unit.flags);
    out += diskText<"}\n\n### UNIT DONE ###\n\n">;
}

} // namespace

std::span<const UnitNumberKey> unitNumberKeys() {
    // The span refers to a constant array with static storage, so callers may keep it.
    return kNumberKeys;
}

int UnitList::readUnitFile(std::string_view path, StringTable& tables,
                           GovernmentList& governments) {
    return takeUnitFile(parseUnitFile(path), tables, governments);
}

ParsedRecords UnitList::parseUnitFile(std::string_view path) {
    // readUnitBody is called back for each record's body and fills a record that belongs to no
    // list yet.
    return parseRecordFile<UnitRecord>(path, true, readUnitBody);
}

int UnitList::takeUnitFile(ParsedRecords parsed, StringTable& tables, GovernmentList& governments) {
    // The lookups are built once and serve the whole file. They point into the tables and
    // governments, which must not change while the records are taken.
    const FlagLookups lookups(tables, governments);
    return takeRecordFile(*this, std::move(parsed), "Units.txt", [&](UnitRecord& unit) {
        // parseFlags gives the index of the last unrecognized entry, so anything but -1 means at
        // least one. The unit is warned about, not rejected, and keeps its flag entries as read.
        if (unit.parseFlags(lookups, messages()) != -1)
            messages().show("Warning: unknown flags in " + unit.id);
    });
}

int UnitList::writeUnitFile(std::string_view path) {
    return writeRecordFile(path, *this, "### ALL UNITS DONE ###",
                           [this](std::string& out, int u) { writeUnit(out, at(u)); });
}

} // namespace velmora
