// Who shares a Great Library text file, and a free name for a file of one's own.

#include "ruleset/library_texts.h"
#include "tests/ruleset/installation.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Strings = std::vector<std::string>;

// Declaration order counts: session is built from installation, and rules refers into session.
struct LibraryTexts : ::testing::Test {
    // Loads here, not in a constructor, because ASSERT_EQ needs a function returning void; a
    // failure skips the test body.
    void SetUp() override { ASSERT_EQ(session.load(), 1); }

    // Dereferences without a check, so record i must exist and have an icon entry.
    IconEntry& iconOf(RecordList& list, int i) { return *list.records[i]->iconEntry; }
    void name(RecordList& list, int i, IconEntry::Slot slot, const std::string& fileName) {
        iconOf(list, i).setFileName(slot, fileName);
    }

    Installation installation;
    Session session{installation};
    RuleSet& rules = session.rules;
};

TEST_F(LibraryTexts, SharersAreTheRecordsOfEveryOtherEntryNamingTheFileInATextSlot) {
    const std::string file = "adv_stoneworking_history.txt";
    IconEntry& own = iconOf(rules.advances, 0);
    // The entry names the file itself, yet is not counted as its own sharer.
    EXPECT_EQ(libraryTextSharers(rules, own, file), Strings());

    name(rules.advances, 2, IconEntry::HistoricalText, file);
    // The same name in other letter case still counts as the same file.
    name(rules.units, 1, IconEntry::RightText, "Adv_StoneWorking_History.TXT");
    name(rules.terrain, 0, IconEntry::StillImage, file); // an image, not this text
    // No record points to this entry, so it is listed by its ID instead of a display name.
    auto unused = std::make_unique<IconEntry>();
    unused->setId("ICON_ADVANCE_UNUSED");
    unused->setFileName(IconEntry::LeftText, file);
    rules.advances.icons.push_back(std::move(unused));

    // The order goes list by list, not by when the names were set: both advance entries come
    // before the unit.
    EXPECT_EQ(libraryTextSharers(rules, own, file),
              Strings({std::string(rules.advances.records[2]->displayName()), "ICON_ADVANCE_UNUSED",
                       std::string(rules.units.records[1]->displayName())}));
    // Seen from a sharer, the original is among them and the sharer itself is not.
    const Strings fromCopy =
        libraryTextSharers(rules, iconOf(rules.advances, 2), "ADV_STONEWORKING_HISTORY.TXT");
    EXPECT_EQ(fromCopy.front(), rules.advances.records[0]->displayName());
    EXPECT_EQ(fromCopy.size(), 3u);
}

TEST_F(LibraryTexts, NullNamesNoFileAndIsSharedByNoOne) {
    name(rules.advances, 0, IconEntry::GameplayText, "Null");
    name(rules.advances, 1, IconEntry::GameplayText, "Null");
    EXPECT_EQ(libraryTextSharers(rules, iconOf(rules.advances, 0), "Null"), Strings());
    EXPECT_EQ(libraryTextSharers(rules, iconOf(rules.advances, 0), ""), Strings());
}

TEST_F(LibraryTexts, AFreeNameIsNamedByNoSlotAndNoFileOfTheFolder) {
    EXPECT_EQ(freeLibraryTextName(rules, "fresh.txt"), "fresh.txt");
    // adv_stoneworking_gameplay.txt is a file of the folder and a slot's name.
    EXPECT_EQ(freeLibraryTextName(rules, "adv_stoneworking_gameplay.txt"),
              "adv_stoneworking_gameplay_2.txt");
    writeBytes(installation.strings("gl/ADV_X_2.TXT"), "a file of another case");
    // An image slot takes a name here, though it makes no sharer above.
    name(rules.wonders, 0, IconEntry::Icon, "adv_x_3.txt");
    name(rules.concepts, 0, IconEntry::GameplayText, "adv_x.txt");
    // adv_x.txt is taken by the concept, _2 by the file on disk despite its case and _3 by the
    // wonder's icon, so _4 is the first one free.
    EXPECT_EQ(freeLibraryTextName(rules, "adv_x.txt"), "adv_x_4.txt");
}

} // namespace
} // namespace velmora::test
