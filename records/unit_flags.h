#pragma once
// A unit's abilities in field form: one field per flag word of Units.txt, numbers parsed
// and sounds, special effects and governments resolved. The text form (the record's flag
// entries) is what the file holds; parseFlags derives these fields from it and buildFlags
// rebuilds it from them.

#include "records/flag_entry.h"
#include "records/flag_switch.h"
#include "records/government.h"
#include "records/rule_record.h"
#include "tables/string_table.h"
#include "tables/table_entry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

// The sound and special effect a special action plays. Whether the unit has the action
// is a switch of its own beside it (canReformSet for canReform, ...), so that the pair
// holds no padding.
struct SoundEffectPair {
    TableEntry* sound = nullptr;  // an entry of the sound table
    TableEntry* effect = nullptr; // an entry of the special-effect table

    bool operator==(const SoundEffectPair&) const = default;
};

// The fields are grouped by their type, so that the record holds no padding between
// them; the vocabulary gives each word's place in the file.
struct UnitFlags {
    FlagSwitch landAttack = 0;
    FlagSwitch mountainAttack = 0;
    FlagSwitch shallowWaterAttack = 0;
    FlagSwitch seaAttack = 0;
    FlagSwitch airAttack = 0;
    FlagSwitch spaceAttack = 0;
    FlagSwitch underwaterAttack = 0;

    FlagSwitch canBombardLand = 0;
    FlagSwitch canBombardMountain = 0;
    FlagSwitch canBombardWater = 0;
    FlagSwitch canBombardAir = 0;
    FlagSwitch canBombardSpace = 0;
    FlagSwitch canCounterBombard = 0;

    FlagSwitch movementTypeLand = 0;
    FlagSwitch movementTypeMountain = 0;
    FlagSwitch movementTypeShallowWater = 0;
    FlagSwitch movementTypeWater = 0;
    FlagSwitch movementTypeAir = 0;
    FlagSwitch movementTypeSpace = 0;

    FlagSwitch noLandAttack = 0;
    FlagSwitch noMountainAttack = 0;
    FlagSwitch noShallowWaterAttack = 0;
    FlagSwitch noSeaAttack = 0;
    FlagSwitch noAirAttack = 0;
    FlagSwitch noSpaceAttack = 0;

    FlagSwitch defendAir = 0;
    FlagSwitch defendSpace = 0;
    FlagSwitch enablesCarrierActiveDefense = 0;
    FlagSwitch activeDefenseOnlyWhenCarryingEnablers = 0;

    FlagSwitch cantBuild = 0;
    FlagSwitch buildingRemovesAPop = 0;
    FlagSwitch cantCaptureCity = 0;
    FlagSwitch exertsMartialLaw = 0;
    FlagSwitch hasPopAndCanBuild = 0;
    FlagSwitch landCityCanBuild = 0;
    FlagSwitch needsNoSupport = 0;
    FlagSwitch onlyBuildOne = 0;
    FlagSwitch seaCityCanBuild = 0;
    FlagSwitch spaceCityCanBuild = 0;

    FlagSwitch settleLand = 0;
    FlagSwitch settleMountains = 0;
    FlagSwitch settleSpace = 0;
    FlagSwitch settleWater = 0;

    FlagSwitch noIndex = 0;

    FlagSwitch isTelevangelist = 0;
    FlagSwitch attackFromSpaceship = 0;
    FlagSwitch canCloak = 0;
    FlagSwitch isCargoPod = 0;
    FlagSwitch isStealthy = 0;
    FlagSwitch isSpaceLauncher = 0;
    FlagSwitch isSpaceLander = 0;

    FlagSwitch wormholeProbe = 0;
    FlagSwitch assistedDrops = 0;

    FlagSwitch canBeExpelled = 0;
    FlagSwitch canBeRustled = 0;
    FlagSwitch canBeachAssault = 0;
    FlagSwitch canExpel = 0;
    FlagSwitch canExpelPop = 0;
    FlagSwitch canPillage = 0;
    FlagSwitch canPirate = 0;
    FlagSwitch cantEntrench = 0;
    FlagSwitch cantPatrol = 0;
    FlagSwitch deathEffectsHappy = 0;
    FlagSwitch hasNoZoc = 0;
    FlagSwitch ignoreZoc = 0;
    FlagSwitch isSpecialForces = 0;
    FlagSwitch lossMoveToDmgNone = 0;
    FlagSwitch noFuelThenCrash = 0;
    FlagSwitch paratrooper = 0;
    FlagSwitch singleUse = 0;
    FlagSwitch paratrooperTransport = 0;

