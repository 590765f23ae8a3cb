// Great Library texts: loading one into an icon entry's text slot, writing the edited ones.

#include "core/recording_messages.h"
#include "records/record_list.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The three path lines together lead to readFolder(), where loadLibraryText looks for its files.
// That folder is not created here; tests that need it do so themselves, which lets the others meet
// a missing file.
class LibraryTextTest : public ::testing::Test {
protected:
    LibraryTextTest() {
        paths.setLine(5, dir.str());
        paths.setLine(4, "data");
        paths.setLine(14, "great_library");
        // The folder the texts are written to must exist beforehand, as the writer is only given
        // its path.
        std::filesystem::create_directories(dir / "out");
    }
    std::filesystem::path readFolder() const { return dir / "data" / "great_library"; }
    IconEntry& addEntry(const std::string& id) {
        // The list holds its entries by pointer, so the returned reference stays valid when a test
        // adds further entries.
        IconEntry& entry = *list.icons.emplace_back(std::make_unique<IconEntry>());
        entry.setId(id);
        const std::array<std::string, IconEntry::SlotCount> nulls{"Null", "Null", "Null", "Null",
                                                                  "Null", "Null", "Null", "Null"};
        entry.setFileNames(nulls);
        return entry;
    }

    test::TempDir dir;
    RecordingMessages messages;
    GamePaths paths;
    // The list reports into the messages object, which is therefore declared first and destroyed
    // last.
    RecordList list{messages};
};

TEST_F(LibraryTextTest, LoadsOnceWithCrLfLineEnds) {
    // The three lines end in CR LF, in a bare LF and in nothing; in the entry each of them ends in
    // CR LF.
    test::writeBytes(readFolder() / "hist.txt", "First line\r\nSecond\nLast without end");
    IconEntry entry;
    entry.setFileName(IconEntry::HistoricalText, "hist.txt");
    loadLibraryText(entry, IconEntry::HistoricalText, paths, messages);
    EXPECT_EQ(entry.libraryText(IconEntry::HistoricalText),
              "First line\r\nSecond\r\nLast without end\r\n");
    // A loaded text no longer counts as untouched, and this is what keeps the second load below
    // from replacing the edit.
    EXPECT_FALSE(entry.untouched(IconEntry::HistoricalText));

    // An edited text is not reread.
    entry.setLibraryText(IconEntry::HistoricalText, "Edited\r\n");
    loadLibraryText(entry, IconEntry::HistoricalText, paths, messages);
    EXPECT_EQ(entry.libraryText(IconEntry::HistoricalText), "Edited\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LibraryTextTest, MissingFileAnnouncesANewOne) {
    IconEntry entry;
    entry.setFileName(IconEntry::LeftText, "new.txt");
    loadLibraryText(entry, IconEntry::LeftText, paths, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"A new file will be created"});
    EXPECT_TRUE(entry.libraryText(IconEntry::LeftText).empty());
    // The slot stays untouched, so a missing file alone does not lead to an empty one being
    // written.
    EXPECT_TRUE(entry.untouched(IconEntry::LeftText));
}

TEST_F(LibraryTextTest, NamesLeavingTheFolderAreRefusedOncePerName) {
    // The file really exists, so an empty text below shows that the name was refused and not that
    // the file was missing.
    test::writeBytes(dir / "data" / "secret.txt", "secret\n");
    IconEntry outside;
    outside.setFileName(IconEntry::GameplayText, "..\\secret.txt");
    loadLibraryText(outside, IconEntry::GameplayText, paths, messages);
    // The same name a second time is refused silently; the single message below covers both calls.
    loadLibraryText(outside, IconEntry::GameplayText, paths, messages);
    EXPECT_TRUE(outside.libraryText(IconEntry::GameplayText).empty());
    EXPECT_TRUE(outside.untouched(IconEntry::GameplayText));
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Refused file name outside its folder: ..\\secret.txt"});

    // Written: skipped, with no further message and not as a failure.
    IconEntry& entry = addEntry("ICON_A");
    entry.setFileName(IconEntry::GameplayText, "..\\secret.txt");
    entry.setLibraryText(IconEntry::GameplayText, "overwritten\r\n");
    // An absolute path is refused like one that climbs out with "..", and being a new name it gets
    // its own message.
    entry.setFileName(IconEntry::LeftText, "/tmp/absolute.txt");
    entry.setLibraryText(IconEntry::LeftText, "x");
    std::string failed;
    // A refused name still gives 1, the result of a run without failures.
    EXPECT_EQ(list.writeLibraryTexts((dir / "out").string(), paths, failed), 1);
    EXPECT_EQ(test::readBytes(dir / "data" / "secret.txt"), "secret\n");
    // One message from loading and one for the absolute path; the name already refused while
    // loading adds none here.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1], "Refused file name outside its folder: /tmp/absolute.txt");
}

