/*
 * Tests the life of a unit list from text to records and back. A file is read into records that
 * keep sprites, sounds and advances as identifiers, linkMedia binds the first two to table
 * entries, and resolveAdvances turns the advance identifiers into pointers. The writer is then
 * checked against exact text and by reading its output again. The fixture class supplies tables
 * with known names in a known order, on which several tests rely when they take the first or last
 * entry or an advance by index.
 */
#include "core/game_paths.h"
#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/government.h"
#include "records/unit.h"
#include "tests/support/temp_dir.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {

// GoogleTest finds this function by argument-dependent lookup when it prints a failed comparison.
// It therefore stands in the namespace of FlagEntry and not in the unnamed one below.
void PrintTo(const FlagEntry& entry, std::ostream* os) {
    *os << entry.name;
    // The brackets show where a parameter begins and ends, so one with blanks inside can be told
    // from two.
    for (const std::string& param : entry.params)
        *os << " [" << param << "]";
}

namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Disk bytes in the game's text mode read back as the writer's "\n" text.
std::string withoutCarriageReturns(std::string bytes) {
    std::string out;
    for (char c : bytes) {
        // A lone carriage return is dropped just like one before a line feed, so a test that cares
        // about the line ends has to look at the raw bytes.
        if (c != '\r')
            out += c;
    }
    return out;
}

// A rule set's tables with every name the Units.txt fixture uses.
class UnitFileTest : public ::testing::Test {
protected:
    // The order of the entries matters. The none-entries come first in the sounds and effects,
    // where tests fetch or remove them from the front. SOUND_UNLOAD and SPRITE_SPY come last and
    // are taken from the back.
    UnitFileTest() {
        for (const char* id :
             {"SOUND_ID_NONE", "SOUND_SELECT", "SOUND_MOVE", "SOUND_ACK", "SOUND_CANT",
              "SOUND_ATTACK", "SOUND_WORK", "SOUND_VICTORY", "SOUND_DEATH", "SOUND_REFORM",
              "SOUND_NUKE", "SOUND_LOAD", "SOUND_UNLOAD"})
            tables.sounds.entries.emplace_back(id, "file.wav");
        for (const char* id : {"SPECEFFECT_NONE", "SPECEFFECT_REFORM", "SPECEFFECT_NUKE"})
            tables.effects.entries.emplace_back(id, "1");
        for (const char* id : {"SPRITE_SETTLER", "SPRITE_GALLEY", "SPRITE_SPY"})
            tables.sprites.entries.emplace_back(id, "sprite.spr");
        // Tests refer to these by index: sailing is 1, bronze working 2, navigation 3 and
        // espionage 4.
        for (const char* id : {"ADVANCE_AGRICULTURE", "ADVANCE_SAILING", "ADVANCE_BRONZE_WORKING",
                               "ADVANCE_NAVIGATION", "ADVANCE_ESPIONAGE"})
            advances.append().id = id;
        governments.append().id = "GOVERNMENT_MONARCHY";
    }

    std::string fixture() const { return std::string(VELMORA_TEST_DATA) + "/units/Units.txt"; }
    std::string file(std::string_view name) const { return (dir / name).string(); }

    // Reads without binding media or resolving advances, so identifiers can be examined even if
    // the tables don't know them. The list is a parameter because many tests need a fresh one.
    int readText(UnitList& list, const std::string& text) {
        writeBytes(dir / "Units.txt", text);
        return list.readUnitFile(file("Units.txt"), tables, governments);
    }

    // Reads, binds and resolves, as loading and validation do.
    void load(UnitList& list, const std::string& path) {
        // A failed assertion leaves this helper but not the test that called it. The read comes
        // first because the two later steps work on the identifiers it stores.
        ASSERT_EQ(list.readUnitFile(path, tables, governments), 1);
        ASSERT_EQ(list.linkMedia(tables), 1);
        list.resolveAdvances();
    }

    // The declaration order is the construction order. The string table needs paths and messages,
    // the governments need the advances, and the unit list needs messages and advances.
    TempDir dir;
    GamePaths paths;
    RecordingMessages messages;
    StringTable tables{paths, messages};
    AdvanceList advances{messages};
    GovernmentList governments{messages, advances};
    UnitList units{messages, advances};
};

