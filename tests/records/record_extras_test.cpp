// What New and Delete do for a unit's sprite and sounds, a wonder's movie and a new
// advance: entries of the record's own, copied from the shown record, under identifiers
// a reload binds back to them, and removed by identity.

#include "core/recording_messages.h"
#include "records/record_extras.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>

namespace velmora {
namespace {

constexpr int kSpriteKind = static_cast<int>(TableKind::Sprites);
constexpr int kSoundKind = static_cast<int>(TableKind::Sounds);

// A unit list over real tables: UNIT_WARRIOR with its sprite and nine sounds, and the
// new unit UNIT_NEW_5 named but not yet given media.
class UnitMedia : public testing::Test {
protected:
    UnitMedia() : tables(paths, messages), units(messages, advances) {
        UnitRecord& warrior = add("UNIT_WARRIOR");
        warrior.spriteEntry = &entry(tables.sprites, "SPRITE_WARRIOR", "GU001.spr");
        for (int i = 0; i < UnitRecord::SoundCount; ++i) {
            const std::string key = UnitRecord::soundKey(static_cast<UnitRecord::Sound>(i));
            warrior.soundEntries[static_cast<std::size_t>(i)] =
                &entry(tables.sounds, key + "_WARRIOR", "warrior_" + std::to_string(i) + ".wav");
        }
        add("UNIT_NEW_5");
    }

    UnitRecord& add(const std::string& id) {
        UnitRecord& unit = units.append();
        unit.nameEntry = &names.emplace_back(id, "Name");
        return unit;
    }
    static TableEntry& entry(IdTable& table, std::string_view id, std::string_view value) {
        ++table.count;
        return table.entries.emplace_back(id, value);
    }
    UnitRecord& warrior() { return units.at(0); }
    UnitRecord& made() { return units.at(1); }

    GamePaths paths;
    RecordingMessages messages;
    StringTable tables;
    AdvanceList advances{messages};
    UnitList units;
    std::list<TableEntry> names;
};

TEST_F(UnitMedia, NewGivesCopiesOfTheShownUnitsEntriesUnderFreeIdentifiers) {
    // Left-overs under identifiers New proposes: the new entries must not take their names.
    entry(tables.sprites, "SPRITE_NEW_5", "old.spr");
    entry(tables.sounds, "SOUND_MOVE_NEW_5", "old.wav").live = 0;
    const int sprites = tables.sprites.count;
    const int sounds = tables.sounds.count;

    addOwnMedia(made(), warrior(), tables);
    ASSERT_NE(made().spriteEntry, nullptr);
    EXPECT_NE(made().spriteEntry, warrior().spriteEntry);
    EXPECT_EQ(made().spriteEntry->id(), "SPRITE_NEW_5_2");
    EXPECT_EQ(made().spriteEntry->value(), "GU001.spr");
    EXPECT_EQ(made().spriteEntry->live, 1);
    EXPECT_EQ(made().spriteId, "SPRITE_NEW_5_2");
    for (int i = 0; i < UnitRecord::SoundCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const std::string key = UnitRecord::soundKey(static_cast<UnitRecord::Sound>(i));
        SCOPED_TRACE(key);
        TableEntry* sound = made().soundEntries[slot];
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound, warrior().soundEntries[slot]);
        EXPECT_EQ(sound->id(), key == "SOUND_MOVE" ? "SOUND_MOVE_NEW_5_2" : key + "_NEW_5");
        EXPECT_EQ(sound->value(), "warrior_" + std::to_string(i) + ".wav");
        EXPECT_EQ(sound->live, 1);
        EXPECT_EQ(made().soundId(static_cast<UnitRecord::Sound>(i)), sound->id());
        // What linking after a reload binds the identifier to.
        EXPECT_EQ(tables.findTableEntry(sound->id(), kSoundKind), sound);
        EXPECT_EQ(warrior().soundEntries[slot]->id(), key + "_WARRIOR");
    }
    EXPECT_EQ(tables.findTableEntry(made().spriteId, kSpriteKind), made().spriteEntry);
    EXPECT_EQ(warrior().spriteEntry->id(), "SPRITE_WARRIOR");
    EXPECT_EQ(tables.sprites.count, sprites + 1);
    EXPECT_EQ(tables.sounds.count, sounds + 9);
}

TEST_F(UnitMedia, DeleteRemovesTheUnitsOwnEntriesByIdentity) {
    addOwnMedia(made(), warrior(), tables);
    // An entry the file holds twice under the new sprite's identifier, and a sound of the
    // new unit that a third unit's special action has come to use.
    TableEntry& lookAlike = entry(tables.sprites, made().spriteEntry->id(), "twin.spr");
    TableEntry* death = made().soundEntries[UnitRecord::Death];
    add("UNIT_THIRD").abilities.canReform.sound = death;
    const int sprites = tables.sprites.count;
    const int sounds = tables.sounds.count;
    const TableEntry* ownSprite = made().spriteEntry;

    removeOwnMedia(made(), units, tables);
    EXPECT_EQ(made().spriteEntry, nullptr);
    for (const TableEntry* sound : made().soundEntries)
        EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(tables.sprites.count, sprites - 1);
    EXPECT_EQ(tables.sounds.count, sounds - 8);
    for (const TableEntry& sprite : tables.sprites.entries)
        EXPECT_NE(&sprite, ownSprite);
    EXPECT_EQ(&tables.sprites.entries.back(), &lookAlike);
    EXPECT_EQ(tables.findTableEntry(death->id(), kSoundKind), death) << "still in use: kept";
    // The unit it was copied from keeps everything.
    EXPECT_EQ(tables.findTableEntry("SPRITE_WARRIOR", kSpriteKind), warrior().spriteEntry);
    for (const TableEntry* sound : warrior().soundEntries)
        EXPECT_EQ(tables.findTableEntry(sound->id(), kSoundKind), sound);
    EXPECT_EQ(tables.sounds.entries.size(), 10u);
}

TEST_F(UnitMedia, SpriteNewGivesTheUnitAFreshEntryOfItsOwn) {
    made().spriteEntry = warrior().spriteEntry;
    entry(tables.sprites, "SPRITE_NEW_5", "old.spr");
    TableEntry& fresh = newSprite(made(), tables);
    EXPECT_EQ(made().spriteEntry, &fresh);
    EXPECT_EQ(fresh.id(), "SPRITE_NEW_5_2");
    EXPECT_EQ(fresh.value(), "0");
    EXPECT_EQ(fresh.live, 1);
    EXPECT_EQ(made().spriteId, fresh.id());
    EXPECT_EQ(warrior().spriteEntry->id(), "SPRITE_WARRIOR");
    EXPECT_EQ(tables.sprites.count, 3);
}

// Wonders whose movie list is written and read back, as a save and a reload do.
class WonderMovie : public testing::Test {
protected:
    WonderMovie() : cwd(dir.path()) {
        wonders.movies.push_back(
            std::make_unique<MovieEntry>(MovieEntry{"WONDER_MOVIE_STONES", "stones.avi"}));
        wonders.movieCount = 1;
        for (const char* id : {"WONDER_STONES", "WONDER_NEW_2"}) {
            WonderRecord& wonder = wonders.append();
            wonder.nameEntry = &names.emplace_back(id, "Name");
        }
        stones().movieEntry = wonders.movies.front().get();
        stones().movieId = "WONDER_MOVIE_STONES";
    }
    WonderRecord& stones() { return wonders.at(0); }
    WonderRecord& made() { return wonders.at(1); }
    int reload() {
        if (!wonders.writeMovieList("movies.txt") || !wonders.readMovieList("movies.txt"))
            return 0;
        return wonders.resolveMovies();
    }

