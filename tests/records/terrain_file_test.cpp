// terrain.txt: the brace depth, the type line and TERRAIN_CAN_DIE written from the
// record's fields, transforms only with their advance, and broken input.

#include "core/recording_messages.h"
#include "records/advance.h"
#include "records/terrain.h"
#include "tests/support/temp_dir.h"
#include "tests/support/token_soup.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::readBytes;
using test::writeBytes;

// A temporary directory holding the terrain fixture, and the two advances its transforms are
// resolved against. The tests read and write there by bare file name, then compare records,
// messages or raw bytes.
class TerrainFile : public ::testing::Test {
protected:
    // The guard is built from the directory's path, which works because dir is declared before
    // cwd.
    TerrainFile() : cwd(dir.path()) {
        test::copyFixture("terrain", dir.path());
        for (const char* id : {"ADVANCE_AGRICULTURE", "ADVANCE_EXPLOSIVES"})
            advances.append().id = id;
    }

    // Puts the text into case.txt and reads it into the shared list, returning the reader's
    // result: 1 for success, 0 for broken grammar. A successful read replaces the records already
    // there, which the tests calling this in a loop rely on.
    int readText(const std::string& text) {
        writeBytes(dir / "case.txt", text);
        return list.readTerrainFile("case.txt", strings);
    }

    // The order matters: the guard needs the directory, strings needs paths and messages, and list
    // needs messages and advances. Destruction runs the other way, so the guard goes before the
    // directory.
    test::TempDir dir;
    test::ScopedWorkingDirectory cwd;
    RecordingMessages messages;
    GamePaths paths;
    StringTable strings{paths, messages};
    AdvanceList advances{messages};
    TerrainList list{messages, advances};
};

// The icon and the transforms end up in fields alone, while the type word and TERRAIN_CAN_DIE are
// found both in a field and among the flags.
TEST_F(TerrainFile, ReadsTheTypeWordAndCanDieAsFlagEntries) {
    ASSERT_EQ(list.readTerrainFile("terrain.txt", strings), 1);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(list.size(), 3);

    const TerrainRecord& grassland = list.at(0);
    EXPECT_EQ(grassland.terrainType, "TERRAIN_TYPE_GRASSLAND");
    EXPECT_EQ(grassland.iconId, "ICON_TERRAIN_GRASSLAND");
    EXPECT_EQ(grassland.transformAddTurns, 5);
    EXPECT_EQ(grassland.transformAddCost, 10);
    EXPECT_EQ(grassland.transformAddAdvanceId, "ADVANCE_AGRICULTURE");
    EXPECT_EQ(grassland.canDie, 1);
    EXPECT_EQ(grassland.loadedFromFile, 1);
    EXPECT_EQ(grassland.flags, (std::vector<FlagEntry>{FlagEntry("TERRAIN_TYPE_GRASSLAND"),
                                                       FlagEntry("TERRAIN_CAN_DIE")}));

    // Any word containing TERRAIN_TYPE is the type word; a nested block is kept as lines.
    const TerrainRecord& hills = list.at(1);
    EXPECT_EQ(hills.terrainType, "MY_TERRAIN_TYPE_HILLS");
    EXPECT_EQ(hills.canDie, 0);
    EXPECT_EQ(hills.transformRemoveTurns, 8);
    EXPECT_EQ(hills.transformRemoveCost, 20);
    // The opening brace is a parameter of ENVIRONMENT, but the closing one is an entry of its own.
    // The entries keep the order of the file, so FOOD stands before the type word here, although
    // the writer puts the type first.
    EXPECT_EQ(hills.flags,
              (std::vector<FlagEntry>{FlagEntry("FOOD", {"0"}), FlagEntry("MY_TERRAIN_TYPE_HILLS"),
                                      FlagEntry("ENVIRONMENT", {"{"}), FlagEntry("RIVER", {"1"}),
                                      FlagEntry("}"), FlagEntry("MOVEMENT", {"200"})}));
}