// Expects both units to be bound to the same tables and advances. Sprites, sounds and advances are
// compared as pointers, so equal identifiers in two different tables would not pass.
void expectSameUnit(const UnitRecord& a, const UnitRecord& b) {
    SCOPED_TRACE(a.id);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.iconId, b.iconId);
    EXPECT_EQ(a.cost, b.cost);
    EXPECT_EQ(a.loadedFromFile, b.loadedFromFile);
    EXPECT_EQ(a.flags, b.flags);
    // The numbers are put into a vector so that one comparison covers them and a failure prints
    // both rows. A new number has to be added to both vectors at the same position.
    const std::vector<int> numbersA = {a.powerPoints,
                                       a.maxHp,
                                       a.attack,
                                       a.defense,
                                       a.zbRangeAttack,
                                       a.firepower,
                                       a.battlefieldRange,
                                       a.battlefieldRadius,
                                       a.visionRange,
                                       a.activeDefenseRange,
                                       a.electronicCombatFactor,
                                       a.maxMovement,
                                       a.fuel,
                                       a.foodHunger,
                                       a.shieldHunger};
    const std::vector<int> numbersB = {b.powerPoints,
                                       b.maxHp,
                                       b.attack,
                                       b.defense,
                                       b.zbRangeAttack,
                                       b.firepower,
                                       b.battlefieldRange,
                                       b.battlefieldRadius,
                                       b.visionRange,
                                       b.activeDefenseRange,
                                       b.electronicCombatFactor,
                                       b.maxMovement,
                                       b.fuel,
                                       b.foodHunger,
                                       b.shieldHunger};
    EXPECT_EQ(numbersA, numbersB);
    EXPECT_EQ(a.spriteEntry, b.spriteEntry);
    EXPECT_EQ(a.spriteId, b.spriteId);
    EXPECT_EQ(a.description, b.description);
    for (int i = 0; i < UnitRecord::SoundCount; ++i)
        EXPECT_EQ(a.soundId(static_cast<UnitRecord::Sound>(i)),
                  b.soundId(static_cast<UnitRecord::Sound>(i)));
    EXPECT_EQ(a.soundEntries, b.soundEntries);
    EXPECT_EQ(a.enablingAdvances, b.enablingAdvances);
    EXPECT_EQ(a.enablingAdvanceIds, b.enablingAdvanceIds);
    EXPECT_EQ(a.obsoleteAdvances, b.obsoleteAdvances);
    EXPECT_EQ(a.obsoleteAdvanceIds, b.obsoleteAdvanceIds);
    EXPECT_TRUE(a.abilities == b.abilities);
}

TEST_F(UnitFileTest, FixtureReadsIntoItsFields) {
    load(units, fixture());
    // An unknown flag gives a warning and nothing more: the unit and its flag entry are kept, and
    // the load succeeds.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Warning: unknown flags in UNIT_SPY"}));
    ASSERT_EQ(units.size(), 3);
    EXPECT_EQ(units.recordCount, 3);

    const UnitRecord& settler = units.at(0);
    EXPECT_EQ(settler.loadedFromFile, 1);
    EXPECT_EQ(settler.cost, 30);
    EXPECT_EQ(settler.maxMovement, 100);
    EXPECT_EQ(settler.visionRange, 2);
    EXPECT_EQ(settler.description, "Founds new cities");
    EXPECT_EQ(settler.iconId, "ICON_UNIT_SETTLER");
    EXPECT_EQ(settler.spriteEntry->id(), "SPRITE_SETTLER");
    EXPECT_EQ(settler.soundEntries[UnitRecord::Acknowledge]->id(), "SOUND_ACK");
    EXPECT_EQ(settler.abilities.size, 0);
    EXPECT_EQ(settler.abilities.canReform.effect->id(), "SPECEFFECT_REFORM");
    // NULL is kept as text like another identifier, but it names no advance, so the resolved list
    // stays empty.
    EXPECT_EQ(settler.obsoleteAdvanceIds, PackedStringList({"NULL"}));
    EXPECT_TRUE(settler.obsoleteAdvances.empty());

    const UnitRecord& galley = units.at(1);
    EXPECT_EQ(galley.attack, 1);
    EXPECT_EQ(galley.battlefieldRange, 1); // the default
    // Repeated ENABLING_ADVANCE lines add up in file order, here to advances 1 and 2.
    EXPECT_EQ(galley.enablingAdvances,
              (std::vector<AdvanceRecord*>{&advances.at(1), &advances.at(2)}));
    EXPECT_EQ(galley.abilities.transportCapacity, 2);
    EXPECT_EQ(galley.abilities.transportSounds[0]->id(), "SOUND_LOAD");
    EXPECT_EQ(galley.abilities.transportSounds[1]->id(), "SOUND_UNLOAD");
    EXPECT_EQ(galley.abilities.visibilityCanSee, (std::vector<int>{1, 12}));
    EXPECT_EQ(galley.abilities.governmentTypes,
              (std::vector<GovernmentRecord*>{&governments.at(0)}));

    const UnitRecord& spy = units.at(2);
    // An unknown word keeps its place and parameters among the flags. The parameter with a blank
    // in it stays in one piece.
    EXPECT_EQ(spy.flags.back(), FlagEntry("FLIES_BACKWARDS", {"3", "with blanks"}));
    EXPECT_EQ(spy.abilities.causeUnhappinessAmount, 2.0f);
    EXPECT_EQ(spy.abilities.causeUnhappinessTurns, 5.0f);
    // The enabling advances have the units as dependents, the obsolete ones not.
    EXPECT_EQ(advances.at(4).dependents, (std::vector<RuleRecord*>{&units.at(2)}));
    EXPECT_TRUE(advances.at(3).dependents.empty());
}

// The fixture may be laid out differently from what the writer produces, so bytes are compared
// between two written files. The comparison of units in between shows that nothing was lost in the
// first write.
TEST_F(UnitFileTest, WrittenFileReadsBackAndWritesTheSameBytes) {
    load(units, fixture());
    ASSERT_EQ(units.writeUnitFile(file("first.txt")), 1);

    UnitList again(messages, advances);
    // The second list goes through binding and resolving too, since expectSameUnit compares
    // pointers and the second write needs them.
    load(again, file("first.txt"));
    ASSERT_EQ(again.size(), units.size());
    for (int i = 0; i < units.size(); ++i)
        expectSameUnit(units.at(i), again.at(i));

    ASSERT_EQ(again.writeUnitFile(file("second.txt")), 1);
    EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
}

