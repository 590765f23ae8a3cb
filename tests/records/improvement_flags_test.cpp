// The improvement flags in both forms: every word of the vocabulary reads into its typed
// value and is built back into the same entry; the HAPPY_INC_SWITCH block; the thresholds.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/improvement.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora {
namespace {

using R = ImprovementRecord;

// Checks the conversion between an improvement's list of flag entries and its typed fields:
// parseFlags fills the fields from record.flags, and buildFlags rewrites record.flags from the
// fields. One table of cases, pairing an entry with the field it should set, drives the
// round-trip, lookup and ordering tests. The other tests build small lists by hand and check the
// fields, the recorded messages and the returned index. That index is the position of the last
// entry not recognized, or -1 when there is none. A test may parse several lists into the same
// record, so many expectations rely on each parse first clearing what the previous one set.
FlagEntry flag(std::string word, std::vector<std::string> params = {}) {
    return FlagEntry(std::move(word), std::move(params));
}

// GoogleTest constructs a new fixture for each TEST_F, so fields and messages carry over between
// parses inside one test but not from one test to the next.
class ImprovementFlags : public ::testing::Test {
protected:
    ImprovementFlags() {
        monarchy = &governments.append();
        monarchy->id = "GOVERNMENT_MONARCHY";
        // The monarchy pointer was taken before this second append and is compared in later tests,
        // so append must leave earlier records at their addresses.
        republic = &governments.append();
        republic->id = "GOVERNMENT_REPUBLIC";
        // Government words inside a happiness block are resolved through this list, which is why
        // the tests can compare the result with the monarchy and republic pointers.
        record.governments = &governments;
    }

    // Replaces the whole entry list before parsing, so returned indexes count from the first entry
    // passed in. The entries stay in record.flags afterwards, ready for a test to inspect or
    // rebuild.
    int parse(std::vector<FlagEntry> entries) {
        record.flags = std::move(entries);
        return record.parseFlags(messages);
    }

