// The two forms of a wonder's flags: the flag lines as read and written, and the typed
// values the Wonder Flags dialog works on.

#include "platform/number_format.h"
#include "records/wonder.h"

#include <cmath>
#include <string>
#include <string_view>

namespace velmora {
namespace {

using Kind = WonderFlagKind;
using Field = WonderFlagWord;

// A real whose magnitude is not above this counts as unset, and buildFlags writes no line for it.
// The value is compared as a double after being held as a float, so a stored 0.0001, which as a
// float lies slightly below the limit, is dropped, while 0.001 is kept.
constexpr double kRealThreshold = 0.0001;

using W = WonderRecord;

// The switch member comes last in the row, behind the int and real pointers. Setting it by name
// leaves those two null, and the clearing and copying code relies on that to tell which values a
// row carries.
constexpr Field yesNo(std::string_view word, FlagSwitch W::*value) {
    Field field{Kind::YesNo, word};
    field.switchValue = value;
    return field;
}

// Every typed value once, in the order buildFlags emits them.
const Field kFields[] = {
    yesNo("WONDER_FLAG_ALL_BOATS_DEEP_WATER", &W::allBoatsDeepWater),
    yesNo("WONDER_FLAG_ALL_CITIZENS_CONTENT", &W::allCitizensContent),
    yesNo("WONDER_FLAG_CLOSE_EMBASSIES", &W::closeEmbassies),
    {Kind::Int, "WONDER_FLAG_DEC_CRIME_PERCENT", &W::decCrimePercent},
    {Kind::Int, "WONDER_FLAG_DEC_EMPIRE_SIZE", &W::decEmpireSize},
    {Kind::Int, "WONDER_FLAG_DECREASE_MAINTENANCE", &W::decreaseMaintenance},
    yesNo("WONDER_FLAG_ELIMINATE_NUKES", &W::eliminateNukes),
    yesNo("WONDER_FLAG_EMBASSIES_EVERYWHERE", &W::embassiesEverywhere),
    yesNo("WONDER_FLAG_EMBASSIES_EVERYWHERE_EVEN_AT_WAR", &W::embassiesEverywhereEvenAtWar),
    yesNo("WONDER_FLAG_ENABLE_PARK_RANGERS", &W::enableParkRangers),
    yesNo("WONDER_FLAG_FORCEFIELD_EVERYWHERE", &W::forcefieldEverywhere),
    yesNo("WONDER_FLAG_FREE_SLAVES", &W::freeSlaves),
    yesNo("WONDER_FLAG_FREE_SPACE_TRANSPORT", &W::freeSpaceTransport),
    yesNo("WONDER_FLAG_FREE_TRADE_ROUTES", &W::freeTradeRoutes),
    yesNo("WONDER_FLAG_GLOBAL_RADAR", &W::globalRadar),
    {Kind::Real, "WONDER_FLAG_GOLD_PER_INTERNATIONAL_TRADE_ROUTE", nullptr,
     &W::goldPerInternationalTradeRoute},
    {Kind::Real, "WONDER_FLAG_GOLD_PER_TELEVISION", nullptr, &W::goldPerTelevision},
    {Kind::Real, "WONDER_FLAG_GOLD_PER_WATER_TRADE_ROUTE", nullptr, &W::goldPerWaterTradeRoute},
    {Kind::Int, "WONDER_FLAG_INC_CONVERTED_CITIES_FEE_PERCENT", &W::incConvertedCitiesFeePercent},
    {Kind::Int, "WONDER_FLAG_INC_HAPPINESS_EMPIRE", &W::incHappinessEmpire},
    {Kind::Int, "WONDER_FLAG_INC_KNOWLEDGE_PERCENT", &W::incKnowledgePercent},
    {Kind::Int, "WONDER_FLAG_INCREASE_BOAT_MOVEMENT", &W::increaseBoatMovement},
    {Kind::Int, "WONDER_FLAG_INCREASE_CATHEDRALS", &W::increaseCathedrals},
    {Kind::Int, "WONDER_FLAG_INCREASE_FOOD_ALL_CITIES", &W::increaseFoodAllCities},
    {Kind::Int, "WONDER_FLAG_INCREASE_HP", &W::increaseHp},
    {Kind::Int, "WONDER_FLAG_INCREASE_PRODUCTION", &W::increaseProduction},
    {Kind::Int, "WONDER_FLAG_INCREASE_REGARD", &W::increaseRegard},
    {Kind::Int, "WONDER_FLAG_INCREASE_SCIENTISTS", &W::increaseScientists},
    {Kind::Int, "WONDER_FLAG_INCREASE_SPECIALISTS", &W::increaseSpecialists},
    {Kind::Int, "WONDER_FLAG_MULTIPLY_TRADE_ROUTES", &W::multiplyTradeRoutes},
    yesNo("WONDER_FLAG_NO_POLLUTION_UNHAPPINESS", &W::noPollutionUnhappiness),
    {Kind::Real, "WONDER_FLAG_OTHER_CIV_RANDOM_ADVANCE_CHANCE", nullptr,
     &W::otherCivRandomAdvanceChance},
    {Kind::Int, "WONDER_FLAG_OVERCROWDING_REDUCTION", &W::overcrowdingReduction},
    {Kind::Int, "WONDER_FLAG_POLLUTERS_TO_PARKS", &W::pollutersToParks},
    yesNo("WONDER_FLAG_PROTECT_FROM_BIOLOGICAL_WARFARE", &W::protectFromBiologicalWarfare),
    {Kind::Real, "WONDER_FLAG_RANDOM_ADVANCE_CHANCE", nullptr, &W::randomAdvanceChance},
    {Kind::Real, "WONDER_FLAG_REDUCE_WORLD_POLLUTION", nullptr, &W::reduceWorldPollution},
    yesNo("WONDER_FLAG_REFORM_CITIES", &W::reformCities),
    yesNo("WONDER_FLAG_REVOLTING_CITIES_JOIN_PLAYER", &W::revoltingCitiesJoinPlayer),
    yesNo("WONDER_FLAG_SPIES_EVERYWHERE", &W::spiesEverywhere),
    {Kind::Int, "WONDER_FLAG_TEMPORARY_FULL_HAPPINESS", &W::temporaryFullHappiness},
    yesNo("WONDER_FLAG_WORMHOLE_DETECTOR", &W::wormholeDetector),
    // One word for two values: the chance and the turns.
    {Kind::BreakDown, "WONDER_FLAG_BREAK_DOWN_CHANCE", &W::breakDownTurns, &W::breakDownChance},
    yesNo("WONDER_FLAG_PREVENT_CONVERSION", &W::preventConversion),
    {Kind::Int, "WONDER_FLAG_REDUCE_READINESS_COST", &W::reduceReadinessCost},
};

// Exact, case-sensitive comparison along the table. The pointer returned refers to static storage,
// so callers may hold it; null means the word is not in the vocabulary.
const Field* fieldFor(std::string_view word) {
    for (const Field& field : kFields) {
        if (field.word == word)
            return &field;
    }
    return nullptr;
}

// Sets the field from the entry's parameters; false when they do not read.
bool setField(WonderRecord& record, const Field& field, const FlagEntry& entry) {
    switch (field.kind) {
    case Kind::YesNo:
        // The presence of the word is the whole value: a line with the parameter 0 still switches
        // it on, and such an entry cannot fail.
        record.*field.switchValue = 1;
        return true;
    case Kind::Int:
        return entry.paramInt(0, record.*field.intValue) == 1;
    case Kind::Real:
        return entry.paramFloat(0, record.*field.realValue) == 1;
    case Kind::BreakDown: {
        // Both parameters are read before the results are combined, so an unreadable chance does
        // not keep the turns from being read. The entry counts as recognized only if both succeed.
        const bool chanceRead = entry.paramFloat(0, record.*field.realValue) == 1;
        const bool turnsRead = entry.paramInt(1, record.*field.intValue) == 1;
        return chanceRead && turnsRead;
    }
    }
    return false;
}

// Goes by which pointers the row has set, not by its kind, so the break-down row copies both its
// chance and its turns. Each test is needed because a null member pointer must not be
// dereferenced.
void copyField(WonderRecord& to, const WonderRecord& from, const Field& field) {
    if (field.switchValue)
        to.*field.switchValue = from.*field.switchValue;
    if (field.intValue)
        to.*field.intValue = from.*field.intValue;
    if (field.realValue)
        to.*field.realValue = from.*field.realValue;
}

} // namespace

std::span<const WonderFlagWord> wonderFlagVocabulary() {
    return kFields;
}

const WonderFlagWord* findWonderFlagWord(std::string_view word) {
    return fieldFor(word);
}

// Works from the table, as parsing, building and copying do: a typed value added to the record
// without a row in kFields would be skipped by all four.
void WonderRecord::clearFlagValues() {
    for (const Field& field : kFields) {
        if (field.switchValue)
            this->*field.switchValue = 0;
        if (field.intValue)
            this->*field.intValue = 0;
        if (field.realValue)
            this->*field.realValue = 0;
    }
}

// Values are cleared first, so they reflect just the present entries; flags itself is left as it
// is. With four entries of which 1 has an unknown word and 3 an unreadable parameter, the result
// is 3 and unrecognized receives entries 1 and 3. When a word is repeated, the later line
// overwrites the earlier.
int WonderRecord::parseFlags(std::vector<FlagEntry>* unrecognized) {
    clearFlagValues();
    int result = -1;
    const int count = flagCount();
    for (int i = 0; i < count; ++i) {
        const FlagEntry& entry = flags[static_cast<std::size_t>(i)];
        // An entry without a word is neither reported nor handed to unrecognized, so a rebuild of
        // the flags drops it.
        if (entry.name.empty())
            continue;
        const Field* field = fieldFor(entry.name);
        // A known word whose parameters do not read is reported just like an unknown one. The null
        // test must come first, since setField takes the row by reference.
        if (!field || !setField(*this, *field, entry)) {
            result = i;
            if (unrecognized)
                unrecognized->push_back(entry);
        }
    }
    return result;
}

// Lines come out in table order, not file order, with one per word. Entries that parseFlags did
// not recognize have no typed value and are lost here, so a caller that wants them must collect
// them beforehand and append them afterwards.
void WonderRecord::buildFlags() {
    flags.clear();
    for (const Field& field : kFields) {
        const std::string word(field.word);
        switch (field.kind) {
        case Kind::YesNo:
            // Zero gets no line, here and for the ints below: parseFlags clears to zero first, so
            // a missing word reads back as the same value.
            if (this->*field.switchValue != 0)
                flags.emplace_back(word);
            break;
        case Kind::Int:
            if (this->*field.intValue != 0)
                flags.emplace_back(word,
                                   std::vector<std::string>{formatInt(this->*field.intValue)});
            break;
        case Kind::Real: {
            const double value = this->*field.realValue;
            if (std::fabs(value) > kRealThreshold)
                flags.emplace_back(word, std::vector<std::string>{formatG(value)});
            break;
        }
        case Kind::BreakDown: {
            const double chance = this->*field.realValue;
            const int turns = this->*field.intValue;
            // Either half being set writes both parameters, because setField needs the two of
            // them: chance 0 with 5 turns gives "0.000" and "5".
            if (std::fabs(chance) > kRealThreshold || turns != 0)
                flags.emplace_back(
                    word, std::vector<std::string>{formatFixed3(chance), formatInt(turns)});
            break;
        }
        }
    }
}

void WonderRecord::copyFrom(const WonderRecord& other) {
    if (&other == this)
        return;
    copyBaseFrom(other);
    copyFields(wonderFields(), *this, other);
    // Typed values are copied directly, not parsed again from the entries, so changes made to them
    // since the last buildFlags carry over too.
    for (const Field& field : kFields)
        copyField(*this, other, field);
}

} // namespace velmora
