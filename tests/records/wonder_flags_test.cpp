// The wonder flags in both forms: every word of the vocabulary reads into its typed value
// and is built back into the same entry, in the vocabulary's order.

#include "records/wonder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

using W = WonderRecord;

// One row of the expected vocabulary. Exactly one of the three member pointers is set, and it
// tells valueOf which field the word fills, so a single loop can check integers, reals and
// switches alike.
struct WordCase {
    FlagEntry entry; // in the form buildFlags writes
    int W::*intValue;
    float W::*realValue;
    // Compared with EXPECT_EQ, without a tolerance: the values used, 1, -4, 0.75 and 0.25, are
    // exact in a float and in a double.
    double expected;
    FlagSwitch W::*switchValue = nullptr;
};

// In the order buildFlags emits.
std::vector<WordCase> vocabulary() {
    auto yes = [](const char* word, FlagSwitch W::*value) {
        return WordCase{FlagEntry(word), nullptr, nullptr, 1, value};
    };
    // A negative sample shows that the sign survives both reading and building.
    auto integer = [](const char* word, int W::*value) {
        return WordCase{FlagEntry(word, {"-4"}), value, nullptr, -4};
    };
    auto real = [](const char* word, float W::*value) {
        return WordCase{FlagEntry(word, {"0.75"}), nullptr, value, 0.75};
    };
    // The order is part of the test: rows are matched by index against the public table and
    // against the built list. It is not alphabetical at the end, where three words follow
    // WORMHOLE_DETECTOR, so sorting the rows would fail both tests.
    return {
        yes("WONDER_FLAG_ALL_BOATS_DEEP_WATER", &W::allBoatsDeepWater),
        yes("WONDER_FLAG_ALL_CITIZENS_CONTENT", &W::allCitizensContent),
        yes("WONDER_FLAG_CLOSE_EMBASSIES", &W::closeEmbassies),
        integer("WONDER_FLAG_DEC_CRIME_PERCENT", &W::decCrimePercent),
        integer("WONDER_FLAG_DEC_EMPIRE_SIZE", &W::decEmpireSize),
        integer("WONDER_FLAG_DECREASE_MAINTENANCE", &W::decreaseMaintenance),
        yes("WONDER_FLAG_ELIMINATE_NUKES", &W::eliminateNukes),
        yes("WONDER_FLAG_EMBASSIES_EVERYWHERE", &W::embassiesEverywhere),
        yes("WONDER_FLAG_EMBASSIES_EVERYWHERE_EVEN_AT_WAR", &W::embassiesEverywhereEvenAtWar),
        yes("WONDER_FLAG_ENABLE_PARK_RANGERS", &W::enableParkRangers),
        yes("WONDER_FLAG_FORCEFIELD_EVERYWHERE", &W::forcefieldEverywhere),
        yes("WONDER_FLAG_FREE_SLAVES", &W::freeSlaves),
        yes("WONDER_FLAG_FREE_SPACE_TRANSPORT", &W::freeSpaceTransport),
        yes("WONDER_FLAG_FREE_TRADE_ROUTES", &W::freeTradeRoutes),
        yes("WONDER_FLAG_GLOBAL_RADAR", &W::globalRadar),
        real("WONDER_FLAG_GOLD_PER_INTERNATIONAL_TRADE_ROUTE", &W::goldPerInternationalTradeRoute),
        real("WONDER_FLAG_GOLD_PER_TELEVISION", &W::goldPerTelevision),
        real("WONDER_FLAG_GOLD_PER_WATER_TRADE_ROUTE", &W::goldPerWaterTradeRoute),
        integer("WONDER_FLAG_INC_CONVERTED_CITIES_FEE_PERCENT", &W::incConvertedCitiesFeePercent),
        integer("WONDER_FLAG_INC_HAPPINESS_EMPIRE", &W::incHappinessEmpire),
        integer("WONDER_FLAG_INC_KNOWLEDGE_PERCENT", &W::incKnowledgePercent),
        integer("WONDER_FLAG_INCREASE_BOAT_MOVEMENT", &W::increaseBoatMovement),
        integer("WONDER_FLAG_INCREASE_CATHEDRALS", &W::increaseCathedrals),
        integer("WONDER_FLAG_INCREASE_FOOD_ALL_CITIES", &W::increaseFoodAllCities),
        integer("WONDER_FLAG_INCREASE_HP", &W::increaseHp),
        integer("WONDER_FLAG_INCREASE_PRODUCTION", &W::increaseProduction),
        integer("WONDER_FLAG_INCREASE_REGARD", &W::increaseRegard),
        integer("WONDER_FLAG_INCREASE_SCIENTISTS", &W::increaseScientists),
        integer("WONDER_FLAG_INCREASE_SPECIALISTS", &W::increaseSpecialists),
        integer("WONDER_FLAG_MULTIPLY_TRADE_ROUTES", &W::multiplyTradeRoutes),
        yes("WONDER_FLAG_NO_POLLUTION_UNHAPPINESS", &W::noPollutionUnhappiness),
        real("WONDER_FLAG_OTHER_CIV_RANDOM_ADVANCE_CHANCE", &W::otherCivRandomAdvanceChance),
        integer("WONDER_FLAG_OVERCROWDING_REDUCTION", &W::overcrowdingReduction),
        integer("WONDER_FLAG_POLLUTERS_TO_PARKS", &W::pollutersToParks),
        yes("WONDER_FLAG_PROTECT_FROM_BIOLOGICAL_WARFARE", &W::protectFromBiologicalWarfare),
        real("WONDER_FLAG_RANDOM_ADVANCE_CHANCE", &W::randomAdvanceChance),
        real("WONDER_FLAG_REDUCE_WORLD_POLLUTION", &W::reduceWorldPollution),
        yes("WONDER_FLAG_REFORM_CITIES", &W::reformCities),
        yes("WONDER_FLAG_REVOLTING_CITIES_JOIN_PLAYER", &W::revoltingCitiesJoinPlayer),
        yes("WONDER_FLAG_SPIES_EVERYWHERE", &W::spiesEverywhere),
        integer("WONDER_FLAG_TEMPORARY_FULL_HAPPINESS", &W::temporaryFullHappiness),
        yes("WONDER_FLAG_WORMHOLE_DETECTOR", &W::wormholeDetector),
        WordCase{FlagEntry("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.250", "3"}), nullptr,
                 &W::breakDownChance, 0.25},
        yes("WONDER_FLAG_PREVENT_CONVERSION", &W::preventConversion),
        integer("WONDER_FLAG_REDUCE_READINESS_COST", &W::reduceReadinessCost),
    };
}

