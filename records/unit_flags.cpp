/*
 * Translates a unit's flag entries into the fields of UnitFlags and back. A vocabulary table,
 * built once on first use, ties a flag word to a kind and to pointers to the members it fills, and
 * both directions switch on that kind: applyWord writes through the pointers, buildWord reads
 * through them. parseFlags first resets the fields, then handles the entries in order, resolving
 * sounds, effects and governments through a FlagLookups the caller built beforehand. The
 * VISIBILITY families carry their number in the name itself, so parseFlags and buildFlags handle
 * them outside the table. buildFlags follows its own fixed order, not the order the entries were
 * read in.
 */
#include "records/unit_flags.h"

#include "platform/number_format.h"

#include <cmath>
#include <initializer_list>

namespace velmora {

namespace {

using F = UnitFlags;
using K = UnitFlagKind;

// The member pointer lets applyWord and buildWord reach the field in whichever UnitFlags they are
// given, so a plain on/off word needs no code beyond its line in the table.
UnitFlagWord switchWord(std::string_view word, FlagSwitch F::*field) {
    UnitFlagWord w{word, K::Switch};
    w.switchField = field;
    return w;
}

UnitFlagWord intWord(std::string_view word, int F::*field) {
    UnitFlagWord w{word, K::Int};
    w.intField = field;
    return w;
}

UnitFlagWord floatWord(std::string_view word, float F::*field) {
    UnitFlagWord w{word, K::Float};
    w.floatField = field;
    return w;
}

// The three size words share the one field flags.size, so the word carries the value to store
// instead of a member pointer. Reading several of them leaves the last one's value.
UnitFlagWord sizeWord(std::string_view word, int value) {
    UnitFlagWord w{word, K::Size};
    w.sizeValue = value;
    return w;
}

// Describes a special action by its switch, its sound and effect pair, and its numbers in text
// order. The position in the list is the parameter index: CONVERT_CITIES lists two numbers, so
// parameters 0 and 1 are the numbers, 2 is the sound and 3 the effect.
UnitFlagWord actionWord(std::string_view word, FlagSwitch F::*isSet, SoundEffectPair F::*action,
                        std::initializer_list<float F::*> numbers = {}) {
    UnitFlagWord w{word, K::Action};
    w.switchField = isSet;
    w.action = action;
    // numberCount serves as the write index and ends as the count. The array has four places, so
    // an action may list at most four numbers; SLAVE_RAIDS uses all of them.
    for (float F::*number : numbers)
        w.numbers[static_cast<std::size_t>(w.numberCount++)] = number;
    return w;
}

// Words that fit none of the helpers are put together first and then placed in the list. A new
// word needs a line here and one in kBuildOrder: without the first it is not recognized, without
// the second it is read but never written back.
std::vector<UnitFlagWord> makeVocabulary() {
    // No member pointer is set for this word or for GOVERNMENT_TYPE, because the Text and
    // Government cases name their fields, settleCityType and governmentTypes, directly.
    UnitFlagWord settleCityType{"SETTLE_CITY_TYPE", K::Text};
    UnitFlagWord governmentType{"GOVERNMENT_TYPE", K::Government};
    UnitFlagWord transportCapacity{"TRANSPORT_CAPACITY", K::Transport};
    // applyWord stores the capacity through this pointer, while buildWord reads
    // flags.transportCapacity by name, so the two must keep meaning the same field.
    transportCapacity.intField = &F::transportCapacity;
    UnitFlagWord investigateCity{"INVESTIGATE_CITY", K::Investigate};
    investigateCity.switchField = &F::investigateCity;
    // The last place is only filler. numberCount stays at 3 so that the loops over the numbers
    // stop before the null pointer, which must not be applied to a UnitFlags.
    investigateCity.numbers = {&F::investigateCitySuccessChance, &F::investigateCitySecondNumber,
                               &F::investigateCityKilledChance, nullptr};
    investigateCity.numberCount = 3;

    return {
        switchWord("LAND_ATTACK", &F::landAttack),
        switchWord("MOUNTAIN_ATTACK", &F::mountainAttack),
        switchWord("SHALLOW_WATER_ATTACK", &F::shallowWaterAttack),
        switchWord("SEA_ATTACK", &F::seaAttack),
        switchWord("AIR_ATTACK", &F::airAttack),
        switchWord("SPACE_ATTACK", &F::spaceAttack),
        switchWord("UNDERWATER_ATTACK", &F::underwaterAttack),
        switchWord("CAN_BOMBARD_LAND", &F::canBombardLand),
        switchWord("CAN_BOMBARD_MOUNTAIN", &F::canBombardMountain),
        switchWord("CAN_BOMBARD_WATER", &F::canBombardWater),
        switchWord("CAN_BOMBARD_AIR", &F::canBombardAir),
        switchWord("CAN_BOMBARD_SPACE", &F::canBombardSpace),
        switchWord("CAN_COUNTER_BOMBARD", &F::canCounterBombard),
        switchWord("MOVEMENT_TYPE_LAND", &F::movementTypeLand),
        switchWord("MOVEMENT_TYPE_MOUNTAIN", &F::movementTypeMountain),
        switchWord("MOVEMENT_TYPE_SHALLOW_WATER", &F::movementTypeShallowWater),
        switchWord("MOVEMENT_TYPE_WATER", &F::movementTypeWater),
        switchWord("MOVEMENT_TYPE_AIR", &F::movementTypeAir),
        switchWord("MOVEMENT_TYPE_SPACE", &F::movementTypeSpace),
        switchWord("NO_LAND_ATTACK", &F::noLandAttack),
        switchWord("NO_MOUNTAIN_ATTACK", &F::noMountainAttack),
        switchWord("NO_SHALLOW_WATER_ATTACK", &F::noShallowWaterAttack),
        switchWord("NO_SEA_ATTACK", &F::noSeaAttack),
        switchWord("NO_AIR_ATTACK", &F::noAirAttack),
        switchWord("NO_SPACE_ATTACK", &F::noSpaceAttack),
        switchWord("DEFEND_AIR", &F::defendAir),
        switchWord("DEFEND_SPACE", &F::defendSpace),
        switchWord("ENABLES_CARRIER_ACTIVE_DEFENSE", &F::enablesCarrierActiveDefense),
        switchWord("ACTIVE_DEFENSE_ONLY_WHEN_CARRYING_ENABLERS",
                   &F::activeDefenseOnlyWhenCarryingEnablers),
        intWord("BOMBARD_ROUNDS", &F::bombardRounds),
        switchWord("CANT_BUILD", &F::cantBuild),
        switchWord("BUILDING_REMOVES_A_POP", &F::buildingRemovesAPop),
        actionWord("CAN_REFORM", &F::canReformSet, &F::canReform),
        switchWord("CANT_CAPTURE_CITY", &F::cantCaptureCity),
        switchWord("EXERTS_MARTIAL_LAW", &F::exertsMartialLaw),
        switchWord("HAS_POP_AND_CAN_BUILD", &F::hasPopAndCanBuild),
        switchWord("LAND_CITY_CAN_BUILD", &F::landCityCanBuild),
        switchWord("NEEDS_NO_SUPPORT", &F::needsNoSupport),
        switchWord("ONLY_BUILD_ONE", &F::onlyBuildOne),
        actionWord("REVOLUTION", &F::revolutionSet, &F::revolution),
        switchWord("SEA_CITY_CAN_BUILD", &F::seaCityCanBuild),
        switchWord("SPACE_CITY_CAN_BUILD", &F::spaceCityCanBuild),
        floatWord("DEFEND_AGAINST_SPIES", &F::defendAgainstSpies),
        floatWord("CITY_GROWTH_MODIFIER", &F::cityGrowthModifier),
        settleCityType,
        switchWord("SETTLE_LAND", &F::settleLand),
        switchWord("SETTLE_MOUNTAINS", &F::settleMountains),
        switchWord("SETTLE_SPACE", &F::settleSpace),
        switchWord("SETTLE_WATER", &F::settleWater),
        intWord("CHEAT_INDEX", &F::cheatIndex),
        switchWord("NO_INDEX", &F::noIndex),
        actionWord("CAN_SOOTHSAY", &F::canSoothsaySet, &F::canSoothsay),
        actionWord("CONVERT_CITIES", &F::convertCitiesSet, &F::convertCities,
                   {&F::convertCitiesSuccessChance, &F::convertCitiesKilledChance}),
        actionWord("INDULGENCE_SALES", &F::indulgenceSalesSet, &F::indulgenceSales),
        switchWord("IS_TELEVANGELIST", &F::isTelevangelist),
        switchWord("ATTACK_FROM_SPACESHIP", &F::attackFromSpaceship),
        switchWord("CAN_CLOAK", &F::canCloak),
        switchWord("IS_CARGO_POD", &F::isCargoPod),
        switchWord("IS_STEALTHY", &F::isStealthy),
        switchWord("IS_SPACE_LAUNCHER", &F::isSpaceLauncher),
        switchWord("IS_SPACE_LANDER", &F::isSpaceLander),
        intWord("LAUNCH_DESTROYS_OZONE", &F::launchDestroysOzone),
        actionWord("NUCLEAR_ATTACK", &F::nuclearAttackSet, &F::nuclearAttack),
        intWord("DEATH_INCREASES_GLOBAL_WARMING", &F::deathIncreasesGlobalWarming),
        switchWord("WORMHOLE_PROBE", &F::wormholeProbe),
        switchWord("ASSISTED_DROPS", &F::assistedDrops),
        intWord("BONUS_FOOD", &F::bonusFood),
        switchWord("CAN_BE_EXPELLED", &F::canBeExpelled),
        switchWord("CAN_BE_RUSTLED", &F::canBeRustled),
        switchWord("CAN_BEACH_ASSAULT", &F::canBeachAssault),
        switchWord("CAN_EXPEL", &F::canExpel),
        switchWord("CAN_EXPEL_POP", &F::canExpelPop),
        switchWord("CAN_PILLAGE", &F::canPillage),
        switchWord("CAN_PIRATE", &F::canPirate),
        switchWord("CANT_ENTRENCH", &F::cantEntrench),
        switchWord("CANT_PATROL", &F::cantPatrol),
        switchWord("DEATH_EFFECTS_HAPPY", &F::deathEffectsHappy),
        switchWord("HAS_NO_ZOC", &F::hasNoZoc),
        switchWord("IGNORE_ZOC", &F::ignoreZoc),
        switchWord("IS_SPECIAL_FORCES", &F::isSpecialForces),
        switchWord("LOSS_MOVE_TO_DMG_NONE", &F::lossMoveToDmgNone),
        switchWord("NO_FUEL_THEN_CRASH", &F::noFuelThenCrash),
        switchWord("PARATROOPER", &F::paratrooper),
        switchWord("SINGLE_USE", &F::singleUse),
        governmentType,
        switchWord("PARATROOPER_TRANSPORT", &F::paratrooperTransport),
        actionWord("BIO_TERROR", &F::bioTerrorSet, &F::bioTerror, {&F::bioTerrorSuccessChance}),
        actionWord("CAUSE_UNHAPPINESS", &F::causeUnhappinessSet, &F::causeUnhappiness,
                   {&F::causeUnhappinessSuccessChance, &F::causeUnhappinessAmount,
                    &F::causeUnhappinessTurns}),
        actionWord("CONDUCT_HITS", &F::conductHitsSet, &F::conductHits),
        actionWord("CREATE_PARKS", &F::createParksSet, &F::createParks),
        actionWord("NANO_TERROR", &F::nanoTerrorSet, &F::nanoTerror, {&F::nanoTerrorSuccessChance}),
        switchWord("NO_SLAVES", &F::noSlaves),
        actionWord("PLANT_NUKE", &F::plantNukeSet, &F::plantNuke,
                   {&F::plantNukeSuccessChance, &F::plantNukeKilledChance}),
        actionWord("SETTLER_SLAVE_RAIDS", &F::settlerSlaveRaidsSet, &F::settlerSlaveRaids),
        actionWord("SLAVE_RAIDS", &F::slaveRaidsSet, &F::slaveRaids,
                   {&F::slaveRaidsSuccessChance, &F::slaveRaidsKilledChance,
                    &F::slaveRaidsThirdNumber, &F::slaveRaidsFourthNumber}),
        actionWord("SLAVE_UPRISING", &F::slaveUprisingSet, &F::slaveUprising),
        actionWord("UNDERGROUND_RAILWAY", &F::undergroundRailwaySet, &F::undergroundRailway,
                   {&F::undergroundRailwaySuccessChance, &F::undergroundRailwayKilledChance}),
        switchWord("VICTORY_ENSLAVEMENT", &F::victoryEnslavement),
        switchWord("ADVERTISES", &F::advertises),
        switchWord("CAN_BE_SUED", &F::canBeSued),
        switchWord("CAN_SUE", &F::canSue),
        actionWord("CREATE_FRANCHISE", &F::createFranchiseSet, &F::createFranchise,
                   {&F::createFranchiseSuccessChance}),
        actionWord("ESTABLISH_EMBASSY", &F::establishEmbassySet, &F::establishEmbassy),
        actionWord("INCITE_REVOLUTION", &F::inciteRevolutionSet, &F::inciteRevolution,
                   {&F::inciteRevolutionSuccessChance, &F::inciteRevolutionSecondNumber,
                    &F::inciteRevolutionKilledChance}),
        actionWord("INJUNCTIONS", &F::injunctionsSet, &F::injunctions),
        investigateCity,
        switchWord("IS_TRADER", &F::isTrader),
        actionWord("STEAL_TECHNOLOGY", &F::stealTechnologySet, &F::stealTechnology,
                   {&F::stealTechnologySuccessChance, &F::stealTechnologySecondNumber,
                    &F::stealTechnologyKilledChance}),
        switchWord("CAN_CARRY_SMALL_LAND", &F::canCarrySmallLand),
        switchWord("CAN_CARRY_SMALL_AIR", &F::canCarrySmallAir),
        switchWord("CAN_CARRY_SMALL_SPACE", &F::canCarrySmallSpace),
        switchWord("CAN_CARRY_MED_LAND", &F::canCarryMedLand),
        switchWord("CAN_CARRY_MED_AIR", &F::canCarryMedAir),
        switchWord("CAN_CARRY_MED_SPACE", &F::canCarryMedSpace),
        switchWord("CAN_CARRY_LARGE_LAND", &F::canCarryLargeLand),
        switchWord("CAN_CARRY_LARGE_AIR", &F::canCarryLargeAir),
        switchWord("CAN_CARRY_LARGE_SPACE", &F::canCarryLargeSpace),
        transportCapacity,
        sizeWord("SIZE_SMALL", 0),
        sizeWord("SIZE_MED", 1),
        sizeWord("SIZE_LARGE", 2),
    };
}

// The list is built on the first call and never changed afterwards. findUnitFlagWord keeps
// pointers to its elements and unitFlagVocabulary hands out a span over them, so it has to stay
// constant for the whole run.
const std::vector<UnitFlagWord>& vocabulary() {
    static const std::vector<UnitFlagWord> words = makeVocabulary();
    return words;
}

// The order buildFlags writes in. The size group and the visibility words have no single
// word of their own here.
constexpr std::string_view kSizeGroup = "<size>";
// The angle brackets occur in no flag word, so neither marker can be mistaken for one when
// buildFlags compares names.
constexpr std::string_view kVisibilityGroup = "<visibility>";
// Apart from the two group markers, each name here must be spelled exactly as in the vocabulary,
// since buildFlags dereferences the lookup result without a test. The SIZE words are left out
// because the size group writes them; listing one here would write nothing, as buildWord skips
// that kind.
constexpr std::string_view kBuildOrder[] = {
    "MOVEMENT_TYPE_LAND",
    "MOVEMENT_TYPE_MOUNTAIN",
    "MOVEMENT_TYPE_SHALLOW_WATER",
    "MOVEMENT_TYPE_WATER",
    "MOVEMENT_TYPE_AIR",
    "MOVEMENT_TYPE_SPACE",
    "LOSS_MOVE_TO_DMG_NONE",
    "NO_FUEL_THEN_CRASH",

    "CAN_CARRY_SMALL_LAND",
    "CAN_CARRY_SMALL_AIR",
    "CAN_CARRY_SMALL_SPACE",
    "CAN_CARRY_MED_LAND",
    "CAN_CARRY_MED_AIR",
    "CAN_CARRY_MED_SPACE",
    "CAN_CARRY_LARGE_LAND",
    "CAN_CARRY_LARGE_AIR",
    "CAN_CARRY_LARGE_SPACE",

    kSizeGroup,

    "SETTLE_CITY_TYPE",
    "SETTLE_LAND",
    "SETTLE_MOUNTAINS",
    "SETTLE_SPACE",
    "SETTLE_WATER",

    "TRANSPORT_CAPACITY",

    "CANT_CAPTURE_CITY",
    "LAUNCH_DESTROYS_OZONE",
    "DEATH_INCREASES_GLOBAL_WARMING",
    "HAS_POP_AND_CAN_BUILD",

    kVisibilityGroup,

    "IS_SPACE_LAUNCHER",
    "IS_SPACE_LANDER",
    "EXERTS_MARTIAL_LAW",
    "CAN_EXPEL_POP",
    "CANT_PATROL",
    "CANT_ENTRENCH",
    "DEATH_EFFECTS_HAPPY",
    "CAN_REFORM",
    "CAN_PILLAGE",
    "CAN_PIRATE",
    "CAN_EXPEL",
    "CAN_BEACH_ASSAULT",
    "IS_SPECIAL_FORCES",
    "IGNORE_ZOC",
    "HAS_NO_ZOC",
    "CAN_BE_EXPELLED",

    "BONUS_FOOD",

    "NEEDS_NO_SUPPORT",
    "ACTIVE_DEFENSE_ONLY_WHEN_CARRYING_ENABLERS",
    "ENABLES_CARRIER_ACTIVE_DEFENSE",
    "CAN_BOMBARD_LAND",
    "CAN_BOMBARD_MOUNTAIN",
    "CAN_BOMBARD_WATER",
    "CAN_BOMBARD_AIR",
    "CAN_BOMBARD_SPACE",
    "BOMBARD_ROUNDS",
    "CAN_COUNTER_BOMBARD",
    "DEFEND_AIR",
    "DEFEND_SPACE",
    "ATTACK_FROM_SPACESHIP",
    "ASSISTED_DROPS",

    "LAND_ATTACK",
    "MOUNTAIN_ATTACK",
    "SHALLOW_WATER_ATTACK",
    "SEA_ATTACK",
    "AIR_ATTACK",
    "SPACE_ATTACK",
    "UNDERWATER_ATTACK",
    "NO_LAND_ATTACK",
    "NO_SEA_ATTACK",
    "NO_AIR_ATTACK",
    "NO_MOUNTAIN_ATTACK",
    "NO_SPACE_ATTACK",
    "NO_SHALLOW_WATER_ATTACK",

    "ESTABLISH_EMBASSY",
    "SLAVE_RAIDS",
    "SETTLER_SLAVE_RAIDS",
    "VICTORY_ENSLAVEMENT",
    "CAN_BE_SUED",
    "CREATE_FRANCHISE",
    "INJUNCTIONS",
    "CAUSE_UNHAPPINESS",
    "CAN_SOOTHSAY",
    "INDULGENCE_SALES",
    "CONVERT_CITIES",
    "NANO_TERROR",
    "CONDUCT_HITS",
    "BIO_TERROR",
    "CREATE_PARKS",
    "CAN_SUE",

    "DEFEND_AGAINST_SPIES",

    "INVESTIGATE_CITY",
    "STEAL_TECHNOLOGY",
    "INCITE_REVOLUTION",
    "PLANT_NUKE",
    "SLAVE_UPRISING",
    "UNDERGROUND_RAILWAY",

    "NO_SLAVES",
    "IS_STEALTHY",
    "CAN_CLOAK",
    "IS_TELEVANGELIST",
    "IS_CARGO_POD",
    "PARATROOPER",
    "PARATROOPER_TRANSPORT",
    "ADVERTISES",
    "IS_TRADER",
    "SINGLE_USE",
    "NUCLEAR_ATTACK",

    "NO_INDEX",
    "CAN_BE_RUSTLED",
    "LAND_CITY_CAN_BUILD",
    "SEA_CITY_CAN_BUILD",
    "SPACE_CITY_CAN_BUILD",
    "BUILDING_REMOVES_A_POP",
    "WORMHOLE_PROBE",
    "ONLY_BUILD_ONE",
    "CANT_BUILD",
    "REVOLUTION",

    "GOVERNMENT_TYPE",

    "CHEAT_INDEX",
    "CITY_GROWTH_MODIFIER",
};

// Indexed by flags.size, so the order must agree with the values given to sizeWord in the
// vocabulary: 0 is SIZE_SMALL, 1 SIZE_MED and 2 SIZE_LARGE.
constexpr std::string_view kSizeWords[] = {"SIZE_SMALL", "SIZE_MED", "SIZE_LARGE"};

// These are the six characters std::isspace accepts in the C locale. Comparing them directly keeps
// the result independent of the locale and works for negative char values too.
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first blank-separated word of a text, as "%s" would read it; empty when none.
std::string_view firstWord(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isWhiteSpace(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && !isWhiteSpace(text[end]))
        ++end;
    // The result is a view into the given text and lives only as long as that text. For "  HORN 3"
    // start is 2 and end is 6, which gives "HORN". For an empty or all-blank text start equals the
    // size, where substr is still valid and gives an empty view.
    return text.substr(start, end - start);
}

// Looks up the sound (parameter n) and the effect (parameter n + 1) of a special action;
// true when both were found.
bool lookUpSoundAndEffect(const FlagEntry& entry, int n, SoundEffectPair& pair,
                          const FlagLookups& lookups, Messages& messages) {
    // n is the number of numeric parameters, hence the index of the sound. Leaving here, or at an
    // empty word just below, does not touch the pair, so references that clearFlagValues kept from
    // before remain in place.
    if (n >= entry.paramCount())
        return false;
    std::string_view soundWord = firstWord(entry.params[static_cast<std::size_t>(n)]);
    if (soundWord.empty())
        return false;
    // The result is stored even when it is null, so an unknown sound replaces the old reference
    // and buildWord later writes SOUND_ID_NONE for it. The effect below is treated the same way.
    pair.sound = lookups.sound(soundWord);
    if (pair.sound == nullptr) {
        messages.show("Could not find sound " + std::string(soundWord));
        // Ends before the effect is looked at, so an entry with an unknown sound yields one
        // message at most and keeps its former effect reference.
        return false;
    }
    // With a sound but no effect parameter the entry counts as not recognized, although the sound
    // just found stays stored.
    if (n + 1 >= entry.paramCount())
        return false;
    std::string_view effectWord = firstWord(entry.params[static_cast<std::size_t>(n + 1)]);
    if (effectWord.empty())
        return false;
    pair.effect = lookups.effect(effectWord);
    if (pair.effect == nullptr) {
        messages.show("Could not find special effect " + std::string(effectWord));
        return false;
    }
    return true;
}

// Reads the word's numbers in order, stopping at the first that is no number; true when
// all were read.
bool readNumbers(const UnitFlagWord& word, const FlagEntry& entry, UnitFlags& flags) {
    for (int i = 0; i < word.numberCount; ++i) {
        float value = 0;
        if (!entry.paramFloat(i, value))
            return false;
        // Each number is stored as soon as it is read, so those before a failing one are kept. If
        // the second of three parameters is no number, the first field holds its new value and the
        // other two keep the 0 from clearFlagValues.
        flags.*word.numbers[static_cast<std::size_t>(i)] = value;
    }
    return true;
}

// Applies one vocabulary word; returns whether the entry is recognized. passOverNext is
// set when the next entry belongs to this one (the transport sound line).
bool applyWord(const UnitFlagWord& word, const FlagEntry& entry, UnitFlags& flags,
               const FlagLookups& lookups, Messages& messages, bool& passOverNext) {
    // A return of false makes parseFlags report the entry as unrecognized; it does not undo fields
    // already set. Every case returns by itself, so none runs into the next.
    switch (word.kind) {
    case K::Switch:
        flags.*word.switchField = 1;
        return true;
    case K::Int: {
        int value = 0;
        // The value is read into a local first, so a missing or unreadable number leaves the field
        // at its cleared value.
        if (!entry.paramInt(0, value))
            return false;
        flags.*word.intField = value;
        return true;
    }
    case K::Float: {
        float value = 0;
        if (!entry.paramFloat(0, value))
            return false;
        flags.*word.floatField = value;
        return true;
    }
    case K::Text: {
        std::string text;
        // The entry counts as recognized even without a text, in which case the field keeps the
        // single blank that stands for none.
        if (entry.paramText(0, text))
            flags.settleCityType = std::move(text);
        return true;
    }
    case K::Size:
        flags.size = word.sizeValue;
        return true;
    case K::Government: {
        std::string identifier;
        if (entry.paramText(0, identifier)) {
            // Only governments that were found are added, so the list holds no null pointers and
            // buildWord can dereference its elements. An unknown identifier adds nothing and shows
            // no message, and the entry still counts as recognized.
            if (GovernmentRecord* government = lookups.government(identifier))
                flags.governmentTypes.push_back(government);
        }
        return true;
    }
    case K::Transport: {
        int value = 0;
        if (!entry.paramInt(0, value))
            return false;
        flags.*word.intField = value;
        // The following entry has a sound identifier as its name and would otherwise be looked up
        // as a flag word. Its sounds are not read here; transportSounds keeps what it held before.
        // If the capacity cannot be read, the flag stays false and the next entry is handled like
        // any other.
        passOverNext = true;
        return true;
    }
    case K::Action: {
        SoundEffectPair& pair = flags.*word.action;
        // The switch is set before the parameters are read, so the unit has the action even when a
        // number, the sound or the effect is missing and the entry is reported as unrecognized.
        flags.*word.switchField = 1;
        if (!readNumbers(word, entry, flags))
            return false;
        // numberCount is passed as the index of the sound: 0 for CAN_REFORM, which has no numbers,
        // and 3 for STEAL_TECHNOLOGY, whose effect is then parameter 4.
        return lookUpSoundAndEffect(entry, word.numberCount, pair, lookups, messages);
    }
    case K::Investigate:
        flags.*word.switchField = 1;
        return readNumbers(word, entry, flags);
    }
    return false;
}

std::string entryIdOr(const TableEntry* entry, std::string_view fallback) {
    return std::string(entry != nullptr ? entry->id() : fallback);
}

const std::string kSoundNone = "SOUND_ID_NONE";
const std::string kEffectNone = "SPECEFFECT_NONE";

// The counterpart of applyWord: appends the entries for one word, or nothing when its field holds
// the default. An entry such as BONUS_FOOD with 0 is therefore accepted when read but absent from
// the rebuilt list.
void buildWord(const UnitFlagWord& word, const UnitFlags& flags, std::vector<FlagEntry>& out) {
    const std::string name(word.word);
    switch (word.kind) {
    case K::Switch:
        if (flags.*word.switchField != 0)
            out.emplace_back(name);
        return;
    case K::Int:
        if (flags.*word.intField != 0)
            out.emplace_back(name, std::vector<std::string>{formatInt(flags.*word.intField)});
        return;
    case K::Float: {
        const float value = flags.*word.floatField;
        // Values within 0.0001 of zero count as unset, so 0.00005 is dropped while 0.25 and -0.25
        // are both written.
        if (std::fabs(static_cast<double>(value)) > 0.0001)
            out.emplace_back(name, std::vector<std::string>{formatG(value)});
        return;
    }
    case K::Text:
        // Compares with the single blank that is the field's default. An empty string is not the
        // default and would be written as an empty parameter.
        if (flags.settleCityType != " ")
            out.emplace_back(name, std::vector<std::string>{flags.settleCityType});
        return;
    case K::Size:
        return; // written as a group
    case K::Government:
        // Writes one entry per government in list order, so several GOVERNMENT_TYPE entries come
        // back as several. The pointers must still refer to live records at this point.
        for (const GovernmentRecord* government : flags.governmentTypes)
            out.emplace_back(name, std::vector<std::string>{std::string(government->identifier())});
        return;
    case K::Transport:
        // Capacity and sounds form two adjacent entries, the second with the load sound as its
        // name and the unload sound as its parameter. It is written even when both are unset,
        // because parseFlags passes over whatever follows a readable TRANSPORT_CAPACITY and would
        // otherwise swallow a real flag.
        if (flags.transportCapacity != 0) {
            out.emplace_back(name, std::vector<std::string>{formatInt(flags.transportCapacity)});
            out.emplace_back(
                entryIdOr(flags.transportSounds[0], kSoundNone),
                std::vector<std::string>{entryIdOr(flags.transportSounds[1], kSoundNone)});
        }
        return;
    case K::Action: {
        if (flags.*word.switchField == 0)
            return;
        const SoundEffectPair& pair = flags.*word.action;
        std::vector<std::string> params;
        // Zeros are written too, unlike for single-number words, because the parameters are told
        // apart by position. Leaving one out would move the sound into a number's place.
        for (int i = 0; i < word.numberCount; ++i)
            params.push_back(formatG(flags.*word.numbers[static_cast<std::size_t>(i)]));
        params.push_back(entryIdOr(pair.sound, kSoundNone));
        params.push_back(entryIdOr(pair.effect, kEffectNone));
        out.emplace_back(name, std::move(params));
        return;
    }
    case K::Investigate:
        // Has the same layout as an action but ends after the numbers, since there is no sound and
        // effect pair to write.
        if (flags.*word.switchField != 0) {
            std::vector<std::string> params;
            for (int i = 0; i < word.numberCount; ++i)
                params.push_back(formatG(flags.*word.numbers[static_cast<std::size_t>(i)]));
            out.emplace_back(name, std::move(params));
        }
        return;
    }
}

} // namespace

std::span<const UnitFlagWord> unitFlagVocabulary() {
    return vocabulary();
}

// Matches the whole word, case included, and returns null for anything else, the VISIBILITY
// families among them. The index is built on the first call and points into the vocabulary list,
// which no longer changes by then.
const UnitFlagWord* findUnitFlagWord(std::string_view word) {
    static const std::unordered_map<std::string_view, const UnitFlagWord*> index = [] {
        std::unordered_map<std::string_view, const UnitFlagWord*> map;
        for (const UnitFlagWord& w : vocabulary())
            map.emplace(w.word, &w);
        return map;
    }();
    auto it = index.find(word);
    return it == index.end() ? nullptr : it->second;
}

// emplace leaves an existing key alone, which is how the first of several entries with the same
// identifier wins. The maps store addresses of entries and records, so the tables and the
// government list must outlive this object, as must any use of the pointers it returns.
FlagLookups::FlagLookups(StringTable& tables, GovernmentList& governments) {
    for (TableEntry& entry : tables.sounds.entries)
        sounds_.emplace(entry.id(), &entry);
    for (TableEntry& entry : tables.effects.entries)
        effects_.emplace(entry.id(), &entry);
    for (int i = 0; i < governments.size(); ++i)
        governments_.emplace(governments.at(i).identifier(), &governments.at(i));
}

// Returns null for an unknown identifier, as the two lookups below do; the callers here turn that
// into a message for sounds and effects and into a skipped entry for governments.
TableEntry* FlagLookups::sound(std::string_view identifier) const {
    auto it = sounds_.find(identifier);
    return it == sounds_.end() ? nullptr : it->second;
}

TableEntry* FlagLookups::effect(std::string_view identifier) const {
    auto it = effects_.find(identifier);
    return it == effects_.end() ? nullptr : it->second;
}

GovernmentRecord* FlagLookups::government(std::string_view identifier) const {
    auto it = governments_.find(identifier);
    return it == governments_.end() ? nullptr : it->second;
}

// Starts from a fresh UnitFlags, so the member defaults in the struct are the cleared values, and
// copies over just what has to survive. A field added to the struct is thus reset without a change
// here.
void clearFlagValues(UnitFlags& flags) {
    UnitFlags cleared;
    for (const UnitFlagWord& word : vocabulary()) {
        // Going through the vocabulary reaches the pair of every action listed there, so a new
        // action keeps its references without extra code.
        if (word.kind == K::Action) {
            (cleared.*word.action).sound = (flags.*word.action).sound;
            (cleared.*word.action).effect = (flags.*word.action).effect;
        }
    }
    // No vocabulary word points to the transport sounds, so they are carried over by name.
    // parseFlags never fills them, and a reset would lose them at each parse.
    cleared.transportSounds = flags.transportSounds;
    flags = std::move(cleared);
}

int parseFlags(const std::vector<FlagEntry>& entries, UnitFlags& flags, const FlagLookups& lookups,
               Messages& messages, std::vector<FlagEntry>* unrecognized) {
    // Without the reset, switches and list elements from an earlier parse would remain beside the
    // new ones. The unrecognized list, in contrast, is only appended to, so a caller that reuses
    // it has to empty it first.
    clearFlagValues(flags);
    int lastUnrecognized = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FlagEntry& entry = entries[i];
        bool recognized = false;
        bool passOverNext = false;
        if (const UnitFlagWord* word = findUnitFlagWord(entry.name))
            recognized = applyWord(*word, entry, flags, lookups, messages, passOverNext);
        // Families with a number in the name cannot be found in the vocabulary, so they are tested
        // separately. For VISIBILITY_CLASS_2 the text after the 17 characters of the prefix is
        // "2", which sets the class to 2. A name that contains the prefix is at least that long,
        // so substr stays within range. Of several such entries the last readable one counts.
        if (entry.name.find(kVisibilityClassPrefix) != std::string::npos) {
            int value = 0;
            if (scanInt(std::string_view(entry.name).substr(kVisibilityClassPrefix.size()),
                        value)) {
                flags.visibilityClass = value;
                recognized = true;
            }
        }
        if (entry.name.find(kVisibilityCanSeePrefix) != std::string::npos) {
            int value = 0;
            const bool read =
                scanInt(std::string_view(entry.name).substr(kVisibilityCanSeePrefix.size()), value);
            // Each of these entries adds an element, in order and with duplicates kept. One whose
            // number cannot be read adds 0 and still counts as unrecognized.
            flags.visibilityCanSee.push_back(read ? value : 0);
            if (read)
                recognized = true;
        }
        if (!recognized) {
            // Overwritten each time, so the last such index remains. It refers to the entries as
            // given, with passed-over sound lines counted.
            lastUnrecognized = static_cast<int>(i);
            if (unrecognized)
                unrecognized->push_back(entry);
        }
        // Steps over the transport sound line, which thus is never reported as unrecognized. If
        // the capacity was the last entry, i merely ends beyond the size and the loop stops.
        if (passOverNext)
            ++i;
    }
    return lastUnrecognized;
}

std::vector<FlagEntry> buildFlags(const UnitFlags& flags) {
    std::vector<FlagEntry> out;
    for (std::string_view name : kBuildOrder) {
        if (name == kSizeGroup) {
            // The range test guards the array index and also covers -1, the value for no size, so
            // a unit without a size gets no SIZE word.
            if (flags.size >= 0 && flags.size <= 2)
                out.emplace_back(std::string(kSizeWords[flags.size]));
        } else if (name == kVisibilityGroup) {
            // -1 means no class, so 0 is a real value and is written as VISIBILITY_CLASS_0.
            if (flags.visibilityClass != -1)
                out.emplace_back(std::string(kVisibilityClassPrefix) +
                                 formatInt(flags.visibilityClass));
            for (int seen : flags.visibilityCanSee)
                out.emplace_back(std::string(kVisibilityCanSeePrefix) + formatInt(seen));
        } else {
            // The lookup gives null for a name missing from the vocabulary, so this line relies on
            // kBuildOrder holding only known words besides the two markers handled above.
            buildWord(*findUnitFlagWord(name), flags, out);
        }
    }
    return out;
}

} // namespace velmora