TEST_F(TerrainFile, WritesTypeLineFirstAndTransformsOnlyWithTheirAdvance) {
    ASSERT_EQ(list.readTerrainFile("terrain.txt", strings), 1);
    // Resolved before writing, so that each transform naming a known advance has its pointer by
    // the time the writer decides what to leave out.
    list.resolveAdvances();
    ASSERT_EQ(list.writeTerrainFile("out.txt"), 1);
    // The fixed lines come first: type, icon, transforms, TERRAIN_CAN_DIE. The remaining flags
    // follow in their own order, with a blank, tab and blank after the name and after each
    // parameter, so a lone closing brace also gets that tail. The hills' add transform is missing
    // because it names no advance.
    EXPECT_EQ(readBytes(dir / "out.txt"), "3\r\n\r\n"
                                          "TERRAIN_GRASSLAND\t\t{\r\n"
                                          "TERRAIN_TYPE_GRASSLAND\r\n\r\n"
                                          "TERRAIN_DEFAULT_ICON \t ICON_TERRAIN_GRASSLAND\r\n"
                                          "TRANSFORM_ADD \t 5 \t 10\r\n"
                                          "TRANSFORM_ADD_ADVANCE \t ADVANCE_AGRICULTURE\r\n"
                                          "TERRAIN_CAN_DIE\r\n"
                                          "\r\n\r\n"
                                          "}\r\n\r\n### TERRAIN DONE ###\r\n\r\n"
                                          "TERRAIN_HILLS\t\t{\r\n"
                                          "MY_TERRAIN_TYPE_HILLS\r\n\r\n"
                                          "TERRAIN_DEFAULT_ICON \t ICON_TERRAIN_HILLS\r\n"
                                          "TRANSFORM_REMOVE \t 8 \t 20\r\n"
                                          "TRANSFORM_REMOVE_ADVANCE \t ADVANCE_EXPLOSIVES\r\n"
                                          "\r\n\r\n"
                                          "FOOD \t 0 \t \r\n"
                                          "ENVIRONMENT \t { \t \r\n"
                                          "RIVER \t 1 \t \r\n"
                                          "} \t \r\n"
                                          "MOVEMENT \t 200 \t \r\n"
                                          "}\r\n\r\n### TERRAIN DONE ###\r\n\r\n"
                                          "TERRAIN_SWAMP\t\t{\r\n"
                                          "TERRAIN_TYPE_SWAMP\r\n\r\n"
                                          "TERRAIN_DEFAULT_ICON \t ICON_TERRAIN_SWAMP\r\n"
                                          "TERRAIN_CAN_DIE\r\n"
                                          "\r\n\r\n"
                                          "MOVEMENT \t 200 \t \r\n"
                                          "}\r\n\r\n### TERRAIN DONE ###\r\n\r\n"
                                          "\r\n### ALL TERRAIN TYPES DONE ###\r\n"
                                          "\r\n#  File maintained by Velmora\r\n");
}

// The first write may lose data, such as a transform without an advance, so the bytes are compared
// between the first and second written files and not with the fixture.
TEST_F(TerrainFile, WrittenFileReadsBackTheSameAndRewritesByteForByte) {
    ASSERT_EQ(list.readTerrainFile("terrain.txt", strings), 1);
    list.resolveAdvances();
    ASSERT_EQ(list.writeTerrainFile("first.txt"), 1);

    TerrainList again{messages, advances};
    ASSERT_EQ(again.readTerrainFile("first.txt", strings), 1);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(again.size(), 3);
    // The add transform is left out of this comparison, because the hills lose theirs in the
    // write; it is checked on its own below.
    for (int i = 0; i < 3; ++i) {
        const TerrainRecord& a = list.at(i);
        const TerrainRecord& b = again.at(i);
        SCOPED_TRACE(a.id);
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.iconId, a.iconId);
        EXPECT_EQ(b.terrainType, a.terrainType);
        EXPECT_EQ(b.canDie, a.canDie);
        EXPECT_EQ(b.transformRemoveTurns, a.transformRemoveTurns);
        EXPECT_EQ(b.transformRemoveAdvanceId, a.transformRemoveAdvanceId);
    }
    // The add transform of the hills named no advance, so it is gone.
    EXPECT_EQ(again.at(1).transformAddTurns, 0);
    EXPECT_EQ(again.at(1).transformAddAdvanceId, "");
    EXPECT_EQ(again.at(0).transformAddCost, 10);

    // The second list needs its own resolving before it is written, as the first did.
    again.resolveAdvances();
    ASSERT_EQ(again.writeTerrainFile("second.txt"), 1);
    EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
}

