// A pack load that stops half way leaves the records of the files it did not reach as
// they were. Those records must still point at live entries: the string files and ID
// tables the pack did replace may not free what they pointed at.

#include "tests/ruleset/installation.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(FailedReload, RecordsNotReachedKeepTheirOldNamesAndMedia) {
    Installation installation;
    writeBytes(installation.scenarios("Broken/packlist.txt"), "Broken\r\nHalf a pack\r\n0\r\n");
    // The pack replaces the strings and the sounds, then breaks before the units.
    writeBytes(installation.packStrings("Broken", "unit_str.txt"), "OTHER_ID\t\t\"Other\"\r\n");
    for (const char* table : {"sounds.txt", "speceffectID.txt", "spriteID.txt"})
        writeBytes(installation.packRules("Broken", table), "0\r\n");
    writeBytes(installation.packRules("Broken", "Advance.txt"),
               "1\r\nADVANCE_X\r\n{\r\nBROKEN\r\n");

    Session session(installation);
    ASSERT_EQ(session.load(), 1);
    ASSERT_GT(session.rules.units.size(), 0);
    const std::string unitName(session.rules.units.at(0).displayName());
    const std::string unitId(session.rules.units.at(0).identifier());

    EXPECT_EQ(loadPack(session.rules, "Broken"), FlowLoad::LoadFailed);
    ASSERT_FALSE(session.messages.shown.empty());
    EXPECT_EQ(session.messages.shown.back().rfind("Error reading ", 0), 0u);

    // Reading these under AddressSanitizer is what shows a freed entry.
    const UnitRecord& unit = session.rules.units.at(0);
    EXPECT_EQ(unit.displayName(), unitName);
    EXPECT_EQ(unit.identifier(), unitId);
    ASSERT_NE(unit.spriteEntry, nullptr);
    EXPECT_FALSE(unit.spriteEntry->id().empty());
}

} // namespace
} // namespace velmora::test