    FlagSwitch noSlaves = 0;
    FlagSwitch victoryEnslavement = 0;
    FlagSwitch advertises = 0;
    FlagSwitch canBeSued = 0;
    FlagSwitch canSue = 0;
    FlagSwitch investigateCity = 0; // with the three numbers below
    FlagSwitch isTrader = 0;

    FlagSwitch canCarrySmallLand = 0;
    FlagSwitch canCarrySmallAir = 0;
    FlagSwitch canCarrySmallSpace = 0;
    FlagSwitch canCarryMedLand = 0;
    FlagSwitch canCarryMedAir = 0;
    FlagSwitch canCarryMedSpace = 0;
    FlagSwitch canCarryLargeLand = 0;
    FlagSwitch canCarryLargeAir = 0;
    FlagSwitch canCarryLargeSpace = 0;

    // Whether the unit has each special action, in the order of the actions below.
    FlagSwitch canReformSet = 0;
    FlagSwitch revolutionSet = 0;
    FlagSwitch canSoothsaySet = 0;
    FlagSwitch convertCitiesSet = 0;
    FlagSwitch indulgenceSalesSet = 0;
    FlagSwitch nuclearAttackSet = 0;
    FlagSwitch bioTerrorSet = 0;
    FlagSwitch causeUnhappinessSet = 0;
    FlagSwitch conductHitsSet = 0;
    FlagSwitch createParksSet = 0;
    FlagSwitch nanoTerrorSet = 0;
    FlagSwitch plantNukeSet = 0;
    FlagSwitch settlerSlaveRaidsSet = 0;
    FlagSwitch slaveRaidsSet = 0;
    FlagSwitch slaveUprisingSet = 0;
    FlagSwitch undergroundRailwaySet = 0;
    FlagSwitch createFranchiseSet = 0;
    FlagSwitch establishEmbassySet = 0;
    FlagSwitch inciteRevolutionSet = 0;
    FlagSwitch injunctionsSet = 0;
    FlagSwitch stealTechnologySet = 0;

    // Words with a number of their own.
    int bombardRounds = 0;
    int cheatIndex = 0;
    int launchDestroysOzone = 0;
    int deathIncreasesGlobalWarming = 0;
    int bonusFood = 0;
    int transportCapacity = 0;
    int visibilityClass = -1; // -1: none
    int size = -1;            // -1 none, 0 SIZE_SMALL, 1 SIZE_MED, 2 SIZE_LARGE

    float defendAgainstSpies = 0;
    float cityGrowthModifier = 0;

    // The numbers of the special actions and of INVESTIGATE_CITY, in text order.
    float convertCitiesSuccessChance = 0;
    float convertCitiesKilledChance = 0;
    float bioTerrorSuccessChance = 0;
    float causeUnhappinessSuccessChance = 0;
    float causeUnhappinessAmount = 0; // the second number after the word
    float causeUnhappinessTurns = 0;  // the third
    float nanoTerrorSuccessChance = 0;
    float plantNukeSuccessChance = 0;
    float plantNukeKilledChance = 0;
    float slaveRaidsSuccessChance = 0;
    float slaveRaidsKilledChance = 0;
    float slaveRaidsThirdNumber = 0;
    float slaveRaidsFourthNumber = 0;
    float undergroundRailwaySuccessChance = 0;
    float undergroundRailwayKilledChance = 0;
    float createFranchiseSuccessChance = 0;
    float inciteRevolutionSuccessChance = 0;
    float inciteRevolutionSecondNumber = 0;
    float inciteRevolutionKilledChance = 0;
    float investigateCitySuccessChance = 0;
    float investigateCitySecondNumber = 0;
    float investigateCityKilledChance = 0;
    float stealTechnologySuccessChance = 0;
    float stealTechnologySecondNumber = 0;
    float stealTechnologyKilledChance = 0;

