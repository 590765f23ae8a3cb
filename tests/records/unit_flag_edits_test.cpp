// What the Unit Flags sheet changed since it was filled, carried over the unit's abilities
// as they are now (a flags text may have been stored in between): every value it changed,
// and none it left alone.

#include "records/unit_flag_values.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every value of the abilities other than the cleared one: the switches set when switches
// is true, the numbers from base, and the references to entry and government.
UnitFlags everyValue(bool switches, int base, TableEntry& entry, GovernmentRecord& government) {
    UnitFlags flags;
    float number = static_cast<float>(base) + 0.25f;
    for (const UnitFlagWord& word : unitFlagVocabulary()) {
        if (word.switchField)
            flags.*word.switchField = switches ? 1 : 0;
        if (word.intField)
            flags.*word.intField = base++;
        if (word.floatField)
            flags.*word.floatField = number++;
        if (word.action)
            flags.*word.action = {&entry, &entry};
        for (int n = 0; n < word.numberCount; ++n)
            flags.*word.numbers[static_cast<std::size_t>(n)] = number++;
    }
    flags.size = base % 3;
    flags.settleCityType = "CITY_TYPE_" + std::to_string(base);
    flags.governmentTypes = {&government};
    flags.transportSounds = {&entry, &entry};
    flags.visibilityClass = base + 1;
    flags.visibilityCanSee = {base + 2};
    return flags;
}

TEST(CarryFlagEdits, EveryValueTheSheetChangedAndNoneItLeftAlone) {
    TableEntry sheetSound("SOUND_SHEET", "sheet.wav");
    TableEntry textSound("SOUND_TEXT", "text.wav");
    GovernmentRecord sheetGovernment;
    GovernmentRecord textGovernment;
    const UnitFlags filled;
    const UnitFlags edited = everyValue(true, 10, sheetSound, sheetGovernment);
    const UnitFlags typed = everyValue(false, 500, textSound, textGovernment);
    ASSERT_NE(edited, typed);

    EXPECT_EQ(carryFlagEdits(filled, edited, typed), edited) << "the sheet changed every value";
    EXPECT_EQ(carryFlagEdits(filled, filled, typed), typed) << "the sheet changed nothing";

    UnitFlags one = filled;
    one.canPillage = 1;
    one.bonusFood = 3;
    UnitFlags expected = typed;
    expected.canPillage = 1;
    expected.bonusFood = 3;
    EXPECT_EQ(carryFlagEdits(filled, one, typed), expected);
}

} // namespace
} // namespace velmora