// A description typed with a double quote must not open a quote that swallows the rest
// of the file: it is written as the blank reading makes of it.
TEST_F(UnitFileTest, TypedQuotesDoNotSwallowTheUnitsAfterThem) {
    load(units, fixture());
    const int count = units.size();
    // With a single unit the last one would be the edited one, and the check at the end would
    // prove nothing about the units after it.
    ASSERT_GE(count, 2);
    // The quote in 12" gun becomes a blank, which together with the blank already there makes the
    // two blanks expected below.
    units.at(0).description = "12\" gun";
    ASSERT_EQ(units.writeUnitFile(file("out.txt")), 1);
    UnitList again(messages, advances);
    load(again, file("out.txt"));
    ASSERT_EQ(again.size(), count);
    EXPECT_EQ(again.at(0).description, "12  gun");
    // The last unit is compared in full, because an open quote would have taken its text into the
    // description.
    expectSameUnit(units.at(count - 1), again.at(count - 1));
}

// The record is filled by hand and never bound to the tables. The writer therefore has to fall
// back on the sprite and sound identifiers stored as text.
TEST_F(UnitFileTest, WriterPutsBlankLinesWhereTheGameHasThem) {
    UnitRecord& unit = units.append();
    unit.id = "UNIT_WARRIOR";
    unit.cost = 10;
    unit.attack = 1;
    unit.defense = 2;
    unit.iconId = "ICON_UNIT_WARRIOR";
    unit.spriteId = "SPRITE_WARRIOR";
    unit.description = "DESCRIPTION_UNIT_WARRIOR";
    for (int i = 0; i < UnitRecord::SoundCount; ++i)
        unit.setSoundId(static_cast<UnitRecord::Sound>(i), "SOUND_X");
    // One sound differs from the rest, so a sound written under the wrong key would show.
    unit.setSoundId(UnitRecord::Death, "SOUND_DEATH");
    // Only the pointers are set, not the identifiers. That both advances appear in the output
    // shows that the writer goes by the pointers.
    unit.enablingAdvances = {&advances.at(0), &advances.at(1)};
    unit.flags = {FlagEntry("MOVEMENT_TYPE_LAND"), FlagEntry("CAN_REFORM", {"S", "E"})};
    units.recordCount = 1;

    ASSERT_EQ(units.writeUnitFile(file("out.txt")), 1);
    const std::string bytes = readBytes(dir / "out.txt");
    // This looks at the raw bytes, because the comparison below removes the carriage returns. The
    // text has blank lines, and written with bare line feeds these would put two of them side by
    // side.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos) << "every line end is CR LF";
    // Fields not set above show the defaults of a new record: both battlefield values, the vision
    // range and the movement are 1, the others 0. A unit with no obsolete advance still gets one
    // line with NULL. On flag lines a separator follows the last parameter as well.
    EXPECT_EQ(withoutCarriageReturns(bytes),
              "1\n\n"
              "UNIT_WARRIOR\n{\n"
              "SHIELD_COST \t 10\n"
              "POWER_POINTS \t 0\n"
              "MAX_HP \t 0\n"
              "ATTACK \t 1\n"
              "DEFENSE \t 2\n"
              "FIREPOWER \t 0\n"
              "ZB_RANGE_ATTACK \t 0\n\n"
              "BATTLEFIELD_RANGE \t 1\n"
              "BATTLEFIELD_RADIUS \t 1\n\n"
              "VISION_RANGE \t 1\n\n"
              "ACTIVE_DEFENSE_RANGE \t 0\n"
              "ELECTRONIC_COMBAT_FACTOR \t 0\n\n"
              "MAX_MOVEMENT \t 1\n"
              "FUEL \t 0\n\n"
              "SHIELD_HUNGER \t 0\n"
              "FOOD_HUNGER \t 0\n\n"
              "DEFAULT_SPRITE \t SPRITE_WARRIOR\n"
              "DEFAULT_ICON \t ICON_UNIT_WARRIOR\n"
              "DESCRIPTION \t DESCRIPTION_UNIT_WARRIOR\n\n"
              "SOUND_SELECT1 \t SOUND_X\n"
              "SOUND_SELECT2 \t SOUND_X\n"
              "SOUND_MOVE \t SOUND_X\n"
              "SOUND_ACKNOWLEDGE \t SOUND_X\n"
              "SOUND_CANTMOVE \t SOUND_X\n"
              "SOUND_ATTACK \t SOUND_X\n"
              "SOUND_WORK \t SOUND_X\n"
              "SOUND_VICTORY \t SOUND_X\n"
              "SOUND_DEATH \t SOUND_DEATH\n"
              "ENABLING_ADVANCE \t ADVANCE_AGRICULTURE\n"
              "ENABLING_ADVANCE \t ADVANCE_SAILING\n"
              "OBSOLETE_ADVANCE \t NULL\n"
              "\n############## special flags #############################\n"
              "MOVEMENT_TYPE_LAND \t \n"
              "CAN_REFORM \t S \t E \t \n"
              "}\n\n### UNIT DONE ###\n\n"
              "\n### ALL UNITS DONE ###\n"
              "\n#  File maintained by Velmora\n");
}

