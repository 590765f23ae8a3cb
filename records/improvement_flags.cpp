// The two forms of an improvement's flags: the flag lines as read and written, and the
// typed values the Improvement Flags dialog and the analysis work on.

#include "platform/number_format.h"
#include "records/government.h"
#include "records/improvement.h"

#include <cmath>
#include <string>
#include <string_view>

namespace velmora {
namespace {

// The four Percent rows share this word and the six Refuel rows share kRefueled, so the word alone
// does not settle the field: the type word has to match as well.
constexpr std::string_view kProductionPercent = "IMPROVEMENT_FLAG_PRODUCTION_PERCENT";
constexpr std::string_view kRefueled = "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED";
constexpr std::string_view kHappyInc = "IMPROVEMENT_FLAG_HAPPY_INC";
// No row of kFields has this word, so fieldFor returns null for it. parseFlags therefore tests for
// it before the lookup, and buildFlags writes it from the Happy row.
constexpr std::string_view kHappyIncSwitch = "IMPROVEMENT_FLAG_HAPPY_INC_SWITCH";

using Kind = ImprovementFlagKind;
using Field = ImprovementFlagWord;

// Any pollution bonus that is not zero is worth writing.
constexpr double kPollutionThreshold = 1e-40;

using R = ImprovementRecord;

// A row sets exactly one of its three member pointers. clearFlagValues and copyFrom pick the
// value's type by which one is not null, so a row with none would make them go through a null
// realValue.
constexpr Field yesNo(std::string_view word, FlagSwitch R::*value) {
    Field field{Kind::YesNo, word};
    field.switchValue = value;
    return field;
}

constexpr Field refuel(std::string_view type, FlagSwitch R::*value) {
    Field field{Kind::Refuel, kRefueled, type};
    field.switchValue = value;
    return field;
}

// Every typed value once, in the order buildFlags emits them.
const Field kFields[] = {
    {Kind::Percent, kProductionPercent, "PRODUCTION_TYPE_KNOWLEDGE", &R::knowledgePercent},
    {Kind::Percent, kProductionPercent, "PRODUCTION_TYPE_GOLD", &R::goldPercent},
    {Kind::Percent, kProductionPercent, "PRODUCTION_TYPE_FOOD", &R::foodPercent},
    {Kind::Percent, kProductionPercent, "PRODUCTION_TYPE_PRODUCTION", &R::productionPercent},
    {Kind::Real, "IMPROVEMENT_FLAG_SCIENCE_PER_POP", {}, nullptr, &R::sciencePerPop},
    {Kind::Real, "IMPROVEMENT_FLAG_GOLD_PER_CITIZEN", {}, nullptr, &R::goldPerCitizen},
    {Kind::Real, "IMPROVEMENT_FLAG_LOWER_OVERCROWDING", {}, nullptr, &R::lowerOvercrowding},
    {Kind::Real,
     "IMPROVEMENT_FLAG_POLLUTION_BONUS",
     {},
     nullptr,
     &R::pollutionBonus,
     kPollutionThreshold},
    {Kind::Happy, kHappyInc, {}, &R::happyIncrease},
    {Kind::Int, "IMPROVEMENT_FLAG_SILO", {}, &R::silo},
    yesNo("IMPROVEMENT_FLAG_CAPITOL", &R::capitol),
    yesNo("CITY_WALLS", &R::cityWalls),
    yesNo("IMPROVEMENT_FLAG_FORCE_FIELD", &R::forceField),
    yesNo("IMPROVEMENT_FLAG_IS_RELIGIOUS", &R::isReligious),
    yesNo("IMPROVEMENT_FLAG_CATHEDRAL", &R::cathedral),
    yesNo("IMPROVEMENT_FLAG_AIRPORT", &R::airport),
    yesNo("IMPROVEMENT_FLAG_TELEVISION", &R::television),
    {Kind::Int, "IMPROVEMENT_FLAG_DEFENDERS_BONUS", {}, &R::defendersBonus},
    {Kind::Int, "IMPROVEMENT_FLAG_PREVENT_CONVERSION", {}, &R::preventConversion},
    yesNo("IMPROVEMENT_FLAG_PREVENT_SLAVERY", &R::preventSlavery),
    {Kind::Real, "IMPROVEMENT_FLAG_LOWER_CRIME", {}, nullptr, &R::lowerCrime},
    yesNo("IMPROVEMENT_FLAG_ALLOW_GRUNTS", &R::allowGrunts),
    {Kind::Real, "IMPROVEMENT_FLAG_LOWER_PEACE_MOVEMENT", {}, nullptr, &R::lowerPeaceMovement},
    refuel("MOVEMENT_TYPE_AIR", &R::refuelsAir),
    refuel("MOVEMENT_TYPE_SHALLOW_WATER", &R::refuelsShallowWater),
    refuel("MOVEMENT_TYPE_MOUNTAIN", &R::refuelsMountain),
    refuel("MOVEMENT_TYPE_LAND", &R::refuelsLand),
    refuel("MOVEMENT_TYPE_WATER", &R::refuelsWater),
    refuel("MOVEMENT_TYPE_SPACE", &R::refuelsSpace),
    {Kind::Real, "IMPROVEMENT_FLAG_POLLUTION_CLEANER", {}, nullptr, &R::pollutionCleaner},
    yesNo("IMPROVEMENT_FLAG_DOUBLE_TELEVANGELISTS", &R::doubleTelevangelists),
    yesNo("IMPROVEMENT_FLAG_PROTECT_FROM_NUKES", &R::protectFromNukes),
    yesNo("IMPROVEMENT_FLAG_PROTECT_FROM_BIO_AGENTS", &R::protectFromBioAgents),
    yesNo("IMPROVEMENT_FLAG_PROTECT_FROM_NANO_VIRUS", &R::protectFromNanoVirus),
    yesNo("IMPROVEMENT_FLAG_SPACE_LAUNCH", &R::spaceLaunch),
    {Kind::Real, "IMPROVEMENT_FLAG_FOOD_VAT", {}, nullptr, &R::foodVat},
    yesNo("IMPROVEMENT_FLAG_NO_UNHAPPY_PEOPLE", &R::noUnhappyPeople),
    yesNo("IMPROVEMENT_FLAG_NO_RUSH_BUY_PENALTY", &R::noRushBuyPenalty),
    yesNo("IMPROVEMENT_FLAG_CANT_BUILD_IN_SPACE", &R::cantBuildInSpace),
    yesNo("IMPROVEMENT_FLAG_CANT_BUILD_IN_SEA", &R::cantBuildInSea),
    yesNo("IMPROVEMENT_FLAG_CANT_BUILD_ON_LAND", &R::cantBuildOnLand),
};

// The field an entry sets: by its word, and for the typed words by their first parameter.
// Null when the entry names no field.
const Field* fieldFor(const FlagEntry& entry) {
    // A linear scan in which the first match wins. For PRODUCTION_PERCENT with
    // PRODUCTION_TYPE_FOOD it passes the knowledge and gold rows, whose word matches but whose
    // type does not, and stops at the food row.
    for (const Field& field : kFields) {
        if (field.word != entry.name)
            continue;
        if (field.kind != Kind::Percent && field.kind != Kind::Refuel)
            return &field;
        std::string type;
        // A missing or unknown type word matches no row, so the entry ends as null and parseFlags
        // counts it as a miss.
        if (entry.paramText(0, type) && type == field.type)
            return &field;
    }
    return nullptr;
}

// Sets the field from the entry's parameters; false when they do not read.
bool setField(ImprovementRecord& record, const Field& field, const FlagEntry& entry) {
    // When a word occurs twice in the flags, the later entry overwrites the value of the earlier
    // one.
    switch (field.kind) {
    case Kind::YesNo:
    case Kind::Refuel:
        // The word being there is the whole value, so parameters are not read here. For Refuel,
        // fieldFor has already matched the type word.
        record.*field.switchValue = 1;
        return true;
    case Kind::Int:
    case Kind::Happy:
        return entry.paramInt(0, record.*field.intValue) == 1;
    case Kind::Percent: {
        // Parameter 0 is the type word, so the number is parameter 1. It is read into a local
        // first: an entry whose number does not read leaves the field as it was.
        int percent = 0;
        if (!entry.paramInt(1, percent))
            return false;
        record.*field.intValue = percent;
        return true;
    }
    case Kind::Real:
        return entry.paramFloat(0, record.*field.realValue) == 1;
    }
    return false;
}

GovernmentRecord* findGovernment(GovernmentList* governments, std::string_view identifier) {
    // With no list set, every word counts as naming no government, so the lines of a switch block
    // become misses.
    return governments ? governments->find(identifier, true) : nullptr;
}

} // namespace

std::span<const ImprovementFlagWord> improvementFlagVocabulary() {
    return kFields;
}

const ImprovementFlagWord* findImprovementFlagWord(const FlagEntry& entry) {
    return fieldFor(entry);
}

// Resets the typed values and leaves flags alone. parseFlags starts with it so that a value whose
// line has gone from flags drops to 0, and so that a second parse does not append the same
// switches again.
void ImprovementRecord::clearFlagValues() {
    for (const Field& field : kFields) {
        if (field.switchValue)
            this->*field.switchValue = 0;
        else if (field.intValue)
            this->*field.intValue = 0;
        else
            this->*field.realValue = 0;
    }
    happySwitches.clear();
}

namespace {

// The entries a parse did not recognize: the index of the last, and all of them in order.
struct Misses {
    // -1 stands for no miss, since 0 is a valid entry index.
    int last = -1;
    std::vector<int> indices;

