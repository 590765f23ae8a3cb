#pragma once
// Wonders (Wonder.txt) with their typed flag values, and the wonder movie list every
// wonder names its movie from.

#include "core/messages.h"
#include "core/packed_string_list.h"
#include "records/field_table.h"
#include "records/flag_switch.h"
#include "records/record_list.h"
#include "records/rule_record.h"
#include "tables/string_table.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class AdvanceList;
struct AdvanceRecord;

// One line of the movie list: an identifier and the movie's file name.
struct MovieEntry {
    std::string id;
    std::string fileName;
};

struct WonderRecord : RuleRecord {
    WonderRecord() { movieId = " "; }

    std::string description; // a string-table identifier
    std::vector<AdvanceRecord*> enablingAdvances;
    PackedStringList enablingAdvanceIds; // as read, "NULL" included
    std::vector<AdvanceRecord*> obsoleteAdvances;
    PackedStringList obsoleteAdvanceIds;
    MovieEntry* movieEntry = nullptr; // an entry of the list's movie table
    std::string movieId;              // WONDER_MOVIE as read

    int shieldCost = 0;

    // Typed flag values, derived from flags by parseFlags, grouped by their type so that
    // the record holds no padding between them; the vocabulary gives each word's place in
    // the file.
    int decCrimePercent = 0;
    int decEmpireSize = 0;
    int decreaseMaintenance = 0;
    int incConvertedCitiesFeePercent = 0;
    int incHappinessEmpire = 0;
    int incKnowledgePercent = 0;
    int increaseBoatMovement = 0;
    int increaseCathedrals = 0;
    int increaseFoodAllCities = 0;
    int increaseHp = 0;
    int increaseProduction = 0;
    int increaseRegard = 0;
    int increaseScientists = 0;
    int increaseSpecialists = 0;
    int multiplyTradeRoutes = 0;
    int overcrowdingReduction = 0;
    int pollutersToParks = 0;
    int temporaryFullHappiness = 0;
    int breakDownTurns = 0;
    int reduceReadinessCost = 0;

    float goldPerInternationalTradeRoute = 0;
    float goldPerTelevision = 0;
    float goldPerWaterTradeRoute = 0;
    float otherCivRandomAdvanceChance = 0;
    float randomAdvanceChance = 0;
    float reduceWorldPollution = 0;
    float breakDownChance = 0;

    FlagSwitch allBoatsDeepWater = 0;
    FlagSwitch allCitizensContent = 0;
    FlagSwitch closeEmbassies = 0;
    FlagSwitch eliminateNukes = 0;
    FlagSwitch embassiesEverywhere = 0;
    FlagSwitch embassiesEverywhereEvenAtWar = 0;
    FlagSwitch enableParkRangers = 0;
    FlagSwitch forcefieldEverywhere = 0;
    FlagSwitch freeSlaves = 0;
    FlagSwitch freeSpaceTransport = 0;
    FlagSwitch freeTradeRoutes = 0;
    FlagSwitch globalRadar = 0;
    FlagSwitch noPollutionUnhappiness = 0;
    FlagSwitch protectFromBiologicalWarfare = 0;
    FlagSwitch reformCities = 0;
    FlagSwitch revoltingCitiesJoinPlayer = 0;
    FlagSwitch spiesEverywhere = 0;
    FlagSwitch wormholeDetector = 0;
    FlagSwitch preventConversion = 0;

    // -1 when every flag entry was recognized, otherwise the index of the last one that
    // was not; with unrecognized, every such entry is appended to it in order (a visual
    // editor keeps them after the entries it rebuilds).
    int parseFlags(std::vector<FlagEntry>* unrecognized = nullptr);
    // Replaces flags by entries built from the typed values.
    void buildFlags();
    void clearFlagValues();
    void copyFrom(const WonderRecord& other);
};

// How a wonder flag word carries its value.
enum class WonderFlagKind {
    YesNo,     // no parameters (any given are ignored)
    Int,       // one "%d" parameter
    Real,      // one "%f" parameter, built with "%g"
    BreakDown, // the chance ("%f", built "%.3f"), then the turns ("%d")
};

// One word of a wonder's flags and the typed value it sets: switchValue for YesNo,
// realValue for Real, intValue for Int, the real and the int for BreakDown.
struct WonderFlagWord {
    WonderFlagKind kind;
    std::string_view word;
    int WonderRecord::*intValue = nullptr;
    float WonderRecord::*realValue = nullptr;
    FlagSwitch WonderRecord::*switchValue = nullptr;
};

// Every typed value once, in the order buildFlags emits them.
std::span<const WonderFlagWord> wonderFlagVocabulary();
const WonderFlagWord* findWonderFlagWord(std::string_view word);

// Every field of Wonder.txt, in the order written; the flag lines follow them.
FieldTable<WonderRecord> wonderFields();

class WonderList : public TypedRecordList<WonderRecord> {
public:
    WonderList(Messages& messages, AdvanceList& advances)
        : TypedRecordList(messages), advances_(&advances) {}

    AdvanceList& advances() { return *advances_; }

    // 1 when read or when the file cannot be opened, 0 when its text breaks the grammar.
    int readWonderFile(std::string_view path, StringTable& strings);
    // readWonderFile in two halves: the parse touches nothing shared.
    static ParsedRecords parseWonderFile(std::string_view path);
    int takeWonderFile(ParsedRecords parsed);
    // 1 when written, 0 when the file cannot be created.
    int writeWonderFile(std::string_view path);

    // The movie table: 1 when read or when the file cannot be opened, 0 when the count or
    // an entry is missing (the entries read so far stay).
    int readMovieList(std::string_view path);
    int writeMovieList(std::string_view path);
    // The first movie whose identifier (byId) or file name equals text, or null.
    MovieEntry* findMovie(std::string_view text, bool byId);
    // Binds every wonder to its movie; 0 after "Could not find movie " + movieId for the
    // first wonder whose movie is missing.
    int resolveMovies();

    // Identifiers naming no advance (NULL included) are skipped without a word.
    void resolveAdvances();
    void unlinkAdvances();

    int movieCount = 0; // the number at the top of the movie list
    // Owned here and never moved: wonders refer to them, several to the same one.
    std::vector<std::unique_ptr<MovieEntry>> movies;

private:
    AdvanceList* advances_;
};

} // namespace velmora