TEST_F(LibraryTextTest, WritesOnlyTouchedTextsWithSingleCarriageReturns) {
    IconEntry& first = addEntry("ICON_A");
    first.setFileName(IconEntry::GameplayText, "play.txt");
    first.setLibraryText(IconEntry::GameplayText, "One\r\nTwo\r\n");
    // A slot with a file name but no text set is the common case after reading an icon file; no
    // file may be written for it.
    first.setFileName(IconEntry::HistoricalText, "untouched.txt");
    IconEntry& second = addEntry("ICON_B");
    second.setFileName(IconEntry::ProductionText, "prod.txt");
    // Only the bare LF gains a CR. The lone CR stays as it is, and the CR LF at the end is not
    // doubled.
    second.setLibraryText(IconEntry::ProductionText, "Typed\nlone\rreturn\r\n");
    // A text emptied in the editor is untouched again and not written, even over a file.
    test::writeBytes(dir / "out" / "emptied.txt", "old\r\n");
    second.setFileName(IconEntry::RightText, "emptied.txt");
    second.forgetLibraryText(IconEntry::RightText);

    std::string failed;
    EXPECT_EQ(list.writeLibraryTexts((dir / "out").string(), paths, failed), 1);
    EXPECT_EQ(test::readBytes(dir / "out" / "play.txt"), "One\r\nTwo\r\n");
    EXPECT_EQ(test::readBytes(dir / "out" / "prod.txt"), "Typed\r\nlone\rreturn\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "untouched.txt"));
    // The old bytes survive because the slot is skipped altogether; writing its empty text would
    // have cut the file to nothing.
    EXPECT_EQ(test::readBytes(dir / "out" / "emptied.txt"), "old\r\n");

    // What was written loads back to the same text.
    std::filesystem::create_directories(readFolder().parent_path());
    // The written folder itself becomes the folder read from. Its parent has to exist for the
    // move, and readFolder() must not be there yet as a filled folder.
    std::filesystem::rename(dir / "out", readFolder());
    IconEntry reloaded;
    reloaded.setFileName(IconEntry::GameplayText, "play.txt");
    loadLibraryText(reloaded, IconEntry::GameplayText, paths, messages);
    EXPECT_EQ(reloaded.libraryText(IconEntry::GameplayText), "One\r\nTwo\r\n");
}

TEST_F(LibraryTextTest, UnwritableTextIsSkippedAndReported) {
    IconEntry& entry = addEntry("ICON_A");
    // The backslash separates folder and file, and the writer does not create the folder, so this
    // text cannot be written.
    entry.setFileName(IconEntry::GameplayText, "missing_folder\\a.txt");
    entry.setLibraryText(IconEntry::GameplayText, "a");
    entry.setFileName(IconEntry::LeftText, "b.txt");
    entry.setLibraryText(IconEntry::LeftText, "b");
    std::string failed;
    // One failure makes the whole result 0 but does not end the run: the next slot's b.txt is
    // still written.
    EXPECT_EQ(list.writeLibraryTexts((dir / "out").string(), paths, failed), 0);
    // The failed name is given without its folder part.
    EXPECT_EQ(failed, "a.txt");
    EXPECT_EQ(test::readBytes(dir / "out" / "b.txt"), "b");
    list.writeLibraryTexts((dir / "out").string(), paths); // the plain form reports nothing
}

} // namespace
} // namespace velmora