TEST_F(TerrainFile, ResolvesTransformAdvancesAndKeepsAnUnresolvedReference) {
    ASSERT_EQ(list.readTerrainFile("terrain.txt", strings), 1);
    list.resolveAdvances();
    EXPECT_EQ(list.at(0).transformAddAdvance, &advances.at(0));
    EXPECT_EQ(list.at(1).transformRemoveAdvance, &advances.at(1));
    EXPECT_EQ(list.at(1).transformAddAdvance, nullptr);
    // Comparing the whole vector also shows that the terrain is listed once.
    EXPECT_EQ(advances.at(0).dependents, std::vector<RuleRecord*>{&list.at(0)});
    // Removal is a link as well: the remove advance counts the terrain among its own.
    EXPECT_EQ(advances.at(1).dependents, std::vector<RuleRecord*>{&list.at(1)});

    // Resolving again with the identifier gone leaves the reference as it was.
    list.at(0).transformAddAdvanceId = "ADVANCE_GONE";
    list.resolveAdvances();
    EXPECT_EQ(list.at(0).transformAddAdvance, &advances.at(0));
    // A second resolving must not list the terrain again.
    EXPECT_EQ(advances.at(0).dependents.size(), 1u);

    // Unlinking clears the pointer even where the identifier no longer names an advance.
    list.unlinkAdvances();
    EXPECT_EQ(list.at(0).transformAddAdvance, nullptr);
    EXPECT_EQ(list.at(1).transformRemoveAdvance, nullptr);
}

TEST_F(TerrainFile, RecordsWithoutBodyEmptyTypeAndWrongCount) {
    // The top line claims 4 records and the file has 2. That is a warning and not a failure: the
    // read returns 1 and recordCount is corrected to 2. TERRAIN_A has an X where its opening brace
    // belongs, and still becomes a record, one without flags.
    ASSERT_EQ(readText("4\nTERRAIN_A X\nTERRAIN_B {\n}\n"), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).flagCount(), 0);
    EXPECT_EQ(list.at(1).flagCount(), 0); // "}" on its own line is no flag entry
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"Warning:\nNumber at the top of terrain.txt is wrong!"});
    EXPECT_EQ(list.recordCount, 2);

    ASSERT_EQ(list.writeTerrainFile("out.txt"), 1);
    const std::string written = readBytes(dir / "out.txt");
    // An empty type leaves its line blank, and an empty icon is written as a pair of quotes, so
    // the key still has a value to read back.
    EXPECT_NE(written.find("TERRAIN_A\t\t{\r\n\r\n\r\nTERRAIN_DEFAULT_ICON \t \"\"\r\n"),
              std::string::npos);
    // Cleared so that the next check sees this read alone. The rewritten file carries the
    // corrected count, so no warning is due.
    messages.shown.clear();
    ASSERT_EQ(list.readTerrainFile("out.txt", strings), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(list.at(0).flagCount(), 0);
    EXPECT_EQ(list.at(0).iconId, "");
}

// A missing file counts as success and the records stay, unlike broken grammar, which returns 0. A
// caller cannot tell from the 1 that something was read.
TEST_F(TerrainFile, MissingFileLeavesTheListAsItWas) {
    list.append().id = "KEPT";
    EXPECT_EQ(list.readTerrainFile("Nowhere.txt", strings), 1);
    EXPECT_EQ(list.size(), 1);
}

// The record being read when the grammar breaks stays in the list, so records counts it too. Only
// a failure before the first identifier leaves 0.
TEST_F(TerrainFile, BrokenGrammarFailsAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        std::string text;
        int records;
    };
    // In the missing number case the brace stands where the second number is due. In the last case
    // X opens a second level, the single closing brace ends just that one, and the text runs out
    // with the body of TERRAIN_A still open.
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"count not a number", "x\n", 0},
        {"identifier at the end", "1\nTERRAIN_A\n", 1},
        {"transform number missing", "1\nTERRAIN_A {\nTRANSFORM_ADD 5 }\n", 1},
        {"transform not a number", "1\nTERRAIN_A {\nTRANSFORM_REMOVE a b\n}\n", 1},
        {"key without value", "1\nTERRAIN_A {\nTRANSFORM_ADD_ADVANCE", 1},
        {"body to the end of the file", "2\nTERRAIN_A {\n}\nTERRAIN_B {\nFOOD 1\n", 2},
        {"unbalanced open brace", "1\nTERRAIN_A {\nX {\n}\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the size checked below comes from this case alone.
        list.records.clear();
        EXPECT_EQ(readText(c.text), 0);
        EXPECT_EQ(list.size(), c.records);
    }
}