// Reads the field a row points at and widens it to double, the type of expected. A row with
// neither switchValue nor intValue must have realValue, because that pointer is used without a
// check.
double valueOf(const WonderRecord& record, const WordCase& c) {
    if (c.switchValue)
        return record.*c.switchValue;
    return c.intValue ? record.*c.intValue : static_cast<double>(record.*c.realValue);
}

// Takes each word alone through text, field, text and field again. A new record per word means the
// built list can hold nothing but what that one entry caused.
TEST(WonderFlags, EveryWordReadsIntoItsValueAndIsBuiltBackTheSame) {
    const auto words = vocabulary();
    ASSERT_EQ(words.size(), 45u); // 46 values: the break-down word carries two
    for (const WordCase& c : words) {
        SCOPED_TRACE(c.entry.name);
        WonderRecord record;
        record.flags = {c.entry};
        // -1 means that no entry was unreadable; otherwise the result is the index of an
        // unreadable one.
        EXPECT_EQ(record.parseFlags(), -1);
        EXPECT_EQ(valueOf(record, c), c.expected);
        record.buildFlags();
        ASSERT_EQ(record.flags, std::vector<FlagEntry>{c.entry});
        // Parses into fields that are already filled: the value has to be replaced, not added to,
        // so -4 stays -4 and does not become -8.
        EXPECT_EQ(record.parseFlags(), -1);
        EXPECT_EQ(valueOf(record, c), c.expected);
    }
}

TEST(WonderFlags, ThePublicVocabularyHoldsEveryWordWithItsValueInBuildOrder) {
    const auto words = vocabulary();
    const std::span<const WonderFlagWord> table = wonderFlagVocabulary();
    ASSERT_EQ(table.size(), words.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(words[i].entry.name);
        EXPECT_EQ(table[i].word, words[i].entry.name);
        // Each word names the fields of its kind and no other: an on/off word only its
        // switch, so no reader or writer reaches a field of another type through it.
        EXPECT_EQ(table[i].switchValue, words[i].switchValue);
        EXPECT_EQ(table[i].kind == WonderFlagKind::YesNo, words[i].switchValue != nullptr);
        if (words[i].intValue) {
            EXPECT_EQ(table[i].intValue, words[i].intValue);
        } else if (words[i].realValue) {
            EXPECT_EQ(table[i].realValue, words[i].realValue);
        }
        if (words[i].switchValue) {
            EXPECT_EQ(table[i].intValue, nullptr);
            EXPECT_EQ(table[i].realValue, nullptr);
        }
        // Compares addresses: the lookup has to return the element of this same table, not an
        // equal copy.
        EXPECT_EQ(findWonderFlagWord(words[i].entry.name), &table[i]);
    }
    EXPECT_EQ(findWonderFlagWord("WONDER_FLAG_UNKNOWN"), nullptr);
}