TEST_F(UnitFileTest, WriterUsesTheBoundEntriesAndKeptTextsForMissingOnes) {
    ASSERT_EQ(readText(units, "1\nU\n{\nDEFAULT_SPRITE SPRITE_SPY\nDESCRIPTION \" \"\n"
                              "PLANT_NUKE 0.5 0.1 NO_SUCH_SOUND SPECEFFECT_NUKE\n}\n"),
              1);
    UnitRecord& unit = units.at(0);
    // The last sprite is SPRITE_SPY and the last sound SOUND_UNLOAD. The sound key was not in the
    // text, so its name in the output can only come from the bound entry.
    unit.spriteEntry = &tables.sprites.entries.back();
    unit.soundEntries[UnitRecord::Move] = &tables.sounds.entries.back();
    // Rebuilds the entries from the parsed abilities. This is why the name NO_SUCH_SOUND from the
    // text no longer appears in the PLANT_NUKE line below.
    unit.buildFlags();
    ASSERT_EQ(units.writeUnitFile(file("out.txt")), 1);
    const std::string text = withoutCarriageReturns(readBytes(dir / "out.txt"));
    EXPECT_NE(text.find("DEFAULT_SPRITE \t SPRITE_SPY\n"), std::string::npos);
    EXPECT_NE(text.find("DEFAULT_ICON \t \"\"\n"), std::string::npos);
    // A description of a single blank is written as an empty quoted value, so it comes back as an
    // empty string and not as the blank.
    EXPECT_NE(text.find("DESCRIPTION \t \"\"\n\n"), std::string::npos);
    EXPECT_NE(text.find("SOUND_MOVE \t SOUND_UNLOAD\n"), std::string::npos);
    EXPECT_NE(text.find("SOUND_SELECT1 \t \"\"\n"), std::string::npos);
    // The sound was not found, so the effect was never looked up: both are written as
    // the none-identifiers.
    EXPECT_NE(text.find("PLANT_NUKE \t 0.5 \t 0.1 \t SOUND_ID_NONE \t SPECEFFECT_NONE \t \n"),
              std::string::npos);

    // What was written reads back: a blank value does not swallow the next key.
    UnitList back(messages, advances);
    ASSERT_EQ(back.readUnitFile(file("out.txt"), tables, governments), 1);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.at(0).description, "");
    EXPECT_EQ(back.at(0).iconId, "");
    // A sound written as an empty quoted value reads back empty. This differs from the single
    // blank that a sound has when its key did not occur in the file.
    EXPECT_EQ(back.at(0).soundId(UnitRecord::Select1), "");
    EXPECT_EQ(back.at(0).soundId(UnitRecord::Move), "SOUND_UNLOAD");
    EXPECT_EQ(back.at(0).abilities.plantNuke.sound->id(), "SOUND_ID_NONE");
}

