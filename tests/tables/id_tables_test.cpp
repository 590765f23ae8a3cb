// The sound, special-effect and sprite tables.

#include "core/recording_messages.h"
#include "tables/string_table.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Runs sound, effect and sprite tables through real files in a temporary folder, mostly by reading
// prepared text or adding entries and then comparing the returned status, the entries or the exact
// bytes written. One number, the kind, ties everything together: it selects the table, the
// position of its file name and its none identifier. The table object looks its paths up at each
// call, so a test may rename a file or folder halfway through and the next read or write follows.
// Messages are recorded, which lets tests check silence as well as warnings.
class IdTablesTest : public ::testing::Test {
protected:
    // The folder must be made here because writeTable does not create folders; without it the
    // writes would return 0.
    IdTablesTest() {
        // Rule-file folder: dataRoot + line 3 + "\\" + line 13.
        paths.dataRoot = dir.str() + "\\";
        paths.setLine(3, "gamedata");
        paths.setLine(13, "english");
        paths.setFileName(gamefile::kSoundTable, "sounds.txt");
        paths.setFileName(gamefile::kEffectTable, "speceffect.txt");
        paths.setFileName(gamefile::kSpriteTable, "sprites.txt");
        std::filesystem::create_directories(folder());
    }
    std::filesystem::path folder() const { return dir / "gamedata" / "english"; }
    // Goes through filePosition as the table code does, so kind 1 gives position 14 and that leads
    // to speceffect.txt.
    std::filesystem::path file(int kind) const {
        return folder() / paths.fileName(StringTable::filePosition(kind));
    }
    // Hands the status back unchecked, since some tests expect 0 for a broken file.
    int read(int kind, std::string_view text) {
        test::writeBytes(file(kind), text);
        return strings.readTable(kind);
    }
    // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value.
    std::string write(int kind) {
        EXPECT_EQ(strings.writeTable(kind), 1);
        return test::readBytes(file(kind));
    }

    test::TempDir dir;
    RecordingMessages messages;
    GamePaths paths;
    // Must stay declared after paths and messages, which it is built from.
    StringTable strings{paths, messages};
};

TEST_F(IdTablesTest, KindsSelectTableFileAndNoneEntry) {
    // Addresses are compared, not contents: an entry added to strings.effects must be what
    // writeTable(1) writes.
    EXPECT_EQ(strings.table(0), &strings.sounds);
    EXPECT_EQ(strings.table(1), &strings.effects);
    EXPECT_EQ(strings.table(2), &strings.sprites);
    EXPECT_EQ(strings.table(3), nullptr);
    EXPECT_EQ(strings.table(-1), nullptr);
    EXPECT_STREQ(StringTable::noneIdentifier(0), "SOUND_ID_NONE");
    EXPECT_STREQ(StringTable::noneIdentifier(1), "SPECEFFECT_NONE");
    EXPECT_STREQ(StringTable::noneIdentifier(2), "SPRITE_NONE");
    // The positions don't follow the order of the kinds: effects are at 14, sprites at 13.
    EXPECT_EQ(StringTable::filePosition(0), 1);
    EXPECT_EQ(StringTable::filePosition(1), 14);
    EXPECT_EQ(StringTable::filePosition(2), 13);
    EXPECT_EQ(strings.readTable(3), 0);
    EXPECT_EQ(strings.writeTable(3), 0);
    // An unknown kind finds nothing, even for an identifier another table could hold.
    EXPECT_EQ(strings.findTableEntry("SOUND_ID_NONE", 7), nullptr);
}

TEST_F(IdTablesTest, WritesHeaderCountAndEachLineForm) {
    ASSERT_EQ(read(0, "2\nSOUND_ID_NONE \"\"\nSOUND_ID_GUN \"gun shot.wav\"\n"), 1);
    EXPECT_EQ(write(0), "# sounds.txt\r\n#  File maintained by Velmora\r\n2\r\n"
                        "SOUND_ID_NONE \t \"\"\r\nSOUND_ID_GUN \t \"gun shot.wav\"\r\n");
    // Line ends don't matter when reading: the count and both pairs stand on one line here, yet
    // are written one pair to a line. Sprite values go out bare, while sound values are quoted.
    ASSERT_EQ(read(2, "2 SPRITE_NONE none.spr SPRITE_TANK tank.spr"), 1);
    EXPECT_EQ(write(2), "# sprites.txt\r\n#  File maintained by Velmora\r\n2\r\n"
                        "SPRITE_NONE \t none.spr\r\nSPRITE_TANK \t tank.spr\r\n");
}

TEST_F(IdTablesTest, EntriesNotLiveAreLeftOutButTheNoneEntryIsAlwaysWrittenAndCounted) {
    ASSERT_EQ(read(1, "3\nSPECEFFECT_NONE -1\nSPECEFFECT_SMOKE 4\nSPECEFFECT_FIRE 5\n"), 1);
    // With these three switched off and one live entry added, the list holds four, but the file
    // gets the none entry plus the new one, so its count is 2.
    for (TableEntry& entry : strings.effects.entries)
        entry.live = 0;
    strings.effects.entries.emplace_back("SPECEFFECT_NEW", "-1"); // live, as the dialogs add
    EXPECT_EQ(write(1), "# speceffect.txt\r\n#  File maintained by Velmora\r\n2\r\n"
                        "SPECEFFECT_NONE \t -1\r\nSPECEFFECT_NEW \t -1\r\n");
}

