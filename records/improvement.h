#pragma once
// City improvements (Improve.txt): the record with its typed flag values, and the list with
// the file reader and writer and the advance resolution.

#include "core/messages.h"
#include "core/packed_string_list.h"
#include "core/token_reader.h"
#include "records/field_table.h"
#include "records/flag_switch.h"
#include "records/record_list.h"
#include "records/rule_record.h"
#include "tables/string_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class AdvanceList;
struct AdvanceRecord;
class GovernmentList;
struct GovernmentRecord;

// One per-government happiness change of an IMPROVEMENT_FLAG_HAPPY_INC_SWITCH block.
struct HappySwitchEntry {
    GovernmentRecord* government = nullptr;
    int value = 0;
};

struct ImprovementRecord : RuleRecord {
    GovernmentList* governments = nullptr; // where parseFlags looks up government words
    std::string description;               // a string-table identifier
    std::vector<AdvanceRecord*> enablingAdvances;
    std::vector<AdvanceRecord*> obsoleteAdvances;
    PackedStringList enablingAdvanceIds; // as read, "NULL" included
    PackedStringList obsoleteAdvanceIds;
    std::vector<HappySwitchEntry> happySwitches; // in block order

    int productionCost = 0;
    int upkeep = 0;

    // Typed flag values, derived from flags by parseFlags, grouped by their type so that
    // the record holds no padding between them; the vocabulary gives each word's place in
    // the file.
    int silo = 0;
    int defendersBonus = 0;
    int preventConversion = 0;
    int foodPercent = 0;
    int goldPercent = 0;
    int knowledgePercent = 0;
    int productionPercent = 0;
    int happyIncrease = 0; // HAPPY_INC, or the default amount of HAPPY_INC_SWITCH

    float sciencePerPop = 0;
    float pollutionBonus = 0;
    float lowerOvercrowding = 0;
    float goldPerCitizen = 0;
    float lowerPeaceMovement = 0;
    float foodVat = 0;
    float lowerCrime = 0;
    float pollutionCleaner = 0;

    FlagSwitch airport = 0;
    FlagSwitch capitol = 0;
    FlagSwitch cityWalls = 0;
    FlagSwitch allowGrunts = 0;
    FlagSwitch spaceLaunch = 0;
    FlagSwitch protectFromBioAgents = 0;
    FlagSwitch protectFromNanoVirus = 0;
    FlagSwitch protectFromNukes = 0;
    FlagSwitch noRushBuyPenalty = 0;
    FlagSwitch cantBuildInSea = 0;
    FlagSwitch cantBuildOnLand = 0;
    FlagSwitch preventSlavery = 0;
    FlagSwitch cantBuildInSpace = 0;
    FlagSwitch noUnhappyPeople = 0;
    FlagSwitch forceField = 0;
    FlagSwitch isReligious = 0;
    FlagSwitch doubleTelevangelists = 0;
    FlagSwitch television = 0;
    FlagSwitch cathedral = 0;

    FlagSwitch refuelsAir = 0;
    FlagSwitch refuelsShallowWater = 0;
    FlagSwitch refuelsMountain = 0;
    FlagSwitch refuelsLand = 0;
    FlagSwitch refuelsWater = 0;
    FlagSwitch refuelsSpace = 0;

    // Derives the typed values and happySwitches from flags. -1 when every entry was
    // recognized, otherwise the index of the last one that was not; with unrecognized,
    // every such entry is appended to it in order, without the braces of the happiness
    // block it stood in (a visual editor keeps them after the entries it rebuilds). A word
    // inside a HAPPY_INC_SWITCH block that names no government is shown on its own.
    int parseFlags(Messages& messages, std::vector<FlagEntry>* unrecognized = nullptr);
    // Replaces flags by entries built from the typed values and happySwitches.
    void buildFlags();
    void clearFlagValues();
    void copyFrom(const ImprovementRecord& other);
};

// How an improvement flag word carries its value.
enum class ImprovementFlagKind {
    YesNo,   // no parameters
    Int,     // one "%d" parameter
    Real,    // one "%f" parameter, built with "%g"
    Percent, // PRODUCTION_PERCENT: a type word, then a "%d" percentage
    Refuel,  // MOVEMENT_TYPE_IS_REFUELED: a type word
    Happy,   // HAPPY_INC, or HAPPY_INC_SWITCH with its block when there are switches
};

// One typed value of an improvement's flags: its word (with the type word of Percent and
// Refuel) and the field it sets: switchValue for YesNo and Refuel, realValue for Real,
// intValue for the others. A real value is written when it is at least threshold away
// from zero.
struct ImprovementFlagWord {
    ImprovementFlagKind kind;
    std::string_view word;
    std::string_view type = {};
    int ImprovementRecord::*intValue = nullptr;
    float ImprovementRecord::*realValue = nullptr;
    double threshold = 0.0001;
    FlagSwitch ImprovementRecord::*switchValue = nullptr;
};

// Every typed value once, in the order buildFlags emits them.
std::span<const ImprovementFlagWord> improvementFlagVocabulary();
// The value an entry sets: by its word, and for the typed words by their first parameter.
const ImprovementFlagWord* findImprovementFlagWord(const FlagEntry& entry);

// Every field of Improve.txt, in the order written; the flag lines follow them.
FieldTable<ImprovementRecord> improvementFields();

class ImprovementList : public TypedRecordList<ImprovementRecord> {
public:
    ImprovementList(Messages& messages, AdvanceList& advances)
        : TypedRecordList(messages), advances_(&advances) {}

    AdvanceList& advances() { return *advances_; }

    // 1 when read or when the file cannot be opened, 0 when its text breaks the grammar.
    int readImproveFile(std::string_view path, StringTable& strings, GovernmentList& governments);
    // readImproveFile in two halves: the parse touches nothing shared; the take derives the
    // typed values from the flags, which needs the governments.
    static ParsedRecords parseImproveFile(std::string_view path);
    int takeImproveFile(ParsedRecords parsed, GovernmentList& governments);
    // 1 when written, 0 when the file cannot be created.
    int writeImproveFile(std::string_view path);
    // Identifiers naming no advance (NULL included) are skipped without a word.
    void resolveAdvances();
    void unlinkAdvances();

private:
    AdvanceList* advances_;
};

// The rest of a flag line in a body read with a brace depth (Improve.txt, terrain.txt):
// the tokens up to the line end, each first moving depth ("{" up, "}" down) and kept as a
// parameter only while depth is above 0 both before and after it. So the kept braces
// always balance: written back, they never close the body early or leave it open. The
// cursor is left on the line end. 0 when the tokens run out before it.
int readBracedFlagLine(const TokenReader& reader, int& cursor, int& depth,
                       std::vector<std::string>& params);

} // namespace velmora
