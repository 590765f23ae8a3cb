/*
 * Checks that parseFlags turns a list of flag entries into a UnitFlags, and that buildFlags turns
 * it back into the same entries in a fixed order. Most tests are round trips: entries go through
 * the fixture's parse(), the fields are inspected, and the built list is compared with the input
 * or parsed again. A parse result of -1 means that every entry was recognized; otherwise it is the
 * index of the last one that was not. Parsing leaves the transport sounds alone, so tests that
 * need them bind them by hand before building.
 */
#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/unit_flags.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace velmora {

// GoogleTest finds this overload by argument-dependent lookup, so it stands outside the unnamed
// namespace below. Brackets keep blank parameters visible in a failure message: the entry S1 with
// the parameter S2 prints as S1 [S2].
void PrintTo(const FlagEntry& entry, std::ostream* os) {
    *os << entry.name;
    for (const std::string& param : entry.params)
        *os << " [" << param << "]";
}

namespace {

using Params = std::vector<std::string>;

// Tables with a few sounds, effects and governments, as a loaded rule set would have.
class UnitFlagsTest : public ::testing::Test {
protected:
    UnitFlagsTest() {
        // SOUND_ID_NONE and SPECEFFECT_NONE have to be real rows: buildFlags writes these
        // identifiers for null references, and the result must parse again.
        for (const char* id : {"SOUND_ID_NONE", "S1", "S2"})
            tables.sounds.entries.emplace_back(id, "file.wav");
        for (const char* id : {"SPECEFFECT_NONE", "E1", "E2"})
            tables.effects.entries.emplace_back(id, "7");
        for (const char* id : {"GOVERNMENT_A", "GOVERNMENT_B"})
            governments.append().id = id;
    }

    // The second argument of findTableEntry picks the table, 0 for sounds and 1 for effects. Tests
    // compare the returned pointers, so they check that a flag refers to the very same row and not
    // merely to equal text.
    TableEntry* sound(const std::string& id) { return tables.findTableEntry(id, 0); }
    TableEntry* effect(const std::string& id) { return tables.findTableEntry(id, 1); }

    // The lookups are made anew for each call, so rows a test has added beforehand are seen. One
    // UnitFlags may be passed repeatedly, because parsing first resets the values of the previous
    // call.
    int parse(const std::vector<FlagEntry>& entries, UnitFlags& flags) {
        FlagLookups lookups(tables, governments);
        return parseFlags(entries, flags, lookups, messages);
    }

    // Members are initialized in declaration order, and the later ones are constructed from the
    // earlier ones. Moving tables above paths, or governments above advances, would hand out
    // references to objects not yet constructed.
    GamePaths paths;
    RecordingMessages messages;
    StringTable tables{paths, messages};
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
};

// The entries that state a word with typical parameters, in the form buildFlags writes.
std::vector<FlagEntry> sampleEntries(const UnitFlagWord& word) {
    const std::string name(word.word);
    switch (word.kind) {
    case UnitFlagKind::Switch:
    case UnitFlagKind::Size:
        return {FlagEntry(name)};
    case UnitFlagKind::Int:
        // The number must not be zero, since a zero int is not written back and the round trip
        // would lose the word.
        return {FlagEntry(name, {"-7"})};
    case UnitFlagKind::Float:
        // A quarter is exact in binary and fits in six digits, so the text comes back unchanged.
        return {FlagEntry(name, {"0.25"})};
    case UnitFlagKind::Text:
        return {FlagEntry(name, {"CITY_TYPE_FOREST"})};
    case UnitFlagKind::Government:
        return {FlagEntry(name, {"GOVERNMENT_B"})};
    case UnitFlagKind::Transport:
        // A capacity takes two entries. The second is its sound line, with the first sound as its
        // name and the second sound as its parameter, so this pair matches transport sounds of S2
        // and then S1.
        return {FlagEntry(name, {"3"}), FlagEntry("S2", {"S1"})};
    case UnitFlagKind::Action: {
        // The values all differ, so numbers stored or written in the wrong order break the round
        // trip. They are spelled as buildFlags formats them, such as 1e-05. A word with a
        // numberCount of 2 gets 0.5, 1e-05, S2, E2; a count above 4 would run past the end of this
        // list.
        const Params numbers = {"0.5", "1e-05", "12.75", "-3"};
        Params params(numbers.begin(), numbers.begin() + word.numberCount);
        params.push_back("S2");
        params.push_back("E2");
        return {FlagEntry(name, params)};
    }
    case UnitFlagKind::Investigate:
        return {FlagEntry(name, {"0.5", "2", "0.125"})};
    }
    // A kind without a case above ends here with no entries.
    return {};
}

TEST_F(UnitFlagsTest, VocabularyHas121WordsAnd21SpecialActions) {
    std::set<std::string_view> words;
    int actions = 0;
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        words.insert(word.word);
        actions += word.kind == UnitFlagKind::Action ? 1 : 0;
        // Comparing addresses shows that the lookup returns the vocabulary's own element. It would
        // also fail on a duplicate word, whose second copy would find the first.
        EXPECT_EQ(findUnitFlagWord(word.word), &word);
    }
    // The set drops duplicates, so equal sizes here and on the next check mean that the words are
    // distinct.
    EXPECT_EQ(words.size(), 121u);
    EXPECT_EQ(unitFlagVocabulary().size(), 121u);
    EXPECT_EQ(actions, 21);
    // Numbered visibility words are not in the vocabulary, although parsing accepts them; they are
    // recognized apart from this lookup.
    EXPECT_EQ(findUnitFlagWord("VISIBILITY_CLASS_2"), nullptr);
}