TEST_F(UnitFileTest, ReaderEdgeCases) {
    struct Case {
        const char* what;
        const char* text;
        int result;
        // Left null where the result alone is tested; the loop checks for that before calling it.
        std::function<void(const UnitList&)> check;
    };
    const Case cases[] = {
        {"a unit on one line", "1\nUNIT_A SHIELD_COST 10 }\n", 1,
         [](const UnitList& list) {
             // The opening brace may be left out: the words after the identifier are read as the
             // body. Fields not named keep their defaults, and a sprite that was not read is a
             // single blank, not an empty string.
             ASSERT_EQ(list.size(), 1);
             EXPECT_EQ(list.at(0).cost, 10);
             EXPECT_EQ(list.at(0).visionRange, 1);
             EXPECT_EQ(list.at(0).spriteId, " ");
             EXPECT_TRUE(list.at(0).flags.empty());
         }},
        {"a value on the line after its key", "1\nU {\nSHIELD_COST\n\n25\nDESCRIPTION\nD_U\n}", 1,
         [](const UnitList& list) {
             // Line ends between a key and its value are skipped, even several. For flags a line
             // end does matter, since it ends their parameters.
             EXPECT_EQ(list.at(0).cost, 25);
             EXPECT_EQ(list.at(0).description, "D_U");
         }},
        {"a flag and the closing brace on one line", "1\nU {\nCAN_EXPEL_POP }\n", 1,
         [](const UnitList& list) {
             EXPECT_EQ(list.at(0).flags, (std::vector<FlagEntry>{FlagEntry("CAN_EXPEL_POP")}));
             EXPECT_EQ(list.at(0).abilities.canExpelPop, 1);
         }},
        {"a flag's parameters end at the brace", "2\nU {\nBONUS_FOOD 3 } NEXT_UNIT }\n", 1,
         [](const UnitList& list) {
             // The brace ends both the parameters and the unit, and the next word on the same line
             // is already the next identifier.
             ASSERT_EQ(list.size(), 2);
             EXPECT_EQ(list.at(0).flags, (std::vector<FlagEntry>{FlagEntry("BONUS_FOOD", {"3"})}));
             EXPECT_EQ(list.at(1).id, "NEXT_UNIT");
         }},
        {"two enabling advances and NULL",
         "1\nU {\nENABLING_ADVANCE A\nENABLING_ADVANCE\nB\nOBSOLETE_ADVANCE NULL\n}\n", 1,
         [](const UnitList& list) {
             // Advance keys collect their values, unlike number and text keys, where a repeated
             // key replaces the earlier value.
             EXPECT_EQ(list.at(0).enablingAdvanceIds, PackedStringList({"A", "B"}));
             EXPECT_EQ(list.at(0).obsoleteAdvanceIds, PackedStringList({"NULL"}));
         }},
        {"a repeated key keeps its last value",
         "1\nU { ATTACK 1 ATTACK 4 DEFAULT_ICON I1 "
         "DEFAULT_ICON I2 }",
         1,
         [](const UnitList& list) {
             EXPECT_EQ(list.at(0).attack, 4);
             EXPECT_EQ(list.at(0).iconId, "I2");
         }},
        {"sound keys in any order, each into its own sound",
         "1\nU {\nSOUND_DEATH SOUND_ID_DEATH_OF_A_LONG_NAMED_UNIT\nSOUND_SELECT1 S1\n"
         "SOUND_WORK \"\"\nSOUND_MOVE SOUND_ID_MOVE_ALSO_LONG\nSOUND_MOVE SOUND_ID_MOVED\n}",
         1,
         [](const UnitList& list) {
             const UnitRecord& unit = list.at(0);
             EXPECT_EQ(unit.soundId(UnitRecord::Death), "SOUND_ID_DEATH_OF_A_LONG_NAMED_UNIT");
             EXPECT_EQ(unit.soundId(UnitRecord::Select1), "S1");
             EXPECT_EQ(unit.soundId(UnitRecord::Work), "");
             EXPECT_EQ(unit.soundId(UnitRecord::Move), "SOUND_ID_MOVED") << "the last one read";
             // The sounds whose keys are absent must still hold the single blank. This would catch
             // a value stored under a neighbouring sound, and it differs from SOUND_WORK, which
             // was read as empty.
             for (UnitRecord::Sound unread :
                  {UnitRecord::Select2, UnitRecord::Acknowledge, UnitRecord::CantMove,
                   UnitRecord::Attack, UnitRecord::Victory})
                 EXPECT_EQ(unit.soundId(unread), " ") << UnitRecord::soundKey(unread);
         }},
        {"a word starting like a sound key is a flag", "1\nU {\nSOUND_SELECT3 X\n}", 1,
         [](const UnitList& list) {
             // Sound keys are matched as whole words, so SOUND_SELECT3 falls through to the flags
             // and leaves the first select sound unread.
             EXPECT_EQ(list.at(0).flags,
                       (std::vector<FlagEntry>{FlagEntry("SOUND_SELECT3", {"X"})}));
             EXPECT_EQ(list.at(0).soundId(UnitRecord::Select1), " ");
         }},
        {"a sound key at the end keeps the sounds read before",
         "1\nU { SOUND_ATTACK A SOUND_VICTORY", 0,
         [](const UnitList& list) {
             // The failure comes when SOUND_VICTORY finds no value. The unit stays in the list
             // with what was read up to then.
             ASSERT_EQ(list.size(), 1);
             EXPECT_EQ(list.at(0).soundId(UnitRecord::Attack), "A");
             EXPECT_EQ(list.at(0).soundId(UnitRecord::Victory), " ");
         }},
        {"an opening brace anywhere", "1\nU\nATTACK 2 {\n{\nDEFENSE 3\n}", 1,
         [](const UnitList& list) {
             // Opening braces are skipped and not counted, so two of them need only one closing
             // brace. Terrain bodies differ here, because their reader keeps count of the depth.
             EXPECT_EQ(list.at(0).attack, 2);
             EXPECT_EQ(list.at(0).defense, 3);
             EXPECT_TRUE(list.at(0).flags.empty());
         }},
        {"only the count", "0", 1, [](const UnitList& list) { EXPECT_EQ(list.size(), 0); }},
        {"an empty file", "", 0, [](const UnitList& list) { EXPECT_EQ(list.size(), 0); }},
        {"only blank lines", "\n\n  \n", 0, nullptr},
        {"no count", "U { }", 0, nullptr},
        {"a number key without a number", "1\nU { ATTACK strong }", 0,
         [](const UnitList& list) { EXPECT_EQ(list.size(), 1); }},
        {"a text key at the end", "1\nU { DESCRIPTION", 0, nullptr},
        {"an advance key at the end", "1\nU { ENABLING_ADVANCE\n", 0, nullptr},
        {"an identifier alone", "1\nU\n", 0,
         [](const UnitList& list) { EXPECT_EQ(list.at(0).id, "U"); }},
        {"a flag line to the end of the file", "2\nA { }\nB {\nCAN_EXPEL_POP 1 2", 0,
         [](const UnitList& list) {
             // The first unit was closed and is marked as loaded. The second ran into the end of
             // the file, so it lacks the mark but keeps its flag with both parameters.
             ASSERT_EQ(list.size(), 2);
             EXPECT_EQ(list.at(0).loadedFromFile, 1);
             EXPECT_EQ(list.at(1).loadedFromFile, 0);
             EXPECT_EQ(list.at(1).flags,
                       (std::vector<FlagEntry>{FlagEntry("CAN_EXPEL_POP", {"1", "2"})}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case keeps units from an earlier text out of the counts.
        UnitList list(messages, advances);
        EXPECT_EQ(readText(list, c.text), c.result);
        if (c.check)
            c.check(list);
    }
}

TEST_F(UnitFileTest, CountAndUnknownFlagWarnings) {
    // The number at the top is compared with the units found and does not decide how many are
    // read. The huge value would also expose a reader that reserved memory by it.
    EXPECT_EQ(readText(units, "2000000000\nU { FLIES_BACKWARDS 1\nX\n}\nV { }\n"), 1);
    // U has two unknown words but gives one warning. The warning about the number comes last, as
    // the units have to be read before they can be counted.
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Warning: unknown flags in U",
                                        "Warning:\nNumber at the top of Units.txt is wrong!"}));
    EXPECT_EQ(units.recordCount, 2);

    // The unknown words stay and are written back as they were.
    ASSERT_EQ(units.writeUnitFile(file("out.txt")), 1);
    const std::string text = withoutCarriageReturns(readBytes(dir / "out.txt"));
    // The corrected count is what gets written, not the number the file came with.
    EXPECT_EQ(text.substr(0, 3), "2\n\n");
    EXPECT_NE(text.find("\nFLIES_BACKWARDS \t 1 \t \nX \t \n}"), std::string::npos);
}

TEST_F(UnitFileTest, MissingFileLeavesTheListAsItWas) {
    units.append().id = "KEPT";
    units.recordCount = 1;
    // An absent file is treated as success and raises no message, so a caller can't tell from the
    // result that nothing was read.
    EXPECT_EQ(units.readUnitFile(file("absent.txt"), tables, governments), 1);
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.at(0).id, "KEPT");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UnitFileTest, WritingIntoAMissingFolderFails) {
    // The writer returns 0 and leaves it to the caller to notice; the folder is not created.
    EXPECT_EQ(units.writeUnitFile(file("no_folder/Units.txt")), 0);
}

