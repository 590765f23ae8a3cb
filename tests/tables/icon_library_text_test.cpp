// Great Library texts: loading one into an icon entry's text slot, writing the edited ones.

#include "core/recording_messages.h"
#include "records/record_list.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

class LibraryTextTest : public ::testing::Test {
protected:
    LibraryTextTest() {
        paths.setLine(5, dir.str());
        paths.setLine(4, "data");
        paths.setLine(14, "great_library");
        std::filesystem::create_directories(dir / "out");
    }
    std::filesystem::path readFolder() const { return dir / "data" / "great_library"; }
    IconEntry& addEntry(const std::string& id) {
        IconEntry& entry = *list.icons.emplace_back(std::make_unique<IconEntry>());
        entry.id = id;
        for (LibrarySlot& slot : entry.slots)
            slot.fileName = "Null";
        return entry;
    }

    test::TempDir dir;
    RecordingMessages messages;
    GamePaths paths;
    RecordList list{messages};
};

TEST_F(LibraryTextTest, LoadsOnceWithCrLfLineEnds) {
    test::writeBytes(readFolder() / "hist.txt", "First line\r\nSecond\nLast without end");
    LibrarySlot slot;
    slot.fileName = "hist.txt";
    loadLibraryText(slot, paths, messages);
    EXPECT_EQ(slot.text, "First line\r\nSecond\r\nLast without end\r\n");
    EXPECT_EQ(slot.untouched, 0);

    // An edited text is not reread.
    slot.text = "Edited\r\n";
    loadLibraryText(slot, paths, messages);
    EXPECT_EQ(slot.text, "Edited\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LibraryTextTest, MissingFileAnnouncesANewOne) {
    LibrarySlot slot;
    slot.fileName = "new.txt";
    loadLibraryText(slot, paths, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"A new file will be created"});
    EXPECT_TRUE(slot.text.empty());
    EXPECT_EQ(slot.untouched, 1);
}

TEST_F(LibraryTextTest, NamesLeavingTheFolderAreRefusedOncePerName) {
    test::writeBytes(dir / "data" / "secret.txt", "secret\n");
    LibrarySlot slot;
    slot.fileName = "..\\secret.txt";
    loadLibraryText(slot, paths, messages);
    loadLibraryText(slot, paths, messages);
    EXPECT_TRUE(slot.text.empty());
    EXPECT_EQ(slot.untouched, 1);
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Refused file name outside its folder: ..\\secret.txt"});

    // Written: skipped, with no further message and not as a failure.
    IconEntry& entry = addEntry("ICON_A");
    entry.slot(IconEntry::GameplayText).fileName = "..\\secret.txt";
    entry.slot(IconEntry::GameplayText).text = "overwritten\r\n";
    entry.slot(IconEntry::GameplayText).untouched = 0;
    entry.slot(IconEntry::LeftText).fileName = "/tmp/absolute.txt";
    entry.slot(IconEntry::LeftText).text = "x";
    entry.slot(IconEntry::LeftText).untouched = 0;
    std::string failed;
    EXPECT_EQ(list.writeLibraryTexts((dir / "out").string(), paths, failed), 1);
    EXPECT_EQ(test::readBytes(dir / "data" / "secret.txt"), "secret\n");
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1], "Refused file name outside its folder: /tmp/absolute.txt");
}

TEST_F(LibraryTextTest, WritesOnlyTouchedTextsWithSingleCarriageReturns) {
    IconEntry& first = addEntry("ICON_A");
    first.slot(IconEntry::GameplayText).fileName = "play.txt";
    first.slot(IconEntry::GameplayText).text = "One\r\nTwo\r\n";
    first.slot(IconEntry::GameplayText).untouched = 0;
    first.slot(IconEntry::HistoricalText).fileName = "untouched.txt";
    first.slot(IconEntry::HistoricalText).text = "never written";
    IconEntry& second = addEntry("ICON_B");
    second.slot(IconEntry::ProductionText).fileName = "prod.txt";
    second.slot(IconEntry::ProductionText).text = "Typed\nlone\rreturn\r\n";
    second.slot(IconEntry::ProductionText).untouched = 0;
    // A text emptied in the editor is untouched again and not written, even over a file.
    test::writeBytes(dir / "out" / "emptied.txt", "old\r\n");
    second.slot(IconEntry::RightText).fileName = "emptied.txt";
    second.slot(IconEntry::RightText).untouched = 1;

    std::string failed;
    EXPECT_EQ(list.writeLibraryTexts((dir / "out").string(), paths, failed), 1);
    EXPECT_EQ(test::readBytes(dir / "out" / "play.txt"), "One\r\nTwo\r\n");
    EXPECT_EQ(test::readBytes(dir / "out" / "prod.txt"), "Typed\r\nlone\rreturn\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "untouched.txt"));
    EXPECT_EQ(test::readBytes(dir / "out" / "emptied.txt"), "old\r\n");

    // What was written loads back to the same text.
    std::filesystem::create_directories(readFolder().parent_path());
    std::filesystem::rename(dir / "out", readFolder());
    LibrarySlot reloaded;
    reloaded.fileName = "play.txt";
    loadLibraryText(reloaded, paths, messages);
    EXPECT_EQ(reloaded.text, "One\r\nTwo\r\n");
}

TEST_F(LibraryTextTest, UnwritableTextIsSkippedAndReported) {
    IconEntry& entry = addEntry("ICON_A");
    entry.slot(IconEntry::GameplayText).fileName = "missing_folder\\a.txt";
    entry.slot(IconEntry::GameplayText).text = "a";
    entry.slot(IconEntry::GameplayText).untouched = 0;
    entry.slot(IconEntry::LeftText).fileName = "b.txt";
    entry.slot(IconEntry::LeftText).text = "b";
    entry.slot(IconEntry::LeftText).untouched = 0;
    std::string failed;
    EXPECT_EQ(list.writeLibraryTexts((dir / "out").string(), paths, failed), 0);
    EXPECT_EQ(failed, "a.txt");
    EXPECT_EQ(test::readBytes(dir / "out" / "b.txt"), "b");
    list.writeLibraryTexts((dir / "out").string(), paths); // the plain form reports nothing
}

} // namespace
} // namespace velmora