TEST(WonderFlags, AllValuesAreBuiltInVocabularyOrderCopiedAndCleared) {
    WonderRecord record;
    std::vector<FlagEntry> all;
    for (const WordCase& c : vocabulary())
        all.push_back(c.entry);
    // Read in reverse, built in the vocabulary's order.
    record.flags.assign(all.rbegin(), all.rend());
    ASSERT_EQ(record.parseFlags(), -1);
    // The second argument of "0.250", "3". No row points at this field, so valueOf cannot check
    // it.
    EXPECT_EQ(record.breakDownTurns, 3);
    record.buildFlags();
    EXPECT_EQ(record.flags, all);

    WonderRecord copy;
    copy.copyFrom(record);
    EXPECT_EQ(copy.flags, all);
    // Clears the source after the copy: the values checked in copy below would drop to 0 too if
    // the two records shared them.
    record.clearFlagValues();
    EXPECT_EQ(record.breakDownTurns, 0);
    EXPECT_EQ(copy.breakDownTurns, 3);
    for (const WordCase& c : vocabulary()) {
        SCOPED_TRACE(c.entry.name);
        EXPECT_EQ(valueOf(record, c), 0);
        EXPECT_EQ(valueOf(copy, c), c.expected);
    }
}

// The word is built when either of its two values counts. Turns of 2 with no chance give "0.000",
// "2", and a chance of 0.5 with no turns gives "0.500", "0"; with turns 0, a chance of 0.00005 is
// treated as zero and the word is left out.
TEST(WonderFlags, BreakDownChanceIsBuiltWithThreeDecimalsOrNotAtAll) {
    struct Case {
        float chance;
        int turns;
        std::vector<FlagEntry> built;
    };
    const std::vector<Case> cases = {
        {0.25f, 3, {FlagEntry("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.250", "3"})}},
        {0, 2, {FlagEntry("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.000", "2"})}},
        {0.5f, 0, {FlagEntry("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.500", "0"})}},
        {0, 0, {}},
        {0.00005f, 0, {}},
    };
    for (const Case& c : cases) {
        WonderRecord record;
        record.breakDownChance = c.chance;
        record.breakDownTurns = c.turns;
        record.buildFlags();
        EXPECT_EQ(record.flags, c.built) << c.chance << " " << c.turns;
    }
}

TEST(WonderFlags, UnreadableEntriesAreReportedAndSmallRealsNotBuilt) {
    WonderRecord record;
    // Index 0 lacks its number, index 2 lacks the turns, and index 4 is in lower case, which does
    // not match because words are case-sensitive. The extra argument at index 1 is no error.
    record.flags = {FlagEntry("WONDER_FLAG_INCREASE_HP"),
                    FlagEntry("WONDER_FLAG_GLOBAL_RADAR", {"ignored"}),
                    FlagEntry("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.5"}), FlagEntry(""),
                    FlagEntry("wonder_flag_global_radar")};
    // The last unreadable index is returned, not the first: index 2 is bad as well, yet the result
    // is 4.
    EXPECT_EQ(record.parseFlags(), 4);
    EXPECT_EQ(record.globalRadar, 1);
    EXPECT_FLOAT_EQ(record.breakDownChance, 0.5f); // the part that did read is kept

    record.flags = {FlagEntry("WONDER_FLAG_BREAK_DOWN_CHANCE", {"0.5"}), FlagEntry("")};
    // 0 is a failure here, the position of the short entry; a caller has to test for -1 and not
    // for zero.
    EXPECT_EQ(record.parseFlags(), 0);

    // Without this, globalRadar and the break-down chance kept from the parses would be built into
    // the list too.
    record.clearFlagValues();
    record.goldPerTelevision = 0.00005f;
    // Small values are dropped by size, not by sign: -0.001 is built although it is below 0.00005.
    record.randomAdvanceChance = -0.001f;
    record.buildFlags();
    EXPECT_EQ(record.flags,
              std::vector<FlagEntry>{FlagEntry("WONDER_FLAG_RANDOM_ADVANCE_CHANCE", {"-0.001"})});
}

} // namespace
} // namespace velmora