// Cuts the fixture at many places and checks that the units read form a correct beginning of the
// full list.
TEST_F(UnitFileTest, EveryTruncationOfTheFixtureKeepsTheUnitsRead) {
    const std::string whole = readBytes(fixture());
    const std::vector<std::string> ids = {"UNIT_SETTLER", "UNIT_GALLEY", "UNIT_SPY"};
    // Every third byte, so that cuts fall inside words, between words and at line ends.
    for (std::size_t cut = 0; cut < whole.size(); cut += 3) {
        UnitList list(messages, advances);
        const int result = readText(list, whole.substr(0, cut));
        ASSERT_LE(list.size(), 3) << cut;
        for (int i = 0; i < list.size(); ++i) {
            // A cut inside an identifier leaves a shorter one, so both sides are trimmed to the
            // shorter length. With UNIT_GA read, for instance, the expected UNIT_GALLEY is cut to
            // seven characters as well.
            ASSERT_EQ(list.at(i).id.substr(0, ids[i].size()),
                      ids[i].substr(0, list.at(i).id.size()))
                << cut;
        }
        // Only a file cut between records (or inside a comment) reads as a whole.
        if (result == 1 && list.size() > 0) {
            // Success must mean that the last unit was closed. A reader that took the end of the
            // file for a closing brace would fail here.
            ASSERT_EQ(list.at(list.size() - 1).loadedFromFile, 1) << cut;
        }
    }
}

TEST_F(UnitFileTest, HugeFlagListsAreKeptWholeAndWrittenBack) {
    std::string text = "1\nU {\nX";
    for (int i = 0; i < 10000; ++i)
        text += " p" + std::to_string(i);
    text += "\n";
    // Repeated flags are not merged. With the X line they make 100001 entries, while the ability
    // they stand for is simply 1.
    for (int i = 0; i < 100000; ++i)
        text += "NO_SLAVES\n";
    text += "}\n";
    ASSERT_EQ(readText(units, text), 1);
    const UnitRecord& unit = units.at(0);
    ASSERT_EQ(unit.flagCount(), 100001);
    EXPECT_EQ(unit.flags[0].paramCount(), 10000);
    EXPECT_EQ(unit.flags[0].params.back(), "p9999");
    EXPECT_EQ(unit.abilities.noSlaves, 1);

    ASSERT_EQ(units.writeUnitFile(file("out.txt")), 1);
    UnitList back(messages, advances);
    ASSERT_EQ(back.readUnitFile(file("out.txt"), tables, governments), 1);
    // The media need not be linked for this comparison, because the entries are kept and written
    // as words.
    EXPECT_EQ(back.at(0).flags, unit.flags);
}

TEST_F(UnitFileTest, LinkMediaNeedsTheNoneEntries) {
    ASSERT_EQ(units.readUnitFile(fixture(), tables, governments), 1);
    // Reading the fixture warns about an unknown flag, and that warning must not mix with the
    // messages checked below.
    messages.shown.clear();

    StringTable bare(paths, messages);
    bare.effects = tables.effects;
    bare.sprites = tables.sprites;
    // The table has no sounds, so the check for the sound none-entry fails. Once the sounds are
    // added, the first effect is removed and the same call fails on the effect instead. The two
    // messages gather in this order.
    EXPECT_EQ(units.linkMedia(bare), 0);
    bare.sounds = tables.sounds;
    bare.effects.entries.pop_front();
    EXPECT_EQ(units.linkMedia(bare), 0);
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Error: SOUND_ID_NONE must exist in sounds.txt",
                                        "Error: SPECEFFECT_NONE must exist in speceffectID.txt"}));
}

