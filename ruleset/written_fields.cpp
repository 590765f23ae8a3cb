/*
 * Turns the records of a ruleset into the key and text pairs, flags and flag parameters that a
 * writer puts out. Each writtenFields overload appends to the caller's list in a fixed order and
 * does not clear it first. References to other entries go through the helpers above the overloads,
 * which prefer the resolved entry's identifier and, where the record kept one, fall back to that
 * text. Flags are handed out separately by writtenFlags, as pointers into the record, and
 * writtenParameters makes the text of one flag's parameters.
 */
#include "ruleset/written_fields.h"

#include "platform/number_format.h"
#include "tables/table_entry.h"

namespace velmora {

namespace {

// ENABLING_ADVANCE and OBSOLETE_ADVANCE: the advances the references name, NULL for none;
// an identifier that names no advance is not written.
std::string advanceList(const std::vector<AdvanceRecord*>& advances) {
    // An empty list still yields a word here, whereas prerequisiteList yields an empty text. The
    // pointers in a list that is not empty are followed unchecked, so none may be null.
    if (advances.empty())
        return "NULL";
    std::string text;
    for (const AdvanceRecord* advance : advances) {
        if (!text.empty())
            text += ' ';
        text += bareValue(advance->identifier());
    }
    return text;
}

// The icon identifier a writer puts out: the entry's, else the one kept (a load that stopped
// half way).
std::string iconText(const RuleRecord& record) {
    return bareValue(record.iconEntry ? record.iconEntry->id() : record.iconId);
}

// Used for sprites and sounds, with the same preference as iconText: kept counts only while entry
// is null.
std::string entryText(const TableEntry* entry, std::string_view kept) {
    return bareValue(entry ? entry->id() : kept);
}

// An advance's prerequisite slots as the line of identifiers the file holds: the resolved
// advance's identifier, else the one kept; empty slots are not written.
std::string prerequisiteList(const AdvanceRecord& advance) {
    // The kept identifiers decide how many slots are visited. Slots holding A, a blank and B give
    // "A B".
    std::string text;
    for (std::size_t slot = 0; slot < advance.prerequisiteIds.size(); ++slot) {
        // The resolved list may be shorter than the list of identifiers; a slot past its end
        // counts as unresolved.
        const AdvanceRecord* prerequisite =
            slot < advance.prerequisites.size() ? advance.prerequisites[slot] : nullptr;
        const std::string_view identifier =
            prerequisite ? prerequisite->identifier() : advance.prerequisiteIds[slot];
        // The search also finds nothing in an empty identifier, so this skips both empty slots and
        // those of only blanks or tabs, before a separator is added for them.
        if (identifier.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        if (!text.empty())
            text += ' ';
        text += bareValue(identifier);
    }
    return text;
}

// The terrain's transforms are written only when their advance resolved.
std::string transformText(const AdvanceRecord* advance, int turns, int cost) {
    // 5 turns at a cost of 200 give "5 200". transformAdvanceText tests the same advance, so the
    // two fields of a transform are filled or empty together.
    return advance ? formatInt(turns) + " " + formatInt(cost) : std::string();
}

std::string transformAdvanceText(const AdvanceRecord* advance) {
    return advance ? bareValue(advance->identifier()) : std::string();
}

} // namespace

void writtenFields(const AdvanceRecord& advance, WrittenFields& fields) {
    fields.push_back({"ADVANCE_DEFAULT_ICON", iconText(advance)});
    // A resolved branch supplies its key as it stands; only the kept text passes through
    // bareValue.
    fields.push_back({"ADVANCE_DEFAULT_BRANCH",
                      advance.branch ? advance.branch->key : bareValue(advance.branchKey)});
    fields.push_back({"prerequisites", prerequisiteList(advance)});
    fields.push_back({"ADVANCE_AGE_INDEX", formatInt(advance.ageIndex)});
    fields.push_back({"POWER_POINTS", formatInt(advance.powerPoints)});
    fields.push_back({"ADVANCE_POLLUTION_SIZE_MODIFIER", formatInt(advance.pollutionSizeModifier)});
    fields.push_back(
        {"ADVANCE_POLLUTION_PRODUCTION_MODIFIER", formatInt(advance.pollutionProductionModifier)});
    fields.push_back({"ADVANCE_COST", formatInt(advance.cost)});
}

void writtenFields(const UnitRecord& unit, WrittenFields& fields) {
    // The table pairs each key with a pointer to a UnitRecord member, so a number added to
    // unitNumberKeys is written without a change here.
    for (const UnitNumberKey& key : unitNumberKeys())
        fields.push_back({key.key, formatInt(unit.*key.field)});
    fields.push_back({"DEFAULT_SPRITE", entryText(unit.spriteEntry, unit.spriteId)});
    fields.push_back({"DEFAULT_ICON", iconText(unit)});
    fields.push_back({"DESCRIPTION", bareValue(unit.description)});
    // One index serves as the Sound value and as the place in soundEntries, so the enumerators
    // must run from 0 without gaps and in the order of that array.
    for (int i = 0; i < UnitRecord::SoundCount; ++i) {
        const auto sound = static_cast<UnitRecord::Sound>(i);
        fields.push_back(
            {UnitRecord::soundKey(sound),
             entryText(unit.soundEntries[static_cast<std::size_t>(i)], unit.soundId(sound))});
    }
    fields.push_back({"ENABLING_ADVANCE", advanceList(unit.enablingAdvances)});
    fields.push_back({"OBSOLETE_ADVANCE", advanceList(unit.obsoleteAdvances)});
}

void writtenFields(const GovernmentRecord& government, WrittenFields& fields) {
    // The values arrive already as text and are appended during the call, which puts them ahead of
    // the fields below.
    forEachGovernmentNumber(government, [&](std::string_view key, const std::string& value) {
        fields.push_back({key, value});
    });
    fields.push_back({"ENABLING_ADVANCE", advanceList(government.enablingAdvances)});
    fields.push_back({"OBSOLETE_ADVANCE", advanceList(government.obsoleteAdvances)});
    fields.push_back({"GOV_DEFAULT_ICON", iconText(government)});
    // Exactly 1 counts as set: a 2 is written as "0", unlike TERRAIN_CAN_DIE, where anything but 0
    // gives "1".
    fields.push_back({"IS_ECOTOPIA", government.isEcotopia == 1 ? "1" : "0"});
}

void writtenFields(const ImprovementRecord& improvement, WrittenFields& fields) {
    fields.push_back({"IMPROVEMENT_PRODUCTION_COST", formatInt(improvement.productionCost)});
    fields.push_back({"IMPROVEMENT_UPKEEP", formatInt(improvement.upkeep)});
    fields.push_back({"IMPROVE_DEFAULT_ICON", iconText(improvement)});
    fields.push_back({"IMPROVE_DESCRIPTION", bareValue(improvement.description)});
    fields.push_back({"ENABLING_ADVANCE", advanceList(improvement.enablingAdvances)});
    fields.push_back({"OBSOLETE_ADVANCE", advanceList(improvement.obsoleteAdvances)});
}

void writtenFields(const WonderRecord& wonder, WrittenFields& fields) {
    fields.push_back({"SHIELD_COST", formatInt(wonder.shieldCost)});
    fields.push_back({"WONDER_DEFAULT_ICON", iconText(wonder)});
    // The movie entry holds its id as a plain member, so entryText, which calls id(), does not
    // serve here.
    fields.push_back(
        {"WONDER_MOVIE", bareValue(wonder.movieEntry ? wonder.movieEntry->id : wonder.movieId)});
    fields.push_back({"WONDER_DESCRIPTION", bareValue(wonder.description)});
    fields.push_back({"ENABLING_ADVANCE", advanceList(wonder.enablingAdvances)});
    fields.push_back({"OBSOLETE_ADVANCE", advanceList(wonder.obsoleteAdvances)});
}

void writtenFields(const TerrainRecord& terrain, WrittenFields& fields) {
    fields.push_back({"TERRAIN_TYPE", terrain.terrainType});
    fields.push_back({"TERRAIN_DEFAULT_ICON", iconText(terrain)});
    // Both transform keys are appended even when the advance is unresolved; their text is then
    // empty.
    fields.push_back(
        {"TRANSFORM_ADD", transformText(terrain.transformAddAdvance, terrain.transformAddTurns,
                                        terrain.transformAddCost)});
    fields.push_back({"TRANSFORM_ADD_ADVANCE", transformAdvanceText(terrain.transformAddAdvance)});
    fields.push_back({"TRANSFORM_REMOVE",
                      transformText(terrain.transformRemoveAdvance, terrain.transformRemoveTurns,
                                    terrain.transformRemoveCost)});
    fields.push_back(
        {"TRANSFORM_REMOVE_ADVANCE", transformAdvanceText(terrain.transformRemoveAdvance)});
    fields.push_back({"TERRAIN_CAN_DIE", terrain.canDie != 0 ? "1" : "0"});
}

// The pointers lead into record.flags, so they hold only while the record lives and its flag list
// is not changed.
std::vector<const FlagEntry*> writtenFlags(const RuleRecord& record) {
    std::vector<const FlagEntry*> flags;
    flags.reserve(record.flags.size());
    for (const FlagEntry& flag : record.flags)
        flags.push_back(&flag);
    return flags;
}

// Leaves out the flags that writtenFields already covers with TERRAIN_CAN_DIE and TERRAIN_TYPE,
// which would otherwise be put out twice. The overload is picked by the static type: a terrain
// passed as a RuleRecord gets the unfiltered list. The pointers lead into terrain.flags and last
// no longer than it does.
std::vector<const FlagEntry*> writtenFlags(const TerrainRecord& terrain) {
    std::vector<const FlagEntry*> flags;
    for (const FlagEntry& flag : terrain.flags)
        if (flag.name != "TERRAIN_CAN_DIE" && !isTerrainTypeWord(flag.name))
            flags.push_back(&flag);
    return flags;
}

// Parameters 2 and 3 give "2 3"; a flag without parameters gives an empty text.
std::string writtenParameters(const FlagEntry& flag) {
    std::string text;
    for (const std::string& param : flag.params) {
        if (!text.empty())
            text += ' ';
        text += bareValue(param);
    }
    return text;
}

} // namespace velmora
