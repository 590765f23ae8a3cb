// The parts every record kind shares: flag parameters, icon identifiers, the common copy.

#include "records/rule_record.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(FlagEntryTest, ParametersReadAsNumbersOrText) {
    const FlagEntry flag("CAUSE_UNHAPPINESS", {"12abc", "x5", "-3.5", "inf", "", "7"});
    struct Case {
        int index;
        int intOk;
        int intValue;
        int floatOk;
        float floatValue;
    };
    const Case cases[] = {
        {0, 1, 12, 1, 12.0f}, // the longest number at the start counts
        {1, 0, 0, 0, 0.0f},   // no digits at the start
        {2, 1, -3, 1, -3.5f}, // "%d" stops at the point
        {3, 0, 0, 0, 0.0f},   // not a decimal number
        {4, 0, 0, 0, 0.0f},   // empty
        {6, 0, 0, 0, 0.0f},   // past the last parameter
        {-1, 0, 0, 0, 0.0f},
    };
    // Number and text are read from the same parameter by separate calls, and one may stop earlier
    // than the other: "-3.5" is -3 as an int and -3.5 as a float.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        int i = 0;
        float f = 0.0f;
        EXPECT_EQ(flag.paramInt(c.index, i), c.intOk);
        // The value is checked only on success, so the test leaves open what a failed call does to
        // its output.
        if (c.intOk) {
            EXPECT_EQ(i, c.intValue);
        }
        EXPECT_EQ(flag.paramFloat(c.index, f), c.floatOk);
        if (c.floatOk) {
            // Exact comparison works because 12 and -3.5 have exact float values.
            EXPECT_EQ(f, c.floatValue);
        }
    }
    std::string text;
    EXPECT_EQ(flag.paramText(1, text), 1);
    EXPECT_EQ(text, "x5");
    // Six parameters have the indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(flag.paramText(6, text), 0);
    EXPECT_EQ(flag.paramCount(), 6);
}

TEST(RuleRecordTest, IconIdentifierReplacesTheFirstWordOfTheName) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* expected;
    };
    // All before the first "_" gives way to the prefix and the rest stays, "_" included:
    // GOVERNMENT_TYRANNY keeps _TYRANNY. A leading "_" means an empty first word, and a trailing
    // one leaves just "_" after the prefix.
    const Case cases[] = {
        {"ADVANCE_NEW_3", "ICON_ADVANCE", "ICON_ADVANCE_NEW_3"},
        {"GOVERNMENT_TYRANNY", "ICON_GOV", "ICON_GOV_TYRANNY"},
        {"PLAIN", "SOUND_ID", "SOUND_ID_PLAIN"}, // no "_": the whole identifier
        {"_LEADING", "ICON", "ICON_LEADING"},
        {"TRAILING_", "ICON", "ICON_"},
    };
    for (const Case& c : cases) {
        RuleRecord record;
        TableEntry name(c.name, "Display");
        // While a name entry is bound its identifier is used, and the record's id counts only
        // without one, as for the unnamed record below.
        record.id = "IGNORED_WHEN_NAMED";
        record.nameEntry = &name;
        EXPECT_EQ(makeIconId(record, c.prefix), c.expected) << c.name;
    }
    RuleRecord unnamed;
    unnamed.id = "UNIT_WARRIOR";
    EXPECT_EQ(makeIconId(unnamed, "ICON_UNIT"), "ICON_UNIT_WARRIOR");
}

TEST(RuleRecordTest, CommonCopyFillsOwnEntriesAndClearsTheFileMark) {
    // The records only point at these entries, so the entries are declared before them and outlive
    // them.
    TableEntry sourceName("UNIT_A", "Archer");
    IconEntry sourceIcon;
    sourceIcon.setId("ICON_UNIT_A");
    sourceIcon.setFileName(IconEntry::HistoricalText, "hist.txt");
    sourceIcon.setLibraryText(IconEntry::HistoricalText, "Once\r\n");
    RuleRecord source;
    source.id = "UNIT_A";
    source.iconId = "ICON_UNIT_A";
    source.nameEntry = &sourceName;
    source.iconEntry = &sourceIcon;
    source.loadedFromFile = 1;
    source.flags.emplace_back("HP", std::vector<std::string>{"10"});

    TableEntry ownName("UNIT_NEW_1", " ");
    IconEntry ownIcon;
    RuleRecord copy;
    copy.nameEntry = &ownName;
    copy.iconEntry = &ownIcon;
    // The contents go into the entries the copy already has, and its pointers stay. The source's
    // id is taken over too, so a caller that needs a new identifier must set it afterwards.
    copy.copyBaseFrom(source);
    EXPECT_EQ(copy.nameEntry, &ownName);
    EXPECT_EQ(ownName.value(), "Archer");
    EXPECT_EQ(ownIcon.libraryText(IconEntry::HistoricalText), "Once\r\n");
    EXPECT_FALSE(ownIcon.untouched(IconEntry::HistoricalText));
    EXPECT_EQ(copy.id, "UNIT_A");
    EXPECT_EQ(copy.loadedFromFile, 0);
    EXPECT_EQ(copy.flags, source.flags);

    // Without entries of its own the copy only takes the texts.
    RuleRecord bare;
    // The source's pointers are not taken over, as two records would then share one entry and a
    // change to one name would show in both.
    bare.copyBaseFrom(source);
    EXPECT_EQ(bare.nameEntry, nullptr);
    EXPECT_EQ(bare.iconId, "ICON_UNIT_A");
    EXPECT_EQ(sourceName.value(), "Archer");
}

} // namespace
} // namespace velmora