TEST_F(UnitFileTest, LinkMediaFailsOnAMissingSpriteOrSound) {
    ASSERT_EQ(units.readUnitFile(fixture(), tables, governments), 1);
    messages.shown.clear();

    // The last unit's sprite is missing.
    tables.sprites.entries.pop_back();
    EXPECT_EQ(units.linkMedia(tables), 0);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Could not find sprite SPRITE_SPY"}));
    // The sprite is put back so that the next failure can only be caused by the sound.
    tables.sprites.entries.emplace_back("SPRITE_SPY", "spy.spr");

    // A missing unit sound fails without a word.
    messages.shown.clear();
    // A single blank is what a sound holds when its key was not in the file, and no table entry
    // has that name.
    units.at(2).setSoundId(UnitRecord::Attack, " ");
    EXPECT_EQ(units.linkMedia(tables), 0);
    EXPECT_TRUE(messages.shown.empty());

    // A unit without DEFAULT_SPRITE names the blank.
    UnitList list(messages, advances);
    ASSERT_EQ(readText(list, "1\nU { }"), 1);
    EXPECT_EQ(list.linkMedia(tables), 0);
    // The two blanks at the end are one from the message and one that is the unread sprite
    // identifier itself.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Could not find sprite  "}));
}

TEST_F(UnitFileTest, LinkMediaFillsMissingActionSoundsWithTheNoneEntries) {
    // The references stay valid because nothing is removed from these tables in this test. They
    // allow a check that the fillers are the none-entries themselves and not entries with the same
    // name.
    TableEntry& soundNone = tables.sounds.entries.front();
    TableEntry& effectNone = tables.effects.entries.front();
    UnitList empty(messages, advances);
    // Without units nothing is filled in, and the none-entry keeps its live mark of 1. After the
    // second call, where it has served as a filler, the mark is 0.
    EXPECT_EQ(empty.linkMedia(tables), 1);
    EXPECT_EQ(soundNone.live, 1);

    ASSERT_EQ(units.readUnitFile(fixture(), tables, governments), 1);
    // An action whose sound the table lacks, and a transport line without its second sound.
    UnitRecord& settler = units.at(0);
    // The entries are added after the read, and linkMedia alone is called. The abilities checked
    // below must therefore have been taken from the flags again during that call.
    settler.flags.push_back(FlagEntry("NUCLEAR_ATTACK", {"NO_SUCH", "SPECEFFECT_NUKE"}));
    settler.flags.push_back(FlagEntry("TRANSPORT_CAPACITY", {"1"}));
    settler.flags.push_back(FlagEntry("SOUND_LOAD"));
    ASSERT_EQ(units.linkMedia(tables), 1);
    const UnitFlags& abilities = settler.abilities;
    EXPECT_EQ(abilities.canReform.sound->id(), "SOUND_REFORM");
    EXPECT_EQ(abilities.nuclearAttack.sound, &soundNone);
    // The effect is found even though the sound of the same action is not. Each of the two is
    // replaced separately.
    EXPECT_EQ(abilities.nuclearAttack.effect->id(), "SPECEFFECT_NUKE");
    EXPECT_EQ(abilities.revolution.effect, &effectNone);
    EXPECT_EQ(abilities.transportSounds[0]->id(), "SOUND_LOAD");
    // Only SOUND_LOAD was given, so the first of the two transport sounds is bound by its name and
    // the second gets the filler.
    EXPECT_EQ(abilities.transportSounds[1], &soundNone);
    EXPECT_EQ(soundNone.live, 0);
    EXPECT_EQ(effectNone.live, 0);
    EXPECT_EQ(units.at(2).abilities.plantNuke.sound->id(), "SOUND_NUKE");
}

TEST_F(UnitFileTest, LinkMediaTakesTheFirstEntryOfAnIdentifier) {
    // The doubles are placed on opposite sides: the new sprite goes in front and wins, while the
    // new sound goes to the back and loses to the one with file.wav.
    tables.sprites.entries.emplace_front("SPRITE_GALLEY", "first.spr");
    tables.sounds.entries.emplace_back("SOUND_MOVE", "second.wav");
    load(units, fixture());
    EXPECT_EQ(units.at(1).spriteEntry, &tables.sprites.entries.front());
    EXPECT_EQ(units.at(1).soundEntries[UnitRecord::Move]->value(), "file.wav");
}

// The result is 1 when an identifier is referenced once or not at all, and 0 when it is used more
// often. The number after the identifier selects the kind: 0 for sounds, 1 for effects and 2 for
// sprites.
TEST_F(UnitFileTest, ReferencesAreCountedPerKind) {
    load(units, fixture());
    EXPECT_EQ(units.referencedAtMostOnce("SPRITE_SPY", 2, true), 1);
    EXPECT_EQ(units.referencedAtMostOnce("SOUND_SELECT", 0, true), 0);
    EXPECT_EQ(units.referencedAtMostOnce("SOUND_LOAD", 0, true), 1);
    EXPECT_EQ(units.referencedAtMostOnce("SOUND_NUKE", 0, true), 1);
    EXPECT_EQ(units.referencedAtMostOnce("SPECEFFECT_NUKE", 1, true), 1);
    // The reform effect serves the settler's reform and the spy's unhappiness action.
    EXPECT_EQ(units.referencedAtMostOnce("SPECEFFECT_REFORM", 1, true), 0);
    // Looked up as a sound, the same name has no reference, and none counts as at most once.
    EXPECT_EQ(units.referencedAtMostOnce("SPECEFFECT_REFORM", 0, true), 1);
    // The none-entries fill many actions; filled in, they no longer count as chosen.
    EXPECT_EQ(units.referencedAtMostOnce("SOUND_ID_NONE", 0, true), 0);
    // Only the last argument differs from the line before, and it turns the many filled-in uses
    // into a result of 1.
    EXPECT_EQ(units.referencedAtMostOnce("SOUND_ID_NONE", 0, false), 1);
}