TEST_F(UnitFlagsTest, EveryWordBuildsBackToTheEntriesItWasParsedFrom) {
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        SCOPED_TRACE(std::string(word.word));
        const std::vector<FlagEntry> entries = sampleEntries(word);

        UnitFlags parsed;
        EXPECT_EQ(parse(entries, parsed), -1);
        EXPECT_NE(parsed, UnitFlags{}) << "the word set nothing";
        // The transport sounds are bound by the media linking, not by parsing.
        if (word.kind == UnitFlagKind::Transport)
            parsed.transportSounds = {sound("S2"), sound("S1")};

        const std::vector<FlagEntry> built = buildFlags(parsed);
        EXPECT_EQ(built, entries);

        UnitFlags reparsed;
        // Set before the parse, so the comparison below also shows that parsing keeps sounds that
        // are already bound.
        reparsed.transportSounds = parsed.transportSounds;
        EXPECT_EQ(parse(built, reparsed), -1);
        EXPECT_EQ(reparsed, parsed);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UnitFlagsTest, AllWordsTogetherSurviveBuildAndParse) {
    std::vector<FlagEntry> entries;
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        for (FlagEntry& entry : sampleEntries(word))
            entries.push_back(entry);
    }
    // The loop above cannot supply these, as the vocabulary has no visibility words. One and two
    // digits are both covered.
    entries.emplace_back("VISIBILITY_CLASS_12");
    entries.emplace_back("VISIBILITY_CAN_SEE_3");
    entries.emplace_back("VISIBILITY_CAN_SEE_10");

    UnitFlags parsed;
    ASSERT_EQ(parse(entries, parsed), -1);
    parsed.transportSounds = {sound("S2"), sound("S1")};
    EXPECT_EQ(parsed.size, 2); // SIZE_LARGE comes last in field order
    // The visibility entries come last in the input but in the middle of the built list, so the
    // two are compared by count and the content is checked by parsing again.
    const std::vector<FlagEntry> built = buildFlags(parsed);
    // Every entry but SIZE_SMALL and SIZE_MED, which only the last size word survives.
    EXPECT_EQ(built.size(), entries.size() - 2);

    UnitFlags reparsed;
    reparsed.transportSounds = parsed.transportSounds;
    ASSERT_EQ(parse(built, reparsed), -1);
    EXPECT_EQ(reparsed, parsed);
    EXPECT_EQ(buildFlags(reparsed), built);
}