    void add(int index) {
        last = index;
        // The same entry can be added twice in a row: a switch word that has no readable amount
        // and is also the last entry fails both checks. It must be listed once, or the caller
        // would get it twice.
        if (indices.empty() || indices.back() != index)
            indices.push_back(index);
    }
};

// An entry kept apart from its happiness block leaves the block's braces behind: on a
// line of their own they would open or close the record's body in Improve.txt.
void appendWithoutBraces(const FlagEntry& entry, std::vector<FlagEntry>& out) {
    // The name and parameters are treated as one row of words, because "{" can be the name with a
    // government line behind it. "{" with X, 3 and "}" becomes the entry X with the parameter 3,
    // and an entry of braces alone adds nothing.
    std::vector<std::string> words;
    words.push_back(entry.name);
    words.insert(words.end(), entry.params.begin(), entry.params.end());
    std::erase_if(words, [](const std::string& word) { return word == "{" || word == "}"; });
    if (words.empty())
        return;
    std::string word = std::move(words.front());
    words.erase(words.begin());
    out.emplace_back(std::move(word), std::move(words));
}

// The block after IMPROVEMENT_FLAG_HAPPY_INC_SWITCH at index first: its default amount,
// then one switch per government line up to the closing "}", which may stand on a line of
// its own or end the last government line. Returns the index at which the block stopped;
// after an unrecognized entry the block stops at the next one, passing it over.
int parseHappySwitchBlock(ImprovementRecord& record, int first, Misses& misses,
                          Messages& messages) {
    const auto& flags = record.flags;
    const int count = record.flagCount();
    // The head's amount goes to happyIncrease, the field a plain HAPPY_INC line sets too, so the
    // later of the two decides.
    if (!flags[static_cast<std::size_t>(first)].paramInt(0, record.happyIncrease))
        misses.add(first);
    if (first + 1 >= count) {
        // A switch without any block to follow is not a whole flag.
        misses.add(first);
        return first;
    }
    if (flags[static_cast<std::size_t>(first + 1)].name != "{")
        misses.add(first + 1);

    for (int k = first + 1; k < count; ++k) {
        const FlagEntry& entry = flags[static_cast<std::size_t>(k)];
        // The returned index is the last entry consumed; the ++i of the loop in parseFlags then
        // steps past it.
        if (entry.name == "}" || misses.last != -1)
            return k;
        bool appended = false;
        // The place of a closing "}" depends on the form of the line: after "{" come identifier,
        // amount and "}" as parameters 0, 1 and 2, while on a line named by its government the
        // amount is 0 and "}" is 1.
        int closingParam = 0;
        int value = 0;
        if (entry.name == "{") {
            // "{" may carry the first government line after it.
            closingParam = 2;
            if (entry.paramCount() >= 1) {
                std::string identifier;
                entry.paramText(0, identifier);
                GovernmentRecord* government = findGovernment(record.governments, identifier);
                if (government && entry.paramInt(1, value)) {
                    // Switches are kept in line order and a repeated government is not merged;
                    // happinessChange in the analysis uses the first one that matches.
                    record.happySwitches.push_back({government, value});
                    appended = true;
                } else {
                    misses.add(k);
                }
            }
        } else {
            closingParam = 1;
            GovernmentRecord* government = findGovernment(record.governments, entry.name);
            if (!government) {
                messages.show(entry.name);
                misses.add(k);
            } else if (entry.paramInt(0, value)) {
                record.happySwitches.push_back({government, value});
                appended = true;
            } else {
                // A known government whose amount does not read is a miss as well, but no message
                // is shown for it.
                misses.add(k);
            }
        }
        std::string closing;
        if (appended && entry.paramText(closingParam, closing) && closing == "}")
            return k;
    }
    // The entries ran out before a "}". The switches read so far stay, and the index of the last
    // entry ends the caller's loop.
    return count - 1;
}

} // namespace

// Looks words up in governments, so that list has to be set before the call, as takeImproveFile
// does. The switches point to records of that list and do not own them.
int ImprovementRecord::parseFlags(Messages& messages, std::vector<FlagEntry>* unrecognized) {
    clearFlagValues();
    Misses misses;
    const int count = flagCount();
    for (int i = 0; i < count; ++i) {
        const FlagEntry& entry = flags[static_cast<std::size_t>(i)];
        if (entry.name == kHappyIncSwitch) {
            // The block's entries are consumed here, so i jumps to the index where the block
            // stopped.
            i = parseHappySwitchBlock(*this, i, misses, messages);
            continue;
        }
        if (const Field* field = fieldFor(entry)) {
            if (!setField(*this, *field, entry))
                misses.add(i);
            continue;
        }
        // When a block stops early, its remaining lines come through this loop. Its braces and
        // government lines are passed over, so one bad line does not turn the good ones after it
        // into misses.
        if (entry.name.empty() || entry.name == "{" || entry.name == "}" ||
            findGovernment(governments, entry.name))
            continue;
        misses.add(i);
    }
    // Entries are appended, and what the vector already holds is kept.
    if (unrecognized)
        for (int index : misses.indices)
            appendWithoutBraces(flags[static_cast<std::size_t>(index)], *unrecognized);
    return misses.last;
}

// Entries that set no typed value are lost here; to keep them, collect them through parseFlags
// beforehand. Parameters are written at the positions setField reads, so the lines parse back.
void ImprovementRecord::buildFlags() {
    flags.clear();
    for (const Field& field : kFields) {
        switch (field.kind) {
        case Kind::YesNo:
            if (this->*field.switchValue != 0)
                flags.emplace_back(std::string(field.word));
            break;
        case Kind::Int:
            if (this->*field.intValue != 0)
                flags.emplace_back(std::string(field.word),
                                   std::vector<std::string>{formatInt(this->*field.intValue)});
            break;
        case Kind::Real: {
            const double value = this->*field.realValue;
            // The sign does not matter, only the distance from zero. A lowerCrime of 0.00005 is
            // left out, while a pollutionBonus of that size is written because its row has the far
            // smaller threshold.
            if (std::fabs(value) > field.threshold)
                flags.emplace_back(std::string(field.word),
                                   std::vector<std::string>{formatG(value)});
            break;
        }
        case Kind::Percent:
            if (this->*field.intValue != 0)
                flags.emplace_back(std::string(field.word),
                                   std::vector<std::string>{std::string(field.type),
                                                            formatInt(this->*field.intValue)});
            break;
        case Kind::Refuel:
            if (this->*field.switchValue != 0)
                flags.emplace_back(std::string(field.word),
                                   std::vector<std::string>{std::string(field.type)});
            break;
        case Kind::Happy:
            // An amount of 2 with one switch of 3 for X gives four entries: the switch word with
            // 2, "{", X with 3, and "}". The head carries the default amount, so no HAPPY_INC line
            // is added.
            if (!happySwitches.empty()) {
                // The default amount is written even when 0: the block needs its head.
                flags.emplace_back(std::string(kHappyIncSwitch),
                                   std::vector<std::string>{formatInt(happyIncrease)});
                flags.emplace_back("{");
                for (const HappySwitchEntry& entry : happySwitches) {
                    // A switch without a government has no identifier to write and is skipped; the
                    // braces are still written, so the block stays balanced.
                    if (entry.government)
                        flags.emplace_back(std::string(entry.government->identifier()),
                                           std::vector<std::string>{formatInt(entry.value)});
                }
                flags.emplace_back("}");
            } else if (happyIncrease != 0) {
                flags.emplace_back(std::string(kHappyInc),
                                   std::vector<std::string>{formatInt(happyIncrease)});
            }
            break;
        }
    }
}

// The typed values are copied as they stand, not parsed again from flags, so values not yet built
// into flags carry over.
void ImprovementRecord::copyFrom(const ImprovementRecord& other) {
    copyBaseFrom(other);
    governments = other.governments;
    copyFields(improvementFields(), *this, other);
    for (const Field& field : kFields) {
        if (field.switchValue)
            this->*field.switchValue = other.*field.switchValue;
        else if (field.intValue)
            this->*field.intValue = other.*field.intValue;
        else
            this->*field.realValue = other.*field.realValue;
    }
    // The copied switches point to the same government records as those of other, which fits the
    // governments list taken over above.
    happySwitches = other.happySwitches;
}

} // namespace velmora
