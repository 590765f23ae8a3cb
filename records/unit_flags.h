#pragma once
// A unit's abilities in field form: one field per flag word of Units.txt, numbers parsed
// and sounds, special effects and governments resolved. The text form (the record's flag
// entries) is what the file holds; parseFlags derives these fields from it and buildFlags
// rebuilds it from them.

#include "records/flag_entry.h"
#include "records/government.h"
#include "records/rule_record.h"
#include "tables/string_table.h"
#include "tables/table_entry.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

// One special action: present or not, with the sound and special effect it plays.
struct SoundEffectPair {
    int isSet = 0;
    TableEntry* sound = nullptr;  // an entry of the sound table
    TableEntry* effect = nullptr; // an entry of the special-effect table

    bool operator==(const SoundEffectPair&) const = default;
};

struct UnitFlags {
    int landAttack = 0;
    int mountainAttack = 0;
    int shallowWaterAttack = 0;
    int seaAttack = 0;
    int airAttack = 0;
    int spaceAttack = 0;
    int underwaterAttack = 0;

    int canBombardLand = 0;
    int canBombardMountain = 0;
    int canBombardWater = 0;
    int canBombardAir = 0;
    int canBombardSpace = 0;
    int canCounterBombard = 0;

    int movementTypeLand = 0;
    int movementTypeMountain = 0;
    int movementTypeShallowWater = 0;
    int movementTypeWater = 0;
    int movementTypeAir = 0;
    int movementTypeSpace = 0;

    int noLandAttack = 0;
    int noMountainAttack = 0;
    int noShallowWaterAttack = 0;
    int noSeaAttack = 0;
    int noAirAttack = 0;
    int noSpaceAttack = 0;

    int defendAir = 0;
    int defendSpace = 0;
    int enablesCarrierActiveDefense = 0;
    int activeDefenseOnlyWhenCarryingEnablers = 0;

    int bombardRounds = 0;

    int cantBuild = 0;
    int buildingRemovesAPop = 0;

    SoundEffectPair canReform;

    int cantCaptureCity = 0;
    int exertsMartialLaw = 0;
    int hasPopAndCanBuild = 0;
    int landCityCanBuild = 0;
    int needsNoSupport = 0;
    int onlyBuildOne = 0;

    SoundEffectPair revolution;

    int seaCityCanBuild = 0;
    int spaceCityCanBuild = 0;

    float defendAgainstSpies = 0;
    float cityGrowthModifier = 0;

    std::string settleCityType = " "; // a single blank: none

    int settleLand = 0;
    int settleMountains = 0;
    int settleSpace = 0;
    int settleWater = 0;

    int cheatIndex = 0;
    int noIndex = 0;

    int visibilityClass = -1; // -1: none
    std::vector<int> visibilityCanSee;

    SoundEffectPair canSoothsay;
    SoundEffectPair convertCities;
    float convertCitiesSuccessChance = 0;
    float convertCitiesKilledChance = 0;
    SoundEffectPair indulgenceSales;

    int isTelevangelist = 0;
    int attackFromSpaceship = 0;
    int canCloak = 0;
    int isCargoPod = 0;
    int isStealthy = 0;
    int isSpaceLauncher = 0;
    int isSpaceLander = 0;

    int launchDestroysOzone = 0;
    SoundEffectPair nuclearAttack;
    int deathIncreasesGlobalWarming = 0;

    int wormholeProbe = 0;
    int assistedDrops = 0;

    int bonusFood = 0;

    int canBeExpelled = 0;
    int canBeRustled = 0;
    int canBeachAssault = 0;
    int canExpel = 0;
    int canExpelPop = 0;
    int canPillage = 0;
    int canPirate = 0;
    int cantEntrench = 0;
    int cantPatrol = 0;
    int deathEffectsHappy = 0;
    int hasNoZoc = 0;
    int ignoreZoc = 0;
    int isSpecialForces = 0;
    int lossMoveToDmgNone = 0;
    int noFuelThenCrash = 0;
    int paratrooper = 0;
    int singleUse = 0;

    std::vector<GovernmentRecord*> governmentTypes;

    int paratrooperTransport = 0;

    SoundEffectPair bioTerror;
    float bioTerrorSuccessChance = 0;
    SoundEffectPair causeUnhappiness;
    float causeUnhappinessSuccessChance = 0;
    float causeUnhappinessAmount = 0; // the second number after the word
    float causeUnhappinessTurns = 0;  // the third
    SoundEffectPair conductHits;
    SoundEffectPair createParks;
    SoundEffectPair nanoTerror;
    float nanoTerrorSuccessChance = 0;

    int noSlaves = 0;

    SoundEffectPair plantNuke;
    float plantNukeSuccessChance = 0;
    float plantNukeKilledChance = 0;
    SoundEffectPair settlerSlaveRaids;
    SoundEffectPair slaveRaids;
    float slaveRaidsSuccessChance = 0;
    float slaveRaidsKilledChance = 0;
    float slaveRaidsThirdNumber = 0;
    float slaveRaidsFourthNumber = 0;
    SoundEffectPair slaveUprising;
    SoundEffectPair undergroundRailway;
    float undergroundRailwaySuccessChance = 0;
    float undergroundRailwayKilledChance = 0;

    int victoryEnslavement = 0;
    int advertises = 0;
    int canBeSued = 0;
    int canSue = 0;

    SoundEffectPair createFranchise;
    float createFranchiseSuccessChance = 0;
    SoundEffectPair establishEmbassy;
    SoundEffectPair inciteRevolution;
    float inciteRevolutionSuccessChance = 0;
    float inciteRevolutionSecondNumber = 0;
    float inciteRevolutionKilledChance = 0;
    SoundEffectPair injunctions;

    int investigateCity = 0;
    float investigateCitySuccessChance = 0;
    float investigateCitySecondNumber = 0;
    float investigateCityKilledChance = 0;
    int isTrader = 0;
    SoundEffectPair stealTechnology;
    float stealTechnologySuccessChance = 0;
    float stealTechnologySecondNumber = 0;
    float stealTechnologyKilledChance = 0;

    int canCarrySmallLand = 0;
    int canCarrySmallAir = 0;
    int canCarrySmallSpace = 0;
    int canCarryMedLand = 0;
    int canCarryMedAir = 0;
    int canCarryMedSpace = 0;
    int canCarryLargeLand = 0;
    int canCarryLargeAir = 0;
    int canCarryLargeSpace = 0;

    int transportCapacity = 0;
    std::array<TableEntry*, 2> transportSounds{}; // load and unload sound

    int size = -1; // -1 none, 0 SIZE_SMALL, 1 SIZE_MED, 2 SIZE_LARGE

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
    int UnitFlags::*intField = nullptr; // Switch, Int, Transport, Investigate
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
// search per flag; it views the identifiers and is valid while nothing is renamed, added
// or removed.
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
// the last entry that was not recognized, or -1. A special-action sound or effect missing
// from its table is reported as "Could not find sound " / "Could not find special effect "
// with its identifier.
int parseFlags(const std::vector<FlagEntry>& entries, UnitFlags& flags, const FlagLookups& lookups,
               Messages& messages);

// The flag entries of the fields, in the game's fixed order; words parseFlags did not
// recognize are not among them. A missing special-action or transport sound is written as
// SOUND_ID_NONE and a missing effect as SPECEFFECT_NONE, so the result always reads back.
std::vector<FlagEntry> buildFlags(const UnitFlags& flags);

} // namespace velmora