TEST_F(UnitFlagsTest, BuildWritesTheGroupsInTheGameOrder) {
    // The fields are set in roughly the reverse of the expected order, which makes it plain that
    // the order comes from buildFlags.
    UnitFlags flags;
    flags.cityGrowthModifier = 1.5f;
    flags.cheatIndex = 4;
    // Governments keep their list order, here B before A, and the visible classes 4 and 1 further
    // down are likewise not sorted.
    flags.governmentTypes = {&governments.at(1), &governments.at(0)};
    // The Set field decides whether an action is written; the sound and effect only supply its
    // parameters.
    flags.revolutionSet = 1;
    flags.revolution = {sound("S1"), effect("E1")};
    flags.noSlaves = 1;
    // The three investigation numbers stay untouched and are still written, as zeros, because this
    // switch alone decides.
    flags.investigateCity = 1;
    flags.defendAgainstSpies = 0.5f;
    flags.establishEmbassySet = 1;
    flags.establishEmbassy = {sound("S1"), effect("E1")};
    flags.landAttack = 1;
    flags.bombardRounds = 2;
    flags.needsNoSupport = 1;
    flags.bonusFood = 1;
    flags.canReformSet = 1;
    flags.canReform = {sound("S2"), effect("E2")};
    flags.isSpaceLauncher = 1;
    // Class 0 is a real value and is written, since -1 stands for no class. The size works the
    // same way: 0 below gives SIZE_SMALL.
    flags.visibilityClass = 0;
    flags.visibilityCanSee = {4, 1};
    flags.cantCaptureCity = 1;
    flags.transportCapacity = 2;
    flags.transportSounds = {sound("S1"), sound("S2")};
    flags.settleCityType = "CITY_TYPE_X";
    flags.settleWater = 1;
    flags.size = 0;
    flags.canCarryLargeSpace = 1;
    flags.canCarrySmallLand = 1;
    flags.noFuelThenCrash = 1;
    flags.movementTypeLand = 1;

    const std::vector<FlagEntry> expected = {
        FlagEntry("MOVEMENT_TYPE_LAND"),
        FlagEntry("NO_FUEL_THEN_CRASH"),
        FlagEntry("CAN_CARRY_SMALL_LAND"),
        FlagEntry("CAN_CARRY_LARGE_SPACE"),
        FlagEntry("SIZE_SMALL"),
        FlagEntry("SETTLE_CITY_TYPE", {"CITY_TYPE_X"}),
        FlagEntry("SETTLE_WATER"),
        FlagEntry("TRANSPORT_CAPACITY", {"2"}),
        FlagEntry("S1", {"S2"}),
        FlagEntry("CANT_CAPTURE_CITY"),
        FlagEntry("VISIBILITY_CLASS_0"),
        FlagEntry("VISIBILITY_CAN_SEE_4"),
        FlagEntry("VISIBILITY_CAN_SEE_1"),
        FlagEntry("IS_SPACE_LAUNCHER"),
        FlagEntry("CAN_REFORM", {"S2", "E2"}),
        FlagEntry("BONUS_FOOD", {"1"}),
        FlagEntry("NEEDS_NO_SUPPORT"),
        FlagEntry("BOMBARD_ROUNDS", {"2"}),
        FlagEntry("LAND_ATTACK"),
        FlagEntry("ESTABLISH_EMBASSY", {"S1", "E1"}),
        FlagEntry("DEFEND_AGAINST_SPIES", {"0.5"}),
        FlagEntry("INVESTIGATE_CITY", {"0", "0", "0"}),
        FlagEntry("NO_SLAVES"),
        FlagEntry("REVOLUTION", {"S1", "E1"}),
        FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_B"}),
        FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_A"}),
        FlagEntry("CHEAT_INDEX", {"4"}),
        FlagEntry("CITY_GROWTH_MODIFIER", {"1.5"}),
    };
    EXPECT_EQ(buildFlags(flags), expected);
}

