#include "tables/table_entry.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace velmora {
namespace {

void expectTexts(const TableEntry& entry, std::string_view id, std::string_view value) {
    EXPECT_EQ(entry.id(), id);
    EXPECT_EQ(entry.value(), value);
}

TEST(TableEntry, StartsAsANewEntryOrWithBothTexts) {
    const TableEntry fresh;
    expectTexts(fresh, "new", " ");
    EXPECT_EQ(fresh.live, 1);
    expectTexts(TableEntry("", ""), "", "");
    const std::string longValue(300, 'v');
    expectTexts(TableEntry("UNIT_WARRIOR", longValue), "UNIT_WARRIOR", longValue);
}

// Each text is changed alone, across the length the pair keeps without a heap block and
// to and from empty; the other text and live stay as they were.
TEST(TableEntry, SettingOneTextKeepsTheOther) {
    const std::string longId = "SOUND_ID_" + std::string(40, 'L');
    const std::string longValue = "a file name well past the inline length " + std::string(40, 'x');
    TableEntry entry("SOUND_A", "a.wav");
    entry.live = 0;
    entry.setValue(longValue);
    expectTexts(entry, "SOUND_A", longValue);
    entry.setId(longId);
    expectTexts(entry, longId, longValue);
    entry.setValue("");
    expectTexts(entry, longId, "");
    entry.setId("");
    expectTexts(entry, "", "");
    entry.setValue("b.wav");
    expectTexts(entry, "", "b.wav");
    entry.setId("SOUND_B");
    expectTexts(entry, "SOUND_B", "b.wav");
    EXPECT_EQ(entry.live, 0);
}

// An entry given its own text (a value copied into the identifier, or the other way round)
// reads it before it is replaced.
TEST(TableEntry, TakesItsOwnTexts) {
    TableEntry entry("SPRITE_SETTLER", "GU" + std::string(40, '7') + ".spr");
    const std::string value(entry.value());
    entry.setId(entry.value());
    expectTexts(entry, value, value);
    entry.setValue(entry.id().substr(0, 2));
    expectTexts(entry, value, "GU");
}

} // namespace
} // namespace velmora