TEST_F(UnitFileTest, AdvancesResolveAndUnlink) {
    ASSERT_EQ(readText(units,
                       "1\nU { ENABLING_ADVANCE ADVANCE_SAILING ENABLING_ADVANCE GONE "
                       "ENABLING_ADVANCE ADVANCE_SAILING OBSOLETE_ADVANCE ADVANCE_NAVIGATION }"),
              1);
    units.resolveAdvances();
    UnitRecord& unit = units.at(0);
    // The repeated advance stays twice in the list of the unit and the unknown one is skipped. In
    // the dependents of that advance the unit still appears once.
    EXPECT_EQ(unit.enablingAdvances,
              (std::vector<AdvanceRecord*>{&advances.at(1), &advances.at(1)}));
    EXPECT_EQ(unit.obsoleteAdvances, (std::vector<AdvanceRecord*>{&advances.at(3)}));
    EXPECT_EQ(advances.at(1).dependents, (std::vector<RuleRecord*>{&unit}));
    // An obsolete advance is resolved to a pointer like an enabling one, but it does not list the
    // unit as a dependent.
    EXPECT_TRUE(advances.at(3).dependents.empty());

    units.resolveAdvances(); // again: nothing doubles
    EXPECT_EQ(unit.enablingAdvances.size(), 2u);
    EXPECT_EQ(advances.at(1).dependentCount(), 1);

    // An identifier naming no advance is dropped at the next write.
    ASSERT_EQ(units.writeUnitFile(file("out.txt")), 1);
    const std::string text = withoutCarriageReturns(readBytes(dir / "out.txt"));
    EXPECT_EQ(text.find("GONE"), std::string::npos);
    EXPECT_NE(text.find("ENABLING_ADVANCE \t ADVANCE_SAILING\nENABLING_ADVANCE \t ADVANCE_SAILING\n"
                        "OBSOLETE_ADVANCE \t ADVANCE_NAVIGATION\n"),
              std::string::npos);

    // Unlinking drops the pointers and keeps the three identifiers, including the one that names
    // no advance. They are what a later resolve would work from.
    units.unlinkAdvances();
    EXPECT_TRUE(unit.enablingAdvances.empty());
    EXPECT_TRUE(unit.obsoleteAdvances.empty());
    EXPECT_EQ(unit.enablingAdvanceIds.size(), 3u);
}

TEST_F(UnitFileTest, CopyTakesEverythingIntoTheUnitsOwnEntries) {
    load(units, fixture());
    const UnitRecord& galley = units.at(1);

    // The copy begins with entries of its own for the sprite and one sound. The test shows that
    // copyFrom writes into these and does not redirect the pointers to those of the source.
    TableEntry ownSprite("SPRITE_NEW", "new.spr");
    std::array<TableEntry, UnitRecord::SoundCount> ownSounds;
    UnitRecord copy;
    copy.id = "UNIT_NEW";
    // The old identifier has to be replaced by those of the source, so an implementation that
    // appended them would fail.
    copy.enablingAdvanceIds = {"STALE"};
    copy.spriteEntry = &ownSprite;
    copy.soundEntries[UnitRecord::Move] = &ownSounds[UnitRecord::Move];
    copy.copyFrom(galley);

    EXPECT_EQ(copy.id, "UNIT_GALLEY");
    EXPECT_EQ(copy.loadedFromFile, 0);
    EXPECT_EQ(copy.cost, galley.cost);
    EXPECT_EQ(copy.attack, galley.attack);
    EXPECT_EQ(copy.description, galley.description);
    EXPECT_EQ(copy.flags, galley.flags);
    EXPECT_TRUE(copy.abilities == galley.abilities);
    EXPECT_EQ(copy.spriteEntry, &ownSprite);
    EXPECT_EQ(ownSprite.id(), "SPRITE_GALLEY");
    EXPECT_EQ(ownSounds[UnitRecord::Move].id(), "SOUND_MOVE");
    // The copy had no entry for this sound, so the pointer stays null. The identifier is copied
    // nevertheless, as the loop below shows.
    EXPECT_EQ(copy.soundEntries[UnitRecord::Death], nullptr);
    for (int i = 0; i < UnitRecord::SoundCount; ++i) {
        const auto sound = static_cast<UnitRecord::Sound>(i);
        EXPECT_EQ(copy.soundId(sound), galley.soundId(sound)) << UnitRecord::soundKey(sound);
    }
    // Advance pointers are copied as they are, since advances are shared between units and not
    // owned by them as the sprite and sound entries are here.
    EXPECT_EQ(copy.enablingAdvances, galley.enablingAdvances);
    EXPECT_EQ(copy.enablingAdvanceIds,
              PackedStringList({"ADVANCE_SAILING", "ADVANCE_BRONZE_WORKING"}));
    EXPECT_EQ(copy.obsoleteAdvanceIds, PackedStringList({"ADVANCE_NAVIGATION"}));
}

} // namespace
} // namespace velmora