TEST_F(UnitFlagsTest, ClearedFlagsBuildNothingAndKeepTheirSoundReferences) {
    UnitFlags flags;
    ASSERT_EQ(parse({FlagEntry("PLANT_NUKE", {"0.5", "0.1", "S1", "E1"}),
                     FlagEntry("TRANSPORT_CAPACITY", {"1"}), FlagEntry("S1", {"S2"}),
                     FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_A"}), FlagEntry("SIZE_MED")},
                    flags),
              -1);
    // The sound line above was only passed over by the parse, so the sounds are bound here to see
    // whether clearing keeps them.
    flags.transportSounds = {sound("S1"), sound("S2")};

    clearFlagValues(flags);
    // With this at 0 the kept sound and effect are not written, which is why the build at the end
    // is empty despite them.
    EXPECT_EQ(flags.plantNukeSet, 0);
    EXPECT_EQ(flags.plantNuke.sound, sound("S1"));
    EXPECT_EQ(flags.plantNuke.effect, effect("E1"));
    EXPECT_EQ(flags.transportSounds[1], sound("S2"));
    EXPECT_EQ(flags.plantNukeSuccessChance, 0.0f);
    EXPECT_TRUE(flags.governmentTypes.empty());
    // Size and visibility class reset to -1 and not to 0, because 0 would be written as a flag.
    EXPECT_EQ(flags.size, -1);
    EXPECT_EQ(flags.visibilityClass, -1);
    EXPECT_EQ(flags.settleCityType, " ");
    EXPECT_TRUE(buildFlags(flags).empty());
}

TEST_F(UnitFlagsTest, PlantNukeKeepsItsChancesSoundAndEffect) {
    const std::vector<FlagEntry> entries = {FlagEntry("PLANT_NUKE", {"0.5", "0.1", "S1", "E1"})};
    UnitFlags flags;
    EXPECT_EQ(parse(entries, flags), -1);
    EXPECT_EQ(flags.plantNukeSet, 1);
    EXPECT_EQ(flags.plantNukeSuccessChance, 0.5f);
    // 0.1 has no exact binary form. Reading must give the same float as the literal, and writing
    // six digits turns it back into 0.1.
    EXPECT_EQ(flags.plantNukeKilledChance, 0.1f);
    EXPECT_EQ(flags.plantNuke.sound, sound("S1"));
    EXPECT_EQ(flags.plantNuke.effect, effect("E1"));
    EXPECT_EQ(buildFlags(flags), entries);
}

TEST_F(UnitFlagsTest, CauseUnhappinessReadsAndWritesAmountBeforeTurns) {
    const std::vector<FlagEntry> entries = {
        FlagEntry("CAUSE_UNHAPPINESS", {"0.75", "2", "5", "S1", "E1"})};
    UnitFlags flags;
    EXPECT_EQ(parse(entries, flags), -1);
    EXPECT_EQ(flags.causeUnhappinessSuccessChance, 0.75f);
    // The second parameter, 2, is the amount and the third, 5, the turns. Different values let a
    // swap show up, which the round trip alone would miss if reading and writing were both
    // swapped.
    EXPECT_EQ(flags.causeUnhappinessAmount, 2.0f);
    EXPECT_EQ(flags.causeUnhappinessTurns, 5.0f);
    EXPECT_EQ(buildFlags(flags), entries);
}

TEST_F(UnitFlagsTest, TransportCapacityPassesOverItsSoundLineOnlyWithANumber) {
    UnitFlags flags;
    // S1 is no flag word, so -1 here means that the entry after the capacity was skipped.
    EXPECT_EQ(parse({FlagEntry("TRANSPORT_CAPACITY", {"3"}), FlagEntry("S1", {"S2"})}, flags), -1);
    EXPECT_EQ(flags.transportCapacity, 3);

    // Without a number the sound line is a flag of its own, and not one of the game's.
    EXPECT_EQ(parse({FlagEntry("TRANSPORT_CAPACITY"), FlagEntry("S1", {"S2"})}, flags), 1);
    // The 3 from the first parse is gone, as each parse starts from reset values.
    EXPECT_EQ(flags.transportCapacity, 0);
    // The unreadable number makes the capacity itself unrecognized, at index 0, and nothing is
    // skipped, so NO_SLAVES takes effect.
    EXPECT_EQ(parse({FlagEntry("TRANSPORT_CAPACITY", {"x"}), FlagEntry("NO_SLAVES")}, flags), 0);
    EXPECT_EQ(flags.noSlaves, 1);

    // The pass-over also holds when the sound line happens to be a flag word.
    EXPECT_EQ(parse({FlagEntry("TRANSPORT_CAPACITY", {"1"}), FlagEntry("NO_SLAVES")}, flags), -1);
    // The previous parse left this at 1; it was reset, and the skipped entry did not set it again.
    EXPECT_EQ(flags.noSlaves, 0);
    // A last TRANSPORT_CAPACITY has nothing to pass over.
    EXPECT_EQ(parse({FlagEntry("TRANSPORT_CAPACITY", {"1"})}, flags), -1);
}

TEST_F(UnitFlagsTest, VisibilityWordsCarryTheirNumber) {
    UnitFlags flags;
    const std::vector<FlagEntry> entries = {FlagEntry("VISIBILITY_CLASS_2"),
                                            FlagEntry("VISIBILITY_CAN_SEE_1"),
                                            FlagEntry("VISIBILITY_CAN_SEE_4")};
    EXPECT_EQ(parse(entries, flags), -1);
    EXPECT_EQ(flags.visibilityClass, 2);
    EXPECT_EQ(flags.visibilityCanSee, (std::vector<int>{1, 4}));
    EXPECT_EQ(buildFlags(flags), entries);

    // A class of two digits is one class.
    EXPECT_EQ(parse({FlagEntry("VISIBILITY_CAN_SEE_12")}, flags), -1);
    // The list is replaced rather than extended: the 1 and 4 of the first parse do not remain.
    EXPECT_EQ(flags.visibilityCanSee, (std::vector<int>{12}));

    // A word without its number is not recognized; the visible class list takes a 0.
    EXPECT_EQ(parse({FlagEntry("VISIBILITY_CLASS_"), FlagEntry("VISIBILITY_CAN_SEE_X")}, flags), 1);
    EXPECT_EQ(flags.visibilityClass, -1);
    EXPECT_EQ(flags.visibilityCanSee, (std::vector<int>{0}));
}

TEST_F(UnitFlagsTest, ThresholdsAndLastWinsRules) {
    struct Case {
        const char* what;
        std::vector<FlagEntry> entries;
        std::vector<FlagEntry> built;
    };
    // Each row is recognized in full, even where nothing is written back. Ints are read up to the
    // first character that is no digit, so 12abc gives 12, and floats are rounded to six digits,
    // so 0.1234567 gives 0.123457.
    const Case cases[] = {
        {"tiny spy defence is not written", {FlagEntry("DEFEND_AGAINST_SPIES", {"0.00005"})}, {}},
        {"spy defence of one half",
         {FlagEntry("DEFEND_AGAINST_SPIES", {"0.5"})},
         {FlagEntry("DEFEND_AGAINST_SPIES", {"0.5"})}},
        {"negative growth modifier",
         {FlagEntry("CITY_GROWTH_MODIFIER", {"-0.001"})},
         {FlagEntry("CITY_GROWTH_MODIFIER", {"-0.001"})}},
        {"floats keep six digits",
         {FlagEntry("DEFEND_AGAINST_SPIES", {"0.1234567"})},
         {FlagEntry("DEFEND_AGAINST_SPIES", {"0.123457"})}},
        {"zero ints are not written", {FlagEntry("BONUS_FOOD", {"0"})}, {}},
        {"the last size wins",
         {FlagEntry("SIZE_SMALL"), FlagEntry("SIZE_MED")},
         {FlagEntry("SIZE_MED")}},
        {"the last int wins",
         {FlagEntry("CHEAT_INDEX", {"1"}), FlagEntry("CHEAT_INDEX", {"9"})},
         {FlagEntry("CHEAT_INDEX", {"9"})}},
        {"ints read as the game reads them",
         {FlagEntry("CHEAT_INDEX", {"12abc"})},
         {FlagEntry("CHEAT_INDEX", {"12"})}},
        {"a repeated switch is written once",
         {FlagEntry("NO_SLAVES"), FlagEntry("NO_SLAVES")},
         {FlagEntry("NO_SLAVES")}},
        {"an unknown government is dropped", {FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_Z"})}, {}},
        {"a settle type of one blank means none", {FlagEntry("SETTLE_CITY_TYPE", {" "})}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFlags flags;
        EXPECT_EQ(parse(c.entries, flags), -1);
        EXPECT_EQ(buildFlags(flags), c.built);
    }
    // Dropping the unknown government is silent, unlike a missing sound or effect, which shows a
    // message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UnitFlagsTest, UnrecognizedEntriesGiveTheLastIndex) {
    struct Case {
        const char* what;
        std::vector<FlagEntry> entries;
        int result;
        std::vector<std::string> shown;
    };
    // In the second row entries 0 and 2 both fail and the result is 2. Parameters are read from
    // left to right and reading stops at the first bad one: PLANT_NUKE with x shows no message
    // about S9 or E9, and with only S1 and E1 it fails on S1 as a number.
    const Case cases[] = {
        {"a word outside the vocabulary",
         {FlagEntry("FLIES_BACKWARDS"), FlagEntry("NO_SLAVES")},
         0,
         {}},
        {"the last of two", {FlagEntry("X"), FlagEntry("NO_SLAVES"), FlagEntry("Y")}, 2, {}},
        {"words compare with case", {FlagEntry("no_slaves")}, 0, {}},
        {"an int that is no number", {FlagEntry("BOMBARD_ROUNDS", {"many"})}, 0, {}},
        {"a float without its parameter", {FlagEntry("DEFEND_AGAINST_SPIES")}, 0, {}},
        {"a sound missing from the table",
         {FlagEntry("CAN_REFORM", {"S9", "E1"})},
         0,
         {"Could not find sound S9"}},
        {"an effect missing from the table",
         {FlagEntry("CAN_REFORM", {"S1", "E9"})},
         0,
         {"Could not find special effect E9"}},
        {"an action without sound or effect", {FlagEntry("CAN_REFORM")}, 0, {}},
        {"an action without effect", {FlagEntry("CAN_REFORM", {"S1"})}, 0, {}},
        {"an action with a blank sound", {FlagEntry("CAN_REFORM", {" ", "E1"})}, 0, {}},
        {"an action number that is no number",
         {FlagEntry("PLANT_NUKE", {"0.5", "x", "S9", "E9"})},
         0,
         {}},
        {"an action lacking numbers", {FlagEntry("PLANT_NUKE", {"S1", "E1"})}, 0, {}},
        {"investigation lacking its third number",
         {FlagEntry("INVESTIGATE_CITY", {"0.5", "2"})},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives as long as the test, so messages of an earlier row would otherwise
        // count towards this one.
        messages.shown.clear();
        UnitFlags flags;
        EXPECT_EQ(parse(c.entries, flags), c.result);
        EXPECT_EQ(messages.shown, c.shown);
    }
}

TEST_F(UnitFlagsTest, AnUnrecognizedActionStaysSetAsFarAsItWasRead) {
    UnitFlags flags;
    EXPECT_EQ(parse({FlagEntry("PLANT_NUKE", {"0.5", "x", "S1", "E1"})}, flags), 0);
    // The flag is set before its parameters are read, and 0.5 is stored before x fails. An
    // unrecognized entry can therefore still change the flags.
    EXPECT_EQ(flags.plantNukeSet, 1);
    EXPECT_EQ(flags.plantNukeSuccessChance, 0.5f);

    // The sound is taken by its first word; with no entries the none-identifiers are
    // written, so the flag still reads back.
    EXPECT_EQ(parse({FlagEntry("CAN_REFORM", {"S1 extra", "E1"})}, flags), -1);
    EXPECT_EQ(flags.canReform.sound, sound("S1"));
    flags.canReform.sound = nullptr;
    flags.canReform.effect = nullptr;
    // No transport sounds were bound, so the sound line is written with SOUND_ID_NONE in both
    // places.
    flags.transportCapacity = 1;
    const std::vector<FlagEntry> built = buildFlags(flags);
    EXPECT_EQ(built, (std::vector<FlagEntry>{
                         FlagEntry("TRANSPORT_CAPACITY", {"1"}),
                         FlagEntry("SOUND_ID_NONE", {"SOUND_ID_NONE"}),
                         FlagEntry("CAN_REFORM", {"SOUND_ID_NONE", "SPECEFFECT_NONE"}),
                     }));
    UnitFlags reparsed;
    EXPECT_EQ(parse(built, reparsed), -1);
    // Reading back gives the table's row for SOUND_ID_NONE and not the null pointer the flags had
    // before, so this round trip restores the text but not the same pointers.
    EXPECT_EQ(reparsed.canReform.sound, sound("SOUND_ID_NONE"));
}

TEST_F(UnitFlagsTest, LookupsTakeTheFirstEntryOfAnIdentifier) {
    // The duplicates are added at the end and before parsing, so a lookup that let later rows
    // replace earlier ones would return second.wav and the government at index 2.
    tables.sounds.entries.emplace_back("S1", "second.wav");
    governments.append().id = "GOVERNMENT_A";
    UnitFlags flags;
    ASSERT_EQ(parse({FlagEntry("CAN_REFORM", {"S1", "E1"}),
                     FlagEntry("GOVERNMENT_TYPE", {"GOVERNMENT_A"})},
                    flags),
              -1);
    EXPECT_EQ(flags.canReform.sound->value(), "file.wav");
    ASSERT_EQ(flags.governmentTypes.size(), 1u);
    // Both governments carry the same identifier, so only the address tells which one was taken.
    EXPECT_EQ(flags.governmentTypes[0], &governments.at(0));
}

} // namespace
} // namespace velmora