// The type line and TERRAIN_CAN_DIE are written without their parameters; a brace among
// them still shapes the blocks, so it is written where the entry stood. The first save
// turns it into an entry of its own; after that the file reads and writes unchanged.
TEST_F(TerrainFile, BracesOnTheTypeAndCanDieLinesKeepTheBlocksBalanced) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<FlagEntry> flags; // of the first record as read back
    };
    // Ordinary parameters are dropped and braces kept. TERRAIN_CAN_DIE 5 { loses its 5, and the
    // brace becomes the next entry, matching the later closing one. In the last case the type
    // moves to the front, X is dropped, and the closing brace stays behind ENVIRONMENT, whose
    // block it ends.
    const std::vector<Case> cases = {
        {"type word opening a block",
         "6\n6\t{\nTERRAIN_TYPE\t{\n}\n}",
         {FlagEntry("TERRAIN_TYPE"), FlagEntry("{"), FlagEntry("}")}},
        {"can-die opening a block around a line",
         "1\nTERRAIN_A {\nTERRAIN_TYPE_A\nTERRAIN_CAN_DIE 5 {\nRIVER 1\n}\n}\n",
         {FlagEntry("TERRAIN_TYPE_A"), FlagEntry("TERRAIN_CAN_DIE"), FlagEntry("{"),
          FlagEntry("RIVER", {"1"}), FlagEntry("}")}},
        {"type word closing a block",
         "1\nTERRAIN_A {\nENVIRONMENT {\nTERRAIN_TYPE_A X }\nFOOD 2\n}\n",
         {FlagEntry("TERRAIN_TYPE_A"), FlagEntry("ENVIRONMENT", {"{"}), FlagEntry("}"),
          FlagEntry("FOOD", {"2"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case claims 6 records and has one; a wrong count still reads as 1, so it does
        // not stop the test here.
        ASSERT_EQ(readText(c.text), 1);
        ASSERT_EQ(list.size(), 1);
        ASSERT_EQ(list.writeTerrainFile("first.txt"), 1);

        TerrainList again{messages, advances};
        ASSERT_EQ(again.readTerrainFile("first.txt", strings), 1);
        ASSERT_EQ(again.size(), 1);
        EXPECT_EQ(again.at(0).id, list.at(0).id);
        EXPECT_EQ(again.at(0).terrainType, list.at(0).terrainType);
        EXPECT_EQ(again.at(0).canDie, list.at(0).canDie);
        EXPECT_EQ(again.at(0).flags, c.flags);
        ASSERT_EQ(again.writeTerrainFile("second.txt"), 1);
        // Once the braces are entries of their own, another round must not move or multiply them.
        EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));

        // Equal bytes do not show that the file still reads, so the second one is read as well.
        TerrainList third{messages, advances};
        ASSERT_EQ(third.readTerrainFile("second.txt", strings), 1);
        EXPECT_EQ(third.at(0).flags, again.at(0).flags);
    }
}

// A quoted type word in the file may hold what a bare word cannot: written bare, a blank
// would split it (a "}" among its words closing the body early) and a "#" would cut it.
TEST_F(TerrainFile, TypeWordsReadFromQuotesAreWrittenQuoted) {
    struct Case {
        const char* type;
        const char* typeLine; // as written
    };
    // The first three need their quotes kept. The last is read from quotes too, but is written
    // bare because nothing in it would split or cut the word. A type typed on the page is held to
    // stricter rules: terrainTypeProblem refuses one with a blank, tab or hash.
    const Case cases[] = {
        {"} X TERRAIN_TYPE_PLAINS", "\"} X TERRAIN_TYPE_PLAINS\""},
        {"TERRAIN_TYPE_A#B", "\"TERRAIN_TYPE_A#B\""},
        {"TERRAIN_TYPE\tTAB", "\"TERRAIN_TYPE\tTAB\""},
        {"TERRAIN_TYPE_BARE", "TERRAIN_TYPE_BARE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The second terrain is there to catch a body that ends too early: a brace let loose from
        // the type word would upset the record count or the type of TERRAIN_B.
        ASSERT_EQ(readText(std::string("2\nTERRAIN_A {\n\"") + c.type +
                           "\"\nFOOD 1\n}\nTERRAIN_B {\nTERRAIN_TYPE_B\n}\n"),
                  1);
        ASSERT_EQ(list.size(), 2);
        ASSERT_EQ(list.at(0).terrainType, c.type);
        ASSERT_EQ(list.writeTerrainFile("first.txt"), 1);
        // The search begins at the opening brace, so the type has to be the first line of the
        // body, with a blank line after it.
        EXPECT_NE(readBytes(dir / "first.txt").find(std::string("{\r\n") + c.typeLine + "\r\n\r\n"),
                  std::string::npos);

        TerrainList again{messages, advances};
        ASSERT_EQ(again.readTerrainFile("first.txt", strings), 1);
        ASSERT_EQ(again.size(), 2);
        EXPECT_EQ(again.at(0).terrainType, c.type);
        EXPECT_EQ(again.at(0).flags, list.at(0).flags);
        EXPECT_EQ(again.at(1).terrainType, "TERRAIN_TYPE_B");
        ASSERT_EQ(again.writeTerrainFile("second.txt"), 1);
        EXPECT_EQ(readBytes(dir / "second.txt"), readBytes(dir / "first.txt"));
    }
}

// The same text is read twice: first with 20000 blocks left open, which must fail, then with each
// of them closed, which must succeed.
TEST_F(TerrainFile, DeepNestingAndHugeLinesStayClean) {
    std::string text = "1\nTERRAIN_A {\n";
    for (int i = 0; i < 20000; ++i)
        text += "LEVEL {\n";
    EXPECT_EQ(readText(text), 0);
    for (int i = 0; i < 20000; ++i)
        text += "}\n";
    text += "WIDE";
    for (int i = 0; i < 100000; ++i)
        text += " 1";
    // After the 20000 closing braces one level is left, the body of TERRAIN_A, and it ends on the
    // WIDE line itself. The parameter count of exactly 100000 shows that no brace was taken as a
    // parameter, and the extra brace behind it adds no record: the list holds two.
    text += " } }\nTERRAIN_B {\n}\n";
    ASSERT_EQ(readText(text), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).flags.back().paramCount(), 100000);
    EXPECT_EQ(list.writeTerrainFile("deep.txt"), 1);
}

// Failing to open a file for writing gives 0, whereas a missing file to read gives 1.
TEST_F(TerrainFile, UnwritableFileFails) {
    EXPECT_EQ(list.writeTerrainFile("no_such_folder\\terrain.txt"), 0);
}

TEST_F(TerrainFile, RandomTokenSoupNeverCrashes) {
    // Each piece ends in a blank or a line end, so neighbours stay separate tokens however they
    // are joined.
    const std::vector<std::string> pieces = {"{ ",
                                             "} ",
                                             "\n",
                                             "\n",
                                             "X ",
                                             "7 ",
                                             "\"\" ",
                                             "\"a b\" ",
                                             "# c\n",
                                             "NULL ",
                                             "TRANSFORM_ADD ",
                                             "TRANSFORM_ADD_ADVANCE ",
                                             "TERRAIN_CAN_DIE ",
                                             "TERRAIN_TYPE_X ",
                                             "TERRAIN_DEFAULT_ICON "};
    // A fixed seed gives the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        const int result = readText(test::tokenSoup(random, pieces));
        // Either result is fine for random text; what counts is that the reader returns at all,
        // and that after a success recordCount agrees with the list.
        EXPECT_TRUE(result == 0 || result == 1);
        if (result == 1) {
            EXPECT_EQ(list.recordCount, list.size());
        }
        // Whatever was read can be written (the writes are slow: a few suffice).
        if (round % 10 == 0) {
            // Runs in rounds 0, 10 and so on up to 190, 20 writes in all, and also after a failed
            // read, when the list may hold a record that was cut short.
            EXPECT_EQ(list.writeTerrainFile("soup.txt"), 1);
        }
    }
}

} // namespace
} // namespace velmora