TEST_F(IdTablesTest, ValuesWithBlanksReadBackWhole) {
    strings.effects.entries.emplace_back("SPECEFFECT_NONE", "-1");
    // Effects are normally written bare. Without quotes this value would read back as two tokens
    // and shift each later pair by one.
    strings.effects.entries.emplace_back("SPECEFFECT_SMOKE", "slow smoke");
    strings.effects.entries.emplace_back("SPECEFFECT_EMPTY", "");
    // Outside quotes the "#" would start a comment and cut the identifier short.
    strings.effects.entries.emplace_back("SPECEFFECT #2", "x");
    write(1);
    strings.effects.entries.clear();
    ASSERT_EQ(strings.readTable(1), 1);
    ASSERT_EQ(strings.effects.entries.size(), 4u);
    auto it = strings.effects.entries.begin();
    EXPECT_EQ((++it)->value(), "slow smoke");
    EXPECT_EQ((++it)->value(), "");
    EXPECT_EQ((++it)->id(), "SPECEFFECT #2");
    EXPECT_TRUE(messages.shown.empty());
}

// A value typed with a double quote of its own must not leave a quote open that swallows
// the entries after it.
TEST_F(IdTablesTest, ValuesWithQuotesOfTheirOwnLeaveTheLaterEntriesWhole) {
    // Sounds are quoted in any case and effects when a value needs it, so the two kinds cover both
    // ways of writing.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        IdTable& table = *strings.table(kind);
        table.entries.clear();
        table.entries.emplace_back(StringTable::noneIdentifier(kind), "4\"");
        table.entries.emplace_back("AFTER", "kept");
        write(kind);
        table.entries.clear();
        ASSERT_EQ(strings.readTable(kind), 1);
        ASSERT_EQ(table.entries.size(), 2u);
        // The typed quote itself is lost: 4" comes back as 4.
        EXPECT_EQ(table.entries.front().value(), "4");
        EXPECT_EQ(table.entries.back().id(), "AFTER");
        EXPECT_EQ(table.entries.back().value(), "kept");
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(IdTablesTest, DuplicatesAreKeptAndLookupsTakeTheFirst) {
    ASSERT_EQ(read(0, "2\nSOUND_A \"one.wav\"\nSOUND_A \"two.wav\"\n"), 1);
    ASSERT_NE(strings.findTableEntry("SOUND_A", 0), nullptr);
    EXPECT_EQ(strings.findTableEntry("SOUND_A", 0)->value(), "one.wav");
    EXPECT_EQ(strings.findTableEntry("sound_a", 0), nullptr);
    // The lookup stays within the kind it is given; kind 1 searches the effects.
    EXPECT_EQ(strings.findTableEntry("SOUND_A", 1), nullptr);
    const std::string written = write(0);
    EXPECT_NE(written.find("2\r\nSOUND_A \t \"one.wav\"\r\nSOUND_A \t \"two.wav\"\r\n"),
              std::string::npos);
}

TEST_F(IdTablesTest, BrokenFilesFailAndMissingFilesKeepTheTable) {
    ASSERT_EQ(read(2, "1\nSPRITE_NONE none.spr\n"), 1);
    std::filesystem::remove(file(2));
    // A missing file counts as success and leaves the earlier entry in place, unlike the empty
    // file below, which fails.
    EXPECT_EQ(strings.readTable(2), 1);
    EXPECT_EQ(strings.sprites.entries.size(), 1u);

    EXPECT_EQ(read(2, "2\nSPRITE_NONE none.spr\nSPRITE_HALF\n"), 0); // an odd token count
    ASSERT_EQ(strings.sprites.entries.size(), 1u);                   // the half entry dropped
    // The file starts with an identifier where the count is expected.
    EXPECT_EQ(read(2, "SPRITE_NONE none.spr\n"), 0);
    EXPECT_EQ(read(2, ""), 0);
    // Failures show in the return value alone. Even the count of 2 over one whole pair gives no
    // warning once the reading has failed.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(IdTablesTest, WrongCountWarnsWithTheFileNameWithoutFolders) {
    paths.setFileName(gamefile::kSoundTable, "audio\\sounds.txt");
    std::filesystem::create_directories(folder() / "audio");
    test::writeBytes(folder() / "audio" / "sounds.txt", "5\nSOUND_ID_NONE \"x\"\n");
    ASSERT_EQ(strings.readTable(0), 1);
    // The count is corrected to the one entry found; the 5 from the file is not kept.
    EXPECT_EQ(strings.sounds.count, 1);
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Warning:\nNumber at the top of sounds.txt is wrong!"});
}

TEST_F(IdTablesTest, FileNamesOutsideTheFolderAreNeitherReadNorWritten) {
    // Two steps up from gamedata/english is the temporary folder itself, where the next line puts
    // a file that a reading would find.
    paths.setFileName(gamefile::kSpriteTable, "..\\..\\sprites.txt");
    test::writeBytes(dir / "sprites.txt", "1\nSPRITE_NONE evil.spr\n");
    strings.sprites.entries.emplace_back("SPRITE_NONE", "kept.spr");
    // A refused name is handled like a missing file: success, with the entries kept. The write
    // below also returns 1 though it writes nothing.
    EXPECT_EQ(strings.readTable(2), 1);
    EXPECT_EQ(strings.sprites.entries.front().value(), "kept.spr");
    EXPECT_EQ(strings.writeTable(2), 1);
    EXPECT_EQ(test::readBytes(dir / "sprites.txt"), "1\nSPRITE_NONE evil.spr\n");
    // One message for two attempts: the write repeats the refusal silently.
    EXPECT_EQ(messages.shown, std::vector<std::string>{
                                  "Refused file name outside its folder: ..\\..\\sprites.txt"});
}

TEST_F(IdTablesTest, UncreatableFileFails) {
    // Changed after the fixture made its folders, so the path now leads to one that doesn't exist.
    // This is a real failure and returns 0, unlike a refused name.
    paths.setLine(13, "no_such_folder");
    EXPECT_EQ(strings.writeTable(0), 0);
}

} // namespace
} // namespace velmora