    SoundEffectPair canReform;
    SoundEffectPair revolution;
    SoundEffectPair canSoothsay;
    SoundEffectPair convertCities;
    SoundEffectPair indulgenceSales;
    SoundEffectPair nuclearAttack;
    SoundEffectPair bioTerror;
    SoundEffectPair causeUnhappiness;
    SoundEffectPair conductHits;
    SoundEffectPair createParks;
    SoundEffectPair nanoTerror;
    SoundEffectPair plantNuke;
    SoundEffectPair settlerSlaveRaids;
    SoundEffectPair slaveRaids;
    SoundEffectPair slaveUprising;
    SoundEffectPair undergroundRailway;
    SoundEffectPair createFranchise;
    SoundEffectPair establishEmbassy;
    SoundEffectPair inciteRevolution;
    SoundEffectPair injunctions;
    SoundEffectPair stealTechnology;

    std::array<TableEntry*, 2> transportSounds{}; // load and unload sound
    std::string settleCityType = " ";             // a single blank: none
    std::vector<int> visibilityCanSee;
    std::vector<GovernmentRecord*> governmentTypes;

    bool operator==(const UnitFlags&) const = default;
};

// How a flag word of the vocabulary carries its value.
enum class UnitFlagKind {
    Switch,      // the word alone
    Int,         // one "%d" parameter
    Float,       // one "%f" parameter
    Text,        // one text parameter (SETTLE_CITY_TYPE)
    Size,        // SIZE_SMALL, SIZE_MED, SIZE_LARGE
    Government,  // GOVERNMENT_TYPE with a government identifier
    Transport,   // TRANSPORT_CAPACITY, followed by the transport sound line
    Action,      // a special action: its numbers, then a sound and a special effect
    Investigate, // INVESTIGATE_CITY: a switch with three numbers
};

// One word of the vocabulary and the fields it sets.
struct UnitFlagWord {
    std::string_view word;
    UnitFlagKind kind = UnitFlagKind::Switch;
    FlagSwitch UnitFlags::*switchField = nullptr; // Switch, Investigate, Action (whether set)
    int UnitFlags::*intField = nullptr;           // Int, Transport
    float UnitFlags::*floatField = nullptr;
    SoundEffectPair UnitFlags::*action = nullptr;
    std::array<float UnitFlags::*, 4> numbers{}; // Action, Investigate, in text order
    int numberCount = 0;                         // n: the numbers before the sound
    int sizeValue = -1;                          // Size
};

// The 121 flag words, in the order of the fields they set. The word families
// VISIBILITY_CLASS_n and VISIBILITY_CAN_SEE_n are not among them.
std::span<const UnitFlagWord> unitFlagVocabulary();
const UnitFlagWord* findUnitFlagWord(std::string_view word);
inline constexpr std::string_view kVisibilityClassPrefix = "VISIBILITY_CLASS_";
inline constexpr std::string_view kVisibilityCanSeePrefix = "VISIBILITY_CAN_SEE_";

// The sound, special-effect and government lookups the flags need, each giving the first
// entry in list order. The index is built once, so a whole list can be parsed without a
// search per flag; it views the identifiers and is valid while no entry is changed (an
// entry keeps its identifier and value in one string), added or removed.
class FlagLookups {
public:
    FlagLookups(StringTable& tables, GovernmentList& governments);

    TableEntry* sound(std::string_view identifier) const;
    TableEntry* effect(std::string_view identifier) const;
    GovernmentRecord* government(std::string_view identifier) const;

private:
    std::unordered_map<std::string_view, TableEntry*> sounds_;
    std::unordered_map<std::string_view, TableEntry*> effects_;
    std::unordered_map<std::string_view, GovernmentRecord*> governments_;
};

// Every switch, int and float to 0, SETTLE_CITY_TYPE to " ", visibility class and size
// to -1, the visibility and government lists emptied. Sound and effect references stay.
void clearFlagValues(UnitFlags& flags);

// Derives the fields from the flag entries (which stay unchanged). Returns the index of
// the last entry that was not recognized, or -1; with unrecognized, every such entry is
// appended to it in order (a visual editor keeps them beside the entries it rebuilds). A
// special-action sound or effect missing from its table is reported as "Could not find
// sound " / "Could not find special effect " with its identifier.
int parseFlags(const std::vector<FlagEntry>& entries, UnitFlags& flags, const FlagLookups& lookups,
               Messages& messages, std::vector<FlagEntry>* unrecognized = nullptr);

// The flag entries of the fields, in the game's fixed order; words parseFlags did not
// recognize are not among them. A missing special-action or transport sound is written as
// SOUND_ID_NONE and a missing effect as SPECEFFECT_NONE, so the result always reads back.
std::vector<FlagEntry> buildFlags(const UnitFlags& flags);

} // namespace velmora
