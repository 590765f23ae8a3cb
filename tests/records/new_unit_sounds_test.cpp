// The sounds the unit dialogs add: written, read back and written again, the sound file
// keeps its bytes, so a pack written twice stays the same.

#include "core/recording_messages.h"
#include "records/unit.h"
#include "records/unit_flag_values.h"
#include "tables/string_table.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(NewUnitSounds, AWrittenSoundFileReadsBackAndWritesTheSameBytes) {
    test::TempDir dir;
    GamePaths paths;
    // These settings must lead the table to the same file the test builds by hand below,
    // gamedata/english/sounds.txt. The root brings its trailing backslash itself.
    paths.dataRoot = dir.str() + "\\";
    paths.setLine(3, "gamedata");
    paths.setLine(13, "english");
    paths.setFileName(gamefile::kSoundTable, "sounds.txt");
    const std::filesystem::path file = dir / "gamedata" / "english" / "sounds.txt";
    std::filesystem::create_directories(file.parent_path());
    test::writeBytes(file, "1\nSOUND_ID_NONE \"\"\n");

    RecordingMessages messages;
    StringTable strings{paths, messages};
    ASSERT_EQ(strings.readTable(0), 1);
    UnitRecord unit;
    unit.id = "UNIT_SLINGER";
    // The three references are read after further entries were added, so adding one must not move
    // the earlier ones. They are last used before the table is read again.
    const TableEntry& action = newActionSound(unit, "REFORM", strings);
    const TableEntry& load = newTransportSound(unit, false, strings);
    const TableEntry& unload = newTransportSound(unit, true, strings);
    EXPECT_EQ(strings.sounds.entries.size(), 4u);
    for (const TableEntry* entry : {&action, &load, &unload})
        EXPECT_EQ(entry->live, 1) << entry->id();

    ASSERT_EQ(strings.writeTable(0), 1);
    // The second write is compared with the first one, not with the hand-written start text.
    // Reading and writing again must then keep every byte, with all four entries in the file.
    const std::string first = test::readBytes(file);
    ASSERT_EQ(strings.readTable(0), 1);
    ASSERT_EQ(strings.writeTable(0), 1);
    EXPECT_EQ(test::readBytes(file), first);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace velmora