    // Members are constructed in declaration order: advances needs messages, and governments needs
    // both, so these three must keep this order.
    RecordingMessages messages;
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
    GovernmentRecord* monarchy = nullptr;
    GovernmentRecord* republic = nullptr;
    ImprovementRecord record;
};

// Ties one entry to the field it sets through pointers to members. Exactly one of intValue,
// realValue and switchValue is set in a case; valueOf uses that to pick the field to read.
struct WordCase {
    FlagEntry entry; // in the form buildFlags writes
    int R::*intValue;
    float R::*realValue;
    // One double serves all three kinds of field. The values used (1, 7, 50 and 1.25) are exact in
    // binary, so the tests can compare with plain equality.
    double expected;
    FlagSwitch R::*switchValue = nullptr;
};

// The cases are deliberately independent of the order in which buildFlags writes: this list begins
// with the airport word, the built one with the knowledge percentage. The ordering test would
// therefore fail if building merely echoed its input.
std::vector<WordCase> vocabulary() {
    // An on/off word takes no parameter; its presence alone sets the switch to 1.
    auto yes = [](const char* word, FlagSwitch R::*value) {
        return WordCase{flag(word), nullptr, nullptr, 1, value};
    };
    auto integer = [](const char* word, int R::*value) {
        return WordCase{flag(word, {"7"}), value, nullptr, 7};
    };
    // 1.25 is exact as a float and is written back as the same text, so the rebuilt entry can be
    // compared string for string.
    auto real = [](const char* word, float R::*value) {
        return WordCase{flag(word, {"1.25"}), nullptr, value, 1.25};
    };
    // Four fields share this one word, and the first parameter selects among them. The number
    // comes second, e.g. PRODUCTION_TYPE_GOLD then 50.
    auto percent = [](const char* type, int R::*value) {
        return WordCase{flag("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {type, "50"}), value, nullptr,
                        50};
    };
    // Here too the parameter selects the field, but no number follows: naming the movement type
    // sets its switch to 1.
    auto refuel = [](const char* type, FlagSwitch R::*value) {
        return WordCase{flag("IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED", {type}), nullptr,
                        nullptr, 1, value};
    };
    return {
        yes("IMPROVEMENT_FLAG_AIRPORT", &R::airport),
        yes("IMPROVEMENT_FLAG_CAPITOL", &R::capitol),
        yes("CITY_WALLS", &R::cityWalls),
        yes("IMPROVEMENT_FLAG_ALLOW_GRUNTS", &R::allowGrunts),
        yes("IMPROVEMENT_FLAG_SPACE_LAUNCH", &R::spaceLaunch),
        yes("IMPROVEMENT_FLAG_PROTECT_FROM_BIO_AGENTS", &R::protectFromBioAgents),
        yes("IMPROVEMENT_FLAG_PROTECT_FROM_NANO_VIRUS", &R::protectFromNanoVirus),
        yes("IMPROVEMENT_FLAG_PROTECT_FROM_NUKES", &R::protectFromNukes),
        yes("IMPROVEMENT_FLAG_NO_RUSH_BUY_PENALTY", &R::noRushBuyPenalty),
        yes("IMPROVEMENT_FLAG_CANT_BUILD_IN_SEA", &R::cantBuildInSea),
        yes("IMPROVEMENT_FLAG_CANT_BUILD_ON_LAND", &R::cantBuildOnLand),
        yes("IMPROVEMENT_FLAG_PREVENT_SLAVERY", &R::preventSlavery),
        yes("IMPROVEMENT_FLAG_CANT_BUILD_IN_SPACE", &R::cantBuildInSpace),
        yes("IMPROVEMENT_FLAG_NO_UNHAPPY_PEOPLE", &R::noUnhappyPeople),
        yes("IMPROVEMENT_FLAG_FORCE_FIELD", &R::forceField),
        refuel("MOVEMENT_TYPE_AIR", &R::refuelsAir),
        refuel("MOVEMENT_TYPE_SHALLOW_WATER", &R::refuelsShallowWater),
        refuel("MOVEMENT_TYPE_MOUNTAIN", &R::refuelsMountain),
        refuel("MOVEMENT_TYPE_LAND", &R::refuelsLand),
        refuel("MOVEMENT_TYPE_WATER", &R::refuelsWater),
        refuel("MOVEMENT_TYPE_SPACE", &R::refuelsSpace),
        yes("IMPROVEMENT_FLAG_IS_RELIGIOUS", &R::isReligious),
        yes("IMPROVEMENT_FLAG_DOUBLE_TELEVANGELISTS", &R::doubleTelevangelists),
        yes("IMPROVEMENT_FLAG_TELEVISION", &R::television),
        yes("IMPROVEMENT_FLAG_CATHEDRAL", &R::cathedral),
        integer("IMPROVEMENT_FLAG_DEFENDERS_BONUS", &R::defendersBonus),
        integer("IMPROVEMENT_FLAG_PREVENT_CONVERSION", &R::preventConversion),
        percent("PRODUCTION_TYPE_FOOD", &R::foodPercent),
        percent("PRODUCTION_TYPE_GOLD", &R::goldPercent),
        percent("PRODUCTION_TYPE_KNOWLEDGE", &R::knowledgePercent),
        percent("PRODUCTION_TYPE_PRODUCTION", &R::productionPercent),
        integer("IMPROVEMENT_FLAG_SILO", &R::silo),
        real("IMPROVEMENT_FLAG_SCIENCE_PER_POP", &R::sciencePerPop),
        real("IMPROVEMENT_FLAG_POLLUTION_BONUS", &R::pollutionBonus),
        real("IMPROVEMENT_FLAG_LOWER_OVERCROWDING", &R::lowerOvercrowding),
        real("IMPROVEMENT_FLAG_GOLD_PER_CITIZEN", &R::goldPerCitizen),
        real("IMPROVEMENT_FLAG_LOWER_PEACE_MOVEMENT", &R::lowerPeaceMovement),
        real("IMPROVEMENT_FLAG_FOOD_VAT", &R::foodVat),
        real("IMPROVEMENT_FLAG_LOWER_CRIME", &R::lowerCrime),
        real("IMPROVEMENT_FLAG_POLLUTION_CLEANER", &R::pollutionCleaner),
        integer("IMPROVEMENT_FLAG_HAPPY_INC", &R::happyIncrease),
    };
}

// Reads whichever field the case names. At least one pointer must be set, because the real field
// is used without a check once the other two are null.
double valueOf(const ImprovementRecord& record, const WordCase& c) {
    if (c.switchValue)
        return record.*c.switchValue;
    return c.intValue ? record.*c.intValue : static_cast<double>(record.*c.realValue);
}

TEST_F(ImprovementFlags, EveryWordReadsIntoItsValueAndIsBuiltBackTheSame) {
    const auto words = vocabulary();
    ASSERT_EQ(words.size(), 41u); // one case per typed value
    for (const WordCase& c : words) {
        // The first parameter is part of the trace because the percentage and refuel cases would
        // otherwise share a name and a failure could not be told apart.
        SCOPED_TRACE(c.entry.name + (c.entry.params.empty() ? "" : " " + c.entry.params[0]));
        EXPECT_EQ(parse({c.entry}), -1);
        EXPECT_EQ(valueOf(record, c), c.expected);
        // No other value is touched: the whole record builds to just this entry.
        record.buildFlags();
        // An ASSERT, since the parse that follows reads the list just built and would mean nothing
        // if that were wrong. Comparing the whole list also shows that the earlier cases' values
        // were cleared.
        ASSERT_EQ(record.flags, std::vector<FlagEntry>{c.entry});
        // Calls parseFlags directly rather than the helper, so the input is what buildFlags wrote
        // and not the case's entry again.
        EXPECT_EQ(record.parseFlags(messages), -1);
        EXPECT_EQ(valueOf(record, c), c.expected);
    }
    // Messages pile up over the whole loop, so this one check covers both parses of every case.
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ImprovementFlagVocabulary, HoldsEveryTypedValueOnceAndFindsItByEntry) {
    const auto words = vocabulary();
    const std::span<const ImprovementFlagWord> table = improvementFlagVocabulary();
    // With equal sizes, and each case below finding a word for a different field, the table has no
    // room for a duplicate or an extra word.
    ASSERT_EQ(table.size(), words.size());
    for (const WordCase& c : words) {
        SCOPED_TRACE(c.entry.name + (c.entry.params.empty() ? "" : " " + c.entry.params[0]));
        // The lookup takes the whole entry, not just its name, because the percentage and refuel
        // words need their first parameter to identify a field.
        const ImprovementFlagWord* found = findImprovementFlagWord(c.entry);
        ASSERT_NE(found, nullptr);
        // Each word names the field of its kind and no other: an on/off or refuel word
        // only its switch, so no reader or writer reaches a field of another type.
        EXPECT_EQ(found->switchValue, c.switchValue);
        const bool isSwitch =
            found->kind == ImprovementFlagKind::YesNo || found->kind == ImprovementFlagKind::Refuel;
        EXPECT_EQ(isSwitch, c.switchValue != nullptr);
        EXPECT_EQ(found->intValue, c.intValue);
        EXPECT_EQ(found->realValue, c.realValue);
    }
    // A known word with an unknown type finds nothing; there is no fallback to another percentage
    // field.
    EXPECT_EQ(findImprovementFlagWord(flag("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {"X"})), nullptr);
}

TEST_F(ImprovementFlags, AllValuesAreBuiltInTheFixedOrderAndClearedTogether) {
    std::vector<FlagEntry> all;
    for (const WordCase& c : vocabulary())
        all.push_back(c.entry);
    ASSERT_EQ(parse(all), -1);
    record.buildFlags();
    // Entries are flattened to a word and its first parameter to make a mismatch readable. For
    // percentages that keeps the type but not the number, which the round-trip test covers.
    std::vector<std::string> built;
    for (const FlagEntry& e : record.flags)
        built.push_back(e.name + (e.params.empty() ? "" : " " + e.params[0]));
    // The exact order buildFlags must write. The lists are compared whole, so a missing, repeated
    // or moved entry fails; a new typed value needs its place here as well as a case in
    // vocabulary().
    const std::vector<std::string> expected = {
        "IMPROVEMENT_FLAG_PRODUCTION_PERCENT PRODUCTION_TYPE_KNOWLEDGE",
        "IMPROVEMENT_FLAG_PRODUCTION_PERCENT PRODUCTION_TYPE_GOLD",
        "IMPROVEMENT_FLAG_PRODUCTION_PERCENT PRODUCTION_TYPE_FOOD",
        "IMPROVEMENT_FLAG_PRODUCTION_PERCENT PRODUCTION_TYPE_PRODUCTION",
        "IMPROVEMENT_FLAG_SCIENCE_PER_POP 1.25",
        "IMPROVEMENT_FLAG_GOLD_PER_CITIZEN 1.25",
        "IMPROVEMENT_FLAG_LOWER_OVERCROWDING 1.25",
        "IMPROVEMENT_FLAG_POLLUTION_BONUS 1.25",
        "IMPROVEMENT_FLAG_HAPPY_INC 7",
        "IMPROVEMENT_FLAG_SILO 7",
        "IMPROVEMENT_FLAG_CAPITOL",
        "CITY_WALLS",
        "IMPROVEMENT_FLAG_FORCE_FIELD",
        "IMPROVEMENT_FLAG_IS_RELIGIOUS",
        "IMPROVEMENT_FLAG_CATHEDRAL",
        "IMPROVEMENT_FLAG_AIRPORT",
        "IMPROVEMENT_FLAG_TELEVISION",
        "IMPROVEMENT_FLAG_DEFENDERS_BONUS 7",
        "IMPROVEMENT_FLAG_PREVENT_CONVERSION 7",
        "IMPROVEMENT_FLAG_PREVENT_SLAVERY",
        "IMPROVEMENT_FLAG_LOWER_CRIME 1.25",
        "IMPROVEMENT_FLAG_ALLOW_GRUNTS",
        "IMPROVEMENT_FLAG_LOWER_PEACE_MOVEMENT 1.25",
        "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED MOVEMENT_TYPE_AIR",
        "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED MOVEMENT_TYPE_SHALLOW_WATER",
        "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED MOVEMENT_TYPE_MOUNTAIN",
        "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED MOVEMENT_TYPE_LAND",
        "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED MOVEMENT_TYPE_WATER",
        "IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED MOVEMENT_TYPE_SPACE",
        "IMPROVEMENT_FLAG_POLLUTION_CLEANER 1.25",
        "IMPROVEMENT_FLAG_DOUBLE_TELEVANGELISTS",
        "IMPROVEMENT_FLAG_PROTECT_FROM_NUKES",
        "IMPROVEMENT_FLAG_PROTECT_FROM_BIO_AGENTS",
        "IMPROVEMENT_FLAG_PROTECT_FROM_NANO_VIRUS",
        "IMPROVEMENT_FLAG_SPACE_LAUNCH",
        "IMPROVEMENT_FLAG_FOOD_VAT 1.25",
        "IMPROVEMENT_FLAG_NO_UNHAPPY_PEOPLE",
        "IMPROVEMENT_FLAG_NO_RUSH_BUY_PENALTY",
        "IMPROVEMENT_FLAG_CANT_BUILD_IN_SPACE",
        "IMPROVEMENT_FLAG_CANT_BUILD_IN_SEA",
        "IMPROVEMENT_FLAG_CANT_BUILD_ON_LAND",
    };
    EXPECT_EQ(built, expected);

    // The copy is made before the original is cleared, so the loop shows both that clearing
    // reaches every field and that the copy keeps its own values.
    ImprovementRecord copy;
    copy.copyFrom(record);
    record.clearFlagValues();
    for (const WordCase& c : vocabulary()) {
        SCOPED_TRACE(c.entry.name);
        EXPECT_EQ(valueOf(record, c), 0);
        EXPECT_EQ(valueOf(copy, c), c.expected);
    }
}

TEST_F(ImprovementFlags, ProductionPercentNeedsTheTypeWordFirst) {
    EXPECT_EQ(parse({flag("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {"PRODUCTION_TYPE_GOLD", "50"})}),
              -1);
    EXPECT_EQ(record.goldPercent, 50);

    // Parameters are read by position, so swapping them makes entry 0 unrecognized. Gold drops
    // from 50 to 0 because a parse clears the old value even when the new entry cannot be read.
    EXPECT_EQ(parse({flag("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {"50", "PRODUCTION_TYPE_GOLD"})}),
              0);
    EXPECT_EQ(record.goldPercent, 0);
}

TEST_F(ImprovementFlags, UnreadableParametersMakeTheEntryUnrecognized) {
    // Covers a missing number, an unknown type, text where a number belongs, a missing parameter,
    // a misspelled movement type and a word in lower case, which shows that matching is
    // case-sensitive.
    const std::vector<FlagEntry> bad = {
        flag("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {"PRODUCTION_TYPE_GOLD"}),
        flag("IMPROVEMENT_FLAG_PRODUCTION_PERCENT", {"PRODUCTION_TYPE_WOOD", "5"}),
        flag("IMPROVEMENT_FLAG_SCIENCE_PER_POP", {"lots"}),
        flag("IMPROVEMENT_FLAG_SILO"),
        flag("IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED", {"MOVEMENT_TYPE_AIRR"}),
        flag("IMPROVEMENT_FLAG_MOVEMENT_TYPE_IS_REFUELED"),
        flag("improvement_flag_capitol"),
        flag("IMPROVEMENT_FLAG_HAPPY_INC", {"x"}),
    };
    for (const FlagEntry& entry : bad) {
        SCOPED_TRACE(entry.name);
        // The bad entry sits at index 1 between two good ones. Both good ones must still take
        // effect, so one unreadable entry does not stop the walk.
        EXPECT_EQ(parse({flag("CITY_WALLS"), entry, flag("IMPROVEMENT_FLAG_AIRPORT")}), 1);
        EXPECT_EQ(record.cityWalls, 1);
        EXPECT_EQ(record.airport, 1);
    }
    // The last unrecognized entry is the one reported.
    EXPECT_EQ(parse({flag("FOO"), flag("CITY_WALLS"), flag("BAR")}), 2);
}

// Because these stray pieces count as recognized, the remains of a block that was abandoned or
// never opened do not move the returned index. Several of the block tests below depend on this.
TEST_F(ImprovementFlags, EmptyWordBracesAndGovernmentsOutsideABlockAreIgnored) {
    EXPECT_EQ(parse({flag(""), flag("{"), flag("}"), flag("GOVERNMENT_REPUBLIC", {"4"})}), -1);
    EXPECT_TRUE(record.happySwitches.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImprovementFlags, HappySwitchBlockWithClosingBraceAloneOrOnTheLastLine) {
    // The same block in three layouts: each brace alone, the closing brace as the last parameter
    // of the final government line, and the first government on the opening brace's line. In the
    // last one the government and its value are parameters 0 and 1 of the brace entry.
    const std::vector<std::vector<FlagEntry>> shapes = {
        {flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"}), flag("{"),
         flag("GOVERNMENT_MONARCHY", {"3"}), flag("GOVERNMENT_REPUBLIC", {"-1"}), flag("}")},
        {flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"}), flag("{"),
         flag("GOVERNMENT_MONARCHY", {"3"}), flag("GOVERNMENT_REPUBLIC", {"-1", "}"})},
        {flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"}), flag("{", {"GOVERNMENT_MONARCHY", "3"}),
         flag("GOVERNMENT_REPUBLIC", {"-1"}), flag("}")},
    };
    for (const auto& shape : shapes) {
        EXPECT_EQ(parse(shape), -1);
        // The number on the switch word goes into the same field as IMPROVEMENT_FLAG_HAPPY_INC.
        EXPECT_EQ(record.happyIncrease, 2);
        ASSERT_EQ(record.happySwitches.size(), 2u);
        EXPECT_EQ(record.happySwitches[0].government, monarchy);
        EXPECT_EQ(record.happySwitches[0].value, 3);
        EXPECT_EQ(record.happySwitches[1].government, republic);
        EXPECT_EQ(record.happySwitches[1].value, -1);
    }
}

TEST_F(ImprovementFlags, HappySwitchBlockEndsAtItsClosingBrace) {
    // A "}" parameter after a switch ends the block: what follows are flags again.
    EXPECT_EQ(parse({flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}), flag("{"),
                     flag("GOVERNMENT_MONARCHY", {"3", "}"}), flag("CITY_WALLS")}),
              -1);
    // The walls could be set only if the block had ended; inside it, the word would have been
    // taken for a government.
    EXPECT_EQ(record.cityWalls, 1);
    EXPECT_EQ(record.happySwitches.size(), 1u);
}

TEST_F(ImprovementFlags, HappySwitchWithoutOpeningBraceIsUnrecognized) {
    // The reported index is 1, the entry found where the opening brace was expected, not the
    // switch at 0. The switch's own number is still kept, and the closing brace at 2 is ignored as
    // a stray.
    EXPECT_EQ(parse({flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"}),
                     flag("GOVERNMENT_MONARCHY", {"3"}), flag("}")}),
              1);
    EXPECT_EQ(record.happyIncrease, 2);
    EXPECT_TRUE(record.happySwitches.empty());

    // Nothing at all after the switch: the switch itself is the incomplete entry.
    EXPECT_EQ(parse({flag("CITY_WALLS"), flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"2"})}), 1);
}

TEST_F(ImprovementFlags, UnknownGovernmentInABlockIsShownAndTheNextEntryPassedOver) {
    // The unknown government is at index 2. The result stays 2 because nothing after it counts as
    // unrecognized.
    EXPECT_EQ(parse({flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}), flag("{"),
                     flag("GOVERNMENT_TYRANNY", {"3"}), flag("GOVERNMENT_MONARCHY", {"4"}),
                     flag("GOVERNMENT_REPUBLIC", {"5"}), flag("}")}),
              2);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"GOVERNMENT_TYRANNY"});
    // The monarchy line right after it is passed over; the walk goes on as flags, where a
    // government word is ignored.
    EXPECT_TRUE(record.happySwitches.empty());
}

TEST_F(ImprovementFlags, BadValueInABlockIsUnrecognizedWithoutMessage) {
    // The government at index 2 is known but its value is not a number. Only an unknown government
    // produces a message; a bad value shows up in the returned index alone.
    EXPECT_EQ(parse({flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}), flag("{"),
                     flag("GOVERNMENT_MONARCHY", {"many"}), flag("}")}),
              2);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(record.happySwitches.empty());
}

TEST_F(ImprovementFlags, BlockAfterAnUnrecognizedEntryIsNotRead) {
    // FOO at index 0 has already failed when the switch is reached, so the switch's number is
    // stored but its block yields no government values. The rest of the block is ignored, which
    // leaves 0 as the result.
    EXPECT_EQ(parse({flag("FOO"), flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}), flag("{"),
                     flag("GOVERNMENT_MONARCHY", {"3"}), flag("}")}),
              0);
    EXPECT_EQ(record.happyIncrease, 1);
    EXPECT_TRUE(record.happySwitches.empty());
}

// A zero value normally writes no entry. With government values present the switch word must be
// written all the same, since the block needs it as its head.
TEST_F(ImprovementFlags, HappySwitchIsBuiltWithItsBlockEvenForAZeroDefault) {
    record.happySwitches.push_back({monarchy, 3});
    record.happyIncrease = 0;
    record.buildFlags();
    const std::vector<FlagEntry> expected = {flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"0"}),
                                             flag("{"), flag("GOVERNMENT_MONARCHY", {"3"}),
                                             flag("}")};
    EXPECT_EQ(record.flags, expected);

    ASSERT_EQ(record.parseFlags(messages), -1);
    // The record already held one switch before this parse, so a size of 1 shows that parsing
    // replaces the list instead of adding to it.
    ASSERT_EQ(record.happySwitches.size(), 1u);
    EXPECT_EQ(record.happySwitches[0].government, monarchy);
}

// Science and pollution get the same tiny value, yet only pollution is written, so the two are
// held to different limits. The crime value shows that a negative number is written too.
TEST_F(ImprovementFlags, PollutionBonusBelowTheOtherThresholdIsStillBuilt) {
    record.pollutionBonus = 0.00005f;
    record.sciencePerPop = 0.00005f;
    record.lowerCrime = -0.5f;
    record.buildFlags();
    const std::vector<FlagEntry> expected = {flag("IMPROVEMENT_FLAG_POLLUTION_BONUS", {"5e-05"}),
                                             flag("IMPROVEMENT_FLAG_LOWER_CRIME", {"-0.5"})};
    EXPECT_EQ(record.flags, expected);

    // With every field cleared nothing is written at all: a zero value is expressed by leaving its
    // entry out.
    record.clearFlagValues();
    record.buildFlags();
    EXPECT_TRUE(record.flags.empty());
}

// buildFlags rebuilds the list from the typed fields alone, so a word without a field is lost at
// that point. A caller that wants to keep such entries must collect them from the parse before
// building.
TEST_F(ImprovementFlags, UnknownWordsAreKeptByParseAndDroppedByBuild) {
    ASSERT_EQ(parse({flag("IMPROVEMENT_FLAG_SOMETHING_NEW", {"1"}), flag("CITY_WALLS")}), 0);
    EXPECT_EQ(record.flagCount(), 2);
    record.buildFlags();
    EXPECT_EQ(record.flags, std::vector<FlagEntry>{flag("CITY_WALLS")});
}

// What a visual editor keeps beside the entries it rebuilds: each entry the parse did
// not take, once, and without the braces of the happiness block it stood in, which on a
// line of their own would open or close the record's body in Improve.txt.
TEST_F(ImprovementFlags, TheEntriesNotRecognizedAreListedWithoutTheirBlocksBraces) {
    const FlagEntry switchHead = flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"});
    struct Case {
        std::vector<FlagEntry> flags;
        std::vector<FlagEntry> unrecognized;
    };
    // Entries inside a block are listed in cleaned form. An opening brace with parameters
    // GOVERNMENT_TYRANNY and 3 becomes the entry GOVERNMENT_TYRANNY with 3, and a closing brace at
    // the end of the parameters is dropped.
    const Case cases[] = {
        {{flag("FOO", {"1"}), flag("CITY_WALLS"), flag("BAR")}, {flag("FOO", {"1"}), flag("BAR")}},
        {{flag("IMPROVEMENT_FLAG_SILO", {"many"})}, {flag("IMPROVEMENT_FLAG_SILO", {"many"})}},
        {{switchHead, flag("{", {"GOVERNMENT_TYRANNY", "3"}), flag("}")},
         {flag("GOVERNMENT_TYRANNY", {"3"})}},
        {{switchHead, flag("{"), flag("GOVERNMENT_TYRANNY", {"3", "}"})},
         {flag("GOVERNMENT_TYRANNY", {"3"})}},
        {{switchHead, flag("{"), flag("GOVERNMENT_MONARCHY", {"many"}), flag("}")},
         {flag("GOVERNMENT_MONARCHY", {"many"})}},
        {{flag("CITY_WALLS"), switchHead}, {switchHead}}, // a switch without its block
        {{switchHead, flag("{"), flag("GOVERNMENT_MONARCHY", {"2"}), flag("}")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.front().name + " " + std::to_string(c.flags.size()));
        record.flags = c.flags;
        std::vector<FlagEntry> unrecognized;
        const int last = record.parseFlags(messages, &unrecognized);
        EXPECT_EQ(unrecognized, c.unrecognized);
        // The two results must agree: -1 is returned exactly when the list of unrecognized entries
        // is empty.
        EXPECT_EQ(last == -1, c.unrecognized.empty());
        EXPECT_EQ(record.flags, c.flags) << "the entries themselves stay";
    }
}

TEST_F(ImprovementFlags, HugeFlagListsParseWithoutTrouble) {
    // A very long run of switches, each followed by something other than an opening brace, so none
    // of them ever gets a block.
    std::vector<FlagEntry> many(100001, flag("IMPROVEMENT_FLAG_HAPPY_INC_SWITCH", {"1"}));
    many.push_back(flag("CITY_WALLS", std::vector<std::string>(10000, "x")));
    // Only the fact that something was unrecognized matters here, so any index from 0 up will do.
    EXPECT_GE(parse(std::move(many)), 0);
    EXPECT_EQ(record.cityWalls, 0); // passed over right after an unrecognized switch
    // On its own the same entry is accepted: an on/off word ignores surplus parameters, even 10000
    // of them.
    EXPECT_EQ(parse({flag("CITY_WALLS", std::vector<std::string>(10000, "x"))}), -1);
    EXPECT_EQ(record.cityWalls, 1);
}

} // namespace
} // namespace velmora