    test::TempDir dir;
    test::ScopedWorkingDirectory cwd;
    RecordingMessages messages;
    AdvanceList advances{messages};
    WonderList wonders{messages, advances};
    std::list<TableEntry> names;
};

TEST_F(WonderMovie, ANewWondersMovieIsItsOwnAndSurvivesAReload) {
    addOwnMovie(made(), stones(), wonders);
    ASSERT_NE(made().movieEntry, nullptr);
    EXPECT_NE(made().movieEntry, stones().movieEntry);
    EXPECT_EQ(made().movieEntry->id, "WONDER_MOVIE_NEW_2");
    EXPECT_EQ(made().movieId, "WONDER_MOVIE_NEW_2");
    EXPECT_EQ(made().movieEntry->fileName, "stones.avi");
    EXPECT_EQ(wonders.movieCount, 2);

    // The new wonder's own movie file stays its own through a save and a reload.
    made().movieEntry->fileName = "new wonder.avi";
    ASSERT_EQ(reload(), 1);
    EXPECT_EQ(made().movieEntry->fileName, "new wonder.avi");
    EXPECT_EQ(stones().movieEntry->fileName, "stones.avi");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WonderMovie, DeleteRemovesTheOwnMovieButNotASharedOne) {
    addOwnMovie(made(), stones(), wonders);
    WonderRecord& third = wonders.append();
    third.movieEntry = stones().movieEntry;
    removeOwnMovie(made(), wonders);
    EXPECT_EQ(made().movieEntry, nullptr);
    EXPECT_EQ(wonders.movieCount, 1);
    ASSERT_EQ(wonders.movies.size(), 1u);
    EXPECT_EQ(wonders.movies.front()->id, "WONDER_MOVIE_STONES");

    removeOwnMovie(third, wonders);
    EXPECT_EQ(wonders.movies.size(), 1u) << "the stones still show it";
    EXPECT_EQ(stones().movieEntry, wonders.movies.front().get());
}

TEST(NewAdvance, StartsWithoutDependentsAndWithTheCountAsPowerPoints) {
    RecordingMessages messages;
    AdvanceList advances(messages);
    AdvanceRecord& made = advances.append();
    UnitRecord unit;
    made.dependents = {&unit};
    made.powerPoints = 3;
    advances.recordCount = 88;
    settleNewAdvance(advances, made);
    EXPECT_TRUE(made.dependents.empty());
    EXPECT_EQ(made.powerPoints, 88);
}

} // namespace
} // namespace velmora
